// The constellation selection apart from a sky view: its identity key, its genitive names,
// its equality and its value-list form read back through the selection registry.

#include "foundation/strings/LStringBytes.h"
#include "layers/constellations/TConstellationSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/Text.h"

namespace {


TEST(ConstellationSelection, KeysNameConstellationsAndHashAsterismNames) {
  // A constellation's key is a fixed base plus its number, and the number wins over a name:
  // constellation 0 with "Andromeda" gives the bare base. Without a constellation, each character
  // of the asterism name is shifted left by its position counted from 1 and the results are added:
  // 'a' gives 194, 'b' 392 and 'c' 792, together 1378.
  struct Case { Constellation c; const char* asterism; UInt32 key; };
  const Case kCases[] = {
      {60, "", 0x43530000u + 60},         // 'CS' and the number
      {0, "Andromeda", 0x43530000u},
      {kNoConstellation, "abc", 1378},     // 97*2 + 98*4 + 99*8
      {kNoConstellation, "", 0},
  };
  for (Case const& c : kCases) {
    // The group name "Western" is passed along with an asterism, but the expected keys do not
    // include it.
    TConstellationSelection selection(c.c, nullptr, LStr255(c.asterism[0] ? "Western" : ""), LStr255(c.asterism));
    EXPECT_EQ(selection.GetKey(), c.key) << c.asterism;
  }
  // Characters past the twelfth all shift by twelve.
  TConstellationSelection long_(kNoConstellation, nullptr, LStr255(), LStr255("aaaaaaaaaaaaaa"));
  // For fourteen letters 'a' the shifts run from 1 to 12, and the last two letters use 12 again,
  // so the sum is 97 * (8190 + 8192) = 1589054.
  UInt32 expected = 0;
  for (int i = 1; i <= 14; ++i) expected += UInt32('a') << std::min(i, 12);
  EXPECT_EQ(long_.GetKey(), expected);
}

// Serpens takes two numbers, 75 and 76, so the numbering runs from 0 to 88. The rows on either
// side of the pair would show a table that is off by one after it. No constellation gives an empty
// name.
TEST(ConstellationSelection, BothPartsOfSerpensShareTheirGenitive) {
  struct Case { Constellation c; const char* genitive; };
  const Case kCases[] = {{0, "Andromedae"}, {74, "Scuti"}, {75, "Serpentis"}, {76, "Serpentis"},
                         {77, "Sextantis"}, {78, "Tauri"}, {88, "Vulpeculae"}, {kNoConstellation, ""}};
  for (Case const& c : kCases) {
    TConstellationSelection selection(c.c, nullptr, LStr255(), LStr255());
    LStr255 name;
    selection.GetPossessiveName(name);
    EXPECT_EQ(Text(name), c.genitive) << int(c.c);
  }
}

TEST(ConstellationSelection, TypesAndEqualityFollowTheNumberAndTheAsterism) {
  TConstellationSelection orion(60, nullptr, LStr255(), LStr255());
  TConstellationSelection orionAgain(60, nullptr, LStr255(), LStr255());
  TConstellationSelection taurus(86, nullptr, LStr255(), LStr255());
  TConstellationSelection asterism(kNoConstellation, nullptr, LStr255("Asterisms"), LStr255("Big Dipper"));
  // Equality goes by content, not by object: two separate selections of number 60 match, 60 and 86
  // do not, and a null argument is simply unequal.
  EXPECT_TRUE(orion.AreEqual(&orionAgain));
  EXPECT_FALSE(orion.AreEqual(&taurus));
  EXPECT_FALSE(orion.AreEqual(nullptr));
  EXPECT_EQ(orion.GetObjectTypeID(), OSType('CCxx'));
  EXPECT_EQ(asterism.GetObjectTypeID(), OSType('CAxx'));
  // Without an asterism the centre is the pole of the J2000 frame.
  TCartesian centre;
  asterism.GetCentreFloat(centre);
  EXPECT_EQ(centre.z, 1.0);
}

TEST(ConstellationSelection, TheValueListFormReadsBackThroughTheRegistry) {
  TConstellationSelection written(kNoConstellation, nullptr, LStr255("Western Asterisms"), LStr255("Summer Triangle"));
  TValueList list(1, 2);
  // The second argument is the index the selection is filed under in the list, so reading must use
  // the same 3.
  written.WriteToValueList(&list, 3);
  std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 3));
  // CreateSelection returns the base type; the cast proves that the registry picked the right
  // class from what the list holds.
  auto* selection = dynamic_cast<TConstellationSelection*>(read.get());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetConstellation(), kNoConstellation);
  EXPECT_EQ(Text(selection->GetGroupName()), "Western Asterisms");
  EXPECT_EQ(Text(selection->GetAsterismName()), "Summer Triangle");
  EXPECT_EQ(selection->GetKey(), written.GetKey());
  // No constellation key reads as constellation 0.
  TValueList empty(1, 2);
  // The qualified call bypasses the override, so only the base class's part is written and the 5
  // never reaches the list. Reading then yields 0, which is a real constellation number and not
  // kNoConstellation.
  TConstellationSelection(5, nullptr, LStr255(), LStr255()).TSelection::WriteToValueList(&empty, 1);
  std::unique_ptr<TSelection> bare(TSelection::CreateSelection(&empty, 1));
  ASSERT_NE(dynamic_cast<TConstellationSelection*>(bare.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TConstellationSelection*>(bare.get())->GetConstellation(), 0);
}

}  // namespace
