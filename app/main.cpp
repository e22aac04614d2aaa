// The program's entry until the application shell takes over: checks the data folder,
// opens a window with a legacy OpenGL context, reports the implementation, logs each
// set-up step to "OpenGLInit.log" in the preferences folder and clears the window to
// the night sky until it is closed (or for --frames N frames).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/GLContext.h"

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 640;
constexpr double kFrameInterval = 1.0 / 60.0;  // seconds
// A clear, moonless sky just after astronomical twilight (sRGB, 0..1).
constexpr float kNightSky[3] = {0.01f, 0.02f, 0.07f};

std::string sLogPath;

// One line a call: open for appending, write, close, so that the log survives a crash
// in the driver. Logging never fails the start-up.
void Log(const std::string& line) {
  if (sLogPath.empty()) return;
  if (FILE* f = std::fopen(sLogPath.c_str(), "a")) {
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

void StartLog() {
  const std::string folder = GetPreferencesFolderPath();
  if (folder.empty()) return;
  sLogPath = folder + "/OpenGLInit.log";
  // Emptied once at every start.
  if (FILE* f = std::fopen(sLogPath.c_str(), "w")) {
    std::fclose(f);
  } else {
    sLogPath.clear();
  }
}

void PrintUsage(FILE* to) {
  std::fputs("usage: corvantis [--frames N]\n"
             "  --frames N   draw N frames, then quit (N at least 1)\n",
             to);
}

struct Frames {
  GLContext* context = nullptr;
  long drawn = 0;
  long limit = 0;  // 0: until the window is closed
};

void DrawFrame(EventLoopTimerRef, void* data) {
  auto* frames = static_cast<Frames*>(data);
  if (!frames->context->MakeCurrent()) return;
  glViewport(0, 0, frames->context->GetWidth(), frames->context->GetHeight());
  glClearColor(kNightSky[0], kNightSky[1], kNightSky[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frames->context->SwapBuffers();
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

  StartLog();
  Log("Initializing OpenGL...");
  if (!InitEventLoop()) {
    Log("OpenGL initialization failed.");
    std::fprintf(stderr, "corvantis: the event loop cannot start\n");
    return 1;
  }

  GLPixelFormat format;
  format.alphaBits = 0;  // a window with destination alpha shows through on compositing desktops
  format.stencilBits = 1;
  Log("Opening the window with a double-buffered RGB pixel format, depth 24, stencil 1.");
  std::string error;
  auto window = GLContext::OpenWindow("Corvantis", kWindowWidth, kWindowHeight, format, nullptr, &error);
  if (window == nullptr) {
    Log("Window creation failed: " + error);
    Log("OpenGL initialization failed.");
    std::fprintf(stderr, "Corvantis needs OpenGL and could not set it up: %s\n", error.c_str());
    return 1;
  }
  const GLPixelFormat& got = window->GetPixelFormat();
  Log("Pixel format: red " + std::to_string(got.redBits) + ", green " + std::to_string(got.greenBits) +
      ", blue " + std::to_string(got.blueBits) + ", alpha " + std::to_string(got.alphaBits) + ", depth " +
      std::to_string(got.depthBits) + ", stencil " + std::to_string(got.stencilBits) + ", samples " +
      std::to_string(got.samples) + (got.doubleBuffer ? ", double-buffered" : ", single-buffered") + ".");

  Log("Calling glGetString(GL_EXTENSIONS).");
  const GLImplementationInfo info = GetGLImplementationInfo();
  Log(std::string(44, '-'));
  if (!info.vendor.empty()) Log("GL_VENDOR: " + info.vendor);
  if (!info.renderer.empty()) Log("GL_RENDERER: " + info.renderer);
  if (!info.version.empty()) Log("GL_VERSION: " + info.version);
  Log("GL_EXTENSIONS: " + info.extensions);
  Log(std::string(44, '-'));
  std::printf("GL_VENDOR: %s\nGL_RENDERER: %s\nGL_VERSION: %s\n", info.vendor.c_str(), info.renderer.c_str(),
              info.version.c_str());
  std::fflush(stdout);

  Log("Setting the swap interval to 1.");
  if (!window->SetSwapInterval(1)) Log("The swap interval cannot be set; frames are paced by the timer.");
  Log("fOpenGLAvailable: Yes");

  Frames frames{window.get(), 0, frameLimit};
  const EventLoopTimerRef timer =
      InstallEventLoopTimer(GetMainEventLoop(), 0.0, kFrameInterval, DrawFrame, &frames);
  RunApplicationEventLoop();  // ends when the window is closed or the frames are drawn
  RemoveEventLoopTimer(timer);
  return 0;
}
