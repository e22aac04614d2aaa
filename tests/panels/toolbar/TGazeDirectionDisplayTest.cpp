// The gaze display: its text in the five frames, the compass point at the sectors' edges,
// no redraw while the text stays, the menu's frames and the go-to dialog's command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LMenu.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TGazePopupHelper.h"
#include "platform/TextUtils.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/panels/toolbar/ToolbarFixture.h"
#include "tests/support/Text.h"

namespace toolbartest {
namespace {

// Points the scene's projector at known directions and checks the text the gaze display derives
// from them. The display is bound to the fixture's scene, and UpdateGaze or a mode change makes it
// read the projector again. The popup helper sits between menu commands and the display: frame
// commands change the display's mode, while the go-to command travels through the situation to its
// layers. A recording layer writes what arrives there into the global gCommands, which a test
// clears before use.
SPaneInfo GazeDisplayInfo() {
  SPaneInfo info;
  info.paneID = TGazeDirectionDisplay::kPaneID;
  info.width = 260;
  info.height = 32;
  info.visible = info.enabled = 1;
  return info;
}

class CountingGazeDisplay : public TGazeDirectionDisplay {
 public:
  using TGazeDirectionDisplay::TGazeDirectionDisplay;
  // Replaces the redraw with a count, so a test can tell an update that changed the text from one
  // that did not.
  void Refresh() override { ++fRefreshes; }
  int fRefreshes = 0;
};

// A layer that records the commands the situation hands it.
std::vector<SInt32> gCommands;
class CommandLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  // Returns false after recording, so the test relies on the log and not on this result.
  bool ObeyCommand(SInt32 command) override {
    gCommands.push_back(command);
    return false;
  }
};
class CommandHandler : public TLayerHandler {
 public:
  CommandHandler() : TLayerHandler(7200, 3100) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new CommandLayer(situation, this); }
};

class Gaze : public ToolbarTest {
 protected:
  // The view looks at that azimuth and altitude (degrees).
  void LookAt(double azimuth, double altitude) {
    // The polar angle runs opposite to azimuth: azimuth 90, east, is passed as 270 degrees.
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar((360.0 - azimuth) * kRadiansPerDegree, altitude * kRadiansPerDegree, 1.0),
                                         false);
  }
};

TEST_F(Gaze, WithoutASceneTheTextIsEmpty) {
  TGazeDirectionDisplay display(GazeDisplayInfo(), true);
  // The text starts non-empty to show that the call clears it and does not merely leave it alone.
  LStr255 text("x");
  display.GetGazeDirectionString(text);
  EXPECT_EQ(text.Length(), 0);
  display.SetScene(fScene);
  EXPECT_GT(display.GetText().Length(), 0);
  display.SetScene(nullptr);
  EXPECT_EQ(display.GetText().Length(), 0) << "unbinding empties the text at once";
}

struct CompassCase {
  double azimuth;
  const char* point;
};
// Each of the eight points covers 45 degrees around its centre, so north runs from 337.5 through 0
// to 22.5. The cases 337.4 and 337.6, like 22.4 and 22.6, lie on either side of an edge.
constexpr CompassCase kCompass[] = {
    {0.0, "N"}, {337.6, "N"}, {22.4, "N"}, {22.6, "NE"}, {90.0, "E"}, {200.0, "S"}, {337.4, "NW"},
};

TEST_F(Gaze, ANewDisplayShowsTheCompassPointOfTheAzimuth) {
  TGazeDirectionDisplay display(GazeDisplayInfo(), true);
  display.SetScene(fScene);
  for (const CompassCase& c : kCompass) {
    LookAt(c.azimuth, 20.0);
    display.UpdateGaze();
    const std::string text = Utf8Text(display.GetText());
    // Only the part before the first blank is compared; the altitude that follows does not matter
    // here.
    EXPECT_EQ(text.substr(0, text.find(' ')), c.point) << c.azimuth << ": " << text;
  }
}

TEST_F(Gaze, AnEquatorialModeShowsAtOnceAndSmallMovesWithinItsResolutionRedrawNothing) {
  CountingGazeDisplay display(GazeDisplayInfo(), true);
  display.SetScene(fScene);
  // 90.2 degrees divided by 15 is about 6.01 hours, shown as 6h. The later 90.4 degrees is about
  // 6.03 hours and 30.3 still shows as 30°, so the text stays the same.
  fScene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(90.2 * kRadiansPerDegree, 30.2 * kRadiansPerDegree, 1.0), false);
  TGazePopupHelper helper(&display, fScene);
  EXPECT_TRUE(helper.DoPopup(TGazePopupHelper::kFirstMode + 1));
  EXPECT_EQ(display.GetCoordinateMode(), 1);
  EXPECT_EQ(Utf8Text(display.GetText()), "RA 6h  Dec 30°");
  // Taken after the mode change, whose own refreshes must not count against the small move.
  const int refreshes = display.fRefreshes;
  fScene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(90.4 * kRadiansPerDegree, 30.3 * kRadiansPerDegree, 1.0), false);
  EXPECT_FALSE(display.UpdateGaze());
  EXPECT_EQ(display.fRefreshes, refreshes);
}

TEST_F(Gaze, TheMenuChecksTheCurrentFrameAndOpensTheGoToDialogThroughTheSituation) {
  // The handler is registered before the new situation is made, so that the situation can get its
  // recording layer.
  fRegistry->AddLayerHandler(new CommandHandler);
  fSituation = NewSituation();
  fScene = NewScene(fSituation);
  gCommands.clear();
  TGazeDirectionDisplay display(GazeDisplayInfo(), true);
  display.SetScene(fScene);
  display.SetCoordinateMode(3);
  TGazePopupHelper helper(&display, fScene);
  helper.BuildPopup(helper.GetMenu());
  LMenu* menu = helper.GetMenu();
  ASSERT_EQ(menu->CountItems(), 9);
  EXPECT_FALSE(menu->IsItemEnabled(1));
  EXPECT_TRUE(menu->IsSeparator(2));
  // Items 3 to 7 stand for modes 0 to 4, so mode 3 is marked at item 6.
  for (SInt16 item = 3; item <= 7; ++item)
    EXPECT_EQ(menu->GetItemMark(item), item == 6 ? 18 : 0) << item;
  EXPECT_EQ(menu->CommandFromIndex(9), TGazePopupHelper::kGoToDialog);
  EXPECT_TRUE(helper.DoPopup(TGazePopupHelper::kGoToDialog));
  EXPECT_EQ(gCommands, (std::vector<SInt32>{4015}));
  // A command outside the helper's own is refused and leaves the mode as it was.
  EXPECT_FALSE(helper.DoPopup(1407));
  EXPECT_EQ(display.GetCoordinateMode(), 3);
  TGazePopupHelper orphan(nullptr, fScene);
  EXPECT_FALSE(orphan.DoPopup(TGazePopupHelper::kFirstMode));
}

}  // namespace
}  // namespace toolbartest
