/*
 * Holds the asteroid layer's settings on top of the label options: a magnitude offset, a magnitude
 * limit for labels and two orbit colours. The settings travel by value list, by stream and by
 * copying from another set, and each path handles the label options' part first. The value-list
 * form is driven by one shared field table, while the stream form depends on reading and writing
 * in the same order.
 */
#include "layers/solar_system/TAsteroidOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/OptionFieldList.h"
#include "layers/solar_system/SmallBodyOptionRules.h"

namespace {

TOptions* CreateFromStream(LStream* stream) { return new TAsteroidOptions(stream); }

// The value-list fields in the order they are written.
std::vector<OptionField> ValueListFields(TAsteroidOptions& o) {
  // The entries point into the given object, so the list is built afresh for each use and must not
  // outlive it. The numbers pick the key texts, so changing one changes the key under which a
  // field is stored.
  return {
      {1, &o.fMagnitudeOffset},
      {2, &o.fLabelMagnitudeLimitOn},
      {3, &o.fLabelMagnitudeLimit},
      {4, &o.fOrbitColour},
      {5, &o.fChartOrbitColour},
  };
}

}  // namespace

TAsteroidOptions::TAsteroidOptions() : TLabelOptions(kSmallBodyOptionsGroup) {
  SetOptionsID(kAsteroidOptionsID, LStr255(kOptionNameStrings, 21));
}

TAsteroidOptions::TAsteroidOptions(LStream* stream) : TLabelOptions(stream, kSmallBodyOptionsGroup) {
  SetOptionsID(kAsteroidOptionsID, LStr255(kOptionNameStrings, 21));
}

TAsteroidOptions::~TAsteroidOptions() = default;

void TAsteroidOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kAsteroidOptionsClassID, &CreateFromStream); }

OSType TAsteroidOptions::GetClassID() const { return kAsteroidOptionsClassID; }

SInt16 TAsteroidOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetAsteroidSettingsID(); }

void TAsteroidOptions::GetName(LStr255& outName) const { outName = LStr255(10261, 4); }

void TAsteroidOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  // The label options get the list even when it is null. The test protects only the fields added
  // here.
  if (list != nullptr) WriteOptionFields(*this, kAsteroidKeyStrings, ValueListFields(*this), list);
}

void TAsteroidOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list != nullptr) ReadOptionFields(*this, kAsteroidKeyStrings, ValueListFields(*this), list);
}

// The stream carries no keys, so this order and these widths must match ReadOptionsFromStream
// exactly. The version goes to the label options only; the five fields are written whatever it is.
void TAsteroidOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  stream->WriteInt16(fMagnitudeOffset);
  stream->WriteBoolean(fLabelMagnitudeLimitOn);
  stream->WriteDouble(fLabelMagnitudeLimit);
  stream->WriteColour(fOrbitColour);
  stream->WriteColour(fChartOrbitColour);
}

// Reads all five values for any version. Skipping one would shift everything read after it.
void TAsteroidOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fMagnitudeOffset = stream->ReadInt16();
  fLabelMagnitudeLimitOn = stream->ReadBoolean();
  fLabelMagnitudeLimit = stream->ReadDouble();
  stream->ReadColour(fOrbitColour);
  stream->ReadColour(fChartOrbitColour);
}

void TAsteroidOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TAsteroidOptions*>(&otherOptions);
  // A set of another kind gives a null cast, so only what the label options copy is taken from it.
  if (other == nullptr || other == this) return;
  fMagnitudeOffset = other->fMagnitudeOffset;
  fLabelMagnitudeLimitOn = other->fLabelMagnitudeLimitOn;
  fLabelMagnitudeLimit = other->fLabelMagnitudeLimit;
  fOrbitColour = other->fOrbitColour;
  fChartOrbitColour = other->fChartOrbitColour;
}

void TAsteroidOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  UseSmallBodyLabelDefaults(*this);
  fMagnitudeOffset = 0;
  fLabelMagnitudeLimitOn = false;
  // In magnitudes, and without effect until the limit is switched on.
  fLabelMagnitudeLimit = 14.0;
  // Colour components run from 0 to 65535, so 39321 is 60 percent and 52428 is 80 percent.
  fOrbitColour = RGBColor{39321, 52428, 43690};
  fChartOrbitColour = RGBColor{22937, 40140, 31402};
}

bool TAsteroidOptions::GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) const {
  // Passes this set's own kind and limit, so a body that is no asteroid follows the label switch
  // alone.
  return SmallBodyLabelRule(*this, body, kAsteroidType, fLabelMagnitudeLimitOn, fLabelMagnitudeLimit);
}
