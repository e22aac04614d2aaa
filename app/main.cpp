// The program's entry: brings up what must exist before the application object runs (the
// environment, the memory figures, the edition profile, the program's folders, the internet
// connection), makes the application object and the program-wide objects, enters the
// application's run loop and, when that returns, tears everything down in a fixed order.
//
// Without a data folder the missing-data-folder alert shows and the process ends with
// status 1. CORVANTIS_EDITION chooses the edition (app/Editions.h); CORVANTIS_ALERT_ANSWERS
// answers the alerts by script (app/AlertScript.h). CORVANTIS_DEVELOPER_GRID=1 is a
// developer's switch: the start-up window draws the chunk-walk grid (app/TDeveloperGridLH.h).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/TScriptServer.h"
#include "platform/ScriptSocket.h"
#include "app/AlertScript.h"
#include "app/Editions.h"
#include "app/StartUpInternet.h"
#include "app/StartUpMovies.h"
#include "app/StartUpTimes.h"
#include "app/TXApplication.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "events/TAppulseEventOptions.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "platform/GLContext.h"
#include "platform/HeapTuning.h"
#include "layers/TLHList.h"
#include "render/TOpenGLTexture.h"
#include "render/TScreenEnvironment.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"

namespace {

constexpr long kPaletteEntries = 1012;
constexpr double kFrameInterval = 1.0 / 60.0;  // seconds

void PrintUsage(FILE* to) {
  std::fputs("usage: corvantis [--frames N] [document...]\n"
             "  --frames N   run N frames (sixtieths of a second) of the event loop after start-up, then quit,\n"
             "               saying how many sky windows were open and how many sky frames all of them\n"
             "               drew: a window draws at its own rate and also at once for an update, a\n"
             "               turn or a zoom, so the frames are not bound to the ticks; such a run asks\n"
             "               no question at start (a first start keeps the time zone's place as home)\n"
             "  document     a sky document to open at start, in the order given (else a new one)\n"
             "Scripts of the same user send commands, one a line, to the socket\n"
             "$XDG_RUNTIME_DIR/corvantis/script.sock (for example \"set window pJul 2451545.0\").\n",
             to);
}

// A run that ends by itself: it quits after so many frames (ticks) of the event loop, saying on
// the standard output how many sky windows were open and how many frames the scenes began
// in all: the periodic ones and those drawn at once (window updates, animations, the first
// frames of a window), which is why the count may exceed the ticks. It stands still while
// an alert is up.
class FrameLimit : public LPeriodical {
 public:
  explicit FrameLimit(long frames) : LPeriodical(true), fFrames(frames), fLeft(frames) {}
  void SpendTime(const EventRecord&) override {
    if (--fLeft > 0) return;
    StopRepeating();
    const TScene* active = TScene::GetActiveScene();
    std::printf("corvantis: quits after %ld frames of the event loop: %zu sky windows open, %ld sky frames drawn "
                "(by all of them, periodic and at once), %.3g frames a second asked for\n",
                fFrames, TScene::GetSceneList().size(), long(TScene::GetTotalScenesMade()),
                active != nullptr ? active->GetFrameRate() : 0.0);
    std::fflush(stdout);
    if (LCarbonApp* application = LCarbonApp::GetApplication(); application != nullptr) application->DoQuit(kAENo);
  }

 private:
  long fFrames;
  long fLeft;
};

// With start-up times wanted: says when the first sky frame has been drawn, then quits.
class FirstFrameMark : public LPeriodical {
 public:
  FirstFrameMark() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    if (TScene::GetTotalScenesMade() == 0) return;
    StopRepeating();
    MarkStartUp("first sky frame drawn");
    if (LCarbonApp* application = LCarbonApp::GetApplication(); application != nullptr) application->DoQuit(kAENo);
  }
};

}  // namespace

int main(int argc, char** argv) {
  StartStartUpClock();
  // Before any allocation of note and before the renderer's threads start: freed memory
  // stays in the heap for the next frame (platform/HeapTuning.h).
  TuneHeapForFrames();
  long frameLimit = 0;
  std::vector<std::string> documents;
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
    } else if (argv[i][0] != '-') {
      documents.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr, "corvantis: unknown argument \"%s\"\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    }
  }
  if (!InstallAlertScriptFromEnvironment()) return 2;
  // A run that counts frames ends by itself, with nobody there to answer a question.
  if (frameLimit > 0) TXApplication::sAsksNoQuestions = true;

  // Master pointers have no equivalent here: memory is not moved behind handles.
  TXApplication::SetupEnvironment();
  SetupAutoreleasePool();
  // Measured once, before anything sizes a budget from them.
  if (gLogicalBytesOfRAM == 0 || gPhysicalBytesOfRAM == 0) MeasureMemorySizes();

  bool recognised = true;
  GetConfiguredEditionLetter(&recognised);
  if (!recognised) {
    std::fprintf(stderr, "corvantis: %s=\"%s\" names no edition; the default edition runs\n", kEditionVariable,
                 std::getenv(kEditionVariable));
  }
  TProduct* product = InstallConfiguredEdition();
  if (!UOptions::CacheFolders()) TXApplication::ReportMissingDataFolder(product);
  product->ReadVariationsFromValueList();
  MakeInternetConnection(*product);

  LCommander::sDefaultCommander = nullptr;
  auto* application = new TXApplication;
  gXApplication = application;
  application->SetStartupDocuments(std::move(documents));
  gTimer = new TTimer;
  TOpenGLTexture::SetupGarbageCollector();
  // The horizon drawer's texture cache, the default font of selections and the movie cache
  // are the horizon's, the selections' and the presentations' own, made with them.
  TSituation::SetupToolboxStatics();
  // One connection to the display from the first look at the screens to the last window.
  HoldVideoSystem();
  TScreenEnvironment::PixelFormatChanged();
  TScreenEnvironment::GetCurrentPixelFormat(nullptr);
  gPaletteManager.SetUpPalette(kPaletteEntries);

  // Scripts of this user drive the program through its socket; commands that arrive before
  // the start-up is done are held back by the scripting objects themselves.
  // Without a runtime folder there is no scripting.
  TScriptServer scripts(*application);
  if (std::string why; !ScriptSocket::DefaultPath().empty() && !scripts.Start(std::string(), why))
    std::fprintf(stderr, "corvantis: no scripting socket (%s)\n", why.c_str());

  FrameLimit frames(frameLimit);
  if (frameLimit > 0) frames.StartRepeating(kFrameInterval);
  FirstFrameMark firstFrame;
  if (StartUpTimesWanted()) firstFrame.StartRepeating(kFrameInterval / 4);
  MarkStartUp("entry done");
  application->Run();
  frames.StopRepeating();
  firstFrame.StopRepeating();
  scripts.StopIdling();

  // Teardown, in order. The application object saves what it keeps as it goes; the layer
  // registry outlives it, as the option sets it made refer to the handlers.
  TLHList* layerHandlers = application->GetLayerHandlerList();
  delete application;
  gXApplication = nullptr;
  // The themes read at start go once no window is left to take its colours from them.
  TThemeManager::Reset();
  // The appulse definitions the event searches read, once no search is left to use them.
  TAppulseEventOptions::ForgetDefinitions();
  // The movie cache outlives the application object, whose windows may still play from it.
  startup_movies::DisposeMoviesCache();
  delete layerHandlers;
  TStaticPlanet::DisposeStatics();
  delete gPlanetGridChunker;
  gPlanetGridChunker = nullptr;
  ShutdownAutoreleasePool();
  ReleaseVideoSystem();
  return 0;
}
