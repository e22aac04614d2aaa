// slider_gallery_demo: the sliders and small controls in a window: a slider with ticks and a
// sticky point and its field, a two-knob range slider with its two fields, mini sliders, a
// dial with its field, a check box's cluster switching its fields, a pop-up's cluster, a
// colour swatch that opens the colour picker, and the colour table. "--scale 2" draws it at
// window scale 2 (the 2x images); "--quit-after S" ends it after S seconds (for screenshots).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "framework/LStaticText.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "platform/Folders.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TUITexture.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TClusteredCheckBox.h"
#include "ui/sliders/TClusteredPopup.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TColourTableView.h"
#include "ui/sliders/TNeoSlider.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3920;
constexpr SInt16 kWidth = 640, kHeight = 420;
int gScale = 1;

// The window's OpenGL pane: a grey background, everything inside drawn at the window scale.
class GalleryPane : public TOpenGLView {
 public:
  explicit GalleryPane(LStream* stream) : TOpenGLView(stream) {}
  void Draw(RgnHandle region) override {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glScalef(float(gScale), float(gScale), 1.0f);
    TOpenGLView::Draw(region);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.93f, 0.93f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// Three mini sliders, as list cells draw them.
class MiniSliders : public LPane {
 public:
  explicit MiniSliders(const SPaneInfo& info) : LPane(info) {}
  void DrawSelf() override {
    Rect r;
    CalcLocalFrameRect(r);
    const double fractions[3] = {0.1, 0.5, 0.85};
    for (int i = 0; i < 3; ++i) {
      const Rect cell{SInt16(r.top + i * 14), r.left, SInt16(r.top + i * 14 + 10), r.right};
      TNeoSlider::DrawMiniSlider(&cell, fractions[i]);
    }
  }
};

using demo_support::QuitLater;

SPaneInfo PaneAt(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.paneID = id;
  info.left = h;
  info.top = v;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  return info;
}

class DemoApp : public LCarbonApp {
 public:
  void StartUp() override {
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "slider_gallery_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* content = dynamic_cast<LView*>(window->FindPaneByID('GLPn'));
    Build(content, window);
    window->Show();
    window->Select();
  }

  void Label(LView* in, SInt16 h, SInt16 v, const char* text, SInt16 width = 200) {
    auto* label = new LStaticText(PaneAt(0, h, v, width, 18), LStr255(text));
    label->PutInside(in);
  }
  LEditText* Field(LView* in, LCommander* commander, PaneIDT id, SInt16 h, SInt16 v) {
    auto* field = new LEditText(PaneAt(id, h, v, 64, 20), commander, LStr255(""), 12, id);
    field->PutInside(in);
    return field;
  }

  void Build(LView* content, LWindow* window) {
    // A slider with five ticks and a sticky point at 0.
    Label(content, 20, 14, "Brightness (sticky at 0)");
    Field(content, window, 11, 250, 38);
    TNeoSlider::SSliderInfo one;
    one.valueMessage = 1001;
    one.minimum = -2.0;
    one.maximum = 2.0;
    one.rightValue = 0.8;
    one.rightFieldID = 11;
    one.tickCount = 5;
    one.hasStickyPoint = true;
    one.stickyValue = 0.0;
    (new TNeoSlider(PaneAt(10, 20, 36, 220, 28), one))->PutInside(content);

    // A range.
    Label(content, 20, 76, "Magnitudes shown");
    Field(content, window, 21, 250, 98);
    Field(content, window, 22, 320, 98);
    TNeoSlider::SSliderInfo range;
    range.valueMessage = 1002;
    range.minimum = -1.0;
    range.maximum = 12.0;
    range.hasLeftKnob = true;
    range.leftValue = 2.0;
    range.rightValue = 8.5;
    range.leftFieldID = 21;
    range.rightFieldID = 22;
    range.digits = 1;
    (new TNeoSlider(PaneAt(20, 20, 96, 220, 24), range))->PutInside(content);

    // Unbounded, beyond its maximum.
    Label(content, 20, 130, "Unbounded, past its end");
    TNeoSlider::SSliderInfo past;
    past.maximum = 10.0;
    past.rightValue = 5.0;
    auto* unbounded = new TNeoSlider(PaneAt(30, 20, 150, 220, 24), past);
    unbounded->PutInside(content);
    unbounded->fUnbounded = true;

    Label(content, 20, 184, "Mini sliders in list cells");
    (new MiniSliders(PaneAt(0, 20, 206, 160, 40)))->PutInside(content);

    // The dial.
    Label(content, 430, 14, "Position angle");
    Field(content, window, 41, 520, 108);
    TCircularSlider::SDialInfo dial;
    dial.valueMessage = 1004;
    dial.value = std::numbers::pi / 3;
    dial.fieldID = 41;
    dial.hasStickyPoint = true;
    dial.stickyValue = 0.0;
    (new TCircularSlider(PaneAt(40, 430, 36, 80, 80), dial))->PutInside(content);

    // A check box's cluster switching its fields, shown off.
    auto* cluster = new TClusteredCheckBox(PaneAt('Lim1', 20, 252, 280, 80), SViewInfo(), false, 0,
                                           LStr255("Limit the magnitude"));
    cluster->PutInside(content);
    Label(cluster, 14, 28, "Faintest", 70);
    Field(cluster, window, 51, 90, 26);
    Label(cluster, 14, 52, "Brightest", 70);
    Field(cluster, window, 52, 90, 50);

    auto* turnedOn = new TClusteredCheckBox(PaneAt('Lim2', 20, 340, 280, 60), SViewInfo(), true, 0,
                                            LStr255("Show labels"));
    turnedOn->PutInside(content);
    Label(turnedOn, 14, 28, "Size", 70);
    Field(turnedOn, window, 53, 90, 26);

    // The colour swatch and the colour table.
    Label(content, 320, 150, "Line colour");
    (new TColourSwatchControl(PaneAt(60, 410, 148, 40, 22), 1006, RGBColor{0xFFFF, 0x8080, 0x0000},
                              LStr255("Choose the line colour")))
        ->PutInside(content);
    (new TColourTableView(PaneAt(61, 320, 184, 145, 145)))->PutInside(content);
    content->FinishCreate();
    // Past its end once set up: drawn at the end of the track with "+" in its knob.
    unbounded->SetRightValue(25.0, true);
  }
};

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=@SIZE@ at=80,60
  view
  window attributes=regular,closeBox,titleBar,resizable,targetable title="Slider gallery"
  begin
    object 'sgal'
      pane id='GLPn' size=@SIZE@ at=0,0 bind=1,1,1,1
      view
  end
)";

// The program's own resources (the picker's layout, the colour table, the image names and
// image file kinds) with the demo's window layout beside them.
void WriteResources(const fs::path& folder, const fs::path& source) {
  fs::create_directories(folder);
  fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The window's pixels: the layout's size at the window scale.
  std::string layout = kLayout;
  const std::string size = std::to_string(kWidth * gScale) + "," + std::to_string(kHeight * gScale);
  for (std::size_t at; (at = layout.find("@SIZE@")) != std::string::npos;) layout.replace(at, 6, size);
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << layout;
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--scale") == 0) gScale = std::atoi(argv[i + 1]) == 2 ? 2 : 1;
  }
  const fs::path source = fs::path(CORVANTIS_SOURCE_DIR);
  const fs::path folder = fs::temp_directory_path() / "corvantis-slider-gallery-demo";
  WriteResources(folder, source / "resources");
  SetResourcesFolder(folder.string());
  // The pictures of the data folder when it is built, else those of the source tree in a data
  // folder of the demo's own.
  const std::string data = GetDataFolderPath();
  std::error_code error;
  if (data.empty() || !fs::is_directory(fs::path(data) / "Interface", error)) {
    const fs::path own = fs::temp_directory_path() / "corvantis-slider-gallery-data";
    fs::create_directories(own / "Interface");
    for (const auto& entry : fs::directory_iterator(source / "data" / "interface")) {
      if (entry.path().extension() == ".png")
        fs::copy_file(entry.path(), own / "Interface" / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    setenv("CORVANTIS_DATA", own.string().c_str(), 1);
  }
  TUITexture::SetWindowScale(gScale);
  DemoApp app;
  RegisterUIClasses();
  URegistrar::RegisterClass<GalleryPane>('sgal');
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  return 0;
}
