// Filling the Favourites tab of a sky window (1024 x 768, software GL) from a favourites
// folder of 500 stored documents and 500 pictures, then scrolling it from the top to the
// bottom, a page a frame, with one tick of each idle reader between frames as the idle timers
// would give. Counters: "rows"; "first_draw_ms" (listing the folder and drawing the window
// once); "frames", "frame_ms" (mean) and "frame_max_ms" of the scroll; "media_opened" (media
// records made: only rows that were drawn, each once) and "documents_read". Needs the data
// folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NightSkyProgram.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/strings/LString.h"
#include "observing/favourites/TCVFDataReader.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFilePanel.h"
#include "observing/favourites/TGoMediaFileDataReader.h"
#include "observing/favourites/TGoMediaItem.h"
#include "platform/Image.h"
#include "side_panels/TSceneTabs.h"

namespace {

// Both counts include the seed file numbered 000, so each copying loop below makes 499 more and
// the folder ends up with 1000 files.
constexpr int kDocuments = 500, kPictures = 500;

// Each early return in the constructor leaves browser null, and that null is how the benchmark
// learns that the set-up failed. Members are built in declaration order and destroyed in reverse,
// so the folders and the environment setting exist before the constructor body starts the app and
// outlast it.
struct Program {
  Program() {
    namespace fs = std::filesystem;
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!folders.TakeBuiltDataFile(file)) return;
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, true);
    if (document == nullptr || document->GetWindow() == nullptr) return;
    window = document->GetWindow();
    // Rect takes top, left, bottom, right: 808 - 40 gives the height of 768 and 1064 - 40 the
    // width of 1024.
    window->DoSetBounds(Rect{40, 40, 808, 1064}, false);
    const std::string favourites = folders.PreferencesPath("Stored Views");
    fs::create_directories(favourites);
    const LStr255& extension = gCorvantisExtension;
    const std::string ext(reinterpret_cast<const char*>(extension.ConstTextPtr()), extension.Length());
    LFile first(favourites + "/Sky 000" + ext);
    // Only this one document is written by the program; the others are byte copies of it, which
    // keeps the set-up short and every row's file equally costly to read.
    if (!document->DoAESaveCopy(first, 'xDOC')) return;
    // A 256 x 256 picture of a gradient, copied under 500 names.
    std::vector<UInt8> rgba(256 * 256 * 4, 255);
    // Red follows x and green follows y, while blue and alpha keep the 255 of the fill. The pixel
    // at x = 3, y = 2 starts at byte (2 * 256 + 3) * 4 = 2060.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) rgba[(y * 256 + x) * 4] = UInt8(x), rgba[(y * 256 + x) * 4 + 1] = UInt8(y);
    if (!WritePNG(favourites + "/Picture 000.png", rgba.data(), 256, 256)) return;
    char name[48];
    // Starts at 1 because 000 is the source, and copy_file throws when its target already exists.
    for (int i = 1; i < kDocuments; ++i) {
      std::snprintf(name, sizeof name, "/Sky %03d", i);
      fs::copy_file(favourites + "/Sky 000" + ext, favourites + name + ext);
    }
    for (int i = 1; i < kPictures; ++i) {
      std::snprintf(name, sizeof name, "/Picture %03d.png", i);
      fs::copy_file(favourites + "/Picture 000.png", favourites + name);
    }
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    if (tabs == nullptr) return;
    tabs->SetSelectedTabButtonByIndex(tabs->GetTabIndex(LStr255(10132, 12)), false);
    tabs->Expand(false);
    // The cast also gives null when the pane is not found, so no separate check is needed here.
    browser = dynamic_cast<TGoFileBrowser*>(window->FindPaneByID(TGoFilePanel::kBrowserPaneID));
    RunEventLoopFor(0.2);
  }
  testsupport::ScopedFolders folders{"favourites-media-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  TGoFileBrowser* browser = nullptr;
};

// Built on the first call and kept until the process ends, so its set-up stays outside the timed
// loop.
Program& TheProgram() {
  static Program program;
  return program;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FillAndScrollDocumentsAndPictures(benchmark::State& state) {
  Program& program = TheProgram();
  if (program.browser == nullptr || !program.browser->IsVisible()) {
    // SkipWithError does not leave the function; without the return, the null browser would be
    // dereferenced below.
    state.SkipWithError("no Favourites tab shown (build corvantis_data, run with a GL display)");
    return;
  }
  TGoFileBrowser& browser = *program.browser;
  double firstDraw = 0.0, total = 0.0, longest = 0.0;
  long frames = 0;
  // Both counts run on for the whole process, so they are noted after the set-up and subtracted at
  // the end.
  const long readBefore = TCVFDataReader::GetFilesRead();
  const int openedBefore = TGoMediaItem::sLoadsMade;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    browser.SetDataBrowserScrollPosition(0, 0);
    browser.BuildFromGoFolder();
    browser.Refresh();
    program.window->UpdatePort();
    firstDraw += Since(start);
    SDimension16 frame;
    browser.GetFrameSize(frame);
    // One row less than the frame, so neighbouring pages share a row, but never under one row, so
    // that a tiny frame still advances: height 400 with rows of 18 gives 382, height 10 gives 18.
    const SInt32 page = std::max<SInt32>(frame.height - browser.fRowHeight, browser.fRowHeight);
    const SInt32 bottom = browser.GetVerticalSizeOfItems(&browser.GetItems());
    // Starts one page down because the first draw has already shown the top.
    for (SInt32 top = page; top < bottom; top += page) {
      const auto scrolled = std::chrono::steady_clock::now();
      browser.SetDataBrowserScrollPosition(top, 0);
      browser.Refresh();
      program.window->UpdatePort();
      const double ms = Since(scrolled);
      total += ms;
      longest = std::max(longest, ms);
      ++frames;
      // The ticks come after the frame's time is taken, so they count in the benchmark's own time
      // but not in frame_ms.
      TCVFDataReader::GetInstance()->SpendTime(EventRecord{});
      TGoMediaFileDataReader::GetInstance()->SpendTime(EventRecord{});
    }
  }
  const double iterations = double(state.iterations());
  state.counters["rows"] = double(browser.GetItems().GetCount());
  state.counters["first_draw_ms"] = firstDraw / iterations;
  state.counters["frames"] = double(frames) / iterations;
  // No frame is scrolled when all rows fit on the first page, hence the guard against dividing by
  // zero.
  state.counters["frame_ms"] = frames > 0 ? total / double(frames) : 0.0;
  // The maximum over all iterations, so unlike the sums it is not divided.
  state.counters["frame_max_ms"] = longest;
  state.counters["media_opened"] = double(TGoMediaItem::sLoadsMade - openedBefore) / iterations;
  state.counters["documents_read"] = double(TCVFDataReader::GetFilesRead() - readBefore) / iterations;
}

// A fixed count stops the library from repeating the whole scroll until it has gathered enough
// time.
BENCHMARK(BM_FillAndScrollDocumentsAndPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
