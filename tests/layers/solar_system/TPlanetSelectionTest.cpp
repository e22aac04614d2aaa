// A body as a selection, on a small planet file (the Sun, the Earth and its Moon, Mars) with
// a comet and an asteroid that share the name "Halley", and a body under the retired id of
// Halley's comet: both stored forms come back as the same body and surface point, an
// unknown body or a short record yields no selection, retired ids are repaired by name, and
// the key, names and kind follow the body.

#include "layers/solar_system/TPlanetSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlanetFileFixture.h"
#include "PlanetsInASituationFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"
#include "tests/support/PlanetIDs.h"

namespace {

using testsupport::kMarsID;
constexpr PlanetID kHalleyCometID = 700001;
constexpr PlanetID kHalleyAsteroidID = 700002;
constexpr PlanetID kRetiredHalleyID = 2454994;

// A situation that counts the searches of its body tree.
class CountingSituation : public TSituation {
 public:
  TDynamicPlanet* FindPlanet(PlanetID planetID) override {
    ++fLookups;
    return TSituation::FindPlanet(planetID);
  }
  int fLookups = 0;
};

class PlanetSelection : public PlanetsInASituation {
 protected:
  void SetUp() override {
    PlanetsInASituation::SetUp();
    TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
    ASSERT_NE(root, nullptr);
    // The asteroid comes first in the tree, so that a search by name alone finds it.
    root->AddChild(MakeBody(kHalleyAsteroidID, kSunID, kAsteroidType, "Halley", 2.5));
    root->AddChild(MakeBody(kHalleyCometID, kSunID, kCometType, "Halley", 17.8));
    root->AddChild(MakeBody(kRetiredHalleyID, kSunID, kAsteroidType, "Other", 3.0));
    TPlanetSelection::RegisterClass();
  }

  // The selection's stream record as a document of the version writes it, read back.
  static std::unique_ptr<TSelection> RoundTrip(const TSelection& selection, long version, SInt32* length = nullptr) {
    TSelection::StStreamVersion writing(version);
    LHandleStream stream;
    selection.WriteSelf(&stream);
    if (length != nullptr) *length = stream.GetLength();
    stream.SetMarker(0, streamFrom_Start);
    return std::unique_ptr<TSelection>(TSelection::CreateSelectionFromStream(&stream, version));
  }
};

TEST_F(PlanetSelection, TheStreamFormKeepsTheBodyAndItsSurfacePoint) {
  TPlanetSelection mars(kMarsID);
  mars.SetSurfaceLocation(TPolar(-1.25, 0.5, 0.0), 1234.5);
  mars.SetHoverType(2);
  SInt32 length = 0;
  std::unique_ptr<TSelection> read = RoundTrip(mars, TSelection::kCurrentStreamVersion, &length);
  EXPECT_EQ(length, 8 + 33) << "class and layer ids, then 33 bytes of the body";
  auto* back = dynamic_cast<TPlanetSelection*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->AreEqual(&mars));
  EXPECT_EQ(back->GetPlanetID(), kMarsID);
  EXPECT_EQ(back->GetSurfaceLocation().phi, -1.25);
  EXPECT_EQ(back->GetSurfaceLocation().theta, 0.5);
  EXPECT_EQ(back->GetSurfaceLocation().radius, 1234.5);
  EXPECT_EQ(back->GetHoverType(), 2);
  EXPECT_EQ(back->GetLayerID(), kPlanetSelectionLayerID);
}

TEST_F(PlanetSelection, DocumentsOfVersion2HoldTheIdInOneSignedByte) {
  TPlanetSelection moon(kMoonID);
  SInt32 length = 0;
  std::unique_ptr<TSelection> read = RoundTrip(moon, 2, &length);
  EXPECT_EQ(length, 4 + 2 + 2 + 4 + 1) << "class id, two words of version 5 and older, layer id, one byte";
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<TPlanetSelection*>(read.get())->GetPlanetID(), kMoonID);
  // An id above 127 comes back negative: no body has it, so there is no selection, and the
  // stream stands after the record for what follows.
  TSelection::StStreamVersion writing(2);
  LHandleStream stream;
  TPlanetSelection(200).WriteSelf(&stream);
  stream.WriteInt32(0x5A5A5A5A);
  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(TSelection::CreateSelectionFromStream(&stream, 2), nullptr);
  EXPECT_EQ(stream.ReadInt32(), 0x5A5A5A5A);
}

TEST_F(PlanetSelection, AnUnknownBodyOrAShortRecordGivesNoSelection) {
  // A body the planet files do not hold: no selection; the next record is still read.
  LHandleStream stream;
  TPlanetSelection(424242).WriteSelf(&stream);
  TPlanetSelection(kMarsID).WriteSelf(&stream);
  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(TSelection::CreateSelectionFromStream(&stream), nullptr);
  std::unique_ptr<TSelection> next(TSelection::CreateSelectionFromStream(&stream));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(static_cast<TPlanetSelection*>(next.get())->GetPlanetID(), kMarsID);

  // A record cut anywhere within the body's 33 bytes throws the stream's error and makes
  // nothing; the document reader turns that into no selection.
  LHandleStream whole;
  TPlanetSelection(kMarsID).WriteSelf(&whole);
  for (SInt32 cut : {9, 20, 40}) {
    SCOPED_TRACE(cut);
    LHandleStream shortened;
    whole.SetMarker(0, streamFrom_Start);
    std::string bytes(std::size_t(cut), '\0');
    whole.ReadBlock(bytes.data(), cut);
    shortened.WriteBlock(bytes.data(), cut);
    shortened.SetMarker(0, streamFrom_Start);
    EXPECT_THROW(TSelection::CreateSelectionFromStream(&shortened), LException);
  }
}

TEST_F(PlanetSelection, TheValueListFormNamesTheBodyByNameAndType) {
  TValueList list(1, 2);
  TPlanetSelection comet(kHalleyCometID);
  comet.SetSurfaceLocation(TPolar(0.25, -0.125, 0.0), 10.0);
  comet.WriteToValueList(&list, 3);
  TPlanetSelection moon(kMoonID);
  moon.WriteToValueList(&list, 0);

  std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 3));
  auto* back = dynamic_cast<TPlanetSelection*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPlanetID(), kHalleyCometID) << "the comet, not the asteroid of the same name";
  EXPECT_TRUE(back->IsSurfaceLocationSet());
  EXPECT_NEAR(back->GetSurfaceLocation().phi, 0.25, 1e-15);
  EXPECT_NEAR(back->GetSurfaceLocation().theta, -0.125, 1e-15);
  EXPECT_EQ(back->GetSurfaceLocation().radius, 10.0);
  std::unique_ptr<TSelection> locked(TSelection::CreateSelection(&list, 0));
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->AreEqual(&moon));

  // Outside input: a name nobody has, an empty name, a missing one: no selection.
  struct Case {
    const char* name;
    bool written;
  };
  for (const Case c : {Case{"Vulcan", true}, Case{"", true}, Case{"", false}}) {
    SCOPED_TRACE(c.name);
    TValueList bad(1, 2);
    TPlanetSelection(kMarsID).WriteToValueList(&bad, 1);
    LStr255 key;
    if (c.written)
      bad.Set(TSelection::CreateLabel(kSelectionKeyStrings, kPlanetNameField, key, 1), LStr255(c.name), 0);
    else
      bad.DeleteEntry(TSelection::CreateLabel(kSelectionKeyStrings, kPlanetNameField, key, 1));
    EXPECT_EQ(TSelection::CreateSelection(&bad, 1), nullptr);
  }
}

TEST_F(PlanetSelection, RetiredIdsOfOlderDocumentsFindTheirBodyByName) {
  // Version 20 named Halley's comet by an id that now belongs to another body.
  std::unique_ptr<TSelection> read = RoundTrip(TPlanetSelection(kRetiredHalleyID), 20);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<TPlanetSelection*>(read.get())->GetPlanetID(), kHalleyAsteroidID)
      << "the first body in the tree named Halley";
  // The newest documents keep their ids.
  read = RoundTrip(TPlanetSelection(kRetiredHalleyID), TSelection::kCurrentStreamVersion);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<TPlanetSelection*>(read.get())->GetPlanetID(), kRetiredHalleyID);
}

TEST_F(PlanetSelection, KeysNamesAndKindFollowTheBody) {
  TSituation situation;
  EXPECT_EQ(TPlanetSelection(kMoonID).GetKey(&situation), UInt32(kMoonID));
  const UInt32 comet = TPlanetSelection(kHalleyCometID).GetKey(&situation);
  EXPECT_EQ(comet, TPlanetSelection(kHalleyCometID).GetKey(nullptr)) << "stable without a situation";
  EXPECT_NE(comet, TPlanetSelection(kHalleyAsteroidID).GetKey(&situation)) << "the kind takes part";

  LStr255 name;
  TPlanetSelection mars(kMarsID);
  mars.GetName(name, &situation);
  EXPECT_EQ(name, LStr255("Mars"));
  mars.SetName(LStr255("The red one"));
  mars.GetName(name, &situation);
  EXPECT_EQ(name, LStr255("The red one")) << "a stored name wins";
  mars.GetEnglishName(name, &situation);
  EXPECT_EQ(name, LStr255("Mars"));
  EXPECT_EQ(TPlanetSelection(424242).GetObjectTypeID(), kAnyObjectType);
  TPlanetSelection(424242).GetName(name, &situation);
  EXPECT_EQ(name.Length(), 0);

  // A clone is equal; another surface point is not.
  std::unique_ptr<TSelection> copy(mars.Clone());
  EXPECT_TRUE(copy->AreEqual(&mars));
  TPlanetSelection pointed(kMarsID);
  pointed.SetSurfaceLocation(TPolar(0.0, 0.0, 0.0), 0.0);
  EXPECT_FALSE(pointed.AreEqual(&mars));
  EXPECT_FALSE(mars.AllowsAddImage());
}

TEST_F(PlanetSelection, ABodyThatLeavesItsSituationIsNotLookedUpAgain) {
  auto situation = std::make_unique<TSituation>();
  TPlanetSelection mars(kMarsID);
  TCartesian direction(1.0, 2.0, 3.0);
  EXPECT_TRUE(mars.GetCentreFloat(situation.get(), direction));
  EXPECT_NEAR(direction.GetLength(), 1.0, 1e-12);
  // The situation and its bodies go; a new one may sit at the same address. The selection
  // asks the situation again instead of trusting the body it found before.
  situation.reset();
  auto other = std::make_unique<TSituation>();
  EXPECT_TRUE(mars.GetCentreFloat(other.get(), direction));
  EXPECT_EQ(mars.GetPlanet(other.get()), other->FindPlanet(kMarsID));
  EXPECT_EQ(TPlanetSelection(424242).GetPlanet(other.get()), nullptr);
  TCartesian untouched(1.0, 2.0, 3.0);
  EXPECT_FALSE(TPlanetSelection(424242).GetCentreFloat(other.get(), untouched));
  EXPECT_EQ(untouched.y, 2.0);
}

TEST_F(PlanetSelection, TheBodyFoundIsAnsweredAgainWithoutASearchWhileTheTreeStands) {
  CountingSituation situation;
  TPlanetSelection mars(kMarsID);
  TDynamicPlanet* body = mars.GetPlanet(&situation);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetPlanetID(), kMarsID);
  TCartesian direction;
  EXPECT_TRUE(mars.GetCentreFloat(&situation, direction));
  mars.GetOrbitSize(&situation);
  EXPECT_EQ(mars.GetPlanet(&situation), body);
  EXPECT_EQ(situation.fLookups, 1) << "one search, then the record";

  // A body joining the tree: the selection searches again and finds the same body.
  TStaticPlanet* extra = MakeBody(700003, kSunID, kCometType, "Extra", 4.0);
  TStaticPlanet::GetRootPlanet()->AddChild(extra);
  extra->CreateDynamic(&situation)->SetParent(situation.TSituation::FindPlanet(kSunID));
  EXPECT_EQ(mars.GetPlanet(&situation), body);
  EXPECT_EQ(situation.fLookups, 2);

  // Another situation is searched; one where the body is missing answers null and leaves
  // the record of the first as it was.
  CountingSituation other;
  TDynamicPlanet* there = mars.GetPlanet(&other);
  EXPECT_EQ(there, other.TSituation::FindPlanet(kMarsID));
  EXPECT_NE(there, body);
  EXPECT_EQ(mars.GetPlanet(&situation), body);
  EXPECT_EQ(situation.fLookups, 3) << "the record holds one situation";
  CountingSituation bare;
  delete bare.TSituation::FindPlanet(kMarsID);
  EXPECT_EQ(mars.GetPlanet(&bare), nullptr);
  EXPECT_EQ(mars.GetPlanet(&situation), body);
  EXPECT_EQ(situation.fLookups, 3) << "a failed search elsewhere keeps the record";
}

TEST_F(PlanetSelection, ABodyGoneFromTheTreeIsNotAnsweredFromTheRecord) {
  TSituation situation;
  TPlanetSelection comet(kHalleyCometID);
  TDynamicPlanet* body = comet.GetPlanet(&situation);
  ASSERT_NE(body, nullptr);
  delete body;
  EXPECT_EQ(comet.GetPlanet(&situation), nullptr);
  TCartesian untouched(1.0, 2.0, 3.0);
  EXPECT_FALSE(comet.GetCentreFloat(&situation, untouched));
  EXPECT_EQ(untouched.y, 2.0);

  // A body that leaves the tree without being deleted is not answered either, and is found
  // again when it comes back.
  TPlanetSelection asteroid(kHalleyAsteroidID);
  TDynamicPlanet* rock = asteroid.GetPlanet(&situation);
  ASSERT_NE(rock, nullptr);
  TFamilyObject* parent = rock->GetParent();
  rock->SetParent(nullptr);
  EXPECT_EQ(asteroid.GetPlanet(&situation), nullptr);
  rock->SetParent(parent);
  EXPECT_EQ(asteroid.GetPlanet(&situation), rock);
}

}  // namespace
