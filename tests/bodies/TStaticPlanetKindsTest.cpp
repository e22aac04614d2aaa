// Kinds of descriptions: the per-situation bodies they make and their series data.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "BodiesTestFixture.h"
#include "bodies/PlanetRecords.h"
#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicGalileanMoon.h"
#include "bodies/TDynamicGoffinPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicSaturn.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFileHandleStream.h"
#include "foundation/system/TMessage.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"

namespace {

// True only if the description makes a body of exactly the given class that agrees with it on
// identifier, parent, index and description. The cast alone would also accept derived classes: a
// TDynamicEarth passes as a TDynamicVSOP87Planet.
template <typename Dynamic>
bool Makes(TStaticPlanet& description) {
  std::unique_ptr<TDynamicPlanet> planet(description.CreateDynamic(nullptr));
  if (planet == nullptr) return false;
  // typeid gives the class of the made object only when applied to the object; applied to the
  // pointer it would give the pointer's type.
  const TDynamicPlanet& made = *planet;
  return dynamic_cast<Dynamic*>(planet.get()) != nullptr && typeid(made) == typeid(Dynamic) &&
         planet->GetPlanetID() == description.GetPlanetID() && planet->GetParentID() == description.GetParentID() &&
         planet->GetStaticPlanet() == &description && planet->GetPlanetIndex() == description.GetPlanetIndex();
}

TEST(TStaticPlanetKinds, EachKindMakesItsPerSituationBody) {
  TStaticPlanet plain(7, 6);
  TStaticUserPlanet user(900, 1);
  TStaticSunPlanet sun(1, 0);
  TStaticGalileanMoon io(10, 9);
  // Both descriptions have the same class, so only the identifier can lead to different results: 4
  // makes a TDynamicEarth and 6 the general kind.
  TStaticVSOP87Planet earth(4, 1), mars(6, 1);
  TStaticSaturn saturn(17, 1);
  TStaticUranus uranus(28, 1);
  TStaticNeptune neptune(34, 1);
  TStaticChaprontPlanet moon(5, 4);
  TStaticGoffinPlanet pluto(37, 1);
  EXPECT_TRUE(Makes<TDynamicPlanet>(plain));
  EXPECT_TRUE(Makes<TDynamicPlanet>(user));
  EXPECT_TRUE(Makes<TDynamicSunPlanet>(sun));
  EXPECT_TRUE(Makes<TDynamicGalileanMoon>(io));
  EXPECT_TRUE(Makes<TDynamicEarth>(earth));
  EXPECT_TRUE(Makes<TDynamicVSOP87Planet>(mars));
  EXPECT_TRUE(Makes<TDynamicSaturn>(saturn));
  // Unlike Saturn, Uranus and Neptune have description classes of their own but make the general
  // VSOP87 body.
  EXPECT_TRUE(Makes<TDynamicVSOP87Planet>(uranus));
  EXPECT_TRUE(Makes<TDynamicVSOP87Planet>(neptune));
  EXPECT_TRUE(Makes<TDynamicChaprontPlanet>(moon));
  EXPECT_TRUE(Makes<TDynamicGoffinPlanet>(pluto));
}

TEST(TStaticPlanetKinds, RecordsOfTag7MakeTheEarthByIdentifier) {
  for (PlanetID id : {4, 6}) {
    TStaticVSOP87Planet planet(id, 1);
    LHandleStream stream;
    WritePlanetRecord(&stream, 7, planet);
    // The reader gets the tag as an argument and starts at byte 5, past what the record holds
    // ahead of the body's data.
    stream.SetMarker(5, streamFrom_Start);
    std::unique_ptr<TStaticPlanet> read(NewStaticPlanetFromRecord(7, &stream, nullptr));
    std::unique_ptr<TDynamicPlanet> dynamic(read->CreateDynamic(nullptr));
    EXPECT_EQ(dynamic_cast<TDynamicEarth*>(dynamic.get()) != nullptr, id == 4) << id;
    // Holds for both identifiers, because the Earth's class derives from the general one.
    EXPECT_NE(dynamic_cast<TDynamicVSOP87Planet*>(dynamic.get()), nullptr);
  }
}

TEST(TStaticPlanetKinds, ASituationsTreeMirrorsTheDescriptions) {
  auto bodies = MakeBuiltInBodies();
  std::vector<TFamilyObject*> list;
  // Fills a flat list with one computed body per description; OrderObjects then links them into a
  // tree and returns its root.
  bodies.front()->AddDynamicFamilyToList(list, nullptr);
  ASSERT_EQ(list.size(), 41u);
  TFamilyObject* root = TFamilyObject::OrderObjects(list);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetPlanetID(), kSunID);
  // The same shape: every computed body sits under the computed body of its
  // description's parent.
  for (TFamilyObject* node : list) {
    auto* planet = static_cast<TDynamicPlanet*>(node);
    // For the root the parent is null, and a static_cast keeps null as null, so the comparison
    // below works for it too.
    auto* parent = static_cast<TDynamicPlanet*>(planet->GetParent());
    TFamilyObject* descriptionParent = planet->GetStaticPlanet()->GetParent();
    EXPECT_EQ(parent == nullptr, descriptionParent == nullptr);
    if (parent != nullptr) {
      EXPECT_EQ(parent->GetStaticPlanet(), descriptionParent);
    }
  }
  // A computed body passes its description's messages on.
  auto* moonPlanet = static_cast<TDynamicPlanet*>(root->Find(kMoonID));
  MessageRecorder recorder;
  moonPlanet->AddListener(&recorder);
  // The change is made on the description while the recorder listens to the computed body, so the
  // message can only arrive by being passed on.
  FindBody(bodies, kMoonID)->SetMagnitude(25);
  EXPECT_EQ(recorder.fMessages, std::vector<SInt32>{10307});
  // The computed tree goes first, while the descriptions its bodies point to still exist.
  delete root;
  DeleteBuiltInBodies(bodies);
}

// Two open situations, each with one computed Sun.
struct TwoSituations : TPlanetServices {
  TwoSituations() {
    for (auto& sun : suns) sun = std::make_unique<TDynamicPlanet>(nullptr, kSunID, 0, nullptr);
  }
  std::vector<TSituation*> GetSituations() override {
    // The situations are bare numbers dressed as pointers and must never be dereferenced.
    // FindPlanet turns them back into an index by subtracting 1, so situation 2 uses suns[1].
    return {reinterpret_cast<TSituation*>(1), reinterpret_cast<TSituation*>(2)};
  }
  TDynamicPlanet* FindPlanet(TSituation* situation, PlanetID id) override {
    // An identifier that is not in the family, such as 99, gives null, which the cast passes on.
    return static_cast<TDynamicPlanet*>(suns[reinterpret_cast<std::intptr_t>(situation) - 1]->Find(id));
  }
  void PlanetAddedToSituation(TSituation* situation, TDynamicPlanet* planet) override {
    added.push_back({situation, planet});
  }
  std::unique_ptr<TDynamicPlanet> suns[2];
  std::vector<std::pair<TSituation*, TDynamicPlanet*>> added;
};

TEST(TStaticPlanetKinds, ANewBodyJoinsEveryOpenSituation) {
  TwoSituations services;
  TPlanetServices::Install(&services);
  TStaticUserPlanet comet(4242, kSunID);
  comet.AddDynamicToEachSituation(kSunID);
  ASSERT_EQ(services.added.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(services.added[k].first, reinterpret_cast<TSituation*>(k + 1));
    // Each new body has to hang under the Sun of its own situation; mixing up the two would fail
    // here.
    EXPECT_EQ(services.added[k].second->GetParent(), services.suns[k].get());
    EXPECT_EQ(services.added[k].second->GetStaticPlanet(), &comet);
  }
  // A parent that a situation does not have gives that situation nothing.
  comet.AddDynamicToEachSituation(99);
  EXPECT_EQ(services.added.size(), 2u);
  TPlanetServices::Install(nullptr);
}

TEST(TStaticPlanetKinds, SeriesDataAreLoadedAndTurnedIntoMachineOrderOnce) {
  testsupport::ScratchFolder folder("bodies");
  // A data file holding 8 bytes of something else, then two VSOP87 terms.
  const double terms[6] = {1.5, -2.25, 1e-3, 4e10, 0.5, -7.0};
  // The text is exactly 8 bytes long, which is the offset the description is given below.
  std::string contents = "HEADER!!";
  for (double v : terms) {
    unsigned char bytes[8];
    std::memcpy(bytes, &v, 8);
    // Going from the last byte to the first reverses the order in memory, so on a little-endian
    // machine the file holds big-endian numbers.
    for (int i = 7; i >= 0; --i) contents.push_back(char(bytes[i]));  // big-endian on this machine
  }
  LFile file(folder.Write("Planets.ssd", contents));
  ASSERT_GE(file.OpenDataFork(1), 0);

  TStaticVSOP87Planet mercury(2, 1);
  mercury.fDataOffset = 8;
  // Two terms of three doubles make 6 times 8, or 48 bytes.
  mercury.fDataLength = 48;
  mercury.fSeriesIndex[0][0][1] = 2;
  LHandleStream stream;
  mercury.WritePlanet(&stream, 0, 0);
  stream.SetMarker(0, streamFrom_Start);
  // The data file is handed to the reading constructor, so the description is written out and read
  // back to get one that has a file. The original, mercury, stays without one and is used for the
  // last check.
  TStaticVSOP87Planet read(&stream, &file);

  Handle data = read.GetDataHandle();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(GetHandleSize(data), 48);
  // Copies the block anew on each call, so the second comparison sees the bytes as they are then.
  // Turning them round a second time would bring back the file's order and fail it.
  auto values = [&] {
    std::vector<double> out(6);
    std::memcpy(out.data(), *data, 48);
    return out;
  };
  EXPECT_EQ(values(), std::vector<double>(std::begin(terms), std::end(terms)));
  EXPECT_EQ(read.GetDataHandle(), data);  // not loaded or turned a second time
  EXPECT_EQ(values(), std::vector<double>(std::begin(terms), std::end(terms)));

  // Without a data file there are no series data.
  EXPECT_EQ(mercury.GetDataHandle(), nullptr);
  file.CloseDataFork();
}

TEST(TStaticPlanetKinds, SeriesDataPastTheEndOfTheFileAreRefusedBeforeABlockIsMade) {
  testsupport::ScratchFolder folder("bodies");
  LFile file(folder.Write("Planets.ssd", std::string(64, '\0')));
  ASSERT_GE(file.OpenDataFork(1), 0);
  // A damaged length near 2 GB, and a range that starts inside the file but runs past it.
  for (const auto& [offset, length] : {std::pair<SInt32, SInt32>{8, 0x7FFFFFF0}, {40, 48}}) {
    TStaticVSOP87Planet mercury(2, 1);
    // The file has 64 bytes. Starting at 40, a length of 48 would end at 88; starting at 8, the
    // large length ends at 2147483640, which still fits in a signed 32-bit number.
    mercury.fDataOffset = offset;
    mercury.fDataLength = length;
    LHandleStream stream;
    mercury.WritePlanet(&stream, 0, 0);
    stream.SetMarker(0, streamFrom_Start);
    TStaticVSOP87Planet read(&stream, &file);
    try {
      read.GetDataHandle();
      // Reached only if no exception is thrown; without this line such a run would pass unnoticed.
      ADD_FAILURE() << "read past the end of the file";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), eofErr);
    }
    ASSERT_NE(read.fDataStream, nullptr);
    // The stream object exists but holds no block, so the range was checked before memory was
    // asked for, and no half-filled block is left behind.
    EXPECT_EQ(read.fDataStream->fData, nullptr) << length;
  }
  file.CloseDataFork();
}

}  // namespace
