// text_entry_demo: the text panes together. A window with two edit fields in a tab group
// (Tab and Shift+Tab move between them, the focus ring shows which has the keyboard), a combo
// box of ready-made magnitudes limits and a theme text box that wraps its text. The Edit menu
// cuts, copies and pastes through the system clipboard. "--quit-after S" ends the program
// after S seconds; "--paste-after S" pastes the system clipboard's text into the field that has
// the keyboard after S seconds (for screenshots).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3950;
constexpr SInt16 kLimitsMenu = 3951;

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=460,260 at=80,60
  view
  window attributes=regular,closeBox,titleBar,targetable,menuStrip title="Text entry"
  begin
    object 'tglp'
      pane id='GLPn' size=460,260 at=0,0 bind=1,1,1,1
      view
      begin
        object 'ttxb'
          pane id='LNam' size=90,20 at=20,24
          text "Name:"
          int16 0
          int16 0
          int8 1 1
        object 'ttxb'
          pane id='LMag' size=90,20 at=20,64
          text "Magnitude:"
          int16 0
          int16 0
          int8 1 1
        object 'ttxb'
          pane id='LLim' size=90,20 at=20,104
          text "Limit:"
          int16 0
          int16 0
          int8 1 1
        object 'tabg'
        begin
          object 'etxt'
            pane id='Name' size=200,22 at=120,20
            text "Alpha Lyrae"
            int16 40
            int32 'Name'
          object 'etxt'
            pane id='Magn' size=80,22 at=120,60
            text "0.03"
            int16 8
            int32 'Magn'
          object 'Comb'
            pane id='Limi' size=110,22 at=120,100
            control message='Limi' min=3951
            int16 0
            int16 0
            text ""
            int32 0
            int16 0
        end
        object 'ttxb'
          pane id='Note' size=420,80 at=20,150
          text "Vega, Alpha Lyrae, is the brightest star of the constellation Lyra and one corner of the Summer Triangle. Type into the fields; Tab and Shift+Tab move between them; Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z work as in any field."
          int16 0
          int16 3
          int8 1 1
      end
  end
)";

// The window's background: a light grey field.
class DemoGLPane : public TOpenGLView {
 public:
  explicit DemoGLPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.91f, 0.91f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

using demo_support::QuitLater;

// Pastes the clipboard into the field that has the keyboard, once.
class PasteLater : public LPeriodical {
 public:
  void SpendTime(const EventRecord&) override {
    StopRepeating();
    if (LCommander* target = LCommander::GetTarget(); target != nullptr) target->ProcessCommand(cmd_Paste);
  }
};

class DemoApp : public LCarbonApp {
 public:
  void StartUp() override {
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "text_entry_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    window->Show();
    window->Select();
    if (auto* name = dynamic_cast<LEditText*>(window->FindPaneByID('Name')); name != nullptr) {
      LCommander::SwitchTarget(name);
      name->SelectAll();
    }
  }
};

void WriteResources(const fs::path& folder) {
  fs::create_directories(folder / "layouts");
  fs::create_directories(folder / "menus");
  fs::create_directories(folder / "menubars");
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << kLayout;
  std::ofstream(folder / "menus" / (std::to_string(kLimitsMenu) + ".txt"))
      << "title \"Limits\"\nitem \"6.5\"\nitem \"8\"\nitem \"10\"\nitem \"12.5\"\n";
  std::ofstream(folder / "menubars/128.txt") << "menu 200\nmenu 201\n";
  std::ofstream(folder / "menus/200.txt") << "title \"File\"\nitem \"Quit\" command=110 key=\"Q\"\n";
  std::ofstream(folder / "menus/201.txt") << "title \"Edit\"\nitem \"Undo\" command=111 key=\"Z\"\nseparator\n"
                                             "item \"Cut\" command=112 key=\"X\"\nitem \"Copy\" command=113 key=\"C\"\n"
                                             "item \"Paste\" command=114 key=\"V\"\nitem \"Select All\" command=116 key=\"A\"\n";
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0, pasteAfter = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--paste-after") == 0) pasteAfter = std::atof(argv[i + 1]);
  }
  const fs::path folder = fs::temp_directory_path() / "corvantis-text-entry-demo";
  WriteResources(folder);
  SetResourcesFolder(folder.string());

  DemoApp app;
  RegisterUIClasses();
  URegistrar::RegisterClass<DemoGLPane>('tglp');
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  PasteLater paste;
  if (pasteAfter > 0) paste.StartRepeating(pasteAfter);
  app.Run();
  return 0;
}
