// fields_demo: the entry fields in a window. A range field (0 to 10, two decimals) and an
// integer field (1 to 10) made from the window's layout, and a field view of four sub-fields
// (hours, minutes, seconds and hundredths of a situation's time of day) with the keyboard.
// At start the demo types "12" into the range field as a user would: at the field's next
// check the alert sound answers and the last accepted value, 5.00, is back. The line below
// counts the alert sounds. With "--edit-time" the keyboard then goes to the minutes of the
// field view, which "+" steps twice. "--quit-after S" ends it after S seconds (for
// screenshots).

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/LStaticText.h"
#include "framework/LTabGroup.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "scene/TFieldView.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/fields/TField.h"
#include "ui/fields/TFieldServices.h"
#include "ui/fields/TFloatRangeField.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3920;
constexpr double kDemoMidnight = 2461388.5;  // 2026 December 14, 0:00 UT

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=460,220 at=80,60
  view
  window attributes=regular,closeBox,titleBar,targetable title="Entry fields demo"
  begin
    object 'fdgl'
      pane id='GLPn' size=460,220 at=0,0 bind=1,1,1,1
      view
      begin
        object 'stxt'
          pane id='RaLb' size=200,20 at=20,24
          text "Range 0 to 10, two decimals:"
        object 'FlRa'
          pane id='Rang' size=90,22 at=230,20
          text "5.00"
          int16 8
          int32 0
          int32 'rang'
          int16 2
          int32 0 10
        object 'stxt'
          pane id='InLb' size=200,20 at=20,58
          text "Whole number 1 to 10:"
        object 'nInt'
          pane id='Intg' size=90,22 at=230,54
          text "3"
          int16 4
          int32 0
          int32 'intg' 1 10 3
        object 'stxt'
          pane id='FvLb' size=200,20 at=20,100
          text "Time of day (UT):"
      end
  end
)";

// One part of the time of day, drawn as large digits; its value is the view's cache.
class TimeField : public TField {
 public:
  TimeField(const SPaneInfo& info, LCommander* super, int* value, int limit)
      : TField(info, super), fValue(value), fLimit(limit) {}
  bool AddOne() override {
    *fValue = (*fValue + 1) % fLimit;
    return true;
  }
  bool SubtractOne() override {
    *fValue = (*fValue + fLimit - 1) % fLimit;
    return true;
  }
  bool DoKey(char c, bool newEntry) override {
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    const int typed = newEntry ? digit : *fValue * 10 + digit;
    *fValue = typed < fLimit ? typed : digit;
    return true;
  }
  void DrawSelf() override {
    CheckHighlight();
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02d", *fValue);
    LStr255 text(digits);
    Rect frame;
    CalcLocalFrameRect(frame);
    DrawLargeLCD(text, &frame, IsTarget(), IsTarget() ? 0xFFFFFF : 0x000000);
  }
  int* fValue;
  int fLimit;
};

// Hours, minutes, seconds and hundredths of the situation's time of day, with colons between.
class TimeOfDayView : public TFieldView {
 public:
  static SPaneInfo Pane(SInt16 width, SInt16 height, SInt32 left, SInt32 top) {
    SPaneInfo info;
    info.width = width;
    info.height = height;
    info.left = left;
    info.top = top;
    info.visible = info.enabled = true;
    return info;
  }
  TimeOfDayView(LCommander* super, SInt32 left, SInt32 top)
      : TFieldView(Pane(190, 32, left, top), SViewInfo(), super, true, false) {
    auto* group = new LTabGroup(this);
    const int limits[4] = {24, 60, 60, 100};
    for (int i = 0; i < 4; ++i) {
      fFields[i] = new TimeField(Pane(36, 24, 6 + 46 * i, 4), group, &fCache[i], limits[i]);
      fFields[i]->PutInside(this);
    }
  }
  void WriteCache(bool) override {
    TSituation* situation = GetSituation();
    if (situation == nullptr) return;
    const double jd = situation->GetTime()->GetJulianDate();
    const double midnight = std::floor(jd - 0.5) + 0.5;
    const double seconds = fCache[0] * 3600.0 + fCache[1] * 60.0 + fCache[2] + fCache[3] / 100.0;
    situation->GetTime()->SetJulianDate(midnight + seconds / kSecondsPerDay);
  }
  void LoadCache() override {
    TSituation* situation = GetSituation();
    if (situation == nullptr) return;
    const double jd = situation->GetTime()->GetJulianDate();
    const double midnight = std::floor(jd - 0.5) + 0.5;
    long hundredths = std::lround((jd - midnight) * kSecondsPerDay * 100.0);
    fCache[3] = int(hundredths % 100);
    hundredths /= 100;
    fCache[2] = int(hundredths % 60);
    fCache[1] = int(hundredths / 60 % 60);
    fCache[0] = int(hundredths / 3600);
  }
  void LoadCacheFromValueList(TValueList*) override {}
  void DrawExtras() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    LStr255 colon(":"), point(".");
    for (int i = 0; i < 3; ++i) {
      Rect gap{SInt16(frame.top + 4), SInt16(frame.left + 42 + 46 * i), SInt16(frame.top + 28),
               SInt16(frame.left + 52 + 46 * i)};
      fFields[i]->DrawLargeLCD(i < 2 ? colon : point, &gap, false, 0x000000);
    }
  }
  int fCache[4] = {0, 0, 0, 0};
  TimeField* fFields[4];
};

// The window's OpenGL pane: a light grey window background.
class DemoGLPane : public TOpenGLView {
 public:
  explicit DemoGLPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.93f, 0.93f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// The alert sound, counted on the window's last line.
class DemoServices : public TFieldServices {
 public:
  void Beep() override {
    TFieldServices::Beep();
    ++fBeeps;
    if (fLine != nullptr) {
      char text[64];
      std::snprintf(text, sizeof text, "Alert sounds so far: %d", fBeeps);
      fLine->SetDescriptor(LStr255(text));
    }
  }
  int fBeeps = 0;
  LStaticText* fLine = nullptr;
};

// Once: the keyboard to the minutes of the field view, then two steps up.
class EditTimeLater : public LPeriodical {
 public:
  void SpendTime(const EventRecord&) override {
    StopRepeating();
    if (fField == nullptr) return;
    LCommander::SwitchTarget(fField);
    EventRecord plus;
    plus.what = keyDown;
    plus.message = '+';
    fField->ProcessKeyPress(plus);
    fField->ProcessKeyPress(plus);
  }
  TField* fField = nullptr;
};

using demo_support::QuitLater;

class DemoApp : public LCarbonApp {
 public:
  // The windows go before the situation their field view is bound to and the services their
  // fields beep through.
  ~DemoApp() override {
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
    TFieldServices::Set(nullptr);
  }
  void StartUp() override {
    TSituation::SetupToolboxStatics();
    TLHList::SetApplicationRegistry(&fRegistry);
    fSituation = std::make_unique<TSituation>();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDate(kDemoMidnight + (9 * 3600 + 41 * 60 + 27.5) / kSecondsPerDay);

    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "fields_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* content = dynamic_cast<DemoGLPane*>(window->FindPaneByID('GLPn'));
    fView = new TimeOfDayView(window, 230, 94);
    fView->PutInside(content);
    fView->SetSituation(fSituation.get());
    fView->LoadCache();
    fServices.fLine = new LStaticText(TimeOfDayView::Pane(400, 20, 20, 160), LStr255("Alert sounds so far: 0"));
    fServices.fLine->PutInside(content);
    TFieldServices::Set(&fServices);
    window->Show();
    window->Select();

    // The user types 12 into the range field: refused at its next check, 5.00 restored.
    auto* range = dynamic_cast<TFloatRangeField*>(window->FindPaneByID('Rang'));
    if (range != nullptr) {
      LCommander::SwitchTarget(range);
      range->SelectAll();
      range->TypeUTF8("12");
    }
    if (fEditTime) {
      fEditLater.fField = fView->fFields[1];
      fEditLater.StartRepeating(1.0);
    }
  }

  bool fEditTime = false;
  EditTimeLater fEditLater;
  TLHList fRegistry;
  std::unique_ptr<TSituation> fSituation;
  TimeOfDayView* fView = nullptr;
  DemoServices fServices;
};

void WriteResources(const fs::path& folder) {
  fs::create_directories(folder / "layouts");
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << kLayout;
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  bool editTime = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--edit-time") == 0) editTime = true;
  }
  const fs::path folder = fs::temp_directory_path() / "corvantis-fields-demo";
  WriteResources(folder);
  SetResourcesFolder(folder.string());

  DemoApp app;
  app.fEditTime = editTime;
  RegisterUIClasses();
  URegistrar::RegisterClass<DemoGLPane>('fdgl');
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  TFieldServices::Set(nullptr);
  TLHList::SetApplicationRegistry(nullptr);
  return 0;
}
