// The lesson panel: the lesson index (generated from the template, twelve lesson folders)
// and a lesson page with ten pictures (256 x 128 PNG) laid out and drawn in the Lessons tab
// of a new document's sky window (1024 x 768, software GL). Benchmarks: the layout of each
// page ("layout"), and the window's update with the page shown ("draw": the side panel and
// the sky of the same OpenGL view). Needs the data folder (target corvantis_data); run
// under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "NightSkyProgram.h"
#include "platform/EventLoop.h"
#include "platform/Image.h"
#include "presentation/lessons/LessonFolders.h"
#include "presentation/lessons/TConductorHTMLView.h"
#include "presentation/lessons/TConductorPanel.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct LessonProgram {
  LessonProgram() {
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!folders.TakeBuiltDataFile(file)) return;
    files.Write("Lessons/index.html", "<p>index</p>");
    files.Write("Lessons/index-template.html",
                "<h1>Lessons</h1><ul><!--LESSONS-BEGIN--><li><a href=\"@LESSON-FOLDER@/index.html\">@LESSON-NAME@"
                "</a></li><!--LESSONS-END--></ul>");
    RGBAImage picture;
    picture.width = 256;
    picture.height = 128;
    picture.pixels.assign(std::size_t(256) * 128 * 4, 180);
    WritePNG(files.PathTo("Lessons/Pictures/p.png"), picture);
    std::string page = "<h1>Ten pictures</h1>";
    for (int i = 0; i < 10; ++i) {
      WritePNG(files.PathTo("Lessons/Pictures/p" + std::to_string(i) + ".png"), picture);
      page += "<p>Picture " + std::to_string(i) + " of the lesson, with <b>a caption</b> and " +
              "<a href='cv:centre=Rigel;'>a link</a>.</p><img src='p" + std::to_string(i) + ".png'>";
    }
    files.Write("Lessons/Pictures/index.html", page);
    for (int i = 0; i < 11; ++i) files.Write("Lessons/Lesson " + std::to_string(i) + "/index.html", "<p>x</p>");
    LessonFolders::SetLessonFolderForTesting(LFile(files.PathTo("Lessons")));
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, true);
    if (document == nullptr || document->GetWindow() == nullptr) return;
    window = document->GetWindow();
    window->DoSetBounds(Rect{40, 40, 808, 1064}, false);
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    if (tabs == nullptr) return;
    tabs->SetSelectedTabButtonByIndex(tabs->GetTabIndex(LStr255(10132, 14)), false);
    tabs->Expand(false);
    auto* panel = dynamic_cast<TConductorPanel*>(window->FindPaneByID(TConductorPanel::class_ID));
    view = panel != nullptr ? panel->GetHTMLView() : nullptr;
    RunEventLoopFor(0.2);
  }
  testsupport::ScopedFolders folders{"lessons-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  testsupport::ScratchFolder files{"lessons-bench-files"};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  THTMLView* view = nullptr;
};

LessonProgram& TheLessonProgram() {
  static LessonProgram program;
  return program;
}

// range(0): 0 the lesson index, 1 the page of ten pictures.
void Show(LessonProgram& program, int which) {
  if (which == 0) program.view->LoadDefaultPage();
  else program.view->LoadURL(program.files.PathTo("Lessons/Pictures/index.html"));
}

void BM_LessonPageLayout(benchmark::State& state) {
  LessonProgram& program = TheLessonProgram();
  if (program.view == nullptr) {
    state.SkipWithError("no lesson panel (build corvantis_data, run with a GL display)");
    return;
  }
  Show(program, int(state.range(0)));
  for (auto _ : state) {
    program.view->GetEngine()->MakeTextLarger();  // a new layout each time
    program.view->GetEngine()->MakeTextSmaller();
    program.view->LayOutPage();
  }
  state.counters["boxes"] = double(program.view->GetEngine()->GetBoxes().size());
}
BENCHMARK(BM_LessonPageLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LessonPageDraw(benchmark::State& state) {
  LessonProgram& program = TheLessonProgram();
  if (program.view == nullptr) {
    state.SkipWithError("no lesson panel (build corvantis_data, run with a GL display)");
    return;
  }
  Show(program, int(state.range(0)));
  program.view->LayOutPage();
  for (auto _ : state) {
    program.view->Refresh();
    program.window->UpdatePort();
  }
}
BENCHMARK(BM_LessonPageDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
