/*
 * Builds the sky each toolbar test works on and keeps one test's settings from reaching the next.
 * SetUp resets the tools, static lists and projection preferences before it makes the situation
 * and the scene, then draws once so tests start from a drawn view. TearDown deactivates the scene
 * first and leaves the base teardown for last.
 */
#include "foundation/geometry/MathUtilities.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "horizon/T3DHorizonDrawer.h"
#include "location/TPlanetLocation.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolMessage.h"
#include "panels/toolbar/TTools.h"
#include "projection/TProjectionPreferences.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "tests/support/situation/CountingPlanets.h"
#include "time/TUnit.h"

namespace toolbartest {

namespace {
}

void Recorder::ListenToMessage(const TMessage* message) {
  fCodes.push_back(message->GetMessage());
  // Tool messages alone reach fTools, so its indexes don't match those of fCodes: two other
  // messages and then a tool message leave three codes and one tool.
  if (const auto* tool = dynamic_cast<const TToolMessage*>(message); tool != nullptr) fTools.push_back(tool->GetTool());
}

void ToolbarTest::SetUp() {
  SceneTest::SetUp();
  gProjectionPreferences = TProjectionPreferences();
  TTools::GetInstance()->ResetForTesting();
  // The sky view's fixture put back the view's own tool services: the program's are these.
  TSceneToolServices::Set(TTools::GetInstance());
  TTools::sSpaceKeyDown = [] { return false; };
  T3DHorizonDrawer::sIsEditing = false;
  TFieldPopupHelper::sFieldList.clear();
  TFieldPopupHelper::sShowIndicators = true;
  TLocationDisplay::sElevationList.clear();
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  fSituation = NewSituation();
  fLocation = new TPlanetLocation(kEarthID);
  fSituation->SetLocation(fLocation, false, false);
  fLocation->SetLatitude(40.0 * kRadiansPerDegree, true, true);
  fLocation->SetLongitude(10.0 * kRadiansPerDegree, false, true, true);
  fScene = NewScene(fSituation, 400, 300);
  TScene::SwitchActiveScene(fScene);
  fScene->Draw(nullptr);
}

void ToolbarTest::TearDown() {
  TScene::SwitchActiveScene(nullptr);
  TTools::GetInstance()->ResetForTesting();
  TFieldPopupHelper::sFieldList.clear();
  TLocationDisplay::sElevationList.clear();
  gProjectionPreferences = TProjectionPreferences();
  SceneTest::TearDown();
}

// The point is converted in place, local to port and then port to global, so the order matters.
// The default v 150, h 200 is the middle of the 400 by 300 view.
EventRecord ToolbarTest::EventAt(UInt16 modifiers, SInt16 v, SInt16 h) const {
  Point local{v, h};
  fScene->LocalToPortPoint(local);
  fScene->PortToGlobalPoint(local);
  EventRecord event;
  event.what = mouseDown;
  event.where = local;
  event.modifiers = modifiers;
  return event;
}

}  // namespace toolbartest
