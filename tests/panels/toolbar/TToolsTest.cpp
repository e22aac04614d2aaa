// The program-wide mouse tool: the modifier keys' table, the tool ring, refusals, the
// automatic tool over what lies under the pointer, the cursors and the tool message.

#include <gtest/gtest.h>

#include <cmath>

#include "document/TSituation.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "horizon/T3DHorizonDrawer.h"
#include "panels/toolbar/TTools.h"
#include "platform/ResourceCursors.h"
#include "platform/WindowSystem.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneSelectionServices.h"
#include "scene/TSceneToolServices.h"
#include "tests/panels/toolbar/ToolbarFixture.h"
#include "tests/support/selection/NamedSelection.h"

namespace toolbartest {
namespace {

using T = TTools;

// An edition without the separation tool, or the Tessary edition (letter 'k').
class Edition : public scenetest::TestEdition {
 public:
  bool AllowAngularSeparation() const override { return fSeparation; }
  // Separation is allowed unless a test clears this, so an edition made only to change its letter
  // still offers the separation tool.
  bool fSeparation = true;
};

// One row gives the keys held, the tool to start from and the tool expected. The chosen tool is
// both stored as the current tool and passed in as the one to adjust.
struct ModifierCase {
  UInt16 modifiers;
  bool space;
  UInt8 chosen;
  UInt8 expected;
  const char* what;
};

// Larger combinations have to win over the smaller ones inside them: command-control-option gives
// the separation tool, though command-control and command alone each give another. The starting
// tool counts as well, since shift turns the grabber into the location scroller but leaves the
// arrow alone.
constexpr ModifierCase kModifierCases[] = {
    {0, true, T::kZoom, T::kGrabber, "the space bar gives the grabber"},
    {cmdKey | controlKey | optionKey | shiftKey, true, T::kArrow, T::kGrabber, "whatever else is held"},
    {cmdKey | controlKey | optionKey, false, T::kGrabber, T::kSeparation, "command-control-option"},
    {cmdKey | controlKey, false, T::kGrabber, T::kCommandControlSelection, "command-control"},
    {cmdKey, false, T::kGrabber, T::kZoom, "command alone"},
    {cmdKey | shiftKey, false, T::kGrabber, T::kZoom, "command with shift"},
    {controlKey | shiftKey, false, T::kGrabber, T::kZoom, "control-shift"},
    {controlKey | optionKey, false, T::kGrabber, T::kConstellationSelector, "control-option"},
    {controlKey, false, T::kGrabber, T::kArrow, "control alone"},
    {shiftKey | optionKey, false, T::kGrabber, T::kShiftOptionSelection, "shift-option"},
    {shiftKey, false, T::kGrabber, T::kLocationScroller, "shift"},
    {shiftKey, false, T::kArrow, T::kArrow, "shift over the arrow"},
    {shiftKey | optionKey, false, T::kConstellationSelector, T::kConstellationSelector,
     "shift-option over the constellation selector"},
    {optionKey, false, T::kZoom, T::kZoom, "option alone"},
    {0, false, T::kZoom, T::kZoom, "nothing held"},
};

TEST_F(ToolbarTest, ModifierKeysChangeTheToolAsTheTableSays) {
  TTools* tools = TTools::GetInstance();
  for (const ModifierCase& c : kModifierCases) {
    // The hook is static, so each row sets it, to false as well as to true; otherwise the space
    // bar of the first two rows would still seem held in the later ones. The unary plus turns both
    // lambdas into plain function pointers of one type.
    TTools::sSpaceKeyDown = c.space ? +[] { return true; } : +[] { return false; };
    tools->SetCurrentTool(c.chosen);
    EXPECT_EQ(tools->AdjustToolUsingModifiers(EventAt(c.modifiers), c.chosen), c.expected) << c.what;
  }
}

TEST_F(ToolbarTest, WithoutTheSeparationToolCommandControlOptionGivesTheChosenTool) {
  auto* edition = new Edition;  // the product keeps it
  edition->fSeparation = false;
  TProduct::SetProduct(edition);
  TTools* tools = TTools::GetInstance();
  tools->SetCurrentTool(T::kZoom);
  // The stored tool and the one passed in differ on purpose. Getting the zoom back shows that the
  // fallback is the stored tool, not the grabber given as the argument.
  EXPECT_EQ(tools->AdjustToolUsingModifiers(EventAt(cmdKey | controlKey | optionKey), T::kGrabber), T::kZoom);
}

TEST_F(ToolbarTest, InTheTessaryEditionNoKeyChangesTheTool) {
  auto* edition = new Edition;
  edition->fProductChar = 'k';
  TProduct::SetProduct(edition);
  // With the space bar reported down, any other edition would answer with the grabber for all
  // three key sets, so an unchanged arrow shows that the edition is what stops the change.
  TTools::sSpaceKeyDown = [] { return true; };
  for (UInt16 keys : {UInt16(cmdKey), UInt16(controlKey), UInt16(shiftKey | optionKey)})
    EXPECT_EQ(TTools::GetInstance()->AdjustToolUsingModifiers(EventAt(keys), T::kArrow), T::kArrow);
}

TEST_F(ToolbarTest, ThePanoramaTrackerIgnoresModifierKeysAndTheSpaceBar) {
  TTools* tools = TTools::GetInstance();
  tools->SetCurrentTool(T::kVRTracker);
  TTools::sSpaceKeyDown = [] { return true; };
  // Either input alone would change an ordinary tool: command to the zoom, the space bar to the
  // grabber. This goes through GetCurrentTool, which takes the stored tool and then applies the
  // modifiers.
  EXPECT_EQ(tools->GetCurrentTool(EventAt(cmdKey), fScene), T::kVRTracker);
}

TEST_F(ToolbarTest, ToolEightIsRefusedAndEveryChangeIsBroadcast) {
  TTools* tools = TTools::GetInstance();
  Recorder heard;
  tools->AddListener(&heard);
  tools->SetCurrentTool(T::kZoom);
  tools->SetCurrentTool(T::kNoTool);
  EXPECT_EQ(tools->GetCurrentToolUnmodified(), T::kZoom);
  tools->SetCurrentTool(T::kZoom);  // the same tool is told again
  // Three calls give two messages: the refused one in the middle sends nothing, while setting the
  // zoom a second time is broadcast although nothing changed.
  EXPECT_EQ(heard.fTools, (std::vector<UInt8>{T::kZoom, T::kZoom}));
  for (SInt32 code : heard.fCodes) EXPECT_EQ(code, 4495);
  // The tools object is shared by the whole program and the recorder is a local, so it leaves the
  // listener list before it goes out of scope.
  tools->RemoveListener(&heard);
}

TEST_F(ToolbarTest, ADefaultToolOfEightLeavesTheToolUnchanged) {
  TTools* tools = TTools::GetInstance();
  tools->SetCurrentTool(T::kZoom);
  gScenePreferences.fDefaultTool = T::kNoTool;
  tools->SetCurrentToolToDefault();
  EXPECT_EQ(tools->GetCurrentToolUnmodified(), T::kZoom);
  // A usable default is tried next, to show that the call does take the preference and that only
  // the value eight was passed over.
  gScenePreferences.fDefaultTool = T::kArrow;
  tools->SetCurrentToolToDefault();
  EXPECT_EQ(tools->GetCurrentToolUnmodified(), T::kArrow);
}

// The ring is 0 1 2 10 3 4 9 5. These are the tools left out of the menu and the ring:
TEST_F(ToolbarTest, OnlyNoToolAndTheRotatorAreLeftOutOfTheRing) {
  std::vector<UInt8> left;
  // The loop includes the rotator's own number and runs upwards, so the tools left out are
  // collected in ascending order, as the expected list has them.
  for (UInt8 tool = 0; tool <= T::kFOVRotator; ++tool)
    if (!TTools::IsToolAvailable(tool)) left.push_back(tool);
  EXPECT_EQ(left, (std::vector<UInt8>{T::kNoTool, T::kFOVRotator}));
}

TEST_F(ToolbarTest, SteppingRoundTheRingReturnsToTheStartAndFromOutsideItGivesTheAutomaticTool) {
  TTools* tools = TTools::GetInstance();
  tools->SetCurrentTool(T::kArrow);
  std::vector<UInt8> seen;
  for (int i = 0; i < 8; ++i) {
    tools->SetCurrentToolToNext();
    seen.push_back(tools->GetCurrentToolUnmodified());
  }
  // The tool is noted after each step, so the starting tool, 0, comes last: 0 steps to 1, and the
  // eighth step goes from 5 back to 0.
  EXPECT_EQ(seen, (std::vector<UInt8>{1, 2, 10, 3, 4, 9, 5, 0}));
  tools->SetCurrentToolToPrevious();
  EXPECT_EQ(tools->GetCurrentToolUnmodified(), T::kSeparation);
  // This tool has no place in the ring to step from, so the step lands on the automatic tool. The
  // command-control tool below shows the same for a step backwards.
  tools->SetCurrentTool(T::kShiftOptionSelection);
  tools->SetCurrentToolToNext();
  EXPECT_EQ(tools->GetCurrentToolUnmodified(), T::kAutomatic);
  tools->SetCurrentTool(T::kCommandControlSelection);
  tools->SetCurrentToolToPrevious();
  EXPECT_EQ(tools->GetCurrentToolUnmodified(), T::kAutomatic);
  // The full ring, as the tool numbers run, with the tracker in its place.
  EXPECT_EQ(TTools::NextTool(T::kGrabber), T::kVRTracker);
  EXPECT_EQ(TTools::NextTool(T::kVRTracker), T::kLocationScroller);
}

// ---------------------------------------------------------------- the automatic tool

// A layer with one object at a window point: a named selection of a class the test says.
class OneObjectLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  // The distance is measured in window pixels and turned into radians with the projector's present
  // scale, because the tolerance is an angle. The same pixel offset can therefore hit or miss
  // depending on the field of view.
  TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char) override {
    const double pixels = std::hypot(point.v - 150.0, point.h - 200.0);
    const double radians = pixels * scene->GetProjector()->GetRadiansPerPixel();
    if (radians > tolerance) return nullptr;
    auto* object = new testsupport::NamedSelection("Object");
    // The selection carries its distance from the pointer, in the same unit as the tolerance. A
    // new selection is made for each hit and the layer keeps no pointer to it.
    object->SetAngularDistance(radians);
    return object;
  }
};

class OneObjectHandler : public TLayerHandler {
 public:
  OneObjectHandler() : TLayerHandler(7100, 3000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new OneObjectLayer(situation, this); }
};

class AutomaticTool : public ToolbarTest {
 protected:
  // The base fixture is set up first, since the registry used here comes from it. The handler is
  // registered before the situation is made, and the scene is then built on that situation.
  void SetUp() override {
    ToolbarTest::SetUp();
    testsupport::NamedSelection::Register();
    // The program's own selection services, as the program installs them at start.
    TSceneSelectionServices::Install();
    fRegistry->AddLayerHandler(new OneObjectHandler);
    fSituation = NewSituation();
    // At this size the centre of the view is v 150, h 200, just where the layer puts its object.
    fScene = NewScene(fSituation, 400, 300);
    TScene::SwitchActiveScene(fScene);
    fScene->Draw(nullptr);
    TTools::GetInstance()->SetCurrentTool(T::kAutomatic);
  }
};

TEST_F(AutomaticTool, EmptySkyGivesTheGrabberAndAnObjectUnderThePointerTheArrow) {
  TTools* tools = TTools::GetInstance();
  // The point 20, 20 lies 130 pixels above and 180 to the left of the object, about 222 pixels
  // away, which is outside the tolerance. At 150, 200 the distance is zero.
  EXPECT_EQ(tools->GetCurrentTool(EventAt(0, 20, 20), fScene), T::kGrabber);
  EXPECT_EQ(tools->GetCurrentTool(EventAt(0, 150, 200), fScene), T::kArrow);
  // Modifier keys apply after the automatic tool is resolved.
  EXPECT_EQ(tools->GetCurrentTool(EventAt(cmdKey, 150, 200), fScene), T::kZoom);
  // Without a scene the automatic tool stays itself.
  EXPECT_EQ(tools->GetCurrentTool(EventAt(0), nullptr), T::kAutomatic);
}

TEST_F(AutomaticTool, WhileTheHorizonIsEditedOnlyHorizonPartsGiveTheArrow) {
  T3DHorizonDrawer::sIsEditing = true;
  // This is the point that gives the arrow in the test above, so the grabber here comes from the
  // editing flag alone.
  EXPECT_EQ(TTools::GetInstance()->GetCurrentTool(EventAt(0, 150, 200), fScene), T::kGrabber);
  // The flag is static and would otherwise stay set for later tests. The check above is an EXPECT,
  // so this line is reached even when it fails.
  T3DHorizonDrawer::sIsEditing = false;
}

TEST_F(AutomaticTool, TheSkyViewAsksTheProgramWideTool) {
  // The cast makes both sides pointers to the services base, so the comparison asks whether they
  // are one object.
  EXPECT_EQ(&TSceneToolServices::Get(), static_cast<TSceneToolServices*>(TTools::GetInstance()));
  EXPECT_EQ(TSceneToolServices::Get().GetToolForEvent(EventAt(0, 20, 20), fScene), T::kGrabber);
  TSceneToolServices::Get().SetCurrentTool(T::kZoom);
  EXPECT_EQ(TTools::GetInstance()->GetCurrentToolUnmodified(), T::kZoom);
}

// ---------------------------------------------------------------- cursors

TEST_F(ToolbarTest, TheCursorFollowsTheToolInEffectAndIsBroadcast) {
  TTools* tools = TTools::GetInstance();
  Recorder heard;
  tools->AddListener(&heard);
  tools->SetCurrentTool(T::kGrabber);
  // Choosing the grabber was itself broadcast; clearing it leaves just the messages sent by
  // setting the cursor.
  heard.fTools.clear();
  // A field between the narrowest and the widest: the zoom goes both ways.
  fScene->GetProjector()->SetFieldOfView(0.5, 0.375, true);
  // At the widest field the zoom-out cursor would be 307 instead of the 301 expected below, so the
  // test stops here if the field was not taken.
  ASSERT_FALSE(fScene->GetProjector()->IsMaximum());
  tools->SetCursorForTool(EventAt(0), fScene);
  EXPECT_EQ(GetThemeCursor(), kThemeOpenHandCursor);
  tools->SetCursorForTool(EventAt(cmdKey), fScene);  // Ctrl: the zoom, in
  EXPECT_EQ(GetResourceCursor(), 300);
  tools->SetCursorForTool(EventAt(cmdKey | optionKey), fScene);  // with Alt: out
  EXPECT_EQ(GetResourceCursor(), 301);
  tools->SetCursorForTool(EventAt(controlKey), fScene);  // the arrow
  EXPECT_EQ(GetThemeCursor(), kThemeArrowCursor);
  EXPECT_EQ(GetResourceCursor(), 0);
  // Each of the four calls is heard, including two zooms in a row: the message names the tool,
  // which is the same for zooming in and out.
  EXPECT_EQ(heard.fTools, (std::vector<UInt8>{T::kGrabber, T::kZoom, T::kZoom, T::kArrow}));
  tools->RemoveListener(&heard);
}

TEST_F(ToolbarTest, AtTheWidestFieldTheZoomOutCursorSaysNoZoom) {
  TProjector* projector = fScene->GetProjector();
  double width = 0.0, height = 0.0;
  projector->GetLargestFOV(width, height, true);
  projector->SetFieldOfView(width, height, true);
  ASSERT_TRUE(projector->IsMaximum());
  TTools::GetInstance()->SetCurrentTool(T::kZoom);
  // Option alone leaves the zoom tool chosen but turns its direction to out, which has nowhere to
  // go at this field.
  TTools::GetInstance()->SetCursorForTool(EventAt(optionKey), fScene);
  EXPECT_EQ(GetResourceCursor(), 307);
}

TEST_F(ToolbarTest, ACursorThatCannotBeFoundLeavesTheCursorAsItWas) {
  // The cross differs from the arrow and the hand that the tools set, so a cursor changed by
  // mistake would show.
  SetThemeCursor(kThemeCrossCursor);
  EXPECT_FALSE(SetResourceCursor(4242));
  EXPECT_EQ(GetThemeCursor(), kThemeCrossCursor);
  // The rotator has no cursor of its own either.
  EXPECT_TRUE(HasResourceCursor(311));
  EXPECT_FALSE(HasResourceCursor(4242));
}

TEST_F(ToolbarTest, APlugInThatTakesTheCursorLeavesItAndTellsNothing) {
  TTools* tools = TTools::GetInstance();
  Recorder heard;
  tools->AddListener(&heard);
  SetThemeCursor(kThemeCrossCursor);
  // Returning true says that the plug-in has dealt with the cursor, so SetCursorForTool neither
  // sets one nor broadcasts the tool.
  TTools::sPlugInSetsCursor = [](const EventRecord&, TScene*) { return true; };
  tools->SetCursorForTool(EventAt(0), fScene);
  // The hook is static too, and is cleared before the checks so that it cannot take the cursor in
  // a later test.
  TTools::sPlugInSetsCursor = nullptr;
  EXPECT_EQ(GetThemeCursor(), kThemeCrossCursor);
  EXPECT_TRUE(heard.fCodes.empty());
  tools->RemoveListener(&heard);
}

}  // namespace
}  // namespace toolbartest
