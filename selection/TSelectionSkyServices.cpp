/*
 * Answers the selections' questions about their surroundings by two separate routes. The virtual
 * methods here are fallbacks that report nothing or pass their input through, and Get hands out an
 * installed object in their place. The non-virtual methods go through static hooks instead, so a
 * hook works with or without an installed object.
 */
#include "selection/TSelectionSkyServices.h"

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/TPolar.h"

namespace {

TSelectionSkyServices* gInstalledServices = nullptr;

// sin(34'): the refraction of the standard atmosphere at the horizon.
constexpr double kRefractionSine = 0.009890619607;

}  // namespace

double (*TSelectionSkyServices::sHorizonSine)(TDynamicPlanet&, TLocation*) = nullptr;
bool (*TSelectionSkyServices::sConstellationNames)(TSituation*, SInt32, LStr255&, LStr255&, LStr255&) = nullptr;
TSelection* (*TSelectionSkyServices::sNewBodySelection)(PlanetID) = nullptr;
long (*TSelectionSkyServices::sNumberOfLogEntries)(TSituation*, const TSelection*) = nullptr;

TSelectionSkyServices::~TSelectionSkyServices() = default;

namespace {
// Each thread starts with null and sees only the value it set itself.
thread_local TSituation* tThreadRiseSetSituation = nullptr;
}

void TSelectionSkyServices::SetThreadRiseSetSituation(TSituation* situation) { tThreadRiseSetSituation = situation; }

TSituation* TSelectionSkyServices::GetThreadRiseSetSituation() { return tThreadRiseSetSituation; }

TSituation* TSelectionSkyServices::GetRiseSetSituation(TSituation*) { return nullptr; }

TSituation* TSelectionSkyServices::GetCalculatingSituation(TSituation*) { return nullptr; }

TSituation* TSelectionSkyServices::NewCalculatingSituation() { return nullptr; }

void TSelectionSkyServices::DeleteSituation(TSituation*) {}

// Both outputs stay unwritten, so a caller may use them only after true.
bool TSelectionSkyServices::GetSceneFrame(TSituation*, SInt32&, TSituation*&) { return false; }

TScene* TSelectionSkyServices::GetSceneOf(TSituation*) { return nullptr; }

void TSelectionSkyServices::DoAtmosphericRefractionCorrection(TSituation*, CoordinateSystemEnum, const TPolar& in,
                                                              TPolar& out) {
  out = in;
}

// The hook decides for every body, the Earth included. The fallback -0.00989 is an altitude of
// about -0.567 degrees: refraction still shows a body that far below the geometric horizon.
double TSelectionSkyServices::GetSinAltitudeOfHorizon(TDynamicPlanet& body, TLocation* location) {
  if (sHorizonSine != nullptr) return sHorizonSine(body, location);
  return body.GetPlanetID() == kEarthID ? -kRefractionSine : 0.0;
}

bool TSelectionSkyServices::GetConstellationNames(TSituation* situation, SInt32 constellation, LStr255& name,
                                                  LStr255& common, LStr255& possessive) {
  return sConstellationNames != nullptr && sConstellationNames(situation, constellation, name, common, possessive);
}

TSelection* TSelectionSkyServices::NewBodySelection(PlanetID planetID) {
  return sNewBodySelection != nullptr ? sNewBodySelection(planetID) : nullptr;
}

TSelectionSkyServices& TSelectionSkyServices::Get() {
  static TSelectionSkyServices defaults;
  return gInstalledServices != nullptr ? *gInstalledServices : defaults;
}

// Only the pointer is kept, so the object must outlive its installation. A reference taken from
// Get earlier still leads to the previous services.
void TSelectionSkyServices::Set(TSelectionSkyServices* services) { gInstalledServices = services; }
