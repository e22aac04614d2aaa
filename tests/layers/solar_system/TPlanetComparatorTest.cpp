// The orders of static bodies: the body tree's and the planet popup's.

#include "layers/solar_system/TPlanetComparator.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanetFileFixture.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetSemiMajorComparator.h"

namespace {

// Reduces a result to -1, 0 or 1, so the tests depend on the sign of a comparison and not on its
// size.
int Sign(SInt32 v) { return (v > 0) - (v < 0); }

// The comparator works on list entries, and an entry is itself a pointer to a body. Hence the
// addresses of the parameters are passed, with the size of a pointer. A null body still arrives as
// a valid entry that holds null.
int Compare(const LComparator& comparator, TStaticPlanet* a, TStaticPlanet* b) {
  return Sign(comparator.Compare(&a, &b, sizeof(a), sizeof(b)));
}

// The expected answer where the comparator falls back to the entries' own pointer values. Heap
// addresses differ from run to run, so the sign has to be worked out here and cannot be written
// into the table.
int AddressOrder(const TStaticPlanet* a, const TStaticPlanet* b) { return a < b ? -1 : (a > b ? 1 : 0); }

TEST(TPlanetComparator, RulesByTheKindOfTheFirstEntry) {
  std::unique_ptr<TStaticPlanet> alpha(MakeBody(101, 1, kCometType, "Alpha", 0.5));
  std::unique_ptr<TStaticPlanet> beta(MakeBody(102, 1, kCometType, "Beta", 9.0));
  std::unique_ptr<TStaticPlanet> zed(MakeBody(103, 1, kCometType, "Zed", 0.5));
  std::unique_ptr<TStaticPlanet> bare(MakeBody(104, 1, kCometType, "Bare", 0.0));
  std::unique_ptr<TStaticPlanet> earth(MakeBody(4, 1, kPlanetType, "Earth", 1.0));
  std::unique_ptr<TStaticPlanet> mars(MakeBody(6, 1, kPlanetType, "Mars", 1.52));
  std::unique_ptr<TStaticPlanet> rogue(MakeBody(7, 1, kPlanetType, "Rogue", 0.0));
  std::unique_ptr<TStaticPlanet> io(MakeBody(10, 9, kMoonType, "Io", 0.0028));
  std::unique_ptr<TStaticPlanet> europa(MakeBody(11, 9, kMoonType, "Europa", 0.0045));
  // Makemake is nearer than Eris (45.4 against 67.9) but later in the alphabet, so this pair tells
  // the name rule from the distance rule.
  std::unique_ptr<TStaticPlanet> makemake(MakeBody(45, 1, kDwarfPlanetType, "Makemake", 45.4));
  std::unique_ptr<TStaticPlanet> eris(MakeBody(42, 1, kDwarfPlanetType, "Eris", 67.9));
  std::unique_ptr<TStaticPlanet> none(MakeBody(50, 1, kNoPlanetType, "Zero", 1.0));
  std::unique_ptr<TStaticPlanet> odd(MakeBody(51, 1, 12, "Twelve", 1.0));
  // Shares Alpha's name but not its distance, 3.0 against 0.5, so the table can show that a tie in
  // names is not settled by distance.
  std::unique_ptr<TStaticPlanet> twin(MakeBody(105, 1, kCometType, "Alpha", 3.0));

  struct Case {
    const char* what;
    TStaticPlanet* a;
    TStaticPlanet* b;
    int expected;
  };
  const Case cases[] = {
      {"comets by name", alpha.get(), beta.get(), -1},
      {"comets by name, reversed", beta.get(), alpha.get(), 1},
      {"dwarf planets by name, not distance", makemake.get(), eris.get(), 1},
      {"planets by mean distance", earth.get(), mars.get(), -1},
      {"moons by mean distance", europa.get(), io.get(), 1},
      {"a comet before a planet by name", zed.get(), earth.get(), 1},
      {"the planet before that comet by distance", earth.get(), zed.get(), 1},
      {"a planet and a comet without elements: entry order", earth.get(), bare.get(),
       AddressOrder(earth.get(), bare.get())},
      {"a planet without elements: entry order", rogue.get(), mars.get(), AddressOrder(rogue.get(), mars.get())},
      {"kind 0: entry order", none.get(), alpha.get(), AddressOrder(none.get(), alpha.get())},
      {"kind above 9: entry order", odd.get(), alpha.get(), AddressOrder(odd.get(), alpha.get())},
      {"equal names: entry order", alpha.get(), twin.get(), AddressOrder(alpha.get(), twin.get())},
      {"the same body", alpha.get(), alpha.get(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Compare(TPlanetComparator::sPlanetComparator, c.a, c.b), c.expected) << c.what;

  // Comets go by their translated names.
  alpha->SetTranslatedName(LStr255("Zulu"));
  // Alpha came before Beta in the table. Renamed to Zulu it comes after, so the name is looked up
  // at each comparison. The renaming has to stay below the table, whose cases count on the old
  // order.
  EXPECT_EQ(Compare(TPlanetComparator::sPlanetComparator, alpha.get(), beta.get()), 1);

  // The key form compares an entry with a body.
  TStaticPlanet* entry = earth.get();
  // The two sides differ in form: the entry is passed by its address, as in a list, but the key is
  // the body pointer itself.
  EXPECT_EQ(Sign(TPlanetComparator::sPlanetComparator.CompareToKey(&entry, sizeof(entry), mars.get())), -1);
  // The clone belongs to the caller, which is why it goes straight into a unique_ptr. It has to
  // order bodies as the original does.
  std::unique_ptr<LComparator> copy(TPlanetComparator::sPlanetComparator.Clone());
  EXPECT_EQ(Compare(*copy, mars.get(), earth.get()), 1);
}

TEST(TPlanetSemiMajorComparator, MoonsFollowTheirPlanetByTheSumOfDistances) {
  // The Sun owns the tree; the Moon's sum is the Earth's 1 AU plus its own.
  TStaticPlanet* sun = MakeBody(1, 0, kSunType, "Sun", 0.0);
  std::unique_ptr<TStaticPlanet> tree(sun);
  TStaticPlanet* venus = MakeBody(3, 1, kPlanetType, "Venus", 0.723);
  TStaticPlanet* earth = MakeBody(4, 1, kPlanetType, "Earth", 1.0);
  TStaticPlanet* moon = MakeBody(5, 4, kMoonType, "Moon", 0.00257);
  TStaticPlanet* mars = MakeBody(6, 1, kPlanetType, "Mars", 1.52);
  TStaticPlanet* phobos = MakeBody(7, 6, kMoonType, "Phobos", 6.3e-5);
  venus->SetParent(sun);
  earth->SetParent(sun);
  moon->SetParent(earth);
  mars->SetParent(sun);
  phobos->SetParent(mars);

  const LComparator& order = TPlanetSemiMajorComparator::sPlanetSemiMajorComparator;
  struct Case {
    TStaticPlanet* a;
    TStaticPlanet* b;
    int expected;
  };
  // The sums decide: Venus 0.723, Earth 1.0, Moon 1.00257, Mars 1.52, Phobos 1.520063. By its own
  // 0.00257 the Moon would come before Venus; with the Earth's distance added it falls between the
  // Earth and Mars. The Sun, with a sum of 0, comes first.
  const Case cases[] = {
      {earth, moon, -1}, {moon, mars, -1},  {venus, moon, -1}, {moon, earth, 1},
      {sun, venus, -1},  {phobos, mars, 1}, {moon, moon, 0},   {mars, phobos, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Compare(order, c.a, c.b), c.expected) << c.a->GetPlanetID() << " vs " << c.b->GetPlanetID();
  // A missing body on either side compares as equal instead of being read.
  EXPECT_EQ(Compare(order, nullptr, moon), 0);
  EXPECT_EQ(Compare(order, moon, nullptr), 0);
}

}  // namespace
