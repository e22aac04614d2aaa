// framework_demo: the class library and the toolkit together. Opens a document window from a
// layout, with the menu strip, an OpenGL pane and a caption, and asks a question in an alert
// sheet over it. Answering the sheet writes the answer to standard output; "--quit-after S"
// ends the program after S seconds (for screenshots).
//
// Its layout and menus are written to a folder of its own at start, beside the toolkit's
// alert and panel layouts copied from the source tree.

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "ui/alerts/TAlertCompletion.h"
#include "ui/alerts/TDrawnFilePanels.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/controls/LMouseTracker.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3900;

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=720,480 at=80,60
  view
  window attributes=regular,closeBox,titleBar,resizable,targetable,menuStrip title="Framework demo"
  begin
    object 'dglp'
      pane id='GLPn' size=720,480 at=0,0 bind=1,1,1,1
      view
      begin
        object 'stxt'
          pane id='Capt' size=500,20 at=20,440
          text "An OpenGL pane below the menu strip, with an alert sheet over it."
          int16 12 0
      end
  end
)";

// The window's OpenGL pane: a night-blue field with a gold square in it.
class DemoGLPane : public TOpenGLView {
 public:
  explicit DemoGLPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.05f, 0.10f, 0.35f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(440, 120, 160, 160);
    glClearColor(0.95f, 0.75f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};

// Notes the sheet's answer and lets the periodicals run again.
class DemoQuestion : public TAlertCompletion {
 public:
  DemoQuestion(LCommander* super, LWindow* window) : TAlertCompletion(super), fWindow(window) {}
  bool ObeyCommand(CommandT command, void* param) override {
    if (command != 'ok  ' && command != 'not!' && command != 'othr') return TAlertCompletion::ObeyCommand(command, param);
    const char code[] = {char(command >> 24), char(command >> 16), char(command >> 8), char(command), 0};
    std::printf("answer '%s'\n", code);
    std::fflush(stdout);
    fWindow->SetSheetHandler(nullptr);
    delete this;
    return true;
  }
  LWindow* fWindow;
};

using demo_support::QuitLater;

class DemoApp : public LCarbonApp {
 public:
  void StartUp() override {
    fTracker.StartRepeating(0.1);
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "framework_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    window->Show();
    window->Select();
    UModalDialogs::AskUserSheet(0, LStr255("Keep the changes to the sky?"),
                                LStr255("The sheet answers 'ok  ', 'not!' or 'othr' to its window."),
                                UModalDialogs::kDefaultText, UModalDialogs::kDefaultText,
                                UModalDialogs::kDefaultText, new DemoQuestion(window, window), window);
  }
  LMouseTracker fTracker;
};

void WriteResources(const fs::path& folder) {
  fs::create_directories(folder / "layouts");
  fs::create_directories(folder / "strings");
  fs::create_directories(folder / "menus");
  fs::create_directories(folder / "menubars");
  const fs::path shipped = fs::path(CORVANTIS_SOURCE_DIR) / "resources";
  for (const char* name : {"layouts/3035.txt", "layouts/3036.txt", "layouts/3037.txt", "strings/3037.txt"}) {
    fs::copy_file(shipped / name, folder / name, fs::copy_options::overwrite_existing);
  }
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << kLayout;
  std::ofstream(folder / "menubars/128.txt") << "menu 200\nmenu 201\nmenu 202\n";
  std::ofstream(folder / "menus/200.txt") << "title \"File\"\nitem \"Close\" command=4 key=\"W\"\nitem \"Quit\" command=110 key=\"Q\"\n";
  std::ofstream(folder / "menus/201.txt") << "title \"Edit\"\nitem \"Copy\" command=113 key=\"C\"\n";
  std::ofstream(folder / "menus/202.txt") << "title \"View\"\nitem \"Full Screen\" command=2001\n";
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
  }
  const fs::path folder = fs::temp_directory_path() / "corvantis-framework-demo";
  WriteResources(folder);
  SetResourcesFolder(folder.string());

  DemoApp app;
  RegisterUIClasses();
  URegistrar::RegisterClass<DemoGLPane>('dglp');
  TDrawnFilePanels panels;
  TFilePanelServices::Install(&panels);
  UModalDialogs::InstallAsFoundationAlert();
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  TFilePanelServices::Install(nullptr);
  return 0;
}
