// The shared behaviour of every location: reference counting, followers, the cached
// position and matrix, the custom name in its stored forms, the time zone message, local
// time of locations without one, the elevation step and its animation, and info rows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LocationTestFixture.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationAssociationMixin.h"
#include "location/TLocationMessage.h"
#include "location/TStationaryLocation.h"
#include "location/TViewWithLocation.h"
#include "time/OstrelDateTimeRec.h"
#include "tests/support/FileBytes.h"

namespace {

// Adds nothing to the mixin, so what the tests see on a follower, such as its pointer going null
// when the location dies, is the mixin's own work.
class Follower : public TLocationAssociationMixin {};

}  // namespace

TEST(TLocationSharing, ReleaseOfTheLastReferenceDeletesTheLocation) {
  MessageRecorder recorder;
  auto location = new TStationaryLocation;
  location->AddListener(&recorder);
  // A new location already counts one reference, so this makes two. The first Release leaves one
  // and announces nothing; the second reaches zero and sends msg_LocationDying.
  location->Retain();
  location->Release();
  EXPECT_EQ(recorder.Count(msg_LocationDying), 0);
  location->Release();
  EXPECT_EQ(recorder.Count(msg_LocationDying), 1);
}

TEST(TLocationSharing, DestroyingALocationDetachesItsFollowersAndTheSituation) {
  ScopedServices services;
  FakeSituation situation;
  auto location = new TStationaryLocation;
  situation.TakeLocation(location);
  Follower a, b;
  a.SetLocation(location);
  b.SetLocation(location);
  EXPECT_EQ(location->GetAssociations().size(), 2u);
  // Deletes directly instead of releasing, so the destructor itself has to clear the pointers held
  // by the followers and the situation. Those locals are destroyed after this line and would
  // otherwise still point at freed memory.
  delete location;
  EXPECT_EQ(a.GetLocation(), nullptr);
  EXPECT_EQ(b.GetLocation(), nullptr);
  EXPECT_EQ(situation.GetLocation(), nullptr);
}

TEST(TLocationSharing, AFollowerLeavesTheListWhenItGoesOrFollowsAnother) {
  auto first = new TStationaryLocation;
  auto second = new TStationaryLocation;
  {
    // The inner scope ends the follower's life before that of the locations, so the check after it
    // sees what the follower's destruction does to the second list.
    Follower follower;
    follower.SetLocation(first);
    follower.SetLocation(second);
    EXPECT_TRUE(first->GetAssociations().empty());
    EXPECT_EQ(second->GetAssociations().size(), 1u);
  }
  EXPECT_TRUE(second->GetAssociations().empty());
  first->Release();
  second->Release();
}

TEST(TLocationSharing, AViewHandsItsLocationToItsSubpanesEvenWhenUnchanged) {
  auto location = new TStationaryLocation;
  TViewWithLocation view;
  Follower early, late;
  view.AddSubPane(&early);
  view.SetLocation(location);
  EXPECT_EQ(early.GetLocation(), location);
  // This pane joins after the view already has its location. If SetLocation returned early on an
  // unchanged pointer, the pane would be left without one.
  view.AddSubPane(&late);
  view.SetLocation(location);  // the same location: the late pane still gets it
  EXPECT_EQ(late.GetLocation(), location);
  // Following does not retain: the reference from new is the only one, so a single Release
  // destroys the location although a view and two panes still point to it, and all three must be
  // cleared.
  location->Release();
  EXPECT_EQ(view.GetLocation(), nullptr);
  EXPECT_EQ(early.GetLocation(), nullptr);
  EXPECT_EQ(late.GetLocation(), nullptr);
}

TEST(TLocationCache, ADetachedLocationKeepsItsDefaultsAndStaysInvalid) {
  auto location = new TStationaryLocation;
  TCartesian position;
  location->GetLocationXYZ(kEclipticCoordinates, position);
  EXPECT_EQ(position.x, 0.0);
  EXPECT_EQ(position.y, 0.0);
  // The default position is a unit vector along z, which agrees with the distance of 1 checked
  // next. With no situation to compute from, the queries return such defaults, and the location
  // stays marked invalid instead of passing them off as validated.
  EXPECT_EQ(position.z, 1.0);
  EXPECT_EQ(location->GetDistanceFromSun(), 1.0);
  TMatrix m;
  location->GetRotationMatrixJ2000ToAltAz(m);
  EXPECT_TRUE(m.IsTheSameOrAlmostTheSameMatrix(TMatrix()));
  EXPECT_TRUE(location->IsInvalid());
  location->Release();
}

TEST(TLocationCache, SituationMessagesInvalidateAndValidationRefreshesThroughTheLocalizer) {
  ScopedServices services;
  FakeSituation situation;
  auto location = new TStationaryLocation;
  situation.TakeLocation(location);
  location->ValidateLocation();
  EXPECT_FALSE(location->IsInvalid());
  // The exact count covers taking the location and one validation together, so a change that adds
  // or drops an invalidation on that path shows up here.
  EXPECT_EQ(situation.fLocalizerInvalidations, 3);

  situation.fTime.SetJulianDate(2451600.0);  // the date message travels through the situation
  EXPECT_TRUE(location->IsInvalid());
  location->ValidateLocation();
  EXPECT_FALSE(location->IsInvalid());

  situation.BroadcastMessage(TMessage(12345));  // other messages are ignored
  EXPECT_FALSE(location->IsInvalid());
  // The location is still valid at this point, so the flag can only turn true because of this
  // message.
  situation.BroadcastMessage(TLocationMessage(msg_SituationLocationChanged, location));
  EXPECT_TRUE(location->IsInvalid());
}

TEST(TLocationCache, ALocationForgetsASituationThatGoesAwayWithoutDroppingIt) {
  ScopedServices services;
  auto location = new TStationaryLocation;
  location->Retain();  // held elsewhere too
  {
    FakeSituation situation;
    situation.TakeLocation(location);
    situation.BroadcastMessage(TBraodcasterMessage(&situation));  // as a dying broadcaster does
    EXPECT_EQ(location->GetSituation(), nullptr);
    // With the pointer cleared, the fake goes away without giving back a reference. The two
    // counted so far, one from new and one from Retain, are both left for the Release calls at the
    // end.
    situation.fLocation = nullptr;
  }
  EXPECT_EQ(location->GetLocalTime(), 2451545.0);  // no situation: J2000, not a crash
  location->Release();
  location->Release();
}

TEST(TLocationCache, ASituationThatTakesAnotherLocationReleasesTheOld) {
  ScopedServices services;
  FakeSituation situation;
  MessageRecorder recorder;
  auto first = new TStationaryLocation;
  first->AddListener(&recorder);
  situation.TakeLocation(first);
  // The situation takes over the reference each location was created with, which is why the test
  // releases neither. Replacing the first gives back its only reference, so it dies at once.
  situation.TakeLocation(new TStationaryLocation);
  EXPECT_EQ(recorder.Count(msg_LocationDying), 1);
}

// ---------------------------------------------------------------- the custom name

TEST(TLocationName, TheOldStreamFormKeepsThirtyTwoBytesAndTheNewOneTheWholeName) {
  ScopedServices services;
  struct Case {
    long version;
    std::string name;
    std::string readBack;
  };
  const std::string forty(40, 'x');
  const std::string long200(200, 'q');
  // Versions 20 and 21 lie on either side of the format change: forty characters come back as the
  // first 32 at version 20 and whole at 21. The name of exactly 32 fills the old field with no
  // zero byte after it and must still read back at full length.
  const Case cases[] = {
      {20, forty, forty.substr(0, 32)},
      {20, "Sirius", "Sirius"},
      {20, std::string(32, 'y'), std::string(32, 'y')},
      {21, forty, forty},
      {33, long200, long200},
      {33, "", ""},
  };
  for (const Case& c : cases) {
    // The stream constructor gets no version argument, so the reader takes it from the services.
    // It has to match the version given to WriteSelf, or the name would be read in the wrong form.
    services->fVersion = c.version;
    TStationaryLocation original;
    original.SetCustomLocationName(LStr255(c.name.c_str()));
    LHandleStream stream;
    original.WriteSelf(&stream, c.version);
    stream.SetMarker(4, streamFrom_Start);  // after the class identifier
    TStationaryLocation copy(&stream);
    EXPECT_EQ(Text(copy.GetCustomLocationName()), c.readBack) << c.version << " " << c.name.size();
  }
}

TEST(TLocationName, AShortNameInTheOldFormIsPaddedWithZeros) {
  TStationaryLocation location;
  location.SetCustomLocationName(LStr255("Vega!"));
  LHandleStream stream;
  location.WriteSelf(&stream, 20);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(stream);
  // Four bytes of class identifier and 32 of name make 36. Asserting this first keeps the indexing
  // below inside the buffer.
  ASSERT_GE(bytes.size(), 36u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "StLo");
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 9), "Vega!");
  // The five letters take bytes 4 to 8, so the padding runs from 9 to 35, the last byte of the
  // name field.
  for (int k = 9; k < 36; ++k) EXPECT_EQ(bytes[static_cast<std::size_t>(k)], 0) << k;
}

TEST(TLocationName, AShortStreamThrowsAndMakesNoLocation) {
  ScopedServices services;
  services->fVersion = 20;
  LHandleStream stream;
  // Three bytes are too few even for the four-byte identifier, let alone the 32-byte name of
  // version 20. The rewind that follows makes the read start on these bytes and run out partway.
  stream.WriteBlock("abc", 3);
  stream.SetMarker(0, streamFrom_Start);
  EXPECT_ANY_THROW(TStationaryLocation location(&stream));
}

TEST(TLocationName, ValueListsCarryTheCustomNameAndTheDisplayName) {
  TStationaryLocation location;
  location.SetCustomLocationName(LStr255("Deep space"));
  TValueList list(1, 2);
  location.WriteToValueList(&list);
  LStr255 value;
  ASSERT_TRUE(list.Get(GetLocationListItem(kLocationKeyStrings, kKeyCustomName), value));
  EXPECT_EQ(Text(value), "Deep space");
  LStr255 display;
  ASSERT_TRUE(list.Get(GetLocationListItem(kLocationKeyStrings, kKeyDisplayName), display));
  EXPECT_NE(Text(display).find("from the Sun"), std::string::npos);  // a point in space names its place

  TStationaryLocation other;
  other.SetCustomLocationName(LStr255("kept"));
  TValueList empty(1, 2);
  // The qualified call bypasses any override in the derived class, so the result reflects only
  // what the base class reads. With no entry for the name it returns false.
  EXPECT_FALSE(other.TLocation::ReadFromValueList(&empty));
  // An entry that is present but empty counts like a missing one: the read returns false and the
  // name set earlier survives.
  empty.Set(GetLocationListItem(kLocationKeyStrings, kKeyCustomName), LStr255(""), 0);
  EXPECT_FALSE(other.TLocation::ReadFromValueList(&empty));
  EXPECT_EQ(Text(other.GetCustomLocationName()), "kept");
  EXPECT_TRUE(other.TLocation::ReadFromValueList(&list));
  EXPECT_EQ(Text(other.GetCustomLocationName()), "Deep space");
}

// ---------------------------------------------------------------- local time

TEST(TLocationTime, SettingTheSameZoneTwiceAnnouncesItOnce) {
  TStationaryLocation location;
  MessageRecorder recorder;
  location.AddListener(&recorder);
  location.SetTimeZoneSeconds(-18000);
  // The zone already holds -18000 seconds, five hours west, so this call changes nothing and must
  // not send a second message.
  location.SetTimeZoneSeconds(-18000);
  EXPECT_EQ(recorder.Count(msg_LocationTimeZoneChanged), 1);
  EXPECT_EQ(location.GetTimeZoneSeconds(), -18000);
}

TEST(TLocationTime, APointInSpaceShowsUniversalTimeWhateverItsZone) {
  ScopedServices services;
  FakeSituation situation;
  auto location = new TStationaryLocation;
  location->SetTimeZoneSeconds(7200);
  situation.TakeLocation(location);
  // Julian days begin at noon, so .25 means six hours later, 18:00 on 24 February 2023. Had the
  // zone of 7200 seconds been applied, the hour below would be 20.
  situation.fTime.SetJulianDate(2460000.25);
  EXPECT_EQ(location->GetLocalDelta(), 0.0);
  EXPECT_EQ(location->GetLocalTime(), 2460000.25);
  double jd = 2460000.25;
  location->AdjustTimeToLocal(jd);
  EXPECT_EQ(jd, 2460000.25);
  OstrelDateTimeRec civil;
  location->GetCivilDate(civil);
  EXPECT_EQ(civil.year, 2023);
  EXPECT_EQ(civil.month, 2);
  EXPECT_EQ(civil.day, 24);
  EXPECT_EQ(civil.hour, 18);
  // The tolerance of 1e-5 day is a little under a second, which leaves room for rounding on the
  // way through the calendar fields.
  EXPECT_NEAR(location->Civil2Julian(civil), 2460000.25, 1e-5);
}

TEST(TLocationTime, WithoutASituationTheCivilDateIsJ2000) {
  TStationaryLocation location;
  OstrelDateTimeRec civil;
  location.GetCivilDate(civil);
  EXPECT_EQ(civil.year, 2000);
  EXPECT_EQ(civil.month, 1);
  EXPECT_EQ(civil.day, 1);
  // J2000 is Julian date 2451545.0, a whole number, and so falls at noon rather than midnight.
  EXPECT_EQ(civil.hour, 12);
  EXPECT_EQ(civil.minute, 0);
  // Starts at a value that is neither 0 nor 1, so finding 0 afterwards proves that the call wrote
  // the flag even though it returned false.
  unsigned char dst = 7;
  // The flag pointer is optional: null is accepted and the answer is the same.
  EXPECT_FALSE(location.HasLocalTime(nullptr));
  EXPECT_FALSE(location.HasLocalTime(&dst));
  EXPECT_EQ(dst, 0);
}

// ---------------------------------------------------------------- elevation steps

TEST(TLocationElevation, AStepIsProportionalToTheElevation) {
  ScopedServices services;
  FakeScene scene;
  scene.fFrameTime = 1.0 / 60.0;
  TStationaryLocation location;
  location.SetElevation(1000.0, 0);
  struct Case {
    bool up, shift, option;
    double expected;
  };
  // The plain step is twice the elevation per second times the frame time: 1000 * 2 / 60, about
  // 33.3 m upward. Going down halves it to about -16.7, Shift multiplies it by 4 to about 133.3,
  // and Option takes a quarter, about 8.3.
  const Case cases[] = {
      {true, false, false, 1000.0 * 2.0 * 1.0 / 60.0},
      {false, false, false, -1000.0 * 2.0 * 0.5 / 60.0},
      {true, true, false, 4.0 * 1000.0 * 2.0 / 60.0},
      {true, false, true, 0.25 * 1000.0 * 2.0 / 60.0},
      {true, true, true, 4.0 * 1000.0 * 2.0 / 60.0},  // Shift wins
  };
  for (const Case& c : cases) {
    services->fShift = c.shift;
    services->fOption = c.option;
    // The call only computes a step. Each case expects one based on 1000 m, so the elevation must
    // not move between cases.
    EXPECT_NEAR(location.GetElevationStep(&scene, c.up), c.expected, 1e-9) << c.up << c.shift << c.option;
  }
}

TEST(TLocationElevation, TinyStepsAreRaisedToACentimetreAndNoSceneMeansNoStep) {
  ScopedServices services;
  FakeScene scene;
  // At 1 m this frame time gives 1 * 2 * 0.0001 = 0.0002 m upward and half that downward, both
  // under the minimum. The minimum applies to the size of the step and keeps its direction, hence
  // 0.01 and -0.01.
  scene.fFrameTime = 1e-4;
  TStationaryLocation location;
  location.SetElevation(1.0, 0);
  EXPECT_EQ(location.GetElevationStep(&scene, 1), 0.01);
  EXPECT_EQ(location.GetElevationStep(&scene, 0), -0.01);
  // Without a scene there is no frame time to scale by, so the result is zero and the
  // one-centimetre minimum does not apply.
  EXPECT_EQ(location.GetElevationStep(nullptr, 1), 0.0);
}

TEST(TLocationElevation, AnAnimationToANearbyGoalDoesNothing) {
  ScopedServices services;
  FakeScene scene;
  TStationaryLocation location;
  location.SetElevation(1000.0, 0);
  // The goal is 50 m away, 5 per cent of the elevation, which counts as close enough. The method
  // returns before drawing a frame, so there is nothing to clean up either.
  location.AnimateSpaceshipElevationChange(&scene, 1050.0);
  EXPECT_EQ(scene.fFramesDrawn, 0);
  EXPECT_EQ(scene.fCleanUps, 0);
  EXPECT_NEAR(location.GetElevation(), 1000.0, 1e-6);
}

TEST(TLocationElevation, AnAnimationClimbsToItsGoalTurningTheGazeNorthToTheHorizon) {
  ScopedServices services;
  FakeScene scene;
  // By the step rule tested above, 0.1 s raises the elevation by a fifth. Growing by 1.2 per
  // frame, a climb from 1000 to 20000 m would take 17 frames; asking for more than 5 only makes
  // sure that it is no single jump.
  scene.fFrameTime = 0.1;
  scene.fProjector.fGaze = TPolar(1.0, 0.5, 1.0);  // azimuth 1 rad, altitude 0.5 rad
  TStationaryLocation location;
  location.SetElevation(1000.0, 0);
  location.AnimateSpaceshipElevationChange(&scene, 20000.0);
  // The climb goes in discrete steps, so the last one may pass the goal; the test therefore asks
  // for at least the goal, not equality.
  EXPECT_GE(location.GetElevation(), 20000.0);
  EXPECT_GT(scene.fFramesDrawn, 5);
  EXPECT_EQ(scene.fCleanUps, 1);
  EXPECT_LT(scene.fProjector.fGaze.theta, 0.5);  // lowered
  EXPECT_LT(scene.fProjector.fGaze.phi, 1.0);    // turned toward north (azimuth 0)
  // The turn must stop at north and not swing past it to a negative azimuth.
  EXPECT_GE(scene.fProjector.fGaze.phi, 0.0);
}

TEST(TLocationElevation, BailingOutFinishesAtTheGoalLookingAtTheHorizon) {
  ScopedServices services;
  FakeScene scene;
  scene.fBails = {0, 2};
  scene.fProjector.fGaze = TPolar(4.0, 0.7, 1.0);
  TStationaryLocation location;
  location.SetElevation(1000.0, 0);
  location.AnimateSpaceshipElevationChange(&scene, 0.5);  // below 1 m: the goal is 1 m
  // The requested 0.5 m is raised to 1 m, and the location's own minimum takes over where it is
  // higher, so the larger of the two is expected.
  EXPECT_NEAR(location.GetElevation(), location.GetMinElevation() > 1.0 ? location.GetMinElevation() : 1.0, 1e-3);
  // An exact zero is required here, unlike the full climb, where the gaze need only be lower than
  // before: bailing out sets the final view outright.
  EXPECT_EQ(scene.fProjector.fGaze.theta, 0.0);
  // Cutting the animation short must not skip the clean-up or run it twice.
  EXPECT_EQ(scene.fCleanUps, 1);
}

// ---------------------------------------------------------------- info rows

TEST(TLocationInfo, TheAdvancedEditionAddsTheHeliocentricRows) {
  ScopedServices services;
  TStationaryLocation location;
  RecordingAtoms plain;
  location.MakeInfoAtoms(nullptr, &plain);
  EXPECT_EQ(plain.Types(), (std::vector<UInt32>{7000}));
  services->fCobalt = true;
  // A fresh recorder keeps the rows of the first call out of this list. The comparison also fixes
  // the order: 7000 still comes first, followed by the six added rows.
  RecordingAtoms advanced;
  location.MakeInfoAtoms(nullptr, &advanced);
  EXPECT_EQ(advanced.Types(), (std::vector<UInt32>{7000, 7100, 7110, 7120, 7200, 7210, 7220}));
  for (const auto& row : advanced.fRows) {
    EXPECT_EQ(row.order, 9u);
    EXPECT_EQ(row.location, &location);
    EXPECT_FALSE(row.title.empty());
  }
  RecordingAtoms none;
  // A type that the location does not know adds no row at all, rather than an empty one.
  location.MakeInfoAtom(1234, nullptr, &none);
  EXPECT_TRUE(none.fRows.empty());
}

TEST(TLocationInfo, TheRowsDescribeTheHeliocentricEclipticPosition) {
  ScopedServices services;
  FakeSituation situation;
  auto location = new TStationaryLocation;
  situation.TakeLocation(location);
  // 2 AU from the Sun in the ecliptic plane of date, at ecliptic longitude 90 degrees.
  location->SetHelio(kEclipticCoordinates, TCartesian(0.0, 2.0, 0.0));
  // One vector serves all three checks: (0, 2, 0) has length 2, y equal to 2, and an angle of 90
  // degrees from the x axis, which is 1.5707963 radians. The expected texts come from the same
  // string routines, so the test does not depend on how units and digits are printed.
  LStr255 text, expected;
  location->GetAtomDescriptor(kAtomSunDistance, text, false);
  // The position is held in astronomical units but the text is made from metres, hence the factor
  // of 149597870660.
  UStrings::Distance2String(2.0 * 149597870660.0, 9, expected, kAutomaticDistanceUnit, 1);
  EXPECT_EQ(Text(text), Text(expected));
  location->GetAtomDescriptor(kAtomHelioLongitude, text, false);
  UStrings::Angle2StringAccurate(1.5707963267948966, expected, 9, 0);
  EXPECT_EQ(Text(text), Text(expected));
  location->GetAtomDescriptor(kAtomHelioY, text, false);
  UStrings::Distance2String(2.0 * 149597870660.0, 9, expected, kAutomaticDistanceUnit, 1);
  EXPECT_EQ(Text(text), Text(expected));
  // The preset text shows that an unknown type leaves the caller's string alone instead of
  // clearing it.
  LStr255 untouched("same");
  location->GetAtomDescriptor(4321, untouched, false);
  EXPECT_EQ(Text(untouched), "same");
}
