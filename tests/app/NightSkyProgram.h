#pragma once
// The whole program started for the benchmarks of tests/app (StartWithNewDocument), and
// the whole program with one sky window at night, for the benchmarks that draw its frames:
// a new document's sky window of the default edition, every layer as the program makes it,
// the time stopped at a night at the start-up place. Made once per benchmark program; its
// members stay null when the data folder or a GL display is missing.

#include <filesystem>
#include <memory>

#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/stars/TStarLayer.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "time/TFlowingTime.h"

namespace nightsky {

// 14 December 2026, 03:36 UT: night at the start-up place.
constexpr double kNight = 2461388.65;

// Starts the whole program of the default edition over the data folder the benchmark's
// scratch folders hold (without the safe-start wait), as the entry starts it, and makes a
// new document; null when a step fails. systemWindows: the windows are shown on the display
// (else they are drawn off-screen only). The application stays the caller's.
inline TCorvantisDoc* StartWithNewDocument(std::unique_ptr<TXApplication>& app, bool systemWindows) {
  LWindow::sMakeSystemWindows = systemWindows;
  TXApplication::sSafeStartWait = 0;
  TXApplication::SetupEnvironment();
  if (!UOptions::CacheFolders()) return nullptr;
  TProduct::SetProduct(MakeEditionProfile('p').release());
  if (gTimer == nullptr) gTimer = new TTimer;
  TSituation::SetupToolboxStatics();
  app = std::make_unique<TXApplication>();
  gXApplication = app.get();
  app->Initialize();
  return app->MakeNewDocument();
}

struct NightSkyProgram {
  NightSkyProgram() {
    // The whole data folder, as the program sees it: the star images, the horizon's
    // panoramas and the interface's pictures change what a frame draws.
    namespace fs = std::filesystem;
    if (!fs::exists(fs::path(folders.BuiltData()) / "Planets.ssd") ||
        !fs::exists(fs::path(folders.BuiltData()) / "Stars.cvdata"))
      return;
    for (const auto& entry : fs::directory_iterator(folders.BuiltData()))
      folders.TakeBuiltDataFile(entry.path().filename().string());
    TCorvantisDoc* document = StartWithNewDocument(app, true);
    if (document == nullptr || document->GetWindow() == nullptr || document->GetScene() == nullptr) return;
    window = document->GetWindow();
    scene = document->GetScene();
    stars = dynamic_cast<TStarLayer*>(document->GetSituation()->FindLayer(TStarLayer::kStarLayerID));
    TFlowingTime* time = document->GetSituation()->GetTime();
    time->SetFlowState(kFlowStopped);
    time->SetJulianDirect(kNight, true);
    RunEventLoopFor(0.2);
  }
  // Sizes the window so that its sky view is width x height pixels.
  void SizeSkyView(SInt16 width, SInt16 height) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      SDimension16 size;
      scene->GetFrameSize(size);
      if (size.width == width && size.height == height) break;
      window->ResizeWindowBy(SInt16(width - size.width), SInt16(height - size.height));
      RunEventLoopFor(0.05);
    }
  }
  testsupport::ScopedFolders folders{"night-sky-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  TScene* scene = nullptr;
  TStarLayer* stars = nullptr;
};

inline NightSkyProgram& TheNightSkyProgram() {
  static NightSkyProgram program;
  return program;
}

}  // namespace nightsky
