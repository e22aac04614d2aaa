// The name index of a family answers as the family's own walk (FindByNameAndType) does.

#include <gtest/gtest.h>

#include "BodiesTestFixture.h"
#include "bodies/TBodyNameIndex.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"

namespace {

struct NameIndex : ::testing::Test {
  void SetUp() override { bodies = MakeBuiltInBodies(); }
  void TearDown() override { DeleteBuiltInBodies(bodies); }
  TStaticPlanet* Sun() { return bodies.front(); }
  TStaticPlanet* Body(PlanetID id) { return FindBody(bodies, id); }
  std::vector<TStaticPlanet*> bodies;
};

TEST_F(NameIndex, FindsWhatTheFamilysWalkFindsForEveryBodyAndType) {
  // A second "Mars" of the planet type, later in pre-order (a child of Jupiter): the first stays
  // the answer.
  auto* second = new TStaticPlanet(Body(9));
  second->SetEnglishName(LStr255("Mars"));
  second->fPlanetType = kPlanetType;
  second->SetParent(Body(9));

  const PlanetType types[] = {kPlanetType, kMoonType, kDwarfPlanetType, kAsteroidType};
  const TBodyNameIndex index(*Sun(), {kPlanetType, kMoonType, kDwarfPlanetType, kAsteroidType});
  int found = 0;
  for (TStaticPlanet* body : bodies)
    for (PlanetType type : types) {
      LStr255 name = body->GetEnglishName();
      TStaticPlanet* walked = Sun()->FindByNameAndType(name, type);
      EXPECT_EQ(index.Find(name, type), walked) << ToStdString(name) << " type " << type;
      found += walked != nullptr;
    }
  EXPECT_GT(found, 20);
  LStr255 mars("Mars");
  EXPECT_EQ(index.Find(mars, kPlanetType), Body(6));
}

TEST_F(NameIndex, ComparesBytesAndAnswersOnlyForTheTypesIndexed) {
  const TBodyNameIndex index(*Sun(), {kPlanetType});
  struct Case {
    const char* name;
    PlanetType type;
    PlanetID expected;  // 0: none
  };
  const Case cases[] = {
      {"Mars", kPlanetType, 6},
      {"mars", kPlanetType, 0},     // letter case counts
      {"Mars ", kPlanetType, 0},    // so does every byte
      {"Mar", kPlanetType, 0},      // no beginnings
      {"Europa", kMoonType, 0},     // moons were not indexed
      {"Pluto", kDwarfPlanetType, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.Find(LStr255(c.name), c.type), c.expected != 0 ? Body(c.expected) : nullptr) << c.name;
  // Only the family below the body it was made from.
  const TBodyNameIndex jupiter(*Body(9), {kPlanetType, kMoonType});
  EXPECT_EQ(jupiter.Find(LStr255("Mars"), kPlanetType), nullptr);
  EXPECT_EQ(jupiter.Find(LStr255("Europa"), kMoonType), Body(11));
}

}  // namespace
