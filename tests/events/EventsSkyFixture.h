#pragma once
// The sky of the events' tests: the built data folder's planets (SelectionSky), an observer
// at Greenwich, a sky view of that situation made active, and targets whose visibility a
// test scripts. Skips a test while the data folder is not built.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "foundation/geometry/TPolar.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "tests/support/selection/NamedSelection.h"
#include "time/TFlowingTime.h"

namespace scenetest {

// A target known by its name whose rise, transit and set and whose visibility tonight the
// test scripts; the situation's date when they are asked is recorded.
class ScriptedTarget : public testsupport::NamedSelection {
 public:
  explicit ScriptedTarget(std::string name) : NamedSelection(std::move(name)) {}
  TSelection* Clone() const override { return new ScriptedTarget(*this); }
  Result GetRiseSetTransit(const TSituation*, double& rise, double& transit, double& set, double,
                           unsigned char) override {
    rise = fRise;
    transit = fTransit;
    set = fSet;
    return fResult;
  }
  bool IsVisibleTonight(TSituation* situation) override {
    return fVisibleTonight && fVisibleTonight(situation->GetTime()->GetJulianDate());
  }
  Result fResult = kRisesAndSets;
  double fRise = 0.0, fTransit = 0.0, fSet = 0.0;
  std::function<bool(double)> fVisibleTonight;
};

// The user's view, every field a go-to or a search might touch.
struct UserView {
  double jd, latitude, longitude, elevation;
  PlanetID body;
  double gazeTheta, gazePhi, fieldWidth, fieldHeight;
  bool operator==(const UserView&) const = default;
};

class EventsSky : public SelectionSky {
 protected:
  static constexpr double kStart = 2461109.75;  // 2026-03-10 6h UT
  static constexpr double kSecond = 1.0 / 86400.0;

  void SetUp() override {
    SelectionSky::SetUp();
    if (IsSkipped()) return;
    testsupport::NamedSelection::Register();
    fUser = ObserverAt(51.4779, 0.0, kStart);
    fScene = NewScene(fUser);
    TScene::SwitchActiveScene(fScene);
  }
  void TearDown() override {
    if (fScene != nullptr) TScene::SwitchActiveScene(nullptr);
    TSelection::RegisterClass(testsupport::NamedSelection::kClassID, nullptr);
    SelectionSky::TearDown();
  }

  UserView View() const {
    UserView view{};
    view.jd = fUser->GetTime()->GetJulianDate();
    auto* location = dynamic_cast<TPlanetLocation*>(fUser->GetLocation());
    if (location != nullptr) {
      TCartesian surface;
      location->GetSurfaceLocation(surface);
      const TPolar place(surface);
      view.longitude = place.phi;
      view.latitude = place.theta;
      view.elevation = location->GetElevation();
      view.body = location->GetPlanetID();
    }
    TProjector* projector = fScene->GetProjector();
    view.gazeTheta = projector->GetGazeThetaRaw();
    view.gazePhi = projector->GetGazePhiRaw();
    projector->GetFieldOfView(view.fieldWidth, view.fieldHeight, false);
    return view;
  }

  TSituation* fUser = nullptr;
  TScene* fScene = nullptr;
};

}  // namespace scenetest
