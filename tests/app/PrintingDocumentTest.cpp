// A document's sky view printed as a chart: the print command of the document, the sheets
// answered by the test with "Print to file", and the PDF read back through pdftoppm.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/TTessaryProduct.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TPrintPreferences.h"
#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "framework/LPrintSettings.h"
#include "framework/UPrinting.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDegrees = M_PI / 180.0;

// The sheets as a user who prints to the file the test names.
class PrintToFileSheets : public UPrinting::Sheets {
 public:
  explicit PrintToFileSheets(std::string path) : fPath(std::move(path)) { UPrinting::InstallSheets(this); }
  ~PrintToFileSheets() override { UPrinting::InstallSheets(nullptr); }
  bool AskPageSetup(LPrintSettings&) override {
    ++fPageSetups;
    return true;
  }
  bool AskPrintJob(LPrintSettings& settings) override {
    ++fPrintJobs;
    fOrientation = settings.GetPageOrientation();
    if (!fAccept) return false;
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
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return rgb.data() + (std::size_t(y) * width + x) * 3; }
  bool IsDark(int x, int y) const {
    const unsigned char* p = At(x, y);
    return p[0] + p[1] + p[2] < 3 * 128;
  }
};

Picture ReadPage(const std::string& pdf, int dotsPerInch, const std::string& stem) {
  Picture picture;
  const std::string command = "pdftoppm -r " + std::to_string(dotsPerInch) + " -f 1 -l 1 -singlefile \"" + pdf +
                              "\" \"" + stem + "\" 2>/dev/null";
  if (std::system(command.c_str()) != 0) return picture;
  std::ifstream in(stem + ".ppm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  if (magic != "P6" || maximum != 255) return Picture{};
  picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
  return picture;
}

std::string TextOf(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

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
SeenAlert gAlert;

SInt32 RecordAlert(SInt16, SInt16, const LStr255& message, const LStr255& explanation, SInt16, SInt16, SInt16,
                   LWindow*) {
  ++gAlert.count;
  gAlert.message = TextOf(message);
  gAlert.explanation = TextOf(explanation);
  return UAskUser::kStandardButtonAnswer;
}

bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

class PrintingDocument : public ApplicationTest {
 protected:
  PrintingDocument() : ApplicationTest("printing-documents") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }

  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    // 2000 January 2, 0h UT: night at the new document's place.
    situation->GetTime()->SetJulianDirect(2451545.5, true);
    return document;
  }

  void SetPrintValues(bool onePane, bool legend, bool fullSky = false) {
    TPrintPreferences::Values values = TPrintPreferences::Get();
    values.onePane = onePane;
    values.legend = legend;
    values.fullSky = fullSky;
    values.withPreset = false;
    values.fieldOfView[0] = 60.0 * kDegrees;
    values.fieldOfView[1] = 1.5 * kDegrees;
    values.fieldOfView[2] = 8.0 * kDegrees;
    TPrintPreferences::Set(values);
  }

  std::string File(const std::string& name) const { return (fs::path(fFiles.Path()) / name).string(); }

  testsupport::ScratchFolder fFiles{"printing-documents-files"};
};

TEST_F(PrintingDocument, ThePrintCommandWritesAOnePaneChartToTheFileAndPutsTheDocumentBack) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  TScene* scene = document->GetScene();
  scene->SetFieldOfView(60.0 * kDegrees, 40.0 * kDegrees);
  double width = 0.0, height = 0.0;
  scene->GetProjector()->GetFieldOfView(width, height, false);
  SDimension16 size;
  scene->GetFrameSize(size);

  const std::string pdf = File("one.pdf");
  PrintToFileSheets sheets(pdf);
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
  const Picture page = ReadPage(pdf, 150, File("one"));
  ASSERT_GT(page.width, 0);
  EXPECT_NEAR(page.width, 1240, 1) << "A4 portrait";
  EXPECT_NEAR(page.height, 1754, 1);
  int dark = 0;
  for (int y = 100; y < page.height - 100; ++y) dark += page.IsDark(50, y) || page.IsDark(51, y) ? 1 : 0;
  EXPECT_GT(dark, (page.height - 200) * 9 / 10) << "the pane's left edge is framed";
  EXPECT_FALSE(page.IsDark(30, 800)) << "white paper outside the pane";
}

TEST_F(PrintingDocument, ACancelledSheetPrintsNothing) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, false);
  const std::string pdf = File("none.pdf");
  PrintToFileSheets sheets(pdf);
  sheets.fAccept = false;
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(sheets.fPrintJobs, 1);
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintingDocument, ThreePanesPrintInLandscape) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(false, true);
  const std::string pdf = File("three.pdf");
  PrintToFileSheets sheets(pdf);
  ASSERT_TRUE(document->ObeyCommand(cmd_Print, nullptr));
  EXPECT_EQ(sheets.fOrientation, LPrintSettings::kLandscape);
  EXPECT_EQ(document->GetLastPrintError(), "");
  const Picture page = ReadPage(pdf, 72, File("three"));
  ASSERT_GT(page.width, 0);
  EXPECT_NEAR(page.width, 842, 1);
  EXPECT_NEAR(page.height, 595, 1);
}

TEST_F(PrintingDocument, AFailedPrintoutIsReportedLeavesNoFileAndPutsTheDocumentBack) {
  TCorvantisDoc* document = NewDocument();
  SetPrintValues(true, true);
  // Printing stops the time for the chart; the document's own flowing time comes back.
  document->GetSituation()->GetTime()->SetFlowState(kFlowForward);
  const std::string pdf = File("no such folder/chart.pdf");
  PrintToFileSheets sheets(pdf);
  gAlert = SeenAlert{};
  UAskUser::SetAskUserProc(RecordAlert);
  document->ObeyCommand(cmd_Print, nullptr);
  UAskUser::SetAskUserProc(nullptr);

  EXPECT_NE(document->GetLastPrintError(), "");
  EXPECT_EQ(gAlert.count, 1);
  EXPECT_NE(gAlert.message.find("could not be printed"), std::string::npos) << gAlert.message;
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_TRUE(fs::is_empty(fFiles.Path())) << "no partial file is left";
  EXPECT_EQ(document->GetSituation()->GetTime()->GetFlowState(), kFlowForward);
  EXPECT_FALSE(document->GetScene()->IsPrintingOrOffscreen());
}

TEST_F(PrintingDocument, EachPanesFlipBoxesGiveItsFlipCode) {
  TCorvantisDoc* document = NewDocument();
  struct Case {
    bool first, second;  // 'FHo', 'FVe'
    SInt32 code;
  };
  constexpr Case kCases[] = {{true, false, 5809}, {false, true, 5810}, {true, true, 5811}, {false, false, 5812}};
  for (const Case& c : kCases) EXPECT_EQ(document->GetPrintFlipMessage(c.first, c.second), c.code);
}

TEST_F(PrintingDocument, WithoutALockedSelectionTheLegendHasNoNameLineAndNoEmptyLine) {
  TCorvantisDoc* document = NewDocument();
  LStr255 left, right;
  TCorvantisDoc::GetLeftLegendString(document->GetScene(), nullptr, left);
  document->GetRightLegendString(document->GetScene(), nullptr, right);
  const std::vector<std::string> leftLines = Lines(left);
  const std::vector<std::string> rightLines = Lines(right);
  ASSERT_EQ(leftLines.size(), 3u) << TextOf(left);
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
  EXPECT_FALSE(TPrintPreferences::GetFormat().empty()) << "kept with the preferences";

  TCorvantisDoc* second = NewDocument();
  ASSERT_TRUE(second->ObeyCommand(cmd_Print, nullptr));
  const Picture page = ReadPage(pdf, 72, File("letter"));
  ASSERT_GT(page.width, 0);
  EXPECT_NEAR(page.width, 612, 1);
  EXPECT_NEAR(page.height, 792, 1);
}

}  // namespace
