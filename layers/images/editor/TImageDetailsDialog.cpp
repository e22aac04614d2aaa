/*
 * Lets the user edit the details of one image. InitWithObject copies the names and distance into
 * text members, fills the panes and starts listening. From then on kind, transparency and
 * magnitude go to the image as their controls report them, while the names and distance stay in
 * the members until message 900. That message reads the panes again, has ReadTextFields check and
 * store them, and closes the dialog if the catalogue name was accepted. The image, handler and
 * editor are borrowed, and any of them may be null.
 */
#include "layers/images/editor/TImageDetailsDialog.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/editor/TImageEditor.h"
#include "selection/TSelection.h"
#include "foundation/files/UAskUser.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

constexpr double kNoDistanceLightYears = -1.0;
constexpr double kMostDistanceLightYears = 3e10;

bool SameDetailBytes(const LStr255& a, const LStr255& b) {
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

LStr255 UpperDetail(const LStr255& text) {
  LStr255 upper(text);
  upper.ToUppercase();
  return upper;
}

}  // namespace

TImageDetailsDialog::TImageDetailsDialog(LStream* stream) : LDialogBox(stream) {}

TImageDetailsDialog::~TImageDetailsDialog() = default;

void TImageDetailsDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  // The kinds of the images, as the selections name them; the generic kind last.
  if (auto* kind = dynamic_cast<LPopupButton*>(FindPaneByID(kKind)); kind != nullptr && kind->CountMenuItems() == 0) {
    for (ObjectType code : {'ONxx', 'KGxx', 'KOxx', 'Xxxx', 'KNxx', 'NDxx', 'NPxx', 'Gxxx', 'SM2x', 'Sxxx', 'SM3x', 'OBxx',
                            'OQxx', 'xxxx'}) {
      LStr255 text;
      TSelection::ObjectType2String(code, text);
      kind->AppendMenu(text);
    }
    kind->SetValue(1);
  }
}

// The text members are set before AssignValues, which shows them in the panes. With a null image
// nothing is filled or listened to, and ReadTextFields later answers true, so the dialog can still
// close.
void TImageDetailsDialog::InitWithObject(TImageEditor* editor, TImageObject* image, TImageLH* handler) {
  fImageHandler = handler;
  fImage = image;
  fEditor = editor;
  if (image == nullptr) return;
  fCatalogNameText = image->GetCatalogName();
  fCommonNameText = image->GetCommonName();
  fOtherNameText = image->GetOtherName();
  if (image->GetDistance() == kNoDistanceLightYears)
    fDistanceText = LStr255(kStrings, kNoDistanceItem);
  else
    fDistanceText.Assign(double(image->GetDistance()), 1, 0);
  AssignValues();
  for (PaneIDT id : {PaneIDT(kTransparency), PaneIDT(kKind), PaneIDT(kCatalogName), PaneIDT(kCommonName),
                     PaneIDT(kOtherName), PaneIDT(kMagnitude), PaneIDT(kDistance)})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
}

void TImageDetailsDialog::SetText(PaneIDT pane, const LStr255& text) {
  if (LPane* field = FindPaneByID(pane)) field->SetDescriptor(text);
}

// A missing pane leaves the text as it was, so a layout without that field keeps the image's own
// value.
void TImageDetailsDialog::TakeText(PaneIDT pane, LStr255& text) {
  if (LPane* field = FindPaneByID(pane)) {
    Str255 descriptor{};
    field->GetDescriptor(descriptor);
    text = LStr255(static_cast<ConstStringPtr>(descriptor));
  }
}

void TImageDetailsDialog::AssignValues() {
  if (fImage == nullptr) return;
  if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kTransparency))) {
    slider->SetRightValue(fImage->GetTransparency(), true);
    slider->AddListener(this);
  }
  if (auto* kind = dynamic_cast<LPopupButton*>(FindPaneByID(kKind))) {
    // Listening stops because a popup change reported as kKind would be written to the image. An
    // image whose kind is not in the menu would then take the first item's kind just by being
    // shown. It resumes only if it was on before.
    const bool was = IsListening();
    StopListening();
    kind->SetValue(1);
    LStr255 wanted;
    TSelection::ObjectType2String(fImage->GetObjectType(), wanted);
    // The last item is not a kind: a kind without its own item shows the first.
    for (SInt16 item = 1; item < kind->CountMenuItems(); ++item) {
      Str255 text{};
      kind->GetMenuItemText(item, text);
      if (SameDetailBytes(LStr255(static_cast<ConstStringPtr>(text)), wanted)) {
        kind->SetValue(item);
        break;
      }
    }
    if (was) StartListening();
  }
  SetText(kCatalogName, fCatalogNameText);
  SetText(kCommonName, fCommonNameText);
  SetText(kOtherName, fOtherNameText);
  SetText(kDistance, fDistanceText);
  // The image holds hundredths, so 850 shows as 8.50; the value that stands for no magnitude shows
  // as words instead. ReadMagnitude compares with the same string to turn it back.
  LStr255 magnitude;
  if (fImage->GetMagnitude() == TImageObject::kNoMagnitude)
    magnitude = LStr255(kStrings, kNoMagnitudeItem);
  else
    magnitude.Assign(fImage->GetMagnitude() / 100.0, 1, 2);
  SetText(kMagnitude, magnitude);
}

void TImageDetailsDialog::ReadMagnitude() {
  LPane* field = FindPaneByID(kMagnitude);
  if (field == nullptr || fImage == nullptr) return;
  LStr255 text;
  TakeText(kMagnitude, text);
  if (SameDetailBytes(text, LStr255(kStrings, kNoMagnitudeItem))) {
    fImage->SetMagnitude(TImageObject::kNoMagnitude);
    return;
  }
  double value = double(text);
  // The limits keep the product within SInt16: 8.5 is stored as 850, and 60 is held to 50 and
  // stored as 5000.
  ConstrainDouble_tToRange(value, -20.0, 50.0);
  fImage->SetMagnitude(SInt16(std::trunc(value * 100.0)));
}

// False means that the catalogue name was refused. The other fields are stored even then, and the
// dialog stays open for another name.
bool TImageDetailsDialog::ReadTextFields() {
  if (fImage == nullptr || fImageHandler == nullptr) return true;
  bool result = true;
  // Compared without regard to case, so a change from "M31" to "m31" counts as the same name and
  // neither the check nor the rename runs.
  if (!SameDetailBytes(UpperDetail(fCatalogNameText), UpperDetail(fImage->GetCatalogName()))) {
    // Neither empty nor a name that reaches out of the image folder: the name is the picture's.
    LFile probe;
    // The probe is the file the picture would have under the new name. It serves twice: an empty
    // path makes the name unusable, and an existing file prevents the rename.
    fImageHandler->GetPictureFileForImageType(fCatalogNameText, probe, TImageLH::kPNGImageType);
    const bool usable = fCatalogNameText.Length() > 0 && !probe.IsPathEmpty() && fCatalogNameText.Find('/') == 0 &&
                        !SameDetailBytes(fCatalogNameText, LStr255(".")) && !SameDetailBytes(fCatalogNameText, LStr255(".."));
    if (usable && fImageHandler->CheckNameText(fCatalogNameText)) {
      LFile picture;
      // The old picture must be found before SetCatalogName, since the lookup goes by the image's
      // current name.
      const bool hasPicture = fImageHandler->GetPictureFile(fImage->GetCatalogName(), picture) == noErr;
      fImage->SetCatalogName(fCatalogNameText);
      // A picture file already named so is another image's, or a stray: never written over.
      if (hasPicture && !probe.FileOrFolderExists()) {
        LStr255 fileName;
        TImageLH::GetImageFileName(fCatalogNameText, fileName, TImageLH::kPNGImageType);
        picture.RenameFile(fileName);
      }
      fImage->DumpTextures();
    } else {
      UAskUser::AskUser(1, kStrings, LStr255(kStrings, kTakenTitleItem), LStr255(kStrings, kTakenMessageItem),
                        UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, this);
      result = false;
    }
  }
  fImage->SetCommonName(fCommonNameText);
  fImage->SetOtherName(fOtherNameText);
  ReadMagnitude();
  if (SameDetailBytes(fDistanceText, LStr255(kStrings, kNoDistanceItem))) {
    fImage->SetDistance(float(kNoDistanceLightYears));
  } else {
    double distance = double(fDistanceText);
    // A negative entry becomes 0, so typing -1 does not mean "no distance"; only the words do. An
    // entry of 5e10 is held to 3e10.
    ConstrainDouble_tToRange(distance, 0.0, kMostDistanceLightYears);
    fImage->SetDistance(float(distance));
  }
  return result;
}

void TImageDetailsDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kKind:
      if (auto* kind = dynamic_cast<LPopupButton*>(FindPaneByID(kKind)); kind != nullptr && fImage != nullptr) {
        Str255 text{};
        kind->GetMenuItemText(SInt16(kind->GetValue()), text);
        // The menu holds names, not codes, so the chosen text is turned back into the kind it was
        // made from in FinishCreateSelf.
        fImage->SetObjectType(TSelection::String2ObjectType(LStr255(static_cast<ConstStringPtr>(text))));
      }
      return;
    case kTransparency:
      // Messages during a drag are passed over, so the textures are dropped and the preview
      // redrawn for a settled value, not at each step. The clamp keeps the conversion to UInt8
      // defined.
      if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kTransparency));
          slider != nullptr && !slider->IsTracking() && fImage != nullptr) {
        fImage->SetTransparency(UInt8(std::clamp(slider->GetRightValue(), 0.0, 255.0)));
        fImage->DumpTextures();
        if (fEditor != nullptr) fEditor->RedrawPreview();
      }
      return;
    case kMagnitude:
      ReadMagnitude();
      return;
    case kCatalogName:
      TakeText(kCatalogName, fCatalogNameText);
      return;
    case kCommonName:
      TakeText(kCommonName, fCommonNameText);
      return;
    case kOtherName:
      TakeText(kOtherName, fOtherNameText);
      return;
    case kDistance:
      TakeText(kDistance, fDistanceText);
      return;
    case 900:
      // The fields as they stand, whether or not they told their changes.
      TakeText(kCatalogName, fCatalogNameText);
      TakeText(kCommonName, fCommonNameText);
      TakeText(kOtherName, fOtherNameText);
      TakeText(kDistance, fDistanceText);
      // The magnitude is not taken above because ReadTextFields reads its pane directly. A refused
      // name skips both the new window title and the closing.
      if (ReadTextFields()) {
        if (fEditor != nullptr) fEditor->SetImageEditorWindowName(fCatalogNameText);
        DoClose();
      }
      return;
    case 901:
      DoClose();
      return;
    default:
      return;
  }
}
