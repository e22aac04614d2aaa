// The program's entry until the application shell takes over: checks the data folder, sets
// up what the drawing needs at start (memory, the screen's pixel format, the palette, the
// font names), empties "OpenGLInit.log", opens a window whose one view is an OpenGL view
// (its drawer's set-up logs every step and ends the program when OpenGL cannot be had),
// reports the implementation, and draws the night sky through the drawing layer until the
// window is closed (or for --frames N frames).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/GLContext.h"
#include "render/CRGBColor.h"
#include "render/LWindow.h"
#include "render/TClipper.h"
#include "render/TDrawingLabelServices.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLView.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "render/TScreenEnvironment.h"

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 640;
constexpr double kFrameInterval = 1.0 / 60.0;  // seconds
constexpr long kPaletteID = 1012;
// A clear, moonless sky just after astronomical twilight (sRGB, 0..1).
const TOpenGLColour kNightSky(0.01f, 0.02f, 0.07f, 1.0f);
const TOpenGLColour kGround(0.02f, 0.06f, 0.02f, 1.0f);

// A few bright stars of the winter sky, as fractions of the view (across, down) and radii
// in pixels.
struct Star {
  float across, down, radius;
};
constexpr Star kStars[] = {{0.30f, 0.22f, 3.0f}, {0.45f, 0.35f, 2.0f}, {0.52f, 0.40f, 2.0f}, {0.59f, 0.45f, 2.0f},
                           {0.70f, 0.60f, 3.0f}, {0.20f, 0.55f, 2.5f}, {0.80f, 0.20f, 1.5f}};

void PrintUsage(FILE* to) {
  std::fputs("usage: corvantis [--frames N]\n"
             "  --frames N   draw N frames, then quit (N at least 1)\n",
             to);
}

struct Frames {
  LWindow* window = nullptr;
  TOpenGLView* view = nullptr;
  long drawn = 0;
  long limit = 0;  // 0: until the window is closed
};

// The view follows the window's size.
void FollowWindowSize(Frames& frames) {
  GLContext* context = frames.window->GetWindowContext();
  const SInt16 width = SInt16(context->GetWidth()), height = SInt16(context->GetHeight());
  SDimension16 size;
  frames.window->GetFrameSize(size);
  if (size.width == width && size.height == height) return;
  frames.window->ResizeFrameTo(width, height, false);
  frames.view->ResizeFrameTo(width, height, false);
}

void DrawSky(float width, float height) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  drawer->ClearBufferToColour(kNightSky);
  gClipper.SetClipRect(VRect(0, 0, SInt32(height), SInt32(width)));
  drawer->StateSet(TOpenGLDrawer::kOpaque);
  gGDI.RGBForeColor(gRGBWhite);
  for (const Star& star : kStars) {
    const float h = star.across * width, v = star.down * height;
    gGDI.PaintOval(FRect(v - star.radius, h - star.radius, v + star.radius, h + star.radius));
  }
  drawer->PaintRect(FRect(height * 0.8f, 0, height, width), kGround);
  gGDI.RGBForeColor(gRGBLtGray);
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(14);
  gGDI.MoveTo(FPoint(height * 0.8f - 8.0f, 12.0f));
  gGDI.DrawString(LStr255("Corvantis"));
}

void DrawFrame(EventLoopTimerRef, void* data) {
  auto* frames = static_cast<Frames*>(data);
  FollowWindowSize(*frames);
  TOpenGLDrawer& drawer = frames->view->GetDrawer();
  drawer.StartDrawing();
  SDimension16 size;
  frames->view->GetFrameSize(size);
  DrawSky(size.width, size.height);
  drawer.SwapBuffers();
  drawer.StopDrawing();
  if (frames->limit > 0 && ++frames->drawn >= frames->limit) QuitApplicationEventLoop();
}

}  // namespace

int main(int argc, char** argv) {
  long frameLimit = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      frameLimit = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != 0 || frameLimit < 1) {
        std::fprintf(stderr, "corvantis: --frames needs a whole number of at least 1, not \"%s\"\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "corvantis: unknown argument \"%s\"\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    }
  }

  if (GetDataFolderPath().empty()) {
    std::fprintf(stderr, "%s\n", DescribeMissingDataFolder().c_str());
    return 1;
  }

  // What the drawing needs before any window: memory, the screen, the palette, fonts.
  MeasureMemorySizes();
  TScreenEnvironment::PixelFormatChanged();
  TScreenEnvironment::GetCurrentPixelFormat(nullptr);
  gPaletteManager.SetUpPalette(kPaletteID);
  TOpenGLTexture::SetupGarbageCollector();
  TFontFace::SetUpFontNames();
  TOpenGLDrawer::EmptyOpenGLInitLog();

  if (!InitEventLoop()) {
    TOpenGLDrawer::WriteToOpenGLInitLog("OpenGL initialization failed.");
    std::fprintf(stderr, "corvantis: the event loop cannot start\n");
    return 1;
  }
  GLPixelFormat format;
  format.alphaBits = 0;  // a window with destination alpha shows through on compositing desktops
  std::string error;
  std::unique_ptr<GLContext> windowContext =
      GLContext::OpenWindow("Corvantis", kWindowWidth, kWindowHeight, format, nullptr, &error);
  if (windowContext == nullptr) {
    TOpenGLDrawer::WriteToOpenGLInitLog("Window creation failed: %s", error.c_str());
    TOpenGLDrawer::WriteToOpenGLInitLog("OpenGL initialization failed.");
    std::fprintf(stderr, "Corvantis needs OpenGL and could not set it up: %s\n", error.c_str());
    return 1;
  }

  // The window's view: showing it sets its drawer up, or ends the program with an alert.
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  TDrawingLabelServices labelServices;
  TLabelServices::Set(&labelServices);
  auto window = std::make_unique<LWindow>(windowContext.get());
  auto view = std::make_unique<TOpenGLView>();
  view->PutInside(window.get());
  view->PlaceInSuperImageAt(0, 0);
  view->ResizeFrameTo(SInt16(windowContext->GetWidth()), SInt16(windowContext->GetHeight()), false);
  view->Show();

  const GLImplementationInfo info = GetGLImplementationInfo();
  std::printf("GL_VENDOR: %s\nGL_RENDERER: %s\nGL_VERSION: %s\n", info.vendor.c_str(), info.renderer.c_str(),
              info.version.c_str());
  std::fflush(stdout);

  Frames frames{window.get(), view.get(), 0, frameLimit};
  const EventLoopTimerRef timer =
      InstallEventLoopTimer(GetMainEventLoop(), 0.0, kFrameInterval, DrawFrame, &frames);
  RunApplicationEventLoop();  // ends when the window is closed or the frames are drawn
  RemoveEventLoopTimer(timer);

  view.reset();  // the drawer and its context go before the window
  window.reset();
  TLabelServices::Set(nullptr);
  TOpenGLDrawer::SetHooks(nullptr);
  return 0;
}
