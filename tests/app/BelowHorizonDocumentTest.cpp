// Centring an object that the ground hides, in the running program: the sky view of a new
// document asks on an alert sheet of its window before it turns to a point below the opaque
// horizon of the observer's body (and only then), with the texts and buttons that the
// edition and the object's rise and transit choose; each button does its part (the horizon
// hidden, the clock at the transit, or nothing); the go-to dialog asks the same. The rise
// and transit come from the selection's own search; the altitude is the object's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "horizon/THorizonOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "find/TGotoDialog.h"
#include "find/TGotoPanelBase.h"
#include "find/TGotoMultipane.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr double kJulianDate = 2460676.5;  // 2025-01-01 0h UT
constexpr SInt16 kStrings = 10265;
constexpr SInt16 kStandard = UAskUser::kStandardButton;
constexpr SInt16 kNone = UAskUser::kNoButton;


// The sheet's buttons: first, second (cancel), third.
constexpr PaneIDT kFirst = 900, kSecond = 901, kThird = 902;

// What the sheet showed and which button the user presses on it.
struct Alert {
  int count = 0;
  bool onSkyWindow = false;
  std::string title, message;
  bool shown[3] = {false, false, false};
  std::string labels[3];
  PaneIDT press = kFirst;
};
Alert gAlert;
LWindow* gSkyWindow = nullptr;

std::string PaneText(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) return "(none)";
  Str255 text = {0};
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Each alert, sheet or panel once it is up: recorded, then answered as the user would.
void OnShown(LWindow* dialog) {
  ++gAlert.count;
  gAlert.onSkyWindow = gSkyWindow != nullptr && gSkyWindow->HasSheet();
  gAlert.title = PaneText(dialog, 'Titl');
  gAlert.message = PaneText(dialog, 'Expl');
  for (int i = 0; i < 3; ++i) {
    LPane* button = dialog->FindPaneByID(kFirst + i);
    gAlert.shown[i] = button != nullptr && button->IsVisible();
    gAlert.labels[i] = PaneText(dialog, kFirst + i);
  }
  if (auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(gAlert.press)); button != nullptr && button->IsVisible())
    button->SimulateHotSpotClick(1);
}

class BelowHorizonDocument : public ApplicationTest {
 protected:
  BelowHorizonDocument() : ApplicationTest("below-horizon") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(kJulianDate, true);
    // An observer at 46 degrees north on the Earth, where the south pole of the sky never rises.
    auto* here = new TPlanetLocation(kEarthID);
    here->SetLatitude(0.8, true, false);
    here->SetLongitude(0.1, false, true, false);
    fSituation->SetLocation(here, false, false);
    ASSERT_NE(Horizon(), nullptr);
    // A ground that may be drawn as an outline too.
    Horizon()->SetStyle(THorizonOptions::kGrassStyle);
    Horizon()->SetLayerOnImmediate(true);
    ASSERT_TRUE(Horizon()->SetTranslucency(THorizonOptions::kOpaqueGround));
    fScene->Draw(nullptr);
    gAlert = Alert();
    gSkyWindow = fScene->GetRecordedWindow();
    ASSERT_NE(gSkyWindow, nullptr);
    UModalDialogs::SetShownProc(&OnShown);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    gSkyWindow = nullptr;
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (dynamic_cast<TGotoDialog*>(window) != nullptr) delete window;
    ApplicationTest::TearDown();
  }

  THorizonOptions* Horizon() {
    auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    return planets != nullptr ? dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions()) : nullptr;
  }
  double Now() { return fSituation->GetTime()->GetJulianDate(); }
  // A fixed point of the sky (J2000) that stands at this altitude and azimuth now.
  TSpotSelection Spot(double altitudeDegrees, double azimuthDegrees = 100.0) {
    const TCartesian local(TPolar(azimuthDegrees * kRadiansPerDegree, altitudeDegrees * kRadiansPerDegree, 1.0));
    TCartesian j2000;
    fSituation->CoordSystem2CoordSystemFloat(kLocalCoordinates, kJ2000Coordinates, local, j2000);
    return TSpotSelection(TPolar(j2000), kJ2000Coordinates);
  }
  // The pole of the sky that never rises where the observer stands.
  TSpotSelection HiddenPole() {
    TCartesian north;
    fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, TCartesian(0.0, 0.0, 1.0), north);
    return TSpotSelection(TPolar(0.0, (north.z > 0.0 ? -89.0 : 89.0) * kRadiansPerDegree, 1.0), kJ2000Coordinates);
  }
  // The user's centring of an object (as the centre command asks it: checked, undoable).
  void Centre(const TSelection& object) {
    fScene->LockSelectionUndoable(const_cast<TSelection*>(&object), 8, kZoomStateKeep, 0, 0, 1, 1);
  }
  bool LockedOn(const TSelection& object) {
    const TSelection* locked = fScene->GetLockedSelection();
    return locked != nullptr && object.AreEqual(locked);
  }
  void Edition(char letter) { TProduct::SetProduct(MakeEditionProfile(letter).release()); }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(BelowHorizonDocument, OnlyAnObjectThatTheOpaqueGroundHidesIsAskedAbout) {
  struct Case {
    const char* what;
    double altitude;     // degrees; 999 for the observer's own planet
    bool horizonOn;
    UInt8 translucency;
    double elevation;    // metres
    bool asks;
  };
  const Case kCases[] = {
      {"above the horizon", 20.0, true, THorizonOptions::kOpaqueGround, 0.0, false},
      {"below the opaque ground", -15.0, true, THorizonOptions::kOpaqueGround, 0.0, true},
      {"just below", -2.0, true, THorizonOptions::kOpaqueGround, 0.0, true},
      {"the horizon switched off", -15.0, false, THorizonOptions::kOpaqueGround, 0.0, false},
      {"a see-through ground", -15.0, true, THorizonOptions::kSeeThroughGround, 0.0, false},
      {"only the outline", -15.0, true, THorizonOptions::kOutlineOnly, 0.0, false},
      {"the observer far above the ground", -15.0, true, THorizonOptions::kOpaqueGround, 5.0e7, false},
      {"the Earth the observer stands on", 999.0, true, THorizonOptions::kOpaqueGround, 0.0, false},
  };
  auto* here = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(here, nullptr);
  ASSERT_EQ(here->GetPlanetID(), kEarthID);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
    Horizon()->SetLayerOnImmediate(c.horizonOn);
    ASSERT_TRUE(Horizon()->SetTranslucency(c.translucency));
    here->SetElevation(c.elevation, 0);
    fScene->Draw(nullptr);
    gAlert = Alert();
    if (c.altitude > 900.0) {
      const TPlanetSelection earth(kEarthID);
      Centre(earth);
      EXPECT_EQ(gAlert.count, 0);
      continue;
    }
    const TSpotSelection object = Spot(c.altitude);
    EXPECT_EQ(fSituation->IsSelectionObscured(&object), c.asks);
    Centre(object);
    EXPECT_EQ(gAlert.count, c.asks ? 1 : 0);
    if (c.asks) {
      EXPECT_TRUE(gAlert.onSkyWindow) << "a sheet of the sky window";
      // Answered: the sheet is gone from the window.
      EXPECT_FALSE(gSkyWindow->HasSheet());
    } else {
      EXPECT_TRUE(LockedOn(object)) << "centred at once";
    }
  }
}

TEST_F(BelowHorizonDocument, TheQuestionFollowsTheEditionAndTheObjectsTimesAndEachAnswerDoesItsPart) {
  struct Case {
    const char* what;
    char edition;
    bool rises;
    PaneIDT press;
    SInt16 title, message, button1, button2, button3;
    bool locked, horizonHidden, atTransit;
  };
  const Case kCases[] = {
      {"toggling, it rises: hide the horizon", 'p', true, kFirst, 7, 8, 4, kStandard, 6, true, true, false},
      {"toggling, it rises: go to its transit", 'p', true, kThird, 7, 8, 4, kStandard, 6, true, false, true},
      {"toggling, it rises: cancel", 'p', true, kSecond, 7, 8, 4, kStandard, 6, false, false, false},
      {"no toggling, it rises: go to its transit", 'y', true, kFirst, 11, 12, 6, kStandard, kNone, true, false, true},
      {"no toggling, it rises: cancel", 'y', true, kSecond, 11, 12, 6, kStandard, kNone, false, false, false},
      {"toggling, it never rises: hide the horizon", 'p', false, kFirst, 9, 10, 4, kStandard, kNone, true, true,
       false},
      {"no toggling, it never rises: only told", 'y', false, kFirst, 13, 14, kStandard, kNone, kNone, false, false,
       false},
      {"Tessary, it never rises: only told", 'k', false, kFirst, 16, 17, kStandard, kNone, kNone, false, false,
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Edition(c.edition);
    fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
    fSituation->GetTime()->SetJulianDirect(kJulianDate, true);
    Horizon()->SetLayerOnImmediate(true);
    fScene->Draw(nullptr);
    const TSpotSelection object = c.rises ? Spot(-15.0) : HiddenPole();
    gAlert = Alert();
    gAlert.press = c.press;

    Centre(object);
    fScene->Draw(nullptr);
    ASSERT_EQ(gAlert.count, 1);
    EXPECT_TRUE(gAlert.onSkyWindow);
    std::string title = Text(LStr255(kStrings, c.title));
    title.replace(title.find('*'), 1, Text(LStr255(kStrings, 5)));  // a spot has no name
    EXPECT_EQ(gAlert.title, title);
    EXPECT_EQ(gAlert.message.find('@'), std::string::npos) << gAlert.message;
    if (c.rises) {
      EXPECT_NE(gAlert.message.find("15"), std::string::npos) << "its altitude: " << gAlert.message;
      // Each time once, with its date beside it ("rises May 10, 2008 at 09:54:25 PM"): the
      // rise's and the transit's hh:mm:ss are the message's only colons.
      EXPECT_EQ(std::count(gAlert.message.begin(), gAlert.message.end(), ':'), 4) << gAlert.message;
    }
    // Each button as the edition chose it: a text of the list, the sheet's own, or none.
    const SInt16 buttons[3] = {c.button1, c.button2, c.button3};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(gAlert.shown[i], buttons[i] != kNone);
      if (buttons[i] != kNone && buttons[i] != kStandard) {
        EXPECT_EQ(gAlert.labels[i], Text(LStr255(kStrings, buttons[i])));
      }
    }
    EXPECT_FALSE(gSkyWindow->HasSheet()) << "answered";

    EXPECT_EQ(LockedOn(object), c.locked);
    EXPECT_EQ(Horizon()->GetLayerOn(), !c.horizonHidden);
    if (c.atTransit) {
      // The transit of a fixed point: due south or north within the next day, above the ground.
      EXPECT_GT(Now(), kJulianDate);
      EXPECT_LT(Now(), kJulianDate + 1.0);
      TCartesian centre, local;
      ASSERT_TRUE(object.GetCentreFloat(fSituation, centre));
      fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, centre, local);
      EXPECT_GT(local.z, 0.0) << "risen at its transit";
    } else {
      EXPECT_DOUBLE_EQ(Now(), kJulianDate) << "the clock stays";
    }
  }
}

TEST_F(BelowHorizonDocument, GoingToAPointBelowTheHorizonAsksFirst) {
  TScene::SwitchActiveScene(fScene);
  TGotoDialog::sLastUsedTab = 2;  // the horizon tab: azimuth and altitude
  TGotoDialog* dialog = TGotoDialog::Open(nullptr);
  ASSERT_NE(dialog, nullptr);
  TGotoPanelBase* panel = dialog->GetMultipane()->GetCurrentGotoPanel();
  ASSERT_NE(panel, nullptr);
  panel->FindPaneByID(panel->GetLongitudeFieldID())->SetDescriptor(LStr255("100"));
  panel->FindPaneByID(panel->GetLatitudeFieldID())->SetDescriptor(LStr255("-20"));
  gAlert.press = kSecond;  // cancel
  auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(msg_OK));
  ASSERT_NE(ok, nullptr);
  ok->SimulateHotSpotClick(1);
  ASSERT_EQ(gAlert.count, 1);
  EXPECT_TRUE(gAlert.onSkyWindow);
  EXPECT_NE(gAlert.title.find("below the horizon"), std::string::npos) << gAlert.title;
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr) << "cancelled: the view stays";
}

}  // namespace
