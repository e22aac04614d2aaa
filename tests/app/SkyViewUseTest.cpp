// The sky window of the running program used as a new user uses it: in Paris on the evening
// of 15 December 2026 (21:00 UT, 22:00 local time), with the Moon a crescent low in the
// west-south-west. Centring, locking and magnifying the Moon bring it to the middle of the
// view by the gaze's animation and keep it there as time flows; with the clock stopped, a
// turn to a cardinal point is drawn frame after frame by the program's own loop. Keys and
// clicks go through the event queue, frames through the window's updates.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "app/EditionMenuBars.h"
#include "bodies/PlanetTypes.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "document/TLabelOptions.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "selection/TContextualMenuItem.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "platform/GLContext.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneGraph.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSelectionList.h"
#include "tests/support/ui/MenuChoice.h"
#include "time/TFlowingTime.h"

namespace {

// 15 December 2026, 21:00 UT.
constexpr double kEvening = 2461390.375;
constexpr double kParisLatitude = 48.8566 * kRadiansPerDegree;
constexpr double kParisLongitude = 2.3522 * kRadiansPerDegree;
// The Moon then (PyEphem 4.1, Paris at 35 m, no refraction): altitude 11.1 degrees,
// azimuth 244.1 degrees, well above the horizon.

class SkyViewUse : public ApplicationTest {
 protected:
  SkyViewUse() : ApplicationTest("sky-view-use") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    fApp->StartUp();
    fApp->InstallEventHandlers();
    // The edition's menus, whose key equivalents Ctrl+E and Ctrl+L are.
    TProduct::GetProduct(true)->InstallMenuBar();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(document, nullptr);
    fScene = document->GetScene();
    fSituation = document->GetSituation();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    Time()->SetFlowState(kFlowStopped);
    Time()->SetJulianDirect(kEvening, true);
    auto* place = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    ASSERT_NE(place, nullptr);
    place->SetLatitude(kParisLatitude, false, false);
    place->SetLongitude(kParisLongitude, false, false, false);
    AimSouth();
    // The pans as the program animates them, at five times the factory top speed.
    fMotion = gSceneMotionPreferences;
    gSceneMotionPreferences.fPanSpeed = 1000;
  }

  void TearDown() override {
    gSceneMotionPreferences = fMotion;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    delete LMenuBar::sMenuBar;
    ResetMenuIDs();
    ApplicationTest::TearDown();
  }

  TFlowingTime* Time() { return fSituation->GetTime(); }
  TProjector* Projector() { return fScene->GetProjector(); }

  // Unlocked, looking south 25 degrees up over a 100-degree field, drawn.
  void AimSouth() { Aim(180.0); }
  // The same toward the azimuth (degrees from the north through the east).
  void Aim(double azimuthDegrees) {
    fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
    fScene->SetLockedZoom(nullptr);
    fScene->SetFieldOfView(100.0 * kRadiansPerDegree, 58.0 * kRadiansPerDegree);
    Projector()->SetGazeTheta(kOrientationCoordinates, 25.0 * kRadiansPerDegree, false);
    // The orientation frame's longitude runs against the azimuth.
    Projector()->SetGazePhi(kOrientationCoordinates, (360.0 - azimuthDegrees) * kRadiansPerDegree, false);
    fScene->Draw(nullptr);
    RunEventLoopFor(0.05);
  }

  // Runs the program's event loop until the scene has drawn a frame after the count of
  // frames given (taken before a key or a command, whose frame the event loop that takes
  // them may already have drawn); false when none came within the seconds given. A frame
  // the view owes comes however loaded the machine: the default waits long enough for the
  // slowest software-rendered frame.
  bool FrameSince(SInt32 before, double seconds = 30.0) {
    const Uint32 start = SDL_GetTicks();
    while (fScene->GetFrameCounter() == before && SDL_GetTicks() - start < Uint32(seconds * 1000.0))
      RunEventLoopOnce(0.005);
    return fScene->GetFrameCounter() != before;
  }
  // One more frame from now.
  bool Frame(double seconds = 30.0) { return FrameSince(fScene->GetFrameCounter(), seconds); }

  // Frames until the view has arrived at its goal and a frame shows it there; false when the
  // program stops drawing frames on the way, or has not arrived within a few thousand
  // frames. An animation steps by the time between frames, up to a twelfth of a second a
  // frame, so on a loaded machine (a second or more a software frame) it takes its frames
  // however long they take. A frame steps the view before it draws it, so the frame that
  // arrives shows the goal; a goal reached between frames (an animation ended at once, a
  // step taken by a key) waits for the next frame after the count of frames given, however
  // late a loaded machine draws it: the event loop that took the key may have drawn it
  // already. A still sky draws no frame after the one that arrives.
  bool ArriveSince(SInt32 before) {
    constexpr int kMostFrames = 3000;
    for (int frames = 0; !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frames) {
      if (frames >= kMostFrames) return false;
      before = fScene->GetFrameCounter();
      if (!FrameSince(before)) return false;
    }
    if (!FrameSince(before)) return false;
    RunEventLoopFor(0.02);
    return true;
  }
  bool Arrive() { return ArriveSince(fScene->GetFrameCounter()); }

  FPoint Centre() {
    FRect extent;
    fScene->GetFExtent(extent);
    return FPoint((extent.top + extent.bottom) / 2.0f, (extent.left + extent.right) / 2.0f);
  }

  // Where the view shows the Moon's centre (local pixels).
  FPoint MoonPixel() {
    TPlanetSelection moon(kMoonID);
    TCartesian j2000;
    EXPECT_TRUE(moon.GetCentreFloat(fSituation, j2000));
    FPoint at(-1e6f, -1e6f);
    Projector()->CoordSphere2Window(kJ2000Coordinates, j2000, at);
    return at;
  }

  double Distance(FPoint a, FPoint b) { return std::hypot(double(a.v - b.v), double(a.h - b.h)); }

  double FieldWidthDegrees() {
    double width = 0.0, height = 0.0;
    Projector()->GetFieldOfView(width, height, true);
    return width / kRadiansPerDegree;
  }

  // A key typed into the window, as the window system hands it over.
  static void PushKey(SDL_Keycode key, SDL_Scancode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
  }

  // Runs the event loop over the keys pushed, with the sky view taking them.
  static void TakeKeys() {
    for (int i = 0; i < 8; ++i) RunEventLoopOnce(0);
  }

  // Chooses the menu bar's item of the command, in a menu of the bar or in one of their
  // submenus, as a click on the item chooses it; false when no enabled item sends it.
  static bool ChooseMenuItem(CommandT command) { return testsupport::ChooseMenuItem(command); }

  // The horizon's switch of the window's situation.
  bool HorizonOn() {
    auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    EXPECT_NE(planets, nullptr);
    return planets != nullptr && planets->GetHorizonOptions() != nullptr && planets->GetHorizonOptions()->GetLayerOn();
  }

  // The mean grey of the picture's lowest rows (the ground, when the horizon is shown).
  static double GroundGrey(const std::vector<UInt8>& rgba, int width, int rows) {
    double sum = 0.0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < width; ++x) {
        const UInt8* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        sum += (p[0] + p[1] + p[2]) / 3.0;
      }
    return sum / double(rows * width);
  }

  // The Moon made the situation's one selected object in the window that takes the keys,
  // as a click on it makes it.
  void SelectTheMoon() {
    LCommander::SwitchTarget(fScene);
    fSituation->SetSelections(new TSelectionList);
    TPlanetSelection moon(kMoonID);
    moon.DoContextualPopup(fScene, 1000);
    ASSERT_EQ(fSituation->GetSelections().GetCount(), 1u);
  }

  // The frame on screen, 8-bit RGBA rows from the bottom, without the caption band at the
  // top (it counts the frames).
  std::vector<UInt8> Picture() {
    FRect extent;
    fScene->GetFExtent(extent);
    const int width = int(extent.right - extent.left);
    const int height = int(extent.bottom - extent.top) - 48;
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    std::vector<UInt8> rgba;
    ReadPixelsRGBA(0, 0, width, height, rgba);
    drawer.StopDrawing();
    return rgba;
  }

  // The share of the bytes of two pictures that differ.
  static double Changed(const std::vector<UInt8>& a, const std::vector<UInt8>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += std::abs(int(a[i]) - int(b[i])) > 8;
    return double(differ) / double(a.size());
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  TSceneMotionPreferences fMotion;
};

TEST_F(SkyViewUse, CentringLockingAndMagnifyingBringTheMoonToTheMiddleAndLockingKeepsItThere) {
  struct Case {
    const char* what;
    SDL_Keycode key;  // with Control; 0 for a contextual-menu command
    SDL_Scancode scancode;
    long command;
    bool locks;
    bool magnifies;
  };
  const Case kCases[] = {
      {"Centre and Lock (contextual menu)", 0, SDL_SCANCODE_UNKNOWN, 1003, true, false},
      {"Magnify (contextual menu)", 0, SDL_SCANCODE_UNKNOWN, 1005, true, true},
      {"Ctrl+E", SDLK_e, SDL_SCANCODE_E, 0, false, false},
      {"Ctrl+L", SDLK_l, SDL_SCANCODE_L, 0, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Time()->SetFlowState(kFlowStopped);
    Time()->SetJulianDirect(kEvening, true);
    Aim(210.0);
    ASSERT_GT(Distance(MoonPixel(), Centre()), 200.0) << "the Moon starts far from the middle";
    const SInt32 framesBefore = fScene->GetFrameCounter();
    if (c.key != 0) {
      SelectTheMoon();
      PushKey(c.key, c.scancode, KMOD_LCTRL);
      for (int i = 0; i < 8; ++i) RunEventLoopOnce(0);
      ASSERT_NE(fScene->GetLockedSelection(), nullptr) << "the key reached the view";
    } else {
      TPlanetSelection(kMoonID).DoContextualPopup(fScene, c.command);
    }
    ASSERT_TRUE(ArriveSince(framesBefore)) << "the view reaches the Moon";
    EXPECT_LT(Distance(MoonPixel(), Centre()), 1.0) << "the Moon in the middle";
    if (c.magnifies)
      EXPECT_LT(FieldWidthDegrees(), 5.0) << "zoomed onto the Moon";
    else
      EXPECT_NEAR(FieldWidthDegrees(), 100.0, 0.5) << "the field kept";
    if (!c.locks) continue;
    // Ten frames a minute of the sky apart, as a clock flowing fast gives them: the Moon
    // moves by a quarter of a degree, and the view with it.
    const double start = Time()->GetJulianDate();
    for (int frame = 0; frame < 10; ++frame) {
      Time()->SetJulianDirect(start + (frame + 1) / 1440.0, true);
      ASSERT_TRUE(Frame());
    }
    EXPECT_LT(Distance(MoonPixel(), Centre()), 1.0) << "still in the middle ten minutes later";
    EXPECT_NE(fScene->GetLockedSelection(), nullptr);
  }
}

TEST_F(SkyViewUse, WithTheClockStoppedATurnToACardinalPointIsDrawnFrameAfterFrame) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
  };
  const Case kCases[] = {{"E", SDLK_e, SDL_SCANCODE_E}, {"W", SDLK_w, SDL_SCANCODE_W}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    AimSouth();
    const std::vector<UInt8> south = Picture();
    TPolar from;
    Projector()->GetGazePolarAltAz(from);
    PushKey(c.key, c.scancode);
    // The frames the program draws by itself while the view turns: once the gaze has turned
    // by five degrees, the picture on screen has turned too (it was the old view, left on
    // screen).
    TPolar gaze = from;
    for (int frame = 0; frame < 600 && std::fabs(gaze.phi - from.phi) < 5.0 * kRadiansPerDegree; ++frame) {
      ASSERT_TRUE(Frame()) << "the turn asks for frame " << frame;
      Projector()->GetGazePolarAltAz(gaze);
    }
    ASSERT_GE(std::fabs(gaze.phi - from.phi), 5.0 * kRadiansPerDegree) << "the view turns";
    const std::vector<UInt8> last = Picture();
    EXPECT_GT(Changed(last, south), 0.002) << "the frame on screen shows the sky turned";
    // The turn ended at once (the space bar): the next frame on screen is the view of the
    // cardinal point, the same picture a frame drawn afresh gives.
    fScene->FinalizeAllAnimations();
    ASSERT_TRUE(Arrive());
    const std::vector<UInt8> shown = Picture();
    fScene->Draw(nullptr);
    EXPECT_LT(Changed(shown, Picture()), 0.001) << "the frame on screen is the present view";
    EXPECT_GT(Changed(shown, last), 0.002) << "and the turn went on";
  }
}

TEST_F(SkyViewUse, APlusPressedWhileTheViewTurnsToTheNorthKeepsItsStep) {
  LCommander::SwitchTarget(fScene);
  AimSouth();
  const double start = FieldWidthDegrees();
  TPolar from;
  Projector()->GetGazePolarAltAz(from);
  PushKey(SDLK_n, SDL_SCANCODE_N);
  TakeKeys();
  // A few frames of the turn, then + while it goes on.
  TPolar gaze = from;
  for (int frame = 0; frame < 600 && std::fabs(gaze.phi - from.phi) < 5.0 * kRadiansPerDegree; ++frame) {
    ASSERT_TRUE(Frame());
    Projector()->GetGazePolarAltAz(gaze);
  }
  ASSERT_FALSE(fScene->GetGazeZoomGoal().IsGoalAttained(fScene)) << "the turn is under way";
  PushKey(SDLK_EQUALS, SDL_SCANCODE_EQUALS);
  TakeKeys();
  const double zoomed = FieldWidthDegrees();
  EXPECT_LT(zoomed, start * 0.99) << "+ zoomed in";
  ASSERT_TRUE(Arrive());
  EXPECT_NEAR(FieldWidthDegrees(), zoomed, zoomed * 1e-6) << "the turn left the field the user chose";
  TPolar to;
  Projector()->GetGazePolarAltAz(to);
  EXPECT_NEAR(to.theta / kRadiansPerDegree, 25.0, 0.1) << "and ended facing north, 25 degrees up";
  EXPECT_LT(std::fabs(std::remainder(to.phi, 2.0 * kPi)) / kRadiansPerDegree, 0.1);
}

TEST_F(SkyViewUse, TheMoonsTransitRowIsItsMeridianPassage) {
  // PyEphem 4.1 (Paris at 35 m): the Moon crosses the meridian on 15 December 2026 at
  // 16:42:57 UT (17:43 in Paris, as Stellarium gives it too); it rises at 11:17:33 and sets
  // at 22:20:36 UT (standard refraction). Its greatest altitude comes some 4.7 minutes
  // after the passage, the Moon climbing in declination.
  constexpr double kPyEphemTransit = 2461390.1964952;
  constexpr double kSecond = 1.0 / 86400.0;
  TPlanetSelection moon(kMoonID);
  // The rows of the info panel, as its browser asks for them with the window's situation.
  TArray<TInfoAtom*> atoms;
  moon.MakeInfoAtom(305, fSituation, &atoms);
  ASSERT_EQ(atoms.GetCount(), 1u);
  TInfoAtom* row = nullptr;
  ASSERT_TRUE(atoms.FetchItemAt(1, row));
  LStr255 shown;
  row->GetDescriptorString(shown, fScene, true);
  delete row;
  // The same text form the row takes, with the date behind the text.
  double rise = 0.0, transit = 0.0, set = 0.0;
  LStr255 riseText, transitText, setText;
  TSelection::Result status = TSelection::kNotComputed;
  ASSERT_TRUE(moon.GetRiseSetTransit(fSituation, 10198, rise, transit, set, riseText, transitText, setText, 0, status,
                                     0));
  EXPECT_EQ(status, TSelection::kRisesAndSets);
  EXPECT_NEAR(transit, kPyEphemTransit, 2.0 * kSecond) << (transit - kPyEphemTransit) / kSecond << " s";
  EXPECT_TRUE(shown == transitText) << "the row shows that time";
  EXPECT_EQ(Time()->GetJulianDate(), kEvening) << "the window's clock stays";
}

TEST_F(SkyViewUse, TheMoonLockedInAOneDegreeFieldShowsAClearlyLitCrescent) {
  fScene->SetLocked(new TPlanetSelection(kMoonID), kZoomStateKeep, false, false);
  fScene->SetFieldOfView(1.0 * kRadiansPerDegree, 0.7 * kRadiansPerDegree);
  Time()->SetFlowState(kFlowForward);  // time flowing, the view locked
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(Frame());
  Time()->SetFlowState(kFlowStopped);
  fScene->Draw(nullptr);
  const FPoint centre = Centre();
  ASSERT_LT(Distance(MoonPixel(), centre), 1.0) << "the Moon in the middle";
  FRect extent;
  fScene->GetFExtent(extent);
  const int width = int(extent.right - extent.left), height = int(extent.bottom - extent.top);
  TOpenGLDrawer& drawer = fScene->GetDrawer();
  drawer.StartDrawing();
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, width, height, rgba));
  drawer.StopDrawing();
  // Around the disc at four fifths of its radius (the Moon is some 0.51 degree across):
  // the brightest point is on the sunlit crescent, the darkest on the night side.
  const double radius = 0.8 * 0.255 * kRadiansPerDegree * Projector()->GetPixelsPerRadian();
  int brightest = 0, darkest = 255;
  for (int k = 0; k < 360; ++k) {
    const int x = int(std::lround(centre.h + radius * std::cos(k * kRadiansPerDegree)));
    const int y = int(std::lround(centre.v + radius * std::sin(k * kRadiansPerDegree)));
    const UInt8* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
    const int grey = (p[0] + p[1] + p[2]) / 3;
    brightest = std::max(brightest, grey);
    darkest = std::min(darkest, grey);
  }
  EXPECT_GE(brightest, 180) << "the crescent is bright";
  EXPECT_GE(brightest, 5 * std::max(darkest, 1)) << "and far brighter than the night side (" << darkest << ")";
  EXPECT_GT(darkest, 0) << "the night side is not black";
}

TEST_F(SkyViewUse, GoZoomInAndOutAndTheirKeysZoomOneStepEachWay) {
  LCommander::SwitchTarget(fScene);
  struct Case {
    const char* what;
    CommandT menuCommand;  // chosen from the Go menu; 0 for a key
    SDL_Keycode key;       // with Ctrl
    SDL_Scancode scancode;
    bool in;
  };
  const Case kCases[] = {
      {"Go > Zoom In", 6100, 0, SDL_SCANCODE_UNKNOWN, true},
      {"Go > Zoom Out", 6101, 0, SDL_SCANCODE_UNKNOWN, false},
      {"Ctrl+=", 0, SDLK_EQUALS, SDL_SCANCODE_EQUALS, true},
      {"Ctrl+-", 0, SDLK_MINUS, SDL_SCANCODE_MINUS, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    AimSouth();
    const double before = FieldWidthDegrees();
    const SInt32 framesBefore = fScene->GetFrameCounter();
    if (c.menuCommand != 0) {
      ASSERT_TRUE(ChooseMenuItem(c.menuCommand)) << "the item is in the menu bar and obeyed";
    } else {
      PushKey(c.key, c.scancode, KMOD_LCTRL);
      TakeKeys();
    }
    ASSERT_TRUE(FrameSince(framesBefore)) << "a frame shows the step";
    const double after = FieldWidthDegrees();
    if (c.in)
      EXPECT_LT(after, before * 0.99) << "one step in";
    else
      EXPECT_GT(after, before * 1.01) << "one step out";
    EXPECT_GT(after, before * 0.8) << "a step, not a jump";
    EXPECT_LT(after, before * 1.25);
  }
}

TEST_F(SkyViewUse, ZoomingInAndThenOutAsManyStepsComesBackToTheFieldItLeft) {
  LCommander::SwitchTarget(fScene);
  struct Case {
    const char* what;
    double startDegrees;
    int steps;
    bool byMenu;  // Go > Zoom In and Zoom Out, else Ctrl+= and Ctrl+-
  };
  // Wide fields, where a step shrinks with the field, and narrow ones, where it does not.
  const Case kCases[] = {
      {"two menu steps from 100 degrees", 100.0, 2, true},
      {"three key steps from 100 degrees", 100.0, 3, false},
      {"one menu step from 170 degrees", 170.0, 1, true},
      {"two key steps from 20 degrees", 20.0, 2, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    AimSouth();
    fScene->SetFieldOfView(c.startDegrees * kRadiansPerDegree, c.startDegrees * 0.58 * kRadiansPerDegree);
    ASSERT_TRUE(Frame());
    const double start = FieldWidthDegrees();
    auto step = [&](bool in) {
      const SInt32 framesBefore = fScene->GetFrameCounter();
      if (c.byMenu) {
        ASSERT_TRUE(ChooseMenuItem(in ? 6100 : 6101));
      } else {
        PushKey(in ? SDLK_EQUALS : SDLK_MINUS, in ? SDL_SCANCODE_EQUALS : SDL_SCANCODE_MINUS, KMOD_LCTRL);
        TakeKeys();
      }
      ASSERT_TRUE(FrameSince(framesBefore));
      // A slow frame between the steps changes nothing of their size.
      fScene->Draw(nullptr);
    };
    for (int i = 0; i < c.steps; ++i) step(true);
    EXPECT_LT(FieldWidthDegrees(), start * 0.99) << "zoomed in";
    for (int i = 0; i < c.steps; ++i) step(false);
    EXPECT_NEAR(FieldWidthDegrees(), start, start * 1e-6) << "back at the field it left";
  }
}

TEST_F(SkyViewUse, PlusAndMinusStillZoomOnceAMagnifiedObjectHasBeenReached) {
  // Magnify zooms toward the Moon's own field and keeps zooming there while the view stays
  // locked on it; a zoom key ends that, or the next frame would take the field back.
  TPlanetSelection(kMoonID).DoContextualPopup(fScene, 1005);
  ASSERT_TRUE(Arrive());
  LCommander::SwitchTarget(fScene);
  const double magnified = FieldWidthDegrees();
  PushKey(SDLK_MINUS, SDL_SCANCODE_MINUS);
  TakeKeys();
  // The frames a still sky draws when something asks for them.
  for (int frame = 0; frame < 10; ++frame) fScene->Draw(nullptr);
  const double out = FieldWidthDegrees();
  EXPECT_GT(out, magnified * 1.01) << "- zoomed out, and the frames after it left the field";
  PushKey(SDLK_EQUALS, SDL_SCANCODE_EQUALS);
  PushKey(SDLK_EQUALS, SDL_SCANCODE_EQUALS);
  TakeKeys();
  for (int frame = 0; frame < 10; ++frame) fScene->Draw(nullptr);
  EXPECT_LT(FieldWidthDegrees(), out * 0.99) << "= zoomed in again";
  EXPECT_LT(Distance(MoonPixel(), Centre()), 1.0) << "the Moon stays locked in the middle";
}

TEST_F(SkyViewUse, ShiftWithAnArrowMovesTheObserverAndAnArrowAloneTurnsTheView) {
  LCommander::SwitchTarget(fScene);
  auto* place = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(place, nullptr);
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
    Uint16 modifiers;
    bool moves;
  };
  const Case kCases[] = {
      {"Shift+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT, true},
      {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RSHIFT, true},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, false},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    place->SetLatitude(kParisLatitude, false, false);
    place->SetLongitude(kParisLongitude, false, false, false);
    AimSouth();
    TPolar from;
    Projector()->GetGazePolarAltAz(from);
    const SInt32 framesBefore = fScene->GetFrameCounter();
    // The key as the window system queues it: by the time it is handled Shift is up again
    // (nothing holds it in this test), so only the key's own event tells.
    PushKey(c.key, c.scancode, c.modifiers);
    TakeKeys();
    ASSERT_TRUE(ArriveSince(framesBefore));
    TPolar to;
    Projector()->GetGazePolarAltAz(to);
    // The distance moved over the ground, in kilometres (a sphere of 6371 km).
    const double dLat = place->GetLatitude() - kParisLatitude;
    const double dLong = (place->GetLongitude() - kParisLongitude) * std::cos(kParisLatitude);
    const double moved = std::hypot(dLat, dLong) * 6371.0;
    const double turned = std::hypot(to.theta - from.theta, to.phi - from.phi) / kRadiansPerDegree;
    if (c.moves) {
      EXPECT_GT(moved, 1.0) << "the observer moves a step over the ground";
      EXPECT_LT(moved, 100.0);
      EXPECT_LT(turned, 0.01) << "the view keeps its direction";
    } else {
      EXPECT_LT(moved, 0.001) << "the observer stays";
      EXPECT_GT(turned, 1.0) << "the view turns";
    }
  }
}

TEST_F(SkyViewUse, ShiftWithAnArrowMovesTheObserverWhileASidePanelsListHasTheKeys) {
  // The options tab open, as a user leaves it: its tree of settings takes the keys and
  // walks its rows with the plain arrows; Shift with an arrow is still the sky's.
  constexpr CommandT kOptionsTab = 4500;
  LCommander::SwitchTarget(fScene);
  ASSERT_TRUE(fScene->ProcessCommand(kOptionsTab));
  for (int i = 0; i < 20; ++i) RunEventLoopOnce(0.01);
  ASSERT_NE(LCommander::GetTarget(), fScene) << "the panel has the keys";
  auto* place = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(place, nullptr);
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
  };
  const Case kCases[] = {{"Shift+Up", SDLK_UP, SDL_SCANCODE_UP},
                         {"Shift+Down", SDLK_DOWN, SDL_SCANCODE_DOWN},
                         {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    place->SetLatitude(kParisLatitude, false, false);
    place->SetLongitude(kParisLongitude, false, false, false);
    const SInt32 framesBefore = fScene->GetFrameCounter();
    PushKey(c.key, c.scancode, KMOD_LSHIFT);
    TakeKeys();
    ASSERT_TRUE(ArriveSince(framesBefore));
    const double dLat = place->GetLatitude() - kParisLatitude;
    const double dLong = (place->GetLongitude() - kParisLongitude) * std::cos(kParisLatitude);
    EXPECT_GT(std::hypot(dLat, dLong) * 6371.0, 1.0) << "the observer moves a step over the ground";
  }
}

TEST_F(SkyViewUse, BSwitchesTheGroundOffAndOnAndTheHorizonSettingsOpen) {
  LCommander::SwitchTarget(fScene);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fScene->ProcessCommandStatus(5001, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled) << "Show Horizon is offered on the Earth";
  EXPECT_EQ(mark, kCheckMark) << "and checked: the ground is shown";
  fScene->ProcessCommandStatus(5005, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled) << "Other Settings > Horizon... is offered";

  ASSERT_TRUE(HorizonOn());
  PushKey(SDLK_b, SDL_SCANCODE_B);
  TakeKeys();
  EXPECT_FALSE(HorizonOn()) << "B took the ground away";
  fScene->ProcessCommandStatus(5001, enabled, usesMark, mark, name);
  EXPECT_EQ(mark, 0) << "the item shows it";
  fSituation->ObeyCommand(cmd_Undo, nullptr);
  EXPECT_TRUE(HorizonOn()) << "one undo brings it back";
  PushKey(SDLK_b, SDL_SCANCODE_B);
  PushKey(SDLK_b, SDL_SCANCODE_B);
  TakeKeys();
  EXPECT_TRUE(HorizonOn()) << "B twice leaves it as it was";

  // View > Other Settings > Horizon... opens the horizon's settings window: its command
  // along the chain of command, from the sky view that has the keys (the option sets' items
  // are not in the menu bar installed afresh above).
  const size_t windowsBefore = LWindow::GetWindowList().size();
  ASSERT_TRUE(fScene->ProcessCommand(5005, nullptr));
  EXPECT_GT(LWindow::GetWindowList().size(), windowsBefore) << "a settings window opened";
}

TEST_F(SkyViewUse, TheHorizonCommandsAreOfferedOnTheEarthInEveryEdition) {
  for (char letter : std::string("yplkiasmdgo")) {
    SCOPED_TRACE(std::string("edition ") + letter);
    TProduct::SetProduct(MakeEditionProfile(letter).release());
    for (CommandT command : {CommandT(5001), CommandT(5005)}) {
      Boolean enabled = false, usesMark = false;
      UInt16 mark = 0;
      Str255 name = {0};
      fSituation->FindCommandStatus(command, enabled, usesMark, mark, name);
      // The lightest edition offers Show Horizon only while the ground is hidden.
      const bool expected = !(letter == 'y' && command == 5001);
      EXPECT_EQ(bool(enabled), expected) << command;
    }
  }
}

// How many lit pixels of the scene's frame lie within the distance of the Moon's centre:
// its drawn disc's area, give or take a faint star.
int LitPixelsAround(TScene* scene, FPoint centre, double search) {
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  int lit = 0;
  for (int y = int(centre.v - search); y <= int(centre.v + search); ++y)
    for (int x = int(centre.h - search); x <= int(centre.h + search); ++x) {
      if (std::hypot(x - centre.h, y - centre.v) > search) continue;
      TOpenGLColour colour(0, 0, 0, 0);
      if (drawer.GetPixel(x, y, colour) && (colour.red + colour.green + colour.blue) / 3.0f > 0.25f) ++lit;
    }
  drawer.StopDrawing();
  return lit;
}

TEST_F(SkyViewUse, TheMoonsMenuShowsAndSwitchesItsEnlargement) {
  TPlanetLH* planets = TPlanetLH::sSingleInstance;
  ASSERT_NE(planets, nullptr);
  ASSERT_TRUE(planets->fEnlargeMoon) << "enlarged at the factory setting";
  const bool kept = planets->fEnlargeMoon;
  Aim(244.0);  // the Moon some 11 degrees up in the west-south-west
  // The Moon's true radius in pixels (some 0.26 degree).
  const double trueRadius = 0.26 * kRadiansPerDegree * Projector()->GetPixelsPerRadian();
  // The frame drawn (the back buffer, read before it is shown).
  auto drawnReach = [&]() {
    fScene->Draw(nullptr);
    return LitPixelsAround(fScene, MoonPixel(), 30.0);
  };
  // The Moon's menu, as a right click on it makes it: its enlargement item, checked.
  auto enlargeItem = [&]() {
    TArray<TContextualMenuItem*> items;
    TPlanetSelection moon(kMoonID);
    moon.BuildContextualPopup(fScene, QDPoint(10, 10), items, 0);
    UInt16 mark = 0xFFFF;
    TContextualMenuItem* item = nullptr;
    for (ArrayIndexT i = 1; items.FetchItemAt(i, item); ++i) {
      if (item->fCommand == 1046) mark = item->fMark;
      delete item;
    }
    return mark;
  };

  // The lit part of the disc, in pixels: enlarged, some 25 times the area of the true size.
  const int enlarged = drawnReach();
  std::printf("screenshot: %s\n", testsupport::SaveSceneScreenshot(fScene, "/tmp", "moon_enlarged").c_str());
  EXPECT_GT(enlarged, 40) << "drawn some five times its size";
  EXPECT_EQ(enlargeItem(), kMenuCheckMark) << "the menu says so";

  ASSERT_TRUE(TPlanetSelection(kMoonID).DoContextualPopup(fScene, 1046));
  EXPECT_FALSE(planets->fEnlargeMoon);
  const int trueSize = drawnReach();
  std::printf("screenshot: %s\n", testsupport::SaveSceneScreenshot(fScene, "/tmp", "moon_true_size").c_str());
  std::printf("lit pixels: enlarged %d, true size %d (true radius %.2f px)\n", enlarged, trueSize, trueRadius);
  EXPECT_LT(trueSize * 6, enlarged) << "drawn at its true size";
  EXPECT_GT(trueSize, 0) << "and still drawn";
  EXPECT_EQ(enlargeItem(), 0) << "the item is unchecked";

  ASSERT_TRUE(TPlanetSelection(kMoonID).DoContextualPopup(fScene, 1046));
  EXPECT_TRUE(planets->fEnlargeMoon);
  planets->fEnlargeMoon = kept;
}

TEST_F(SkyViewUse, TheMoonsMenuOffersToStopChartingItOnlyWhileTheGraphShowsIt) {
  TSceneGraph* graph = TSceneGraph::GraphOf(fScene);
  if (graph == nullptr) GTEST_SKIP() << "this sky window has no graph";
  // The commands of the Moon's charting item, as a right click on it builds the menu.
  auto chartingItem = [&]() {
    TArray<TContextualMenuItem*> items;
    TPlanetSelection moon(kMoonID);
    moon.BuildContextualPopup(fScene, QDPoint(10, 10), items, 0);
    CommandT found = 0;
    TContextualMenuItem* item = nullptr;
    for (ArrayIndexT i = 1; items.FetchItemAt(i, item); ++i) {
      if (item->fCommand == 1028 || item->fCommand == 1029) found = item->fCommand;
      delete item;
    }
    return found;
  };
  SelectTheMoon();
  ASSERT_FALSE(graph->IsGraphOpen()) << "the graph pane starts collapsed";
  EXPECT_EQ(chartingItem(), 1028) << "with no chart in sight the menu offers to chart the Moon";
  // Chart: the pane opens on the Moon, and only then the menu offers to stop.
  ASSERT_TRUE(TPlanetSelection(kMoonID).DoContextualPopup(fScene, 1028));
  EXPECT_TRUE(graph->IsGraphOpen()) << "charting opened the graph";
  EXPECT_EQ(chartingItem(), 1029);
  ASSERT_TRUE(TPlanetSelection(kMoonID).DoContextualPopup(fScene, 1029));
  EXPECT_EQ(chartingItem(), 1028) << "no longer charted";
}

TEST_F(SkyViewUse, KeysHeldThroughTheEventLoopFlyTheSpaceship) {
  constexpr CommandT kSpaceshipCommand = 4047;
  ASSERT_TRUE(fScene->ObeyCommand(kSpaceshipCommand, nullptr));
  auto* ship = dynamic_cast<TSpaceShipLocation*>(fSituation->GetLocation());
  ASSERT_NE(ship, nullptr);
  auto press = [](Uint32 type, SDL_Keycode key, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
  };
  auto frames = [this](int count) {
    for (int i = 0; i < count; ++i) {
      fScene->Refresh();
      if (!Frame()) RunEventLoopOnce(0.01);
    }
  };
  // The angle (radians) between the J2000 directions the view looks along.
  auto gaze = [this] {
    TCartesian j2000;
    Projector()->GetGazeVector(kJ2000Coordinates, j2000);
    return j2000;
  };
  auto angle = [](const TCartesian& a, const TCartesian& b) {
    const double dot = (a.x * b.x + a.y * b.y + a.z * b.z) / std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
    return std::acos(std::clamp(dot, -1.0, 1.0));
  };
  frames(10);
  const TCartesian before = gaze();
  const std::vector<UInt8> still = Picture();
  frames(10);
  ASSERT_LT(angle(gaze(), before), 1e-6) << "nothing held, the ship keeps its heading";
  EXPECT_EQ(ship->GetYawCount(), 0);

  // The left arrow held over some frames turns the ship, and with it the sky on screen.
  press(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
  frames(30);
  EXPECT_NE(ship->GetYawCount(), 0) << "the ship turns while the key is held";
  press(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT);
  frames(60);
  EXPECT_EQ(ship->GetYawCount(), 0) << "the turn dies away once the key is up";
  const TCartesian turned = gaze();
  EXPECT_GT(angle(turned, before), 1.0 * kRadiansPerDegree) << "the view turned with the ship";
  EXPECT_GT(Changed(Picture(), still), 0.02) << "the frame shows the sky turned";
  frames(10);
  EXPECT_LT(angle(gaze(), turned), 1e-6) << "and stays turned";

  // A (faster) held sets the ship moving; Z held brakes it to a stop.
  ASSERT_EQ(ship->GetSpeed(), 0.0);
  press(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
  frames(20);
  press(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
  frames(2);
  const double cruising = ship->GetSpeed();
  EXPECT_GT(cruising, 0.0) << "the ship gathers speed while A is held";
  press(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z);
  frames(200);
  press(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z);
  frames(2);
  EXPECT_LT(ship->GetSpeed(), cruising) << "Z brakes";
}

}  // namespace
