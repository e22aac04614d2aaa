// The spaceship: key ticks that turn it with momentum and change its speed, its movement
// by simulated or wall-clock time, its keys and axes, and its stored form.

#include <gtest/gtest.h>

#include <cmath>

#include "LocationTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TSpaceShipLocation.h"

namespace {

constexpr UInt16 kKeyA = 0;      // faster
constexpr UInt16 kKeyZ = 6;      // slower
constexpr UInt16 kKeypad4 = 86;  // turn left
constexpr double kMinSpeed = 6.68458712405579e-08;

// One key tick with these keys held, a little more than the tick interval later.
void Tick(TSpaceShipLocation& ship, FakeServices& services, std::vector<UInt16> keys) {
  services.fKeysDown = std::move(keys);
  services.fNow += 0.03;
  ship.HandleTheKeys();
}

}  // namespace

TEST(TSpaceShipLocation, IsAPointInSpaceThatWantsTheNearestObjects) {
  ScopedServices services;
  TSpaceShipLocation ship;
  EXPECT_EQ(ship.GetLocationKind(), kSpaceShipLocationKind);
  EXPECT_EQ(ship.GetClassID(), OSType('SpLo'));
  EXPECT_EQ(ship.GetEditingID(), 2033);
  FakeScene scene;
  QDRect frame, view;
  EXPECT_TRUE(ship.NeedClosestSelections(&scene, frame, view));
  LStr255 name;
  ship.SetCustomLocationName(LStr255("custom"));
  ship.GetLocationName(name, 0);
  EXPECT_EQ(Text(name), Text(GetLocationListItem(kLocationNameStrings, 9)));
  EXPECT_FALSE(Text(ship.GetLegendText(0)).empty());
}

TEST(TSpaceShipLocation, TheDefaultKeysAndTurningSteps) {
  ScopedFolders folders;  // an empty data folder: no key file
  TSpaceShipLocation::SetupKeys();
  EXPECT_EQ(TSpaceShipLocation::sRollLeftKey, 89);
  EXPECT_EQ(TSpaceShipLocation::sStickForwardKey, 91);
  EXPECT_EQ(TSpaceShipLocation::sFasterKey, 0);
  EXPECT_EQ(TSpaceShipLocation::sSlowerKey, 6);
  EXPECT_EQ(TSpaceShipLocation::sAltRollRight, 13);
  EXPECT_EQ(TSpaceShipLocation::sJoystickRollAxis, 4);
  EXPECT_EQ(TSpaceShipLocation::sJoystickThrottleAxis, 3);
  EXPECT_NEAR(TSpaceShipLocation::sYawIncrement, 0.1 * 0.017453292519943295, 1e-15);
  EXPECT_NEAR(TSpaceShipLocation::sRollIncrement, 0.06 * 0.017453292519943295, 1e-15);
}

TEST(TSpaceShipLocation, TheKeyFileOfTheDataFolderChangesKeysAxesAndSteps) {
  ScopedFolders folders;
  TValueList keys(1, 2);
  auto set = [&keys](short item, const char* value) {
    keys.Set(GetLocationListItem(kSpaceShipFileStrings, item), LStr255(value), 0);
  };
  set(14, "18");        // faster: the 1 key
  set(15, "axis 7");    // yaw: the last character
  set(20, "REVERSE");   // pitch sense, any case
  set(21, "forward");   // roll sense: anything else is +1
  set(24, "20");        // yaw step: 0.2 degrees
  // The ship's files are in the interface folder (string list 10174, item 1).
  const LStr255 folderName = GetLocationListItem(kSpaceShipFolderStrings, 1);
  const std::string shipFolder = ToStdString(folderName);
  folders.Write(folders.DataPath(shipFolder + "/placeholder"), "");
  LFile file(folders.DataPath(shipFolder + "/SpaceshipKeys.txt"));
  keys.WriteToFile(file);

  TSpaceShipLocation::SetupKeys();
  EXPECT_EQ(TSpaceShipLocation::sFasterKey, 18);
  EXPECT_EQ(TSpaceShipLocation::sSlowerKey, 6);  // not in the file: the default
  EXPECT_EQ(TSpaceShipLocation::sJoystickYawAxis, 7);
  EXPECT_EQ(TSpaceShipLocation::sJoystickPitchSense, -1);
  EXPECT_EQ(TSpaceShipLocation::sJoystickRollSense, 1);
  EXPECT_NEAR(TSpaceShipLocation::sYawIncrement, 0.2 * 0.017453292519943295, 1e-15);

  folders.Write(folders.DataPath(shipFolder + "/SpaceshipKeys.txt"), "not a value list at all");
  TSpaceShipLocation::SetupKeys();  // an unreadable file leaves the defaults
  EXPECT_EQ(TSpaceShipLocation::sFasterKey, 0);
}

TEST(TSpaceShipThrottle, AcceleratingRampsTheFactorUpToItsLimit) {
  ScopedServices services;
  ScopedFolders folders;
  TSpaceShipLocation ship;
  Tick(ship, *services, {kKeyA});
  EXPECT_NEAR(ship.GetSpeed(), kMinSpeed * 1.05025, 1e-22);
  EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kAccelerating);
  EXPECT_EQ(ship.GetThrottleRamp(), 1.0);
  for (int k = 0; k < 150; ++k) Tick(ship, *services, {kKeyA});
  EXPECT_EQ(ship.GetThrottleRamp(), 100.0);
  const double before = ship.GetSpeed();
  Tick(ship, *services, {kKeyA});
  EXPECT_NEAR(ship.GetSpeed() / before, 1.07525, 1e-12);

  // Ticks closer than 0.025 s are not handled.
  services->fNow += 0.01;
  ship.HandleTheKeys();
  EXPECT_NEAR(ship.GetSpeed() / before, 1.07525, 1e-12);
}

TEST(TSpaceShipThrottle, BrakingAtTheLimitSlowsByAFixedFactorUntilTheShipStops) {
  ScopedServices services;
  ScopedFolders folders;
  TSpaceShipLocation ship;
  for (int k = 0; k < 120; ++k) Tick(ship, *services, {kKeyA});
  double speed = ship.GetSpeed();
  Tick(ship, *services, {kKeyZ});
  EXPECT_NEAR(ship.GetSpeed() / speed, 0.8495, 1e-12);
  EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kBraking);
  int ticks = 0;
  while (ship.GetSpeed() > 0.0 && ticks < 10000) {
    speed = ship.GetSpeed();
    Tick(ship, *services, {kKeyZ});
    ++ticks;
  }
  EXPECT_EQ(ship.GetSpeed(), 0.0);
  EXPECT_LT(speed * 0.8495, kMinSpeed);  // it stopped once under 10 km/h
}

TEST(TSpaceShipThrottle, ReleasingTheControlsLowersTheRampFasterAtRest) {
  ScopedServices services;
  ScopedFolders folders;
  TSpaceShipLocation ship;
  for (int k = 0; k < 10; ++k) Tick(ship, *services, {kKeyA});
  EXPECT_EQ(ship.GetThrottleRamp(), 10.0);
  Tick(ship, *services, {});
  EXPECT_EQ(ship.GetThrottleRamp(), 8.0);
  EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kIdle);
  ship.SetSpeed(0.0);
  Tick(ship, *services, {});
  EXPECT_EQ(ship.GetThrottleRamp(), 4.0);
  Tick(ship, *services, {});
  Tick(ship, *services, {});
  EXPECT_EQ(ship.GetThrottleRamp(), 0.0);  // never below 0
}

TEST(TSpaceShipTurning, MomentumBuildsToThirtyStepsAndRunsDownAfterRelease) {
  ScopedServices services;
  ScopedFolders folders;
  TSpaceShipLocation ship;
  MessageRecorder recorder;
  ship.AddListener(&recorder);
  for (int k = 0; k < 40; ++k) Tick(ship, *services, {kKeypad4});
  EXPECT_EQ(ship.GetYawCount(), 30);
  int ticks = 0;
  while (ship.GetYawCount() != 0 && ticks < 100) {
    TMatrix before;
    ship.GetRotationMatrixJ2000ToAltAz(before);
    Tick(ship, *services, {});
    TMatrix after;
    ship.GetRotationMatrixJ2000ToAltAz(after);
    if (ship.GetYawCount() != 0) {
      EXPECT_FALSE(after.IsTheSameOrAlmostTheSameMatrix(before)) << ticks;
    }
    ++ticks;
  }
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(recorder.Count(msg_LocationMoved), 40 + 29);
  // Turning left is about the ship's up axis: the line of sight stays in the local x-y plane.
  TMatrix m;
  ship.GetRotationMatrixJ2000ToAltAz(m);
  EXPECT_NEAR(m.m22, 1.0, 1e-12);
}

TEST(TSpaceShipTurning, JoystickAxesHaveARollDeadZoneButNoneForYaw) {
  ScopedServices services;
  ScopedFolders folders;
  struct Case {
    UInt16 axis;
    double value;
    SInt32 yaw, roll;
  };
  const Case cases[] = {
      {4, 0.15, 0, 0},   // roll inside the dead zone
      {4, 0.25, 0, 1},   // roll right
      {4, -0.25, 0, -1},
      {1, 0.01, -1, 0},  // a small yaw already turns (right)
      {1, -0.5, 1, 0},
  };
  for (const Case& c : cases) {
    services->fJoystickAxes.assign(5, 0.0);
    services->fJoystickAxes[c.axis] = c.value;
    TSpaceShipLocation ship;
    Tick(ship, *services, {});
    EXPECT_EQ(ship.GetYawCount(), c.yaw) << c.axis << " " << c.value;
    EXPECT_EQ(ship.GetRollCount(), c.roll) << c.axis << " " << c.value;
  }
}

TEST(TSpaceShipMovement, TheShipFliesAlongItsLineOfSightByTheTimePassed) {
  ScopedServices services;
  ScopedFolders folders;
  FakeSituation situation;
  auto ship = new TSpaceShipLocation;
  ship->SetHelio(kJ2000Coordinates, TCartesian(10.0, 0.0, 0.0));
  ship->SetRotationMatrix(TMatrix(0.5, TMatrix::kZAxis));  // line of sight (cos, sin, 0) of 0.5
  situation.TakeLocation(ship);
  ship->SetSpeed(1.0);  // AU per hour

  // Time stands still: one hour of the wall clock moves the ship 1 AU.
  services->fNow += 3600.0;
  ship->UpdatePosition();
  TCartesian p;
  ship->GetLocationXYZ(kJ2000Coordinates, p);
  EXPECT_NEAR(p.x, 10.0 + std::cos(0.5), 1e-9);
  EXPECT_NEAR(p.y, std::sin(0.5), 1e-9);

  // Time flows at 10 days a second: one second moves it 240 AU, when the date is set.
  situation.fTime.SetFlowState(kFlowForward);
  const double jd = situation.fTime.GetJulianDate();
  situation.fTime.SetJulianDate(jd + 10.0);
  ship->GetLocationXYZ(kJ2000Coordinates, p);
  EXPECT_NEAR(p.x, 10.0 + 241.0 * std::cos(0.5), 1e-6);
  // A backward flow moves it back.
  situation.fTime.SetJulianDate(jd + 9.0);
  ship->GetLocationXYZ(kJ2000Coordinates, p);
  EXPECT_NEAR(p.x, 10.0 + 217.0 * std::cos(0.5), 1e-6);
}

TEST(TSpaceShipMovement, AChangeOfFlowReanchorsWithoutMoving) {
  ScopedServices services;
  ScopedFolders folders;
  FakeSituation situation;
  auto ship = new TSpaceShipLocation;
  situation.TakeLocation(ship);
  ship->SetSpeed(1.0);
  services->fNow += 7200.0;  // wall time passes while stopped ...
  situation.fTime.SetFlowState(kFlowForward);  // ... and is forgotten by the re-anchoring
  situation.fTime.SetFlowState(kFlowStopped);
  TCartesian before;
  ship->GetLocationXYZ(kJ2000Coordinates, before);
  ship->UpdatePosition();
  TCartesian after;
  ship->GetLocationXYZ(kJ2000Coordinates, after);
  EXPECT_NEAR((after - before).GetLength(), 0.0, 1e-12);
}

TEST(TSpaceShipMovement, KeysAreReadOnlyForTheActiveSceneOfAnActiveApplication) {
  ScopedServices services;
  ScopedFolders folders;
  FakeSituation situation;
  FakeScene scene;
  scene.fSituation = situation.AsSituation();
  auto ship = new TSpaceShipLocation;
  situation.TakeLocation(ship);
  services->fKeysDown = {kKeyA};
  services->fNow += 1.0;
  ship->Update();
  EXPECT_EQ(ship->GetSpeed(), 0.0);  // not on duty
  services->fOnDuty = true;
  services->fActiveScene = &scene;
  ship->Update();
  EXPECT_EQ(ship->GetSpeed(), 0.0);  // the ship's situation has no scene
  situation.fScene = &scene;
  ship->Update();
  EXPECT_GT(ship->GetSpeed(), 0.0);
}

TEST(TSpaceShipStoredForm, AShipIsWrittenAsAPointInSpace) {
  ScopedServices services;
  ScopedFolders folders;
  TSpaceShipLocation ship;
  ship.SetHelio(kJ2000Coordinates, TCartesian(4.0, 5.0, 6.0));
  ship.SetRotationMatrix(TMatrix(0.9, TMatrix::kXAxis));
  TValueList list(1, 2);
  ship.WriteToValueList(&list);
  LStr255 kind;
  ASSERT_TRUE(list.Get(LocationKey(kKeyLocationKind), kind));
  EXPECT_EQ(Text(kind), Text(LocationKey(kKindStationary)));
  EXPECT_FALSE(ship.CanUpdateFromValueList(&list));

  TStationaryLocation point;
  ASSERT_TRUE(point.CanUpdateFromValueList(&list));
  point.ReadFromValueList(&list);
  TCartesian p;
  point.GetLocationXYZ(kJ2000Coordinates, p);
  EXPECT_NEAR((p - TCartesian(4.0, 5.0, 6.0)).GetLength(), 0.0, 1e-12);
  TMatrix m;
  point.GetRotationMatrixJ2000ToAltAz(m);
  EXPECT_TRUE(m.IsTheSameOrAlmostTheSameMatrix(TMatrix(0.9, TMatrix::kXAxis)));

  TSpaceShipLocation copy(ship);
  EXPECT_TRUE(copy.CompareLocationTo(&ship));
  EXPECT_FALSE(ship.ReadFromValueList(nullptr));
}
