// time_display_demo: the date and time display in both forms, bound to one situation at a
// place on the Earth two hours east of Greenwich: the LCD form above, the edit-text form
// below. With "--edit" the keyboard goes to the edit-text form's year two seconds after start
// and "20" is typed into it, as a user mid-edit would. "--quit-after S" ends it after S
// seconds (for screenshots).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeField.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3921;
constexpr double kDemoDate = 2461389.0 + 5.0 / 24.0;  // 2026 December 14, 17:00 UT (ERFA)

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=380,120 at=80,60
  view
  window attributes=regular,closeBox,titleBar,targetable title="Date and time display demo"
  begin
    object 'tdgl'
      pane id='GLPn' size=380,120 at=0,0 bind=1,1,1,1
      view
  end
)";

// The window's OpenGL pane: a mid grey background.
class DemoGLPane : public TOpenGLView {
 public:
  explicit DemoGLPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.55f, 0.57f, 0.60f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// Once: the keyboard to the year of the edit-text form, then "2" and "0".
class EditLater : public LPeriodical {
 public:
  void SpendTime(const EventRecord&) override {
    StopRepeating();
    if (fView == nullptr) return;
    TTimeField* year = fView->FindField('Year');
    if (year == nullptr) return;
    LCommander::SwitchTarget(year);
    for (char c : std::string("20")) {
      EventRecord key;
      key.what = keyDown;
      key.message = UInt8(c);
      year->ProcessKeyPress(key);
    }
  }
  TEditTimeView* fView = nullptr;
};

using demo_support::QuitLater;

SPaneInfo Pane(SInt16 width, SInt16 height, SInt32 left, SInt32 top) {
  SPaneInfo info;
  info.paneID = TEditTimeView::kPaneID;
  info.width = width;
  info.height = height;
  info.left = left;
  info.top = top;
  info.visible = info.enabled = true;
  return info;
}

class DemoApp : public LCarbonApp {
 public:
  ~DemoApp() override {
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  }
  void StartUp() override {
    TSituation::SetupToolboxStatics();
    TLHList::SetApplicationRegistry(&fRegistry);
    fSituation = std::make_unique<TSituation>();
    fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
    fSituation->GetLocation()->SetTimeZoneSeconds(7200);
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDate(kDemoDate);

    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "time_display_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* content = dynamic_cast<DemoGLPane*>(window->FindPaneByID('GLPn'));
    for (bool editText : {false, true}) {
      auto* view = new TEditTimeView(Pane(330, editText ? 30 : 32, 24, editText ? 70 : 20), SViewInfo(), window,
                                     editText, false, false, true, true, false);
      view->PutInside(content);
      view->FinishCreate();
      view->SetSituation(fSituation.get());
      view->LoadCache();
      if (editText) fEdit.fView = view;
    }
    window->Show();
    window->Select();
    if (fEditing) fEdit.StartRepeating(2.0);  // past the typing pause: a new entry
  }

  bool fEditing = false;
  EditLater fEdit;
  TLHList fRegistry;
  std::unique_ptr<TSituation> fSituation;
};

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  bool editing = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--edit") == 0) editing = true;
  }
  // The demo's window layout beside a copy of the program's string lists.
  demo_support::UseLayoutBesideStringLists("corvantis-time-display-demo", kDemoWindow, kLayout);

  DemoApp app;
  app.fEditing = editing;
  RegisterUIClasses();
  URegistrar::RegisterClass<DemoGLPane>('tdgl');
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  TLHList::SetApplicationRegistry(nullptr);
  return 0;
}
