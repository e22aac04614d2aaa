/*
 * Keeps the drawing settings of space missions as five fields on top of the label options, and
 * carries them through a value list, a stream, copying and resetting. In each of these the base
 * class handles its part first and the own fields follow. The value list goes through one table of
 * numbered fields shared by reading and writing, while the stream carries no keys and depends on
 * both sides keeping the same order.
 */
#include "layers/solar_system/TSpaceMissionOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/OptionFieldList.h"
#include "layers/solar_system/SmallBodyOptionRules.h"

namespace {

TOptions* CreateFromStream(LStream* stream) { return new TSpaceMissionOptions(stream); }

// The value-list fields in the order they are written.
std::vector<OptionField> ValueListFields(TSpaceMissionOptions& o) {
  // Each number must stay with its field: if key 2 moved to another field, a saved
  // fShowWholeTrajectory would be loaded into that one. The pointers lead into o, so the table
  // must not outlive it.
  return {
      {1, &o.fMagnitudeOffset},
      {2, &o.fShowWholeTrajectory},
      {3, &o.fMarkFutureTrajectory},
      {4, &o.fOrbitColour},
      {5, &o.fChartOrbitColour},
  };
}

}  // namespace

TSpaceMissionOptions::TSpaceMissionOptions() : TLabelOptions(kSmallBodyOptionsGroup) {
  SetOptionsID(kSpaceMissionOptionsID, LStr255(kOptionNameStrings, 27));
}

TSpaceMissionOptions::TSpaceMissionOptions(LStream* stream) : TLabelOptions(stream, kSmallBodyOptionsGroup) {
  SetOptionsID(kSpaceMissionOptionsID, LStr255(kOptionNameStrings, 27));
}

TSpaceMissionOptions::~TSpaceMissionOptions() = default;

void TSpaceMissionOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kSpaceMissionOptionsClassID, &CreateFromStream); }

OSType TSpaceMissionOptions::GetClassID() const { return kSpaceMissionOptionsClassID; }

SInt16 TSpaceMissionOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetSpaceMissionSettingsID(); }

void TSpaceMissionOptions::GetName(LStr255& outName) const { outName = LStr255(10261, 5); }

void TSpaceMissionOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list != nullptr) WriteOptionFields(*this, kSpaceMissionKeyStrings, ValueListFields(*this), list);
}

void TSpaceMissionOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list != nullptr) ReadOptionFields(*this, kSpaceMissionKeyStrings, ValueListFields(*this), list);
}

// A value is found again only by its position, so ReadOptionsFromStream has to take the same types
// in the same sequence; one field added or swapped on one side shifts everything behind it.
void TSpaceMissionOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  stream->WriteInt16(fMagnitudeOffset);
  stream->WriteBoolean(fShowWholeTrajectory);
  stream->WriteBoolean(fMarkFutureTrajectory);
  stream->WriteColour(fOrbitColour);
  stream->WriteColour(fChartOrbitColour);
}

void TSpaceMissionOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fMagnitudeOffset = stream->ReadInt16();
  fShowWholeTrajectory = stream->ReadBoolean();
  fMarkFutureTrajectory = stream->ReadBoolean();
  stream->ReadColour(fOrbitColour);
  stream->ReadColour(fChartOrbitColour);
}

void TSpaceMissionOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  // The pointer cast yields null for a set of another class instead of throwing; by then the label
  // part has already been copied.
  const auto* other = dynamic_cast<const TSpaceMissionOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fMagnitudeOffset = other->fMagnitudeOffset;
  fShowWholeTrajectory = other->fShowWholeTrajectory;
  fMarkFutureTrajectory = other->fMarkFutureTrajectory;
  fOrbitColour = other->fOrbitColour;
  fChartOrbitColour = other->fChartOrbitColour;
}

void TSpaceMissionOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  // Comes after the base defaults so that the small-body label values replace them.
  UseSmallBodyLabelDefaults(*this);
  fMagnitudeOffset = 0;
  fShowWholeTrajectory = true;
  fMarkFutureTrajectory = false;
  fOrbitColour = RGBColor{65535, 65535, 0};
  fChartOrbitColour = RGBColor{0, 0, 35771};
}
