// Centring an object that the ground hides, in the running program: the sky view of a new
// document asks before it turns to a point below the opaque horizon of the observer's body
// (and only then), with the texts and buttons that the edition and the object's rise and
// transit choose; each answer does its part (the horizon hidden, the clock at the transit,
// or nothing); the go-to dialog asks the same. The rise and transit come from the
// selection's own search; the altitude is the object's.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Editions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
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

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kJulianDate = 2460676.5;  // 2025-01-01 0h UT
constexpr SInt16 kStrings = 10265;
constexpr SInt16 kStandard = UAskUser::kStandardButton;
constexpr SInt16 kNone = UAskUser::kNoButton;


// What the alert was asked and how it answers.
struct Alert {
  int count = 0;
  SInt16 list = 0;
  std::string title, message;
  SInt16 buttons[3] = {0, 0, 0};
  SInt32 answer = UAskUser::kStandardButtonAnswer;
};
Alert gAlert;

SInt32 Answer(SInt16, SInt16 list, const LStr255& title, const LStr255& message, SInt16 b1, SInt16 b2, SInt16 b3,
              LWindow*) {
  ++gAlert.count;
  gAlert.list = list;
  gAlert.title = Text(title);
  gAlert.message = Text(message);
  gAlert.buttons[0] = b1;
  gAlert.buttons[1] = b2;
  gAlert.buttons[2] = b3;
  return gAlert.answer;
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
    UAskUser::SetAskUserProc(&Answer);
  }
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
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
    const TCartesian local(TPolar(azimuthDegrees * kDegree, altitudeDegrees * kDegree, 1.0));
    TCartesian j2000;
    fSituation->CoordSystem2CoordSystemFloat(kLocalCoordinates, kJ2000Coordinates, local, j2000);
    return TSpotSelection(TPolar(j2000), kJ2000Coordinates);
  }
  // The pole of the sky that never rises where the observer stands.
  TSpotSelection HiddenPole() {
    TCartesian north;
    fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, TCartesian(0.0, 0.0, 1.0), north);
    return TSpotSelection(TPolar(0.0, (north.z > 0.0 ? -89.0 : 89.0) * kDegree, 1.0), kJ2000Coordinates);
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
    if (!c.asks) {
      EXPECT_TRUE(LockedOn(object)) << "centred at once";
    }
  }
}

TEST_F(BelowHorizonDocument, TheQuestionFollowsTheEditionAndTheObjectsTimesAndEachAnswerDoesItsPart) {
  struct Case {
    const char* what;
    char edition;
    bool rises;
    SInt32 answer;
    SInt16 title, message, button1, button2, button3;
    bool locked, horizonHidden, atTransit;
  };
  const Case kCases[] = {
      {"toggling, it rises: hide the horizon", 'p', true, UAskUser::kStandardButtonAnswer, 7, 8, 4, kStandard, 6,
       true, true, false},
      {"toggling, it rises: go to its transit", 'p', true, 6, 7, 8, 4, kStandard, 6, true, false, true},
      {"toggling, it rises: cancel", 'p', true, 0, 7, 8, 4, kStandard, 6, false, false, false},
      {"no toggling, it rises: go to its transit", 'y', true, UAskUser::kStandardButtonAnswer, 11, 12, 6, kStandard,
       kNone, true, false, true},
      {"toggling, it never rises: hide the horizon", 'p', false, UAskUser::kStandardButtonAnswer, 9, 10, 4,
       kStandard, kNone, true, true, false},
      {"no toggling, it never rises: only told", 'y', false, UAskUser::kStandardButtonAnswer, 13, 14, kStandard,
       kNone, kNone, false, false, false},
      {"Tessary, it never rises: only told", 'k', false, UAskUser::kStandardButtonAnswer, 16, 17, kStandard, kNone,
       kNone, false, false, false},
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
    gAlert.answer = c.answer;

    Centre(object);
    fScene->Draw(nullptr);
    ASSERT_EQ(gAlert.count, 1);
    EXPECT_EQ(gAlert.list, kStrings);
    std::string title = Text(LStr255(kStrings, c.title));
    title.replace(title.find('*'), 1, Text(LStr255(kStrings, 5)));  // a spot has no name
    EXPECT_EQ(gAlert.title, title);
    EXPECT_EQ(gAlert.message.find('@'), std::string::npos) << gAlert.message;
    if (c.rises) {
      EXPECT_NE(gAlert.message.find("15"), std::string::npos) << "its altitude: " << gAlert.message;
    }
    EXPECT_EQ(gAlert.buttons[0], c.button1);
    EXPECT_EQ(gAlert.buttons[1], c.button2);
    EXPECT_EQ(gAlert.buttons[2], c.button3);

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
  gAlert.answer = 0;  // cancel
  auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(msg_OK));
  ASSERT_NE(ok, nullptr);
  ok->SimulateHotSpotClick(1);
  ASSERT_EQ(gAlert.count, 1);
  EXPECT_EQ(gAlert.list, kStrings);
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr) << "cancelled: the view stays";
}

}  // namespace
