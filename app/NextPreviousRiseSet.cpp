#include "app/NextPreviousRiseSet.h"

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "scene/TScene.h"
#include "scene/TSceneKeys.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"

namespace {

// The previous event is looked for before the date less ten minutes, so that pressing the key
// again does not come back to the event the date was just set to. The next one is looked for
// a minute after the date: the event the date was set to, computed again from there, comes
// out a fraction of a second later (the search's tolerance) and would be found again.
constexpr double kPreviousMargin = 0.006944444444444445;  // days
constexpr double kNextMargin = 0.0006944444444444445;     // days

// The rise and set about the situation's date (UT); false when they were not found.
bool RiseAndSet(TSelection& selection, TSituation* situation, double& rise, double& set) {
  double transit = 0.0;
  return selection.GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 0) ==
         TSelection::kRisesAndSets;
}

}  // namespace

void DoNextPreviousRiseSet(TScene* scene, TSelection* selection, bool previous) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (selection == nullptr || situation == nullptr || situation->GetTime() == nullptr) return;
  const TProduct* edition = TProduct::GetProduct(true);
  const double now = situation->GetTime()->GetJulianDate();
  // The other days are looked at in the hidden calculating situation, standing where the
  // scene's observer stands (its own place would give another place's times).
  TSituation* calculating = TSituation::GetCalculatingSituation();
  if (calculating != nullptr && calculating != situation) calculating->SynchronizeWith(situation);
  auto onDay = [&](double julianDate, double& rise, double& set) {
    if (calculating == nullptr || calculating->GetTime() == nullptr) return false;
    calculating->GetTime()->SetJulianDate(julianDate);
    return RiseAndSet(*selection, calculating, rise, set);
  };

  double rise = 0.0, set = 0.0;
  const bool today = RiseAndSet(*selection, situation, rise, set);
  double best = 0.0;
  double limit = 0.0;
  if (!previous) {
    best = limit = edition->GetMaxJulianDate();
    const double after = now + kNextMargin;
    auto take = [&](double event) {
      if (event > after && event < best) best = event;
    };
    if (today) {
      take(rise);
      take(set);
    }
    if (onDay(now + 1.0, rise, set)) {
      take(rise);
      take(set);
    }
  } else {
    const double before = now - kPreviousMargin;
    best = limit = edition->GetMinJulianDate();
    auto take = [&](double event) {
      if (event < before && event > best) best = event;
    };
    if (today) {
      take(rise);
      take(set);
    }
    for (double back : {1.0, 2.0})
      if (onDay(before - back, rise, set)) {
        take(rise);
        take(set);
      }
  }
  if (best != limit) TFlowingTime::SetJulianDateViaValueList(situation, best, false);
}

void InstallNextPreviousRiseSet() {
  TSceneKeys::SetRiseSetJump([](TScene* scene, bool moon, bool previous) {
    TPlanetSelection body(moon ? kMoonID : kSunID);
    DoNextPreviousRiseSet(scene, &body, previous);
  });
}
