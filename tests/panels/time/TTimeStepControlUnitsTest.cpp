// The user's time units in the preferences: the built-in units when the preferences hold
// none, a round trip that keeps order and fields, units that cannot be read dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/time/TTimeStepControl.h"
#include "tests/support/Text.h"

namespace {


// Switches on the advanced feature set and leaves everything else as the base class has it.
class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

// The product and the unit list are global to the program. Both are reset before and after each
// test, so that no test sees the edition or the units of another.
class TimeUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    TProduct::SetProduct(nullptr);
    TTimeStepControl::ClearTimeUnits();
  }
  void TearDown() override {
    TTimeStepControl::ClearTimeUnits();
    TProduct::SetProduct(nullptr);
  }
  static std::vector<TTimeStep> Units() {
    std::vector<TTimeStep> units;
    // The list counts from 1, so the loop includes the count itself. The units are copied out,
    // which keeps the result usable after ClearTimeUnits; the round trip below depends on that.
    for (ArrayIndexT n = 1; n <= ArrayIndexT(TTimeStepControl::sTimeUnitList.GetCount()); ++n) {
      TTimeStep* unit = nullptr;
      TTimeStepControl::sTimeUnitList.FetchItemAt(n, unit);
      units.push_back(*unit);
    }
    return units;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const TTimeStep& unit : Units()) names.push_back(Text(unit.fUnitName));
    return names;
  }
  static void Add(double factor, const char* name, double multiplier = 1.0, bool realtime = false) {
    // The unit is created on the heap because the list stores the pointer; it must not be deleted
    // here.
    auto* unit = new TTimeStep;
    unit->fUnitValue = factor;
    unit->fUnitName = LStr255(name);
    unit->fMultiplier = multiplier;
    unit->fRealtime = realtime;
    TTimeStepControl::sTimeUnitList.AddItem(unit);
  }
};

TEST_F(TimeUnits, PreferencesWithoutUnitsGiveTheBuiltInUnitsSorted) {
  // Sorted by length, which puts the sidereal day, about 0.997 days, before the day.
  const std::vector<std::string> kPlain = {"seconds", "minutes", "hours", "days (sidereal)", "days", "lunar months",
                                           "years"};
  TValueList none(1, 2);
  TValueList zero(1, 2);
  zero.SetInt32(10090, 6, 0, false);
  // Three ways of having no units: no count in the list, a count of 0, and no list at all. The
  // cast gives all three entries one pointer type, without which the type of the braced list could
  // not be deduced.
  for (TValueList* list : {&none, &zero, static_cast<TValueList*>(nullptr)}) {
    TTimeStepControl::ClearTimeUnits();
    TTimeStepControl::ReadTimeUnitsFromValueList(list);
    EXPECT_EQ(Names(), kPlain);
  }
  // The sidereal month only with the advanced feature set.
  TProduct::SetProduct(new AdvancedEdition);
  TTimeStepControl::ClearTimeUnits();
  TTimeStepControl::ReadTimeUnitsFromValueList(&none);
  const std::vector<TTimeStep> units = Units();
  ASSERT_EQ(units.size(), 8u);
  // At 27.32 days it falls between the day and the lunar month of 29.53 days, so it takes index 5
  // and moves the last two units along by one.
  EXPECT_EQ(Text(units[5].fUnitName), "sidereal months");
  // Lengths in days, 365 days to the year; discrete, multiplier 1.
  const double kDays[] = {1.0 / 86400, 1.0 / 1440, 1.0 / 24, 0.9972695601851852, 1.0, 27.3216605324, 29.530588853,
                          365.0};
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_DOUBLE_EQ(units[i].fUnitValue, kDays[i]) << i;
    EXPECT_EQ(units[i].fMultiplier, 1.0);
    EXPECT_FALSE(units[i].fRealtime);
  }
}

TEST_F(TimeUnits, WrittenAndReadBackTheyKeepOrderAndFields) {
  Add(1.0 / 86400, "seconds");
  // 90 of the day's 1440 minutes are 1/16, a value a double holds exactly. Its text can therefore
  // be compared digit by digit below.
  Add(0.0625, "ninety minutes");
  Add(14.0, "fortnight", 2.5);
  Add(1000.0, "fast", 3.0, true);
  TValueList list(1, 2);
  TTimeStepControl::WriteTimeUnitsToValueList(&list);
  // The first unit carries the highest number; lengths in fixed notation, 18 decimals.
  SInt32 count = 0;
  ASSERT_TRUE(list.GetInt32(10090, 6, count));
  EXPECT_EQ(count, 4);
  LStr255 text;
  // The numbers run backwards: of four units the first gets 4, the second 3, the third 2.
  // Multiplier2 further down thus belongs to the fortnight, and its key has no TimeUnit_ prefix.
  ASSERT_TRUE(list.Get(LStr255("TimeUnit_UnitName4"), text));
  EXPECT_EQ(Text(text), "seconds");
  ASSERT_TRUE(list.Get(LStr255("TimeUnit_UnitValue3"), text));
  EXPECT_EQ(Text(text), "0.062500000000000000");
  ASSERT_TRUE(list.Get(LStr255("Multiplier2"), text));

  const std::vector<TTimeStep> written = Units();
  TTimeStepControl::ClearTimeUnits();
  TTimeStepControl::ReadTimeUnitsFromValueList(&list);
  const std::vector<TTimeStep> read = Units();
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(Text(read[i].fUnitName), Text(written[i].fUnitName));
    // Half of the last decimal is the most that rounding to 18 places can lose. It matters for the
    // second, whose length has no finite decimal form.
    EXPECT_NEAR(read[i].fUnitValue, written[i].fUnitValue, 5e-19) << "18 decimals of a day";
    EXPECT_EQ(read[i].fMultiplier, written[i].fMultiplier);
    EXPECT_EQ(read[i].fRealtime, written[i].fRealtime);
  }
  // Reading again into the running program (each change in the preferences window applies
  // every preference) replaces them: the same units, not twice as many.
  TTimeStepControl::ReadTimeUnitsFromValueList(&list);
  EXPECT_EQ(Units().size(), written.size());
}

TEST_F(TimeUnits, AUnitThatCannotBeReadIsDroppedAndWithNoneLeftTheBuiltInUnitsAreUsed) {
  TValueList list(1, 2);
  // The list announces three units but holds one complete one: number 3 has a length and a name,
  // number 2 lacks the name and number 1 the length. Number 3 has no multiplier or real-time entry
  // and is still accepted, so those two may be absent.
  list.SetInt32(10090, 6, 3, false);
  list.SetDouble(LStr255("TimeUnit_UnitValue3"), 2.0, 1, 18, false);
  list.Set(LStr255("TimeUnit_UnitName3"), LStr255("two days"), false);
  list.SetDouble(LStr255("TimeUnit_UnitValue2"), 3.0, 1, 18, false);  // no name
  list.Set(LStr255("TimeUnit_UnitName1"), LStr255("no length"), false);
  TTimeStepControl::ReadTimeUnitsFromValueList(&list);
  EXPECT_EQ(Names(), std::vector<std::string>{"two days"});

  TValueList broken(1, 2);
  // Two units are announced: number 2 has no entries at all and number 1 has a name but no length,
  // so neither survives.
  broken.SetInt32(10090, 6, 2, false);
  broken.Set(LStr255("TimeUnit_UnitName1"), LStr255("nameless"), false);
  // Removes the unit read above, so that the seven names can come from the second reading alone.
  TTimeStepControl::ClearTimeUnits();
  TTimeStepControl::ReadTimeUnitsFromValueList(&broken);
  EXPECT_EQ(Names().size(), 7u);
  EXPECT_EQ(Names().front(), "seconds");
}

}  // namespace
