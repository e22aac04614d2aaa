// sky_survey_demo: the program as it starts (its sky window on the data folder), looking at
// M51 from Paris on an April night with a field 16 arcminutes high; the sky survey's picture
// of the window's field is fetched through the survey's download (its template pointed at a
// loopback server that serves a picture file) and shown in a plain window beside the sky
// window. On a first start, answer the location dialog first. The picture served is --picture PATH, by default the data folder's Messier
// image of M51. --quit-after S quits after S seconds. For screenshots under Xvfb.

#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "demos/DemoApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "location/TPlanetLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/WindowSystem.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "tests/support/LoopbackHttpServer.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kDegrees = M_PI / 180.0;
constexpr double kArcminutes = kDegrees / 60.0;
constexpr double kAprilNight = 2461146.4166667;  // 2026-04-15 22:00 UT
constexpr double kM51RA = 202.4696 * kDegrees, kM51Dec = 47.1952 * kDegrees;
constexpr double kWidth = 24 * kArcminutes, kHeight = 16 * kArcminutes;
constexpr int kPictureWindowWidth = 600, kPictureWindowHeight = 400;

struct Script {
  std::string picture;
  double quitAfter = -1.0;
} gScript;

double Seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

testsupport::LoopbackHttpServer* gServer = nullptr;

// The plain window: the picture scaled to the window, nothing else.
class PictureWindow {
 public:
  explicit PictureWindow(const RGBAImage& picture) : fPicture(picture) {
    FlipRows(fPicture.pixels.data(), fPicture.width, fPicture.height);  // OpenGL's rows run bottom up
    fContext = GLContext::OpenWindow("Sky survey: M51", kPictureWindowWidth, kPictureWindowHeight, GLPixelFormat{});
    if (fContext && fContext->GetWindow() != nullptr)
      SetWindowContentBounds(fContext->GetWindow(),
                             Rect{30, 690, SInt16(30 + kPictureWindowHeight), SInt16(690 + kPictureWindowWidth)});
  }
  void Draw() {
    if (!fContext) return;
    GLContext* previous = GLContext::GetCurrent();
    fContext->MakeCurrent();
    glViewport(0, 0, kPictureWindowWidth, kPictureWindowHeight);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(-1.0f, -1.0f);
    glPixelZoom(float(kPictureWindowWidth) / float(fPicture.width), float(kPictureWindowHeight) / float(fPicture.height));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(fPicture.width, fPicture.height, GL_RGBA, GL_UNSIGNED_BYTE, fPicture.pixels.data());
    fContext->SwapBuffers();
    if (previous != nullptr)
      previous->MakeCurrent();
    else
      GLContext::ClearCurrent();
  }

 private:
  RGBAImage fPicture;
  std::unique_ptr<GLContext> fContext;
};

class Player : public LPeriodical {
 public:
  Player() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
    if (UDesktop::FetchTopModal() != nullptr) return;
    // After the start-up's own changes of the view (the first frames, a first start's home).
    if (fFirstTick < 0) fFirstTick = Seconds();
    if (Seconds() < fFirstTick + 6.0) return;
    if (!fSetUp) {
      fSetUp = true;
      SetUp(document);
      fSetUpAt = Seconds();
      return;
    }
    if (!fFetched && Seconds() > fSetUpAt + 3.0) {
      fFetched = true;
      Fetch(document->GetScene());
    }
    // The picture is drawn a few times (the window system may show the window late), then
    // left alone.
    if (fWindow && fPictureDraws < 6) {
      fWindow->Draw();
      ++fPictureDraws;
    }
    if (gScript.quitAfter >= 0 && Seconds() >= gScript.quitAfter) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
  }

 private:
  void SetUp(TCorvantisDoc* document) {
    TScene* scene = document->GetScene();
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    demo_support::StandAtParis(situation);
    situation->GetTime()->SetJulianDirect(kAprilNight, true);
    document->GetWindow()->DoSetBounds(Rect{30, 0, 470, 660}, true);
    Aim(document);
    scene->RefreshInvalidate();
  }

  void Aim(TCorvantisDoc* document) {
    TScene* scene = document->GetScene();
    // Straight to the projector: the scene's own field change animates towards a goal that
    // holds the gaze it had.
    scene->GetProjector()->SetFieldOfView(kWidth, kHeight, false);
    // The view's gaze is kept in the local horizon's frame.
    const TCartesian m51(std::cos(kM51Dec) * std::cos(kM51RA), std::cos(kM51Dec) * std::sin(kM51RA),
                         std::sin(kM51Dec));
    TCartesian local;
    document->GetSituation()->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, m51, local);
    scene->GetProjector()->SetGazeVector(kLocalCoordinates, local, true);
    scene->RefreshInvalidate();
  }

  // The picture of the sky window's own field, as the survey's command would ask for it.
  void Fetch(TScene* scene) {
    double width = 0.0, height = 0.0;
    scene->GetProjector()->GetFieldOfView(width, height, true);
    TCartesian gaze;
    scene->GetProjector()->GetGazeVector(kJ2000Coordinates, gaze);
    const TPolar centre(gaze);
    RGBAImage picture;
    if (!TDudiPlugin::DownloadImageToGWorld(TDudiPlugin::kDSSGreen, centre.phi, centre.theta, width, height, picture)) {
      std::fprintf(stderr, "sky_survey_demo: no picture (%s)\n", TDudiPlugin::GetLastSurveyFailure().c_str());
      return;
    }
    std::printf("sky_survey_demo: %d x %d picture for %s\n", picture.width, picture.height,
                gServer->LastTarget().c_str());
    std::fflush(stdout);
    fWindow = std::make_unique<PictureWindow>(picture);
  }

  bool fSetUp = false;
  bool fFetched = false;
  double fSetUpAt = 0.0;
  int fPictureDraws = 0;
  double fFirstTick = -1.0;
  std::unique_ptr<PictureWindow> fWindow;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--picture" && i + 1 < argc) gScript.picture = argv[++i];
    if (option == "--quit-after" && i + 1 < argc) gScript.quitAfter = std::atof(argv[++i]);
  }
  Seconds();
  // The survey's template points at the loopback server: the program's resources, copied,
  // with the survey's address changed.
  testsupport::LoopbackHttpServer server;
  gServer = &server;
  const std::filesystem::path resources =
      std::filesystem::temp_directory_path() / ("corvantis-sky-survey-demo-" + std::to_string(getpid()));
  std::filesystem::copy(GetResourcesFolder(), resources, std::filesystem::copy_options::recursive);
  {
    std::ifstream in(resources / "strings" / "10067.txt");
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rest = rest.substr(rest.find('\n'));
    std::ofstream(resources / "strings" / "10067.txt")
        << server.URL("/dss?ra=_r_&dec=_d_&w=_w_&h=_h_&band=_co_&direct=_s_") << rest;
  }
  SetResourcesFolder(resources.string());

  TXApplication* application = demo_support::MakeDemoApplication();
  if (gScript.picture.empty()) {
    const char* folder = std::getenv("CORVANTIS_DATA");
    gScript.picture = std::string(folder != nullptr ? folder : "data") + "/Messier Images/M51.png";
  }
  std::ifstream file(gScript.picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) std::fprintf(stderr, "sky_survey_demo: cannot read %s\n", gScript.picture.c_str());
  server.Serve("/dss", {200, bytes, false, 0});

  Player player;
  player.StartRepeating(0.5);
  application->Run();
  player.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  std::filesystem::remove_all(resources);
  return 0;
}
