/*
 * Creates the information layers and keeps the format strings their lines are filled from. One
 * table pairs each string with its factory text and its preference key, and the three preference
 * methods walk it, so defaults, reading and writing cover the same set. Each new layer receives
 * this handler and copies the formats when it draws.
 */
#include "layers/background/TInfoLH.h"

#include "foundation/valuelists/TValueList.h"
#include "layers/background/TInfoLayer.h"
#include "layers/background/TInfoOptions.h"

namespace {

// The handler's name (string list 10167).
constexpr SInt16 kHandlerNameStrings = 10167;
constexpr SInt16 kInfoHandlerNameItem = 57;
// Factory texts of the formats.
constexpr SInt16 kInfoTextStrings = 10036;

// Each format string: its factory item (string list 10036) and its preference key
// (string list 10102), in the order the preferences are written.
struct Format {
  LStr255 TInfoLH::*field;
  SInt16 factoryItem;
  SInt16 prefsItem;
};
// A format added to the class needs a row here, or it gets no default and is not stored. Item
// numbers have gaps and are not sorted, so copy them with care.
constexpr Format kFormats[] = {
    {&TInfoLH::fLocationAltitudeFormat, 1, 15}, {&TInfoLH::fLocationFormat, 2, 16},
    {&TInfoLH::fLatLongFormat, 3, 17},          {&TInfoLH::fLocalTimeFormat, 4, 18},
    {&TInfoLH::fSiderealTimeFormat, 5, 19},     {&TInfoLH::fStationaryLocationFormat, 6, 20},
    {&TInfoLH::fUniversalTimeFormat, 7, 21},    {&TInfoLH::fJulianDateFormat, 8, 22},
    {&TInfoLH::fRADecFormat, 22, 24},           {&TInfoLH::fFieldOfViewFormat, 23, 25},
    {&TInfoLH::fLimitingMagnitudeFormat, 12, 26}, {&TInfoLH::fSunDistanceFormat, 19, 33},
    {&TInfoLH::fSelectionDistanceFormat, 18, 32},
};

}  // namespace

TInfoLH::TInfoLH() : TLayerHandler(kInfoLayerID, kInfoLayerID) {
  fName = LStr255(kHandlerNameStrings, kInfoHandlerNameItem);
  fLayerCommand = TInfoOptions::kLayerCommand;
  fScrapOptions = new TInfoOptions;
  fDefaultOptions = new TInfoOptions;
}

TInfoLH::~TInfoLH() = default;

TLayerHandler* TInfoLH::Create() { return new TInfoLH(); }

TLayer* TInfoLH::CreateNewLayer(TSituation* situation) { return new TInfoLayer(situation, this); }

void TInfoLH::FactoryDefaultPrefs() {
  for (const Format& format : kFormats) (this->*format.field).Assign(kInfoTextStrings, format.factoryItem);
}

void TInfoLH::ReadPrefsFromValueList(TValueList* prefs) {
  if (prefs == nullptr) return;
  for (const Format& format : kFormats) {
    // Reading into a temporary keeps the current string when the key is missing or its value is
    // empty.
    LStr255 value;
    if (prefs->Get(LStr255(kInfoKeyStrings, format.prefsItem), value) && value.Length() > 0)
      this->*format.field = value;
  }
}

void TInfoLH::WritePrefsToValueList(TValueList* prefs) {
  if (prefs == nullptr) return;
  // Empty strings are written too, but a later read ignores them.
  for (const Format& format : kFormats)
    prefs->Set(LStr255(kInfoKeyStrings, format.prefsItem), this->*format.field, kAppearanceMark);
}
