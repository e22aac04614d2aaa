// The application's commands through the started application: their menu status before and
// after a document exists, what obeying them changes, and the addresses the help items open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/THelpHTMLView.h"
#include "app/THelpWindow.h"
#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "platform/HTMLViewEngine.h"
#include "app/AlertScript.h"
#include "scene/TPluginHost.h"
#include "internet/UNetscape.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "framework/LMenuBar.h"
#include "framework/LControl.h"
#include "location_dialog/TLocationDialog.h"
#include "render/LWindow.h"
#include "framework/MenuIDs.h"

namespace {

std::vector<std::string> sOpened;
bool RememberURL(const std::string& url) {
  sOpened.push_back(url);
  return true;
}

struct Status {
  bool enabled = false;
  bool usesMark = false;
  UInt16 mark = 0;
  std::string name;
};

class ApplicationCommands : public ApplicationTest {
 protected:
  ApplicationCommands() : ApplicationTest("app-commands") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    UNetscape::SetBrowserOpener(&RememberURL);
    // A fresh internet object in place of the start's own.
    delete gInternetConnection;
    gInternetConnection = new UNetscape;
    sOpened.clear();
    fApp->MakeMenuBar();
    fApp->Initialize();
  }
  void TearDown() override {
    gPlugins = nullptr;
    delete gInternetConnection;
    gInternetConnection = nullptr;
    UNetscape::SetBrowserOpener(nullptr);
    ApplicationTest::TearDown();
    ResetMenuIDs();
    // The scratch data folder is gone: later tests must not find it cached.
    UOptions::ForgetFolders();
  }

  Status StatusOf(CommandT command) {
    Status s;
    Boolean enabled = true, usesMark = true;
    UInt16 mark = 99;
    Str255 name = {0};
    fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
    s.enabled = enabled;
    s.usesMark = usesMark;
    s.mark = usesMark ? mark : 0;
    s.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    return s;
  }
};

TEST_F(ApplicationCommands, WithoutADocumentTheDefaultsOfNewWindowsAreOfferedAndMarkedOnTheStoredChoice) {
  if (!StartedUp()) return;
  // Command, enabled, marked (check mark) in a started application without documents.
  struct Case {
    CommandT command;
    bool enabled;
    bool usesMark;
  };
  const Case cases[] = {
      {102, true, false},  {103, true, false},  {110, true, false},  {4007, true, false}, {4804, true, false},
      {4805, true, true},  {4809, true, true},  {5809, true, true},   {5812, true, true},  {5813, true, false},
      {4019, true, true},  {4081, true, true},  {5902, true, true},   {5909, true, true},  {6151, true, true},
      {8050, true, false}, {8051, true, false}, {8055, true, false},  {8056, true, false},
      // The preferences window; page set-up of the program's paper.
      {127, true, false},  {4518, true, false}, {108, true, false},
      // The home location, in the location dialog.
      {4017, true, false},
      // The movie compression settings, while no compression is under way.
      {6125, true, false},
      // The sky's data as text, through the built-in exporter (nothing without a sky view).
      {8110, true, false},
      // The equipment dialog.
      {4550, true, false},
      // Checks for a newer program and newer data files, with the internet object.
      {8003, true, false}, {8054, true, false},
      // The developers' planet data file.
      {9003, true, false},
  };
  for (const Case& c : cases) {
    const Status s = StatusOf(c.command);
    EXPECT_EQ(s.enabled, c.enabled) << c.command;
    EXPECT_EQ(s.usesMark, c.usesMark) << c.command;
  }
  EXPECT_EQ(StatusOf(128).name, "Can't Redo");
}

TEST_F(ApplicationCommands, TheDefaultsOfNewWindowsAreStoredAndGoOutOfReachOnceADocumentIsOpen) {
  if (!StartedUp()) return;
  fApp->ObeyCommand(4807, nullptr);
  fApp->ObeyCommand(5811, nullptr);
  EXPECT_EQ(fApp->GetPreferences().defaultLocalizerSetting, 4807);
  EXPECT_EQ(fApp->GetPreferences().defaultFlipMode, 5811);
  for (CommandT c = 4805; c <= 4809; ++c) EXPECT_EQ(StatusOf(c).mark, c == 4807 ? checkMark : noMark) << c;
  for (CommandT c = 5809; c <= 5812; ++c) EXPECT_EQ(StatusOf(c).mark, c == 5811 ? checkMark : noMark) << c;

  EXPECT_TRUE(fApp->ObeyCommand(cmd_New, nullptr)) << "a new window is the command handled";
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  for (CommandT c : {4804, 4805, 4809, 5809, 5812, 5813}) EXPECT_FALSE(StatusOf(c).enabled) << c;
  // The application's own situation (for the tools) never counted as a document's.
  while (!TCorvantisDoc::GetDocuments().empty()) delete TCorvantisDoc::GetDocuments().back();
  EXPECT_TRUE(StatusOf(4805).enabled);
}

TEST_F(ApplicationCommands, NewAndOpenStopAtTheEditionsWindowLimit) {
  if (!StartedUp()) return;
  const std::size_t limit = std::size_t(TProduct::GetProduct(true)->GetMaxNumberOfWindows());
  while (TCorvantisDoc::GetDocuments().size() + 1 < limit) fApp->ObeyCommand(cmd_New, nullptr);
  EXPECT_TRUE(StatusOf(cmd_New).enabled);
  EXPECT_TRUE(StatusOf(cmd_Open).enabled);
  fApp->ObeyCommand(cmd_New, nullptr);
  EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), limit);
  EXPECT_FALSE(StatusOf(cmd_New).enabled);
  EXPECT_FALSE(StatusOf(cmd_Open).enabled);
}

TEST_F(ApplicationCommands, SwitchesFlipAndExactlyOneThemeIsMarked) {
  if (!StartedUp()) return;
  TPreferences& preferences = fApp->GetPreferences();
  bool* switches[] = {&preferences.reserved10108_106, &preferences.reserved10108_107, &preferences.reserved10108_108,
                      &preferences.reserved10108_109, &preferences.reserved10108_110, &preferences.reserved10108_111};
  for (int i = 0; i < 6; ++i) {
    const bool before = *switches[i];
    fApp->ObeyCommand(5902 + i, nullptr);
    EXPECT_NE(*switches[i], before) << 5902 + i;
    EXPECT_EQ(StatusOf(5902 + i).mark, *switches[i] ? checkMark : noMark);
  }
  const bool log = preferences.tcpLogging;
  fApp->ObeyCommand(5909, nullptr);
  EXPECT_NE(preferences.tcpLogging, log);
  const UInt8 live = preferences.infoPanelFollowsSelection;
  fApp->ObeyCommand(4081, nullptr);
  EXPECT_NE(preferences.infoPanelFollowsSelection != 0, live != 0);

  fApp->ObeyCommand(6154, nullptr);
  EXPECT_EQ(preferences.interfaceStyle, 3);
  int marked = 0;
  for (CommandT c = 6151; c <= 6160; ++c) marked += StatusOf(c).mark == checkMark ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(StatusOf(6154).mark, checkMark);
}

TEST_F(ApplicationCommands, ThePalettesItemNamesWhatItWillDoAndTheFlagStaysSet) {
  if (!StartedUp()) return;
  EXPECT_EQ(StatusOf(7010).name, "Hide Palettes");
  EXPECT_FALSE(StatusOf(7010).usesMark);
  fApp->ObeyCommand(7010, nullptr);
  EXPECT_TRUE(fApp->ArePalettesHidden());
  EXPECT_EQ(StatusOf(7010).name, "Show Palettes");
  fApp->ObeyCommand(7010, nullptr);
  EXPECT_TRUE(fApp->ArePalettesHidden());
}

TEST_F(ApplicationCommands, TheAddressesOpenOnlyWithAnInternetConnectionWhileTheHelpFilesAlwaysOpen) {
  if (!StartedUp()) return;
  fApp->ObeyCommand(8051, nullptr);
  fApp->ObeyCommand(8057, nullptr);
  ASSERT_EQ(sOpened.size(), 2u);
  EXPECT_EQ(sOpened[0], "https://corvantis.example/");
  EXPECT_EQ(sOpened[1], "https://corvantis.example/tour/10");

  delete gInternetConnection;
  gInternetConnection = nullptr;
  sOpened.clear();
  for (CommandT c : {8051, 8052, 8053, 8055}) {
    EXPECT_FALSE(StatusOf(c).enabled) << c;
    fApp->ObeyCommand(c, nullptr);
  }
  EXPECT_TRUE(sOpened.empty());

  // The help pages are the data folder's, shown in the program's own help window; without
  // them an alert says so (answered here by script) and nothing opens.
  EXPECT_TRUE(StatusOf(8050).enabled);
  ASSERT_TRUE(InstallAlertScript("ok"));
  fApp->ObeyCommand(8050, nullptr);
  InstallAlertScript("");
  EXPECT_EQ(THelpWindow::GetHelpWindow(), nullptr) << "no help folder yet";
  EXPECT_TRUE(sOpened.empty());
}

// A desktop with no browser to take the page (none installed, no handler for the scheme).
bool NoBrowser(const std::string& url) {
  sOpened.push_back(url);
  return false;
}

TEST_F(ApplicationCommands, AWebPageThatCannotBeOpenedIsToldWithItsAddress) {
  if (!StartedUp()) return;
  fApp->InstallEventHandlers();  // the menu bar's commands reach the application
  UNetscape::SetBrowserOpener(&NoBrowser);
  // Help > What's New, chosen as the menu bar sends it.
  LMenu* help = LMenuBar::GetCurrentMenuBar()->FetchMenu(32100);
  ASSERT_NE(help, nullptr);
  const SInt16 item = help->IndexFromCommand(8052);
  ASSERT_GT(item, 0);
  ASSERT_TRUE(InstallAlertScript("ok"));
  testing::internal::CaptureStderr();
  LCarbonApp::SendMenuCommand(help, item);
  const std::string said = testing::internal::GetCapturedStderr();
  InstallAlertScript("");
  ASSERT_EQ(sOpened.size(), 1u) << "the address was handed over";
  EXPECT_NE(said.find("Alert answered by script"), std::string::npos) << "an alert came up: " << said;
  EXPECT_NE(said.find("cannot be opened"), std::string::npos) << said;
  EXPECT_NE(said.find(sOpened[0]), std::string::npos) << "it names the address: " << said;

  // A page the browser takes shows no alert.
  UNetscape::SetBrowserOpener(&RememberURL);
  ASSERT_TRUE(InstallAlertScript("ok"));
  testing::internal::CaptureStderr();
  LCarbonApp::SendMenuCommand(help, item);
  const std::string quiet = testing::internal::GetCapturedStderr();
  InstallAlertScript("");
  EXPECT_EQ(quiet.find("Alert answered by script"), std::string::npos) << quiet;
  EXPECT_EQ(sOpened.size(), 2u);
}

TEST_F(ApplicationCommands, HelpMenuItemsShowTheirPagesInTheHelpWindow) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Help")) GTEST_SKIP() << "no help pages: build corvantis_data first";
  fApp->InstallEventHandlers();  // the menu bar's commands reach the application
  struct Case {
    CommandT command;
    const char* page;
    const char* firstWord;  // of its heading
  };
  const Case kCases[] = {{8056, "Getting Started.html", "Getting"}, {8050, "Corvantis Help.html", "Corvantis"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    // Chosen from the Help menu, as the menu bar sends it.
    bool found = false;
    for (LMenu* menu : LMenuBar::GetCurrentMenuBar()->GetMenus())
      for (SInt16 item = 1; item <= menu->CountItems() && !found; ++item)
        if (menu->CommandFromIndex(item) == c.command) {
          found = true;
          LCarbonApp::SendMenuCommand(menu, item);
        }
    ASSERT_TRUE(found) << "the Help menu holds the item";
    THelpWindow* window = THelpWindow::GetHelpWindow();
    ASSERT_NE(window, nullptr) << "the help window opened";
    ASSERT_NE(window->GetHTMLView(), nullptr);
    const std::string address = window->GetHTMLView()->GetEngine()->GetAddress();
    EXPECT_NE(address.find(c.page), std::string::npos) << address;
    // The page's heading, laid out for the window's width (boxes hold a word or more).
    window->GetHTMLView()->LayOutPage();
    bool headed = false;
    for (const HTMLViewEngine::Box& box : window->GetHTMLView()->GetEngine()->GetBoxes())
      if (box.heading == 1 && box.text.find(c.firstWord) != std::string::npos) headed = true;
    EXPECT_TRUE(headed) << "the page shows its heading";
  }
  const auto& windows = LWindow::GetWindowList();
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](LWindow* w) { return dynamic_cast<THelpWindow*>(w) != nullptr; }), 1)
      << "one help window, reused";

  // A page may not lead out of the help folder, nor run anything.
  THelpHTMLView* view = THelpWindow::GetHelpWindow()->GetHTMLView();
  EXPECT_FALSE(view->ShouldHTMLViewDisplayURL("file:///etc/passwd", HTMLViewEngine::Navigation::kLinkClicked));
  EXPECT_FALSE(view->ShouldHTMLViewDisplayURL("file://" + THelpHTMLView::HelpFolder() + "/../Planets.ssd",
                                              HTMLViewEngine::Navigation::kLinkClicked));
  EXPECT_FALSE(view->ShouldHTMLViewDisplayURL("cv:centre=Rigel;", HTMLViewEngine::Navigation::kLinkClicked));
  EXPECT_TRUE(sOpened.empty());
  EXPECT_FALSE(view->ShouldHTMLViewDisplayURL("https://corvantis.example/", HTMLViewEngine::Navigation::kLinkClicked));
  ASSERT_EQ(sOpened.size(), 1u) << "a web address goes to the browser";
}

// The location dialog's help button shows the page of its fields in the help window, as the
// Help menu's pages show.
TEST_F(ApplicationCommands, TheLocationDialogsHelpButtonShowsItsPageInTheHelpWindow) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Help")) GTEST_SKIP() << "no help pages: build corvantis_data first";
  fApp->InstallEventHandlers();
  fApp->ObeyCommand(4017, nullptr);  // Edit > Home Location…
  TLocationDialog* dialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TLocationDialog*>(window)) dialog = found;
  ASSERT_NE(dialog, nullptr);
  auto* help = dynamic_cast<LControl*>(dialog->FindPaneByID('Help'));
  ASSERT_NE(help, nullptr);
  help->SimulateHotSpotClick(1);
  THelpWindow* window = THelpWindow::GetHelpWindow();
  ASSERT_NE(window, nullptr) << "the help window opened";
  ASSERT_NE(window->GetHTMLView(), nullptr);
  const std::string address = window->GetHTMLView()->GetEngine()->GetAddress();
  EXPECT_NE(address.find("PlanetLocation.html"), std::string::npos) << address;
  EXPECT_TRUE(sOpened.empty()) << "nothing went to the browser";
  if (auto* cancel = dynamic_cast<LControl*>(dialog->FindPaneByID(901))) cancel->SimulateHotSpotClick(1);
}

// A plug-in host that takes one command, enabled.
class OnePluginCommand : public TPluginHost {
 public:
  bool ObeyCommand(CommandT command, void*) override {
    ++fAsked;
    return command == kTaken;
  }
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean&, UInt16&, StringPtr) override {
    outEnabled = command == kTaken;
  }
  void NewCursorPosition(TSelection*, TScene*, bool) override {}
  static constexpr CommandT kTaken = 5902;
  int fAsked = 0;
};

TEST_F(ApplicationCommands, ACommandThePlugInsTakeNeverReachesTheApplicationsTable) {
  if (!StartedUp()) return;
  OnePluginCommand host;
  gPlugins = &host;
  const bool before = fApp->GetPreferences().reserved10108_106;
  EXPECT_TRUE(fApp->ObeyCommand(OnePluginCommand::kTaken, nullptr));
  EXPECT_EQ(fApp->GetPreferences().reserved10108_106, before) << "the switch was not flipped";
  EXPECT_FALSE(StatusOf(OnePluginCommand::kTaken).usesMark) << "the plug-in's answer stands";
  // Commands the plug-ins leave are the application's, which reports them handled once obeyed.
  const bool second = fApp->GetPreferences().reserved10108_107;
  EXPECT_TRUE(fApp->ObeyCommand(5903, nullptr));
  EXPECT_NE(fApp->GetPreferences().reserved10108_107, second);
  EXPECT_EQ(host.fAsked, 2);
  gPlugins = nullptr;
}

}  // namespace
