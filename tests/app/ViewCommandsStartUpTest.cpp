// Commands of the sky window chosen from the menu bar of the started program: File > Options
// > Make These the Default Options... asks on a sheet and, answered, makes the window's view
// the one new windows start with; View > Solar System > New Comet... (asteroid, artificial
// satellite) opens the orbit editor on a new body of that kind; Debug > Dump Window Views
// writes the front window's views to the debug output. The on-screen info's settings hold
// the window's own: its heads-up display, automatic 3D identification and view size.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/EditionMenuBars.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ui/MenuChoice.h"
#include "app/TPreferences.h"
#include "bodies/TStaticPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "document_dialogs/TOptionsDialog.h"
#include "layers/background/TInfoOptions.h"
#include "foundation/geometry/FRect.h"
#include "framework/LControl.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "layers/TLayer.h"
#include "layers/stars/TStarOptions.h"
#include "orbit_editor/TOEWindow.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// The button pressed on each sheet the program shows, and how many were shown.
PaneIDT gPress = 900;
int gSheets = 0;
void PressOnShown(LWindow* dialog) {
  ++gSheets;
  if (auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(gPress)); button != nullptr && button->IsVisible())
    button->SimulateHotSpotClick(1);
}

class ViewCommandsStartUp : public ApplicationTest {
 protected:
  ViewCommandsStartUp() : ApplicationTest("view-commands") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    fApp->StartUp();
    fApp->InstallEventHandlers();
    TProduct::GetProduct(true)->InstallMenuBar();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fDocument = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(fDocument, nullptr);
    LCommander::SwitchTarget(fDocument->GetScene());
    gSheets = 0;
    UModalDialogs::SetShownProc(&PressOnShown);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (dynamic_cast<TOEWindow*>(window) != nullptr) delete window;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    delete LMenuBar::sMenuBar;
    ResetMenuIDs();
    ApplicationTest::TearDown();
  }
  static TStarOptions* Stars(TCorvantisDoc* document) {
    TLayer* layer = document->GetSituation()->FindLayer(kStarOptionsID);
    return layer != nullptr ? dynamic_cast<TStarOptions*>(layer->GetOptions()) : nullptr;
  }

  TCorvantisDoc* fDocument = nullptr;
};

TEST_F(ViewCommandsStartUp, MakeTheseTheDefaultOptionsAsksAndNewWindowsStartFromTheView) {
  if (!StartedUp()) return;
  TSituation* situation = fDocument->GetSituation();
  TStarOptions* stars = Stars(fDocument);
  ASSERT_NE(stars, nullptr);
  const bool variables = stars->fMarkVariables.GetBoolean();
  stars->fMarkVariables.SetBooleanImmediate(!variables);
  const FlowT flow = situation->GetTime()->GetFlowState() == kFlowStopped ? kFlowForward : kFlowStopped;
  // (A new window starts from the start document, whose own flow it keeps: the preference
  // is what the program's other new views take.)
  situation->GetTime()->SetFlowState(flow);

  // Cancelled: nothing becomes the default.
  gPress = 901;
  ASSERT_TRUE(testsupport::ChooseMenuItem(4507));
  EXPECT_EQ(gSheets, 1) << "asked first";
  EXPECT_NE(fApp->GetPreferences().timeFlowMode, UInt8(flow));
  EXPECT_FALSE(fDocument->GetWindow()->HasSheet()) << "the sheet is gone";

  gPress = 900;
  for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);  // the sheet goes, the keys back with the sky
  ASSERT_TRUE(testsupport::ChooseMenuItem(4507));
  EXPECT_EQ(gSheets, 2);
  for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  EXPECT_FALSE(fDocument->GetWindow()->HasSheet());
  EXPECT_EQ(fApp->GetPreferences().timeFlowMode, UInt8(flow)) << "the time flow of new windows";

  TCorvantisDoc* next = fApp->MakeNewDocument();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(Stars(next), nullptr);
  EXPECT_EQ(Stars(next)->fMarkVariables.GetBoolean(), !variables) << "a new window starts from the view's options";
}

TEST_F(ViewCommandsStartUp, NewBodyItemsOpenTheOrbitEditorOnABodyOfTheirKind) {
  if (!StartedUp()) return;
  struct Case {
    CommandT command;
    PlanetType kind;
    PlanetID parent;
  };
  for (const Case c : {Case{8025, kCometType, kSunID}, Case{8026, kAsteroidType, kSunID},
                       Case{8027, kSatelliteType, kEarthID}}) {
    SCOPED_TRACE(c.command);
    LCommander::SwitchTarget(fDocument->GetScene());
    const std::size_t editors = TOEWindow::GetOrbitEditorList().size();
    ASSERT_TRUE(testsupport::ChooseMenuItem(c.command));
    ASSERT_EQ(TOEWindow::GetOrbitEditorList().size(), editors + 1) << "an editor opens";
    TOEWindow* editor = TOEWindow::GetOrbitEditorList().back();
    EXPECT_TRUE(editor->IsNewPlanet());
    ASSERT_NE(editor->GetStaticPlanet(), nullptr);
    EXPECT_EQ(editor->GetStaticPlanet()->GetPlanetType(), c.kind);
    auto* parent = dynamic_cast<TStaticPlanet*>(editor->GetStaticPlanet()->GetParent());
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetPlanetID(), c.parent);
    delete editor;
  }
}

TEST_F(ViewCommandsStartUp, DumpWindowViewsWritesTheFrontWindowsViewTree) {
  if (!StartedUp()) return;
  // Debug > Dump Window Views: the bar again, with the Debug menu the developer switch shows.
  const testsupport::ScopedEnv developerMenu(kDeveloperMenuVariable, "1");
  delete LMenuBar::sMenuBar;
  LMenuBar::sMenuBar = nullptr;
  TProduct::GetProduct(true)->InstallMenuBar();
  testing::internal::CaptureStderr();
  const bool chosen = testsupport::ChooseMenuItem(LWindow::cmd_DumpViews);
  const std::string written = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(chosen);
  const std::size_t rule = written.find(std::string(46, '-') + "\nHIViewRef: ");
  ASSERT_NE(rule, std::string::npos) << "a rule, then the window at depth 0";
  EXPECT_NE(written.find("\n    HIViewRef: ", rule), std::string::npos) << "its views one level in";
}

TEST_F(ViewCommandsStartUp, TheOnScreenInfoSettingsHoldTheWindowsOwnSwitchesAndSize) {
  if (!StartedUp()) return;
  TSituation* situation = fDocument->GetSituation();
  TLayer* info = situation->FindLayer(kInfoOptionsID);
  ASSERT_NE(info, nullptr);
  // As the options tree's On-Screen Info row opens them.
  auto* infoOptions = dynamic_cast<TOptions*>(info->GetOptions());
  ASSERT_NE(infoOptions, nullptr);
  infoOptions->ShowSettingsDialog(situation, infoOptions->GetSettingsDialogID());
  TOptionsDialog* dialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* d = dynamic_cast<TOptionsDialog*>(window)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  TSituationOptions& own = situation->GetSituationOptions();

  auto* hud = dynamic_cast<LControl*>(dialog->FindPaneByID('sHUD'));
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->GetValue(), own.fShowHUD ? 1 : 0);
  const bool shown = own.fShowHUD;
  // With the time stopped the sky draws only when asked: the switch asks for it.
  situation->GetTime()->SetFlowState(kFlowStopped);
  LWindow* sky = fDocument->GetWindow();
  // What is pending from the set-up is taken as drawn.
  sky->ValidPortRect(Rect{-32000, -32000, 32000, 32000});
  ASSERT_FALSE(sky->HasUpdatePending());
  hud->SetValue(shown ? 0 : 1);
  EXPECT_EQ(own.fShowHUD, !shown) << "the window's heads-up display";
  EXPECT_TRUE(sky->HasUpdatePending()) << "the sky draws again with the switch";

  auto* automatic = dynamic_cast<LControl*>(dialog->FindPaneByID(20150));
  auto* most = dynamic_cast<LControl*>(dialog->FindPaneByID(20151));
  ASSERT_NE(automatic, nullptr);
  ASSERT_NE(most, nullptr);
  EXPECT_EQ(most->GetValue(), own.fMaxAutoSelections);
  most->SetValue(5);
  EXPECT_EQ(own.fMaxAutoSelections, 5);
  automatic->SetValue(own.fAutoSelect ? 0 : 1);
  EXPECT_EQ(most->IsEnabled(), own.fAutoSelect) << "the most only while identifying";

  FRect extent;
  fDocument->GetScene()->GetFExtent(extent);
  Str255 width{};
  dialog->FindPaneByID('si_w')->GetDescriptor(width);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(width + 1), width[0]),
            std::to_string(int(extent.right - extent.left)));
  auto* cancel = dynamic_cast<LControl*>(dialog->FindPaneByID(901));
  ASSERT_NE(cancel, nullptr);
  cancel->SimulateHotSpotClick(1);
  EXPECT_EQ(own.fShowHUD, shown) << "Cancel puts it back";
}

}  // namespace
