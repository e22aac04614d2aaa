// A document's sky view printed as a chart: the print command of the document, the sheets
// answered by the test with "Print to file", and the PDF read back through pdftoppm.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "scene/TSceneRenderServices.h"
#include "app/TTessaryProduct.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TPrintPreferences.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TPrintFieldMenu.h"
#include "foundation/geometry/MathUtilities.h"
#include "framework/LMenu.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramaOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageLayer.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageOptions.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLH.h"
#include "bodies/TDynamicPlanet.h"
#include "location/TPlanetLocation.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "tests/support/PlanetIDs.h"
#include "document/TOptions.h"
#include <SDL.h>
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "framework/LPopupButton.h"
#include "framework/LPrintSettings.h"
#include "framework/UPrinting.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjector.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "selection/TSelectionList.h"
#include "selection/TSpotSelection.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

// The sheets as a user who prints to the file the test names.
class PrintToFileSheets : public UPrinting::Sheets {
 public:
  // Installing happens in the constructor, so a test creates this object before it sends the print
  // command and keeps it alive until the command returns.
  explicit PrintToFileSheets(std::string path) : fPath(std::move(path)) { UPrinting::InstallSheets(this); }
  // Removal sets the installed sheets to null instead of putting back an earlier set, so two of
  // these objects must not overlap. Tests that print several times give each one its own block or
  // loop pass.
  ~PrintToFileSheets() override { UPrinting::InstallSheets(nullptr); }
  bool AskPageSetup(LPrintSettings&) override {
    ++fPageSetups;
    return true;
  }
  bool AskPrintJob(LPrintSettings& settings) override {
    ++fPrintJobs;
    // The orientation is recorded before the accept check, so a refused sheet still tells which
    // way the page was laid out.
    fOrientation = settings.GetPageOrientation();
    if (!fAccept) return false;
    // The destination is written into the caller's settings only on acceptance; after a refusal
    // they are left as they came in.
    settings.SetPrintToFile(fPath);
    return true;
  }
  std::string fPath;
  bool fAccept = true;
  int fPageSetups = 0;
  int fPrintJobs = 0;
  SInt16 fOrientation = 0;
};

// A page of a PDF as pixels (pdftoppm's portable pixmap).
struct PrintedPage {
  // A width of 0 is the sign that no page could be read. Tests assert on it before they look at
  // pixels.
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  // Rows are stored top to bottom with three bytes a pixel and no bounds check, so callers keep x
  // and y on the page. On a page 1240 wide, (50, 800) starts at byte (800 * 1240 + 50) * 3 =
  // 2976150. The cast to size_t comes before the multiplication so that large pages do not
  // overflow an int.
  const unsigned char* At(int x, int y) const { return rgb.data() + (std::size_t(y) * width + x) * 3; }
  bool IsDark(int x, int y) const {
    const unsigned char* p = At(x, y);
    // The three channels are summed and compared with 384, which is a mean below 128 without a
    // division. A strong pure colour passes too: blue at (0, 0, 255) sums to 255 and counts as
    // dark.
    return p[0] + p[1] + p[2] < 3 * 128;
  }
};

// Rasterises page 1 into <stem>.ppm and parses that file. With -singlefile the tool adds no page
// number to the name, which is why the file can be opened by its stem afterwards. Each caller
// passes a stem of its own so that pictures of different printouts do not overwrite each other.
PrintedPage ReadPage(const std::string& pdf, int dotsPerInch, const std::string& stem) {
  PrintedPage picture;
  const std::string command = "pdftoppm -r " + std::to_string(dotsPerInch) + " -f 1 -l 1 -singlefile \"" + pdf +
                              "\" \"" + stem + "\" 2>/dev/null";
  // When the tool fails, for example because the PDF does not exist, the untouched picture with
  // width 0 goes back to the caller.
  if (std::system(command.c_str()) != 0) return picture;
  std::ifstream in(stem + ".ppm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  // One whitespace byte separates the maximum from the pixel data. It has to be consumed here, or
  // every channel would be read one byte out of place.
  in.get();
  // Width and height are already filled in at this point, so a fresh, empty page is returned to
  // keep the rule that a failure has width 0.
  if (magic != "P6" || maximum != 255) return PrintedPage{};
  // Three bytes a pixel: A4 at 150 dots per inch, 1240 by 1754, needs 6524880 bytes.
  picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
  return picture;
}

// Copies by the string's stored length and does not look for a terminating zero.
std::string TextOf(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// Splits at carriage returns. The result starts with one line, so empty text gives one empty line
// and a trailing return gives an empty last line. The legend test depends on this: a superfluous
// return shows up as a higher line count.
std::vector<std::string> Lines(const LStr255& text) {
  std::vector<std::string> lines(1);
  for (char c : TextOf(text)) {
    if (c == '\r') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

struct SeenAlert {
  int count = 0;
  std::string message, explanation;
};
// Kept at namespace level because RecordAlert has no parameter through which it could reach a
// test's local variables. A test resets it before it installs the recorder.
SeenAlert gAlert;

// Stands in for the alert: it counts the call, keeps both texts and answers at once with the
// standard button, so no alert waits for a user during the test.
SInt32 RecordAlert(SInt16, SInt16, const LStr255& message, const LStr255& explanation, SInt16, SInt16, SInt16,
                   LWindow*) {
  ++gAlert.count;
  gAlert.message = TextOf(message);
  gAlert.explanation = TextOf(explanation);
  return UAskUser::kStandardButtonAnswer;
}

// The print settings dialog as the test answers it: what the user does while it is up.
using DialogAnswer = std::function<void(LWindow*)>;
// The answers often capture a test's locals by reference, so this must not outlive the test body's
// use of it; TearDown empties it. AnswerDialog reads it at the moment a dialog is shown, so a test
// may replace it between two printouts.
DialogAnswer gAnswer;
int gDialogsShown = 0;

// Finds a control by its ID and clicks it. A missing pane and a pane that is no control both end
// as a null pointer and fail here. The assertion leaves this function only, so the caller carries
// on with its next step. In these dialogs 900 accepts and 901 cancels.
void Press(LWindow* dialog, PaneIDT id) {
  auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
  ASSERT_NE(control, nullptr) << id;
  control->SimulateHotSpotClick(1);
}

// Hooked into the modal dialogs by SetUp. The count goes up even with no answer set, so tests can
// also prove that a dialog was shown or was not.
void AnswerDialog(LWindow* dialog) {
  ++gDialogsShown;
  if (gAnswer) gAnswer(dialog);
}

// A pane that does not exist is reported as not enabled, so a false result covers both cases.
bool IsEnabled(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  return pane != nullptr && pane->IsEnabled();
}

// The menu text comes back as a Str255: byte 0 holds the length and the characters begin at byte
// 1. Items are numbered from 1, and an ID that is no pop-up gives an empty string.
std::string ItemText(LWindow* dialog, PaneIDT id, SInt32 item) {
  auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(id));
  if (popup == nullptr) return "";
  Str255 text{};
  popup->GetMenuItemText(SInt16(item), text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The item of the pop-up whose text ends with the text; 0 when none does.
SInt32 ItemEndingWith(LWindow* dialog, PaneIDT id, const std::string& end) {
  auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(id));
  if (popup == nullptr) return 0;
  for (SInt16 item = 1; item <= popup->CountMenuItems(); ++item) {
    const std::string text = ItemText(dialog, id, item);
    // The length is compared first because size() is unsigned: with a text shorter than the
    // ending, the subtraction would wrap to a huge position. The first matching item wins.
    if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) return item;
  }
  return 0;
}

// Asks the shell whether the tool is on the path; the exit status is 0 when it is found.
bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

// The common fixture: it starts the application, answers the print settings dialog with its accept
// button, and offers helpers for a document at a fixed moment, for known print preferences and for
// output paths. A test then installs its sheets, sends cmd_Print, and checks the document, the
// preferences and the pixels of the PDF.
class PrintingDocument : public ApplicationTest {
 protected:
  PrintingDocument() : ApplicationTest("printing-documents") {}

  void SetUp() override {
    // The order matters: the base brings up the application object, a missing tool or list skips
    // the test before more is set up, and the optional data file is put in place ahead of
    // Initialize. A skip here means the test body does not run, though TearDown still does.
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    if (fWithMessier && !fFolders->TakeBuiltDataFile("Messier.cvdata")) GTEST_SKIP() << "no Messier list: build corvantis_data";
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
    // The print settings are accepted as they stand unless a test answers otherwise.
    gDialogsShown = 0;
    // Pressing 900 accepts the dialog without changing it. Tests that want other choices assign
    // gAnswer afterwards.
    gAnswer = [](LWindow* dialog) { Press(dialog, 900); };
    UModalDialogs::SetShownProc(&AnswerDialog);
  }

  void TearDown() override {
    // The hooks go first, so that nothing the base class does while it closes the application can
    // reach a stale answer. Clearing them does no harm when SetUp was skipped before it installed
    // them.
    UModalDialogs::SetShownProc(nullptr);
    gAnswer = nullptr;
    ApplicationTest::TearDown();
  }

  // Makes a document through the application and takes the last entry of the document list as the
  // new one. A test that makes two documents therefore gets two different pointers.
  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    TSituation* situation = document->GetSituation();
    // The flow is stopped so that the date set next stays put; a running clock would change the
    // sky between a measurement on screen and the printout.
    situation->GetTime()->SetFlowState(kFlowStopped);
    // 2000 January 2, 0h UT: night at the new document's place.
    situation->GetTime()->SetJulianDirect(2451545.5, true);
    return document;
  }

  // Starts from the current preferences and overwrites the ones named here, so the equipment names
  // are left as they were. The pane fields become 60, 1 and 5 degrees, stored in radians; later
  // tests compare against these numbers to see which pane changed. Presets are turned off so that
  // a chart uses the document's own settings.
  void SetPrintValues(bool onePane, bool legend, bool fullSky = false) {
    TPrintPreferences::Values values = TPrintPreferences::Get();
    values.onePane = onePane;
    values.legend = legend;
    values.fullSky = fullSky;
    values.withPreset = false;
    values.fieldOfView[0] = 60.0 * kRadiansPerDegree;
    values.fieldOfView[1] = 1.0 * kRadiansPerDegree;
    values.fieldOfView[2] = 5.0 * kRadiansPerDegree;
    TPrintPreferences::Set(values);
  }

  std::string File(const std::string& name) const { return (fs::path(fFiles.Path()) / name).string(); }

  // The fixture object is built anew for each test, so each test begins with an empty output
  // folder. The failure test relies on that when it asks whether the folder is still empty.
  testsupport::ScratchFolder fFiles{"printing-documents-files"};
  bool fWithMessier = false;  // set before SetUp: the data folder holds the Messier list too
};

TEST_F(PrintingDocument, ThePrintCommandWritesAOnePaneChartToTheFileAndPutsTheDocumentBack) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  TScene* scene = document->GetScene();
  // The field and the frame size are noted before printing and compared afterwards, because
  // drawing the chart works with a page-sized view that must not remain in the document.
  scene->SetFieldOfView(60.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree);
  double width = 0.0, height = 0.0;
  scene->GetProjector()->GetFieldOfView(width, height, false);
  SDimension16 size;
  scene->GetFrameSize(size);

  const std::string pdf = File("one.pdf");
  PrintToFileSheets sheets(pdf);
  // The settings dialog comes first and is accepted by the fixture; then the sheet supplies the
  // file. The sheets object has to be installed by now.
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(sheets.fPrintJobs, 1);
  EXPECT_EQ(sheets.fOrientation, LPrintSettings::kPortrait);
  EXPECT_EQ(document->GetLastPrintError(), "");
  ASSERT_TRUE(fs::exists(pdf));

  // The document's view as it was.
  double afterWidth = 0.0, afterHeight = 0.0;
  scene->GetProjector()->GetFieldOfView(afterWidth, afterHeight, false);
  EXPECT_NEAR(afterWidth, width, 1e-9);
  SDimension16 afterSize;
  scene->GetFrameSize(afterSize);
  EXPECT_EQ(afterSize.width, size.width);
  EXPECT_EQ(afterSize.height, size.height);
  EXPECT_FALSE(scene->IsPrintingOrOffscreen());

  // At 150 dots per inch, half the printer's: A4 portrait, and the pane's black frame at
  // (100, 160) printer dots, (50, 80) here.
  const PrintedPage page = ReadPage(pdf, 150, File("one"));
  // Stops here when the PDF could not be read; the pixel lookups below have no bounds check.
  ASSERT_GT(page.width, 0);
  // A4 is 210 by 297 mm: 210 / 25.4 * 150 = 1240 pixels and 297 / 25.4 * 150 = 1754. One pixel of
  // tolerance absorbs the rounding of the page size.
  EXPECT_NEAR(page.width, 1240, 1) << "A4 portrait";
  EXPECT_NEAR(page.height, 1754, 1);
  int dark = 0;
  // Walks down the frame's left edge and adds one for a row when either column 50 or 51 is dark,
  // since the line may fall on either after rasterising. The top and bottom 100 rows are left out
  // because the frame does not reach the paper's edge.
  for (int y = 100; y < page.height - 100; ++y) dark += page.IsDark(50, y) || page.IsDark(51, y) ? 1 : 0;
  // On a page 1754 high there are 1554 rows, and more than 1398 of them must be dark. Stars or
  // text in that column could not reach this number.
  EXPECT_GT(dark, (page.height - 200) * 9 / 10) << "the pane's left edge is framed";
  EXPECT_FALSE(page.IsDark(30, 800)) << "white paper outside the pane";
}

TEST_F(PrintingDocument, ACancelledSheetPrintsNothing) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  const std::string pdf = File("none.pdf");
  PrintToFileSheets sheets(pdf);
  sheets.fAccept = false;
  // The command still reports that it was handled when the user cancels. The count of one print
  // job shows that the sheet was reached and that the refusal is what stopped the output.
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(sheets.fPrintJobs, 1);
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintingDocument, APrintJobHasThePanoramaLayersPanoramasRecomputedPrintedOrNot) {
  // The program's panorama layer over a folder of two panorama descriptions.
  testsupport::ScratchFolder data("printing-panoramas");
  fs::create_directories(fs::path(data.Path()) / "Milky Way");
  for (const char* name : {"Bright", "Dim"}) {
    // Each description holds just the name of its picture, such as Bright.png in Bright.txt. The
    // pictures themselves are not created, since the test looks at the list entries and their
    // recalculation flags.
    TValueList panorama(static_cast<unsigned char>(0), 1L);
    panorama.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), std::string(name) + ".png", true);
    panorama.WriteToFile(LFile(data.PathTo(std::string("Milky Way/") + name + ".txt")));
  }
  // The data folder is program-wide. It points at the scratch folder just while the handler is
  // constructed and is put back straight after, so the document made later finds the program's
  // usual data.
  const LFile keptData = UOptions::sDataFolder;
  UOptions::sDataFolder = LFile(data.String());
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.SetInt32(LStr255(kPanoramaLayerKeyStrings, 3), TPanoramaLH::kPanoramaHandlerID, true);
  description.Set(LStr255(kPanoramaLayerKeyStrings, 6), std::string("Milky Way"), true);
  auto* handler = new TPanoramaLH(&description);
  UOptions::sDataFolder = keptData;
  TLHList::GetApplicationRegistry()->AddLayerHandler(handler);
  ASSERT_NE(handler->GetList(), nullptr);
  // Both descriptions must have been picked up; with an empty list allRecomputed would be true
  // without proving anything.
  ASSERT_EQ(handler->GetList()->GetCount(), 2);
  // List references run from 1 to the count. The check ends with false at the first panorama whose
  // flag is down.
  auto allRecomputed = [&] {
    for (long i = 1; i <= handler->GetList()->GetCount(); ++i)
      if (!handler->GetList()->GetPanoramaFromReference(i)->fRecalculate) return false;
    return true;
  };
  auto clear = [&] {
    for (long i = 1; i <= handler->GetList()->GetCount(); ++i)
      handler->GetList()->GetPanoramaFromReference(i)->fRecalculate = false;
  };

  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  for (const bool accept : {true, false}) {
    // The flags are lowered before each round. Otherwise the marks left by the accepted printout
    // would make the cancelled one pass as well.
    clear();
    PrintToFileSheets sheets(File(accept ? "printed.pdf" : "cancelled.pdf"));
    sheets.fAccept = accept;
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    EXPECT_TRUE(allRecomputed()) << (accept ? "printed" : "cancelled");
  }
}

TEST_F(PrintingDocument, ThreePanesPrintInLandscape) {
  TCorvantisDoc* document = NewDocument();
  // The first argument is false, which asks for three panes; the sheet is then expected to be
  // offered in landscape.
  SetPrintValues(false, true);
  const std::string pdf = File("three.pdf");
  PrintToFileSheets sheets(pdf);
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(sheets.fOrientation, LPrintSettings::kLandscape);
  EXPECT_EQ(document->GetLastPrintError(), "");
  const PrintedPage page = ReadPage(pdf, 72, File("three"));
  ASSERT_GT(page.width, 0);
  // At 72 dots per inch a pixel equals a point: A4 on its side is 842 by 595.
  EXPECT_NEAR(page.width, 842, 1);
  EXPECT_NEAR(page.height, 595, 1);
}

TEST_F(PrintingDocument, AFailedPrintoutIsReportedLeavesNoFileAndPutsTheDocumentBack) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, true);
  // Printing stops the time for the chart; the document's own flowing time comes back.
  document->GetSituation()->GetTime()->SetFlowState(kFlowForward);
  // The folder in this path does not exist, so the output file cannot be created and the printout
  // fails on its way to the file.
  const std::string pdf = File("no such folder/chart.pdf");
  PrintToFileSheets sheets(pdf);
  gAlert = SeenAlert{};
  // The recorder replaces the alert for this one command and is taken out immediately afterwards,
  // before the checks.
  UAskUser::SetAskUserProc(RecordAlert);
  document->ObeyCommand(cmd_Print, nullptr);
  UAskUser::SetAskUserProc(nullptr);

  EXPECT_NE(document->GetLastPrintError(), "");
  EXPECT_EQ(gAlert.count, 1);
  // The message is searched for a phrase because the rest of the wording may vary; on a mismatch
  // the whole text is shown.
  EXPECT_NE(gAlert.message.find("could not be printed"), std::string::npos) << gAlert.message;
  EXPECT_FALSE(fs::exists(pdf));
  // The whole scratch folder is checked, so neither a temporary file nor a newly made folder may
  // remain after the failure.
  EXPECT_TRUE(fs::is_empty(fFiles.Path())) << "no partial file is left";
  // NewDocument stops the clock, which is why the test set it running beforehand: a stopped clock
  // here would mean that the printout's setting had stayed behind.
  EXPECT_EQ(document->GetSituation()->GetTime()->GetFlowState(), kFlowForward);
  EXPECT_FALSE(document->GetScene()->IsPrintingOrOffscreen());
}

TEST_F(PrintingDocument, EachPanesFlipBoxesGiveItsFlipCode) {
  TCorvantisDoc* document = NewDocument();
  struct Case {
    bool first, second;  // 'FHo', 'FVe'
    SInt32 code;
  };
  // All four combinations of the two boxes: the first alone gives 5809, the second alone 5810,
  // both 5811 and neither 5812. The last one is also the code of an unmirrored screen view, which
  // the Orion test requires before it compares positions.
  constexpr Case kCases[] = {{true, false, 5809}, {false, true, 5810}, {true, true, 5811}, {false, false, 5812}};
  for (const Case& c : kCases) EXPECT_EQ(document->GetPrintFlipMessage(c.first, c.second), c.code);
}

TEST_F(PrintingDocument, WithoutALockedSelectionTheLegendHasNoNameLineAndNoEmptyLine) {
  TCorvantisDoc* document = NewDocument();
  LStr255 left, right;
  // A null selection stands for nothing being locked. Both legend halves are then built from the
  // scene alone.
  TCorvantisDoc::GetLeftLegendString(document->GetScene(), nullptr, left);
  document->GetRightLegendString(document->GetScene(), nullptr, right);
  const std::vector<std::string> leftLines = Lines(left);
  const std::vector<std::string> rightLines = Lines(right);
  // Exactly three lines: a name line left blank would make it four, because the splitter keeps
  // empty lines. The assertion also protects the indexing below.
  ASSERT_EQ(leftLines.size(), 3u) << TextOf(left);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // numbers that follow depend on the view and are not compared.
  EXPECT_EQ(leftLines[1].rfind("RA ", 0), 0u) << leftLines[1];
  EXPECT_EQ(leftLines[2].rfind("Azimuth ", 0), 0u) << leftLines[2];
  ASSERT_EQ(rightLines.size(), 3u) << TextOf(right);
  EXPECT_EQ(rightLines[0].rfind("longitude ", 0), 0u) << rightLines[0];
  EXPECT_NE(rightLines[1].find("2000"), std::string::npos) << "the document's date: " << rightLines[1];
  EXPECT_EQ(rightLines[2].rfind("Limiting magnitude ", 0), 0u) << rightLines[2];
}

TEST_F(PrintingDocument, TheTessaryEditionPrintsTheFullSkyWithTheLegendWithoutAsking) {
  TProduct::SetProduct(new TTessaryProduct);
  TCorvantisDoc* document = NewDocument();
  TPrintPreferences::Values values = TPrintPreferences::Get();
  // The preferences are set to the opposite of what is expected, so the three checks below can
  // pass only if the call itself changed them.
  values.fullSky = false;
  values.legend = false;
  values.withPreset = true;
  TPrintPreferences::Set(values);
  EXPECT_TRUE(document->DoPrintSettings());
  values = TPrintPreferences::Get();
  EXPECT_TRUE(values.fullSky);
  EXPECT_TRUE(values.legend);
  EXPECT_FALSE(values.withPreset);
}

TEST_F(PrintingDocument, ThePaperChosenInPageSetUpIsTheProgramsAndPrintsTheNextChart) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  // Behaves like its base but also changes the paper in the page set-up. The base method is called
  // last, so the visit is still counted and the answer is still yes.
  class LetterSheets : public PrintToFileSheets {
   public:
    using PrintToFileSheets::PrintToFileSheets;
    bool AskPageSetup(LPrintSettings& settings) override {
      settings.SetPaperSize(612.0, 792.0);  // US Letter
      return PrintToFileSheets::AskPageSetup(settings);
    }
  };
  const std::string pdf = File("letter.pdf");
  LetterSheets sheets(pdf);
  ASSERT_TRUE(document->ObeyCommand(cmd_PageSetup, nullptr));
  EXPECT_EQ(sheets.fPageSetups, 1);
  // The first document's page set-up is stored with the preferences, and the second document,
  // created afterwards, prints without a page set-up of its own. Its paper can therefore come only
  // from what the program kept.
  EXPECT_FALSE(TPrintPreferences::GetFormat().empty()) << "kept with the preferences";

  TCorvantisDoc* second = NewDocument();
  ASSERT_TRUE(second->ObeyCommand(cmd_Print, nullptr));
  const PrintedPage page = ReadPage(pdf, 72, File("letter"));
  ASSERT_GT(page.width, 0);
  // 612 by 792 points is 8.5 by 11 inches, and at 72 dots per inch points and pixels agree.
  EXPECT_NEAR(page.width, 612, 1);
  EXPECT_NEAR(page.height, 792, 1);
}

// ---------------------------------------------------------------- the print settings dialog

TEST_F(PrintingDocument, ThePrintDialogChoosesThreePanesTheirFieldsAndFlipsAndThePrintCommandPrintsThem) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  // The entry of the user's 3-degree field in the panes' menus, as the dialog builds them.
  const std::unique_ptr<TPrintFieldMenu> menu = TPrintFieldMenu::Make(document->GetScene());
  ASSERT_NE(menu, nullptr) << "the toolbar's field menu is installed for printing";
  // The item number is looked up in a menu made the same way as the dialog's, so it can be used in
  // the dialog's pop-up. A result below 1 means that no entry has this field.
  const SInt16 threeDegrees = menu->GetMenuItemForFOV(3.0 * kRadiansPerDegree);
  ASSERT_GT(threeDegrees, 0);

  const std::string pdf = File("dialog.pdf");
  PrintToFileSheets sheets(pdf);
  // Filled while the dialog is up and compared afterwards with the equipment name stored for the
  // pane. The answer captures it by reference.
  std::string chosen;
  gAnswer = [&](LWindow* d) {
    // The controls that make sense for three panes only: a field pop-up and two flip boxes for
    // each pane. They are expected to switch on and off together.
    constexpr PaneIDT kPaneControls[] = {'Fov1', 'Fov2', 'Fov3', 'FHo1', 'FVe1', 'FHo2', 'FVe2', 'FHo3', 'FVe3'};
    // One pane: the whole-sky box only; then three panes: their fields and flips only.
    EXPECT_TRUE(IsEnabled(d, 'Plan'));
    for (PaneIDT id : kPaneControls) EXPECT_FALSE(IsEnabled(d, id)) << id;
    EXPECT_FALSE(IsEnabled(d, 'Pres')) << "printing with the current settings";
    // Goes to three panes, back to one and to three again, so the enabling is tested in both
    // directions and not just from the dialog's first state.
    Press(d, '3Pan');
    EXPECT_FALSE(IsEnabled(d, 'Plan'));
    for (PaneIDT id : kPaneControls) EXPECT_TRUE(IsEnabled(d, id)) << id;
    Press(d, '1Pan');
    EXPECT_TRUE(IsEnabled(d, 'Plan'));
    EXPECT_FALSE(IsEnabled(d, 'Fov2'));
    Press(d, '3Pan');
    // The eyepiece pane: 3 degrees, mirrored both ways.
    auto* eyepiece = dynamic_cast<LPopupButton*>(d->FindPaneByID('Fov2'));
    ASSERT_NE(eyepiece, nullptr);
    // Selecting the entry stands for the user's choice from the pop-up. Its text is read at once,
    // since the dialog may not be there after the command.
    eyepiece->SetCurrentMenuItem(threeDegrees);
    chosen = ItemText(d, 'Fov2', threeDegrees);
    Press(d, 'FHo2');
    Press(d, 'FVe2');
    Press(d, 'PrLe');
    Press(d, 900);
  };
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(gDialogsShown, 1);

  const TPrintPreferences::Values values = TPrintPreferences::Get();
  EXPECT_FALSE(values.onePane);
  EXPECT_TRUE(values.legend);
  // Indexes start at 0, so pane 2 is entry 1. It began at 1 degree in SetPrintValues, and 3
  // degrees shows that the pop-up's choice was stored.
  EXPECT_NEAR(values.fieldOfView[1], 3.0 * kRadiansPerDegree, 1e-9);
  EXPECT_EQ(TextOf(values.equipment[1]), chosen);
  EXPECT_NEAR(values.fieldOfView[2], 5.0 * kRadiansPerDegree, 1e-9) << "the finder's stored field is kept";
  // Two entries for each pane, first the 'FHo' box and then the 'FVe' box. Pane 2 therefore owns
  // entries 2 and 3, the two boxes that were pressed.
  const SInt32 expectedFlips[6] = {0, 0, 1, 1, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(document->fPrintFlips[i], expectedFlips[i]) << i;
  // The sheet followed, in landscape for three panes, and the chart was printed.
  EXPECT_EQ(sheets.fPrintJobs, 1);
  EXPECT_EQ(sheets.fOrientation, LPrintSettings::kLandscape);
  EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(PrintingDocument, CancellingThePrintDialogChangesNothingAndPrintsNothing) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  const std::string pdf = File("cancelled.pdf");
  PrintToFileSheets sheets(pdf);
  // Three settings are changed before the cancel button is pressed, so the test sees that edits
  // made in the dialog are dropped and not merely that an untouched dialog stores nothing.
  gAnswer = [](LWindow* d) {
    Press(d, '3Pan');
    Press(d, 'FHo1');
    Press(d, 'PrLe');
    Press(d, 901);
  };
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(gDialogsShown, 1);
  // No sheet is asked for, unlike a cancelled sheet, where the count is one: cancelling the dialog
  // ends the command earlier.
  EXPECT_EQ(sheets.fPrintJobs, 0);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_TRUE(TPrintPreferences::Get().onePane);
  EXPECT_FALSE(TPrintPreferences::Get().legend);
  EXPECT_EQ(document->fPrintFlips[0], 0);
  EXPECT_FALSE(document->GetScene()->IsPrintingOrOffscreen());
}

TEST_F(PrintingDocument, APanesPopUpShowsItsEquipmentElseItsStoredFieldAndAFieldOfNoEntryIsKept) {
  TCorvantisDoc* document = NewDocument();
  const std::unique_ptr<TPrintFieldMenu> menu = TPrintFieldMenu::Make(document->GetScene());
  ASSERT_NE(menu, nullptr);
  // The item numbers are fetched from the menu and not written as constants, since the entries
  // depend on what the menu contains.
  const SInt16 thirty = menu->GetMenuItemForFOV(30.0 * kRadiansPerDegree);
  const SInt16 five = menu->GetMenuItemForFOV(5.0 * kRadiansPerDegree);
  ASSERT_GT(thirty, 0);
  ASSERT_GT(five, 0);
  TPrintPreferences::Values values = TPrintPreferences::Get();
  values.onePane = false;
  // Pane 1 names an entry of the menu (the 30-degree one) while its field says 90 degrees:
  // the name wins. Pane 3 names nothing the menu holds: its 5-degree field is shown.
  const std::string thirtyText = menu->GetMenu() != nullptr ? menu->GetMenu()->GetItemText(thirty) : "";
  // Name and field contradict each other here on purpose, 30 degrees against 90, to show which of
  // them decides. With matching values either rule would give the same item.
  values.equipment[0] = LStr255(thirtyText.c_str());
  values.fieldOfView[0] = 90.0 * kRadiansPerDegree;
  values.equipment[2] = LStr255("A finder nobody owns");
  values.fieldOfView[2] = 5.0 * kRadiansPerDegree;
  TPrintPreferences::Set(values);

  // Pane 2's 1.5 degrees are in no entry.
  ASSERT_LT(menu->GetMenuItemForFOV(1.5 * kRadiansPerDegree), 1);
  values.equipment[1] = LStr255("");
  values.fieldOfView[1] = 1.5 * kRadiansPerDegree;
  TPrintPreferences::Set(values);

  // Starts at 0, which is no menu item. A pop-up that cannot be found leaves its 0 in place and
  // fails against the item numbers, which were asserted to be above 0.
  SInt32 shown[3] = {0, 0, 0};
  gAnswer = [&](LWindow* d) {
    // The last character of the four-character ID is its lowest byte, so adding 1 to 'Fov1' gives
    // 'Fov2' and adding 2 gives 'Fov3'.
    for (int i = 0; i < 3; ++i)
      if (auto* popup = dynamic_cast<LPopupButton*>(d->FindPaneByID(PaneIDT('Fov1' + i))))
        shown[i] = popup->GetCurrentMenuItem();
    Press(d, 900);
  };
  PrintToFileSheets sheets(File("unused.pdf"));
  document->ObeyCommand(cmd_Print, nullptr);
  EXPECT_EQ(shown[0], thirty);
  EXPECT_EQ(shown[2], five);
  // Accepted as shown: each pane takes its entry's field, and the field no entry has stays.
  values = TPrintPreferences::Get();
  // The stored 90 degrees were replaced by the field of the named entry when the dialog was
  // accepted. Pane 2 has no entry to take a field from and must keep its 1.5 degrees.
  EXPECT_NEAR(values.fieldOfView[0], 30.0 * kRadiansPerDegree, 1e-9);
  EXPECT_NEAR(values.fieldOfView[1], 1.5 * kRadiansPerDegree, 1e-9) << "not the view's present field";
  EXPECT_NEAR(values.fieldOfView[2], 5.0 * kRadiansPerDegree, 1e-9);
}

// The cast is unchecked, so it may be used only on a layer whose options derive from TOptions; the
// tests pass the star layer.
TOptions* StarOptions(TLayer* stars) { return static_cast<TOptions*>(stars->GetOptions()); }

TEST_F(PrintingDocument, WithoutAStoredOptionSetTheDialogPrintsWithTheCurrentSettings) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  TPrintPreferences::Values values = TPrintPreferences::Get();
  values.withPreset = true;  // as a new user's preferences have it
  TPrintPreferences::Set(values);
  std::vector<LFile> stored;
  UOptions::ListOptionFiles(stored);
  // The test needs a program without any stored option set. One left over would change what the
  // dialog offers, so the test stops here in that case.
  ASSERT_TRUE(stored.empty()) << "no option set in the data folder or the preferences";
  // Each flag starts at the opposite of what is expected. If the dialog never appeared, the checks
  // below would fail and not pass by accident.
  bool currentShown = false, presetEnabled = true, presetsEnabled = true;
  gAnswer = [&](LWindow* d) {
    auto* current = dynamic_cast<LControl*>(d->FindPaneByID('PrCu'));
    currentShown = current != nullptr && current->GetValue() != 0;
    presetEnabled = IsEnabled(d, 'PrPr');
    presetsEnabled = IsEnabled(d, 'Pres');
    Press(d, 900);
  };
  PrintToFileSheets sheets(File("current.pdf"));
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_TRUE(currentShown) << "printing with the current settings is chosen";
  EXPECT_FALSE(presetEnabled) << "there is no option set to choose";
  EXPECT_FALSE(presetsEnabled);
  // The preference was set to true before the command, so false here means that accepting the
  // dialog wrote back the choice it really showed.
  EXPECT_FALSE(TPrintPreferences::Get().withPreset);
  EXPECT_EQ(document->GetLastPrintError(), "");
  EXPECT_TRUE(fs::exists(File("current.pdf")));
}

TEST_F(PrintingDocument, ThePresetChosenInTheDialogOrTheOptionKeyPrintsWithItsSettingsAndTheDocumentKeepsItsOwn) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  TScene* scene = document->GetScene();
  scene->SetFieldOfView(60.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree);
  TLayer* stars = document->GetSituation()->FindLayer(TStarLH::kStarHandlerID);
  ASSERT_NE(stars, nullptr);
  // The stars must be on to begin with; the comparison of the charts is between stars and no
  // stars.
  ASSERT_TRUE(StarOptions(stars)->GetLayerOn());

  // A preset of the user's without stars, in the preferences' option folder.
  LFile folder;
  ASSERT_TRUE(UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kOptionsFolderStrings, kOptionsFolderItem,
                                       true, folder));
  std::string folderPath;
  ASSERT_TRUE(folder.GetFileSystemPath(folderPath));
  const std::string presetPath = (fs::path(folderPath) / "No Stars.cvoptions").string();
  // The preset is made from the document itself: stars off, settings collected, file written,
  // stars on again. Turning them back on before writing would store a preset with stars.
  StarOptions(stars)->SetLayerOnImmediate(false);
  // Two steps that belong together: the first collects the situation's settings in gOptions, the
  // second writes what was collected there to the file.
  gOptions->Situation2Scrap(document->GetSituation());
  gOptions->Scrap2File(LFile(presetPath), UOptions::kBothGroups);
  StarOptions(stars)->SetLayerOnImmediate(true);
  document->GetSituation()->FinalizeAllAgents();

  // Counts dark pixels inside the pane at 75 dots per inch, a quarter of the printer's 300. The
  // frame's left edge at 100 printer dots falls on column 25 and its top edge at 160 on row 40, so
  // margins of 40 columns and 60 rows leave the frame out of the count.
  auto darkDots = [&](const std::string& name) {
    const PrintedPage page = ReadPage(File(name + ".pdf"), 75, File(name));
    int dark = 0;
    for (int y = 60; y < page.height - 60; ++y)
      for (int x = 40; x < page.width - 40; ++x) dark += page.IsDark(x, y) ? 1 : 0;
    return dark;
  };

  {  // The preset chosen in the dialog.
    // The braces end the life of this sheets object before the next one is installed; its
    // destructor would otherwise remove the newer one.
    PrintToFileSheets sheets(File("preset.pdf"));
    gAnswer = [](LWindow* d) {
      Press(d, 'PrPr');
      EXPECT_TRUE(IsEnabled(d, 'Pres'));
      auto* presets = dynamic_cast<LPopupButton*>(d->FindPaneByID('Pres'));
      ASSERT_NE(presets, nullptr);
      // The entry is found by the file's name without its extension.
      presets->SetCurrentMenuItem(ItemEndingWith(d, 'Pres', "No Stars"));
      Press(d, 900);
    };
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    std::string chosen;
    ASSERT_TRUE(document->fChartSettingsFile.GetFileSystemPath(chosen));
    // Compares the files and not the spelling of the paths, so two different ways of writing the
    // same location still agree.
    EXPECT_TRUE(fs::equivalent(chosen, presetPath));
    EXPECT_TRUE(TPrintPreferences::Get().withPreset);
  }
  EXPECT_TRUE(StarOptions(stars)->GetLayerOn()) << "the document keeps its own settings";
  {  // With the current settings: stars.
    PrintToFileSheets sheets(File("current.pdf"));
    // 'PrCu' has to be pressed explicitly: the block before left the preference on printing with a
    // preset, and the dialog opens from the preferences.
    gAnswer = [](LWindow* d) {
      Press(d, 'PrCu');
      Press(d, 900);
    };
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  }

  {  // The current settings again, with the Option key down.
    PrintToFileSheets sheets(File("option.pdf"));
    gAnswer = [](LWindow* d) {
      Press(d, 'PrCu');
      Press(d, 900);
    };
    // Sets the modifier state that SDL reports for the left Alt key, as if it were held while the
    // command runs. It is cleared right after the command so that later steps see no key down.
    SDL_SetModState(KMOD_LALT);
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    SDL_SetModState(KMOD_NONE);
    // The key affects this printout alone; the stored preference still says current settings.
    EXPECT_FALSE(TPrintPreferences::Get().withPreset);
  }
  EXPECT_TRUE(StarOptions(stars)->GetLayerOn());

  const int withStars = darkDots("current");
  // Guards the comparisons below: a chart that could not be read gives a count of 0.
  EXPECT_GT(withStars, 0);
  // The charts are compared with each other because the number of dark dots depends on the view
  // and on the rest of the drawing, not just on the stars.
  EXPECT_LT(darkDots("preset"), withStars) << "the preset's chart has no stars";
  EXPECT_LT(darkDots("option"), withStars) << "the Option key loads the preset";
}

TEST_F(PrintingDocument, APrintoutStoresTheIndicatorsAndTheEquipmentShownAndReadsThemBack) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  auto* layer = dynamic_cast<TTelradLayer*>(document->GetSituation()->FindLayer(kTelradLayerID));
  ASSERT_NE(layer, nullptr);
  TTelradLH* handler = TTelradLH::sSingleInstance;
  ASSERT_NE(handler, nullptr);
  LFile indicatorFile;
  UOptions::LocatePreferenceFile(LStr255(5000, 5), indicatorFile, false);
  std::string indicatorPath;
  ASSERT_TRUE(indicatorFile.GetFileSystemPath(indicatorPath));
  std::error_code ignored;
  // The file is removed first, so its existence after the command proves that the printout wrote
  // it. The error code overload keeps a failed removal from throwing.
  fs::remove(indicatorPath, ignored);
  // The handler's keys are older than the layer's.
  handler->SetEquipmentIndicatorsKeys({"an eyepiece no longer shown"});
  // The layer's keys and indicator count are taken before printing. After it, the handler must
  // have taken over these keys and lost the outdated one planted above.
  std::vector<std::string> shown;
  layer->GetEquipmentIndicatorsKeys(shown);
  const std::size_t indicators = layer->GetEquipmentIndicators().size();

  PrintToFileSheets sheets(File("indicators.pdf"));
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_TRUE(fs::exists(indicatorPath)) << "stored while the chart's settings were in force";
  EXPECT_EQ(handler->GetEquipmentIndicatorsKeys(), shown);
  EXPECT_FALSE(handler->IsEquipmentKeyShown(LStr255("an eyepiece no longer shown"))) << "read back from the file";
  EXPECT_EQ(layer->GetEquipmentIndicators().size(), indicators) << "the layer's indicators made again";
}

// The windows on screen while each pane of the printout is drawn, by their titles.
std::vector<std::string> ShownWindowTitles() {
  // Collects the titles of visible windows only; hidden ones are passed over. Titles are
  // length-prefixed, hence the start at byte 1 with the length from byte 0.
  std::vector<std::string> titles;
  for (LWindow* window : LWindow::GetWindowList()) {
    Str255 title{};
    window->GetDescriptor(title);
    if (window->IsVisible()) titles.emplace_back(reinterpret_cast<const char*>(title + 1), title[0]);
  }
  return titles;
}

class WatchedPrintPanes : public TSceneRenderServices {
 public:
  // Takes its note before the pane is drawn and then hands over to the normal service, so the
  // chart is still printed as usual and the test can look at the PDF too.
  bool DrawPrintPane(TScene* scene, SInt32 width, SInt32 height, SInt32 flip, double field) override {
    fShown.push_back(ShownWindowTitles());
    return TSceneRenderServices::DrawPrintPane(scene, width, height, flip, field);
  }
  std::vector<std::vector<std::string>> fShown;
};

TEST_F(PrintingDocument, AStatusWindowTitledWithTheDocumentsNameShowsWhileItPrints) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(false, false);
  Str255 title{};
  document->GetDescriptor(title);
  const std::string name(reinterpret_cast<const char*>(title + 1), title[0]);
  // Counts all windows, hidden ones included, to prove later that the status window was removed
  // and not merely hidden.
  const std::size_t windows = LWindow::GetWindowList().size();
  const std::vector<std::string> before = ShownWindowTitles();
  WatchedPrintPanes watch;
  TDocumentSceneServices::Set(&watch);
  PrintToFileSheets sheets(File("status.pdf"));
  const bool printed = document->ObeyCommand(cmd_Print, nullptr);
  // The normal services return before the first assertion. A failing assertion leaves the test at
  // once and would otherwise leave a pointer to the local watcher installed.
  TSceneRenderServices::Install();
  ASSERT_TRUE(printed);
  ASSERT_EQ(watch.fShown.size(), 3u) << "three panes drawn";
  for (const auto& titles : watch.fShown) {
    EXPECT_EQ(titles.size(), before.size() + 1) << "one more window";
    // Counted relative to the state before, because the document's own window may carry the same
    // title.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), name), std::count(before.begin(), before.end(), name) + 1)
        << "titled " << name;
  }
  EXPECT_EQ(LWindow::GetWindowList().size(), windows) << "gone once the printout is made";
  EXPECT_TRUE(fs::exists(File("status.pdf")));
}

// What each pane of a printout is drawn with: the selected objects and the user's own
// indicators of the copy's situation.
class SelectionsOfPrintPanes : public TSceneRenderServices {
 public:
  // The scene passed in is the one being printed, so what is read here is what the chart will
  // contain, whatever the document's window shows. One entry is added for each pane.
  bool DrawPrintPane(TScene* scene, SInt32 width, SInt32 height, SInt32 flip, double field) override {
    TSituation* situation = scene->GetSituation();
    fSelections.push_back(situation->GetSelections().GetCount());
    auto* layer = dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID));
    // A missing layer is recorded as 0 indicators, which the test's check for 1 then reports.
    fIndicators.push_back(layer != nullptr ? layer->GetUserIndicators().size() : 0u);
    return TSceneRenderServices::DrawPrintPane(scene, width, height, flip, field);
  }
  std::vector<std::size_t> fSelections, fIndicators;
};

// A point of the sky that can be selected, as an object can.
class SelectableSpot : public TSpotSelection {
 public:
  explicit SelectableSpot(const TPolar& where) : TSpotSelection(where, kJ2000Coordinates), fWhere(where) {}
  // A copy must again be a SelectableSpot: a plain TSpotSelection copy would lose the IsSelectable
  // override. The position is kept in fWhere for this purpose. The new object belongs to the
  // caller.
  TSelection* Clone() const override { return new SelectableSpot(fWhere); }
  bool IsSelectable() const override { return true; }
  TPolar fWhere;
};

TEST_F(PrintingDocument, APrintedChartShowsTheWindowsSelectedObjectsAndItsOwnIndicators) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  TSituation* situation = document->GetSituation();
  SelectableSpot spot(TPolar(1.0, 0.5, 1.0));
  situation->AddSelection(&spot, true, true);
  ASSERT_EQ(situation->GetSelections().GetCount(), 1u);
  auto* layer = dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID));
  ASSERT_NE(layer, nullptr);
  // An indicator made by hand for this document's layer, with one degree as its size, so a
  // printout that took its indicators from anywhere else would not have it.
  auto* circle = new TCircleIndicator(kRadiansPerDegree);
  circle->SetIndicatorName(LStr255("Finder circle"));
  layer->GetUserIndicators().push_back(circle);

  SelectionsOfPrintPanes watch;
  TDocumentSceneServices::Set(&watch);
  PrintToFileSheets sheets(File("selections.pdf"));
  const bool printed = document->ObeyCommand(cmd_Print, nullptr);
  TSceneRenderServices::Install();
  ASSERT_TRUE(printed);
  // One pane, one record. The assertion must come before the indexing below.
  ASSERT_EQ(watch.fSelections.size(), 1u);
  EXPECT_EQ(watch.fSelections[0], 1u) << "the selected spot";
  EXPECT_EQ(watch.fIndicators[0], 1u) << "the finder circle";
  // The document must still hold exactly one selection and one indicator: carrying them over to
  // the chart neither moves nor doubles them.
  EXPECT_EQ(situation->GetSelections().GetCount(), 1u) << "the window keeps its own";
  EXPECT_EQ(layer->GetUserIndicators().size(), 1u);
}

// ---------------------------------------------------------------- the chart as the screen shows it

// Orion's brightest stars, J2000 (Hipparcos, as SIMBAD gives them), degrees.
struct BrightStar {
  const char* name;
  // Right ascension is in degrees and not in hours, so both numbers take the same conversion:
  // 88.7929 degrees is about 5.92 hours.
  double raDegrees, decDegrees;
};
constexpr BrightStar kOrion[] = {{"Betelgeuse", 88.7929, 7.4071},
                                 {"Rigel", 78.6345, -8.2016},
                                 {"Bellatrix", 81.2828, 6.3497},
                                 {"Saiph", 86.9391, -9.6696}};

// The centre of the dark spot of the page that holds the pixel nearest the point (within the
// radius), found by filling from it; false when nothing dark is near.
bool SpotCentre(const PrintedPage& page, double x, double y, int radius, double& outX, double& outY, int& outSize) {
  // The negative start marks that nothing has been found yet. The search covers a square around
  // the point, 25 by 25 pixels for a radius of 12, and keeps the dark pixel with the smallest
  // distance, so a neighbouring spot at the edge does not win over a nearer one.
  int startX = -1, startY = -1;
  double best = 1e9;
  for (int v = int(y) - radius; v <= int(y) + radius; ++v)
    for (int h = int(x) - radius; h <= int(x) + radius; ++h) {
      // The bounds are tested before IsDark, which has no check of its own; a point close to the
      // paper's edge is therefore allowed.
      if (h < 0 || v < 0 || h >= page.width || v >= page.height || !page.IsDark(h, v)) continue;
      const double d = std::hypot(h - x, v - y);
      if (d < best) {
        best = d;
        startX = h;
        startY = v;
      }
    }
  if (startX < 0) return false;
  std::vector<unsigned char> seen(std::size_t(page.width) * page.height, 0);
  // An explicit stack in place of recursion, so a large dark area cannot exhaust the call stack.
  std::vector<std::pair<int, int>> stack{{startX, startY}};
  double sumX = 0.0, sumY = 0.0;
  int count = 0;
  // The limit ends the fill when the spot runs into something big, such as a connected line or a
  // filled area. The centre is then that of the part visited so far.
  while (!stack.empty() && count < 20000) {
    const auto [h, v] = stack.back();
    stack.pop_back();
    if (h < 0 || v < 0 || h >= page.width || v >= page.height) continue;
    // Pixels are marked when they are taken from the stack, not when they are pushed. One pixel
    // may therefore be waiting several times, but it is counted once.
    unsigned char& mark = seen[std::size_t(v) * page.width + h];
    if (mark != 0 || !page.IsDark(h, v)) continue;
    mark = 1;
    // Half a pixel is added to refer to the pixel's middle: a spot made of the single pixel (50,
    // 80) has its centre at (50.5, 80.5).
    sumX += h + 0.5;
    sumY += v + 0.5;
    ++count;
    // Only the four direct neighbours are followed, so areas that touch just at a corner count as
    // separate spots.
    stack.push_back({h + 1, v});
    stack.push_back({h - 1, v});
    stack.push_back({h, v + 1});
    stack.push_back({h, v - 1});
  }
  // The count is at least 1 here, because the fill starts on a dark pixel inside the page.
  outX = sumX / count;
  outY = sumY / count;
  outSize = count;
  return true;
}

class PrintingOrion : public PrintingDocument {
 protected:
  // A document looking at Orion in the flat projection, 40 degrees across, as the printout
  // draws it.
  TCorvantisDoc* OrionDocument() {
    // Projection, field and gaze are set in turn and the animations are then finished, so the view
    // has arrived at its goal when a test measures it. Without that, the screen positions could
    // belong to a view still on its way.
    TCorvantisDoc* document = NewDocument();
    TScene* scene = document->GetScene();
    scene->SetProjection(cmd_ProjectionFlat, 0.0, 0.0, 40.0 * kRadiansPerDegree, 30.0 * kRadiansPerDegree);
    scene->SetFieldOfView(40.0 * kRadiansPerDegree, 30.0 * kRadiansPerDegree);
    scene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(83.8 * kRadiansPerDegree, -1.0 * kRadiansPerDegree, 1.0), false);
    scene->GetGazeZoomGoal().FinalizeAllAnimations();
    document->GetSituation()->FinalizeAllAgents();
    return document;
  }
};

TEST_F(PrintingOrion, TheBrightStarsSitWhereTheScreenPutsThemScaledToThePane) {
  TCorvantisDoc* document = OrionDocument();
  SetPrintValues(true, true);
  TScene* scene = document->GetScene();
  ASSERT_EQ(scene->GetFlip(), 5812) << "the screen unmirrored, as the one pane prints";
  // The extent gives the centre and width of the screen view. Page positions are computed from
  // offsets to that centre.
  FRect extent;
  scene->GetFExtent(extent);
  const double screenWidth = extent.right - extent.left;
  const double screenCentreX = (extent.left + extent.right) / 2.0;
  const double screenCentreY = (extent.top + extent.bottom) / 2.0;

  const std::string pdf = File("orion-one.pdf");
  PrintToFileSheets sheets(pdf);
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  ASSERT_EQ(document->GetLastPrintError(), "");
  constexpr int kDotsPerInch = 150;  // half the printer's 300
  const PrintedPage page = ReadPage(pdf, kDotsPerInch, File("orion-one"));
  ASSERT_GT(page.width, 0);

  // The pane: at (100, 160) printer dots, the page's width less 200 dots wide; the same field
  // across its width as across the screen's.
  constexpr double kPageScale = kDotsPerInch / 300.0;
  // (2480 - 200) * 0.5 = 1140 pixels. With the left edge at 50, the pane's centre is at x = 620.
  const double paneWidth = (2480 - 200) * kPageScale;  // A4 portrait at 300 dots per inch
  const double paneLeft = 100 * kPageScale;
  const double paneTop = 160 * kPageScale;
  const double legendHeight = 160 * kPageScale;
  // The legend takes its band from the bottom of the pane: 1624 - 80 = 1544 pixels remain, and the
  // centre lies at y = 80 + 772 = 852.
  const double paneHeight = (3508 - 260) * kPageScale - legendHeight;
  // Derived from the widths alone and used for both directions, as the field is matched across the
  // width and the scale is the same vertically.
  const double scale = paneWidth / screenWidth;

  for (const BrightStar& star : kOrion) {
    FPoint onScreen;
    ASSERT_TRUE(scene->CoordSphere2Window(kJ2000Coordinates,
                                          TCartesian(TPolar(star.raDegrees * kRadiansPerDegree, star.decDegrees * kRadiansPerDegree, 1.0)),
                                          onScreen))
        << star.name;
    // An offset on the screen is enlarged and added to the pane's centre; a star in the middle of
    // the screen is expected at (620, 852).
    const double expectedX = paneLeft + paneWidth / 2.0 + (onScreen.h - screenCentreX) * scale;
    const double expectedY = paneTop + paneHeight / 2.0 + (onScreen.v - screenCentreY) * scale;
    double x = 0.0, y = 0.0;
    int size = 0;
    // The search reaches 12 pixels, much further than the tolerance below, so a misplaced star is
    // reported with its distance and not simply as missing.
    ASSERT_TRUE(SpotCentre(page, expectedX, expectedY, 12, x, y, size)) << star.name;
    // Not a pure scaling of the screen: the projection's centre sits at a share of the pane's
    // height that depends on the gaze's altitude (TProjector::GetGeoCentreVertical), so the
    // tall printed pane and the wide screen put it at different angles below the gaze, and a
    // star 10 degrees out lands up to 2 dots from the scaled screen point; the discs are
    // also found from their dots at half the printer's resolution.
    EXPECT_NEAR(x, expectedX, 2.5) << star.name;
    EXPECT_NEAR(y, expectedY, 2.5) << star.name;
    // Printed at the printer's scale: a first-magnitude star is a disc of several dots, not
    // the pixel or two of the screen.
    EXPECT_GT(size, 20) << star.name << " is printed at the print scale";
  }
}

TEST_F(PrintingOrion, ThreePanesOfOrionWithTheLegendAndItsMagnitudeKey) {
  TCorvantisDoc* document = OrionDocument();
  SetPrintValues(false, true);
  TPrintPreferences::Values values = TPrintPreferences::Get();
  values.fieldOfView[0] = 60.0 * kRadiansPerDegree;
  values.fieldOfView[1] = 5.0 * kRadiansPerDegree;
  values.fieldOfView[2] = 15.0 * kRadiansPerDegree;
  TPrintPreferences::Set(values);
  // The factory star sizes, and stars drawn large enough that every disc of the key would
  // be wider than its cell at the printer's scale.
  TStarColours& stars = TStarColours::Current();
  // The star colours object is shared beyond this test, so its original value is noted for the
  // restore below.
  const double factoryLargest = stars.fMaxPixelDiameter;
  // Puts the star size back when the test function ends, also when a failed assertion leaves it
  // early.
  struct Restore {
    TStarColours& stars;
    double largest;
    ~Restore() { stars.fMaxPixelDiameter = largest; }
  } restore{stars, factoryLargest};
  for (const double largest : {factoryLargest, 40.0}) {
    // Adds the star size in use to failure messages, since both passes run the same assertions.
    SCOPED_TRACE(largest);
    stars.fMaxPixelDiameter = largest;
    // The exact comparison is sound because the loop variable is a copy of the same number. It
    // gives the two passes separate files.
    const std::string pdf = File(largest == factoryLargest ? "orion-three.pdf" : "orion-three-large.pdf");
    PrintToFileSheets sheets(pdf);
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    ASSERT_EQ(document->GetLastPrintError(), "");
    constexpr int kDotsPerInch = 150;
    const PrintedPage page = ReadPage(pdf, kDotsPerInch, File(largest == factoryLargest ? "orion-three" : "orion-three-large"));
    ASSERT_GT(page.width, 0);
    // The magnitude key: six discs in a row at the right of the legend band, growing from
    // magnitude 5 to magnitude 0 (left). A4 landscape: the work area is 3308 by 2220 printer
    // dots, the band its lowest 160; the key 360 dots wide ends 100 dots inside its right.
    const double half = kDotsPerInch / 300.0;
    // (100 + 3308 - 560) * 0.5 = 1424, and the band's top is at 2220 * 0.5 = 1110.
    const double keyLeft = (100 + 3308 - 360 - 200) * half;
    const double keyTop = (160 + 2220 - 160) * half;
    // Larger than any spot can be, so the first disc passes the comparison.
    int previous = 1 << 30;
    for (int magnitude = 0; magnitude < 6; ++magnitude) {
      // Cells are 60 printer dots wide, 30 pixels here. Magnitude 0 is centred at 1424 + 15 = 1439
      // and magnitude 5 at 1424 + 165 = 1589. The search radius of 12 stays within the half cell
      // of 15 to either side.
      const double centreX = keyLeft + (60 * magnitude + 30) * half;
      double x = 0.0, y = 0.0;
      int size = 0;
      ASSERT_TRUE(SpotCentre(page, centreX, keyTop + 60 * half, 12, x, y, size)) << magnitude;
      EXPECT_NEAR(x, centreX, 2.0) << magnitude;
      // Strictly smaller each time. Discs that ran into their neighbours would be filled as one
      // spot and fail here or at the centre check, which is what the large star size is meant to
      // provoke.
      EXPECT_LT(size, previous) << "magnitude " << magnitude << " is smaller than the brighter one";
      previous = size;
    }
  }
}

// ---------------------------------------------------------------- the bodies on paper

// Greenwich on 2000 January 13 at 18h UT: the waxing Moon (about 45 percent lit) stands
// about 45 degrees up in the south, Saturn a little lower and some 15 degrees east of it.
constexpr PlanetID kSaturnID = 10;

class PrintingBodies : public PrintingDocument {
 protected:
  TCorvantisDoc* EveningDocument() {
    TCorvantisDoc* document = NewDocument();
    TSituation* situation = document->GetSituation();
    // 2451545.0 is 2000 January 1 at noon; 12.25 days later is January 13 at 18h.
    situation->GetTime()->SetJulianDirect(2451557.25, true);
    auto* greenwich = new TPlanetLocation(kEarthID);
    greenwich->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
    // East is positive here, so Greenwich lies a hair to the west. The Paris test uses a positive
    // longitude.
    greenwich->SetLongitude(-0.0005 * kRadiansPerDegree, false, false, false);
    greenwich->SetElevation(46.0, false);
    situation->SetLocation(greenwich, false, false);
    // Called after both time and place are set, so the situation has settled on them before
    // anything is measured.
    situation->FinalizeAllAgents();
    return document;
  }

  // The body's place on the screen's view, computed by drawing a frame of it.
  static TCartesian Direction(TCorvantisDoc* document, PlanetID id) {
    // The frame has to be drawn first: the position read below is the one last computed, and
    // without a new frame it could belong to an earlier time or view. The vector is then reduced
    // to unit length, as only the direction is wanted.
    document->GetScene()->SpendTime(EventRecord{});
    TCartesian direction;
    document->GetSituation()->FindPlanet(id)->GetLastComputedCelestial(direction);
    direction.Normalize();
    return direction;
  }

  // The screen shows the sky as the whole-sky chart does: the zenith at the centre, 191
  // degrees across, in a view of the pane's proportions (a quarter of its printer dots).
  static void ShowTheWholeSkyAsTheChartDoes(TScene* scene) {
    // 570 by 812, the pane's 2280 by 3248 divided by four. With equal proportions a single scale
    // carries screen points to the page in both directions.
    scene->ResizeFrameTo(SInt16((2480 - 200) / 4), SInt16((3508 - 260) / 4), false);
    scene->GetProjector()->SetFieldOfView(3.3335788713091694, 3.3335788713091694, false);
    // An altitude of 90 degrees puts the zenith at the centre. The azimuth given with it can then
    // decide only how the chart is turned.
    scene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(M_PI, M_PI / 2.0, 1.0), false);
    scene->GetGazeZoomGoal().FinalizeAllAnimations();
  }

  // The whole-sky chart printed to <stem>.pdf and read back at 150 dots per inch, with the
  // screen's extent, to put a point of the screen on the page.
  struct WholeSkyPage {
    PrintedPage page;
    FRect extent;
    static constexpr double kPageScale = 150 / 300.0;
    static constexpr double kPaneWidth = (2480 - 200) * kPageScale;
    static constexpr double kPaneHeight = (3508 - 260) * kPageScale;
    // With a view 570 wide this is 1140 / 570 = 2 page pixels for each screen unit.
    double Scale() const { return kPaneWidth / (extent.right - extent.left); }
    double X(const FPoint& onScreen) const {
      // The view's centre lands at x = 50 + 570 = 620 and, in Y, at 80 + 812 = 892. No legend band
      // is deducted from the height, so this fits charts printed without a legend.
      return 100 * kPageScale + kPaneWidth / 2.0 + (onScreen.h - (extent.left + extent.right) / 2.0) * Scale();
    }
    double Y(const FPoint& onScreen) const {
      return 160 * kPageScale + kPaneHeight / 2.0 + (onScreen.v - (extent.top + extent.bottom) / 2.0) * Scale();
    }
  };
  WholeSkyPage PrintTheWholeSky(TCorvantisDoc* document, const std::string& stem) {
    WholeSkyPage printed;
    const std::string pdf = File(stem + ".pdf");
    PrintToFileSheets sheets(pdf);
    // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns a
    // value. Callers check the page's width themselves.
    EXPECT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    EXPECT_EQ(document->GetLastPrintError(), "");
    printed.page = ReadPage(pdf, 150, File(stem));
    // Read after the printout, which works because the command puts the document's view back as it
    // was.
    document->GetScene()->GetFExtent(printed.extent);
    return printed;
  }
};

TEST_F(PrintingBodies, AWholeSkyChartShowsTheMoonAndSaturnWhereTheScreenPutsThem) {
  TCorvantisDoc* document = EveningDocument();
  SetPrintValues(true, false, true);
  TScene* scene = document->GetScene();
  // The screen is brought to the chart's own view before any position is taken, so the points
  // computed on it can be scaled to the page.
  ShowTheWholeSkyAsTheChartDoes(scene);
  struct Body {
    const char* name;
    PlanetID id;
    FPoint onScreen;
  } bodies[] = {{"the Moon", kMoonID, {}}, {"Saturn", kSaturnID, {}}};
  for (Body& body : bodies)
    ASSERT_TRUE(scene->CoordSphere2Window(kJNowCoordinates, Direction(document, body.id), body.onScreen)) << body.name;
  // At the scale of 2, 30 units on the screen become 60 pixels on paper. The 25-pixel squares
  // searched below therefore cannot overlap, and neither body's ink is counted for the other.
  ASSERT_GT(std::hypot(bodies[0].onScreen.h - bodies[1].onScreen.h, bodies[0].onScreen.v - bodies[1].onScreen.v), 30.0)
      << "the two apart on the screen";

  const WholeSkyPage printed = PrintTheWholeSky(document, "whole-sky");
  const PrintedPage& page = printed.page;
  ASSERT_GT(page.width, 0);
  for (const Body& body : bodies) {
    const double expectedX = printed.X(body.onScreen);
    const double expectedY = printed.Y(body.onScreen);
    // The ink near the point: the Moon's is the outline of its disk, Saturn's a dot.
    double sumX = 0.0, sumY = 0.0;
    int ink = 0;
    // Averages all dark pixels in the square instead of following one connected spot, since an
    // outline may be broken into pieces; its mean still lies near the disk's centre.
    for (int v = int(expectedY) - 12; v <= int(expectedY) + 12; ++v)
      for (int h = int(expectedX) - 12; h <= int(expectedX) + 12; ++h)
        if (page.IsDark(h, v)) {
          sumX += h + 0.5;
          sumY += v + 0.5;
          ++ink;
        }
    ASSERT_GT(ink, 15) << body.name << " is on the chart, as large as a bright star";
    EXPECT_NEAR(sumX / ink, expectedX, 4.0) << body.name;
    EXPECT_NEAR(sumY / ink, expectedY, 4.0) << body.name;
  }
}

TEST_F(PrintingBodies, AOneDegreeChartCentredOnTheMoonShowsItsDiskLitOnTheSunsSide) {
  TCorvantisDoc* document = EveningDocument();
  SetPrintValues(true, false, false);
  TScene* scene = document->GetScene();
  scene->SetFieldOfView(1.0 * kRadiansPerDegree, 0.75 * kRadiansPerDegree);
  // The gaze is set in the same coordinate system in which the Moon's direction is computed, so
  // the Moon comes to the centre of the view and of the pane.
  scene->GetProjector()->SetGazePolar(kJNowCoordinates, TPolar(Direction(document, kMoonID)), false);
  scene->GetGazeZoomGoal().FinalizeAllAnimations();
  // The pane takes the view's field across its width.
  double field = 0.0, fieldHeight = 0.0;
  // The field is read back from the projector and not taken as the requested 1 degree, because the
  // radius expected on paper is calculated from it.
  scene->GetProjector()->GetFieldOfView(field, fieldHeight, false);
  // Computed again after the view has changed, so Moon and Sun both come from frames of the final
  // view.
  TCartesian moon = Direction(document, kMoonID);
  TCartesian sun = Direction(document, kSunID);
  const double angularDiameter = document->GetSituation()->FindPlanet(kMoonID)->fAngularDiameter;
  // A rough range around half a degree. A missing or wrongly scaled diameter would make the radius
  // below meaningless.
  ASSERT_GT(angularDiameter, 0.4 * kRadiansPerDegree);
  ASSERT_LT(angularDiameter, 0.6 * kRadiansPerDegree);
  // Which side of the window the Sun lies on: a point a little from the Moon towards it.
  FPoint moonOnScreen, towardsSun;
  TCartesian step = sun - moon;
  // The Sun itself is far outside this narrow view and could not be projected sensibly. A step of
  // 0.001 radians, about 3.4 arc minutes, stays close to the Moon and gives the same direction on
  // the window.
  step.SetLength(0.001);
  ASSERT_TRUE(scene->CoordSphere2Window(kJNowCoordinates, moon, moonOnScreen));
  TCartesian nearMoon = moon + step;
  // The sum is slightly off the unit sphere and is brought back to it before it is projected.
  nearMoon.Normalize();
  ASSERT_TRUE(scene->CoordSphere2Window(kJNowCoordinates, nearMoon, towardsSun));
  const double sunH = towardsSun.h - moonOnScreen.h, sunV = towardsSun.v - moonOnScreen.v;
  const double sunLength = std::hypot(sunH, sunV);
  // The length is a divisor in the lambda below, so it must not be zero.
  ASSERT_GT(sunLength, 0.0);

  const std::string pdf = File("moon.pdf");
  PrintToFileSheets sheets(pdf);
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  ASSERT_EQ(document->GetLastPrintError(), "");
  constexpr int kDotsPerInch = 150;
  const PrintedPage page = ReadPage(pdf, kDotsPerInch, File("moon"));
  ASSERT_GT(page.width, 0);
  constexpr double kPageScale = kDotsPerInch / 300.0;
  const double paneWidth = (2480 - 200) * kPageScale;
  const double centreX = 100 * kPageScale + paneWidth / 2.0;
  const double centreY = 160 * kPageScale + (3508 - 260) * kPageScale / 2.0;
  // Half the diameter as a share of the field, times the pane's width: for a Moon of 0.5 degrees
  // in a field of 1 degree, 0.25 * 1140 = 285 pixels.
  const double radius = angularDiameter / 2.0 / field * paneWidth;
  // Samples the page in the Moon's own axes, in units of its radius. The second axis is the first
  // turned by a right angle. With the Sun exactly to the right and a radius of 285, grey(0.8, 0)
  // looks 228 pixels to the right of the centre.
  auto grey = [&](double along, double across) {
    // A point at `along` radii towards the Sun and `across` radii across from the centre.
    const double h = centreX + radius * (along * sunH - across * sunV) / sunLength;
    const double v = centreY + radius * (along * sunV + across * sunH) / sunLength;
    const unsigned char* p = page.At(int(h), int(v));
    return (p[0] + p[1] + p[2]) / 3;
  };
  // The limb is a black circle of the Moon's size about the pane's centre.
  for (double angle = 0.0; angle < 2.0 * M_PI; angle += M_PI / 4.0) {
    int darkest = 255;
    // Takes the darkest value across the band from 95 to 105 percent of the radius. At a radius of
    // 285 a step is about 0.6 pixels, so a thin line cannot slip between two samples.
    for (double r = 0.95; r <= 1.05; r += 0.002) darkest = std::min(darkest, grey(r * std::cos(angle), r * std::sin(angle)));
    EXPECT_LT(darkest, 128) << "the limb at " << angle * 180.0 / M_PI << " degrees";
  }
  // Less than half lit: the Sun's side is white, the far side and the middle grey.
  EXPECT_GT(grey(0.8, 0.0), 240) << "the sunlit limb";
  // Together with the next check the night side must lie between 150 and 220: clearly darker than
  // paper, clearly lighter than ink.
  EXPECT_LT(grey(-0.8, 0.0), 220) << "the night side";
  EXPECT_GT(grey(-0.8, 0.0), 150) << "the night side is grey, not ink";
  EXPECT_GT(grey(0.0, 0.9), 150) << "the horns' side is not ink";
}

TEST_F(PrintingBodies, TheCaptionTheFieldLineAndTheLegendAreTextInThePdf) {
  // A separate check, because the fixture asks for pdftoppm only.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  TCorvantisDoc* document = EveningDocument();
  SetPrintValues(true, true, false);
  document->GetScene()->SetFieldOfView(60.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree);
  const std::string pdf = File("legend.pdf");
  PrintToFileSheets sheets(pdf);
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  ASSERT_EQ(document->GetLastPrintError(), "");
  const std::string text = File("legend.txt");
  // Extracts the text stored in the PDF. A caption drawn as shapes or as a picture would not
  // appear in it, which is what this test is after.
  ASSERT_EQ(std::system(("pdftotext -layout \"" + pdf + "\" \"" + text + "\"").c_str()), 0);
  std::ifstream in(text);
  // The extra parentheses around the first argument keep the compiler from reading this line as a
  // function declaration.
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Mostly labels without their values, which depend on the view; the field, 60.00, is fixed
  // above, and 2000 is the year of the chosen date.
  for (const char* expected : {"Sky chart", "FOV: 60.00", "RA ", "Dec ", "Azimuth ", "altitude ", "longitude ",
                               "latitude ", "2000", "Limiting magnitude "})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << " in:\n" << printed;
  EXPECT_EQ(printed.find('@'), std::string::npos) << "no placeholder left in:\n" << printed;
}

TEST_F(PrintingBodies, AWholeSkyChartShowsNoBodyTheGroundHides) {
  // Paris, 2026 December 15, 21:00 UT: Jupiter 1.19 degrees below the horizon in the east
  // (PyEphem), inside the whole-sky chart's square, which reaches past the horizon at its
  // sides and corners; Saturn well up in the south-west. Planet labels on. On paper no ground
  // covers what lies under the horizon: Jupiter is left out there, dot and name, as the stars
  // under the horizon are.
  TCorvantisDoc* document = NewDocument();
  TSituation* situation = document->GetSituation();
  // Julian days begin at noon, so .5 is midnight and .375 is 21 hours after it.
  situation->GetTime()->SetJulianDirect(2461390.375, true);
  auto* paris = new TPlanetLocation(kEarthID);
  paris->SetLatitude(48.8566 * kRadiansPerDegree, false, false);
  paris->SetLongitude(2.3522 * kRadiansPerDegree, false, false, false);
  situation->SetLocation(paris, false, false);
  auto* planets = dynamic_cast<TPlanetLayer*>(situation->FindLayer(10000));
  ASSERT_NE(planets, nullptr);
  // Labels are switched on so that the absence of Jupiter's name means something; Saturn's name
  // proves that labels are printed.
  planets->GetPlanetOptions()->SetLabelsOnImmediate(true);
  situation->FinalizeAllAgents();
  SetPrintValues(true, false, true);
  TScene* scene = document->GetScene();
  ShowTheWholeSkyAsTheChartDoes(scene);
  struct Body {
    const char* name;
    PlanetID id;
    bool seen;
    FPoint onScreen;
  } bodies[] = {{"Jupiter", testsupport::kJupiterID, false, {}}, {"Saturn", testsupport::kSaturnID, true, {}}};
  for (Body& body : bodies) {
    // The direction is turned into local coordinates, where theta is the altitude. This confirms
    // the premise before printing: Saturn more than 10 degrees up, Jupiter between about 0.9 and
    // 1.5 degrees below the horizon.
    const TCartesian direction = Direction(document, body.id);
    TCartesian local;
    situation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, local);
    if (body.seen)
      ASSERT_GT(TPolar(local).theta, 10.0 * kRadiansPerDegree) << body.name;
    else
      ASSERT_NEAR(TPolar(local).theta / kRadiansPerDegree, -1.19, 0.3) << body.name;
    // Jupiter too must have a place in the view. It is then missing on paper because of the
    // horizon and not because it lies outside the chart.
    ASSERT_TRUE(scene->CoordSphere2Window(kJNowCoordinates, direction, body.onScreen)) << body.name;
  }

  const WholeSkyPage printed = PrintTheWholeSky(document, "whole-sky-paris");
  const PrintedPage& page = printed.page;
  ASSERT_GT(page.width, 0);
  for (const Body& body : bodies) {
    const double x = printed.X(body.onScreen);
    const double y = printed.Y(body.onScreen);
    // The body's dot (black ink at its place) and its name (the label colour's blue ink, to
    // the right of it).
    int dot = 0, name = 0;
    // A square of 9 by 9 pixels right at the body's place, small enough to leave out its name.
    for (int v = int(y) - 4; v <= int(y) + 4; ++v)
      for (int h = int(x) - 4; h <= int(x) + 4; ++h)
        if (page.IsDark(h, v)) ++dot;
    for (int v = int(y) - 12; v <= int(y) + 12; ++v)
      for (int h = int(x); h <= int(x) + 100; ++h) {
        const unsigned char* p = page.At(h, v);
        // Blue has to exceed red by more than 60, so black ink, grey and white paper are not
        // counted and the name is told apart from stars and lines.
        if (p[2] > p[0] + 60) ++name;
      }
    if (body.seen) {
      EXPECT_GT(dot, 4) << body.name << "'s dot";
      EXPECT_GT(name, 30) << body.name << "'s name";
    } else {
      // Zero is demanded exactly: neither a dot nor a single pixel in the label's colour may be
      // left at Jupiter's place.
      EXPECT_EQ(dot, 0) << body.name << "'s dot";
      EXPECT_EQ(name, 0) << body.name << "'s name";
    }
  }
}

// ---------------------------------------------------------------- the standing sheets

class PrintingDocumentSheets : public PrintingDocument {
 protected:
  void TearDown() override {
    // Tests of this class install no sheets object, so the program's own sheets open and are
    // answered through this hook. It is cleared before the base takes down the rest, as the
    // answers capture locals of the test.
    UPrinting::SetShownProc(nullptr);
    PrintingDocument::TearDown();
  }
  // Picks a pop-up entry by the end of its text. A text without an entry fails before the
  // selection is made, so item 0 is never set.
  static void Choose(LWindow* d, PaneIDT popup, const std::string& text) {
    auto* button = dynamic_cast<LPopupButton*>(d->FindPaneByID(popup));
    ASSERT_NE(button, nullptr);
    const SInt32 item = ItemEndingWith(d, popup, text);
    ASSERT_GT(item, 0) << text;
    button->SetCurrentMenuItem(item);
  }
  // Puts the text in the field directly, without simulating key presses.
  static void Type(LWindow* d, PaneIDT field, const char* text) {
    LPane* pane = d->FindPaneByID(field);
    ASSERT_NE(pane, nullptr);
    pane->SetDescriptor(LStr255(text));
  }
};

TEST_F(PrintingDocumentSheets, PageSetUpChoosesThePaperAndOrientationAndThePrintSheetPrintsCopiesToTheFileChosen) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  ScriptedFilePanels panels;

  UPrinting::SetShownProc([](LWindow* d) {
    Choose(d, 'Papr', "US Letter");
    Press(d, 'Land');
    Press(d, 900);
  });
  ASSERT_TRUE(document->ObeyCommand(cmd_PageSetup, nullptr));

  const std::string pdf = File("sheet.pdf");
  // Queued before the command, because choosing to print to a file asks for the file through a
  // panel, and the script has to hold the answer by then.
  panels.QueueChoice(pdf);
  std::string lastDestination;
  // Replaces the page set-up answer. The print settings dialog is still handled by the fixture's
  // own hook, so this one deals with the print sheet.
  UPrinting::SetShownProc([&](LWindow* d) {
    auto* destination = dynamic_cast<LPopupButton*>(d->FindPaneByID('Prnt'));
    ASSERT_NE(destination, nullptr);
    lastDestination = ItemText(d, 'Prnt', destination->CountMenuItems());
    Choose(d, 'Prnt', "Print to file");
    Type(d, 'Copy', "2");
    Press(d, 900);
  });
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(lastDestination, "Print to file") << "offered after the printers";
  EXPECT_EQ(document->GetPrintSettings().GetCopies(), 2);
  EXPECT_EQ(document->GetLastPrintError(), "");
  const PrintedPage page = ReadPage(pdf, 72, File("sheet"));
  ASSERT_GT(page.width, 0);
  // The paper and the orientation were chosen in the page set-up and not in the sheet, so a page
  // of 792 by 612 shows that the choice was carried into the printout.
  EXPECT_NEAR(page.width, 792, 1) << "US Letter in landscape";
  EXPECT_NEAR(page.height, 612, 1);
}

TEST_F(PrintingDocumentSheets, ACancelledSheetOrARangeAfterTheChartPrintsNothing) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  ScriptedFilePanels panels;
  const std::string pdf = File("nothing.pdf");

  UPrinting::SetShownProc([](LWindow* d) {
    // The paper is changed before the cancel button is pressed; the empty format afterwards shows
    // that this change was dropped.
    Choose(d, 'Papr', "A3");
    Press(d, 901);
  });
  ASSERT_TRUE(document->ObeyCommand(cmd_PageSetup, nullptr));
  EXPECT_TRUE(TPrintPreferences::GetFormat().empty()) << "a cancelled page set-up keeps no paper";

  struct Case {
    const char* what;
    bool cancel;
    const char* from;
  };
  // A chart has a single page, so a range from 2 to 3 selects nothing. The sheet is accepted in
  // that case, yet no file may appear.
  const Case kCases[] = {{"cancelled", true, nullptr}, {"pages 2 to 3", false, "2"}};
  for (const Case& c : kCases) {
    panels.QueueChoice(pdf);
    UPrinting::SetShownProc([&](LWindow* d) {
      Choose(d, 'Prnt', "Print to file");
      if (c.from != nullptr) {
        Press(d, 'Rang');
        Type(d, 'From', c.from);
        // Control IDs have four characters, hence the two spaces that fill up the short name.
        Type(d, 'To  ', "3");
      }
      Press(d, c.cancel ? 901 : 900);
    });
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    EXPECT_FALSE(fs::exists(pdf)) << c.what;
  }
  // Left over from the last case, which accepted the sheet. It proves that the typed range reached
  // the settings, so the missing file was caused by the range.
  EXPECT_EQ(document->GetPrintSettings().GetFirstPage(), 2);
}

TEST_F(PrintingDocumentSheets, PrintOneCopyFromTheFileMenuPrintsTheFrontViewWhereTheSheetLastSentItWithoutASheet) {
  fApp->InstallEventHandlers();  // as Run does: the menu's choice reaches the target
  fApp->MakeMenuBar();
  TCorvantisDoc* back = NewDocument();
  const std::string backPdf = File("back.pdf");
  // The rear document gets a file of its own. If the menu command reached the wrong document, this
  // file would appear.
  back->GetPrintSettings().SetPrintToFile(backPdf);
  TCorvantisDoc* front = NewDocument();
  SetPrintValues(true, false);
  ScriptedFilePanels panels;

  // The front window printed once through the sheet: two copies to a file.
  const std::string pdf = File("front.pdf");
  panels.QueueChoice(pdf);
  int sheets = 0;
  UPrinting::SetShownProc([&](LWindow* d) {
    ++sheets;
    Choose(d, 'Prnt', "Print to file");
    Type(d, 'Copy', "2");
    Press(d, 900);
  });
  ASSERT_TRUE(front->ObeyCommand(cmd_Print, nullptr));
  ASSERT_EQ(sheets, 1);
  ASSERT_TRUE(fs::exists(pdf));
  // The first printout is removed, so a file found at this path later can come only from the
  // one-copy command.
  fs::remove(pdf);

  TScene* scene = front->GetScene();
  double width = 0.0, height = 0.0;
  scene->GetProjector()->GetFieldOfView(width, height, false);
  // Noted as a number because the settings dialog has already been shown once by the printout
  // above.
  const int dialogs = gDialogsShown;
  SInt16 item = 0;
  ASSERT_NE(testsupport::FindMenuItem(cmd_PrintOne, item, true), nullptr) << "an enabled item of the menu bar";
  // Goes through the menu and not directly to the document, so the way from the menu to the front
  // document is tested as well.
  ASSERT_TRUE(testsupport::ChooseMenuItem(cmd_PrintOne));
  EXPECT_EQ(sheets, 1) << "no sheet asks";
  EXPECT_EQ(gDialogsShown, dialogs) << "nor the settings dialog";
  // The sheet had set two copies. This command resets the number but keeps the destination, as the
  // file at the same path shows below.
  EXPECT_EQ(front->GetPrintSettings().GetCopies(), 1) << "one copy";
  EXPECT_EQ(front->GetLastPrintError(), "");
  EXPECT_FALSE(fs::exists(backPdf)) << "the window behind prints nothing";
  double afterWidth = 0.0, afterHeight = 0.0;
  scene->GetProjector()->GetFieldOfView(afterWidth, afterHeight, false);
  EXPECT_NEAR(afterWidth, width, 1e-9) << "the view is put back";

  // The front view's chart: A4 portrait, its pane framed from (50, 80) at 150 dots per inch.
  const PrintedPage page = ReadPage(pdf, 150, File("front"));
  ASSERT_GT(page.width, 0) << "the chart was printed";
  EXPECT_NEAR(page.width, 1240, 1);
  EXPECT_NEAR(page.height, 1754, 1);
  int dark = 0;
  for (int y = 100; y < page.height - 100; ++y) dark += page.IsDark(50, y) || page.IsDark(51, y) ? 1 : 0;
  EXPECT_GT(dark, (page.height - 200) * 9 / 10) << "the pane's left edge is framed";
}

class PrintingMessier : public PrintingOrion {
 protected:
  // Set in the constructor because SetUp, which reads it, runs after construction; the test body
  // would be too late.
  PrintingMessier() { fWithMessier = true; }
};

// Paper has no pictures: with the Messier layer's symbols on, each Messier object in the pane
// is marked by the small symbol of its kind, and nothing else on the page changes.
TEST_F(PrintingMessier, APrintoutMarksTheMessierObjectsWithTheirSymbolsWhenAsked) {
  TCorvantisDoc* document = OrionDocument();
  SetPrintValues(true, false);
  auto* layer = dynamic_cast<TImageLayer*>(document->GetSituation()->FindLayer(TImageLH::kMessierLayerID));
  ASSERT_NE(layer, nullptr);
  TImageOptions* options = layer->GetImageOptions();
  options->SetLayerOnImmediate(true);
  options->SetLabelsOnImmediate(true);
  TImageLH* handler = TImageLH::FindImageHandler(TImageLH::kMessierLayerID);
  ASSERT_NE(handler, nullptr);

  PrintedPage pages[2];
  // Both printouts share everything except the symbols option, so a pixel that differs between the
  // pages is due to the symbols. The plain page is stored at 0, the one with symbols at 1.
  for (bool symbols : {false, true}) {
    options->fSymbols = symbols;
    const std::string stem = symbols ? "messier-symbols" : "messier-plain";
    PrintToFileSheets sheets(File(stem + ".pdf"));
    ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
    ASSERT_EQ(document->GetLastPrintError(), "");
    pages[symbols ? 1 : 0] = ReadPage(File(stem + ".pdf"), 150, File(stem));
    ASSERT_GT(pages[symbols ? 1 : 0].width, 0);
  }
  // The pages are compared pixel by pixel below, which needs rows of the same length.
  ASSERT_EQ(pages[0].width, pages[1].width);

  // Where the pane puts each Messier object (the one pane, scaled from the screen as above;
  // the tall pane shows more of the sky than the screen).
  TScene* scene = document->GetScene();
  FRect extent;
  scene->GetFExtent(extent);
  constexpr double kPageScale = 150 / 300.0;
  const double paneWidth = (2480 - 200) * kPageScale, paneLeft = 100 * kPageScale, paneTop = 160 * kPageScale;
  // No legend is printed here, so the pane keeps its full height, unlike in the star position
  // test.
  const double paneHeight = (3508 - 260) * kPageScale;
  const double scale = paneWidth / (extent.right - extent.left);
  std::vector<std::pair<long, FPoint>> spots;
  // Objects are numbered from 1, and the number doubles as the Messier number in the checks for 42
  // and 78. Objects the view cannot project are skipped.
  for (long number = 1; number <= handler->GetLastIndex(); ++number) {
    FPoint onScreen;
    if (!scene->CoordSphere2Window(kJ2000Coordinates, handler->GetImageObject(number)->GetCentre(), onScreen)) continue;
    // The point takes its vertical coordinate first, then the horizontal one. The scaling is the
    // usual one from the screen's centre to the pane's.
    spots.emplace_back(number, FPoint(float(paneTop + paneHeight / 2.0 + (onScreen.v - (extent.top + extent.bottom) / 2.0) * scale),
                                      float(paneLeft + paneWidth / 2.0 + (onScreen.h - (extent.left + extent.right) / 2.0) * scale)));
  }
  // A symbol is a few dots across; 20 degrees from the pane's centre the page strays some
  // dots from the scaled screen (see above), hence the wide circle.
  constexpr double kNear = 28.0;
  int near[2] = {0, 0}, elsewhere = 0;
  for (int y = 0; y < pages[0].height; ++y)
    for (int x = 0; x < pages[0].width; ++x) {
      // Compares the three channels of one pixel on both pages and passes over equal ones, so the
      // search through the objects runs only for pixels that changed.
      if (std::equal(pages[0].At(x, y), pages[0].At(x, y) + 3, pages[1].At(x, y))) continue;
      bool counted = false;
      // All objects are tried without stopping at the first, so a changed pixel near two of them
      // counts for both. It goes to the stray count only when no object is within the radius.
      for (const auto& [number, at] : spots)
        if (std::hypot(x - at.h, y - at.v) < kNear) {
          if (number == 42) ++near[0];
          if (number == 78) ++near[1];
          counted = true;
        }
      if (!counted) ++elsewhere;
    }
  EXPECT_GT(near[0], 4) << "M42's symbol";
  EXPECT_GT(near[1], 4) << "M78's symbol";
  // No tolerance: a label, star or line that moved when the symbols were switched on would show up
  // here.
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
