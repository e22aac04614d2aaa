// Filaments, groups, families and types as named sets of galaxies: the geometry gathered
// from their members, their names, their order, their stream form and the arrays that hold
// them.

#include "layers/universe3d/catalogue/TTullyAttribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/files/LHandleStream.h"
#include "layers/universe3d/catalogue/TTullyAttributeArray.h"
#include "tests/support/Text.h"

namespace {

// The tolerance grows with the expected value and never falls below 1e-9, so an expected 0 can
// still be met after rounding.
void ExpectVector(const TCartesian& v, double x, double y, double z) {
  EXPECT_NEAR(v.x, x, 1e-9 * (1 + std::fabs(x)));
  EXPECT_NEAR(v.y, y, 1e-9 * (1 + std::fabs(y)));
  EXPECT_NEAR(v.z, z, 1e-9 * (1 + std::fabs(z)));
}

TEST(TullyAttribute, MembersMakeTheBoxAndTheCentres) {
  TTullyAttribute one(0, nullptr);
  // The second argument is a magnitude, where a smaller number is brighter. It sets the weight of
  // the point in fWeightedCentre; fCentroid ignores it.
  one.Add3DPointForMaxMin(TCartesian(1, -2, 3), -20.0);
  ExpectVector(one.fBoxMaximum, 1, -2, 3);
  ExpectVector(one.fBoxMinimum, 1, -2, 3);
  ExpectVector(one.fCentroid, 1, -2, 3);
  ExpectVector(one.fWeightedCentre, 1, -2, 3);

  TTullyAttribute equal(0, nullptr);
  equal.Add3DPointForMaxMin(TCartesian(0, 0, 0), -20.0);
  equal.Add3DPointForMaxMin(TCartesian(10, 20, -30), -20.0);
  // Equal magnitudes give equal weights, so both centres are the plain mean.
  ExpectVector(equal.fWeightedCentre, 5, 10, -15);
  ExpectVector(equal.fCentroid, 5, 10, -15);
  ExpectVector(equal.fBoxMinimum, 0, 0, -30);
  ExpectVector(equal.fBoxMaximum, 10, 20, 0);
  EXPECT_EQ(equal.fMemberCount, 2);

  // 2.5 magnitudes brighter: ten times the weight, so the centre lies at 10/11 of the way.
  TTullyAttribute bright(0, nullptr);
  bright.Add3DPointForMaxMin(TCartesian(0, 0, 0), -17.5);
  bright.Add3DPointForMaxMin(TCartesian(11, 0, 0), -20.0);
  ExpectVector(bright.fWeightedCentre, 10, 0, 0);
  // The plain mean of 0 and 11, unmoved by the brightness that pulls the weighted centre to 10.
  ExpectVector(bright.fCentroid, 5.5, 0, 0);

  // Without members the box stays inside out.
  TTullyAttribute empty(0, nullptr);
  // Starting the maximum very low and the minimum very high lets the first point replace both
  // without a special case.
  EXPECT_EQ(empty.fBoxMaximum.x, -1e99);
  EXPECT_EQ(empty.fBoxMinimum.z, 1e99);
}

TEST(TullyAttribute, NamesPlainAndCombined) {
  TTullyAttribute both(3, nullptr);
  LStr255 out("unchanged");
  both.GetAttributeName(out, false, 0, 0);
  // With no name to give, the caller's string is left alone and not emptied, so callers must set
  // it beforehand.
  EXPECT_EQ(Text(out), "unchanged");  // no name at all
  both.SetName(LStr255("F7"));
  both.GetAttributeName(out, false, 0, 0);
  EXPECT_EQ(Text(out), "F7");
  both.SetProperName(LStr255("Great Wall"));
  both.GetAttributeName(out, false, 0, 0);
  // Once there is a proper name, the plain form prefers it to the short name.
  EXPECT_EQ(Text(out), "Great Wall");
  // The two numbers select the pattern quoted here: @1 takes the name and @2 the proper name.
  both.GetAttributeName(out, true, 10131, 5);  // "@1 (@2)"
  EXPECT_EQ(Text(out), "F7 (Great Wall)");
}

TEST(TullyAttribute, OrderByNameAndByProperName) {
  struct Case {
    const char* a;
    const char* b;
  };
  // Each a orders before b: a prefix first, upper case before lower case.
  const Case cases[] = {{"F1", "F10"}, {"F9", "f1"}, {"", "A"}, {"F1", "F2"}};
  for (const Case& c : cases) {
    const LStr255 na(c.a);
    const LStr255 nb(c.b);
    TTullyAttribute a(0, &na);
    TTullyAttribute b(0, &nb);
    EXPECT_LT(TTullyAttributeComparator::Compare(a, b), 0) << c.a << " " << c.b;
    EXPECT_GT(TTullyAttributeComparator::Compare(b, a), 0);
    // Searching by key has to agree with sorting, or a lookup in a sorted array would miss
    // entries.
    EXPECT_EQ(TTullyAttributeComparator::CompareToKey(a, na), 0);
  }
  TTullyAttribute without(0, nullptr);
  TTullyAttribute with(1, nullptr);
  with.SetProperName(LStr255("A"));
  EXPECT_LT(TTullyAttributeComparatorByName::Compare(without, with), 0);
  EXPECT_EQ(TTullyAttributeComparatorByName::Compare(without, without), 0);
  // Having no proper name is not the same as an empty one: it orders before even the empty key.
  EXPECT_LT(TTullyAttributeComparatorByName::CompareToKey(without, LStr255("")), 0);
}

TEST(TullyAttribute, StreamFormReadsBackEqual) {
  const LStr255 name("Virgo");
  TTullyAttribute original(12, &name);
  original.SetProperName(LStr255("Virgo Cluster"));
  original.Add3DPointForMaxMin(TCartesian(1e7, 2e7, -3e6), -21.0);
  original.Add3DPointForMaxMin(TCartesian(-1e7, 2.5e7, 3e6), -19.0);
  LHandleStream stream;
  original.WriteToStream(&stream);
  const TTullyAttribute nameless(5, nullptr);
  nameless.WriteToStream(&stream);
  // kSmallestStreamForm is the size with both names empty, so the names add just their own
  // characters, 5 and 13 here.
  EXPECT_EQ(stream.GetLength(),
            TTullyAttribute::kSmallestStreamForm * 2 + name.Length() + LStr255("Virgo Cluster").Length());

  stream.SetMarker(0, streamFrom_Start);
  const TTullyAttribute read(&stream, nullptr);
  EXPECT_EQ(read.GetIndex(), 12);
  EXPECT_EQ(Text(*read.GetName()), "Virgo");
  EXPECT_EQ(Text(*read.GetProperName()), "Virgo Cluster");
  EXPECT_TRUE(read.fBoxMaximum.IsEqualTo(original.fBoxMaximum));
  EXPECT_TRUE(read.fBoxMinimum.IsEqualTo(original.fBoxMinimum));
  EXPECT_TRUE(read.fCentroid.IsEqualTo(original.fCentroid));
  EXPECT_TRUE(read.fWeightedCentre.IsEqualTo(original.fWeightedCentre));
  EXPECT_EQ(read.fMemberCount, 2);
  EXPECT_EQ(read.fTotalLuminosity, original.fTotalLuminosity);
  // Starts where the first read stopped. If that read took one byte too many or too few, this one
  // would go wrong.
  const TTullyAttribute readNameless(&stream, nullptr);
  EXPECT_EQ(readNameless.GetName(), nullptr);  // empty names read back as none
  EXPECT_EQ(readNameless.GetProperName(), nullptr);
}

TEST(TullyAttributeArray, KeptSortedFindsByNameAndAllowsEmptyEntries) {
  const LStr255 names[] = {LStr255("F10"), LStr255("F1"), LStr255("F2")};
  TTullyAttribute a(0, &names[0]);
  TTullyAttribute b(1, &names[1]);
  TTullyAttribute c(2, &names[2]);
  TTullyAttributeArray array;
  // The order is set before the first Add, so each entry is put in its place as it arrives.
  array.SetOrder(TTullyAttributeArray::kByName, true);
  array.Add(&a);
  array.Add(&b);
  array.Add(&c);
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array[0], &b);
  // Names compare character by character, not as numbers: "F10" comes before "F2" because 1 is
  // less than 2.
  EXPECT_EQ(array[1], &a);
  EXPECT_EQ(array[2], &c);
  EXPECT_EQ(array.FindByName(LStr255("F2")), &c);
  EXPECT_EQ(array.FindByName(LStr255("F3")), nullptr);
  // The search goes by the attribute's own index, not its position: a has index 0 but stands at
  // position 1.
  EXPECT_EQ(array.FindByIndex(0), &a);

  TTullyAttributeArray family;  // in order added, with an empty entry
  family.Add(&c);
  family.Add(nullptr);
  family.Add(&a);
  EXPECT_EQ(family[1], nullptr);
  // The match is behind the null entry, so both searches must step over nulls without reading
  // them.
  EXPECT_EQ(family.FindByIndex(0), &a);
  EXPECT_EQ(family.FindByName(LStr255("F10")), &a);
}

}  // namespace
