// Display settings of per-situation bodies: setters with their family rules and messages,
// and the stream and value-list forms read back into a fresh tree.

#include <gtest/gtest.h>

#include <algorithm>

#include "BodiesTestFixture.h"
#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "foundation/system/TProduct.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Sun -> Earth -> Moon, plus a comet and an asteroid of the Sun, each named.
struct NamedTree {
  // The names are needed because the value-list form finds a body by its English name, as in
  // "Orbit_Earth". The stream form uses the numeric ID instead.
  explicit NamedTree(FakeSituation& situation) : fTree(situation) {
    Name(fTree.fSun, "Sun");
    Name(fTree.fEarth, "Earth");
    Name(fTree.fMoon, "Moon");
    fComet = Add(situation, 300, kCometType, "Halley");
    fAsteroid = Add(situation, 301, kAsteroidType, "Ceres");
  }
  static void Name(TDynamicPlanet* body, const char* name) {
    body->GetStaticPlanet()->SetEnglishName(LStr255(name));
  }
  // SetParent puts the new body into the Sun's tree, which is how calls made on the Sun reach it.
  TDynamicPlanet* Add(FakeSituation& situation, PlanetID id, PlanetType type, const char* name) {
    auto* body = new CountingOrbitPlanet(fTree.fStatics.Make(id, kSunID, type, 1e-8), situation, 3.0);
    Name(body, name);
    body->SetParent(fTree.fSun);
    return body;
  }
  // The fixed order lets two trees be compared index by index.
  std::vector<TDynamicPlanet*> All() const {
    return {fTree.fSun, fTree.fEarth, fTree.fMoon, fComet, fAsteroid};
  }

  SunEarthMoon fTree;
  TDynamicPlanet* fComet;
  TDynamicPlanet* fAsteroid;
};

// A snapshot of one body's settings. The defaulted comparison includes the disk size, which must
// match exactly, so a stream has to keep the full double.
struct Settings {
  bool orbit, celestial, local, cones, hidden;
  double size;
  bool operator==(const Settings&) const = default;
};

// The false passed to the path getters asks for the body's own switch. With true, a body also
// answers for its descendants, and the Moon's path would show up on the Earth as well.
Settings Of(const TDynamicPlanet* body) {
  return {body->GetOrbit(),   body->GetCelestialPath(false), body->GetLocalPath(false),
          body->GetShadowCones(), body->GetPlanetHidingOverride(), body->GetPlanetDiskSizeOverride()};
}

// Gives different bodies different settings, so that a value restored to the wrong body or the
// wrong switch is noticed. The Sun gets none, which lets the tests check that a body with nothing
// on is not written. The false after each value limits the change to that one body.
void Apply(NamedTree& tree) {
  tree.fTree.fEarth->SetOrbitImmediate(true, false, kAnyPlanetType);
  tree.fTree.fMoon->SetCelestialPathImmediate(true, false, kAnyPlanetType);
  tree.fComet->SetLocalPathImmediate(true, false, kAnyPlanetType);
  tree.fComet->SetOrbitImmediate(true, false, kAnyPlanetType);
  tree.fTree.fMoon->SetShadowConesImmediate(true, false);
  tree.fAsteroid->SetPlanetHidingOverride(true, false);
  tree.fTree.fEarth->SetPlanetDiskSizeOverride(12.5, false);
}

}  // namespace

// Writes four sections in a row and reads them back in the same order. The sections carry no
// label, so reading them in another order would misinterpret the bytes.
TEST(TDynamicPlanetDisplay, StreamFormReadsBackTheSameSettings) {
  FakeSituation a;
  NamedTree written(a);
  Apply(written);
  LHandleStream stream;
  TDynamicPlanet* root = written.fTree.fSun;
  root->WriteOrbitsAndPathsToStream(&stream);
  // A body ID of 0 ends a section. The writers leave it to the caller, so one follows each of the
  // four calls.
  stream.WriteInt32(0);
  root->WritePlanetHidingOverridesToStream(&stream);
  stream.WriteInt32(0);
  root->WritePlanetDiskSizeOverridesToStream(&stream);
  stream.WriteInt32(0);
  root->WriteShadowConesToStream(&stream);
  stream.WriteInt32(0);

  // Field layout of the first record: the Earth (4), orbit on, paths off.
  const std::vector<unsigned char> bytes = StreamBytes(stream);
  // The ID is a four-byte integer with the high byte first, followed by one byte for the orbit and
  // one for each path: seven bytes in all. The Sun heads the tree, but it has nothing on and so
  // leaves no record before the Earth's.
  const std::vector<unsigned char> earthRecord = {0, 0, 0, 4, 1, 0, 0};
  ASSERT_GE(bytes.size(), earthRecord.size());
  EXPECT_TRUE(std::equal(earthRecord.begin(), earthRecord.end(), bytes.begin()));

  FakeSituation b;
  NamedTree read(b);
  // Writing left the marker at the end, so it goes back to the start before reading.
  stream.SetMarker(0, streamFrom_Start);
  TDynamicPlanet* other = read.fTree.fSun;
  other->ReadOrbitsAndPathsFromStream(&stream);
  other->ReadPlanetHidingOverridesFromStream(&stream);
  other->ReadPlanetDiskSizeOverridesFromStream(&stream);
  other->ReadShadowConesFromStream(&stream);
  // Ending exactly at the stream's length shows that the four readers consumed every record and
  // every terminator.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());

  const auto before = written.All();
  const auto after = read.All();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Of(before[i]), Of(after[i])) << i;
}

TEST(TDynamicPlanetDisplay, StreamRecordsOfUnknownBodiesAreSkipped) {
  FakeSituation situation;
  NamedTree tree(situation);
  LHandleStream stream;
  // The reader must still consume the three switches of an unknown body. Otherwise it would take
  // them for the next ID and lose the Moon's record that follows.
  stream.WriteInt32(999);  // not in the tree
  stream.WriteBoolean(true);
  stream.WriteBoolean(true);
  stream.WriteBoolean(false);
  // The ID 5 is the Moon's. Its orbit coming on proves that reading stayed aligned after the
  // unknown record.
  stream.WriteInt32(5);
  stream.WriteBoolean(true);
  stream.WriteBoolean(false);
  stream.WriteBoolean(false);
  stream.WriteInt32(0);
  // This starts the disk size section, where a record is an ID and a double. Here the unknown body
  // is the only record before the terminator.
  stream.WriteInt32(998);
  stream.WriteDouble(3.0);
  stream.WriteInt32(0);
  stream.SetMarker(0, streamFrom_Start);
  tree.fTree.fSun->ReadOrbitsAndPathsFromStream(&stream);
  tree.fTree.fSun->ReadPlanetDiskSizeOverridesFromStream(&stream);
  EXPECT_TRUE(tree.fTree.fMoon->GetOrbit());
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST(TDynamicPlanetDisplay, ValueListFormReadsBackTheSameSwitches) {
  FakeSituation a;
  NamedTree written(a);
  Apply(written);
  TValueList list(1, 2);
  written.fTree.fSun->WriteOrbitsAndPathsToValueList(&list, true);
  written.fTree.fSun->WriteShadowConesToValueList(&list, true);

  LStr255 value;
  ASSERT_TRUE(list.Get(LStr255("Orbit_Earth"), value));
  // The first three fields are the switches, orbit first, and the fourth is a code for the kind of
  // body, which the reader checks. The text is built from pointer and length, so it does not rely
  // on a terminating zero.
  EXPECT_EQ(std::string(value.ConstTextPtr(), value.ConstTextPtr() + value.Length()), "Yes, No, No, sPxx");
  EXPECT_FALSE(list.Get(LStr255("Orbit_Sun"), value));  // nothing on: nothing written

  FakeSituation b;
  NamedTree read(b);
  read.fTree.fSun->ReadOrbitsAndPathsFromValueList(&list);
  read.fTree.fSun->ReadShadowConesFromValueList(&list);
  const auto before = written.All();
  const auto after = read.All();
  for (size_t i = 0; i < before.size(); ++i) {
    // The switches are compared one by one because Apply also hides the asteroid and resizes the
    // Earth. Neither was written to this list, so comparing whole Settings would fail.
    EXPECT_EQ(Of(before[i]).orbit, Of(after[i]).orbit) << i;
    EXPECT_EQ(Of(before[i]).celestial, Of(after[i]).celestial) << i;
    EXPECT_EQ(Of(before[i]).local, Of(after[i]).local) << i;
    EXPECT_EQ(Of(before[i]).cones, Of(after[i]).cones) << i;
  }
  // Read switches fade in over the situation's time.
  EXPECT_GT(b.fFadesStarted, 0);
}

TEST(TDynamicPlanetDisplay, ValueOfAnotherBodyTypeIsIgnoredButChildrenAreStillRead) {
  FakeSituation situation;
  NamedTree tree(situation);
  TValueList list(1, 2);
  // The fourth field does not fit the Earth, so its whole value is dropped, including the two
  // switches that say Yes. The Moon's value below has no fourth field and is accepted.
  list.Set(LStr255("Orbit_Earth"), LStr255("Yes, Yes, No, sCxx"), false);
  list.Set(LStr255("Orbit_Moon"), LStr255("Yes, No, No"), false);
  list.Set(LStr255("Orbit_Halley"), LStr255("Yes, No"), false);  // too few fields
  tree.fTree.fSun->ReadOrbitsAndPathsFromValueList(&list);
  EXPECT_FALSE(tree.fTree.fEarth->GetOrbit());
  EXPECT_FALSE(tree.fTree.fEarth->GetCelestialPath(false));
  EXPECT_TRUE(tree.fTree.fMoon->GetOrbit());
  EXPECT_FALSE(tree.fComet->GetOrbit());
}

TEST(TDynamicPlanetDisplay, ThreeNoFieldsSwitchAShownOrbitOffWithFading) {
  FakeSituation situation;
  NamedTree tree(situation);
  // Switching on immediately starts no fade, and the recorder is attached only afterwards. The
  // single fade and single message counted below therefore both come from reading the list.
  tree.fTree.fEarth->SetOrbitImmediate(true, false, kAnyPlanetType);
  MessageRecorder recorder;
  tree.fTree.fEarth->AddListener(&recorder);
  TValueList list(1, 2);
  list.Set(LStr255("Orbit_Earth"), LStr255("No, No, No"), false);
  tree.fTree.fSun->ReadOrbitsAndPathsFromValueList(&list);
  EXPECT_FALSE(tree.fTree.fEarth->GetOrbit());
  // GetOrbit gives the new state at once, while the fade level lags behind. No time has passed in
  // the situation, so the level is still 1.0.
  EXPECT_EQ(tree.fTree.fEarth->fOrbit.GetFadeLevel(), 1.0);  // still fading out
  EXPECT_EQ(situation.fFadesStarted, 1);
  EXPECT_EQ(std::count(recorder.fMessages.begin(), recorder.fMessages.end(), 10300), 1);
}

TEST(TDynamicPlanetDisplay, AllSatellitesSwitchesOnEverySecondSatellite) {
  FakeSituation situation;
  NamedTree tree(situation);
  std::vector<TDynamicPlanet*> satellites;
  for (int i = 0; i < 5; ++i) {
    auto* s = new CountingOrbitPlanet(tree.fTree.fStatics.Make(2000 + i, kEarthID, kSatelliteType, 1e-10),
                                      situation, 5e-5);
    s->SetParent(tree.fTree.fEarth);
    satellites.push_back(s);
  }
  TValueList list(1, 2);
  // The extra fifth field makes the Earth's entry act on its satellites too, although none of them
  // has an entry of its own.
  list.Set(LStr255("Orbit_Earth"), LStr255("Yes, No, No, sPxx, allSatellites"), false);
  tree.fTree.fSun->ReadOrbitsAndPathsFromValueList(&list);
  // Counting the Moon, which joined the Earth first, the six satellites come out off, on, off, on,
  // off, on.
  const bool expected[] = {true, false, true, false, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(satellites[i]->GetOrbit(), expected[i]) << i;
  EXPECT_FALSE(tree.fTree.fMoon->GetOrbit());
}

TEST(TDynamicPlanetDisplay, SwitchingAFamilyOnStopsAfterTwentyOneOrbits) {
  struct Case {
    int alreadyOn, expectedOn;
  };
  constexpr Case kCases[] = {{0, 21}, {5, 21}};  // 5 already on: 16 more
  for (const auto& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    TDynamicSunPlanet sun(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
    std::vector<TDynamicPlanet*> children;
    // Thirty children exceed the limit of 21, so in both cases nine must stay off.
    for (int i = 0; i < 30; ++i) {
      auto* child =
          new CountingOrbitPlanet(statics.Make(3000 + i, kSunID, kAsteroidType, 1e-9), situation, 2.0 + i);
      child->SetParent(&sun);
      // Orbits that are already on count towards the limit: with 5 on, the family call adds 16 and
      // not 21.
      if (i < c.alreadyOn) child->SetOrbitImmediate(true, false, kAnyPlanetType);
      children.push_back(child);
    }
    sun.SetOrbitImmediate(true, true, kAnyPlanetType);
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [](auto* p) { return p->GetOrbit(); }),
              c.expectedOn)
        << c.alreadyOn;
    // The Sun's own switch is on as well and is not one of the 21, which were counted among the
    // children.
    EXPECT_TRUE(sun.GetOrbit());
    // Switching off has no such limit, so one call clears the whole family.
    sun.SetOrbitImmediate(false, true, kAnyPlanetType);
    EXPECT_FALSE(sun.GetAreAnyOrbitsOn());
  }
}

TEST(TDynamicPlanetDisplay, FamilyFiltersAndHiddenDescriptions) {
  FakeSituation situation;
  NamedTree tree(situation);
  tree.fAsteroid->GetStaticPlanet()->fHidden = true;
  // The type filter also applies to the body on which the call is made, so the Sun passes the call
  // on without changing its own orbit.
  tree.fTree.fSun->SetOrbitImmediate(true, true, kCometType);
  EXPECT_FALSE(tree.fTree.fSun->GetOrbit());  // the Sun is not a comet
  EXPECT_TRUE(tree.fComet->GetOrbit());
  EXPECT_FALSE(tree.fTree.fEarth->GetOrbit());
  EXPECT_FALSE(tree.fAsteroid->GetOrbit());

  tree.fTree.fSun->SetCelestialPathImmediate(true, true, kMoonType);
  EXPECT_TRUE(tree.fTree.fMoon->GetCelestialPath(false));  // paths descend the whole tree
  EXPECT_FALSE(tree.fTree.fEarth->GetCelestialPath(false));
  // With true the getter also looks at descendants: the Earth's own path is off, but its Moon's is
  // on. The comet has no children, so the same question gives false.
  EXPECT_TRUE(tree.fTree.fEarth->GetCelestialPath(true));
  EXPECT_FALSE(tree.fComet->GetCelestialPath(true));
}

TEST(TDynamicPlanetDisplay, MessagesGoToTheBodyAndItsDescription) {
  struct Case {
    void (*change)(TDynamicPlanet*);
    SInt32 code;
    bool description;
  };
  // Each row holds a change, the message code it must send, and whether the description sends a
  // message too. The disk size, 10317, is the one change that stays with the body in its own
  // situation.
  const Case kCases[] = {
      {[](TDynamicPlanet* p) { p->SetOrbitImmediate(true, false, kAnyPlanetType); }, 10300, true},
      {[](TDynamicPlanet* p) { p->SetCelestialPathImmediate(true, false, kAnyPlanetType); }, 10301, true},
      {[](TDynamicPlanet* p) { p->SetLocalPathWithFade(true); }, 10302, true},
      {[](TDynamicPlanet* p) { p->SetPlanetDiskSizeOverride(4.0, false); }, 10317, false},
      {[](TDynamicPlanet* p) { p->SetPlanetHidingOverride(false, false); }, 10318, true},
      {[](TDynamicPlanet* p) { p->SetShadowConesImmediate(true, false); }, 10321, true},
  };
  for (const auto& c : kCases) {
    // A new situation and tree for each row keep the settings and listeners of earlier rows out of
    // the counts.
    FakeSituation situation;
    NamedTree tree(situation);
    MessageRecorder body, description;
    tree.fComet->AddListener(&body);
    tree.fComet->GetStaticPlanet()->AddListener(&description);
    // The same description's body in a second situation passes the description's
    // message on to its own listeners.
    FakeSituation second;
    // This body shares nothing with the changed comet except the description, so a message that
    // reaches its listener must have come through the description.
    CountingOrbitPlanet other(tree.fComet->GetStaticPlanet(), second, 3.0);
    MessageRecorder otherListener;
    other.AddListener(&otherListener);
    c.change(tree.fComet);
    // Comparing the whole list checks that the code arrives exactly once and that no other message
    // comes with it.
    EXPECT_EQ(body.fMessages, std::vector<SInt32>{c.code}) << c.code;
    EXPECT_EQ(description.fMessages.size(), c.description ? 1u : 0u) << c.code;
    EXPECT_EQ(otherListener.fMessages.size(), c.description ? 1u : 0u) << c.code;
  }
}

TEST(TDynamicPlanetDisplay, NumberedEntriesStopAtTheirLimits) {
  FakeSituation situation;
  StaticBodies statics;
  TDynamicSunPlanet sun(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
  sun.GetStaticPlanet()->SetEnglishName(LStr255("Sun"));
  // With the Sun there are 36 bodies, more than either limit: 30 hiding entries and 20 disk sizes.
  for (int i = 0; i < 35; ++i) {
    auto* child = new CountingOrbitPlanet(statics.Make(4000 + i, kSunID, kAsteroidType, 1e-9), situation, 2.0);
    LStr255 name("A");
    LStr255 digits;
    name.Append(digits.Assign(long(i)));
    child->GetStaticPlanet()->SetEnglishName(name);
    child->SetParent(&sun);
  }
  sun.SetPlanetHidingOverride(true, true);
  sun.SetPlanetDiskSizeOverride(2.5, true);
  TValueList list(1, 2);
  // The entry number is passed by reference, starts at 1 and advances with each entry written. It
  // becomes the suffix of the key, as in "HiddenPlanet_1".
  long hidden = 1;
  sun.WritePlanetHidingOverridesToValueList(&list, hidden, false);
  long sizes = 1;
  sun.WritePlanetDiskSizeOverridesToValueList(&list, sizes, false);
  LStr255 value;
  EXPECT_TRUE(list.Get(LStr255("HiddenPlanet_1"), value));
  EXPECT_EQ(std::string(value.ConstTextPtr(), value.ConstTextPtr() + value.Length()), "Sun, Yes");
  EXPECT_TRUE(list.Get(LStr255("HiddenPlanet_30"), value));
  EXPECT_FALSE(list.Get(LStr255("HiddenPlanet_31"), value));
  EXPECT_TRUE(list.Get(LStr255("PlanetDiskSize_20"), value));
  EXPECT_FALSE(list.Get(LStr255("PlanetDiskSize_21"), value));
  ASSERT_TRUE(list.Get(LStr255("PlanetDiskSize_2"), value));
  // The Sun takes entry 1, so its first child A0 is entry 2. The first four characters are the
  // name, the comma and the space.
  EXPECT_EQ(std::string(value.ConstTextPtr(), value.ConstTextPtr() + value.Length()).substr(0, 4), "A0, ");
  double size = 0.0;
  unsigned char ok = 0;
  // The number begins after those four characters. It is parsed and not compared as text, so the
  // test does not depend on how many digits are written.
  LStr255 number(value.ConstTextPtr() + 4, UInt8(value.Length() - 4));
  size = UStrings::FindDouble(number, ok);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(size, 2.5);
}

TEST(TDynamicPlanetDisplay, PathOffWithFadeThenOnStartsAFreshTrail) {
  // A trail that only counts its positions. The count tells a fresh trail from one that was kept.
  struct RecordingTrail : TPlanetTrail {
    void AddPosition(TCartesian const&, double) override { ++fPositions; }
    void ClearAll() override { fPositions = 0; }
    int fPositions = 0;
  };
  // Hands out recording trails and counts them, so the test can tell whether a second one was
  // requested.
  struct Factory : TPlanetDrawingServices {
    TPlanetTrail* NewTrail(TSituation*, SInt32) override {
      ++fMade;
      return new RecordingTrail;
    }
    int fMade = 0;
  } factory;
  // The installed services are global and this factory is a local object. The inner block makes
  // the tree go away while the factory is still installed, and the factory is uninstalled before
  // it goes out of scope.
  TPlanetDrawingServices::Install(&factory);
  {
    FakeSituation situation;
    NamedTree tree(situation);
    TDynamicPlanet* moon = tree.fTree.fMoon;
    moon->ValidatePlanetLocation(kCoarsePrecision);  // a current direction
    moon->SetCelestialPathWithFade(true);
    ASSERT_NE(moon->fCelestialPathTrail, nullptr);
    // The cast holds because the installed factory makes no other kind of trail. The added
    // position marks this trail: if it were kept and used again, its count would be above 1 at the
    // end.
    static_cast<RecordingTrail*>(moon->fCelestialPathTrail)->AddPosition(TCartesian(), 0.0);
    moon->SetCelestialPathWithFade(false);
    EXPECT_NE(moon->fCelestialPathTrail, nullptr);  // kept while it fades
    moon->SetCelestialPathWithFade(true);
    EXPECT_EQ(factory.fMade, 2);
    // The test adds nothing to the second trail, so its single position was put there by switching
    // the path on.
    EXPECT_EQ(static_cast<RecordingTrail*>(moon->fCelestialPathTrail)->fPositions, 1);
  }
  TPlanetDrawingServices::Install(nullptr);
}

TEST(TDynamicPlanetDisplay, DomeEditionsKeepUserFileBodiesHidden) {
  struct Dome : TProduct {
    bool GetIsADomeProduct() const override { return true; }
  };
  for (bool dome : {false, true}) {
    // The product has to be in place before the body is created, because the body's starting state
    // depends on it.
    if (dome) TProduct::SetProduct(new Dome);
    FakeSituation situation;
    StaticBodies statics;
    TDynamicSunPlanet sun(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
    auto user = std::make_unique<TStaticUserPlanet>(5000, kSunID);
    // The flag marks the description as coming from a user file. It is set before the body is
    // made, since the body must already start hidden in a dome edition.
    user->fReadFromFile = true;
    auto* body = new TDynamicPlanet(user.get(), 5000, kSunID, situation.AsSituation());
    body->SetParent(&sun);
    EXPECT_EQ(body->GetPlanetHidingOverride(), dome);  // a dome edition starts it hidden
    // The call covers the whole family, yet in a dome edition the body stays hidden. In the
    // ordinary edition it was visible already and remains so.
    sun.SetPlanetHidingOverride(false, true);
    EXPECT_EQ(body->GetPlanetHidingOverride(), dome) << dome;
    // Its hiding entry is written even when it is not hidden.
    TValueList list(1, 2);
    long number = 1;
    sun.WritePlanetHidingOverridesToValueList(&list, number, false);
    // Going from 1 to 2 means exactly one entry was written, the user body's, and none for the
    // Sun.
    EXPECT_EQ(number, 2) << dome;
    // The description is declared after the Sun and is therefore destroyed before it. The body
    // refers to that description, so it is deleted first, while both still exist.
    delete body;
    // The product is global, so it is cleared here to keep the dome edition from affecting later
    // tests.
    if (dome) TProduct::SetProduct(nullptr);
  }
}
