// control_gallery_demo: the toolkit's buttons in one window: drawn text buttons, picture
// buttons and check boxes, choice buttons in every look (active, selected, inactive, pressed,
// lit under the mouse, with the square end pieces of a segmented row, with overlay pictures,
// the title button's larger font), a well holding turning busy arrows, a help button and the
// font pop-up. "--scale 2" draws the window at twice the pixels with the 2x pictures;
// "--quit-after S" ends it after S seconds (for screenshots).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/LRadioGroupView.h"
#include "framework/LStaticText.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "ui/buttons/TChoiceButton.h"
#include "ui/buttons/TChoiceTitleButton.h"
#include "ui/buttons/TFontPopup.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/buttons/TTextureButton.h"
#include "ui/buttons/TTextureCheckbox.h"
#include "ui/buttons/TWellView.h"
#include "ui/buttons/ZBasicTextButton.h"
#include "ui/controls/THelpButton.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3920;
constexpr SInt16 kWidth = 640, kHeight = 360;
int sScale = 1;

std::string Layout() {
  const int w = kWidth * sScale, h = kHeight * sScale;
  return "object 'wind'\n  pane id='Demo' size=" + std::to_string(w) + "," + std::to_string(h) +
         " at=60,40\n  view\n  window attributes=regular,closeBox,titleBar,targetable title=\"Control gallery\"\n"
         "  begin\n    object 'cglp'\n      pane id='GLPn' size=" +
         std::to_string(w) + "," + std::to_string(h) + " at=0,0 bind=1,1,1,1\n      view\n  end\n";
}

// At scale 2 the panes' clipping rectangles, which the toolkit gives in layout units, are
// taken to the window's pixels: twice the size, rows still counted up from the bottom.
void (*sPlainScissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;

void EPOXY_CALLSPEC ScaledScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  sPlainScissor(2 * x, 2 * y - viewport[3], 2 * width, 2 * height);
}

// The window's OpenGL pane: a light panel; at scale 2 everything inside is drawn at twice
// the pixels (layout units stay those of scale 1).
class GalleryPane : public TOpenGLView {
 public:
  explicit GalleryPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.91f, 0.91f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (sScale == 2 && sPlainScissor == nullptr) {
      // Resolved by its first call in a current context, then wrapped.
      glScissor(0, 0, 1, 1);
      sPlainScissor = epoxy_glScissor;
      epoxy_glScissor = &ScaledScissor;
    }
    if (sScale == 2) {
      GLint viewport[4];
      glGetIntegerv(GL_VIEWPORT, viewport);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0.0, viewport[2] / 2.0, viewport[3] / 2.0, 0.0, -1.0, 1.0);
      glMatrixMode(GL_MODELVIEW);
    }
  }
};

// A choice button shown as the mouse would leave it lit.
class LitChoiceButton : public TChoiceButton {
 public:
  using TChoiceButton::TChoiceButton;
  void DrawSelf() override {
    TChoiceButton::DrawSelf();
    DrawHilite();
  }
};

// A choice button shown while it is held down.
class HeldChoiceButton : public TChoiceButton {
 public:
  using TChoiceButton::TChoiceButton;
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    DrawPressed(frame);
  }
};

// The help button with the question-mark picture of the interface folder (the layouts give
// it picture resources, which this demo has not).
class PictureHelpButton : public THelpButton {
 public:
  using THelpButton::THelpButton;
  void DrawGraphic(ResIDT id) override {
    TUITexture& picture = id == GetPushedID() ? fPushedPicture : fNormalPicture;
    Rect frame;
    CalcLocalFrameRect(frame);
    TTextureButton::DrawCentred(picture, LStr255(id == GetPushedID() ? "HelpButtonPressed.png" : "HelpButton.png"),
                                frame);
  }
  TUITexture fNormalPicture, fPushedPicture;
};

// Busy arrows that also show their current step when the window is redrawn.
class ShownArrows : public TSpinningArrowsPane {
 public:
  using TSpinningArrowsPane::TSpinningArrowsPane;
  void DrawSelf() override {
    StPaneGLOrigin origin(this);
    Rect frame;
    CalcLocalFrameRect(frame);
    UThemeDrawing::DrawChasingArrows(FRect(frame), GetStepCounter(), true);
  }
};

class Spinner : public LPeriodical {
 public:
  explicit Spinner(TSpinningArrowsPane* arrows) : fArrows(arrows) {}
  void SpendTime(const EventRecord&) override {
    fArrows->SpinChasingArrows();
    fArrows->Refresh();
  }
  TSpinningArrowsPane* fArrows;
};

using demo_support::QuitLater;

SPaneInfo Info(SInt16 width, SInt16 height, SInt32 left, SInt32 top) {
  SPaneInfo info;
  info.width = width;
  info.height = height;
  info.left = left;
  info.top = top;
  info.visible = info.enabled = 1;
  return info;
}

template <class T>
T* Put(T* pane, LView* view) {
  pane->PutInside(view);
  return pane;
}

void Caption(LView* view, const char* text, SInt32 left, SInt32 top) {
  Put(new LStaticText(Info(300, 18, left, top), LStr255(text), 12), view);
}

TChoiceButton* Choice(LView* view, SInt32 left, SInt32 top, SInt16 width, const char* title, SInt32 value = 0,
                      OSType kind = ZBaseButton::kPushKind, bool leftEnd = false, bool rightEnd = false,
                      bool fit = false, const char* overlay = "") {
  return Put(new TChoiceButton(Info(width, 22, left, top), 'choi', value, kind, false, LStr255(overlay), LStr255(title),
                               fit, leftEnd, rightEnd),
             view);
}

class GalleryApp : public LCarbonApp {
 public:
  void StartUp() override {
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "control_gallery_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* view = dynamic_cast<LView*>(window->FindPaneByID('GLPn'));
    if (view == nullptr) view = window;

    Caption(view, "Drawn buttons", 20, 16);
    Put(new ZBasicTextButton(Info(80, 22, 20, 40), 'play', 0, ZBaseButton::kPushKind, true, 0, LStr255("Repeat")), view);
    Put(new ZBasicTextButton(Info(80, 22, 110, 40), 'grid', 1, ZBaseButton::kCheckBoxKind, false, 0, LStr255("Grid")),
        view);
    Put(new ZBasicTextButton(Info(80, 22, 200, 40), 'off ', 0, ZBaseButton::kPushKind, false, 0, LStr255("Dimmed")),
        view)
        ->Disable();
    Put(new TTextureButton(Info(28, 28, 300, 37), 'go  ', false, LStr255("RoundButtonNormal.png"),
                           LStr255("RoundButtonPressed.png"), LStr255("RoundButtonInactive.png")),
        view);
    Put(new TTextureButton(Info(28, 28, 335, 37), 'go  ', false, LStr255("RoundButtonNormal.png"),
                           LStr255("RoundButtonPressed.png"), LStr255("RoundButtonInactive.png")),
        view)
        ->Disable();
    Put(new TTextureCheckbox(Info(20, 20, 380, 41), 'chk1', 1, LStr255("CheckBoxOn.png"), LStr255("CheckBoxOff.png"),
                             false),
        view);
    Put(new TTextureCheckbox(Info(20, 20, 405, 41), 'chk2', 0, LStr255("CheckBoxOn.png"), LStr255("CheckBoxOff.png"),
                             false),
        view);

    Caption(view, "Choice buttons", 20, 84);
    Choice(view, 20, 108, 90, "Active");
    Choice(view, 115, 108, 90, "Selected", 1, ZBaseButton::kCheckBoxKind);
    Choice(view, 210, 108, 90, "Inactive")->Disable();
    Choice(view, 305, 108, 90, "Inactive on", 1, ZBaseButton::kCheckBoxKind)->Disable();
    Put(new HeldChoiceButton(Info(90, 22, 400, 108), 'held', 0, ZBaseButton::kPushKind, false, LStr255(""),
                             LStr255("Pressed"), false, false, false),
        view);
    Put(new LitChoiceButton(Info(90, 22, 495, 108), 'lit ', 0, ZBaseButton::kPushKind, false, LStr255(""),
                            LStr255("Mouse over"), false, false, false),
        view);

    // A segmented row of radio choices: square ends where the segments meet.
    auto* group = Put(new LRadioGroupView(Info(260, 22, 20, 144), SViewInfo()), view);
    group->AddRadio(Choice(view, 20, 144, 70, "Day", 0, ZBaseButton::kRadioKind, false, true));
    group->AddRadio(Choice(view, 90, 144, 70, "Week", 1, ZBaseButton::kRadioKind, true, true));
    group->AddRadio(Choice(view, 160, 144, 70, "Month", 0, ZBaseButton::kRadioKind, true, false));
    Choice(view, 250, 144, 200, "Fitted to its title", 0, ZBaseButton::kPushKind, false, false, true);
    Choice(view, 400, 144, 30, "", 0, ZBaseButton::kPushKind, false, false, false, "StarOverlay.png");
    Choice(view, 435, 144, 36, "", 0, ZBaseButton::kCheckBoxKind, false, false, false, "EyeOverlay.png");
    Choice(view, 476, 144, 36, "", 1, ZBaseButton::kCheckBoxKind, false, false, false, "EyeOverlay.png");
    Put(new TChoiceTitleButton(Info(150, 26, 20, 178), 'titl', 0, ZBaseButton::kPushKind, false, LStr255(""),
                               LStr255("Title button, 26 high"), false, false, false),
        view);
    Put(new TChoiceTitleButton(Info(150, 20, 180, 181), 'titl', 1, ZBaseButton::kCheckBoxKind, false, LStr255(""),
                               LStr255("20 high, selected"), false, false, false),
        view);

    Caption(view, "Well, busy arrows, help and fonts", 20, 222);
    Put(new TWellView(Info(60, 60, 20, 246), SViewInfo()), view);
    auto* arrows = Put(new ShownArrows(Info(32, 32, 34, 260)), view);  // over the well
    fSpinner = std::make_unique<Spinner>(arrows);
    fSpinner->StartRepeating(0.05);
    Put(new TWellView(Info(60, 60, 90, 246), SViewInfo()), view)->Disable();  // the inactive well
    Put(new PictureHelpButton(Info(22, 22, 170, 265), 'PICT', 1, 2, LStr255("Buttons")), view);
    TFontPopup::InitFontPopup();
    auto* fonts = Put(new TFontPopup(Info(180, 22, 210, 265), 'font'), view);
    fonts->SelectTheFont(LStr255("DejaVu Sans"));

    window->Show();
    window->Select();
  }
  std::unique_ptr<Spinner> fSpinner;
};

void WriteResources(const fs::path& folder) {
  fs::create_directories(folder / "layouts");
  fs::create_directories(folder / "strings");
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << Layout();
  // The interface folder's name and the choice-button texture's; the image files' extensions.
  for (const char* list : {"10174", "14000"}) {
    fs::copy_file(fs::path(CORVANTIS_SOURCE_DIR) / "resources/strings" / (std::string(list) + ".txt"),
                  folder / "strings" / (std::string(list) + ".txt"), fs::copy_options::overwrite_existing);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--scale") == 0) sScale = std::atoi(argv[i + 1]) == 2 ? 2 : 1;
  }
  const fs::path folder = fs::temp_directory_path() / "corvantis-control-gallery";
  demo_support::ProvideSourcePictures(folder / "data");
  TUITexture::SetWindowScale(sScale);

  GalleryApp app;
  RegisterUIClasses();
  URegistrar::RegisterClass<GalleryPane>('cglp');
  // The demo's layout beside the program's string lists (the interface folder's name).
  WriteResources(folder / "resources");
  SetResourcesFolder((folder / "resources").string());
  // The first theme of the data folder dresses the choice buttons.
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  return 0;
}
