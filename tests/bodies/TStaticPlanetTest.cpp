// The body description: messages, kinds, names, new bodies, backups.

#include "bodies/TStaticPlanet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "BodiesTestFixture.h"
#include "bodies/TStaticSunPlanet.h"
#include "foundation/system/TMessage.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

TEST(TStaticPlanet, EachSetterBroadcastsItsMessageOnce) {
  TStaticPlanet body(100, 1);
  MessageRecorder recorder;
  body.AddListener(&recorder);
  struct Case {
    SInt32 message;
    void (*change)(TStaticPlanet&);
  };
  // The cases share one body and run in this order, so the deletion mark comes last. The lambdas
  // capture nothing and can therefore be held as plain function pointers.
  const Case cases[] = {
      {10304, [](TStaticPlanet& b) { b.SetEnglishName(LStr255("Vesta")); }},
      {10304, [](TStaticPlanet& b) { b.SetTranslatedName(LStr255("Vesta (fr)")); }},
      {10306, [](TStaticPlanet& b) { b.SetRadius(1e-6); }},
      {10307, [](TStaticPlanet& b) { b.SetMagnitude(320); }},
      {10308, [](TStaticPlanet& b) { b.SetPolePosition(0.5, 1.5); }},
      {10309, [](TStaticPlanet& b) { b.SetRotationRate(100.0); }},
      {10310, [](TStaticPlanet& b) { b.SetPrimeMeridian(0.25); }},
      {10311, [](TStaticPlanet& b) { b.SetOrbitColour({1, 2, 3}); }},
      {10303, [](TStaticPlanet& b) {
         b.fElements = std::make_unique<TSimpleSingleStageElements>();
         b.OrbitalElementsChanged();
       }},
      {10315, [](TStaticPlanet& b) { b.SetPlanetType(kCometType); }},
      {10314, [](TStaticPlanet& b) { b.MarkForDeletion(); }},
  };
  for (const Case& c : cases) {
    // Emptied before each change, so that the comparison below sees only what this one setter
    // sent. Comparing the whole list also catches a repeated message or an extra one.
    recorder.fMessages.clear();
    c.change(body);
    EXPECT_EQ(recorder.fMessages, std::vector<SInt32>{c.message}) << c.message;
  }
  EXPECT_EQ(body.fPoleDec, 0.5);  // declination first
  EXPECT_EQ(body.fPoleRA, 1.5);
  EXPECT_EQ(body.fOrbitColour, (RGBColor{1, 2, 3}));
}

TEST(TStaticPlanet, OrbitalElementsChangedWithoutElementSetIsSilent) {
  TStaticPlanet body(100, 1);
  MessageRecorder recorder;
  body.AddListener(&recorder);
  // The same call sends 10303 in the test above, where an element set was assigned first; with a
  // null set it must return without a message.
  body.OrbitalElementsChanged();
  EXPECT_TRUE(recorder.fMessages.empty());
}

// Reads the body's deletion flags at the moment each message arrives.
struct FlagWatcher : LListener {
  explicit FlagWatcher(TStaticPlanet* b) : body(b) {}
  void ListenToMessage(const TMessage* message) override {
    // Other messages are ignored, so the recorded flags belong to the moment of the deletion
    // notice alone.
    if (message->GetMessage() == msg_PlanetMarkedForDeletion) {
      hiddenAtMessage = body->fHidden;
      markedAtMessage = body->fMarkedForDeletion;
    }
  }
  TStaticPlanet* body;
  // Both values start as true, so the test also fails if the message never arrives: only a
  // listener that really saw unset flags can turn them to false.
  bool hiddenAtMessage = true;
  bool markedAtMessage = true;
};

TEST(TStaticPlanet, MarkForDeletionBroadcastsBeforeItSetsItsFlags) {
  TStaticPlanet body(100, 1);
  FlagWatcher watcher(&body);
  body.AddListener(&watcher);
  // Listeners are told while the body still looks normal; a listener that needs to know about the
  // deletion must go by the message, not by the flags.
  body.MarkForDeletion();
  EXPECT_FALSE(watcher.hiddenAtMessage);
  EXPECT_FALSE(watcher.markedAtMessage);
  EXPECT_TRUE(body.fHidden);
  EXPECT_TRUE(body.fMarkedForDeletion);
}

TEST(TStaticPlanet, ATypeChangeIsAlsoAnnouncedByTheParent) {
  TStaticPlanet parent(6, 1);
  auto* child = new TStaticPlanet(700, 6);
  child->SetParent(&parent);
  MessageRecorder parentRecorder, childRecorder;
  // The recorders are attached after SetParent, so anything sent while the family was being linked
  // stays out of the lists. One type change then gives 10315 from the child and 10316 from its
  // parent.
  parent.AddListener(&parentRecorder);
  child->AddListener(&childRecorder);
  child->SetPlanetType(kSatelliteType);
  EXPECT_EQ(childRecorder.fMessages, std::vector<SInt32>{10315});
  EXPECT_EQ(parentRecorder.fMessages, std::vector<SInt32>{10316});
}

TEST(TStaticPlanet, TheDestructorAnnouncesTheEndFirst) {
  auto* body = new TStaticPlanet(100, 1);
  MessageRecorder recorder;
  body->AddListener(&recorder);
  // The messages are sent while the body is being destroyed, so the listener has to outlive it.
  // 10305 must come first, ahead of 202.
  delete body;
  EXPECT_EQ(recorder.fMessages, (std::vector<SInt32>{10305, 202}));
}

TEST(TStaticPlanet, ObjectTypeCodes) {
  const std::pair<PlanetType, const char*> kinds[] = {
      {0, "sxxx"}, {1, "sPxx"}, {2, "sCxx"}, {3, "sMxx"}, {4, "MSxx"}, {5, "sAxx"},
      {6, "sOxx"}, {7, "sSxx"}, {8, "MPxx"}, {9, "sDxx"}, {10, "sxxx"}, {-1, "sxxx"}};
  TStaticPlanet body(100, 1);
  for (auto [type, code] : kinds) {
    // The type is set directly, past SetPlanetType, which allows the values 10 and -1. Both lie
    // outside the known kinds and must fall back to the code of type 0.
    body.fPlanetType = type;
    // FourCC takes an array of four letters and a closing zero, but the pair holds only a pointer.
    // The cast restores the array type and is valid because each code in the table has exactly
    // four letters.
    EXPECT_EQ(body.GetObjectTypeID(), FourCC(*reinterpret_cast<const char(*)[5]>(code))) << type;
  }
}

TEST(TStaticPlanet, GeostationarySatellitesOfTheEarthOnly) {
  struct Case {
    PlanetID parent;
    double km;
    OSType code;
  };
  // Around the Earth 42164 km and 42173 km count as geostationary and 42200 km does not, so the
  // tolerance lies somewhere between 9 and 36 km. The same distance around the Moon gives the
  // ordinary satellite code.
  const Case cases[] = {{kEarthID, 42164, 'MSGx'}, {kEarthID, 42173, 'MSGx'}, {kEarthID, 42200, 'MSxx'},
                        {kMoonID, 42164, 'MSxx'},  {kEarthID, 7000, 'MSxx'}};
  for (const Case& c : cases) {
    // Only the parent's identifier is given and no parent is attached, so the decision has to work
    // from the number.
    TStaticPlanet satellite(500, c.parent);
    satellite.fPlanetType = kSatelliteType;
    satellite.fElements = std::make_unique<TSimpleSingleStageElements>(0.0, c.km * kAUPerKilometre, 0, 0, 0,
                                                                       2451545.0, 3.0e-6);
    EXPECT_EQ(satellite.GetObjectTypeID(), c.code) << c.km << " km around " << c.parent;
  }
}

TEST(TStaticPlanet, DefaultChildTypes) {
  struct Case {
    PlanetID id;
    PlanetType type, child;
  };
  // The type alone does not decide: planet 4 gets satellites where planet 6 gets moons, and moon 5
  // gets satellites where moon 7 gets nothing.
  const Case cases[] = {{1, kSunType, kCometType},       {4, kPlanetType, kSatelliteType},
                        {6, kPlanetType, kMoonType},     {37, kDwarfPlanetType, kMoonType},
                        {5, kMoonType, kSatelliteType},  {7, kMoonType, kNoPlanetType},
                        {900, kAsteroidType, kNoPlanetType}};
  for (const Case& c : cases) {
    TStaticPlanet body(c.id, 1);
    body.fPlanetType = c.type;
    EXPECT_EQ(body.GetDefaultChildType(), c.child) << c.id;
  }
}

TEST(TStaticPlanet, NamesAndTranslations) {
  TStaticPlanet body(100, 1);
  // Filled beforehand, so that a length of 0 afterwards proves the empty name was really written.
  Str255 buffer = {3, 'a', 'b', 'c'};
  body.GetEnglishName(buffer);
  EXPECT_EQ(buffer[0], 0);  // a new body has an empty English name
  body.SetEnglishName(LStr255("Mars"));
  LStr255 translated;
  // While no translation is set, the English name stands in for it.
  body.GetTranslatedName(translated);
  EXPECT_EQ(translated, LStr255("Mars"));
  body.SetTranslatedName(LStr255("Marte"));
  body.GetTranslatedName(translated);
  EXPECT_EQ(translated, LStr255("Marte"));
  body.SetEnglishName(nullptr);
  Str255 untouched = {2, 'x', 'y'};
  // After a null name nothing is written to the buffer, and its old length of 2 survives. A caller
  // must therefore initialise the buffer if the body may have no English name.
  body.GetEnglishName(untouched);
  EXPECT_EQ(untouched[0], 2);
}

TEST(TStaticPlanet, ReadingExpandsTheSunAndTheEarthOnly) {
  EXPECT_TRUE(TStaticPlanet(1, 0).fExpanded);
  EXPECT_TRUE(TStaticPlanet(4, 1).fExpanded);
  EXPECT_FALSE(TStaticPlanet(5, 4).fExpanded);
}

TEST(TStaticPlanet, AChildThatReachesFartherRaisesTheFamilyExtent) {
  TStaticPlanet planet(6, 1);
  planet.fRadius = planet.fFamilyExtent = 2e-5;
  auto* nearMoon = new TStaticPlanet(7, 6);
  // With e = 0.5 and q = 5e-6 the semi-major axis is 1e-5 and the greatest distance 1.5e-5, less
  // than the planet's 2e-5. The set is assigned before SetParent because the parent's extent is
  // updated during that call.
  nearMoon->fElements = std::make_unique<TSimpleSingleStageElements>(0.5, 5e-6, 0, 0, 0, 2451545.0, 1e-7);
  nearMoon->SetParent(&planet);
  EXPECT_EQ(planet.fFamilyExtent, 2e-5);  // its orbit stays within the planet's radius
  auto* farMoon = new TStaticPlanet(8, 6);
  farMoon->fElements = std::make_unique<TSimpleSingleStageElements>(0.5, 1e-4, 0, 0, 0, 2451545.0, 1e-7);
  farMoon->SetParent(&planet);
  // The greatest distance of the far moon, (1 + e) a with a = q / (1 - e).
  EXPECT_NEAR(planet.fFamilyExtent, 1.5 * 2e-4, 1e-15);
}

TEST(TStaticPlanet, ANewIdentifierIsOneTheTreeDoesNotHoldWithOrWithoutTheIndex) {
  // A tree that holds a run of identifiers from just past the last one handed out, with a
  // gap: the next identifiers are the gap's, then the first past the run, whether the tree
  // is searched or its index read (the clock's ticks stay inside the run meanwhile).
  struct Node : TFamilyObject {
    // A bare family object is enough here: the search for identifiers needs the tree and its
    // numbers, not full body descriptions.
    Node(PlanetID id, PlanetID parent) : TFamilyObject(id, parent, 0) {}
  };
  for (const bool indexed : {false, true}) {
    // Without a tree there is nothing to avoid, so this call only tells where the numbering
    // stands. Each pass asks again, because the pass before has moved it on.
    const PlanetID last = TStaticPlanet::NewPlanetID(nullptr);
    constexpr PlanetID kRun = 3000, kGap = 1700;
    Node root(last + 1, 0);
    for (PlanetID id = last + 2; id <= last + kRun; ++id)
      if (id != last + kGap) (new Node(id, last + 1))->SetParent(&root);
    // The index is never handed to NewPlanetID; its existence is what makes the call read it. It
    // lives until the end of the pass and is created after the tree is complete.
    std::optional<TStaticPlanet::IdentifierIndex> index;
    if (indexed) index.emplace();
    // If last were 5000, the tree would hold 5001 to 8000 except 6700. The three calls then give
    // 6700, 8001 and 8002.
    EXPECT_EQ(TStaticPlanet::NewPlanetID(&root), last + kGap) << indexed;
    // The identifier handed out is not handed out again, though no body of the tree took it.
    EXPECT_EQ(TStaticPlanet::NewPlanetID(&root), last + kRun + 1) << indexed;
    EXPECT_EQ(TStaticPlanet::NewPlanetID(&root), last + kRun + 2) << indexed;
  }
}

TEST(TStaticPlanet, NewChildrenOfTheSunAreSpacedByTheChildrenAlreadyAdded) {
  TStaticSunPlanet sun(1, 0);
  sun.fMass = 1.0;
  sun.fRadius = kSunRadiusAU;
  sun.fColour = {1, 1, 1};
  // The constructor takes its defaults from the parent but does not join the family; SetParent
  // does that in a separate step.
  auto* first = new TStaticPlanet(&sun);
  first->SetParent(&sun);
  EXPECT_NEAR(first->fElements->GetMeanDistance(), 1.0, 1e-12);
  EXPECT_EQ(first->GetParentID(), 1);
  EXPECT_NE(first->GetPlanetID(), 0);
  EXPECT_EQ(first->fPlanetType, kMoonType);
  EXPECT_TRUE(first->fHidden);
  // A child of the Sun gets a fixed colour and not the Sun's own, here {1, 1, 1}; a child of a
  // planet does take its parent's.
  EXPECT_EQ(first->fColour, (RGBColor{0xDDDD, 0xDDDD, 0xFFFF}));
  EXPECT_EQ(first->fOrbitColour, kInitialOrbitColour);
  EXPECT_EQ(first->fMagnitude, 600);
  EXPECT_EQ(first->GetEnglishName(), LStr255(10263, 3));
  EXPECT_NEAR(first->fRadius, 10.0 * kAUPerKilometre, 1e-20);
  // One turn per orbit of about a year: 2 pi per year in radians per century.
  EXPECT_NEAR(first->fRotationRate, 628.3185307179587, 1.0);

  // The spacing follows this counter, set by hand here: 0 gave a distance of 1.0 and 1 gives 1.1,
  // so successive new bodies do not share an orbit.
  sun.fAddedChildCount = 1;
  auto* second = new TStaticPlanet(&sun);
  second->SetParent(&sun);
  EXPECT_NEAR(second->fElements->GetMeanDistance(), 1.1, 1e-12);
  EXPECT_NE(second->GetPlanetID(), first->GetPlanetID());
}

TEST(TStaticPlanet, NewChildrenOfAPlanetInheritItsLook) {
  TStaticPlanet planet(6, 1);
  planet.fMass = 3.2e-7;
  planet.fRadius = 3397 * kAUPerKilometre;
  planet.fColour = {100, 200, 300};
  planet.fMagnitude = -152;
  planet.fMeanMagnitude = -280;
  planet.fPoleRA = 5.5;
  planet.fPoleDec = 0.9;
  planet.fElements = std::make_unique<TSimpleSingleStageElements>(0.09, 1.38, 286, 49.6, 1.85, 2451545.0, 1.0);
  auto* moon = new TStaticPlanet(&planet);
  moon->SetParent(&planet);
  EXPECT_EQ(moon->fColour, planet.fColour);
  EXPECT_EQ(moon->fMagnitude, -152 + 1200);
  EXPECT_EQ(moon->fMeanMagnitude, -280 + 1200);
  EXPECT_EQ(moon->fPoleRA, 5.5);
  EXPECT_EQ(moon->fPoleDec, 0.9);
  // A millionth of the planet's mass goes with a hundredth of its radius, and 0.01 cubed is also a
  // millionth, so the moon has the planet's mean density.
  EXPECT_NEAR(moon->fMass, 3.2e-13, 1e-25);
  EXPECT_NEAR(moon->fRadius, 0.01 * planet.fRadius, 1e-15);
  // Spaced by the planet's mass, but never inside 1.2 planet radii.
  EXPECT_NEAR(moon->fElements->GetMeanDistance(), std::sqrt(3.2e-7), 1e-12);
  // In the plane of the planet's own orbit.
  EXPECT_NEAR(moon->fElements->GetInclination(0.0), 1.85 * 0.017453292519943295, 1e-12);
}

TEST(TStaticPlanet, BackupCopiesTheDescriptionAndItsOwnElementSet) {
  TStaticPlanet original(321, 6);
  original.SetEnglishName(LStr255("Original"));
  original.fMass = 1e-9;
  original.fRadius = 2e-6;
  original.fPoleRA = 1.0;
  original.fMagnitude = 777;
  original.fHidden = true;
  original.fElements = std::make_unique<TSimpleSingleStageElements>(0.1, 0.01, 10, 20, 30, 2451545.0, 3e-7);
  original.fCatalogueLabel.reset(LString::MakePString(LStr255("1P")));

  TStaticPlanet backup(0, 0);
  MessageRecorder recorder;
  backup.AddListener(&recorder);
  // The target's own identity, 0 and 0 here, is overwritten too: the backup takes over the
  // original's identifier, parent and index.
  original.BackupDataTo(&backup);
  EXPECT_EQ(backup.GetPlanetID(), 321);
  EXPECT_EQ(backup.GetParentID(), 6);
  EXPECT_EQ(backup.GetPlanetIndex(), original.GetPlanetIndex());
  EXPECT_EQ(backup.GetEnglishName(), LStr255("Original"));
  EXPECT_EQ(backup.fMass, 1e-9);
  EXPECT_EQ(backup.fMagnitude, 777);
  EXPECT_TRUE(backup.fHidden);
  ASSERT_TRUE(backup.fElements);
  // The set must be a copy of its own; a shared one would have two owners and would change along
  // with the original.
  EXPECT_NE(backup.fElements.get(), original.fElements.get());
  EXPECT_EQ(backup.fElements->GetMeanDistance(), original.fElements->GetMeanDistance());
  ASSERT_TRUE(backup.fCatalogueRemark);  // an empty text where the original has none
  EXPECT_EQ(backup.fCatalogueRemark[0], 0);
  // The label is a Pascal string: byte 0 is its length, 2 for "1P".
  EXPECT_EQ(backup.fCatalogueLabel[0], 2);
  // Only the two names announce themselves, both as 10304. The magnitude and the other values are
  // copied without the messages their setters would send.
  EXPECT_EQ(recorder.fMessages, (std::vector<SInt32>{10304, 10304}));
}

TEST(TStaticPlanet, FindStaticPlanetSearchesTheApplicationTree) {
  auto bodies = MakeBuiltInBodies();
  TStaticPlanet::SetRootPlanet(bodies.front());
  EXPECT_EQ(TStaticPlanet::FindStaticPlanet(kMoonID), FindBody(bodies, kMoonID));
  EXPECT_EQ(TStaticPlanet::FindStaticPlanet(14), nullptr);  // no built-in body has 14
  DeleteBuiltInBodies(bodies);
  EXPECT_EQ(TStaticPlanet::GetRootPlanet(), nullptr);  // the root's end clears it
  // With the root cleared a search finds nothing and returns null, instead of walking bodies that
  // no longer exist.
  EXPECT_EQ(TStaticPlanet::FindStaticPlanet(kMoonID), nullptr);
}

}  // namespace
