// The sky's switches on the contextual menu of a bare point of the sky, in every edition: a
// right click where no object is near, as the sky view receives it, offers the switches the
// edition gives, and choosing each item from that menu switches what its status says; choosing
// it again switches it back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "SkyRightClick.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace {

class SkySwitchesContextual : public ApplicationTest {
 protected:
  SkySwitchesContextual() : ApplicationTest("sky-switches-contextual") {}
  void TearDown() override {
    UPopUpMenus::SetScriptedAnswer(nullptr);
    ApplicationTest::TearDown();
  }

  // A right click at the middle of the sky view, answered by `answer`.
  static void RightClick(TScene* scene, const UPopUpMenus::AnswerProc& answer) {
    skyclick::RightClickAtTheMiddle(scene, answer);
  }

  // The sky switches the bare point's menu offers.
  static std::vector<SInt32> OfferedSwitches(TScene* scene) {
    std::vector<SInt32> offered;
    RightClick(scene, [&](LMenu* menu, Point, SInt16) {
      for (SInt16 i = 1; i <= menu->CountItems(); ++i)
        if (TSpotSelection::IsSkySwitch(menu->CommandFromIndex(i))) offered.push_back(menu->CommandFromIndex(i));
      return SInt32(0);  // dismissed
    });
    return offered;
  }

  // The command's status as the menus read it: its mark and its title.
  static std::string Status(TScene* scene, SInt32 command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    scene->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return std::to_string(mark) + " " + std::string(reinterpret_cast<const char*>(name + 1), name[0]);
  }

  static void Choose(TScene* scene, SInt32 command) {
    RightClick(scene, [command](LMenu* menu, Point, SInt16) {
      const SInt16 index = menu->IndexFromCommand(command);
      return index > 0 ? UPopUpMenus::MakeAnswer(menu->GetMenuID(), index) : SInt32(0);
    });
  }
};

TEST_F(SkySwitchesContextual, EachSwitchOfABarePointsMenuSwitchesFromThatMenuInEveryEdition) {
  if (!StartedUp()) return;
  // The constellations' figures switch needs the constellations of the data folder.
  TakeTheWholeDataFolder();
  std::set<SInt32> chosen;
  for (char edition : std::string("yplkiamsdgo")) {
    SCOPED_TRACE(std::string("edition ") + edition);
    ReplaceApplicationAs(edition);
    AnswerTheHomeQuestion();
    TScene* scene = StartAsTheProgramDoes();
    ASSERT_NE(scene, nullptr);
    // A field so narrow that no object lies within the pointer's reach at its centre, away
    // from the ecliptic and the bright stars.
    scene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(0.9, -1.2, 1.0), false);
    scene->SetFieldOfView(0.001 * kRadiansPerDegree, 0.00075 * kRadiansPerDegree);
    scene->GetGazeZoomGoal().FinalizeAllAnimations();
    RunEventLoopFor(0);
    const std::vector<SInt32> offered = OfferedSwitches(scene);
    for (SInt32 command : offered) {
      SCOPED_TRACE("command " + std::to_string(command));
      const std::string before = Status(scene, command);
      Choose(scene, command);
      RunEventLoopFor(0);
      EXPECT_NE(Status(scene, command), before) << "chosen once";
      Choose(scene, command);
      RunEventLoopFor(0);
      EXPECT_EQ(Status(scene, command), before) << "chosen again";
      chosen.insert(command);
    }
  }
  // Each switch is on some edition's menu: the horizon's where the edition lets it be hidden,
  // the background's where the sky has that layer.
  EXPECT_EQ(chosen, (std::set<SInt32>{5001, 5002, 5015, 5016, 5040, 5201, 5204, 6011}));
}

// The bare point's "Select the constellation …" selects the constellation around the point: the
// menu offers to deselect it afterwards, and choosing that deselects it again.
TEST_F(SkySwitchesContextual, ABarePointsMenuSelectsTheConstellationAroundIt) {
  if (!StartedUp()) return;
  TakeTheWholeDataFolder();
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  scene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(0.9, -1.2, 1.0), false);
  scene->SetFieldOfView(0.001 * kRadiansPerDegree, 0.00075 * kRadiansPerDegree);
  scene->GetGazeZoomGoal().FinalizeAllAnimations();
  RunEventLoopFor(0);
  constexpr SInt32 kConstellationCommand = 1004;
  auto title = [&] {
    std::string text;
    RightClick(scene, [&](LMenu* menu, Point, SInt16) {
      if (const SInt16 index = menu->IndexFromCommand(kConstellationCommand); index > 0) text = menu->GetItemText(index);
      return SInt32(0);
    });
    return text;
  };
  const std::string offered = title();
  ASSERT_EQ(offered.rfind("Select the constellation ", 0), 0u) << offered;
  const std::string name = offered.substr(std::string("Select the constellation ").size());
  Choose(scene, kConstellationCommand);
  RunEventLoopFor(0);
  EXPECT_EQ(title(), "Deselect the constellation " + name);
  Choose(scene, kConstellationCommand);
  RunEventLoopFor(0);
  EXPECT_EQ(title(), offered);
}

}  // namespace
