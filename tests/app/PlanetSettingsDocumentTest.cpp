// The solar system's settings dialogs in the running program: Settings > Solar System...
// (5104) opens the planets' panel on the sky window's own planets, and what it changes shows
// in the sky (the Moon's crater outlines); Cancel puts it back, OK keeps it as one step that
// Undo takes back. The small bodies' settings commands open their panels on the window's sets,
// and the options tree's planets row opens the planets' panel too. Settings > Solar System >
// Orbits and Paths... opens the orbits and paths on their own.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ApplicationTest.h"
#include "framework/LMenu.h"
#include "tests/support/ui/MenuChoice.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScriptedTracking.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "location/TPlanetLocation.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"
#include "options/TPlanetGroup.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "time/TFlowingTime.h"
#include "ui/sliders/TColourSwatchControl.h"

namespace {

// The full Moon of 2022 October 9, 20:55 UT, some 30 degrees up over Geneva.
constexpr double kFullMoon = 2459862.371527778;

class PlanetSettingsDocument : public ApplicationTest {
 protected:
  PlanetSettingsDocument() : ApplicationTest("planet-settings") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The Moon's craters, read at start-up with the data folder (when the build made them).
    fHasCraters = true;
    for (const char* ending : {".shp", ".shx", ".dbf"})
      fHasCraters = fFolders->TakeBuiltDataFile(std::string("Surface Features/Moon/Crater/Crater") + ending) && fHasCraters;
    fApp->MakeMenuBar();
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    // The sky view on duty, as when the user works in the window.
    LCommander::SwitchTarget(fScene);
    fSituation = fScene->GetSituation();
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    ASSERT_NE(fLayer, nullptr);
    fPlanets = fLayer->GetPlanetOptions();
    ASSERT_NE(fPlanets, nullptr);
  }

  static bool Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }
  static TOptionsDialog* OpenDialog() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TOptionsDialog*>(window)) return dialog;
    return nullptr;
  }
  static TOptionsDialog* RunCommand(CommandT command) {
    EXPECT_TRUE(Enabled(command)) << command;
    LCommander::GetTarget()->ProcessCommand(command, nullptr);
    return OpenDialog();
  }
  // The dialog's button pressed as by a click.
  static void Press(TOptionsDialog* dialog, PaneIDT button) {
    auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(button));
    ASSERT_NE(control, nullptr) << button;
    control->SimulateHotSpotClick(1);
  }
  // Sets a control to the value, from another value first so that the control broadcasts.
  static void Click(LControl* control, SInt32 value) {
    ASSERT_NE(control, nullptr);
    control->SetValue(value != 0 ? 0 : 1);
    control->SetValue(value);
  }

  // The Moon full and high over Geneva, the time stopped.
  void ShowTheFullMoon() {
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(46.2 * kRadiansPerDegree, true, false);
    location->SetLongitude(6.15 * kRadiansPerDegree, false, true, false);
    location->SetElevationQuiet(400.0, false);
    fSituation->GetTime()->SetJulianDirect(kFullMoon, true);
  }
  // Draws a frame locked on the Moon, 0.8 degrees across: Tycho some 20 pixels wide.
  void LookAtTheMoon() {
    fScene->SetLocked(new TPlanetSelection(kMoonID), kZoomStateKeep, false, false);
    fScene->SetFieldOfView(0.8 * kRadiansPerDegree, 0.6 * kRadiansPerDegree);
    fScene->SpendTime(EventRecord{});
    fScene->Draw(nullptr);
  }
  // The fraction of the crater's drawn vertices with an outline-blue pixel within a pixel.
  double OutlinedFraction(const TSurfaceFeatureItem& feature) {
    TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    int seen = 0, blue = 0;
    const double R = moon->GetRadius();
    for (const TCartesian& unit : feature.fParts.at(0)) {
      TCartesian q;
      q.MatrixTimesVector(moon->fSurfaceMatrix, TCartesian(unit.x * R, unit.y * R, unit.z * R));
      TCartesian sky = q + moon->fViewerPlanetVector;
      sky.Normalize();
      FPoint at;
      if (!fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, sky, at)) continue;
      ++seen;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          TOpenGLColour c(0, 0, 0, 0);
          drawer.GetPixel(int(at.h) + dx, int(at.v) + dy, c);
          found = c.blue > 0.5f && c.blue > c.red + 0.3f && c.blue > c.green + 0.3f;
        }
      blue += found ? 1 : 0;
    }
    drawer.StopDrawing();
    return seen > 0 ? double(blue) / seen : 0.0;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TPlanetLayer* fLayer = nullptr;
  TPlanetOptions* fPlanets = nullptr;
  bool fHasCraters = false;
};

TEST_F(PlanetSettingsDocument, ThePlanetsPanelChangesTheSkyCancelPutsItBackAndOKIsOneUndoStep) {
  if (!StartedUp()) return;
  if (!fHasCraters) GTEST_SKIP() << "no surface features in the built data folder";
  ASSERT_TRUE(fScene->OpenGLAvailable());
  ShowTheFullMoon();
  TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
  ASSERT_NE(moon, nullptr);
  TSurfaceFeatureOutlines* features = moon->GetStaticPlanet()->GetSurfaceFeatures();
  ASSERT_NE(features, nullptr);
  TSurfaceFeatureItem* tycho = features->GetItem(LStr255("Crater"), LStr255("Tycho"));
  ASSERT_NE(tycho, nullptr);
  TFeatureOutlinesDelegate::Of(moon)->AddItem(tycho, true);
  fPlanets->fShowSurfaceFeatureOutlines = true;
  fPlanets->fOutlineColour = RGBColor{0, 0, 0xFFFF};
  LookAtTheMoon();
  ASSERT_GT(OutlinedFraction(*tycho), 0.9) << "outlined before the panel opens";

  // The outlines switched off in the panel leave the crater bare; Cancel brings them back.
  TOptionsDialog* dialog = RunCommand(TPlanetOptions::kSettingsCommand);
  ASSERT_NE(dialog, nullptr) << "Settings > Solar System... opens the planets' panel";
  auto* outlines = dynamic_cast<LControl*>(dialog->FindPaneByID(TPlanetOptions::kOutlinesPane));
  ASSERT_NE(outlines, nullptr);
  EXPECT_EQ(outlines->GetValue(), 1);
  Click(outlines, 0);
  EXPECT_FALSE(fPlanets->fShowSurfaceFeatureOutlines) << "the sky window's own set";
  EXPECT_FALSE(dialog->FindPaneByID(TPlanetOptions::kOutlineColourPane)->IsEnabled());
  LookAtTheMoon();
  EXPECT_LT(OutlinedFraction(*tycho), 0.1);
  Press(dialog, 901);
  EXPECT_EQ(OpenDialog(), nullptr);
  fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
  fPlanets = fLayer->GetPlanetOptions();
  EXPECT_TRUE(fPlanets->fShowSurfaceFeatureOutlines) << "Cancel puts the set back";
  LookAtTheMoon();
  EXPECT_GT(OutlinedFraction(*tycho), 0.9);

  // A red outline kept with OK, and taken back by Undo.
  dialog = RunCommand(TPlanetOptions::kSettingsCommand);
  ASSERT_NE(dialog, nullptr);
  auto* colour = dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID(TPlanetOptions::kOutlineColourPane));
  ASSERT_NE(colour, nullptr);
  colour->SetSwatchColor(RGBColor{0xFFFF, 0, 0});
  Press(dialog, 900);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_EQ(fPlanets->fOutlineColour.red, 0xFFFF);
  LookAtTheMoon();
  EXPECT_LT(OutlinedFraction(*tycho), 0.1) << "red, not blue";
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  fPlanets = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer())->GetPlanetOptions();
  EXPECT_EQ(fPlanets->fOutlineColour.red, 0);
  EXPECT_EQ(fPlanets->fOutlineColour.blue, 0xFFFF);
  LookAtTheMoon();
  EXPECT_GT(OutlinedFraction(*tycho), 0.9);
}

// The panel's box for the names of the bodies of the "other" kind: unticked and kept with
// OK, the sky window's planets layer names them no more.
TEST_F(PlanetSettingsDocument, ThePanelsBoxSwitchesTheNamesOfTheOtherBodies) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fLayer->GetOtherBodiesLabels());
  TOptionsDialog* dialog = RunCommand(TPlanetOptions::kSettingsCommand);
  ASSERT_NE(dialog, nullptr);
  auto* names = dynamic_cast<LControl*>(dialog->FindPaneByID(TPlanetOptions::kSpareLabelSwitchPane));
  ASSERT_NE(names, nullptr) << "the box is in the panel";
  EXPECT_EQ(names->GetValue(), 1);
  Click(names, 0);
  Press(dialog, 900);
  EXPECT_EQ(OpenDialog(), nullptr);
  fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
  EXPECT_FALSE(fLayer->GetPlanetOptions()->fSpareLabelSwitch);
  EXPECT_FALSE(fLayer->GetOtherBodiesLabels());
}

// A whole-number field of the panel takes digits only: letters, a decimal point and a minus
// sign typed into "Mark every … points" are refused as they are typed, and OK keeps the number.
TEST_F(PlanetSettingsDocument, TheMarkIntervalFieldTakesOnlyTheDigitsTyped) {
  if (!StartedUp()) return;
  TOptionsDialog* dialog = RunCommand(TPlanetOptions::kSettingsCommand);
  ASSERT_NE(dialog, nullptr);
  auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(TPlanetOptions::kPathMarkIntervalPane));
  ASSERT_NE(field, nullptr);
  LCommander::SwitchTarget(field);  // as a click in it
  field->SelectAll();
  ASSERT_EQ(LCommander::GetTarget(), field);
  // Characters come as the system's text input, one at a time.
  for (char c : std::string("a5x-.0")) field->TypeUTF8(std::string(1, c));
  EXPECT_EQ(field->GetText(), "50");
  Press(dialog, 900);
  EXPECT_EQ(OpenDialog(), nullptr);
  fPlanets = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer())->GetPlanetOptions();
  EXPECT_EQ(fPlanets->fPathMarkInterval, 50);
}

TEST_F(PlanetSettingsDocument, EachSmallBodySettingsCommandOpensItsPanelOnTheWindowsSet) {
  if (!StartedUp()) return;
  struct Case {
    const char* what;
    CommandT command;
    PaneIDT box;
    std::function<bool(TPlanetLayer&)> field;
  };
  const Case kCases[] = {
      {"comets", TCometOptions::kSettingsCommand, TCometOptions::kTailsPane,
       [](TPlanetLayer& l) { return l.GetCometOptions()->fShowTails; }},
      {"asteroids", TAsteroidOptions::kSettingsCommand, TAsteroidOptions::kLimitSwitchPane,
       [](TPlanetLayer& l) { return l.GetAsteroidOptions()->fLabelMagnitudeLimitOn; }},
      {"satellites", TSatelliteOptions::kSettingsCommand, TSatelliteOptions::kHideBeforeLaunchPane,
       [](TPlanetLayer& l) { return l.GetSatelliteOptions()->fHideBeforeLaunch; }},
      {"space missions", TSpaceMissionOptions::kSettingsCommand, TSpaceMissionOptions::kWholeTrajectoryPane,
       [](TPlanetLayer& l) { return l.GetSpaceMissionOptions()->fShowWholeTrajectory; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const bool was = c.field(*fLayer);
    TOptionsDialog* dialog = RunCommand(c.command);
    ASSERT_NE(dialog, nullptr);
    auto* box = dynamic_cast<LControl*>(dialog->FindPaneByID(c.box));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), was ? 1 : 0);
    Click(box, was ? 0 : 1);
    EXPECT_EQ(c.field(*fLayer), !was) << "the sky window's own set changes at once";
    Press(dialog, 901);
    EXPECT_EQ(c.field(*fLayer), was) << "Cancel puts it back";
  }
}

TEST_F(PlanetSettingsDocument, TheOptionsTreesPlanetsRowOpensThePlanetsPanel) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  if (tabs == nullptr) GTEST_SKIP() << "this edition's sky window has no side panels";
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(tab, nullptr);
  const SPoint32 at = tab->GetPortLocation();
  const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
  LScriptedTracking script({{inside, 1}});
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = inside;
  tab->ClickSelf(down);
  auto* options = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(options, nullptr);
  TGroupItem* solarSystem = options->FindGroup(TOptionsPanel::kSolarSystemGroup);
  ASSERT_NE(solarSystem, nullptr);
  TPlanetGroup* planets = nullptr;
  for (UInt32 i = 1; i <= solarSystem->GetNumberOfChildren() && planets == nullptr; ++i)
    planets = dynamic_cast<TPlanetGroup*>(solarSystem->GetChild(ArrayIndexT(i)));
  ASSERT_NE(planets, nullptr) << "the planets' row in the solar-system group";
  ASSERT_TRUE(planets->HasSettings());

  planets->ShowSettings();
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  auto* darkSide = dynamic_cast<LControl*>(dialog->FindPaneByID(TPlanetOptions::kDarkSidePane));
  ASSERT_NE(darkSide, nullptr);
  EXPECT_EQ(darkSide->GetValue(), fPlanets->fNoDarkSide ? 0 : 1);
  Click(darkSide, 0);
  EXPECT_TRUE(fPlanets->fNoDarkSide);
  EXPECT_FALSE(dialog->FindPaneByID(TPlanetOptions::kAmbientLightPane)->IsEnabled());
  Press(dialog, 901);
  EXPECT_FALSE(dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer())->GetPlanetOptions()->fNoDarkSide);
}

TEST_F(PlanetSettingsDocument, OrbitsAndPathsFromTheSettingsMenuEditTheWindowsPaths) {
  if (!StartedUp()) return;
  SInt16 item = 0;
  LMenu* menu = testsupport::FindMenuItem(TPlanetOptions::kMoreSettingsCommand, item);
  ASSERT_NE(menu, nullptr) << "the item is in the menu bar";
  EXPECT_EQ(menu->CommandFromIndex(item - 1), TPlanetOptions::kSettingsCommand) << "right after the planets' settings";
  fApp->InstallEventHandlers();  // as Run does: the menu's choice reaches the target
  ASSERT_TRUE(testsupport::ChooseMenuItem(TPlanetOptions::kMoreSettingsCommand));
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the dialog opens";
  EXPECT_EQ(dialog->FindPaneByID(TPlanetOptions::kDarkSidePane), nullptr) << "the orbits and paths only";

  auto* points = dynamic_cast<LControl*>(dialog->FindPaneByID(TPlanetOptions::kPathPointsPane));
  auto* lines = dynamic_cast<LControl*>(dialog->FindPaneByID(TPlanetOptions::kPathLinePane));
  ASSERT_NE(points, nullptr);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->GetValue(), fPlanets->fPathLine ? 1 : 0);
  ASSERT_TRUE(fPlanets->fPathPoints);
  Click(points, 0);
  EXPECT_FALSE(fPlanets->fPathPoints) << "the sky window's own set changes at once";
  EXPECT_FALSE(dialog->FindPaneByID(TPlanetOptions::kPathPointSizePane)->IsEnabled()) << "no size without points";
  Click(lines, fPlanets->fPathLine ? 0 : 1);
  const bool line = lines->GetValue() != 0;
  Press(dialog, 900);
  EXPECT_EQ(OpenDialog(), nullptr) << "OK closes it";
  TPlanetOptions* kept = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer())->GetPlanetOptions();
  EXPECT_FALSE(kept->fPathPoints) << "OK keeps the change";
  EXPECT_EQ(kept->fPathLine, line);
}

}  // namespace
