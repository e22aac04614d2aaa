// The plug-in functions that switch layers and single display options of a document's sky
// (CorvantisPlugin.h): the option sets of the situation's layers change at once, as a
// value list read with its switches would set them, and tell their listeners.

#include <cstdint>

#include "document/TLabelOptions.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoOptions.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageSelection.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/api/CorvantisPlugin.h"
#include "scene/TScene.h"

using plugin_api::DocumentOf;
using plugin_api::InIdle;

namespace {

// String list with the names of asterism groups; the two items below are positions in it.
// ShowAsterismGroup looks up the name by item, so the order of the list must match these numbers.
constexpr SInt16 kAsterismGroupStrings = 10046;
constexpr SInt16 kDefaultGroupItem = 4, kUnsearchedGroupItem = 5;
constexpr SInt16 kImageNameStrings = 10124;      // item 4: an added image's name, "@1" the given one
constexpr SInt16 kImageNameItem = 4;
// A plug-in passes exactly this number for a magnitude or value it does not have.
// cv_AddImageToImageLayer compares with ==, so a number merely close to it counts as real data.
constexpr double kPluginNoValue = -999.0;

// The guide layers by the plug-ins' guide codes.
constexpr SInt32 kLocalGuidesLayerID = 3000;
constexpr SInt32 kEquatorialGuidesLayerID = 5000;
constexpr SInt32 kGalacticGuidesLayerID = 5500;
constexpr SInt32 kSupergalacticGuidesLayerID = 5600;
constexpr SInt32 kEclipticGuidesLayerID = 7000;

// Null can mean either that the reference names no document or that the document has no situation.
// The functions below therefore call DocumentOf themselves first, so that they can answer
// kCVErrNoDocument for the one and another error for the other.
TSituation* SituationOf(std::uint32_t reference) {
  TCorvantisDoc* document = DocumentOf(reference);
  return document != nullptr ? document->GetSituation() : nullptr;
}

// The option set of a layer of the situation, of the class asked for; null without one.
template <class Options>
Options* OptionsOf(TSituation* situation, SInt32 layerID) {
  // Accepts a null situation, so callers can pass the result of SituationOf straight in. A missing
  // layer, a layer without options and options of another class all end as the same null, because
  // dynamic_cast gives null for a null pointer too.
  TLayer* layer = situation != nullptr ? situation->FindLayer(layerID) : nullptr;
  return layer != nullptr ? dynamic_cast<Options*>(layer->GetOptions()) : nullptr;
}

// Sets the value without a fade and sends no broadcast of its own. The callers here follow it with
// BroadcastOptionsChanged, once the option set is in its new state.
void SetSwitch(TFadingBoolean& value, bool on) { value.SetBooleanImmediate(on); }

// On: the asterism group named by the item of the group names (an empty name is the default
// group). Off: no asterism group at all; a name the options would take for the default group
// would show that group instead.
void ShowAsterismGroup(TConstellationOptions& options, bool on, SInt16 nameItem) {
  if (on) options.SetGroupName(LStr255(kAsterismGroupStrings, nameItem));
  else options.fShownGroup = 0;
  // Reached for on and off alike, so callers must not broadcast a second time.
  options.BroadcastOptionsChanged();
}

// 0 stands for an unknown guide code. That works because none of the layer IDs above is 0, and
// cv_TurnGuidesOnOff relies on it to refuse the code.
SInt32 GuideLayerOf(std::int32_t guide) {
  switch (guide) {
    case kCVGuidesLocal:
      return kLocalGuidesLayerID;
    case kCVGuidesEquatorial:
      return kEquatorialGuidesLayerID;
    case kCVGuidesGalactic:
      return kGalacticGuidesLayerID;
    case kCVGuidesEcliptic:
      return kEclipticGuidesLayerID;
    case kCVGuidesSupergalactic:
      return kSupergalacticGuidesLayerID;
    default:
      return 0;
  }
}

}  // namespace

// Finds the layer by name rather than by code, so it reaches layers that have no function of their
// own. An unknown name and a layer whose options are not a TOptions both answer kCVErrNotFound,
// and nothing has been changed by then.
extern "C" std::int32_t cv_TurnLayerOnOff(std::uint32_t reference, const unsigned char* layerName, std::uint8_t on,
                                          std::uint8_t labelsOn) {
  if (layerName == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr) return kCVErrMissingPart;
  TLayer* layer = situation->FindLayerByName(LStr255(layerName));
  auto* options = layer != nullptr ? dynamic_cast<TOptions*>(layer->GetOptions()) : nullptr;
  if (options == nullptr) return kCVErrNotFound;
  // Only some option sets carry labels. For the others labelsOn is ignored without an error, and
  // the layer itself is still switched.
  if (auto* labelled = dynamic_cast<TLabelOptions*>(options)) labelled->SetLabelsOnImmediate(labelsOn != 0);
  options->SetLayerOnImmediate(on != 0);
  return kCVNoErr;
}

// Sets two things in one call: the whole layer from on, and one part of it from itemOn. The layer
// is switched before the item is examined, so an unknown item answers kCVErrOutOfRange with the
// layer already switched. kCVConstellationsOnly leaves the parts alone and ignores itemOn.
extern "C" std::int32_t cv_TurnConstellationsOnOff(std::uint32_t reference, std::uint8_t on, std::int32_t item,
                                                   std::uint8_t itemOn) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  auto* options = OptionsOf<TConstellationOptions>(SituationOf(reference), kConstellationLayerID);
  if (options == nullptr) return kCVErrMissingPart;
  options->SetLayerOnImmediate(on != 0);
  switch (item) {
    case kCVConstellationsOnly:
      break;
    case kCVConstellationsUnsearchedGroup:
      // The two group items share the one fShownGroup. Turning either of them off clears it,
      // whichever group was showing at the time.
      ShowAsterismGroup(*options, itemOn != 0, kUnsearchedGroupItem);
      break;
    case kCVConstellationsBoundaries:
      SetSwitch(options->fBoundaries, itemOn != 0);
      options->BroadcastOptionsChanged();
      break;
    case kCVConstellationsDefaultGroup:
      ShowAsterismGroup(*options, itemOn != 0, kDefaultGroupItem);
      break;
    case kCVConstellationsIllustrations:
      SetSwitch(options->fIllustrations, itemOn != 0);
      options->BroadcastOptionsChanged();
      break;
    case kCVConstellationsLabels:
      options->SetLabelsOnImmediate(itemOn != 0);
      break;
    default:
      return kCVErrOutOfRange;
  }
  return kCVNoErr;
}

// Changes one part of a guide layer and leaves the layer's own on/off switch untouched. Both codes
// are checked before the options are fetched, so a refused call changes nothing.
extern "C" std::int32_t cv_TurnGuidesOnOff(std::uint32_t reference, std::int32_t guide, std::int32_t item,
                                           std::uint8_t itemOn) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr) return kCVErrMissingPart;
  const SInt32 layerID = GuideLayerOf(guide);
  // The range test treats the item codes as one run from kCVGuideMeridian to kCVGuide3D, and the
  // default case below relies on it to mean the 3D guides. A new code inside the run needs its own
  // case, or it would switch the 3D guides; one after the run also needs this limit raised.
  if (layerID == 0 || item < kCVGuideMeridian || item > kCVGuide3D) return kCVErrOutOfRange;
  auto* options = OptionsOf<TGuideOptionsBase>(situation, layerID);
  if (options == nullptr) return kCVErrNotFound;
  const bool value = itemOn != 0;
  switch (item) {
    case kCVGuideMeridian:
      SetSwitch(options->fMeridian, value);
      break;
    case kCVGuideEquator:
      SetSwitch(options->fEquator, value);
      break;
    case kCVGuideGrid:
      SetSwitch(options->fGrid, value);
      break;
    case kCVGuideLabels:
      options->SetLabelsOnImmediate(value);
      // Labels go through their own setter and return here, skipping the broadcast that the plain
      // switches need.
      return kCVNoErr;
    default:
      SetSwitch(options->f3DGuides, value);
      break;
  }
  options->BroadcastOptionsChanged();
  return kCVNoErr;
}

// The meaning of the item codes lies with the application's horizonItem service, not here. Options
// and service are both checked before anything is set, so a missing service leaves the horizon as
// it was.
extern "C" std::int32_t cv_TurnHorizonOnOff(std::uint32_t reference, std::uint8_t on, std::int32_t item) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr) return kCVErrMissingPart;
  TOptions* options = situation->GetHorizonLayerOptions();
  const auto& apply = GetPluginAPIServices().horizonItem;
  if (options == nullptr || !apply) return kCVErrMissingPart;
  options->SetLayerOnImmediate(on != 0);
  // By now the layer is already switched. An item that the service refuses gives kCVErrOutOfRange
  // but does not undo that.
  return apply(options, item) ? kCVNoErr : kCVErrOutOfRange;
}

// Sets only the daylight option of the background layer; the layer's own switch is not touched.
extern "C" std::int32_t cv_TurnDaylightOnOff(std::uint32_t reference, std::uint8_t on) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  auto* options = OptionsOf<TBackgroundOptions>(SituationOf(reference), kBackgroundLayerID);
  if (options == nullptr) return kCVErrMissingPart;
  options->SetDaylightImmediate(on != 0);
  return kCVNoErr;
}

extern "C" std::int32_t cv_TurnOnscreenInfoOnOff(std::uint32_t reference, std::uint8_t on, std::int32_t item,
                                                 std::uint8_t itemOn) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  auto* options = OptionsOf<TInfoOptions>(SituationOf(reference), kInfoLayerID);
  if (options == nullptr) return kCVErrMissingPart;
  options->SetLayerOnImmediate(on != 0);
  const bool value = itemOn != 0;
  // Points at the one display line to change. The cases only choose the target, and the value is
  // written in a single place after the switch. The corner cases leave the pointer null.
  bool* line = nullptr;
  switch (item) {
    case kCVInfoOnly:
      // Only the layer switch was asked for, so this leaves before the broadcast that follows a
      // changed line or corner.
      return kCVNoErr;
    case kCVInfoLocation:
      line = &options->fShowLocation;
      break;
    case kCVInfoLocalTime:
      line = &options->fShowLocalTime;
      break;
    case kCVInfoUniversalTime:
      line = &options->fShowUniversalTime;
      break;
    case kCVInfoJulianDate:
      line = &options->fShowJulianDate;
      break;
    case kCVInfoAltAz:
      line = &options->fShowAltAz;
      break;
    case kCVInfoRADec:
      line = &options->fShowRADec;
      break;
    case kCVInfoFieldOfView:
      line = &options->fShowFieldOfView;
      break;
    case kCVInfoAxisIndicator:
      line = &options->fShowAxisIndicator;
      break;
    case kCVInfoOnlyWhileScrolling:
      line = &options->fShowOnlyWhileScrolling;
      break;
    case kCVInfoOrientation:
      line = &options->fShowCompass;
      break;
    case kCVInfoElevation:
      line = &options->fShowLocationAltitude;
      break;
    case kCVInfoSunDistance:
      line = &options->fShowDistances;
      break;
    case kCVInfoTopLeft:
      // A corner is a choice among four, not a switch, so itemOn has no effect on these cases:
      // passing 0 still moves the text to this corner.
      options->fCorner = kInfoTopLeft;
      break;
    case kCVInfoTopRight:
      options->fCorner = kInfoTopRight;
      break;
    case kCVInfoBottomRight:
      options->fCorner = kInfoBottomRight;
      break;
    case kCVInfoBottomLeft:
      options->fCorner = kInfoBottomLeft;
      break;
    default:
      return kCVErrOutOfRange;
  }
  if (line != nullptr) *line = value;
  options->BroadcastOptionsChanged();
  return kCVNoErr;
}

// The overlay belongs to the situation's own options rather than to a layer, so no layer lookup is
// needed. It changes with a fade, unlike the immediate switches above, and for that the call also
// takes the situation and its options.
extern "C" std::int32_t cv_TurnFeetOnOff(std::uint32_t reference, std::uint8_t on) {
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr) return kCVErrMissingPart;
  situation->GetSituationOptions().fOverlay.SetBooleanWithFade(on != 0, situation, &situation->GetSituationOptions());
  return kCVNoErr;
}

// Works in four steps: find a free name, add the image object, write the picture to a PNG file
// under that name, and open the editor if asked. The refusals all come before the first step, so a
// call that answers an error has added nothing.
extern "C" std::int32_t cv_AddImageToImageLayer(void* picture, PSpherical centre, double width, double height,
                                                double angle, const unsigned char* name, const unsigned char* text2,
                                                const unsigned char* text3, double magnitude, double value,
                                                std::int32_t objectType, std::uint8_t flag, std::uint8_t openEditor) {
  TImageLH* handler = TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID);
  long editing = 0;
  // An image is not added while an editing dialog of this layer is up. The editing variable is
  // there only because the call needs somewhere to write; its value is not used.
  if (handler == nullptr || handler->EditingDialogUp(editing)) return kCVErrFailed;
  if (width <= 0.0 || height <= 0.0) return kCVErrOutOfRange;
  if (picture == nullptr) return kCVErrNullArgument;

  // The image's name, made unique among the layer's: "name", then "name 2", "name 3"...
  LStr255 base(kImageNameStrings, kImageNameItem);
  const LStr255 given(name != nullptr ? LStr255(name) : LStr255());
  // Find gives a position counted from 1, and 0 when the mark is absent. With a text like "Image
  // @1" and the given name "M31" the result is "Image M31"; without a mark the text is used
  // unchanged.
  if (const UInt8 at = base.Find("@1", 2); at != 0) base.Replace(at, 2, given.ConstTextPtr(), given.Length());
  LStr255 built = base;
  // Each try starts again from base, so the numbers do not pile up. If "M31" and "M31 2" are
  // taken, the next try is "M31 3", not "M31 2 3". The upper limit keeps the search finite.
  for (long number = 2; !handler->CheckNameText(built) && number < 100000; ++number) {
    built = base;
    built.Append(' ');
    built.Append(number);
  }

  const double shownMagnitude = magnitude == kPluginNoValue ? 8.0 : magnitude;
  const double further = value == kPluginNoValue ? -1.0 : value;
  // The centre becomes a direction of length 1, since only its place on the sky is given. Null
  // texts turn into empty strings.
  const TImageObject image(TCartesian(TPolar(centre.longitude, centre.latitude, 1.0)), width, height, angle,
                           static_cast<TImageObject::ObjectTypeCode>(objectType), handler->CountImageObjects() + 1,
                           static_cast<short>(shownMagnitude * 100.0), further, flag != 0 ? 10 : 0, built,
                           text2 != nullptr ? LStr255(text2) : LStr255(), text3 != nullptr ? LStr255(text3) : LStr255());
  handler->AddObject(&image, nullptr);
  // Must be read straight after the add, while the last index still belongs to the new image. The
  // texture step and the editor's selection both find the image by this number.
  const long number = handler->GetLastIndex();

  // The picture becomes the image's PNG file, replacing a file of that name.
  LFile file;
  // The file name is derived from the unique name built above, so another image's picture is not
  // meant to share it. An empty path means there is nowhere to write, and the picture step is then
  // skipped.
  handler->GetPictureFileForImageType(built, file, TImageLH::kPNGImageType);
  if (!file.IsPathEmpty()) {
    if (file.FileOrFolderExists()) file.DeleteFile();
    // The untyped pointer is taken as a PicHandle without a check, so the plug-in must pass one.
    // The handle is not disposed of here.
    PicHandle handle = static_cast<PicHandle>(picture);
    try {
      // An exception from writing ends here and does not undo the add: the image stays in the
      // layer, and the function goes on to the textures and the editor.
      UFileUtilities::MakePictureFileFromPicHandleNoUI(file, handle, 0, 'PNGf');
    } catch (...) {
    }
  }
  // Comes after the file step, so that textures are dropped once the new picture is in place. The
  // lookup is tested because it may find no image under the number.
  if (TImageObject* added = handler->FindImageObject(number)) added->DumpTextures();

  if (openEditor != 0) {
    // Without a sky view to show it in, the image stays as it was added.
    TCorvantisDoc* top = TCorvantisDoc::GetTopDocument();
    // The editor opens over the top document's sky view, since this function takes no document
    // reference.
    if (TScene* scene = top != nullptr ? plugin_api::SceneOf(top) : nullptr) {
      TImageSelection selection(number, handler->GetHandlerID());
      handler->DoAddImageFromPluginDialog(scene, &selection);
    }
  }
  return kCVNoErr;
}
