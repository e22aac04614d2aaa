/*
 * Stores, restores, copies and resets the comet options, each time letting the label options
 * handle their part first. The value list goes through one field table that serves reading and
 * writing alike, while the stream is written and read by two methods that must agree step by step.
 * A new field therefore has to be added to the table, both stream methods, CopySettings and
 * UseFactoryDefaults.
 */
#include "layers/solar_system/TCometOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/OptionFieldList.h"
#include "layers/solar_system/SmallBodyOptionRules.h"

namespace {

// The registrar is given this function to make a set from a stream. The set is allocated with new,
// so whoever receives it must delete it.
TOptions* CreateFromStream(LStream* stream) { return new TCometOptions(stream); }

// The value-list fields in the order they are written.
std::vector<OptionField> ValueListFields(TCometOptions& o) {
  // The numbers jump from 1 to 3, so they cannot be derived from a field's position here. The
  // entries point into o, which must outlive the list.
  return {
      {1, &o.fShowTails},
      {3, &o.fTailBrightness},
      {4, &o.fLabelMagnitudeLimitOn},
      {5, &o.fLabelMagnitudeLimit},
      {6, &o.fOrbitColour},
      {7, &o.fChartOrbitColour},
  };
}

}  // namespace

TCometOptions::TCometOptions() : TLabelOptions(kSmallBodyOptionsGroup) {
  SetOptionsID(kCometOptionsID, LStr255(kOptionNameStrings, 13));
}

// Virtual calls made by the base constructor cannot reach this class, so the comet fields start
// with their header defaults. Stream values arrive only through ReadOptionsFromStream.
TCometOptions::TCometOptions(LStream* stream) : TLabelOptions(stream, kSmallBodyOptionsGroup) {
  SetOptionsID(kCometOptionsID, LStr255(kOptionNameStrings, 13));
}

TCometOptions::~TCometOptions() = default;

void TCometOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kCometOptionsClassID, &CreateFromStream); }

OSType TCometOptions::GetClassID() const { return kCometOptionsClassID; }

SInt16 TCometOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetCometSettingsID(); }

void TCometOptions::GetName(LStr255& outName) const { outName = LStr255(10261, 3); }

void TCometOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list != nullptr) WriteOptionFields(*this, kCometKeyStrings, ValueListFields(*this), list);
}

void TCometOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list != nullptr) ReadOptionFields(*this, kCometKeyStrings, ValueListFields(*this), list);
}

void TCometOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  // Values are written without keys, so each is known only by its place and size. The version does
  // not alter this part.
  stream->WriteBoolean(fShowTails);
  stream->WriteInt32(fTailBrightness);
  stream->WriteBoolean(fLabelMagnitudeLimitOn);
  stream->WriteDouble(fLabelMagnitudeLimit);
  stream->WriteColour(fOrbitColour);
  stream->WriteColour(fChartOrbitColour);
}

void TCometOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  // Must mirror WriteSelf exactly: one read missing, added or of another width would shift every
  // value after it.
  fShowTails = stream->ReadBoolean();
  fTailBrightness = stream->ReadInt32();
  fLabelMagnitudeLimitOn = stream->ReadBoolean();
  fLabelMagnitudeLimit = stream->ReadDouble();
  stream->ReadColour(fOrbitColour);
  stream->ReadColour(fChartOrbitColour);
}

void TCometOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TCometOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fShowTails = other->fShowTails;
  fTailBrightness = other->fTailBrightness;
  fLabelMagnitudeLimitOn = other->fLabelMagnitudeLimitOn;
  fLabelMagnitudeLimit = other->fLabelMagnitudeLimit;
  fOrbitColour = other->fOrbitColour;
  fChartOrbitColour = other->fChartOrbitColour;
}

void TCometOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  // Runs after the base defaults and before the comet values, so that the later step wins where
  // they overlap. The values below repeat the header's initialisers; change both together.
  UseSmallBodyLabelDefaults(*this);
  fShowTails = true;
  fTailBrightness = 65536;
  fLabelMagnitudeLimitOn = false;
  fLabelMagnitudeLimit = 11.0;
  fOrbitColour = RGBColor{30310, 39048, 49152};
  fChartOrbitColour = RGBColor{13926, 22664, 49152};
}

bool TCometOptions::GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) const {
  // The rule is shared by the small bodies; the type passed tells it which kind this set's limit
  // is meant for.
  return SmallBodyLabelRule(*this, body, kCometType, fLabelMagnitudeLimitOn, fLabelMagnitudeLimit);
}
