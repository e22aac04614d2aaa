// The show-control program's shows on the running dome controller: the shows window beside
// the sky window, its browser following the program's reports, which arrive over loopback
// on the dome network's port, and the requests a presenter's toggle sends the program (a
// stand-in on a port the test chooses). Reports count only from the program: a document, or
// a message of the dome's other machine, that carries one changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/EventLoop.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TTCPMessage.h"
#include "presentation/showlets/TShowletBrowser.h"
#include "presentation/showlets/TShowletGroupItem.h"
#include "presentation/showlets/TShowletItem.h"
#include "presentation/showlets/TVLGPanel.h"
#include "presentation/showlets/TVLGShowControl.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "presentation/showlets/TVLGShowletGroup.h"
#include "presentation/showlets/TVLGShows.h"
#include "render/LWindow.h"
#include "time/UTimeFormatting.h"
#include "tests/presentation/dome/DomeNetworkFixture.h"
#include "tests/support/FakeShowControlProgram.h"
#include "ui/browser/TColumnInfo.h"

namespace {

std::unique_ptr<TValueList> Report(std::initializer_list<std::pair<const char*, const char*>> entries) {
  auto list = std::make_unique<TValueList>(1, 2);
  list->SetBoolean(LStr255("VLGShow_Available"), true, 0);
  for (const auto& [key, value] : entries) list->Set(LStr255((std::string("VLGShow_") + key).c_str()), LStr255(value), 0);
  return list;
}

std::string Cell(TDataBrowserItem* row, DataBrowserPropertyID column) {
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect;
  if (row->GetItemDescriptor(column, text, font, truncation, rect, justification) != TDataBrowserItem::kSupplied)
    return "-";
  return ToStdString(text);
}

class Showlets : public ApplicationTest {
 protected:
  Showlets() : ApplicationTest("showlets") {}

  void TearDown() override {
    fConnection.reset();
    fProgram.Stop();
    ApplicationTest::TearDown();
    dome_network::DeleteThreads();
    SetDomeNetworkSettings(TDomeNetworkSettings());
    TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
    delete TPreferenceDialog::sServerPrefs;
    TPreferenceDialog::sServerPrefs = nullptr;
    TVLGShowControl::SetPort(TVLGShowControl::kDefaultPort);
    // The next test's controller has heard nothing from the program yet.
    TVLGShows::Forget();
  }

  // Starts the program as the edition with the stand-in program on a port of its own.
  void StartAs(char edition) {
    ReplaceApplicationAs(edition);
    ASSERT_TRUE(fProgram.Start(0));
    fApp->Initialize();
    TPreferences& preferences = fApp->GetPreferences();
    preferences.renderServerPort = 0;  // the dome port: one the system chooses
    preferences.remoteServerPort = dometest::UnusedPort();
    fApp->fRemoteServerPort = preferences.remoteServerPort;
    TVLGShowControl::SetPort(fProgram.GetPort());
    // As if the show-control port preference had named it at start: a controlling machine
    // lets the program's unsigned reports through from that port.
    TDomeNetworkSettings settings = *GetDomeNetworkSettings();
    if (settings.showControlPort != 0) settings.showControlPort = fProgram.GetPort();
    SetDomeNetworkSettings(settings);
    TVLGShows::Inst()->RebuildShows();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    fScene = document != nullptr ? document->GetScene() : nullptr;
    if (fScene != nullptr && TProduct::GetProduct(true)->GetIsADomeProduct()) {
      EXPECT_TRUE(Pump([] { return dome_network::ListeningPort() != 0; }));
    }
  }

  static TVLGPanel* FindPanel() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* panel = dynamic_cast<TVLGPanel*>(window->FindPaneByID(TVLGPanel::class_ID))) return panel;
    return nullptr;
  }

  static bool Pump(const std::function<bool()>& condition, double seconds = 30.0) {
    return dometest::WaitFor(
        [&] {
          RunEventLoopFor(0.01);
          return condition();
        },
        seconds);
  }

  // A dome message to the program's dome port, naming replyPort as the sender's port.
  void SendToDomePort(TValueList* document, long replyPort) {
    std::unique_ptr<TTCPMessage> message(TDomeTCPMessageSender::BuildMessage(
        "127.0.0.1", dome_network::ListeningPort(), replyPort, 0, nullptr, document, nullptr,
        GetDomeNetworkSettings()->secret));
    ASSERT_NE(message, nullptr);
    dometest::RawConnection connection("127.0.0.1", dome_network::ListeningPort());
    ASSERT_TRUE(connection.Send(std::string(message->fData, size_t(message->fLength))));
    connection.ClosedByPeerWithin(0.2);
  }

  TVLGShowlet* Showlet(const char* group, const char* name) {
    TVLGShowletGroup* found = TVLGShows::Inst()->GetGroupWithName(LStr255(group));
    return found != nullptr ? found->GetShowletWithName(LStr255(name)) : nullptr;
  }

  TScene* fScene = nullptr;
  FakeShowControlProgram fProgram;
  std::unique_ptr<dometest::RawConnection> fConnection;
};

TEST_F(Showlets, TheControllersShowsWindowFollowsTheProgramsReportsAndSendsItsToggles) {
  if (!StartedUp()) return;
  StartAs('d');
  ASSERT_NE(fScene, nullptr);
  TVLGPanel* panel = FindPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetWindow()->IsVisible());
  TShowletBrowser* browser = panel->GetBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(panel->GetTargetWeShouldUse(), browser);
  struct Width {
    DataBrowserPropertyID id;
    SInt16 width;
  };
  for (const Width& column : {Width{'Name', 295}, Width{'Ctls', 30}, Width{'Time', 70}, Width{'Stat', 200}}) {
    const TColumnInfo* info = browser->FindColumn(column.id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetCurrentWidth(), column.width);
  }
  EXPECT_FALSE(browser->IsAvailable()) << "nothing heard from the program yet";
  EXPECT_EQ(browser->GetItems().GetCount(), 0u);

  // The program announces itself and its shows on the dome port, naming its own port.
  auto listing = Report({{"Showlet_1", "Main/Intro, intro-key"}, {"Showlet_2", "Main/Planets, planets-key"},
                         {"Showlet_3", "Kids/Rocket, rocket"}});
  SendToDomePort(listing.get(), fProgram.GetPort());
  ASSERT_TRUE(Pump([&] {
    browser->MonitorVlg4();
    return browser->IsAvailable() && browser->GetItems().GetCount() == 2;
  }));
  TDataBrowserItem* first = nullptr;
  browser->GetItems().FetchItemAt(1, first);
  auto* main = dynamic_cast<TShowletGroupItem*>(first);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Cell(main, 'Name'), "Main");
  ASSERT_EQ(main->GetNumberOfChildren(), 2u);
  auto* intro = dynamic_cast<TShowletItem*>(main->GetChild(1));
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(Cell(intro, 'Name'), "Intro");
  EXPECT_EQ(Cell(intro, 'Stat'), "");
  EXPECT_EQ(Cell(intro, 'Time'), "");
  EXPECT_FALSE(intro->ShowsButton()) << "inactive and not selected";

  // The presenter presses the space bar on the row: the program hears PLAY and reports back.
  fProgram.SetScript(
      [](const std::string& request, TValueList& report) {
        if (request != "Main/intro-key, PLAY") return false;
        report.SetBoolean(LStr255("VLGShow_Available"), true, 0);
        report.Set(LStr255("VLGShow_State"), LStr255("Main/Intro, playing, 3725"), 0);
        report.Set(LStr255("VLGShow_Status"), LStr255("Main/Intro, Scene 1, lights down"), 0);
        return true;
      },
      int(dome_network::ListeningPort()));
  browser->SelectItem(intro);
  ASSERT_TRUE(fProgram.WaitForRequests(1, 5.0)) << "selecting the row toggles it";
  EventRecord space{};
  space.what = autoKey;
  space.message = ' ';
  EXPECT_TRUE(browser->HandleKeyPress(space));
  ASSERT_TRUE(Pump([&] { return Showlet("Main", "Intro")->GetState() == kShowletPlaying; }));
  EXPECT_EQ(fProgram.GetRequests().front(), "Main/intro-key, PLAY");
  EXPECT_EQ(fProgram.GetReplyPorts().front(), dome_network::ListeningPort());
  EXPECT_EQ(Cell(intro, 'Stat'), "Scene 1, lights down");
  EXPECT_EQ(Cell(intro, 'Time'), ToStdString([] {
              LStr255 time;
              UTimeFormatting::SecondsToStandardTimeString(3725, time);
              return time;
            }()));
  EXPECT_TRUE(intro->ShowsButton());
  EXPECT_EQ(intro->ButtonTexture(), TShowletItem::Picture(TShowletItem::kStopButtonItem));
  EXPECT_EQ(Showlet("Main", "Planets")->GetState(), kShowletInactive);
}

TEST_F(Showlets, ReportsFromTheOtherMachineOrInADocumentChangeNothing) {
  if (!StartedUp()) return;
  StartAs('d');
  ASSERT_NE(fScene, nullptr);
  SendToDomePort(Report({{"Showlet", "Main/Intro, intro-key"}}).get(), fProgram.GetPort());
  ASSERT_TRUE(Pump([&] { return Showlet("Main", "Intro") != nullptr; }));

  // The render machine (the same address, its own port) and a document read into the sky
  // carry the same report: neither reaches the shows.
  auto spoof = Report({{"State", "Main/Intro, playing, 99"}, {"Showlet", "Fake/Show, fake"}});
  SendToDomePort(spoof.get(), dometest::UnusedPort());
  fScene->GetSituation()->ReadFromValueList(spoof.get(), false);
  RunEventLoopFor(0.5);
  EXPECT_EQ(Showlet("Main", "Intro")->GetState(), kShowletInactive);
  EXPECT_EQ(TVLGShows::Inst()->GetGroupWithName(LStr255("Fake")), nullptr);
  // The same report from the program does count.
  SendToDomePort(spoof.get(), fProgram.GetPort());
  EXPECT_TRUE(Pump([&] { return Showlet("Main", "Intro")->GetState() == kShowletPlaying; }));
}

TEST_F(Showlets, EditionsWithoutADomeRoleHaveNoShowsWindowAndSendNothing) {
  if (!StartedUp()) return;
  StartAs('p');
  ASSERT_NE(fScene, nullptr);
  EXPECT_EQ(FindPanel(), nullptr);
  TValueList listing(1, 2);
  listing.SetBoolean(LStr255("VLGShow_Available"), true, 0);
  listing.Set(LStr255("VLGShow_Showlet"), LStr255("Main/Intro, intro-key"), 0);
  TVLGShows::Inst()->ReadFromValueList(&listing);
  EXPECT_FALSE(Showlet("Main", "Intro")->RequestVLGToToggleState());
  EXPECT_FALSE(fProgram.WaitForRequests(1, 0.5));
}

}  // namespace
