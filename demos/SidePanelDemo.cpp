// side_panel_demo: a side panel beside an OpenGL sky with the divider between them, and a
// picture view in the panel. Drag the divider: it follows the mouse, snaps home (260) within
// 29 pixels and stops at the sky's minimum width; drag it to the left edge to close the panel.
// Keys: 0 closes the panel, 1 reopens it at its last width, + and - zoom the picture, arrows
// scroll it.
//
// Options: "--left N" opens with the panel N wide (0 closed); "--zoom Z" zooms the picture by
// Z about "--at V H" (texture coordinates); "--picture PATH" shows that file (default: a
// panorama of the data folder); "--quit-after S" ends it after S seconds (for screenshots).

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/UControlAppearance.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "platform/Folders.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TOstrelGDI.h"
#include "ui/controls/URegistrarUI.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TQTImageView.h"
#include "side_panels/URegistrarPanelsDivider.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3921;
SInt16 sLeft = -1;  // the panel's width at start; -1: the layout's
double sZoom = 1.0;
FPoint sZoomAt(0.5f, 0.5f);
std::string sPicture;

// The window's OpenGL pane: the grey of the panels behind everything.
class DemoContent : public TOpenGLView {
 public:
  explicit DemoContent(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.88f, 0.88f, 0.89f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// The side panel: a plain view with a title; the picture view lies inside it.
class DemoPanel : public LView {
 public:
  explicit DemoPanel(LStream* stream) : LView(stream) {}
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    constexpr RGBColor kFace{0xE4E4, 0xE6E6, 0xEAEA};
    gGDI.RGBForeColor(&kFace);
    gGDI.PaintRect(FRect(frame));
    const LStr255 title("Side panel");
    UControlAppearance::DrawText(FRect(frame.top + 12, frame.left + 10, frame.top + 30, frame.right - 10), title, 0,
                                 true);
    char line[64];
    std::snprintf(line, sizeof line, "Picture view, zoom %g", sZoom);
    UControlAppearance::DrawText(FRect(frame.top + 166, frame.left + 10, frame.top + 184, frame.right - 10),
                                 LStr255(line), 0, true);
  }
};

// The sky: an OpenGL view of its own, a night gradient with fixed stars.
class DemoSky : public TOpenGLView {
 public:
  explicit DemoSky(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    const int bands = 40;
    for (int i = 0; i < bands; ++i) {
      const float t = float(i) / (bands - 1);
      const RGBColor c{UInt16(0x0400 + 0x1400 * t), UInt16(0x0800 + 0x2000 * t), UInt16(0x2000 + 0x4000 * t)};
      gGDI.RGBForeColor(&c);
      const float top = frame.top + (frame.bottom - frame.top) * float(i) / bands;
      const float bottom = frame.top + (frame.bottom - frame.top) * float(i + 1) / bands;
      gGDI.PaintRect(FRect(std::floor(top), frame.left, std::floor(bottom), frame.right));
    }
    // Stars fixed to the sky's right edge, so that they stay put while the panel slides.
    UInt32 seed = 12345;
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const float x = float(frame.right) - float(seed % 900u);
      seed = seed * 1664525u + 1013904223u;
      const float y = float(frame.top) + float(seed % 560u);
      const float size = (seed >> 20) % 7 == 0 ? 2.0f : 1.0f;
      const UInt16 grey = UInt16(0x8000 + (seed >> 8) % 0x7FFF);
      const RGBColor c{grey, grey, UInt16(std::min(0xFFFF, grey + 0x1000))};
      gGDI.RGBForeColor(&c);
      gGDI.PaintRect(FRect(y, x, y + size, x + size));
    }
  }
};

using demo_support::QuitLater;

class DemoApp : public LCarbonApp {
 public:
  void StartUp() override {
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "side_panel_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    fDivider = dynamic_cast<TDividerControl*>(window->FindPaneByID('Divi'));
    fPicture = dynamic_cast<TQTImageView*>(window->FindPaneByID('PICT'));
    if (fPicture != nullptr && !sPicture.empty()) fPicture->SetPictureFile(LFile(sPicture), false);
    window->Show();
    window->Select();
    if (fDivider != nullptr && sLeft >= 0) fDivider->SetLeftViewSize(sLeft, false);
    if (fPicture != nullptr) {
      window->DrawAll();  // reads the picture, which resets the zoom
      if (sZoom != 1.0) fPicture->Zoom(sZoom, sZoomAt);
    }
    window->Refresh();
  }

  bool HandleKeyPress(const EventRecord& event) override {
    const char key = char(event.message & 0xFF);
    if (fDivider != nullptr && key == '0') {
      fDivider->SetLeftViewSize(0, false);
      return true;
    }
    if (fDivider != nullptr && key == '1') {
      fDivider->SetLeftViewSize(fDivider->GetRestoreSize(), false);
      return true;
    }
    if (fPicture != nullptr && (key == '+' || key == '=' || key == '-')) {
      fPicture->Zoom(key == '-' ? 0.5 : 2.0);
      sZoom = fPicture->GetZoom();
      if (fDivider != nullptr && fDivider->GetLeftView() != nullptr) fDivider->GetLeftView()->Refresh();
      return true;
    }
    if (fPicture != nullptr && (key == 0x1C || key == 0x1D || key == 0x1E || key == 0x1F)) {
      FPoint at;
      fPicture->GetScrollerPosition(at);
      if (key == 0x1C) fPicture->SetHorizontalScroll(at.h - 0.1);
      if (key == 0x1D) fPicture->SetHorizontalScroll(at.h + 0.1);
      if (key == 0x1E) fPicture->SetVerticalScroll(at.v - 0.1);
      if (key == 0x1F) fPicture->SetVerticalScroll(at.v + 0.1);
      return true;
    }
    return LCarbonApp::HandleKeyPress(event);
  }

  TDividerControl* fDivider = nullptr;
  TQTImageView* fPicture = nullptr;
};

// The panel (0..260), the divider (home 260, the panel's minimum 0, the sky's 300) and the
// sky; the picture view 240 x 120 in the panel.
constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=900,560 at=60,40
  view
  window attributes=regular,closeBox,titleBar,targetable title="Side panel and divider"
  begin
    object 'spgl'
      pane id='GLPn' size=900,560 at=0,0 bind=1,1,1,1
      view
      begin
        object 'spPa'
          pane id='LEFT' size=260,560 at=0,0 bind=1,1,0,1
          view
          begin
            object 'QPic'
              pane id='PICT' size=240,120 at=10,40
              view
          end
        object 'dVid'
          pane id='Divi' size=8,560 at=260,0 bind=1,1,0,1 userCon=260
          control
          int16 0 300
          int32 'LEFT' 'RGHT'
        object 'spSk'
          pane id='RGHT' size=632,560 at=268,0 bind=1,1,1,1
          view
      end
  end
)";

void WriteResources(const fs::path& folder) {
  fs::create_directories(folder);
  fs::copy(fs::path(CORVANTIS_SOURCE_DIR) / "resources", folder,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << kLayout;
}

// The interface pictures (the divider's textures among them) from the source tree, in a data
// folder of the demo's own.
void ProvidePictures(const fs::path& folder) {
  fs::create_directories(folder / "Interface");
  for (const auto& entry : fs::directory_iterator(fs::path(CORVANTIS_SOURCE_DIR) / "data" / "interface")) {
    if (entry.path().extension() == ".png")
      fs::copy_file(entry.path(), folder / "Interface" / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (more && std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[++i]);
    else if (more && std::strcmp(argv[i], "--left") == 0) sLeft = SInt16(std::atoi(argv[++i]));
    else if (more && std::strcmp(argv[i], "--zoom") == 0) sZoom = std::atof(argv[++i]);
    else if (more && std::strcmp(argv[i], "--picture") == 0) sPicture = argv[++i];
    else if (i + 2 < argc && std::strcmp(argv[i], "--at") == 0) {
      sZoomAt.v = float(std::atof(argv[++i]));
      sZoomAt.h = float(std::atof(argv[++i]));
    }
  }
  if (sPicture.empty()) {
    const std::string data = GetDataFolderPath();
    if (!data.empty()) sPicture = (fs::path(data) / "Panoramas" / "Hurricane.png").string();
  }
  const fs::path folder = fs::temp_directory_path() / "corvantis-side-panel-demo";
  WriteResources(folder / "resources");
  SetResourcesFolder((folder / "resources").string());
  ProvidePictures(folder / "data");
  setenv("CORVANTIS_DATA", (folder / "data").string().c_str(), 1);

  DemoApp app;
  RegisterUIClasses();
  RegisterDividerClasses();
  URegistrar::RegisterClass<DemoContent>('spgl');
  URegistrar::RegisterClass<DemoPanel>('spPa');
  URegistrar::RegisterClass<DemoSky>('spSk');
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  return 0;
}
