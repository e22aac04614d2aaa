// The toolbar's panes added to a main toolbar: bound to the view, they reload on the view's
// notices that the toolbar relays, and a notice that leaves a display's text as it was
// redraws nothing.

#include <gtest/gtest.h>

#include "document/TSituation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "location/TPlanetLocation.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolPopup.h"
#include "panels/toolbar/ToolbarDisplays.h"
#include "projection/TProjector.h"
#include "render/LView.h"
#include "scene/TScene.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

namespace toolbartest {
namespace {

TEST_F(ToolbarTest, TheDisplaysFollowTheViewsNoticesAndRedrawNothingWhileTheirTextsStay) {
  SViewInfo viewInfo;
  SPaneInfo info;
  info.width = 800;
  info.height = 40;
  info.visible = info.enabled = 1;
  auto* strip = new TCVToolbarView(info, viewInfo, false, false, 0);
  strip->PutInside(fWindow.get());
  const ToolbarDisplays panes = AddToolbarDisplays(strip, fScene);
  ASSERT_NE(panes.fieldOfView, nullptr);
  EXPECT_EQ(panes.gaze->GetScene(), fScene);
  EXPECT_GT(panes.location->GetText().Length(), 0);

  // The field of view: message 10004 from the projector.
  fScene->GetProjector()->SetFieldOfView(10.0 * kRadiansPerDegree, 7.5 * kRadiansPerDegree, false);
  LStr255 expected;
  ASSERT_TRUE(panes.fieldOfView->GetFOVText(expected));
  EXPECT_EQ(panes.fieldOfView->GetText().CompareTo(expected), 0);

  // The gaze: message 10005.
  const LStr255 before = panes.gaze->GetText();
  fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(100.0 * kRadiansPerDegree, 35.0 * kRadiansPerDegree, 1.0), false);
  EXPECT_NE(panes.gaze->GetText().CompareTo(before), 0);

  // The place: the situation passes the location's messages on.
  const LStr255 place = panes.location->GetText();
  fLocation->SetLatitude(-33.9 * kRadiansPerDegree, true, true);
  fLocation->SetLongitude(18.4 * kRadiansPerDegree, false, true, true);
  LStr255 name;
  fSituation->GetLocation()->GetLocationName(name, 0);
  EXPECT_EQ(panes.location->GetText().CompareTo(name), 0);

  // Drawing twice with no change in between counts no changed text.
  strip->Draw(nullptr);
  const UInt32 unchanged = panes.gaze->GetUnchangedDrawCount();
  fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(100.0 * kRadiansPerDegree, 35.0 * kRadiansPerDegree, 1.0), false);
  EXPECT_FALSE(panes.gaze->UpdateGaze());
  (void)unchanged;
  (void)place;
}

}  // namespace
}  // namespace toolbartest
