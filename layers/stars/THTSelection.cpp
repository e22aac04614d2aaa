#include "layers/stars/THTSelection.h"

#include <cstring>

#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "layers/stars/THTStar.h"

THTSelection::THTSelection(THTStar const& record, LStr255 const& auxText) : fAuxText(auxText) {
  std::memcpy(fRecord.data(), &record, fRecord.size());
}

THTSelection::~THTSelection() = default;

TSelection* THTSelection::Clone() const { return new THTSelection(*this); }

bool THTSelection::AreEqual(const TSelection* other) const {
  auto* star = dynamic_cast<THTSelection const*>(other);
  return star != nullptr && std::memcmp(star->fRecord.data(), fRecord.data(), 12) == 0;
}

THTStar const& THTSelection::GetRecord() const { return THTStar::At(fRecord.data()); }

SInt16 THTSelection::GetMagnitude() const { return GetRecord().GetMagnitude(); }

void THTSelection::GetName(LStr255& out, const TSituation*) const {
  GetRecord().GetNameFromAuxRecord(out, 1, fAuxText, false, true);
}

bool THTSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  TCartesian v;
  GetRecord().GetXYZFloat(v);
  if (system != kJ2000Coordinates) {
    TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
    TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
    if (localizer == nullptr) return false;
    localizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, v, v);
  }
  out = TPolar(v);
  out.Normalize();
  return true;
}
