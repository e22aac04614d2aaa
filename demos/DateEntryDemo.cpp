// date_entry_demo: three date entries in a window. The first comes from the window's layout
// (date with era, time in 12-hour form) in the order of the user's locale; the other two are
// made in code in the day-month-year and year-month-day orders. "--edit" gives the keyboard
// to the first entry's day two seconds after start and steps it up once; "--quit-after S"
// ends the demo after S seconds (for screenshots).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "panels/date_entry/TEditDateField.h"
#include "panels/date_entry/TEditDateView.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3922;

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=360,150 at=80,60
  view
  window attributes=regular,closeBox,titleBar,targetable title="Date entry demo"
  begin
    object 'tdgl'
      pane id='GLPn' size=360,150 at=0,0 bind=1,1,1,1
      view
      begin
        object 'EdDt'
          pane id='Dat1' size=320,30 at=20,14
          view
          int16 0
          bool 1 0 0 1 1 0 1 0
      end
  end
)";

// The window's OpenGL pane: a light grey dialog background.
class DemoGLPane : public TOpenGLView {
 public:
  explicit DemoGLPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.91f, 0.91f, 0.91f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// Once: the keyboard to the first entry's day, then one step up.
class EditLater : public LPeriodical {
 public:
  void SpendTime(const EventRecord&) override {
    StopRepeating();
    if (fView == nullptr) return;
    TEditDateField* day = fView->FindField(TEditDateView::kDayPaneID);
    if (day == nullptr) return;
    LCommander::SwitchTarget(day);
    EventRecord key;
    key.what = keyDown;
    key.message = 30;  // up arrow
    day->ProcessKeyPress(key);
  }
  TEditDateView* fView = nullptr;
};

using demo_support::QuitLater;

OstrelDateTimeRec Date(SInt32 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second) {
  OstrelDateTimeRec r;
  r.year = year;
  r.month = month;
  r.day = day;
  r.hour = hour;
  r.minute = minute;
  r.second = second;
  return r;
}

class DemoApp : public LCarbonApp {
 public:
  ~DemoApp() override {
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  }
  void StartUp() override {
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "date_entry_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* content = dynamic_cast<TOpenGLView*>(window->FindPaneByID('GLPn'));
    auto* first = dynamic_cast<TEditDateView*>(window->FindPaneByID('Dat1'));
    if (first != nullptr) first->SetDate(Date(2026, 12, 14, 17, 0, 5));
    fEdit.fView = first;

    // Made in code, in two fixed orders.
    UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
    const UInt32 localeOrder = intl.fDateOrder;
    struct Row {
      UInt32 order;
      bool era;
      OstrelDateTimeRec date;
    };
    const Row rows[] = {{1, false, Date(1500, 2, 29, 23, 59, 30)}, {2, true, Date(-44, 3, 15, 11, 0, 0)}};
    SInt32 top = 60;
    for (const Row& row : rows) {
      intl.fDateOrder = row.order;
      SPaneInfo info;
      info.paneID = 'Dat2';
      info.width = 320;
      info.height = 30;
      info.left = 20;
      info.top = top;
      info.visible = info.enabled = true;
      TEditDateView::Parts parts;
      parts.showEra = row.era;
      auto* view = new TEditDateView(info, SViewInfo(), window, parts);
      view->PutInside(content);
      view->FinishCreate();
      view->SetDate(row.date);
      top += 44;
    }
    intl.fDateOrder = localeOrder;
    window->Show();
    window->Select();
    if (fEditing) fEdit.StartRepeating(2.0);
  }

  bool fEditing = false;
  EditLater fEdit;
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
  demo_support::UseLayoutBesideStringLists("corvantis-date-entry-demo", kDemoWindow, kLayout);

  DemoApp app;
  app.fEditing = editing;
  RegisterUIClasses();
  URegistrar::RegisterClass<DemoGLPane>('tdgl');
  TEditDateView::RegisterClass();
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  return 0;
}
