// Distant light-pollution sources in the preferences: their value-list keys, the round trip,
// and a source read unchanged starting no fade.

#include <gtest/gtest.h>

#include <iterator>

#include "foundation/valuelists/TValueList.h"
#include "layers/background/TDistantLightPollutionSource.h"

namespace {

// The expected key is put together by hand from two strings of the list with the source's number
// between them, so source 3 gives the prefix, then "3", then the field's own string. Changing that
// order would orphan settings that are already stored.
TEST(DistantLightPollutionSource, TheKeyOfTheThirdSourcesIntensity) {
  LStr255 key;
  TDistantLightPollutionSource::CreateLabel(kDistantSourceKeyStrings, kDistantSourceIntensityItem, key, 3);
  LStr255 expected(kDistantSourceKeyStrings, kDistantSourcePrefixItem);
  expected.Append('3');
  const LStr255 field(kDistantSourceKeyStrings, kDistantSourceIntensityItem);
  expected.Append(field.ConstTextPtr(), field.Length());
  EXPECT_TRUE(key == expected);
  // An empty field string would still let the comparison above pass, because both sides are built
  // from it.
  EXPECT_GT(field.Length(), 0);
}

// The two sources differ in name, switch, direction and intensity, so values stored under the
// wrong source's number show up as a mismatch.
TEST(DistantLightPollutionSource, TheSourcesGoThroughThePreferences) {
  TDistantLightPollutionSource::List written;
  written.push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Munich"), true, 2.5, 0.8));
  written.push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Freising"), false, -1.0, 0.37));
  TValueList prefs(static_cast<unsigned char>(0), 1L);
  TDistantLightPollutionSource::WriteList(&prefs, written);

  TDistantLightPollutionSource::List read;
  // Starting with three sources makes ReadList do two things: overwrite entries that exist already
  // and shrink the list to the stored count.
  read.push_back(std::make_unique<TDistantLightPollutionSource>(true));  // trimmed away: the list holds two
  read.push_back(std::make_unique<TDistantLightPollutionSource>(true));
  read.push_back(std::make_unique<TDistantLightPollutionSource>(true));
  TDistantLightPollutionSource::ReadList(&prefs, read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(read[0]->fName == LStr255("Munich"));
  EXPECT_TRUE(read[0]->fSwitch.GetBoolean());
  EXPECT_EQ(read[0]->fDirection, 2.5);
  // The comparison is exact although 0.8 has no exact binary form, so the stored value must give
  // back the very same double.
  EXPECT_EQ(read[0]->fIntensity, 0.8);
  EXPECT_TRUE(read[1]->fName == LStr255("Freising"));
  EXPECT_FALSE(read[1]->fSwitch.GetBoolean());
  EXPECT_EQ(read[1]->fIntensity, 0.37);

  // The factory list is empty; a count the list cannot hold is not believed.
  TValueList lying(static_cast<unsigned char>(0), 1L);
  // Only the count is stored, with no source behind it. ReadList must not make a million sources
  // on the word of this one number.
  lying.SetInt32(LStr255(kDistantSourceKeyStrings, kDistantSourceCountItem), 1000000, true);
  TDistantLightPollutionSource::List none;
  TDistantLightPollutionSource::ReadList(&lying, none);
  EXPECT_LE(none.size(), 1u);
}

// The order matters here: the source writes its own values first, its fade level is moved to the
// middle, and only then does it read those same values back.
TEST(DistantLightPollutionSource, AnUnchangedSourceStartsNoFade) {
  TDistantLightPollutionSource source(LStr255("Munich"), true, 2.5, 0.8);
  source.fSwitch.SetFadeDuration(1.0);
  TValueList prefs(static_cast<unsigned char>(0), 1L);
  source.WriteToValueList(&prefs, 1);
  // Half faded: reading the same values leaves the switch and its level alone.
  source.fSwitch.SetFadeLevel(0.5);
  source.ReadFromValueList(&prefs, 1);
  EXPECT_TRUE(source.fSwitch.GetBoolean());
  // A level of 0.5 can only remain if the read left the switch alone; a level jumped to either end
  // would differ.
  EXPECT_EQ(source.fSwitch.GetFadeLevel(), 0.5);

  // A moved source takes the read switch.
  TValueList moved(static_cast<unsigned char>(0), 1L);
  // Name and intensity stay as they were. The direction goes from 2.5 to 1.0 and the switch from
  // on to off.
  TDistantLightPollutionSource(LStr255("Munich"), false, 1.0, 0.8).WriteToValueList(&moved, 1);
  source.ReadFromValueList(&moved, 1);
  EXPECT_FALSE(source.fSwitch.GetBoolean());
  EXPECT_EQ(source.fDirection, 1.0);
}

}  // namespace

#include "layers/background/TBackgroundLH.h"

namespace {

TEST(DistantLightPollutionSource, TheBackgroundHandlerKeepsThemInThePreferences) {
  TBackgroundLH handler;
  // A source is already present before the factory settings are asked for. If they were added to
  // the list instead of replacing it, the size below would be 3 and not 2.
  handler.GetDistantSources().push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Old"), true, 1.0, 1.0));
  handler.FactoryDefaultPrefs();
  // Factory settings: two named towns, both glowing, a bright one at 0 and a faint one opposite.
  struct Town { SInt16 nameItem; double direction, intensity; };
  // The directions are in radians, the second being half a turn from the first. The name items are
  // looked up in string list 10272 in the loop below.
  constexpr Town kFactoryTowns[] = {{2, 0.0, 0.6}, {3, 3.14159265358979323846, 0.2}};
  ASSERT_EQ(handler.GetDistantSources().size(), std::size(kFactoryTowns));
  for (size_t i = 0; i < std::size(kFactoryTowns); ++i) {
    const TDistantLightPollutionSource& town = *handler.GetDistantSources()[i];
    // A missing string would make both sides of the next comparison empty and equal, so the length
    // is checked by itself.
    EXPECT_GT(town.fName.Length(), 0) << i;
    EXPECT_TRUE(town.fName == LStr255(10272, kFactoryTowns[i].nameItem)) << i;
    EXPECT_TRUE(town.fSwitch.GetBoolean()) << i;
    // Factory sources are fully lit at once; a level below 1.0 would mean that the defaults had
    // begun a fade.
    EXPECT_EQ(town.fSwitch.GetFadeLevel(), 1.0) << i;
    EXPECT_DOUBLE_EQ(town.fDirection, kFactoryTowns[i].direction) << i;
    EXPECT_DOUBLE_EQ(town.fIntensity, kFactoryTowns[i].intensity) << i;
  }
  EXPECT_FALSE(handler.GetDistantSources()[0]->fName == handler.GetDistantSources()[1]->fName);

  // The added source becomes the third, after the two factory towns, so the handler must store
  // sources of both origins and keep their order.
  handler.GetDistantSources().push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Munich"), true, 2.5, 0.8));
  TValueList prefs(static_cast<unsigned char>(0), 1L);
  handler.WritePrefsToValueList(&prefs);
  TBackgroundLH other;
  other.ReadPrefsFromValueList(&prefs);
  ASSERT_EQ(other.GetDistantSources().size(), 3u);
  EXPECT_TRUE(other.GetDistantSources()[2]->fName == LStr255("Munich"));
  EXPECT_DOUBLE_EQ(other.GetDistantSources()[1]->fDirection, 3.14159265358979323846);
}

}  // namespace
