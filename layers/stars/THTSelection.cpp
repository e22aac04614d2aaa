/*
 * Represents a selected star by its own copy of the catalogue record together with its auxiliary
 * text, so it does not depend on the memory the record came from. Names, magnitude, type and place
 * are worked out from that copy on request. The situation supplies the star layer, whose options
 * steer the label and the position. GetCentrePolar builds on GetCentreFloat, and GetDistance on
 * Get3DLocation.
 */
#include "layers/stars/THTSelection.h"

#include <cmath>
#include <cstring>

#include "bodies/TPlanetSituation.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "location/TLocation.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kDatabaseNames = 10178;
constexpr SInt16 kHipparcosDatabase = 1;

TSituation* Mutable(const TSituation* situation) { return const_cast<TSituation*>(situation); }

// Null stands for no situation as well as for no star layer, so callers need one test before they
// fall back to defaults.
TStarLayer* StarLayerOf(const TSituation* situation) {
  if (situation == nullptr) return nullptr;
  return dynamic_cast<TStarLayer*>(Mutable(situation)->FindLayer(TStarLayer::kStarLayerID));
}

}  // namespace

THTSelection::THTSelection(THTStar const& record, LStr255 const& auxText) : fAuxText(auxText) {
  std::memcpy(fRecord.data(), &record, fRecord.size());
}

THTSelection::~THTSelection() = default;

TSelection* THTSelection::Clone() const { return new THTSelection(*this); }

THTStar const& THTSelection::GetRecord() const { return THTStar::At(fRecord.data()); }

SInt16 THTSelection::GetMagnitudeHundredths() const { return GetRecord().GetMagnitude(); }

bool THTSelection::GetMagnitude(const TSituation*, double& magnitude) const {
  // The record holds hundredths, so -146 gives magnitude -1.46.
  magnitude = GetMagnitudeHundredths() * 0.01;
  return true;
}

// ---------------------------------------------------------------- identity

bool THTSelection::AreEqual(const TSelection* other) const {
  // The cast also accepts classes derived from this one, which is why the class IDs are compared
  // as well.
  auto* star = dynamic_cast<THTSelection const*>(other);
  // A planet of the star is not the star: both stand in the panels each with its own rows.
  if (star == nullptr || star->GetClassID() != GetClassID()) return false;
  // Magnitude and Tycho running number alone do not tell stars apart: a catalogue without
  // Tycho numbers holds many stars of one magnitude. The position does.
  THTStar const& a = GetRecord();
  THTStar const& b = star->GetRecord();
  return a.GetMagnitude() == b.GetMagnitude() && a.GetTycho2() == b.GetTycho2() && a.GetRawX() == b.GetRawX() &&
         a.GetRawY() == b.GetRawY() && a.GetRawZ() == b.GetRawZ();
}

// The key uses the same raw position that AreEqual compares, so stars equal there share a key. The
// reverse does not hold, since magnitude and Tycho number are left out.
UInt32 THTSelection::GetKey(const TSituation*) const {
  THTStar const& star = GetRecord();
  return MakeKeyFromXYZ(star.GetRawX(), star.GetRawY(), star.GetRawZ());
}

ObjectType THTSelection::GetObjectTypeID() const {
  THTStar const& star = GetRecord();
  const int v = star.GetVariability();
  // Variability 2 counts in any case, 3 only with a known parallax. A multiple star with
  // variability 3 and no known parallax is therefore 'SM2x'.
  const bool variable = v == 2 || (star.IsParallaxKnown() && v == 3);
  if (star.IsMultiple()) return variable ? 'SMxV' : 'SM2x';
  return variable ? 'SxxV' : 'Sxxx';
}

void THTSelection::GetDatabaseName(LStr255& out) { out.Assign(kDatabaseNames, kHipparcosDatabase); }

// ---------------------------------------------------------------- names

SInt16 THTSelection::LabelModeIn(const TSituation* situation) {
  TStarLayer* layer = StarLayerOf(situation);
  return layer != nullptr && layer->GetStarOptions() != nullptr ? layer->GetStarOptions()->fLabelMode
                                                                : SInt16(TStarOptions::kBestName);
}

void THTSelection::GetFormattedName(LStr255& out, SInt16 labelMode, const TSituation*) const {
  if (GetRecord().GetNameFromAuxRecord(out, labelMode, fAuxText, true, false) == 1) THTStar::SpellGreekLetter(out);
}

void THTSelection::GetName(LStr255& out, const TSituation* situation) const {
  // A name set on the selection itself takes precedence over the names in the record.
  if (fName != nullptr) {
    TSelection::GetName(out, situation);
    return;
  }
  GetFormattedName(out, TStarOptions::kBestName, situation);
}

void THTSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool spellOut) const {
  if (fName != nullptr) {
    TSelection::GetName(out, situation);
    return;
  }
  int bayer = GetRecord().GetNameFromAuxRecord(out, LabelModeIn(situation), fAuxText, true, true);
  // The user's label mode may yield no name for this star, so the best name steps in. The result
  // is taken again because the spelling below must follow the name actually shown.
  if (out.Length() == 0) bayer = GetRecord().GetNameFromAuxRecord(out, TStarOptions::kBestName, fAuxText, true, true);
  if (bayer == 1 && spellOut) THTStar::SpellGreekLetter(out);
}

void THTSelection::GetCatalogName(LStr255& out) const { GetRecord().GetCatalogueDesignation(fAuxText, out); }

// ---------------------------------------------------------------- where it is

bool THTSelection::Get3DLocation(TCartesian& out, const TSituation*) const {
  THTStar const& star = GetRecord();
  TCartesian direction;
  star.GetXYZFloat(direction);
  const double parallax = star.GetParallaxRaw() * THTStar::kParallaxUnit;  // mas
  const bool known = star.GetParallaxRaw() != 0;
  // The distance in parsecs is 1000 divided by the parallax in mas: 100 mas gives 10 parsecs,
  // about 32.6 light-years. A raw parallax of 0 means unknown and would divide by zero, so a fixed
  // distance is used; out then still gives the direction, while the false result says that its
  // length means nothing.
  const double au = known ? 1000.0 / parallax * kLightYearsPerParsec * kAUPerLightYear : kNoParallaxDistanceAU;
  out = TCartesian(direction.x * au, direction.y * au, direction.z * au);
  return known;
}

double THTSelection::GetDistance(TSituation* situation) const {
  TCartesian star;
  if (!Get3DLocation(star, situation)) return kNoDistance;
  TCartesian observer;
  if (situation != nullptr && situation->GetLocation() != nullptr)
    situation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, observer);
  // Both points are in au along J2000 axes, so they can be subtracted directly; only the result is
  // turned into metres.
  const TCartesian between(star.x - observer.x, star.y - observer.y, star.z - observer.z);
  return between.GetLength() * kMetresPerAU;
}

bool THTSelection::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  THTStar const& star = GetRecord();
  TStarLayer* layer = StarLayerOf(situation);
  TSituation* s = Mutable(situation);
  // A layer is found only through a situation that is not null, so testing the layer also protects
  // the uses of s. The 3D view is tested first and takes precedence over the proper-motion option.
  if (layer != nullptr && layer->In3DStarDomain() && s->GetLocation() != nullptr) {
    TCartesian observer;
    s->GetLocation()->GetLocationXYZ(kJ2000Coordinates, observer);
    observer = TCartesian(observer.x * TStarLayer::kParsecsPerAU, observer.y * TStarLayer::kParsecsPerAU,
                          observer.z * TStarLayer::kParsecsPerAU);
    // Magnitude, position and distance are needed for the call only and are dropped; the direction
    // in out is the result.
    long magnitude = star.GetMagnitude();
    TCartesian position;
    double distance = 0.0;
    star.GetXYZWithRespectToObserver(out, observer, observer.GetLength(), magnitude, position, distance);
    return true;
  }
  if (layer != nullptr && layer->GetStarOptions() != nullptr && layer->GetStarOptions()->fMoveByProperMotion &&
      s->GetTime() != nullptr) {
    star.GetXYZProperMotion(out, 0, s->GetTime()->GetDynamicDecimalCenturies());
    return true;
  }
  // The plain catalogue direction serves when there is no situation or star layer, or when neither
  // special case applies.
  star.GetXYZFloat(out);
  return true;
}

bool THTSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  TCartesian v;
  GetCentreFloat(situation, v);
  // J2000 is the system GetCentreFloat works in, so it needs no localizer. For another system a
  // situation without one gives false and leaves out untouched.
  if (system != kJ2000Coordinates) {
    TPlanetSituation* frames = TPlanetSituation::From(Mutable(situation));
    TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
    if (localizer == nullptr) return false;
    localizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, v, v);
  }
  out = TPolar(v);
  out.Normalize();
  return true;
}
