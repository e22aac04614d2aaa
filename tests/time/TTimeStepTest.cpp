/*
 * Checks a time step: a multiplier, a unit value with its name, and a flag that separates
 * real-time speeds from discrete jumps. The tests set these fields directly or through SetRealtime
 * and SetUnitFromOldCode, move the multiplier with the two arrow methods, and compare the fields
 * afterwards. Later tests pass steps through a TValueList, where the flag may be absent and then
 * has to follow from the unit. The translation test changes the global translator and the data
 * folder, and has to reset both before it ends.
 */
#include "foundation/strings/LStringBytes.h"
#include "tests/support/Text.h"
#include "time/TTimeStep.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/ScratchFolder.h"

namespace {


// Fetches a unit name from the string list, so that the cases below give an index instead of
// repeating the text.
LStr255 Item(short index) { return LStr255(kTimeStrings, index); }

// Only the multiplier differs from the factory default, so the unit stays 1/1440 and the flag
// stays off.
TTimeStep Discrete(double multiplier) {
  TTimeStep step = TTimeStep::FactoryDefault();
  step.fMultiplier = multiplier;
  return step;
}

}  // namespace

TEST(TTimeStep, ANewStepIsOneDiscreteUnitOfNothing) {
  const TTimeStep step;
  EXPECT_EQ(step.fUnitValue, 0.0);
  EXPECT_EQ(step.fUnitName.Length(), 0);
  EXPECT_FALSE(step.fRealtime);
  EXPECT_EQ(step.fMultiplier, 1.0);
}

// The multiplier is the speed divided by the chosen unit: 2500 reaches 1000 but not 1e6, which
// gives 2.5 x 1000. Speeds below 1, even negative ones, become 1. The limit of 999 shows only in
// the largest unit, where 5e12 / 1e9 = 5000 is cut to 999; 999999999 keeps its 999.999999 in the
// unit below.
TEST(TTimeStep, SetRealtimeChoosesTheLargestUnitTheSpeedReaches) {
  struct Case { double speed, multiplier, unit; short name; };
  const Case cases[] = {
      {1.0, 1.0, 1.0, 44},          {0.5, 1.0, 1.0, 44},        {999.0, 999.0, 1.0, 44},
      {1000.0, 1.0, 1000.0, 45},    {2500.0, 2.5, 1000.0, 45},  {3e6, 3.0, 1e6, 46},
      {999999999.0, 999.999999, 1e6, 46}, {1e9, 1.0, 1e9, 47},  {5e12, 999.0, 1e9, 47},
      {-4.0, 1.0, 1.0, 44},
  };
  for (const Case& c : cases) {
    // Starting from a discrete step of 7 makes sure that SetRealtime replaces the flag, the
    // multiplier and the unit, whatever was there before.
    TTimeStep step = Discrete(7);
    step.SetRealtime(c.speed);
    EXPECT_TRUE(step.fRealtime);
    EXPECT_DOUBLE_EQ(step.fMultiplier, c.multiplier) << c.speed;
    EXPECT_EQ(step.fUnitValue, c.unit) << c.speed;
    EXPECT_EQ(Text(step.fUnitName), Text(Item(c.name))) << c.speed;
  }
}

TEST(TTimeStep, RealtimeArrowsMoveByTenPerCentAcrossUnits) {
  TTimeStep step;
  step.SetRealtime(950);
  // 950 x 1.1 = 1045, which reaches the next unit and so becomes 1.045 x 1000.
  step.IncrementMultiplier();
  EXPECT_EQ(step.fUnitValue, 1000.0);
  EXPECT_NEAR(step.fMultiplier, 1.045, 1e-12);
  // The way down divides by 1.1 and does not multiply by 0.9: 1045 / 1.1 is 950 again, while 0.9
  // would give 940.5. Up and down therefore cancel, apart from rounding.
  step.DecrementMultiplier();
  EXPECT_EQ(step.fUnitValue, 1.0);
  EXPECT_NEAR(step.fMultiplier, 950.0, 1e-9);

  step.SetRealtime(1.0);
  step.DecrementMultiplier();  // never slower than real time
  EXPECT_EQ(step.fMultiplier, 1.0);
  EXPECT_EQ(step.fUnitValue, 1.0);

  // This speed is already held at 999 of the largest unit, so the arrow has nowhere to go.
  step.SetRealtime(5e12);
  step.IncrementMultiplier();
  EXPECT_EQ(step.fMultiplier, 999.0);
}

// The size of the step depends on the value and, at a boundary, on the direction: 20 goes up by
// ten to 30 but down by one to 19. Results are kept from 1 to 999, so 950 + 100 stops at 999 and
// 1.5 - 1 stops at 1.
TEST(TTimeStep, DiscreteArrowsStepByOnesTensAndHundreds) {
  struct Case { double from; bool up; double to; };
  const Case cases[] = {
      {19, true, 20},   {20, true, 30},   {190, true, 200}, {200, true, 300},
      {950, true, 999}, {999, true, 999}, {30, false, 20},  {20, false, 19},
      {300, false, 200}, {400, false, 300}, {1, false, 1},  {1.5, false, 1},
  };
  for (const Case& c : cases) {
    TTimeStep step = Discrete(c.from);
    c.up ? step.IncrementMultiplier() : step.DecrementMultiplier();
    EXPECT_EQ(step.fMultiplier, c.to) << c.from << (c.up ? " up" : " down");
    EXPECT_FALSE(step.fRealtime);
  }
}

// Unit values are in days, so an hour is 1/24. The names don't run in the order of the codes: 6
// takes item 12 and 7 takes item 11. Codes outside 1 to 8, here 9 and 0, fall back to the minute.
TEST(TTimeStep, OldUnitCodesAndTheFactoryDefault) {
  struct Case { short code; double value; short name; };
  const Case cases[] = {
      {1, 1.0 / 86400, 6}, {2, 1.0 / 1440, 7}, {3, 1.0 / 24, 8}, {4, 86164.09 / 86400, 9},
      {5, 1.0, 10}, {6, 27.3216605324, 12}, {7, 29.530588853, 11}, {8, 365.0, 13},
      {9, 1.0 / 1440, 7}, {0, 1.0 / 1440, 7},
  };
  for (const Case& c : cases) {
    TTimeStep step;
    step.SetUnitFromOldCode(c.code);
    EXPECT_DOUBLE_EQ(step.fUnitValue, c.value) << c.code;
    EXPECT_EQ(Text(step.fUnitName), Text(Item(c.name))) << c.code;
  }
  const TTimeStep factory = TTimeStep::FactoryDefault();
  // The factory step is three minutes, since the unit value below is 1/1440 of a day.
  EXPECT_EQ(factory.fMultiplier, 3.0);
  EXPECT_EQ(factory.fUnitValue, 0.0006944444444444445);
  EXPECT_FALSE(factory.fRealtime);
}

TEST(TTimeStep, EqualityIgnoresTheRealtimeFlagAndCloneCopiesAll) {
  TTimeStep a;
  a.SetRealtime(2500);
  // Clone returns an object that the caller owns; the unique_ptr deletes it.
  std::unique_ptr<TTimeStep> b(a.Clone());
  EXPECT_TRUE(b->fRealtime);
  EXPECT_TRUE(a.IsEqual(*b));
  b->fRealtime = false;
  EXPECT_TRUE(a.IsEqual(*b));
  b->fUnitName = "other";
  EXPECT_FALSE(a.IsEqual(*b));
  // Both multipliers are 2.5, but a counts thousands of real time and the other counts minutes, so
  // an equal multiplier is not enough.
  EXPECT_FALSE(a.IsEqual(Discrete(2.5)));
}

TEST(TTimeStep, WritesAndReadsBackThroughAValueList) {
  TTimeStep written;
  written.SetRealtime(2500);
  TValueList list(true, 2);
  // The suffix ends all four names, so a reader needs the same prefix and suffix as the writer.
  EXPECT_TRUE(written.WriteToValueList(&list, LStr255("TimeStep_"), LStr255("_2")));
  // The prefix stands only before the unit's names.
  EXPECT_NE(list.FindPair(LStr255("TimeStep_UnitValue_2")), nullptr);
  EXPECT_NE(list.FindPair(LStr255("TimeStep_UnitName_2")), nullptr);
  EXPECT_NE(list.FindPair(LStr255("Multiplier_2")), nullptr);
  EXPECT_NE(list.FindPair(LStr255("Realtime_2")), nullptr);

  TTimeStep read;
  EXPECT_TRUE(read.ReadFromValueList(&list, LStr255("TimeStep_"), LStr255("_2")));
  EXPECT_TRUE(read.IsEqual(written));
  EXPECT_TRUE(read.fRealtime);

  TTimeStep nothing = Discrete(4);
  // No entry matches this prefix and suffix. The read then reports false and leaves the multiplier
  // as it was.
  EXPECT_FALSE(nothing.ReadFromValueList(&list, LStr255("Other_"), LStr255("")));
  EXPECT_EQ(nothing.fMultiplier, 4.0);
}

TEST(TTimeStep, ListsWithoutTheRealtimeNameMakeKnownUnitsDiscrete) {
  TValueList list(true, 2);
  list.SetDouble(LStr255("UnitValue"), 1.0, 1, 18, false);
  list.Set(LStr255("UnitName"), LStr255("days"), false);
  list.SetDouble(LStr255("Multiplier"), 2.0, 1, 18, false);
  TTimeStep step;
  // The flag starts on, so that the read has to clear it; a new step has it off already.
  step.fRealtime = true;
  EXPECT_TRUE(step.ReadFromValueList(&list, LStr255(""), LStr255("")));
  EXPECT_FALSE(step.fRealtime);
  EXPECT_EQ(step.fMultiplier, 2.0);

  // An unknown name keeps the flag.
  list.Set(LStr255("UnitName"), LStr255("fortnights"), false);
  // The first read cleared the flag, so it is set again. The unit value in the list is still 1.0,
  // which is a speed too, so neither the name nor the value settles the matter.
  step.fRealtime = true;
  EXPECT_TRUE(step.ReadFromValueList(&list, LStr255(""), LStr255("")));
  EXPECT_TRUE(step.fRealtime);
}

// The name is looked at first. Only when it is unknown does the value count: one that is no
// real-time unit clears the flag, and one that could be leaves it alone.
TEST(TTimeStep, TheUnitDecidesTheRealtimeFlagBothWays) {
  struct Case { const char* name; double value; bool before; bool after; };
  const Case cases[] = {
      {"minutes", 1.0 / 1440, true, false},           // a discrete unit stops real time
      {"x real time", 1.0, false, true},              // a speed starts it
      {"x 1000 real time", 1000.0, false, true},
      {"days", 1.0, true, false},                     // by name, although 1 is a speed too
      {"lunar month", 29.530588853, true, false},     // as old lists spell it
      {"fortnights", 14.0, true, false},              // no speed is 14
      {"my day", 1.0, true, true},                    // neither: the flag stays
      {"my day", 1.0, false, false},
  };
  for (const Case& c : cases) {
    TTimeStep step;
    step.fUnitName = c.name;
    step.fUnitValue = c.value;
    step.fRealtime = c.before;
    step.SetRealtimeFromUnit();
    EXPECT_EQ(bool(step.fRealtime), c.after) << c.name << " " << c.before;
  }
  // Setting an old unit code makes a discrete step.
  TTimeStep old;
  // Real time is switched on first, because a new step is discrete and would pass without any
  // change.
  old.SetRealtime(1.0);
  old.SetUnitFromOldCode(3);
  EXPECT_FALSE(old.fRealtime);
}

TEST(TTimeStep, ListsWithoutTheRealtimeNameMakeRealtimeUnitsRealtime) {
  TValueList list(true, 2);
  list.SetDouble(LStr255("UnitValue"), 1000.0, 1, 18, false);
  list.Set(LStr255("UnitName"), LStr255("x 1000 real time"), false);
  TTimeStep step = Discrete(3);
  // The list has no multiplier either, and the read still succeeds.
  EXPECT_TRUE(step.ReadFromValueList(&list, LStr255(""), LStr255("")));
  EXPECT_TRUE(step.fRealtime);
}

TEST(TTimeStep, ARealtimeStepReadBelowUnitSpeedRunsAtRealTime) {
  TValueList list(true, 2);
  // With the multiplier of 1 from a new step the speed would be 0.5, below real time, so the unit
  // is raised to 1.
  list.SetDouble(LStr255("UnitValue"), 0.5, 1, 18, false);
  list.Set(LStr255("UnitName"), LStr255("x real time"), false);
  list.SetBoolean(LStr255("Realtime"), true, false);
  TTimeStep step;
  EXPECT_TRUE(step.ReadFromValueList(&list, LStr255(""), LStr255("")));
  EXPECT_TRUE(step.fRealtime);
  EXPECT_EQ(step.fUnitValue, 1.0);
}

TEST(TTimeStep, UnitNamesReadAreTranslated) {
  const testsupport::ScratchFolder root("timestep");
  // The file has to exist and the data location has to point to it before the translator is built.
  // Its entry name is the unit's name after "TimeUnit_".
  root.Write("Translations/General.txt",
             "<CorvantisValueList>\r<Entry name=\"TimeUnit_days\" value=\"Tage\">\r"
             "</CorvantisValueList>\r");
  LFile saved;
  TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, saved);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(root.String()));
  TLanguageTranslator translator(LStr255("General"));
  // The global points to a local object, so it must be cleared before this function returns.
  gUniversalTranslator = &translator;

  TValueList list(true, 2);
  list.SetDouble(LStr255("UnitValue"), 1.0, 1, 18, false);
  list.Set(LStr255("UnitName"), LStr255("days"), false);
  TTimeStep step;
  step.fRealtime = true;
  step.ReadFromValueList(&list, LStr255(""), LStr255(""));
  EXPECT_EQ(Text(step.fUnitName), "Tage");
  // Recognised by the name as written, before translation: a discrete step.
  EXPECT_FALSE(step.fRealtime);

  gUniversalTranslator = nullptr;
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, saved);
}
