// The application's start-up as far as the sky: initialisation with the program's own data
// (the planet file the build made), the open-application event opening the one start-up
// sky window, what the start-up installed on the way (the converter above the application,
// the sky view's services, the classes layouts name), and two frames a second apart whose
// caption, read back from the drawn pixels and from the layer, moves on.

#include "app/TStartUpSkyWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "app/TStartUpCaptionLH.h"
#include "app/TStartUpCaptionLayer.h"
#include "app/TXApplication.h"
#include "document/TOptionsDialog.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/UConverter.h"
#include "location/TLocationServices.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TSceneTimeServices.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The sky view's time services on a clock the test moves.
class SteppedClock : public TSceneTimeServices {
 public:
  double Microseconds() override { return fMicroseconds; }
  double ComputerJulian() override { return fJulian; }
  void Advance(double seconds) {
    fMicroseconds += seconds * 1e6;
    fJulian += seconds / kSecondsPerDay;
  }
  double fMicroseconds = 5e6;
  double fJulian = 2460676.5;  // 2025 January 1, 0h UT
};

std::string Text(const LStr255& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }

// The lit pixels of the caption's band (x right, y down), one bit a pixel.
std::vector<bool> CaptionPixels(TScene* scene) {
  std::vector<bool> lit;
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  for (int y = 12; y < 32; ++y) {
    for (int x = 12; x < 420; ++x) {
      TOpenGLColour colour(0, 0, 0, 0);
      drawer.GetPixel(x, y, colour);
      lit.push_back(colour.red > 0.5f);
    }
  }
  drawer.StopDrawing();
  return lit;
}

int Count(const std::vector<bool>& bits) {
  int n = 0;
  for (bool b : bits) n += b;
  return n;
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path planets = std::filesystem::path(testsupport::BuiltDataFolder()) / "Planets.ssd";
    if (!std::filesystem::exists(planets)) GTEST_SKIP() << "no " << planets << ": build corvantis_data first";
    fFolders = std::make_unique<testsupport::ScopedFolders>("startup");
    std::filesystem::create_directories(fFolders->DataPath(""));
    std::filesystem::copy_file(planets, fFolders->DataPath("Planets.ssd"));
    fState = std::make_unique<testsupport::ScopedEnv>("XDG_STATE_HOME", fFolders->Root().PathTo("state"));

    LWindow::sMakeSystemWindows = false;
    TXApplication::SetupEnvironment();
    ASSERT_TRUE(UOptions::CacheFolders());
    TProduct::SetProduct(MakeEditionProfile('p').release());
    if (gTimer == nullptr) gTimer = new TTimer;
    TSituation::SetupToolboxStatics();
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
  }

  void TearDown() override {
    if (fApp) {
      TLHList* registry = fApp->GetLayerHandlerList();
      fApp.reset();
      gXApplication = nullptr;
      TLHList::SetApplicationRegistry(nullptr);
      delete registry;
    }
    TTimeServices::Set(new TSceneTimeServices);
    TProduct::SetProduct(nullptr);
    LWindow::sMakeSystemWindows = true;
    RunEventLoopFor(0);
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<testsupport::ScopedEnv> fState;
  std::unique_ptr<TXApplication> fApp;
};

TEST_F(StartUp, InstallsTheConverterAboveTheApplicationAndTheSkyViewsServices) {
  fApp->Initialize();
  UConverter* converter = fApp->GetConverter();
  ASSERT_NE(converter, nullptr);
  EXPECT_EQ(fApp->GetSuperCommander(), converter) << "commands the application passes up reach the converter";
  EXPECT_EQ(converter->GetSuperCommander(), nullptr);
  Boolean enabled = false, usesMark = true;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->ProcessCommandStatus(UConverter::cmd_ConvertCustomCatalogue, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled) << "the application passes the conversion command up to the converter";

  EXPECT_NE(dynamic_cast<TSceneTimeServices*>(&TTimeServices::Get()), nullptr);
  EXPECT_NE(dynamic_cast<TSceneLocationServices*>(&TLocationServices::Get()), nullptr);
  for (ClassIDT id : {kSceneClassID, kOptionsDialogClassID, ClassIDT('Feed')})
    EXPECT_TRUE(URegistrar::IsRegistered(id)) << "class " << id;

  ASSERT_NE(fApp->GetApplicationSituation(), nullptr);
  EXPECT_EQ(TStartUpSkyWindow::GetOpenWindow(), nullptr) << "the window waits for the open-application event";
}

TEST_F(StartUp, TheOpenApplicationEventOpensOneSkyWindowLookingAtTheHomeGaze) {
  fApp->Initialize();
  fApp->StartUp();
  TStartUpSkyWindow* window = TStartUpSkyWindow::GetOpenWindow();
  ASSERT_NE(window, nullptr);
  TScene* scene = window->GetScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetSituation(), window->GetSituation());
  EXPECT_EQ(TScene::GetActiveScene(), scene);
  EXPECT_EQ(window->GetSuperCommander(), fApp.get());
  EXPECT_TRUE(window->IsVisible());
  EXPECT_NE(window->GetSituation()->FindLayer(kStartUpCaptionLayerID), nullptr);
  EXPECT_NE(window->GetSituation()->GetPlanetLayer(), nullptr) << "the planets of the data folder";

  fApp->MakeNewDocument();
  EXPECT_EQ(TStartUpSkyWindow::GetOpenWindow(), window) << "a second request brings the same window forward";

  // The time flows in real time at start (the factory flow); a desktop edition then draws
  // at half its 60 frames a second.
  EXPECT_TRUE(window->GetSituation()->GetTime()->IsFlowingInRealtime());
  EXPECT_DOUBLE_EQ(scene->GetFrameRate(), 30.0);
}

TEST_F(StartUp, AFrameRateReadIntoThePreferencesReachesTheOpenScene) {
  fApp->Initialize();
  fApp->StartUp();
  ASSERT_NE(TStartUpSkyWindow::GetOpenWindow(), nullptr);
  TScene* scene = TStartUpSkyWindow::GetOpenWindow()->GetScene();
  ASSERT_EQ(scene->GetFrameRate(), 30.0);

  // The advanced preferences (string list 10108): 47 use my own rate, 49 the rate.
  TValueList list(false, 2);
  list.SetBoolean(10108, 47, true, false);
  list.SetDouble(10108, 49, 12.0, 1, 18, false);
  fApp->GetPreferences().ReadFromValueList(list);
  EXPECT_EQ(scene->GetFrameRate(), 12.0);

  TValueList rateOnly(false, 2);
  rateOnly.SetDouble(10108, 49, 45.0, 1, 18, false);
  fApp->GetPreferences().ReadFromValueList(rateOnly);
  EXPECT_EQ(scene->GetFrameRate(), 45.0) << "a new rate alone is taken too";
}

TEST_F(StartUp, TwoFramesASecondApartShowTheNextFrameAndTheNextSecond) {
  fApp->Initialize();
  fApp->StartUp();
  TStartUpSkyWindow* window = TStartUpSkyWindow::GetOpenWindow();
  ASSERT_NE(window, nullptr);
  TScene* scene = window->GetScene();
  auto* caption = dynamic_cast<TStartUpCaptionLayer*>(window->GetSituation()->FindLayer(kStartUpCaptionLayerID));
  ASSERT_NE(caption, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());

  auto* clock = new SteppedClock;
  TTimeServices::Set(clock);
  TFlowingTime* time = window->GetSituation()->GetTime();
  time->SetToSystemTime(true);  // anchored on the test's clock

  scene->SpendTime(EventRecord{});
  ASSERT_EQ(caption->GetFramesDrawn(), 1) << "the tick drew a frame";
  const std::string first = Text(caption->GetCaption());
  const double firstDate = time->GetJulianDate();
  const std::vector<bool> firstPixels = CaptionPixels(scene);

  clock->Advance(1.0);
  scene->SpendTime(EventRecord{});
  ASSERT_EQ(caption->GetFramesDrawn(), 2);
  const std::string second = Text(caption->GetCaption());
  const std::vector<bool> secondPixels = CaptionPixels(scene);

  // The time a frame shows leads the clock to the frame's expected buffer swap, by up to a
  // frame interval (a thirtieth of a second here).
  EXPECT_NEAR((time->GetJulianDate() - firstDate) * kSecondsPerDay, 1.0, 0.05);
  EXPECT_EQ(first, Text(TStartUpCaptionLayer::MakeCaption(1, firstDate)));
  EXPECT_EQ(first.rfind("Frame 1 ", 0), 0u) << first;
  EXPECT_EQ(second.rfind("Frame 2 ", 0), 0u) << second;
  EXPECT_NE(first.substr(8), second.substr(8)) << "the date moved on: " << first << " / " << second;

  EXPECT_GT(Count(firstPixels), 100) << "the caption is drawn";
  EXPECT_NE(firstPixels, secondPixels) << "the drawn caption changed";
}

TEST(StartUpCaption, WritesTheFrameCountAndTheDateToTheSecond) {
  struct Case {
    SInt32 frames;
    double jd;
    const char* expected[3];  // parts the caption holds
  };
  // J2000.0 is 2000 January 1, 12:00:00 UT; a second later and a day before.
  const Case cases[] = {
      {1, 2451545.0, {"Frame 1 ", "2000", "12:00:00"}},
      {7, 2451545.0 + 1.0 / kSecondsPerDay, {"Frame 7 ", "2000", "12:00:01"}},
      {12345, 2451544.0, {"Frame 12345 ", "1999", "12:00:00"}},
  };
  for (const Case& c : cases) {
    const std::string caption = Text(TStartUpCaptionLayer::MakeCaption(c.frames, c.jd));
    for (const char* part : c.expected) EXPECT_NE(caption.find(part), std::string::npos) << caption << " lacks " << part;
  }
}

}  // namespace
