// The developer's floaters, opened through the application's commands: only with the
// developer switch, one of each; the debug floater takes the lines of the active sky
// window's layers while open (and is nobody's floater once closed), the gizmo floater's
// controls set its class variables, and the conversion floater turns sexagesimal right
// ascensions and declinations into radians and degrees as ERFA does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ApplicationTest.h"
#include "app/DeveloperWindowCommands.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/universe3d/floaters/TConvertToolFloater.h"
#include "layers/universe3d/floaters/TDebugFloater.h"
#include "layers/universe3d/floaters/TGizmoFloater.h"
#include "layers/universe3d/floaters/UDeveloperWindows.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/scene/StoppedComputerClock.h"
#include "time/TTimeServices.h"
#include "ui/fields/TFloatField.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

using DeveloperWindowCommands::kConvertToolFloater;
using DeveloperWindowCommands::kDebugFloater;
using DeveloperWindowCommands::kGizmoFloater;

// Starts the whole application for a test, sends it the floaters' menu commands and reads the
// outcome back from each floater's static sSingleInstance, its panes or its class variables. The
// tests of this fixture set up the switch variable through a ScopedEnv before they call
// StartProgram, since the commands depend on it. TearDown deletes the floaters still open before
// the base fixture's own TearDown. The gizmo's variables are static and outlive its window, so the
// test that changes them puts them back at its end.
class DeveloperFloaters : public ApplicationTest {
 protected:
  DeveloperFloaters() : ApplicationTest("developer_floaters") {}

  // Returns nothing because ASSERT_NE may only be used in a function that returns void.
  void StartProgram() {
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(document, nullptr);
    // The debug floater's test draws TScene::GetActiveScene(), so the document's scene has to be
    // the active one before a command is sent.
    if (TScene::GetActiveScene() != document->GetScene()) TScene::SwitchActiveScene(document->GetScene());
  }
  void TearDown() override {
    // The casts bring three different classes into one list. A floater that was never opened, or
    // that the test deleted itself, is a null pointer here, and deleting null does nothing.
    for (LWindow* window : {static_cast<LWindow*>(TDebugFloater::sSingleInstance),
                            static_cast<LWindow*>(TGizmoFloater::sSingleInstance),
                            static_cast<LWindow*>(TConvertToolFloater::sSingleInstance)})
      delete window;
    ApplicationTest::TearDown();
  }
  // Asks for the command's status as a menu would. The flag starts false, so a command that
  // nothing answers counts as disabled; the mark and the name are only there because the call
  // fills them.
  bool Enabled(SInt32 command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }
  // Counts the TDebugFloater windows in the application's window list by their C++ type. The
  // unnamed argument plays no part in the count.
  static size_t WindowsOf(OSType) {
    size_t n = 0;
    for (LWindow* window : LWindow::GetWindowList())
      if (dynamic_cast<TDebugFloater*>(window) != nullptr) ++n;
    return n;
  }
};

// Each command is sent although its status is disabled, so the refusal has to hold in the obeying
// as well as in the menu.
TEST_F(DeveloperFloaters, StayClosedWithoutTheDeveloperSwitch) {
  testsupport::ScopedEnv off(UDeveloperWindows::kSwitchVariable);
  StartProgram();
  for (SInt32 command : {DeveloperWindowCommands::kParticleGalaxyEditor, kDebugFloater, kGizmoFloater,
                         kConvertToolFloater}) {
    EXPECT_FALSE(Enabled(command)) << command;
    fApp->ObeyCommand(command, nullptr);
  }
  EXPECT_EQ(TDebugFloater::sSingleInstance, nullptr);
  EXPECT_EQ(TGizmoFloater::sSingleInstance, nullptr);
  EXPECT_EQ(TConvertToolFloater::sSingleInstance, nullptr);
}

TEST_F(DeveloperFloaters, TheDebugFloaterTakesTheLayersLinesWhileOpenAndOnlyOnce) {
  testsupport::ScopedEnv on(UDeveloperWindows::kSwitchVariable, "1");
  // A night at the home place (Greenwich, on a computer on UT), whatever the hour the test runs
  // at: by day the star layer draws no star and writes no count worth checking.
  TTimeServices::Set(new testsupport::StoppedComputerClock(2460676.5));  // 2025 January 1, 0h UT
  // Started only after the stopped clock is in place, so that the start-up already reads the night
  // hour.
  StartProgram();
  EXPECT_TRUE(Enabled(kDebugFloater));
  EXPECT_TRUE(Enabled(kGizmoFloater));
  EXPECT_TRUE(Enabled(kConvertToolFloater));
  EXPECT_EQ(TLayerDebugFloater::sSingleInstance, nullptr);
  ASSERT_TRUE(fApp->ObeyCommand(kDebugFloater, nullptr));
  TDebugFloater* floater = TDebugFloater::sSingleInstance;
  ASSERT_NE(floater, nullptr);
  EXPECT_EQ(TLayerDebugFloater::sSingleInstance, floater);
  // A second command is still answered with true, but it must find the open floater instead of
  // making another, so the window count stays 1.
  ASSERT_TRUE(fApp->ObeyCommand(kDebugFloater, nullptr));
  EXPECT_EQ(WindowsOf(TDebugFloater::class_ID), 1u);

  // The scene is drawn before the floater, since the checks below look for lines that the layers
  // write about a drawn frame.
  TScene::GetActiveScene()->Draw(nullptr);
  floater->DrawLines();
  const std::vector<std::string>& lines = floater->GetLines();
  // Compares only how a line starts, because the times and counts behind the label differ from run
  // to run.
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  };
  EXPECT_TRUE(has("Total time (ms): ")) << "no layer wrote its base lines";
  EXPECT_TRUE(has("Stars"));
  // The image layers write their frame's draw time.
  EXPECT_TRUE(has("Total ->: "));
  // The star layer: the stars its frame drew, and those it found outside the drawing.
  const auto drawn = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("# Drawn: "); });
  ASSERT_NE(drawn, lines.end());
  // The label "# Drawn: " is nine characters long, so substr(9) begins at the number: "# Drawn:
  // 250" gives 250.
  EXPECT_GT(std::stol(drawn->substr(9)), 0) << *drawn;
  EXPECT_TRUE(has("# Drawn (outside): "));
  // The planets layer writes its calculation's and drawing's times.
  EXPECT_TRUE(has("Calculating: "));
  EXPECT_TRUE(has("Drawing: "));

  // The same object is known under two static pointers, its own and that of TLayerDebugFloater.
  // Both must be null after the delete, or a layer could write its lines to a window that is gone.
  delete floater;
  EXPECT_EQ(TDebugFloater::sSingleInstance, nullptr);
  EXPECT_EQ(TLayerDebugFloater::sSingleInstance, nullptr);
}

TEST_F(DeveloperFloaters, TheDebugFloatersPenMovesElevenPixelsALine) {
  testsupport::ScopedEnv on(UDeveloperWindows::kSwitchVariable, "1");
  StartProgram();
  ASSERT_TRUE(fApp->ObeyCommand(kDebugFloater, nullptr));
  TDebugFloater* floater = TDebugFloater::sSingleInstance;
  ASSERT_NE(floater, nullptr);
  // Puts the pen at its start, so that the steps below don't depend on what was drawn when the
  // floater opened.
  floater->ResetPen();
  const SInt16 top = floater->GetPen().v;
  floater->DrawTitle(LStr255("Layer"));
  // A title with text takes two steps of 11 pixels. The empty title after it takes one, which
  // brings the pen to 22 + 11 = 33 below the start.
  EXPECT_EQ(floater->GetPen().v, top + 22);
  floater->DrawTitle(LStr255(""));
  EXPECT_EQ(floater->GetPen().v, top + 33);
  const SInt16 v = floater->GetPen().v;
  floater->DrawSplitLine(LStr255("Drawn"), LStr255("12"), true, RGBColor{65535, 0, 0});
  EXPECT_EQ(floater->GetPen().v, v + 11);
  // The line's frame is set around the pen's place before the step: with v = 40 it runs from 30 to
  // 42, and the pen moves on to 51.
  EXPECT_EQ(floater->GetFrame().top, v - 10);
  EXPECT_EQ(floater->GetFrame().bottom, v + 2);
  EXPECT_EQ(floater->GetLines().back(), "Drawn: 12");
}

TEST_F(DeveloperFloaters, TheGizmosControlsSetItsVariablesAndAReopenedFloaterShowsThem) {
  testsupport::ScopedEnv on(UDeveloperWindows::kSwitchVariable, "1");
  StartProgram();
  ASSERT_TRUE(fApp->ObeyCommand(kGizmoFloater, nullptr));
  TGizmoFloater* gizmo = TGizmoFloater::sSingleInstance;
  ASSERT_NE(gizmo, nullptr);
  auto* range = dynamic_cast<TNeoSlider*>(gizmo->FindPaneByID('Sli1'));
  auto* single = dynamic_cast<TNeoSlider*>(gizmo->FindPaneByID('Sli5'));
  auto* box = dynamic_cast<LControl*>(gizmo->FindPaneByID('che3'));
  ASSERT_TRUE(range != nullptr && single != nullptr && box != nullptr);
  EXPECT_DOUBLE_EQ(range->GetLeftValue(), TGizmoFloater::sVar1_Left);
  EXPECT_DOUBLE_EQ(range->GetMaxValueDouble(), TGizmoFloater::sVar1_Max);

  const double var4 = TGizmoFloater::sVar4;
  range->SetLeftValue(-5.5, false);
  range->SetRightValue(7.25, false);
  // The message carries the slider's pane ID, by which the floater tells which variables to set.
  // It is handed over directly, so the test needs no mouse tracking.
  const TMessage moved('Sli1', 0);
  gizmo->ListenToMessage(&moved);
  EXPECT_DOUBLE_EQ(TGizmoFloater::sVar1_Left, -5.5);
  EXPECT_DOUBLE_EQ(TGizmoFloater::sVar1_Right, 7.25);
  single->SetRightValue(3.0, false);
  const TMessage movedSingle('Sli5', 0);
  gizmo->ListenToMessage(&movedSingle);
  EXPECT_DOUBLE_EQ(TGizmoFloater::sVar5, 3.0);
  // The message of the fifth slider must set its own variable and leave the neighbouring one as it
  // was.
  EXPECT_DOUBLE_EQ(TGizmoFloater::sVar4, var4);
  // No message is made by hand for the box: setting its value has to reach the class variable
  // through the control itself.
  box->SetValue(1);
  EXPECT_EQ(TGizmoFloater::sCheckbox3, 1);

  // The new window has new sliders, so the values they show can only have come from the class
  // variables.
  delete gizmo;
  ASSERT_TRUE(fApp->ObeyCommand(kGizmoFloater, nullptr));
  ASSERT_NE(TGizmoFloater::sSingleInstance, nullptr);
  auto* reopened = dynamic_cast<TNeoSlider*>(TGizmoFloater::sSingleInstance->FindPaneByID('Sli1'));
  ASSERT_NE(reopened, nullptr);
  EXPECT_DOUBLE_EQ(reopened->GetLeftValue(), -5.5);
  EXPECT_DOUBLE_EQ(reopened->GetRightValue(), 7.25);

  // For the next test of this run.
  TGizmoFloater::sVar1_Left = -10;
  TGizmoFloater::sVar1_Right = 10;
  TGizmoFloater::sVar5 = 10;
  TGizmoFloater::sCheckbox3 = 0;
}

// From developer_conversion_cases.py (ERFA tf2a and af2a); parts as typed in the fields.
struct Conversion {
  // The parts are kept as text, since an integer could not tell "-0" from "0" or an empty field
  // from a zero.
  const char* ra[3];
  double raRadians;
  const char* dec[3];
  double decRadians;
};
constexpr Conversion kConversions[] = {
    {{"6", "0", "0"}, 1.5707963267948966, {"45", "30", "0"}, 0.7941248096574199},
    {{"", "", ""}, 0.0, {"", "", ""}, 0.0},
    {{"24", "0", "0"}, 6.283185307179586, {"90", "0", "0"}, 1.5707963267948966},
    {{"12", "34", "56.7"}, 3.2940689803671477, {"-10", "30", "0"}, -0.1832595714594046},
    {{"0", "0", "0"}, 0.0, {"-0", "30", "0"}, -0.008726646259971648},
    {{"0", "0", "0"}, 0.0, {"-0", "0", "30"}, -0.0001454441043328608},
    {{"0", "0", "0"}, 0.0, {"-89", "59", "59.9"}, -1.5707958419812156},
    {{"0", "0", "0"}, 0.0, {" 0", "-30", "0"}, -0.008726646259971648},
};

TEST_F(DeveloperFloaters, TheConversionFloaterAgreesWithErfa) {
  testsupport::ScopedEnv on(UDeveloperWindows::kSwitchVariable, "1");
  StartProgram();
  ASSERT_TRUE(fApp->ObeyCommand(kConvertToolFloater, nullptr));
  TConvertToolFloater* tool = TConvertToolFloater::sSingleInstance;
  ASSERT_NE(tool, nullptr);
  const PaneIDT raFields[] = {'RtA1', 'RtA2', 'RtA3'}, decFields[] = {'Dec1', 'Dec2', 'Dec3'};
  // A pane that is missing or of another class gives NaN, which fails every EXPECT_NEAR; a zero
  // would pass in the rows that expect zero.
  auto result = [&](PaneIDT id) {
    auto* field = dynamic_cast<TFloatField*>(tool->FindPaneByID(id));
    return field != nullptr ? field->GetDoubleValue() : std::nan("");
  };
  // One floater serves all rows, so the row of empty fields also shows that the results of the row
  // before it are replaced by zeros.
  for (const Conversion& c : kConversions) {
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(tool->FindPaneByID(raFields[i]), nullptr);
      tool->FindPaneByID(raFields[i])->SetDescriptor(LStr255(c.ra[i]));
      tool->FindPaneByID(decFields[i])->SetDescriptor(LStr255(c.dec[i]));
    }
    const TMessage convert(TConvertToolFloater::kConvertMessage, 0);
    tool->ListenToMessage(&convert);
    const std::string which = std::string(c.ra[0]) + "h " + c.dec[0] + "d " + c.dec[1] + "m";
    EXPECT_NEAR(result('RArd'), c.raRadians, 1e-11) << which;
    EXPECT_NEAR(result('DCrd'), c.decRadians, 1e-11) << which;
    // The tolerance is wider in degrees because 1e-11 radians are already about 5.7e-10 degrees.
    EXPECT_NEAR(result('RAdg'), c.raRadians * 180.0 / M_PI, 1e-9) << which;
    EXPECT_NEAR(result('DCdg'), c.decRadians * 180.0 / M_PI, 1e-9) << which;
    // The sign is checked apart from the value: a declination of zero must not come out as
    // negative zero, which EXPECT_NEAR would accept.
    EXPECT_EQ(std::signbit(result('DCrd')), std::signbit(c.decRadians) && c.decRadians != 0.0) << which;
  }
}

// Both functions are static, so this test needs neither the fixture nor a running program. Spaces
// around a number are skipped, but anything else left over beside it, as in "12x" or "1 2", makes
// the part NaN.
TEST(ConvertToolFloaterParts, UnreadableTextIsNotANumberAndEmptyTextIsZero) {
  EXPECT_EQ(TConvertToolFloater::ReadPart(LStr255("")), 0.0);
  EXPECT_EQ(TConvertToolFloater::ReadPart(LStr255("  ")), 0.0);
  EXPECT_EQ(TConvertToolFloater::ReadPart(LStr255(" 12.5 ")), 12.5);
  for (const char* bad : {"x", "12x", "1 2", "--3"})
    EXPECT_TRUE(std::isnan(TConvertToolFloater::ReadPart(LStr255(bad)))) << bad;
  // One unreadable part is enough to make the whole value NaN, even with good hours and seconds.
  EXPECT_TRUE(std::isnan(TConvertToolFloater::Sexagesimal(LStr255("10"), LStr255("abc"), LStr255("0"))));
}

}  // namespace
