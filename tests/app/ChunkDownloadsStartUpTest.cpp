// A chunk of a faint-star catalogue missing from the data folder is fetched from the
// catalogue server (a local test server here, in place of the address of string list 10171)
// when a sky view looks where it lies, once the user allows catalogue downloads; its star
// is then drawn. The catalogue is built from raw zones with one star in the middle of the
// view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AlertScript.h"
#include "app/EditionMenuBars.h"
#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/stars/TChunkDownloads.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "tests/layers/stars/USNOZoneFixture.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ui/MenuChoice.h"
#include "time/TFlowingTime.h"
#include "tests/support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

constexpr CommandT kToggleDownloads = 8041;

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ChunkDownloads : public ApplicationTest {
 protected:
  ChunkDownloads() : ApplicationTest("chunk-downloads") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    ASSERT_TRUE(fServer.Running());
    // The catalogue's description in the data folder's USNO folder.
    ChunkedHeader header = usnotest::Header(48, 96, -500, 2300);
    TValueList description(1, 2);
    header.WriteToValueList(&description);
    description.Set(LStr255(10171, 1), LStr255("U"), 0);
    fs::create_directories(fFolders->DataPath("USNO"));
    LFile file(fFolders->DataPath("USNO/U description.txt"), LFile::kCreateFile);
    description.WriteToFile(file);
    if (fServerBySetting) {
      // The factory address, with the update servers' setting naming the test server.
      fResources = GetResourcesFolder();
      setenv("CORVANTIS_UPDATE_SERVER", fServer.URL("").c_str(), 1);
    } else {
      PointCatalogueServerHere();
    }
  }
  void TearDown() override {
    unsetenv("CORVANTIS_UPDATE_SERVER");
    SetResourcesFolder(fResources);
    gScenePreferences.fDownloadMissingChunks = false;
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // The program's resources as they are, but for the catalogue server's address.
  void PointCatalogueServerHere() {
    fResources = GetResourcesFolder();
    const fs::path mirror = fFolders->Root().PathTo("resources");
    fs::create_directories(mirror / "strings");
    for (const auto& entry : fs::directory_iterator(fResources))
      if (entry.path().filename() != "strings") fs::create_directory_symlink(entry.path(), mirror / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(fResources) / "strings"))
      if (entry.path().filename() != "10171.txt") fs::create_symlink(entry.path(), mirror / "strings" / entry.path().filename());
    std::ofstream(mirror / "strings" / "10171.txt") << "Base name\n" << fServer.URL("/_dir_/_fn_") << "\nUSNO\nPurgeable\n";
    SetResourcesFolder(mirror.string());
  }

  TUSNOChunkedDI* Catalogue() {
    auto* stars = dynamic_cast<TStarLH*>(fApp->GetLayerHandlerList()->FindLayerHandler(TStarLH::kStarHandlerID));
    if (stars == nullptr) return nullptr;
    for (TChunkedDI* di : stars->GetDataInterfaces())
      if (auto* usno = dynamic_cast<TUSNOChunkedDI*>(di)) return usno;
    return nullptr;
  }

  void FetchesAMissingChunkInViewOnceDownloadsAreAllowedAndDrawsItsStar();

  testsupport::LocalWebServer fServer;
  std::string fResources;
  bool fServerBySetting = false;
};

// The same with the catalogue address as the program ships it and the update servers'
// setting pointing at the test server.
class ChunkDownloadsFromTheUpdateServer : public ChunkDownloads {
 protected:
  ChunkDownloadsFromTheUpdateServer() { fServerBySetting = true; }
};

TEST_F(ChunkDownloads, AMissingChunkInViewIsFetchedOnceDownloadsAreAllowedAndItsStarDrawn) {
  FetchesAMissingChunkInViewOnceDownloadsAreAllowedAndDrawsItsStar();
}

TEST_F(ChunkDownloadsFromTheUpdateServer, AMissingChunkIsFetchedFromTheServerTheSettingNames) {
  FetchesAMissingChunkInViewOnceDownloadsAreAllowedAndDrawsItsStar();
}

void ChunkDownloads::FetchesAMissingChunkInViewOnceDownloadsAreAllowedAndDrawsItsStar() {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  TUSNOChunkedDI* usno = Catalogue();
  ASSERT_NE(usno, nullptr) << "the description in the data folder makes the catalogue";
  ASSERT_NE(TChunkDownloads::Get(), nullptr) << "the program installs its downloader";

  // A view two degrees wide, deep enough for the catalogue.
  TScene* scene = document->GetScene();
  TSituation* situation = document->GetSituation();
  // A night sky whatever the hour of the run: 15 December 2026, 21:00 UT.
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2461390.375, true);
  auto* layer = dynamic_cast<TStarLayer*>(situation->FindLayer(TStarLayer::kStarLayerID));
  ASSERT_NE(layer, nullptr);
  layer->GetStarOptions()->SetMagnitudeOffset(2000);
  TProjector* projector = scene->GetProjector();
  projector->SetFieldOfView(2.0 * kRadiansPerDegree, 1.5 * kRadiansPerDegree, false);
  auto frames = [scene](int count) {
    for (int i = 0; i < count; ++i) {
      scene->Draw(nullptr);
      RunEventLoopOnce(0.01);
    }
  };
  frames(3);
  // Factory settings: the chunks the view needs are missing, and nobody is asked.
  std::vector<std::pair<long, long>> needed;
  for (long strip = 0; strip < usno->GetNumberOfStrips(); ++strip)
    for (long ra = 0; ra < usno->GetNumberOfRAChunks(); ++ra)
      if (usno->GetChunkState(ra, strip) == TFileChunkedDI::kMissing) needed.emplace_back(ra, strip);
  ASSERT_FALSE(needed.empty()) << "the view uses the catalogue";
  EXPECT_EQ(fServer.Requests(), 0);
  const SInt32 drawnWithout = layer->fStarsDrawn;

  // A star of magnitude 6 in the middle of the view; the server keeps the chunk that holds
  // it, which this computer lacks.
  TCartesian gaze;
  projector->GetGazeVector(kJ2000Coordinates, gaze);
  double ra = std::atan2(gaze.y, gaze.x) / kRadiansPerDegree;
  if (ra < 0.0) ra += 360.0;
  const double dec = std::asin(std::clamp(gaze.z, -1.0, 1.0)) / kRadiansPerDegree;
  usnotest::WriteZones(fFolders->DataPath("unsoa"), {{ra, dec, 60, 60}});
  TUSNOChunkedDI::MakeUSNODataFiles(LStr255("unsoa"));
  std::string path, name;
  for (const auto& [chunkRA, strip] : needed) {
    char candidate[1024];
    usno->GetChunkPathName(chunkRA, strip, candidate, sizeof candidate);
    if (fs::exists(candidate)) path = candidate;
  }
  ASSERT_FALSE(path.empty()) << "the star's chunk is one the view needs";
  const std::vector<char> chunk = Bytes(path);
  ASSERT_FALSE(chunk.empty());
  fs::remove(path);
  const std::string served = "/U/" + fs::path(path).filename().string();
  fServer.Serve(served, {200, std::string(chunk.begin(), chunk.end()), testsupport::LocalWebServer::Behaviour::kAnswer, ""});

  // The user allows catalogue downloads (the menu command): the view's next frames fetch it.
  ASSERT_TRUE(scene->ProcessCommand(kToggleDownloads, nullptr));
  ASSERT_TRUE(gScenePreferences.fDownloadMissingChunks);
  for (int i = 0; i < 1000 && !fs::exists(path); ++i) frames(1);
  const std::vector<std::string> asked = fServer.RequestedPaths();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), served), 1) << "asked once";
  EXPECT_EQ(Bytes(path), chunk) << "the chunk file is in its place again";
  // The most stars a frame drew in the view, which a frame now and then draws only in part.
  SInt32 drawn = 0;
  for (int i = 0; i < 30 && drawn <= drawnWithout; ++i) {
    frames(1);
    drawn = std::max(drawn, layer->fStarsDrawn);
  }
  EXPECT_EQ(drawn, drawnWithout + 1) << "its star is drawn";
}

// The switch the user sets from the Debug menu is kept with the preferences and is in force at
// the next start.
TEST_F(ChunkDownloads, TheDownloadSwitchIsKeptForTheNextStart) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(gScenePreferences.fDownloadMissingChunks) << "off by the factory";
  ASSERT_TRUE(scene->ProcessCommand(kToggleDownloads, nullptr));
  ASSERT_TRUE(gScenePreferences.fDownloadMissingChunks);
  fApp->SavePreferences();

  // The next start reads the preferences again, with the switch as the user left it.
  gScenePreferences.fDownloadMissingChunks = false;
  LFile file;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, false),
            noErr);
  std::unique_ptr<TValueList> stored(TValueList::File2ValueList(file, true));
  ASSERT_NE(stored, nullptr);
  fApp->GetPreferences(stored.get());
  EXPECT_TRUE(gScenePreferences.fDownloadMissingChunks);
}

TEST_F(ChunkDownloads, MakeUSNODataFilesFromTheDebugMenuBuildsTheChunksFromTheRawFolder) {
  if (!StartedUp()) return;
  // The Debug menu, which the developer switch shows.
  const testsupport::ScopedEnv developerMenu(kDeveloperMenuVariable, "1");
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  TUSNOChunkedDI* usno = Catalogue();
  ASSERT_NE(usno, nullptr);
  auto builtChunks = [usno] {
    int built = 0;
    for (long strip = 0; strip < usno->GetNumberOfStrips(); ++strip)
      for (long ra = 0; ra < usno->GetNumberOfRAChunks(); ++ra) {
        char path[1024];
        usno->GetChunkPathName(ra, strip, path, sizeof path);
        built += fs::exists(path) ? 1 : 0;
      }
    return built;
  };
  ASSERT_EQ(builtChunks(), 0);
  // One star in the raw folder the builder takes when no other is named.
  usnotest::WriteZones(fFolders->DataPath("unsoa"), {{83.8, -5.4, 60, 60}});
  SInt16 item = 0;
  ASSERT_NE(testsupport::FindMenuItem(9018, item, true), nullptr) << "an enabled item of the Debug menu";
  ASSERT_TRUE(testsupport::ChooseMenuItem(9018));
  EXPECT_GT(builtChunks(), 0) << "the menu's choice names no folder: the raw folder is read";
}

// Without the raw folder there is nothing to build from, and the user is told so.
TEST_F(ChunkDownloads, MakeUSNODataFilesWithoutTheRawFolderSaysSo) {
  if (!StartedUp()) return;
  const testsupport::ScopedEnv developerMenu(kDeveloperMenuVariable, "1");
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  ASSERT_FALSE(fs::exists(fFolders->DataPath("unsoa")));
  ASSERT_TRUE(InstallAlertScript("ok"));
  testing::internal::CaptureStderr();
  ASSERT_TRUE(testsupport::ChooseMenuItem(9018));
  const std::string told = testing::internal::GetCapturedStderr();
  InstallAlertScript("");
  // The alert's texts, as the script that answered it reports them.
  EXPECT_NE(told.find("The USNO catalogue files could not be built."), std::string::npos) << told;
  EXPECT_NE(told.find("\"unsoa\", is not in the data folder"), std::string::npos) << told;
}

}  // namespace
