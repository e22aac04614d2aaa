// The start-up's checks of the machine (screen size, colour depth, OpenGL and video memory)
// and of preferences read from a file. Alerts are answered by script: "ok" is the first
// button (quit), "cancel" the second (continue).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "app/AlertScript.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TEnvironment.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/GLContext.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/ScratchFolder.h"

namespace {

GDevice Screen(SInt16 width, SInt16 height, SInt16 depth = 32) {
  GDevice screen;
  screen.gdRect = Rect{0, 0, height, width};
  screen.pixelSize = depth;
  return screen;
}

GLRendererInfo Renderer(SInt32 videoMegabytes) {
  GLRendererInfo renderer;
  renderer.videoMemory = videoMegabytes * 1024 * 1024;
  renderer.textureMemory = renderer.videoMemory;
  return renderer;
}

}  // namespace

class Checks : public ApplicationTest {
 protected:
  Checks() : ApplicationTest("checks") {}
  void TearDown() override {
    InstallAlertScript("");
    SetScreenDevices({});
    SetGLRenderers({});
    ApplicationTest::TearDown();
  }
  // A death test's child runs this test again from its start and ends the process without
  // running destructors, so the scratch folders it makes would stay behind: they are made
  // inside this test's own folder instead (the temporary folder names their place), and go
  // with it.
  testsupport::ScopedEnv FoldersOfTheDeathTestsChildInOurs() {
    return testsupport::ScopedEnv("TEST_TMPDIR", fFolders->Root().String() + "/");
  }
  // Runs the screen check with the answers; the alert's texts, when one came up.
  std::string ScreenCheckShows(const GDevice& screen, const std::string& answers) {
    SetScreenDevices({screen});
    EXPECT_TRUE(InstallAlertScript(answers));
    testing::internal::CaptureStderr();
    TXApplication::CheckScreenDimensions();
    return testing::internal::GetCapturedStderr();
  }
  std::string VideoCheckShows(char edition, const std::string& answers) {
    TProduct::SetProduct(MakeEditionProfile(edition).release());
    EXPECT_TRUE(InstallAlertScript(answers));
    testing::internal::CaptureStderr();
    fApp->CheckVideoHarwareSpecsMeetMinimum();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(Checks, AScreenOfAtLeast1024By768PassesAndASmallerOneIsToldOf) {
  struct Case {
    SInt16 width, height;
    bool alert;
  };
  constexpr Case kCases[] = {{1024, 768, false}, {1920, 1080, false}, {1023, 768, true}, {1024, 767, true}};
  for (const Case& c : kCases) {
    // "cancel" is the second button, Continue: the start-up goes on either way.
    const std::string shown = ScreenCheckShows(Screen(c.width, c.height), "cancel");
    EXPECT_EQ(shown.find("at least 1024 by 768 pixels") != std::string::npos, c.alert)
        << c.width << " x " << c.height << ": " << shown;
  }
}

TEST_F(Checks, TheFirstButtonOfTheScreenAlertEndsTheProcessWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const testsupport::ScopedEnv childFolders = FoldersOfTheDeathTestsChildInOurs();
  SetScreenDevices({Screen(800, 600)});
  ASSERT_TRUE(InstallAlertScript("ok"));
  EXPECT_EXIT(TXApplication::CheckScreenDimensions(), testing::ExitedWithCode(1), "too small");
}

TEST_F(Checks, AScreenOfFewerThanSixteenBitsEndsTheStartUpAfterItsAlert) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const testsupport::ScopedEnv childFolders = FoldersOfTheDeathTestsChildInOurs();
  SetScreenDevices({Screen(1280, 1024, 15)});
  // "cancel" names no button of the one-button alert: it would wait, so the exit proves
  // that the answer does not matter only when it is given; "ok" is the alert's one button.
  ASSERT_TRUE(InstallAlertScript("ok"));
  EXPECT_EXIT(fApp->Initialize(), testing::ExitedWithCode(1), "too few colours");
}

TEST_F(Checks, SixteenBitsPassTheColourDepthCheck) {
  SetScreenDevices({Screen(1280, 1024, 16)});
  // An alert would take this answer and end the process.
  ASSERT_TRUE(InstallAlertScript("ok"));
  fApp->Initialize();
  EXPECT_NE(fApp->GetLayerHandlerList(), nullptr);
}

TEST_F(Checks, TheDefaultRendererFiguresPassTheVideoCheck) {
  // Cobaltine has the all-sky image, so the check applies.
  EXPECT_EQ(VideoCheckShows('l', "ok"), "");
}

TEST_F(Checks, TooLittleVideoMemoryIsToldOfAndContinueGoesOn) {
  SetGLRenderers({Renderer(32)});
  const std::string shown = VideoCheckShows('l', "cancel");
  EXPECT_NE(shown.find("at least 64 MB of video memory"), std::string::npos) << shown;
  SetGLRenderers({Renderer(64)});
  EXPECT_EQ(VideoCheckShows('l', "ok"), "");
}

TEST_F(Checks, TheFirstButtonOfTheVideoMemoryAlertEndsTheProcessWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const testsupport::ScopedEnv childFolders = FoldersOfTheDeathTestsChildInOurs();
  SetGLRenderers({Renderer(16)});
  TProduct::SetProduct(MakeEditionProfile('l').release());
  ASSERT_TRUE(InstallAlertScript("ok"));
  EXPECT_EXIT(fApp->CheckVideoHarwareSpecsMeetMinimum(), testing::ExitedWithCode(1), "too little memory");
}

// While a drawer is current the texture budget answers, whatever the renderers report;
// without one the renderers' video memory does.
TEST_F(Checks, WithADrawerCurrentTheTextureBudgetDecidesTheVideoMemory) {
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->GetScene(), nullptr);
  gGDI.SetOpenGLDrawer(&document->GetScene()->GetDrawer());
  ASSERT_NE(gGDI.GetOpenGLDrawer(), nullptr);
  TTextureGarbageCollector& textures = TOpenGLTexture::sGarbageCollector;
  const double budget = textures.GetBudgetMB();
  const bool compressed = TOpenGLTexture::sCompressedTexturesPreference;
  TOpenGLTexture::sCompressedTexturesPreference = false;
  SetGLRenderers({Renderer(1)});
  textures.SetBudgetMB(64.0);
  EXPECT_TRUE(TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(64));
  textures.SetBudgetMB(63.5);
  EXPECT_FALSE(TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(64));
  SetGLRenderers({Renderer(64)});
  EXPECT_FALSE(TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(64));
  gGDI.SetOpenGLDrawer(nullptr);
  EXPECT_TRUE(TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(64));
  SetGLRenderers({Renderer(32)});
  EXPECT_FALSE(TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(64));
  textures.SetBudgetMB(budget);
  TOpenGLTexture::sCompressedTexturesPreference = compressed;
}

TEST_F(Checks, AnEditionWithoutTheAllSkyImageSkipsBothTests) {
  SetGLRenderers({Renderer(1)});
  EXPECT_EQ(VideoCheckShows('o', "ok"), "");  // Driftdais
}

TEST_F(Checks, TheEnvironmentRecordIsFilled) {
  gEnvironment = TEnvironment{};
  fApp->GetEnvironment();
  EXPECT_NE(gEnvironment.fCPUType, 0u);
  EXPECT_EQ(gEnvironment.fOSAttributes, 0);
  EXPECT_EQ(gEnvironment.fDragAndDrop, 1);
}

// A preference out of its range puts the factory values back and replaces the stored file.
TEST_F(Checks, PreferencesOutOfRangeAreRepairedAndTheirFileGoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    void (*set)(TPreferences&, double);
    double value;
    bool repaired;
  };
  const Case kCases[] = {
      {"elevationRaiseRate 1e6", [](TPreferences& p, double v) { p.elevationRaiseRate = v; }, 1000000.0, false},
      {"elevationRaiseRate 1e6 + 0.5", [](TPreferences& p, double v) { p.elevationRaiseRate = v; }, 1000000.5, true},
      {"zoomRate -1", [](TPreferences& p, double v) { p.zoomRate = v; }, -1.0, true},
      {"undoLevels -1", [](TPreferences& p, double v) { p.undoLevels = SInt32(v); }, -1.0, true},
      {"undoLevels 1e6", [](TPreferences& p, double v) { p.undoLevels = SInt32(v); }, 1000000.0, false},
      {"defaultGazeAzimuth -1e6", [](TPreferences& p, double v) { p.defaultGazeAzimuth = v; }, -1000000.0, false},
      {"defaultGazeAltitude NaN", [](TPreferences& p, double v) { p.defaultGazeAltitude = v; }, nan, true},
      {"standardFieldOfView -2e6", [](TPreferences& p, double v) { p.standardFieldOfView = v; }, -2000000.0, true},
      {"reserved10070_29 -500", [](TPreferences& p, double v) { p.reserved10070_29 = SInt32(v); }, -500.0, false},
      {"reserved10070_29 501", [](TPreferences& p, double v) { p.reserved10070_29 = SInt32(v); }, 501.0, true},
  };
  // Where the application looks for its preferences file.
  fApp->ReadPreferencesValueList();
  std::string path;
  ASSERT_TRUE(fApp->GetPreferencesFile().GetFileSystemPath(path));
  const std::filesystem::path file = path;
  std::filesystem::create_directories(file.parent_path());
  for (const Case& c : kCases) {
    testsupport::WriteFileBytes(file, "stored\n");
    fApp->ReadPreferencesValueList();
    TPreferences& record = fApp->GetPreferences();
    c.set(record, c.value);
    fApp->CheckPreferences();
    // Repaired: the stored file is gone, an empty one located in its place.
    EXPECT_EQ(testsupport::ReadFileBytes(file) == "stored\n", !c.repaired) << c.what;
    // Repaired: every field is back in range, so a second check leaves the new file alone.
    testsupport::WriteFileBytes(file, "stored\n");
    fApp->CheckPreferences();
    EXPECT_TRUE(std::filesystem::exists(file)) << c.what;
  }
}
