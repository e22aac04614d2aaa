// The matching rules every search shares: names by mode, object kinds by pattern.

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "selection/TSearchQuery.h"

namespace {

TEST(TSearchQuery, NamesMatchByMode) {
  struct Case {
    const char* query;
    const char* name;
    SearchModeT mode;
    bool strip;
    bool matches;
  };
  const Case cases[] = {
      {"SIR", "SIRIUS", kSearchBeginsWith, false, true},  {"IUS", "SIRIUS", kSearchBeginsWith, false, false},
      {"RIU", "SIRIUS", kSearchContains, false, true},    {"IUS", "SIRIUS", kSearchEndsWith, false, true},
      {"SIRIUS", "SIRIUS", kSearchEquals, false, true},   {"SIRIU", "SIRIUS", kSearchEquals, false, false},
      {"", "ANYTHING", kSearchEquals, false, true},       {"SIRIUS B", "SIRIUS", kSearchContains, false, false},
      {"ALPHACMA", "ALPHA CMA", kSearchEquals, true, false},  // equals never strips spaces
      {"ALPHACMA", "ALPHA CMA", kSearchBeginsWith, true, true},
      {"SIR", "SIRIUS", 5, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSearchQuery::Matches(LStr255(c.query), LStr255(c.name), c.mode, nullptr, c.strip), c.matches)
        << c.query << " / " << c.name << " mode " << int(c.mode);
}

TEST(TSearchQuery, TheQueryTextIsTrimmedAndUpperCasedForMatching) {
  const TSearchQuery query(LStr255("  alpha CMa "), kSearchBeginsWith, kSearchStarDatabase);
  EXPECT_EQ(LStr255(query.fQueryString), LStr255("ALPHA CMA"));
  EXPECT_EQ(LStr255(query.fQueryStringAsTyped), LStr255("  alpha CMa "));
  EXPECT_EQ(query.fMaxResults, 50);
  EXPECT_TRUE(query.IsNameMatchesCriteria(LStr255("ALPHA CMA STAR")));
}

TEST(TSearchQuery, KindsMatchByPattern) {
  struct Case {
    ObjectType pattern, type;
    bool exact, matches;
  };
  const Case cases[] = {
      {'xxxx', 'SM2x', false, true}, {'Sxxx', 'SxxV', false, true}, {'SMxx', 'SxxV', false, false},
      {'SMxx', 'SM2x', false, true}, {'xPxx', 'SPxx', false, false}, {'Sxxx', 'SxxV', true, false},
      {'SxxV', 'SxxV', true, true},  {'Gxxx', 'Sxxx', false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSearchQuery::CompareObjectTypes(c.pattern, c.type, c.exact), c.matches) << std::hex << c.pattern;
}

}  // namespace
