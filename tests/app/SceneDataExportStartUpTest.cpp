// The scene-data exporter of the running program, a built-in plug-in: the sky view's export
// command and the application's write one line per object the layers draw under a header,
// and the Hertzsprung-Russell diagram beside a sky view of Orion collects the Hipparcos/Tycho
// stars the view draws, plots each at its colour index and absolute magnitude, and selects
// the star under a click. Over the built data folder's star file (skipped without it).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "ApplicationTest.h"
#include "analysis/hr_diagram/THRDiagramOptions.h"
#include "analysis/hr_diagram/THRDiagramPane.h"
#include "analysis/hr_diagram/THRDiagramPrefs.h"
#include "analysis/hr_diagram/TSceneDataExporterPlugin.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LControl.h"
#include "framework/LScriptedTracking.h"
#include "framework/UReanimator.h"
#include "foundation/system/TMessage.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoGroup.h"
#include "info/TInfoPanel.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "ui/sliders/TNeoSlider.h"
#include "location/TPlanetLocation.h"
#include "plugins/TPlugin.h"
#include "plugins/UPlugins.h"
#include "plugins/api/CorvantisPlugin.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "selection/TSelectionList.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/render/ViewReadBack.h"
#include "time/TFlowingTime.h"

namespace {

constexpr CommandT kExportSceneDataCommand = 8015;
constexpr CommandT kExportDataToTextCommand = 8110;
// 14 December 2026, 0h UT: Orion near the meridian at 46 degrees north, 6 degrees east.
constexpr double kJulianDate = 2461388.5;

TCartesian Direction(double raDegrees, double decDegrees) {
  const double c = std::cos(decDegrees * kRadiansPerDegree);
  return TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                    std::sin(decDegrees * kRadiansPerDegree));
}

std::vector<std::string> Lines(const std::string& path, std::string* whole = nullptr) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (whole != nullptr) *whole = text.str();
  std::vector<std::string> lines;
  std::string line;
  std::istringstream split(text.str());
  while (std::getline(split, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream split(line);
  while (std::getline(split, field, '\t')) fields.push_back(field);
  return fields;
}

// A few bright stars: J2000 place; magnitude and parallax (milliarcseconds) as the source star
// catalogue holds them (fixtures/bright_star_catalogue.py reads them from its zone file);
// and a time of the fixture's night (days from its date) when the star stands well up.
struct BrightStar {
  const char* name;
  double ra, dec, magnitude, parallax, night;
};
constexpr BrightStar kBrightStars[] = {
    {"Sirius", 101.287155, -16.716116, -1.45, 379.21, 0.0},
    {"Vega", 279.234735, 38.783689, 0.00, 130.23, -0.28},
    {"Arcturus", 213.915300, 19.182409, 0.15, 88.85, 0.25},
    {"Altair", 297.695827, 8.868321, 0.75, 194.95, -0.28},
};

class SceneDataExport : public ApplicationTest {
 protected:
  SceneDataExport() : ApplicationTest("scene-data-export") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    ASSERT_NE(TSceneDataExporterPlugin::sSceneDataExporter, nullptr);
    fSituation = fScene->GetSituation();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(kJulianDate, true);
    auto* here = new TPlanetLocation(kEarthID);
    here->SetLatitude(0.8, true, false);
    here->SetLongitude(0.1, false, true, false);
    fSituation->SetLocation(here, false, false);
    LookAt(Direction(83.8, 2.0), 40.0);
  }
  void TearDown() override {
    delete fDiagramView;
    ApplicationTest::TearDown();
  }

  void LookAt(const TCartesian& direction, double widthDegrees) {
    fScene->SetFieldOfView(widthDegrees * kRadiansPerDegree, widthDegrees * 0.7 * kRadiansPerDegree);
    fScene->GetProjector()->SetGazeVector(kJ2000Coordinates, direction, false);
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
  }

  // The info panel's diagram (layout 932) bound to the sky view, with its star count.
  THRDiagramPane* MakeDiagram() {
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
    fDiagramView = UReanimator::CreateView(932, window, window);
    auto* diagram = fDiagramView != nullptr ? dynamic_cast<THRDiagramPane*>(fDiagramView->FindPaneByID('HRpa')) : nullptr;
    if (diagram == nullptr) return nullptr;
    fDiagramView->Show();
    diagram->SetScene(fScene);
    diagram->Show();
    fOptions = dynamic_cast<THRDiagramOptions*>(fDiagramView->FindPaneByID('HRfl'));
    if (fOptions != nullptr) fOptions->SetScene(fScene);
    return diagram;
  }

  // The collected star nearest the direction.
  static const THRDataPoint* Nearest(const THRDiagramPane& diagram, const TCartesian& direction) {
    const THRDataPoint* best = nullptr;
    double bestDot = -2.0;
    for (const THRDataPoint& point : diagram.GetStars()) {
      const double dot = point.fPosition.GetDotProduct(direction);
      if (dot > bestDot) bestDot = dot, best = &point;
    }
    return bestDot > std::cos(0.05 * kRadiansPerDegree) ? best : nullptr;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  LView* fDiagramView = nullptr;
  THRDiagramOptions* fOptions = nullptr;
  testsupport::ScratchFolder fFiles{"scene-data-files"};
};

TEST_F(SceneDataExport, TheSkyViewsCommandWritesALinePerDrawnObjectUnderTheHeader) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fScene->FindCommandStatus(kExportSceneDataCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);

  ScriptedFilePanels panels;
  const std::string path = fFiles.PathTo("orion.txt");
  panels.QueueChoice(path);
  ASSERT_TRUE(testsupport::ChooseMenuItem(kExportSceneDataCommand)) << "File > Export Sky Data";
  std::string whole;
  const std::vector<std::string> lines = Lines(path, &whole);
  ASSERT_GT(lines.size(), 50u);
  EXPECT_EQ(lines[0], "Name\tRA\tDec\tMag\tCat. #\tOther Data");
  EXPECT_EQ(whole.find('\r'), std::string::npos);
  EXPECT_EQ(whole.back(), '\n');
  // Every star line: name, right ascension, declination, magnitude, then the star layer's
  // catalogue numbers (the Tycho designation or the star's own, the Hipparcos number) and more.
  bool betelgeuse = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    ASSERT_GE(f.size(), 4u) << lines[i];
    if (f.size() >= 6 && f[5] == "27989") {
      EXPECT_EQ(f[0], "Betelgeuse");
      EXPECT_EQ(f[4], "HIP 27989");  // its own designation: the file gives it no Tycho number
      betelgeuse = true;
      EXPECT_NEAR(std::stod(f[1]), 88.7929, 0.01);
      EXPECT_NEAR(std::stod(f[2]), 7.4071, 0.01);
      EXPECT_NEAR(std::stod(f[3]), 0.45, 0.15);
      ASSERT_GE(f.size(), 12u) << lines[i];
    }
  }
  EXPECT_TRUE(betelgeuse);
}

TEST_F(SceneDataExport, TheApplicationsCommandExportsTheActiveSkyView) {
  ScriptedFilePanels panels;
  const std::string path = fFiles.PathTo("active.txt");
  panels.QueueChoice(path);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(kExportDataToTextCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  TScene::SwitchActiveScene(fScene);
  ASSERT_TRUE(fApp->ObeyCommand(kExportDataToTextCommand, nullptr));
  EXPECT_GT(Lines(path).size(), 50u);
  // A cancelled choice writes nothing.
  panels.QueueCancel();
  const std::string cancelled = fFiles.PathTo("none.txt");
  fApp->ObeyCommand(kExportDataToTextCommand, nullptr);
  EXPECT_FALSE(std::ifstream(cancelled).good());
}

TEST_F(SceneDataExport, AViewThatDrawsNothingGivesTheHeaderAlone) {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  document->GetWindow()->Hide();
  const std::string path = fFiles.PathTo("hidden.txt");
  const LFile file(path);
  TSceneDataExporterPlugin::sSceneDataExporter->ExportDataToTextFile(&file, fScene);
  std::string whole;
  Lines(path, &whole);
  EXPECT_EQ(whole, "Name\tRA\tDec\tMag\tCat. #\tOther Data\n");
}

TEST_F(SceneDataExport, APlugInExportsTheActiveViewIntoTheFileItNamesWhileItIdles) {
  SInt32 folder = 0;
  ASSERT_EQ(FSGetDirID(fFiles.Path().string(), &folder), noErr);
  const unsigned char name[] = "\x09plain.txt";
  const unsigned char empty[] = "";
  TScene::SwitchActiveScene(fScene);
  EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, folder, nullptr), kCVErrNullArgument);
  EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, folder, name), kCVErrNotNow) << "only inside the idle operation";
  ++TPlugin::sCanHandleExternalEvents;
  // Without a diagram (the window's info panel makes its own once its group is opened) the
  // export fails.
  LPane* panelsDiagram = fScene->GetAttachedDiagramPane();
  fScene->SetAttachedDiagramPane(nullptr);
  EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, folder, name), kCVErrNotAvailable) << "the view has no diagram";
  fScene->SetAttachedDiagramPane(panelsDiagram);
  ASSERT_NE(MakeDiagram(), nullptr);
  EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, folder, name), kCVNoErr);
  EXPECT_GT(Lines(fFiles.PathTo("plain.txt")).size(), 50u);
  // An empty name runs the view's own command, which asks for the file.
  ScriptedFilePanels panels;
  panels.QueueChoice(fFiles.PathTo("chosen.txt"));
  EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, folder, empty), kCVNoErr);
  EXPECT_GT(Lines(fFiles.PathTo("chosen.txt")).size(), 50u);
  // A folder that cannot be written into fails the export.
  const std::string locked = fFiles.PathTo("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
  SInt32 lockedFolder = 0;
  ASSERT_EQ(FSGetDirID(locked, &lockedFolder), noErr);
  if (::access(locked.c_str(), W_OK) != 0) {
    EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, lockedFolder, name), kCVErrFailed);
  }
  --TPlugin::sCanHandleExternalEvents;
  TScene::SwitchActiveScene(nullptr);
  ++TPlugin::sCanHandleExternalEvents;
  EXPECT_EQ(cv_ExportSkyData(kRootVolumeRefNum, folder, name), kCVErrNotAvailable) << "no active view";
  --TPlugin::sCanHandleExternalEvents;
}

TEST_F(SceneDataExport, TheDiagramCollectsTheDrawnStarsWithTheirAbsoluteMagnitudes) {
  THRDiagramPane* diagram = MakeDiagram();
  ASSERT_NE(diagram, nullptr);
  LookAt(Direction(83.8, 2.0), 40.0);
  ASSERT_GT(diagram->GetStars().size(), 100u);
  // Plotted as absolute magnitudes: no star without a parallax is held.
  for (const THRDataPoint& point : diagram->GetStars()) {
    EXPECT_TRUE(point.fParallaxKnown);
    EXPECT_TRUE(point.fBMinusVKnown);
  }
  const THRDataPoint* betelgeuse = Nearest(*diagram, Direction(88.7929, 7.4071));
  ASSERT_NE(betelgeuse, nullptr);
  diagram->CalculateAbsoluteMagnitudes();
  EXPECT_NEAR(betelgeuse->fBMinusV / 1000.0, 1.50, 0.05);  // Hipparcos: 1.500
  EXPECT_TRUE(betelgeuse->fAbsoluteMagnitudeValid);
  EXPECT_NEAR(betelgeuse->fAbsoluteMagnitude,
              betelgeuse->fApparentMagnitude * 0.01 + 5.0 + 5.0 * std::log10(betelgeuse->fParallax * 0.05 / 1000.0),
              1e-4);
}

TEST_F(SceneDataExport, BrightStarsTakeTheAbsoluteMagnitudesOfTheirCatalogueParallaxes) {
  THRDiagramPane* diagram = MakeDiagram();
  ASSERT_NE(diagram, nullptr);
  for (const BrightStar& star : kBrightStars) {
    SCOPED_TRACE(star.name);
    const TCartesian direction = Direction(star.ra, star.dec);
    fSituation->GetTime()->SetJulianDirect(kJulianDate + star.night, true);
    LookAt(direction, 20.0);
    diagram->CalculateAbsoluteMagnitudes();
    const THRDataPoint* point = Nearest(*diagram, direction);
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->fAbsoluteMagnitudeValid);
    const double expected = star.magnitude + 5.0 + 5.0 * std::log10(star.parallax / 1000.0);
    EXPECT_NEAR(point->fAbsoluteMagnitude, expected, 0.05);
  }
}

TEST_F(SceneDataExport, ADrawnStarsDotStandsWhereItsColourAndMagnitudeMapAndAClickSelectsIt) {
  THRDiagramPane* diagram = MakeDiagram();
  ASSERT_NE(diagram, nullptr);
  LookAt(Direction(83.8, 2.0), 40.0);
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(diagram, 252, 260, pixels, {}, 2)) GTEST_SKIP() << "no OpenGL";
  // The factory axis: -11 at the top, 15 at the bottom, labelled every five magnitudes.
  EXPECT_DOUBLE_EQ(diagram->GetMagnitudeTop(), -11.0);
  EXPECT_DOUBLE_EQ(diagram->GetMagnitudeRange(), 26.0);
  EXPECT_EQ(diagram->GetMagnitudeLabels(), (std::vector<std::string>{"-10", "-5", " 0", " 5", " 10"}));

  const THRDataPoint* betelgeuse = Nearest(*diagram, Direction(88.7929, 7.4071));
  ASSERT_NE(betelgeuse, nullptr);
  const Point at = diagram->MapToDiagram(betelgeuse->fBMinusV / 1000.0, betelgeuse->fAbsoluteMagnitude);
  EXPECT_EQ(at.h, betelgeuse->fDiagramPoint.h);
  EXPECT_EQ(at.v, betelgeuse->fDiagramPoint.v);
  const Rect local{at.v, at.h, SInt16(at.v + 1), SInt16(at.h + 1)};
  const Rect pixel = testsupport::RectInOpenGLView(diagram, local, diagram);
  const std::size_t i = testsupport::PixelIndexFromTop(252, 260, pixel.left, pixel.top);
  // A red giant's dot: orange red.
  EXPECT_GT(pixels[i], 150);
  EXPECT_GT(pixels[i], pixels[i + 2]);

  SMouseDownEvent click;
  click.whereLocal = Point{SInt16(at.v + 1), SInt16(at.h + 1)};
  diagram->ClickSelf(click);
  TSelection* chosen = fSituation->GetSelections()[1];
  auto* star = dynamic_cast<THTSelection*>(chosen);
  ASSERT_NE(star, nullptr);
  TCartesian position;
  ASSERT_TRUE(star->GetCentreFloat(fSituation, position));
  EXPECT_GT(position.GetDotProduct(Direction(88.7929, 7.4071)), std::cos(0.1 * kRadiansPerDegree));
  // The selected star, as the host tells the plug-ins, is marked at its own colour and
  // absolute magnitude (from its catalogue record).
  PSelection record{};
  UPlugins::Selection2PSelection(chosen, &record, fScene);
  diagram->ShowUserLocationOfSelection(&record);
  ASSERT_TRUE(diagram->IsMarkerShown());
  EXPECT_NEAR(diagram->GetMarkerPoint().h, at.h, 1);
  EXPECT_NEAR(diagram->GetMarkerPoint().v, at.v, 1);
  // CORVANTIS_HR_SHOT=<file>: the diagram with its main sequence and regions, to look at.
  if (const char* shot = std::getenv("CORVANTIS_HR_SHOT")) {
    THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
    prefs.fShowMainSequence = prefs.fShowRegionLabels = true;
    testsupport::DrawViewAndReadBack(diagram, 252, 260, pixels, {}, 2);
    prefs.fShowMainSequence = prefs.fShowRegionLabels = false;
    std::ofstream out(shot, std::ios::binary);
    out << "P6\n252 260\n255\n";
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 252; ++x) out.write(reinterpret_cast<const char*>(&pixels[testsupport::PixelIndexFromTop(252, 260, x, y)]), 3);
  }
}

TEST_F(SceneDataExport, TheCollectionKeepsStarsWithAColourAndAParallaxUpToItsLimit) {
  THRDiagramPane* diagram = MakeDiagram();
  ASSERT_NE(diagram, nullptr);
  ASSERT_TRUE(THRDiagramPrefs::GetInstance().fAbsoluteMagnitudes);
  diagram->StartCollection();
  PDrawTimeObject star{};
  star.idKind = '  HT';
  star.magnitude = 500;      // 5.00
  star.colourIndex = 650;    // 0.650
  star.distance = 200;       // 10 milliarcseconds
  star.parallaxKnown = 1;
  diagram->AddDataPoint(&star);
  PDrawTimeObject noParallax = star;
  noParallax.parallaxKnown = 0;
  diagram->AddDataPoint(&noParallax);
  PDrawTimeObject noColour = star;
  noColour.colourIndex = THTStar::kUnknownBV;
  diagram->AddDataPoint(&noColour);
  ASSERT_EQ(diagram->GetStars().size(), 1u);
  diagram->CalculateAbsoluteMagnitudes();
  EXPECT_NEAR(diagram->GetStars()[0].fAbsoluteMagnitude, 0.0, 1e-6);
  EXPECT_TRUE(diagram->GetStars()[0].fAbsoluteMagnitudeValid);
  // Apparent magnitudes take the stars without a parallax too.
  THRDiagramPrefs::GetInstance().fAbsoluteMagnitudes = false;
  diagram->AddDataPoint(&noParallax);
  THRDiagramPrefs::GetInstance().fAbsoluteMagnitudes = true;
  EXPECT_EQ(diagram->GetStars().size(), 2u);
  // A full collection ignores the rest of the frame.
  for (int i = 0; i < 70010; ++i) diagram->AddDataPoint(&star);
  EXPECT_EQ(diagram->GetStars().size(), THRDiagramPane::kMostStars);
}

// A click near the left end of a pane, half way down, held one tick, as the tracking loop
// takes it.
void ClickInside(LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  const SPoint32 at = pane->GetPortLocation();
  const Point inside{SInt16(at.v + size.height / 2), SInt16(at.h + 5)};
  LScriptedTracking script({{inside, 1}});
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = inside;
  pane->ClickSelf(down);
}

// The window's Info tab shows the diagram under the chosen object (the panel starts on the
// Moon and always holds an object from then on): its group opens on the diagram bound to the
// sky view, the stars of the next frame fill it and its spectral-class button switches the
// colour axis.
TEST_F(SceneDataExport, TheInfoTabShowsTheDiagramOfTheSkyBesideTheChosenObject) {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Info"));
  ASSERT_NE(tab, nullptr);
  ClickInside(tab);
  auto* panel = dynamic_cast<TInfoPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetCurrentChoice(), nullptr) << "the panel starts on the Moon";
  TInfoBrowser* browser = panel->GetInfoBrowser();
  ASSERT_NE(browser, nullptr);
  TInfoGroup* diagramGroup = nullptr;
  TDataBrowserItem* row = nullptr;
  for (ArrayIndexT i = 1; browser->GetItems().FetchItemAt(i, row); ++i)
    if (auto* group = dynamic_cast<TInfoGroup*>(row);
        group != nullptr && group->GetTitle() == LStr255("Hertzsprung-Russell diagram"))
      diagramGroup = group;
  ASSERT_NE(diagramGroup, nullptr) << "the diagram's group beside the Moon's rows";
  diagramGroup->SetContainerOpen(true);
  auto* diagram = dynamic_cast<THRDiagramPane*>(browser->FindPaneByID('HRpa'));
  ASSERT_NE(diagram, nullptr);
  EXPECT_EQ(TSceneDataExporterPlugin::DiagramOf(fScene), diagram) << "bound to the window's sky";

  LookAt(Direction(83.8, 2.0), 40.0);
  EXPECT_GT(diagram->GetStars().size(), 50u) << "Orion's stars collected";

  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  struct Case {
    PaneIDT button;
    SInt32 axis;
  };
  constexpr Case kButtons[] = {{'SpCl', THRDiagramPrefs::kSpectralClassAxis},
                               {'BMiV', THRDiagramPrefs::kBMinusVAxis},
                               {'Temp', THRDiagramPrefs::kTemperatureAxis}};
  for (const Case& c : kButtons) {
    auto* button = dynamic_cast<LControl*>(browser->FindPaneByID(c.button));
    ASSERT_NE(button, nullptr);
    ClickInside(button);
    EXPECT_EQ(button->GetValue(), 1);
    EXPECT_EQ(prefs.fColourAxis, c.axis);
  }
}

TEST_F(SceneDataExport, TheOptionsPanelSetsTheDiagramAndTheStarLayersDistanceCut) {
  ASSERT_NE(MakeDiagram(), nullptr);
  ASSERT_NE(fOptions, nullptr);
  auto control = [this](PaneIDT id) { return dynamic_cast<LControl*>(fOptions->FindPaneByID(id)); };
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  // Absolute magnitudes off: the main sequence and the regions disabled, their values kept.
  control('Main')->SetValue(1);
  ASSERT_TRUE(prefs.fShowMainSequence);
  control('Abso')->SetValue(0);
  EXPECT_FALSE(prefs.fAbsoluteMagnitudes);
  EXPECT_FALSE(control('Main')->IsEnabled());
  EXPECT_FALSE(control('Regi')->IsEnabled());
  EXPECT_EQ(control('Main')->GetValue(), 1);
  control('Abso')->SetValue(1);
  // A radio button switched off changes nothing.
  const TMessage off('SpCl', 0);
  fOptions->ListenToMessage(&off);
  EXPECT_EQ(prefs.fColourAxis, THRDiagramPrefs::kTemperatureAxis);

  // The distance cut from 10 to 100 light years, in raw parallaxes.
  auto* layer = dynamic_cast<TStarLayer*>(fSituation->FindLayer(9000));
  ASSERT_NE(layer, nullptr);
  TStarOptions* options = layer->GetStarOptions();
  control('DCut')->SetValue(1);
  EXPECT_TRUE(options->fDistanceCut);
  auto* slider = dynamic_cast<TNeoSlider*>(fOptions->FindPaneByID('CutO'));
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->IsEnabled());
  slider->SetLeftValue(10.0, true);
  slider->SetRightValue(100.0, true);
  const TMessage moved('CutO', 0);
  fOptions->ListenToMessage(&moved);
  EXPECT_NEAR(options->fDistanceCutMaxParRaw, 652.3266, 5e-5);
  EXPECT_NEAR(options->fDistanceCutMinParRaw, 6523.266, 5e-4);
  // The diagram then holds only stars within the cut.
  LookAt(Direction(83.8, 2.0), 60.0);
  const THRDiagramPane* diagram = TSceneDataExporterPlugin::DiagramOf(fScene);
  ASSERT_NE(diagram, nullptr);
  for (const THRDataPoint& point : diagram->GetStars()) {
    EXPECT_GE(point.fParallax, 652);
    EXPECT_LT(point.fParallax, 6524);
  }
  control('DCut')->SetValue(0);
  EXPECT_FALSE(options->fDistanceCut);
  EXPECT_FALSE(slider->IsEnabled());
}

}  // namespace
