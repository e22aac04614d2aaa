/*
 * Stores the satellite settings in two forms, a value list and a binary stream, and decides from
 * them which satellites and labels are drawn. The value-list form goes through one field table
 * used for both reading and writing, while the stream form is two hand-kept sequences that have to
 * match. Reading, writing, copying and resetting run the label options' part first and then handle
 * the satellite fields. The drawing questions take two steps: GetShouldDrawLayer judges the layer
 * as a whole by the situation's date, and ShouldDrawSatellite judges one body by its own launch.
 */
#include "layers/solar_system/TSatelliteOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/OptionFieldList.h"
#include "layers/solar_system/SmallBodyOptionRules.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

TOptions* CreateFromStream(LStream* stream) { return new TSatelliteOptions(stream); }

// The value-list fields in the order they are written.
std::vector<OptionField> ValueListFields(TSatelliteOptions& o) {
  // The number picks the field's key in string list 10106 and need not follow the order here, as
  // 11 before 8 shows. The pointers lead into o, so the table must not outlive it.
  return {
      {1, &o.fSpareSatelliteSwitch},
      {3, &o.fMagnitudeOffset},
      {4, &o.fLabelMagnitudeLimitOn},
      {5, &o.fLabelMagnitudeLimit},
      {6, &o.fHideBeforeLaunch},
      {11, &o.fOrbitColour},
      {8, &o.fChartOrbitColour},
  };
}

}  // namespace

TSatelliteOptions::TSatelliteOptions() : TLabelOptions(kSmallBodyOptionsGroup) {
  SetOptionsID(kSatelliteOptionsID, LStr255(kOptionNameStrings, 20));
}

TSatelliteOptions::TSatelliteOptions(LStream* stream) : TLabelOptions(stream, kSmallBodyOptionsGroup) {
  SetOptionsID(kSatelliteOptionsID, LStr255(kOptionNameStrings, 20));
}

TSatelliteOptions::~TSatelliteOptions() = default;

void TSatelliteOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kSatelliteOptionsClassID, &CreateFromStream); }

OSType TSatelliteOptions::GetClassID() const { return kSatelliteOptionsClassID; }

SInt16 TSatelliteOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetSatelliteSettingsID(); }

void TSatelliteOptions::GetName(LStr255& outName) const { outName = LStr255(10010, 12); }

void TSatelliteOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list != nullptr) WriteOptionFields(*this, kSatelliteKeyStrings, ValueListFields(*this), list);
}

void TSatelliteOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list != nullptr) ReadOptionFields(*this, kSatelliteKeyStrings, ValueListFields(*this), list);
}

// The stream has no field marks, so the types and their order here must match
// ReadOptionsFromStream; a field put in one alone shifts all that follow it.
void TSatelliteOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  stream->WriteBoolean(fSpareSatelliteSwitch);
  stream->WriteInt16(fMagnitudeOffset);
  stream->WriteBoolean(fLabelMagnitudeLimitOn);
  stream->WriteDouble(fLabelMagnitudeLimit);
  stream->WriteBoolean(fHideBeforeLaunch);
  stream->WriteColour(fOrbitColour);
  stream->WriteColour(fChartOrbitColour);
}

void TSatelliteOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fSpareSatelliteSwitch = stream->ReadBoolean();
  fMagnitudeOffset = stream->ReadInt16();
  fLabelMagnitudeLimitOn = stream->ReadBoolean();
  fLabelMagnitudeLimit = stream->ReadDouble();
  fHideBeforeLaunch = stream->ReadBoolean();
  stream->ReadColour(fOrbitColour);
  stream->ReadColour(fChartOrbitColour);
}

void TSatelliteOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TSatelliteOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fSpareSatelliteSwitch = other->fSpareSatelliteSwitch;
  fMagnitudeOffset = other->fMagnitudeOffset;
  fLabelMagnitudeLimitOn = other->fLabelMagnitudeLimitOn;
  fLabelMagnitudeLimit = other->fLabelMagnitudeLimit;
  fHideBeforeLaunch = other->fHideBeforeLaunch;
  fOrbitColour = other->fOrbitColour;
  fChartOrbitColour = other->fChartOrbitColour;
}

void TSatelliteOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  // Comes after the base's defaults, so that its label values win wherever both set the same
  // field.
  UseSmallBodyLabelDefaults(*this);
  fSpareSatelliteSwitch = true;
  fMagnitudeOffset = 0;
  fLabelMagnitudeLimitOn = false;
  fLabelMagnitudeLimit = 19.0;
  fHideBeforeLaunch = true;
  fOrbitColour = RGBColor{12288, 16384, 48059};
  fChartOrbitColour = RGBColor{0, 0, 35771};
}

bool TSatelliteOptions::GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) const {
  return SmallBodyLabelRule(*this, body, kSatelliteType, fLabelMagnitudeLimitOn, fLabelMagnitudeLimit);
}

bool TSatelliteOptions::GetShouldDrawLayer() const {
  // A Julian day begins at noon, so 08:00 is the .5 of midnight plus 8/24, giving .83333. At
  // exactly that date the test fails and the base rule decides.
  if (fHideBeforeLaunch && fSituation != nullptr && fSituation->GetTime() != nullptr &&
      fSituation->GetTime()->GetJulianDate() < kFirstLaunchJD)
    return false;
  return TLabelOptions::GetShouldDrawLayer();
}

bool TSatelliteOptions::ShouldDrawSatellite(const TDynamicPlanet& body, double julianDate) const {
  if (!fHideBeforeLaunch || body.GetPlanetType() != kSatelliteType) return true;
  const TStaticPlanet* planet = body.fStaticPlanet;
  if (planet == nullptr || planet->fElements == nullptr) return true;
  double launch = planet->fElements->GetCalculatedLaunchDate();
  // -1.0 stands for an unknown launch, which counts as already launched.
  if (launch == -1.0) return true;
  OstrelDateTimeRec date;
  UTimeUtilities::Julian2Civil(launch, date);
  // Elements that name no launch year (-1) keep the launch date itself.
  const long year = planet->fElements->GetLaunchYear();
  // The launch year outranks the calculated date. With a launch calculated for 20 December 1997
  // and a launch year of 1998, the satellite appears on 1 January 1998; one calculated for March
  // 1999 with the same year moves back to that day too.
  if (year != -1 && year != date.year) {
    OstrelDateTimeRec newYear;
    newYear.year = SInt32(year);
    newYear.month = 1;
    newYear.day = 1;
    launch = UTimeUtilities::Civil2Julian(newYear);
  }
  return launch <= julianDate;
}
