// Scrolling the Favourites tab of a sky window (1024 x 768, software GL) through 2,000 stored
// documents from the top to the bottom, a page a frame, the document reader given one tick
// between frames as the idle timer would. Counters: "rows", "frames", "frame_ms" (mean) and
// "frame_max_ms" (a frame: the browser scrolled and the window drawn), "files_read" (files
// the reader read during the scroll: at most one a tick, only rows that were drawn) and
// "queued" (rows drawn but not yet read at the bottom). Needs the data folder (target
// corvantis_data); run under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "NightSkyProgram.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/strings/LString.h"
#include "observing/favourites/TCVFDataReader.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFilePanel.h"
#include "side_panels/TSceneTabs.h"

namespace {

constexpr int kDocuments = 2000;

struct Program {
  Program() {
    namespace fs = std::filesystem;
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!folders.TakeBuiltDataFile(file)) return;
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, true);
    if (document == nullptr || document->GetWindow() == nullptr) return;
    window = document->GetWindow();
    window->DoSetBounds(Rect{40, 40, 808, 1064}, false);
    // One stored document, copied under 2,000 names.
    const std::string favourites = folders.PreferencesPath("Stored Views");
    fs::create_directories(favourites);
    const LStr255& extension = gCorvantisExtension;
    const std::string ext(reinterpret_cast<const char*>(extension.ConstTextPtr()), extension.Length());
    LFile first(favourites + "/Sky 0000" + ext);
    if (!document->DoAESaveCopy(first, 'xDOC')) return;
    for (int i = 1; i < kDocuments; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/Sky %04d", i);
      fs::copy_file(favourites + "/Sky 0000" + ext, favourites + name + ext);
    }
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    if (tabs == nullptr) return;
    tabs->SetSelectedTabButtonByIndex(tabs->GetTabIndex(LStr255(10132, 12)), false);
    tabs->Expand(false);
    browser = dynamic_cast<TGoFileBrowser*>(window->FindPaneByID(TGoFilePanel::kBrowserPaneID));
    if (browser != nullptr) browser->BuildFromGoFolder();
    RunEventLoopFor(0.2);
  }
  testsupport::ScopedFolders folders{"favourites-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  TGoFileBrowser* browser = nullptr;
};

Program& TheProgram() {
  static Program program;
  return program;
}

void BM_ScrollTwoThousandFavourites(benchmark::State& state) {
  Program& program = TheProgram();
  if (program.browser == nullptr) {
    state.SkipWithError("no Favourites tab (build corvantis_data, run with a GL display)");
    return;
  }
  TGoFileBrowser& browser = *program.browser;
  if (!browser.IsVisible()) {
    state.SkipWithError("the Favourites tab is not shown");
    return;
  }
  double total = 0.0, longest = 0.0;
  long frames = 0;
  const long readBefore = TCVFDataReader::GetFilesRead();
  for (auto _ : state) {
    browser.BuildFromGoFolder();
    SDimension16 frame;
    browser.GetFrameSize(frame);
    const SInt32 page = std::max<SInt32>(frame.height - browser.fRowHeight, browser.fRowHeight);
    const SInt32 bottom = browser.GetVerticalSizeOfItems(&browser.GetItems());
    for (SInt32 top = 0; top < bottom; top += page) {
      const auto start = std::chrono::steady_clock::now();
      browser.SetDataBrowserScrollPosition(top, 0);
      browser.Refresh();
      program.window->UpdatePort();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += ms;
      longest = std::max(longest, ms);
      ++frames;
      // The idle timer's tick between two frames.
      TCVFDataReader::GetInstance()->SpendTime(EventRecord{});
    }
  }
  state.counters["rows"] = double(browser.GetItems().GetCount());
  state.counters["frames"] = double(frames) / double(state.iterations());
  state.counters["frame_ms"] = frames > 0 ? total / double(frames) : 0.0;
  state.counters["frame_max_ms"] = longest;
  state.counters["files_read"] = double(TCVFDataReader::GetFilesRead() - readBefore) / double(state.iterations());
  state.counters["queued"] = double(TCVFDataReader::GetInstance()->GetQueue().size());
}

BENCHMARK(BM_ScrollTwoThousandFavourites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
