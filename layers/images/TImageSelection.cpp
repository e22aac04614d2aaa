/*
 * Presents one image of an image layer as a selection, answering for its name, position, size,
 * kind and menu commands. The selection holds a layer id, an image number and a borrowed handler;
 * GetImage asks the handler for the image at each use, so the answers follow the list as it stands
 * and must allow for a null image. Saved selections come back through Read or ReadStream, which
 * find the handler again and answer null when there is none. Read also checks the stored catalogue
 * name and corrects the number if the list has been renumbered.
 */
#include "layers/images/TImageSelection.h"

#include <algorithm>
#include <cmath>

#include "foundation/containers/TArray.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "platform/LException.h"
#include "render/TOpenGLTexture.h"
#include "foundation/system/TProduct.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TStaticAtom.h"

// Already of unit length (0.0113 + 0.9802 + 0.0085 = 1.0000), which matters to direct callers of
// LabelDirection, as that does not normalise.
const TCartesian TImageSelection::kM43Direction(0.10618836949867586, 0.9900428564241356, -0.09240761589836684);
void (*TImageSelection::sForgetSelection)(SInt32, long) = nullptr;

namespace {

constexpr long kM43 = 43;
// The automatic field is 30 percent wider than the angle between the two corners, which leaves a
// margin round the picture.
constexpr double kFieldAcrossCorners = 1.3;
constexpr AtomTypeT kDistanceAtom = 1300;
constexpr SInt16 kInfoTitles = 10007;
constexpr SInt16 kDistanceTitleItem = 70;
constexpr SInt16 kEditMenuStrings = 10044, kEditMenuItem = 20;
constexpr SInt32 kEditMenuOrder = 11000;

// Both WriteToValueList and Read build their keys here from the field and the selection's number;
// a key made in another way on one side would not be found on the other.
LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
  return key;
}

// The lengths are compared first, which keeps std::equal inside both strings. Case counts: "m31"
// and "M31" differ.
bool SameBytes(const LStr255& a, const LStr255& b) {
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

}  // namespace

// Does not throw when no handler is found: fImageHandler stays null and GetImage then answers
// null. The readers call FindHandler afterwards to turn that case into a failure.
TImageSelection::TImageSelection(long number, SInt32 layerID)
    : TSelection(kSelectionKind, layerID, kDefaultLabelPrecedence), fImageNumber(number) {
  fImageHandler = HandlerFor(layerID);
}

TImageSelection::~TImageSelection() = default;

// The fallback changes the handler only. fLayerID keeps the id that was asked for, so keys and
// saved forms still carry it.
TImageLH* TImageSelection::HandlerFor(SInt32 layerID) {
  TImageLH* handler = TImageLH::FindImageHandler(layerID);
  // A layer that is gone (a document from another set of image lists): the user's own
  // images stand in, as they are the list an image made by the user lives in.
  if (handler == nullptr && TImageLH::sCustomImagesLayerID != 0)
    handler = TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID);
  return handler;
}

void TImageSelection::FindHandler() {
  fImageHandler = HandlerFor(fLayerID);
  if (fImageHandler == nullptr) Throw_(kNoHandlerErr);
}

// The Messier test comes first. M31 gives 0x4D4C + 0x1F = 0x4D6B, shifted to 0x4D6B0000; user
// image 5 gives 0x43490005; image 3 of a layer 7600 gives 0x00031DB0. The number and the layer id
// must each fit in 16 bits for the halves to stay apart.
UInt32 TImageSelection::ImageKey(SInt32 layerID, long number) {
  if (layerID == TImageLH::kMessierLayerID) return UInt32(0x4D4C + number) << 16;
  if (layerID == TImageLH::sCustomImagesLayerID) return (UInt32(0x4349) << 16) + UInt32(number);
  return (UInt32(number) << 16) + UInt32(layerID);
}

TCartesian TImageSelection::LabelDirection(SInt32 layerID, const TImageObject& image) {
  // Both tests are needed: an image numbered 43 in another layer is a different object and keeps
  // its own centre.
  if (layerID == TImageLH::kMessierLayerID && image.GetNumber() == kM43) return kM43Direction;
  return image.GetCentre();
}

TImageObject* TImageSelection::GetImage() const {
  return fImageHandler != nullptr ? fImageHandler->GetImageObject(fImageNumber) : nullptr;
}

// ---------------------------------------------------------------- forms

void TImageSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &TImageSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &TImageSelection::ReadStream);
  // The class registry reads a record past its class id: the layer id, then the image number.
  URegistrar::RegisterTheClass(kClassID, [](LStream* stream) -> void* {
    NeedBytes(stream, 4);
    const SInt32 layerID = stream->ReadInt32();
    return ReadStream(stream, layerID);
  });
}

// The number must follow the base's fields directly, as four bytes: ReadStream takes it as the
// next int32, its caller having read the layer id already.
void TImageSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  stream->WriteInt32(SInt32(fImageNumber));
}

TSelection* TImageSelection::ReadStream(LStream* stream, SInt32 layerID) {
  NeedBytes(stream, 4);
  const SInt32 number = stream->ReadInt32();
  auto* selection = new TImageSelection(number, layerID);
  // FindHandler throws without a handler. The half-made selection is deleted here and null
  // returned, so the exception does not reach the code that reads the document.
  try {
    selection->FindHandler();
  } catch (...) {
    delete selection;
    return nullptr;
  }
  return selection;
}

// Without an image the name entry is left out, and Read then takes the number as it stands.
void TImageSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  list->SetInt32(Key(kImageNumberKey, number), SInt32(fImageNumber), 0);
  list->SetInt32(Key(kLayerKey, number), fLayerID, 0);
  // The catalogue name, not the name shown (which may hold the common name too, or the name
  // the image was found by): it is what the reader looks the image up by after renumbering.
  if (const TImageObject* image = GetImage()) list->Set(Key(kStoredNameKey, number), image->GetCatalogName(), 0);
}

// Both the number and the layer id must be present. If image 12 was stored as "NGC 100" and that
// name now belongs to image 15, the bytes differ at 12, the search by name answers 15, and the
// selection takes that number. An answer below 1 means that no image has the name.
TSelection* TImageSelection::Read(const TValueList& list, long number) {
  SInt32 imageNumber = 0, layerID = 0;
  if (!list.GetInt32(Key(kImageNumberKey, number), imageNumber) || !list.GetInt32(Key(kLayerKey, number), layerID))
    return nullptr;
  auto* selection = new TImageSelection(imageNumber, layerID);
  try {
    selection->FindHandler();
  } catch (...) {
    delete selection;
    return nullptr;
  }
  LStr255 stored;
  if (list.Get(Key(kStoredNameKey, number), stored)) {
    const TImageObject* image = selection->GetImage();
    if (image == nullptr || !SameBytes(image->GetCatalogName(), stored)) {
      const long found = selection->fImageHandler->GetImageNumberForNameText(stored);
      if (found < 1) {
        // The image is gone: only this selection is dropped.
        delete selection;
        return nullptr;
      }
      selection->fImageNumber = found;
    }
  }
  return selection;
}

// ---------------------------------------------------------------- the image

bool TImageSelection::AreEqual(const TSelection* other) const {
  const auto* image = dynamic_cast<const TImageSelection*>(other);
  return image != nullptr && image->fImageNumber == fImageNumber;
}

UInt32 TImageSelection::GetKey(const TSituation*) const { return ImageKey(fLayerID, fImageNumber); }

bool TImageSelection::GetCentreFloat(const TSituation*, TCartesian& out) const {
  const TImageObject* image = GetImage();
  if (image == nullptr) return false;
  out = LabelDirection(fLayerID, *image);
  // A centre need not be of unit length, but a direction must be. Without an image the method
  // returns before touching out.
  out.Normalize();
  return true;
}

bool TImageSelection::GetMagnitude(const TSituation*, double& magnitude) const {
  const TImageObject* image = GetImage();
  if (image == nullptr) return false;
  // An image without a magnitude holds 1000 (10.00), which is what it answers.
  magnitude = image->GetMagnitude() / 100.0;
  return true;
}

double TImageSelection::GetAngularSize(TSituation*) {
  const TImageObject* image = GetImage();
  return image != nullptr ? 2.0 * image->GetHalfDiagonal() : kNoAngularSize;
}

// A field set on the image wins. Otherwise it is 1.3 times the angle between corners 1 and 4, in
// radians: corners one degree apart (0.01745) give 0.0227. Without an image both sides are 0.
void TImageSelection::GetBestFieldOfView(TScene*, double& width, double& height) const {
  const TImageObject* image = GetImage();
  if (image == nullptr) {
    width = height = 0.0;
    return;
  }
  double field = image->GetBestFieldOfView();
  if (field == TImageObject::kAutomaticFieldOfView) {
    TCartesian a = image->GetCorner(1), b = image->GetCorner(4);
    a.Normalize();
    b.Normalize();
    // Rounding can bring the product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    field = kFieldAcrossCorners * std::acos(std::clamp(a * b, -1.0, 1.0));
  }
  width = height = field;
}

// The constellation recorded with the image comes first; the base's answer serves when there is no
// image or it records none.
SInt32 TImageSelection::GetConstellation(TSituation* situation) {
  const TImageObject* image = GetImage();
  if (image != nullptr && image->GetConstellation() != TImageObject::kNoConstellation) return image->GetConstellation();
  return TSelection::GetConstellation(situation);
}

void TImageSelection::GetName(LStr255& out, const TSituation* situation) const {
  // A name given to the selection (the name or alias it was found by) comes first.
  TSelection::GetName(out, situation);
  if (out.Length() > 0) return;
  const TImageObject* image = GetImage();
  if (image == nullptr) {
    out = LStr255();
    return;
  }
  const bool messier = fLayerID == TImageLH::kMessierLayerID;
  image->GetMessierName(out, true, messier, true, true);
}

void TImageSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool) const {
  GetName(out, situation);
}

void TImageSelection::GetCatalogName(LStr255& out) const {
  const TImageObject* image = GetImage();
  out = LStr255();
  if (image != nullptr) image->GetMessierName(out, true, false, false, true);
}

void TImageSelection::GetCatalogNameForDisplay(LStr255& out) const {
  const TImageObject* image = GetImage();
  out = LStr255();
  if (image == nullptr) return;
  // The display form may come back empty. The second request uses the same flags as
  // GetCatalogName, so the name falls back to the plain catalogue one.
  image->GetMessierName(out, false, true, false, true);
  if (out.Length() == 0) image->GetMessierName(out, true, false, false, true);
}

ObjectType TImageSelection::GetObjectTypeID() const {
  const TImageObject* image = GetImage();
  return image != nullptr ? ObjectType(image->GetObjectType()) : kAnyObjectType;
}

// Hides the HUD only while this handler's editing dialog is open on this same image; a dialog on
// another image leaves it shown.
unsigned char TImageSelection::ShowHUD(TScene*) {
  long editing = 0;
  if (fImageHandler != nullptr && fImageHandler->EditingDialogUp(editing) && editing == fImageNumber) return false;
  return true;
}

void TImageSelection::LoadForZoom() {
  TImageObject* image = GetImage();
  if (image == nullptr) return;
  // fImageHandler cannot be null here, since GetImage answers null without one.
  if (TOpenGLTexture* texture = image->GetTextureMap(fImageHandler)) texture->fRequestedDetail = 2;
}

void TImageSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  TSelection::MakeInfoAtoms(situation, list);
  // Goes through MakeInfoAtom, so the distance in the full list is built just as when that atom is
  // asked for alone. It comes after the base's atoms.
  MakeInfoAtom(kDistanceAtom, situation, list);
}

void TImageSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  if (id != kDistanceAtom) {
    TSelection::MakeInfoAtom(id, situation, list);
    return;
  }
  const TImageObject* image = GetImage();
  if (image == nullptr || image->GetDistance() == 0.0) return;
  LStr255 text;
  // The unit is chosen as for every other distance of the sky (light-years, or parsecs when
  // the user prefers them): unit 4 would give the light-years of the list in miles, a
  // seventeen-digit number.
  UStrings::Distance2String(image->GetDistance() * kMetresPerLightYear, -1, text, kAutomaticDistanceUnit, true);
  list->AddItem(new TStaticAtom(kDistanceAtom, 4, LStr255(kInfoTitles, kDistanceTitleItem), text));
}

// ---------------------------------------------------------------- contextual menu

void TImageSelection::BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                                           unsigned char flag) {
  TSelection::BuildContextualPopup(scene, where, items, flag);
  const TProduct* edition = TProduct::GetProduct(true);
  // Without a known edition, or in one without the editor, the menu keeps the base items alone.
  if (edition == nullptr || !edition->HasImageEditor()) return;
  long editing = 0;
  // A null hook counts as no editor open. An open editor greys the item but does not remove it.
  const bool editorOpen = TImageLH::sEditorOpenOn != nullptr && TImageLH::sEditorOpenOn(nullptr, editing);
  auto* item = new TContextualMenuItem;
  item->fTitle = LStr255(kEditMenuStrings, kEditMenuItem);
  item->fCommand = kEditImageCommand;
  item->fEnabled = editorOpen ? 0 : 1;
  item->fOrder = kEditMenuOrder;
  items.AddItem(item);
}

// The edit command counts as handled even without a handler, so it is not passed on to the base.
bool TImageSelection::DoContextualPopup(TScene* scene, long command) {
  if (command != kEditImageCommand) return TSelection::DoContextualPopup(scene, command);
  if (fImageHandler != nullptr) fImageHandler->DoEditImageDialog(scene, this);
  return true;
}
