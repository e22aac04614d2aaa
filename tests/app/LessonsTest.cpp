// Lessons in the running program: the sky window's Lessons tab holds the conductor panel;
// its view opens on the lesson index generated from the template, and the links of a lesson
// page, clicked through the view's hit test, turn the sky (the gaze, the date, the
// observer). What a lesson may not do does nothing: a shell script in the lesson, a page
// outside the lessons folder, a menu command outside the lessons' list, commands on a page
// the program loaded rather than a click.
//
// The test's lessons folder is written by the test; the shipped lessons (data/lessons) are
// checked as they stand in the source tree, which the build copies unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "location/TPlanetLocation.h"
#include "presentation/lessons/LessonFolders.h"
#include "presentation/lessons/TConductorHTMLView.h"
#include "presentation/lessons/TConductorPanel.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "selection/TSelection.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/support/BuildFolders.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"

namespace {

// 2027 January 15, 21:00 UT: Orion high in the south-east at latitude 45 N on the meridian
// of Greenwich.
constexpr double kWinterEvening = 2461421.375;
// The date of the test lesson's sky document.
constexpr double kLessonDate = 2461400.5;

class PageLoads : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == THTMLView::kPageLoadedMessage) ++count;
  }
  int count = 0;
};

class Lessons : public ApplicationTest {
 protected:
  Lessons() : ApplicationTest("lessons") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fLessons = fFiles.MakeFolder("Lessons");
    LessonFolders::SetLessonFolderForTesting(LFile(fLessons));
    fFiles.Write("Lessons/index.html", "<html><body><p>The folder's own index</p></body></html>");
    fFiles.Write("Lessons/index-template.html",
                 "<html><body><h1>Index</h1><ul><!--LESSONS-BEGIN--><li><a href=\"@LESSON-FOLDER@/index.html\">"
                 "@LESSON-NAME@</a></li><!--LESSONS-END--></ul></body></html>");
    fFiles.Write("Lessons/Sky Tour/index.html", SkyPage());
    fFiles.Write("Lessons/Sky Tour/second.html", "<html><body><p>second page</p></body></html>");
    fFiles.Write("Lessons/Sky Tour/run.sh", "#!/bin/sh\ntouch \"$0.ran\"\n");
    std::filesystem::permissions(fFiles.PathTo("Lessons/Sky Tour/run.sh"), std::filesystem::perms::owner_all);
    fFiles.Write("Lessons/No Page/notes.html", "<p>no index page here</p>");
    fFiles.Write("Lessons/plain file.html", "<p>a file, not a lesson</p>");
    fFiles.Write("Outside/outside.html", "<html><body><a href='cv:jd=2451545;'>outside command</a></body></html>");
    TConductorHTMLView::ForgetRefusals();
  }

  void TearDown() override {
    LessonFolders::SetLessonFolderForTesting(LFile());
    InstallAlertScript("");
    ApplicationTest::TearDown();
  }

  std::string SkyPage() const {
    return "<html><body><h1>Sky tour</h1>"
           "<p><a href='cv:latlong=45,0;cv:jd=" + std::to_string(kWinterEvening) + ";'>evening</a></p>"
           "<p><a href='cv:centre=Betelgeuse;'>betelgeuse</a></p>"
           "<p><a href='cv:centre=No Such Star;cv:fov=30;'>twocommands</a></p>"
           "<p><a href='cv:localtime=20:75:00;'>seventyfive</a></p>"
           "<p><a href='cv:altaz=180,30;'>south</a></p>"
           "<p><a href='cv:command=6101;'>zoomout</a></p>"
           "<p><a href='cv:command=105;'>save</a></p>"
           "<p><a href='cv:command=4007;'>savepreferences</a></p>"
           "<p><a href='run.sh'>script</a></p>"
           "<p><a href='../../Outside/outside.html'>outside</a></p>"
           "<p><a href='second.html'>second</a></p>"
           "<p><a href='cv:page=second.html;'>pageform</a></p>"
           "<p><a href='HTTPS://Example.org/Orion_Page'>web</a></p>"
           "<p><a href='https://example.org/new' target='_blank'>newwindow</a></p>"
           "<p><a href='ftp://example.org/file'>ftp</a></p>"
           "<p><a href='cv:textlarger=;'>larger</a></p>"
           "<p><a href='cv:refresh=;'>again</a></p>"
           "</body></html>";
  }

  // Starts the program, opens the Lessons tab and finds the lesson view.
  void Start() {
    ASSERT_TRUE(InstallAlertScript("ok,ok,ok,ok,ok,ok"));
    fApp->MakeMenuBar();
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    auto* tabs = dynamic_cast<TSceneTabs*>(fScene->GetWindow()->FindPaneByID('TabP'));
    ASSERT_NE(tabs, nullptr);
    const SInt32 tab = tabs->GetTabIndex(LStr255(10132, 14));
    ASSERT_GT(tab, 0) << "a Lessons tab";
    tabs->SetSelectedTabButtonByIndex(tab, false);
    tabs->Expand(false);
    fPanel = dynamic_cast<TConductorPanel*>(fScene->GetWindow()->FindPaneByID(TConductorPanel::class_ID));
    ASSERT_NE(fPanel, nullptr);
    fView = dynamic_cast<TConductorHTMLView*>(fPanel->GetHTMLView());
    ASSERT_NE(fView, nullptr);
    fView->AddListener(&fLoads);
  }

  // Clicks the link whose text is the word, through the view's hit test.
  void ClickLink(const std::string& word) {
    fView->LayOutPage();
    for (const HTMLViewEngine::Box& box : fView->GetEngine()->GetBoxes()) {
      if (box.link < 0 || box.text != word) continue;
      const Point local = fView->LocalPointOfPage(box.left + 2, box.top + 2);
      EXPECT_TRUE(fView->ClickAtLocalPoint(local)) << word;
      return;
    }
    ADD_FAILURE() << "no link " << word << " on " << fView->GetEngine()->GetAddress();
  }
  void OpenSkyTour() {
    fView->LoadURL(fFiles.PathTo("Lessons/Sky Tour/index.html"));
    ASSERT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/index.html"));
  }
  // As the space bar does: the sky's animations (place, field, gaze) finish at once.
  void FinishAnimations() {
    EventRecord event{};
    TCorvantisDoc::PeekAtKeyBoardDownEvent(' ', event);
    TCorvantisDoc::PeekAtKeyBoardUpEvent(' ', event);
    fScene->Draw(nullptr);
  }
  std::string Page() const { return HTMLViewEngine::PathOfAddress(fView->GetEngine()->GetAddress()); }
  double Date() const { return fSituation->GetTime()->GetJulianDate(); }
  LControl* Control(PaneIDT id) const { return dynamic_cast<LControl*>(fPanel->FindPaneByID(id)); }
  std::string LockedName() const {
    const TSelection* locked = fScene->GetLockedSelection();
    if (locked == nullptr) return {};
    LStr255 name;
    locked->GetName(name, fSituation);
    return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
  }
  // Writes the window's document as the test lesson's sky document, at the lesson's date.
  void WriteLessonDocument() {
    TFlowingTime::SetJulianDateViaValueList(fSituation, kLessonDate, 0);
    TCorvantisDoc* document = TCorvantisDoc::GetCorvantisDocFromSituation(fSituation);
    ASSERT_NE(document, nullptr);
    TValueList list(1, 2);
    document->WriteToValueList(&list);
    list.WriteToFile(LFile(fFiles.PathTo("Lessons/Sky Tour/index.html") + LessonFolders::SkyDocumentExtension()));
  }

  testsupport::ScratchFolder fFiles{"lesson-files"};
  std::string fLessons;
  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TConductorPanel* fPanel = nullptr;
  TConductorHTMLView* fView = nullptr;
  PageLoads fLoads;
};

TEST_F(Lessons, ThePanelOpensOnTheIndexGeneratedFromTheTemplate) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  LFile generated;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255("index.html"), generated, false), noErr);
  std::string path;
  generated.GetFileSystemPath(path);
  std::ifstream in(path);
  const std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One link for the one folder with its page; none for a folder without it, none for a file.
  EXPECT_NE(index.find("<li><a href=\"Sky Tour/index.html\">Sky Tour</a></li>"), std::string::npos) << index;
  EXPECT_EQ(index.find("No Page"), std::string::npos);
  EXPECT_EQ(index.find("plain file"), std::string::npos);
  EXPECT_EQ(index.find("LESSONS-"), std::string::npos);

  // The view shows it on its first show, as the folder's own index so that its links work.
  EXPECT_TRUE(fView->IsDefaultPageShown());
  EXPECT_EQ(Page(), fLessons + "/index.html");
  fView->LayOutPage();
  EXPECT_FALSE(Control('Back')->IsEnabled());
  ClickLink("Tour");
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/index.html"));
  EXPECT_TRUE(Control('Back')->IsEnabled()) << "after a new page";
  // A plain desktop edition has no slides to remove.
  EXPECT_FALSE(Control('KilA')->IsVisible());
  EXPECT_FALSE(Control('KilA')->IsEnabled());
  // Showing the view again loads nothing.
  const int loads = fLoads.count;
  fView->Hide();
  fView->Show();
  EXPECT_EQ(fLoads.count, loads);
}

// The Lessons tab opens at the width the preferences keep for it (factory 380), kept within
// 280 to 600 pixels, the widths the user may drag it to.
TEST_F(Lessons, TheTabOpensAtThePreferredWidthWithinItsLimits) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  ASSERT_NE(fPanel->GetTabButton(), nullptr);
  EXPECT_EQ(fPanel->GetTabButton()->GetPanelSize(), 380);
  EXPECT_EQ(fPanel->GetTabButton()->GetMaxPanelSize(), 600);

  const struct {
    SInt16 preferred;
    UInt16 opens;
  } cases[] = {{450, 450}, {9000, 600}, {100, 280}, {-20, 280}};
  for (const auto& c : cases) {
    fApp->GetPreferences().panelSizeCoPl = c.preferred;
    TCorvantisDoc* document = fApp->MakeNewDocument();
    ASSERT_NE(document, nullptr);
    auto* panel = dynamic_cast<TConductorPanel*>(document->GetWindow()->FindPaneByID(TConductorPanel::class_ID));
    ASSERT_NE(panel, nullptr) << c.preferred;
    ASSERT_NE(panel->GetTabButton(), nullptr);
    EXPECT_EQ(panel->GetTabButton()->GetPanelSize(), c.opens) << c.preferred;
  }
}

TEST_F(Lessons, ATemplateWithoutTheStartMarkerIsCopiedUnchangedAndEachRunReplacesTheIndex) {
  if (!StartedUp()) return;
  const std::string plain = "<html><body><p>@LESSON-NAME@ stays</p></body></html>";
  fFiles.Write("Lessons/index-template.html", plain);
  TConductorIndexHelper::CreateScriptIndexFromTemplate();
  LFile generated;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255("index.html"), generated, false), noErr);
  std::string path;
  generated.GetFileSystemPath(path);
  auto read = [&path] {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(), plain);
  // The marked part without its end: what came before the start marker, then nothing.
  fFiles.Write("Lessons/index-template.html", "head<!--LESSONS-BEGIN-->never closed");
  TConductorIndexHelper::CreateScriptIndexFromTemplate();
  EXPECT_EQ(read(), "head");
  fFiles.Write("Lessons/index-template.html", "A<!--LESSONS-BEGIN-->[@LESSON-NAME@]<!--LESSONS-END-->B");
  TConductorIndexHelper::CreateScriptIndexFromTemplate();
  EXPECT_EQ(read(), "AB") << "a link template without the folder placeholder writes nothing";
  fFiles.Write("Lessons/index-template.html",
               "A<!--LESSONS-BEGIN-->(@LESSON-FOLDER@|@LESSON-NAME@)<!--LESSONS-END-->B");
  TConductorIndexHelper::CreateScriptIndexFromTemplate();
  EXPECT_EQ(read(), "A(Sky Tour|Sky Tour)B");
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(Lessons, CommandLinksTurnTheSkyInOrder) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  OpenSkyTour();
  ClickLink("evening");
  FinishAnimations();
  auto* place = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(place, nullptr);
  EXPECT_NEAR(place->GetLatitude(), 45.0 * kRadiansPerDegree, 1e-6);
  EXPECT_NEAR(place->GetLongitude(), 0.0, 1e-6);
  EXPECT_NEAR(Date(), kWinterEvening, 1e-6);

  ClickLink("betelgeuse");
  EXPECT_EQ(LockedName(), "Betelgeuse");

  // The first command finds no star; the second still runs.
  ClickLink("twocommands");
  FinishAnimations();
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, false);
  EXPECT_NEAR(height, 30.0 * kRadiansPerDegree, 0.5 * kRadiansPerDegree);

  // 20:75:00 is set as 20:59:00 local time; the observer's civil clock says so.
  ClickLink("seventyfive");
  OstrelDateTimeRec civil;
  place = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  place->GetCivilDate(civil);
  EXPECT_EQ(civil.hour, 20);
  EXPECT_EQ(civil.minute, 59);
  EXPECT_EQ(civil.second, 0);

  // Due south, 30 degrees up.
  ClickLink("south");
  const TSelection* locked = fScene->GetLockedSelection();
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/index.html")) << "command links leave the page";
  EXPECT_TRUE(TConductorHTMLView::GetRefusals().empty());
}

TEST_F(Lessons, OnlyTheLessonsMenuCommandsRun) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  OpenSkyTour();
  fScene->SetFieldOfView(20.0 * kRadiansPerDegree, 20.0 * kRadiansPerDegree);
  // The panel shows: its view has the keys, and the command goes from there.
  EXPECT_EQ(fPanel->GetTargetWeShouldUse(), fView);
  LCommander::SwitchTarget(fView);
  double before = 0.0, after = 0.0, width = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, before, false);
  ClickLink("zoomout");
  fScene->GetProjector()->GetFieldOfView(width, after, false);
  EXPECT_GT(after, before) << "zoom out is a lesson's command";
  for (const char* refused : {"save", "savepreferences"}) {
    TConductorHTMLView::ForgetRefusals();
    ClickLink(refused);
    ASSERT_EQ(TConductorHTMLView::GetRefusals().size(), 1u) << refused;
    EXPECT_NE(TConductorHTMLView::GetRefusals()[0].find("menu command"), std::string::npos);
  }
}

TEST_F(Lessons, ScriptsPagesOutsideAndOtherSchemesDoNothing) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  OpenSkyTour();
  const double date = Date();
  struct Case {
    const char* link;
    const char* why;
  } const cases[] = {
      {"script", "no page, picture or sky document"},
      {"outside", "outside the lessons folder"},
      {"ftp", "does not open"},
  };
  for (const Case& c : cases) {
    TConductorHTMLView::ForgetRefusals();
    ClickLink(c.link);
    EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/index.html")) << c.link;
    ASSERT_EQ(TConductorHTMLView::GetRefusals().size(), 1u) << c.link;
    EXPECT_NE(TConductorHTMLView::GetRefusals()[0].find(c.why), std::string::npos) << c.link;
  }
  EXPECT_FALSE(std::filesystem::exists(fFiles.PathTo("Lessons/Sky Tour/run.sh.ran")));
  EXPECT_TRUE(OpenedAddresses().empty());
  EXPECT_EQ(Date(), date);

  // A page outside, loaded by the program, is not shown; its commands never run.
  fView->LoadURL(fFiles.PathTo("Outside/outside.html"));
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/index.html"));
  // Commands that arrive other than by a click on a lesson page run nothing.
  EXPECT_FALSE(fView->ShouldHTMLViewDisplayURL("cv:jd=2451545;", HTMLViewEngine::Navigation::kOther));
  EXPECT_FALSE(fView->ShouldHTMLViewDisplayURL("cv:jd=2451545;", HTMLViewEngine::Navigation::kBackForward));
  EXPECT_EQ(Date(), date);
}

TEST_F(Lessons, WebLinksGoToTheBrowserAsWrittenAndPagesOpenInTheView) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  OpenSkyTour();
  ClickLink("web");
  ClickLink("newwindow");
  EXPECT_EQ(OpenedAddresses(),
            (std::vector<std::string>{"HTTPS://Example.org/Orion_Page", "https://example.org/new"}));
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/index.html"));
  const int loads = fLoads.count;
  ClickLink("second");
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/second.html"));
  EXPECT_EQ(fLoads.count, loads + 1) << "one load, one message";
  fView->GoBack();
  ClickLink("pageform");
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/second.html"));
  fView->GoBack();
  EXPECT_EQ(fLoads.count, loads + 4);
  ClickLink("larger");
  EXPECT_TRUE(fView->GetEngine()->GetTextZoom() > 1.0);
}

TEST_F(Lessons, APagesSkyDocumentOpensOnLoadAndReloadBringsItBack) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  WriteLessonDocument();
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  OpenSkyTour();
  EXPECT_NEAR(Date(), kLessonDate, 1e-6) << "the page's sky document";
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  Control('Reld')->SimulateHotSpotClick(1);
  EXPECT_NEAR(Date(), kLessonDate, 1e-6) << "reload re-applies it";
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  ClickLink("again");
  EXPECT_NEAR(Date(), kLessonDate, 1e-6) << "so does a refresh link";

  // A sky-document link applies the document and leaves the page.
  fFiles.Write("Lessons/Sky Tour/linked.html",
               "<html><body><a href='index.html" + LessonFolders::SkyDocumentExtension() + "'>apply</a></body></html>");
  fView->LoadURL(fFiles.PathTo("Lessons/Sky Tour/linked.html"));
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  ClickLink("apply");
  EXPECT_NEAR(Date(), kLessonDate, 1e-6);
  EXPECT_EQ(Page(), fFiles.PathTo("Lessons/Sky Tour/linked.html"));
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Title(const LWindow* window) {
  Str255 text;
  window->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A page's sky document sets up the sky, but the window's document does not become the
// lesson's file: it is untitled, and saving asks where to instead of writing into the
// lessons folder. The user's own file, when the window had one, is left alone.
TEST_F(Lessons, APagesSkyDocumentLeavesTheWindowUntitledSoSavingAsksWhere) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  TCorvantisDoc* document = TCorvantisDoc::GetCorvantisDocFromSituation(fSituation);
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  ASSERT_NE(window, nullptr);
  WriteLessonDocument();
  const std::string lessonDocument = fFiles.PathTo("Lessons/Sky Tour/index.html") + LessonFolders::SkyDocumentExtension();
  const std::string lessonBytes = Contents(lessonDocument);
  ASSERT_FALSE(lessonBytes.empty());

  // An untitled window keeps its title.
  ASSERT_EQ(document->GetFile(), nullptr);
  const std::string untitled = Title(window);
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  OpenSkyTour();
  EXPECT_NEAR(Date(), kLessonDate, 1e-6) << "the sky takes the page's document";
  EXPECT_EQ(document->GetFile(), nullptr);
  EXPECT_FALSE(document->IsSpecified());
  EXPECT_EQ(Title(window), untitled);

  // A window showing the user's own file lets it go, untouched, and goes untitled.
  const std::string mine = fFiles.PathTo("Mine.corvantis");
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  {
    TValueList list(1, 2);
    document->WriteToValueList(&list);
    list.WriteToFile(LFile(mine));
  }
  const std::string mineBytes = Contents(mine);
  ASSERT_TRUE(document->BecomeFile(LFile(mine), false, false, true));
  ASSERT_NE(document->GetFile(), nullptr);
  EXPECT_NE(Title(window).find("Mine"), std::string::npos);
  Control('Reld')->SimulateHotSpotClick(1);
  EXPECT_NEAR(Date(), kLessonDate, 1e-6);
  EXPECT_EQ(document->GetFile(), nullptr);
  EXPECT_FALSE(document->IsSpecified());
  EXPECT_EQ(Title(window).find("Mine"), std::string::npos);
  EXPECT_EQ(Title(window).rfind("Untitled", 0), 0u) << Title(window);

  // Save asks for a place (a file, not a favourite, on the window's question); cancelled,
  // nothing is written anywhere.
  ScriptedFilePanels panels;
  TFlowingTime::SetJulianDateViaValueList(fSituation, kWinterEvening, 0);
  ASSERT_TRUE(InstallAlertScript("other"));
  EXPECT_TRUE(document->ObeyCommand(cmd_Save, nullptr));
  ASSERT_EQ(panels.fSaveDialogs.size(), 1u) << "the save sheet";
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionCancel, ""), noErr);
  EXPECT_EQ(Contents(lessonDocument), lessonBytes);
  EXPECT_EQ(Contents(mine), mineBytes);
  EXPECT_EQ(document->GetFile(), nullptr);
}

TEST_F(Lessons, LinkLengthsAndACommandLinkWithoutASkyWindow) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  OpenSkyTour();
  const std::string command = "cv:jd=2451545;";
  // Padded at the front: "any text" may come before the commands.
  const std::string longest = std::string(2047 - command.size(), 'x') + command;
  const double date = Date();
  EXPECT_FALSE(fView->ShouldHTMLViewDisplayURL("x" + longest, HTMLViewEngine::Navigation::kLinkClicked));
  EXPECT_EQ(Date(), date) << "2048 characters are refused unread";
  EXPECT_FALSE(fView->ShouldHTMLViewDisplayURL(longest, HTMLViewEngine::Navigation::kLinkClicked));
  EXPECT_NEAR(Date(), 2451545.0, 1e-6) << "2047 are read";

  // Without an active sky window the link is no command: the file test refuses its scheme.
  TScene::SwitchActiveScene(nullptr);
  if (TScene::GetActiveScene() == nullptr) {
    TConductorHTMLView::ForgetRefusals();
    EXPECT_FALSE(fView->ShouldHTMLViewDisplayURL("cv:jd=2440000;", HTMLViewEngine::Navigation::kLinkClicked));
    EXPECT_NEAR(Date(), 2451545.0, 1e-6);
    ASSERT_EQ(TConductorHTMLView::GetRefusals().size(), 1u);
    EXPECT_NE(TConductorHTMLView::GetRefusals()[0].find("does not open"), std::string::npos);
  }
}

// The shipped lessons, as data/lessons holds them: the index lists "Orion in winter", and
// its page's sky document turns the sky to Orion on a winter evening.
TEST_F(Lessons, TheShippedOrionLessonTurnsTheSkyToOrion) {
  if (!StartedUp()) return;
  const std::string shipped = testsupport::SourceFolder() + "/data/lessons";
  LessonFolders::SetLessonFolderForTesting(LFile(shipped));
  Start();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Page(), shipped + "/index.html");
  ClickLink("Orion");
  ASSERT_EQ(Page(), shipped + "/Orion in winter/index.html");
  // Its sky document: a January evening, the view on Betelgeuse.
  EXPECT_EQ(LockedName(), "Betelgeuse");
  OstrelDateTimeRec civil;
  fSituation->GetLocation()->GetCivilDate(civil);
  EXPECT_EQ(civil.month, 1);
  ClickLink("Rigel");
  EXPECT_EQ(LockedName(), "Rigel");

  // The space between the two words of "The belt" is the link's too.
  fView->LayOutPage();
  const auto& boxes = fView->GetEngine()->GetBoxes();
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    if (boxes[i - 1].text != "The" || boxes[i].text != "belt" || boxes[i].link < 0) continue;
    const int gap = (boxes[i - 1].left + boxes[i - 1].width + boxes[i].left) / 2;
    EXPECT_TRUE(fView->ClickAtLocalPoint(fView->LocalPointOfPage(gap, boxes[i].top + 2)));
    EXPECT_EQ(LockedName(), "Alnilam");
    return;
  }
  ADD_FAILURE() << "no link \"The belt\"";
}

}  // namespace

namespace {

// Not a check: with CORVANTIS_WRITE_ORION_DOCUMENT set to a path, writes the shipped Orion
// lesson's sky document there (latitude 45 N on the meridian of Greenwich, 2027 January 15
// at 21:00 UT, the view on Betelgeuse 50 degrees high), as an author saves one from the
// program. data/lessons/Orion in winter/index.html.corvantis was written so, then trimmed by
// data/lessons/trim_sky_document.py to the time, the place, the gaze, the field and the lock.
TEST_F(Lessons, WriteTheOrionSkyDocumentWhenAsked) {
  const char* target = std::getenv("CORVANTIS_WRITE_ORION_DOCUMENT");
  if (target == nullptr || !StartedUp()) GTEST_SKIP() << "only when asked";
  Start();
  if (HasFatalFailure()) return;
  fFiles.Write("Lessons/Orion/index.html",
               "<html><body><a href='cv:latlong=45,0;cv:jd=" + std::to_string(kWinterEvening) +
                   ";cv:centre=Betelgeuse;cv:fov=50;'>set</a></body></html>");
  fView->LoadURL(fFiles.PathTo("Lessons/Orion/index.html"));
  ClickLink("set");
  FinishAnimations();
  ASSERT_EQ(LockedName(), "Betelgeuse");
  TCorvantisDoc* document = TCorvantisDoc::GetCorvantisDocFromSituation(fSituation);
  ASSERT_NE(document, nullptr);
  TValueList list(1, 2);
  document->WriteToValueList(&list);
  list.WriteToFile(LFile(std::string(target)));
}

}  // namespace
