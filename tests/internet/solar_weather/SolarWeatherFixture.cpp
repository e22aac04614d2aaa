/*
 * Sets up the world a solar-weather test runs in and takes it down again. SetUp builds the scratch
 * folders, the hooks, the loopback server, the internet object and the scene, in that order. A
 * test then writes its list and pictures, and makes the panel afterwards, which reads them as it
 * gets its scene. Alerts and place questions land in static members, slide commands in the
 * installed RecordingSlides. TearDown stops downloads first and removes the folders last, so that
 * work in progress ends before the things it uses.
 */
#include "tests/internet/solar_weather/SolarWeatherFixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/UOptions.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "internet/TSolarWeatherList.h"
#include "internet/UNetscape.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "internet/solar_weather/URegistrarSolarWeather.h"
#include "platform/EventLoop.h"
#include "platform/Image.h"
#include "render/LWindow.h"
#include "side_panels/URegistrarPanelsDivider.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/Text.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace solarweathertest {

// Static because the captureless lambdas that SetUp installs cannot reach a fixture object. SetUp
// resets all three, so no test sees another's alerts or answers.
std::vector<std::string> SolarWeatherTest::sAlerts;
int SolarWeatherTest::sQuestions = 0;
bool SolarWeatherTest::sAllowPlace = false;

// An absent key and a key with an empty text both give "", so a test cannot tell the two apart
// through this function.
std::string Value(const TValueList& list, SInt16 strings, SInt16 item) {
  LStr255 value;
  if (!list.Get(strings, item, value)) return "";
  return Text(value);
}

namespace {

RecordingSlides* sRecorder = nullptr;

class RecordingSlideShow : public TSceneSlideShow {
 public:
  // Builds a new list from the command, so a test can still read it after the scene's own list is
  // gone.
  void HandleSlideCommands(TValueList* command, TScene*) override {
    if (sRecorder != nullptr) sRecorder->fCommands.push_back(std::make_shared<TValueList>(command));
  }
  void DrawSlides(TScene*) override {}
  void CallMoviesTask() override {}
  void BuildDomeStencilDisplayList(TScene*) override {}
};

TSceneSlideShow* MakeRecordingSlideShow(TScene*) { return new RecordingSlideShow; }

}  // namespace

void RecordingSlides::Install() {
  fPreviousMaker = TSceneSlideShow::GetMaker();
  sRecorder = this;
  TSceneSlideShow::SetMaker(&MakeRecordingSlideShow);
}

// The maker goes back before the scene is torn down. A recording slide show that is still alive
// then finds sRecorder null and drops its commands.
void RecordingSlides::Remove() {
  TSceneSlideShow::SetMaker(fPreviousMaker);
  sRecorder = nullptr;
}

void SolarWeatherTest::SetUp() {
  SceneTest::SetUp();
  fFolders = std::make_unique<testsupport::ScopedFolders>("solar-weather");
  TFileFinder::Init();
  UOptions::ForgetFolders();
  UOptions::CacheFolders();
  fs::create_directories(WeatherPath(""));
  // The classes are registered once per process, however many tests run SetUp.
  static bool registered = false;
  if (!registered) {
    RegisterAllPPClasses();
    RegisterUIClasses();
    RegisterDividerClasses();  // the viewer's image view
    URegistrarSolarWeather::RegisterSolarWeatherClasses();
    UReanimator::InstallWindowMaker();
    registered = true;
  }
  LWindow::sMakeSystemWindows = false;
  fSlides.Install();
  sAlerts.clear();
  sQuestions = 0;
  sAllowPlace = false;
  // Title and message are joined with the title first, so a test can check the title as a prefix
  // of the entry.
  TSolarObjectItem::SetAlertProc([](LWindow*, const LStr255& title, const LStr255& message) {
    sAlerts.push_back(Text(title) + " | " + Text(message));
  });
  TSolarObjectItem::SetPlaceQuestion([]() {
    ++sQuestions;
    return sAllowPlace;
  });
  TSolarObjectItem::SetPlaceAnswer(TSolarObjectItem::kPlaceNotAsked);
  TSolarObjectItem::SetPlaceSource(nullptr);
  TSolarWeatherPanel::sDefaultSelectionRankID = 0;
  TSolarWeatherPanel::ForgetSlideFolderCheck();
  fServer = std::make_unique<testsupport::LocalWebServer>();
  testsupport::ConnectInternet([](const std::string&) { return true; });
  gInternetConnection->SetTimeoutsForTesting(3, 3);
  fSituation = NewSituation();
  fScene = NewScene(fSituation);
}

void SolarWeatherTest::TearDown() {
  if (gInternetConnection != nullptr) gInternetConnection->StopAllDownloading();
  // The loop walks a copy of the window list, so a window that leaves the list while it is deleted
  // does not disturb the iteration.
  for (TImageViewerWindow* window : std::vector<TImageViewerWindow*>(TImageViewerWindow::GetWindows())) delete window;
  // A test that deletes the panel itself must set fPanel to null, or it would be deleted a second
  // time here.
  if (fPanel != nullptr) delete fPanel;
  fPanel = nullptr;
  testsupport::DisconnectInternet();
  fServer.reset();
  TSolarObjectItem::SetAlertProc(nullptr);
  TSolarObjectItem::SetPlaceQuestion(nullptr);
  TSolarObjectItem::SetPlaceSource(nullptr);
  TSolarObjectItem::SetPlaceAnswer(TSolarObjectItem::kPlaceNotAsked);
  TSolarWeatherPanel::ForgetSlideFolderCheck();
  LWindow::sMakeSystemWindows = true;
  fSlides.Remove();
  SceneTest::TearDown();
  // The cached folder paths are dropped before the scratch folders they lead to.
  UOptions::ForgetFolders();
  fFolders.reset();
}

std::string SolarWeatherTest::WeatherPath(const std::string& name) const {
  return fFolders->DataPath("Glimmerfeed/" + name);
}

void SolarWeatherTest::WriteList(const std::vector<ListEntry>& entries) {
  TValueList list(false, 2);
  // Keeps the entries in the order given, which tests need that list an image ahead of its group.
  list.SetKeepSorted(false);
  for (const ListEntry& e : entries) {
    list.Set(TSolarWeatherList::Key(e.number, TSolarWeatherList::kNameKey), LStr255(e.name.c_str()), false);
    list.SetBoolean(TSolarWeatherList::Key(e.number, TSolarWeatherList::kGroupKey), e.group, false);
    list.SetInt32(TSolarWeatherList::Key(e.number, TSolarWeatherList::kIDKey), e.id, false);
    list.SetInt32(TSolarWeatherList::Key(e.number, TSolarWeatherList::kParentKey), e.parent, false);
    if (!e.group) {
      list.Set(TSolarWeatherList::Key(e.number, TSolarWeatherList::kImageAddressKey), LStr255(e.address.c_str()), false);
      list.Set(TSolarWeatherList::Key(e.number, TSolarWeatherList::kSourceKey), LStr255("Loopback Observatory"), false);
      list.Set(TSolarWeatherList::Key(e.number, TSolarWeatherList::kInformationKey), LStr255("https://x.example/info"),
               false);
      if (!e.description.empty()) {
        auto* block = static_cast<unsigned char*>(std::malloc(e.description.size()));
        std::memcpy(block, e.description.data(), e.description.size());
        list.SetText(TSolarWeatherList::Key(e.number, TSolarWeatherList::kDescriptionKey), block,
                     e.description.size(), false);
      }
    }
  }
  list.WriteToFile(LFile(WeatherPath("Glimmerfeed.txt")));
}

// A name that starts with a slash is taken as a full path. Other names go into the solar-weather
// folder. The bytes are read back from the file for later comparison.
std::string SolarWeatherTest::WritePicture(const std::string& name, int width, int height, UInt8 red) {
  const std::string path = name.find('/') == 0 ? name : WeatherPath(name);
  // Every byte starts at 255 and the loop leaves each fourth one alone, so the picture is opaque.
  std::vector<UInt8> rgba(std::size_t(width) * std::size_t(height) * 4, 255);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 1] = 80, rgba[i + 2] = 20;
  EXPECT_TRUE(WritePNG(path, rgba.data(), width, height));
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Overwrites fPanel without deleting an earlier panel; a test that makes a second one deletes the
// first. A view of another type fails the test and is deleted.
TSolarWeatherPanel* SolarWeatherTest::MakePanel() {
  LView* made = UReanimator::CreateView(TSolarWeatherPanel::kLayout, fWindow.get(), nullptr);
  fPanel = dynamic_cast<TSolarWeatherPanel*>(made);
  EXPECT_NE(fPanel, nullptr) << UReanimator::GetLastError();
  if (fPanel == nullptr) {
    delete made;
    return nullptr;
  }
  fPanel->SetScene(fScene);
  return fPanel;
}

// Gives null without a panel, for an unknown id, and for a row that is not a TSolarObjectItem.
TSolarObjectItem* SolarWeatherTest::Image(SInt32 id) const {
  if (fPanel == nullptr || fPanel->GetBrowser() == nullptr) return nullptr;
  TSolarItem* row = nullptr;
  if (!fPanel->GetBrowser()->FindItemByID(id, row)) return nullptr;
  return dynamic_cast<TSolarObjectItem*>(row);
}

TImageViewerWindow* SolarWeatherTest::ShowWidePicture() {
  WriteList({{1, 11, 0, false, "Wide", "https://x.example/w.png"}});
  WritePicture("11.png", 300, 200);
  if (MakePanel() == nullptr) return nullptr;
  TSolarObjectItem* row = Image(11);
  if (row == nullptr || !row->GetItemPictureFile()) return nullptr;
  return TImageViewerWindow::ShowImageWindow(row);
}

bool SolarWeatherTest::WaitForDownloads() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Queued downloads count as busy too, so a pause between two downloads does not end the wait
  // early.
  auto busy = []() { return gInternetConnection->IsDownloading() || gInternetConnection->CountQueued() > 0; };
  while (busy() && std::chrono::steady_clock::now() < end) RunEventLoopFor(0.01);
  return !busy();
}

}  // namespace solarweathertest
