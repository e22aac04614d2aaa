/*
 * Keeps, stores and restores the settings of one panorama layer. The same four fields pass through
 * the value list, the stream, CopySettings and UseFactoryDefaults, so a new setting has to be
 * added in each of them. The options ID is also the ID of the layer handler, which is how a set
 * finds its panorama list through the application registry.
 */
#include "horizon/TPanoramaOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaList.h"

namespace {

constexpr SInt32 kPanoramaGroup = 4500;
constexpr SInt32 kDocumentPanoramaGroup = 3000;
constexpr SInt16 kDocumentPanoramaNameItem = 10;
enum : SInt16 { kFadeWhenZoomedKey = 1, kFadeFieldKey = 2, kChosenPanoramaKey = 7, kBrightnessOffsetKey = 8 };

TOptions* CreateFromStream(LStream* stream) { return new TPanoramaOptions(stream); }

}  // namespace

// The group passed to the base depends on the ID: 2000 gets the document group and other IDs the
// general panorama group.
TPanoramaOptions::TPanoramaOptions(long optionsID, const LStr255& name)
    : TOptions(optionsID == kDocumentOptionsID ? kDocumentPanoramaGroup : kPanoramaGroup) {
  SetOptionsID(SInt32(optionsID), name);
}

// The fields of this class start with the header's defaults; ReadOptionsFromStream is what fills
// them from a stream.
TPanoramaOptions::TPanoramaOptions(LStream* stream) : TOptions(stream, kPanoramaGroup) {}

TPanoramaOptions::~TPanoramaOptions() = default;

void TPanoramaOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kPanoramaOptionsClassID, &CreateFromStream); }

void TPanoramaOptions::ReadFromValueList(TValueList* list) {
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  unsigned char flag = false;
  // Read through a local flag, because the list fills an unsigned char and the member is a bool.
  // The member changes only when the read succeeds.
  if (list->GetBoolean(CreateLabel(kPanoramaLayerKeyStrings, kFadeWhenZoomedKey, key), flag)) fFadeWhenZoomed = flag;
  list->GetDouble(CreateLabel(kPanoramaLayerKeyStrings, kFadeFieldKey, key), fFadeFieldOfView);
  list->Get(CreateLabel(kPanoramaLayerKeyStrings, kChosenPanoramaKey, key), fPanoramaName);
  list->GetDouble(CreateLabel(kPanoramaLayerKeyStrings, kBrightnessOffsetKey, key), fBrightnessOffset);
}

void TPanoramaOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // The keys must match those in ReadFromValueList, or a saved set would not read back.
  list->SetBoolean(CreateLabel(kPanoramaLayerKeyStrings, kFadeWhenZoomedKey, key), fFadeWhenZoomed, kAppearanceMark);
  list->SetDouble(CreateLabel(kPanoramaLayerKeyStrings, kFadeFieldKey, key), fFadeFieldOfView, 1, 18, kAppearanceMark);
  list->Set(CreateLabel(kPanoramaLayerKeyStrings, kChosenPanoramaKey, key), fPanoramaName, kAppearanceMark);
  list->SetDouble(CreateLabel(kPanoramaLayerKeyStrings, kBrightnessOffsetKey, key), fBrightnessOffset, 1, 18,
                  kAppearanceMark);
}

OSType TPanoramaOptions::GetClassID() const { return kPanoramaOptionsClassID; }

// The stream has no field names, so each read must take exactly what that version wrote, in the
// same order. Version 25, for example, holds only the fade flag here, and the other three fields
// get fixed values.
void TPanoramaOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  if (version <= 20) {
    // An older block that no longer means anything here.
    if (version > 2) {
      // These reads only move the stream past old data. Version 10 goes through all of them:
      // string, two integers, colour, boolean and three 16-bit words; version 2 has just the three
      // words. Leaving one out would shift every field after it.
      LStr255 dropped;
      stream->ReadPString(dropped);
      (void)stream->ReadInt32();
      (void)stream->ReadInt16();
    }
    if (version > 5) {
      RGBColor dropped;
      stream->ReadColour(dropped);
    }
    if (version > 7) (void)stream->ReadBoolean();
    for (int i = 0; i < 3; ++i) (void)stream->ReadUInt16();
  }
  // The ID is set to 2000 whatever the version, so a set read this way belongs to the document's
  // own panorama layer.
  SetOptionsID(kDocumentOptionsID, LStr255(kOptionNameStrings, kDocumentPanoramaNameItem));
  fFadeWhenZoomed = version > 2 ? stream->ReadBoolean() : true;
  fFadeFieldOfView = version > 29 ? stream->ReadDouble() : 0.2;
  // Cleared before the version test, so that reading an older stream into a used set does not keep
  // its former name and offset.
  fPanoramaName = LStr255();
  fBrightnessOffset = 0.0;
  if (version > 31) {
    stream->ReadPString(fPanoramaName);
    fBrightnessOffset = stream->ReadDouble();
  }
}

void TPanoramaOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  // The order must stay that of ReadOptionsFromStream for versions above 31. The version goes to
  // the base only; all four fields are written regardless of it.
  stream->WriteBoolean(fFadeWhenZoomed);
  stream->WriteDouble(fFadeFieldOfView);
  stream->WritePString(fPanoramaName);
  stream->WriteDouble(fBrightnessOffset);
}

SInt16 TPanoramaOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetPanoramaSettingsID(); }

void TPanoramaOptions::GetOptionExtrasString(LStr255& outText) const {
  outText = LStr255();
  TLHList* registry = TLHList::GetApplicationRegistry();
  auto* handler = registry != nullptr ? dynamic_cast<TPanoramaLH*>(registry->FindLayerHandler(GetOptionsID())) : nullptr;
  if (handler == nullptr || handler->GetList() == nullptr) return;
  // An unmatched name leaves -1, so the text names the first panorama, the one DrawLayer would
  // show.
  long reference = -1;
  handler->GetList()->GetPanoramaReferenceFromName(fPanoramaName, reference);
  handler->GetList()->GetPanoramaNameFromReference(reference, outText);
}

void TPanoramaOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TPanoramaOptions*>(&otherOptions);
  // With a set of another class only the base's settings are copied. The options ID is not among
  // the fields copied here, so this set can keep pointing to its own handler.
  if (other == nullptr || other == this) return;
  fFadeWhenZoomed = other->fFadeWhenZoomed;
  fFadeFieldOfView = other->fFadeFieldOfView;
  fPanoramaName = other->fPanoramaName;
  fBrightnessOffset = other->fBrightnessOffset;
}

void TPanoramaOptions::UseFactoryDefaults() {
  TOptions::UseFactoryDefaults();
  TProduct* product = TProduct::GetProduct(true);
  // The layer starts switched on, except for the set with ID 2000 in a product that allows the
  // all-sky image. The ID must therefore be set before this call.
  SetLayerOnImmediate(!(product->AllowAllSkyImage() && GetOptionsID() == kDocumentOptionsID));
  fFadeWhenZoomed = true;
  fFadeFieldOfView = 0.2;
  fPanoramaName = LStr255();
  fBrightnessOffset = product->GetProductChar() == 'k' ? 0.3 : 0.0;
}
