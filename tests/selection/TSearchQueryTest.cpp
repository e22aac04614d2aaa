// The matching rules every search shares: names by mode, object kinds by pattern.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "selection/TSearchQuery.h"
#include "selection/TSpotSelection.h"

namespace {

TEST(TSearchQuery, NamesMatchByMode) {
  struct Case {
    const char* query;
    const char* name;
    SearchModeT mode;
    bool strip;
    bool matches;
  };
  // "IUS" is the tail of "SIRIUS", so it fails as a beginning and passes as an ending. An empty
  // query matches any name even under equals, while mode 5, which is none of the four modes,
  // matches nothing although "SIR" begins the name. With stripping, "ALPHA CMA" is compared as
  // "ALPHACMA".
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
  // The query keeps two texts: the one used for matching loses its outer spaces but keeps the
  // inner one, and the other stays exactly as typed.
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
  // An x in the type does not satisfy a fixed letter in the pattern, so SMxx rejects SxxV. The
  // pattern xPxx rejects SPxx although the P agrees, so a leading x is no free place there, while
  // xxxx accepts any type. An exact comparison treats x as an ordinary character, so xxxx then
  // equals only itself.
  const Case cases[] = {
      {'xxxx', 'SM2x', false, true}, {'Sxxx', 'SxxV', false, true}, {'SMxx', 'SxxV', false, false},
      {'SMxx', 'SM2x', false, true}, {'xPxx', 'SPxx', false, false}, {'Sxxx', 'SxxV', true, false},
      {'SxxV', 'SxxV', true, true},  {'Gxxx', 'Sxxx', false, false}, {'xxxx', '1@#$', false, true},
      {'sxxx', 'Sxxx', false, false}, {'xxxx', 'xxxx', true, true},  {'xxxx', 'Sxxx', true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSearchQuery::CompareObjectTypes(c.pattern, c.type, c.exact), c.matches) << std::hex << c.pattern;
}

// A point whose magnitude and constellation the test chooses.
class StarLike : public TSpotSelection {
 public:
  StarLike(double magnitude, SInt32 constellation)
      : TSpotSelection(TPolar(1.0, 0.2, 1.0), kJ2000Coordinates, -1.0, -1.0),
        fMagnitude(magnitude),
        fConstellation(constellation) {}
  // Returns true even for NaN, so that the value reaches the comparison with the bounds.
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return true;
  }
  SInt32 GetConstellation(TSituation*) override { return fConstellation; }

 private:
  double fMagnitude;
  SInt32 fConstellation;
};

TEST(TSearchQuery, ConstellationAndMagnitudeCriteria) {
  StarLike bright(1.0, 0), faint(9.0, 12), nameless(NAN, 0);
  TSearchQuery query;
  // 200: any constellation; any other number, 0 too, is compared.
  EXPECT_TRUE(query.GetDoCriteriaMatch(&faint, nullptr));
  query.fConstellation = 0;
  EXPECT_TRUE(query.GetDoCriteriaMatch(&bright, nullptr));
  EXPECT_FALSE(query.GetDoCriteriaMatch(&faint, nullptr));
  // Lifting the constellation condition leaves the magnitude as the only thing that can reject an
  // object below.
  query.fConstellation = kAnyConstellation;
  // Both bounds at their default -9999: every ordinary object fails.
  query.fUseMagnitude = 1;
  EXPECT_FALSE(query.GetDoCriteriaMatch(&bright, nullptr));
  // The range is now -2 to 6: 1.0 lies inside and 9.0 outside. NaN is neither below -2 nor above
  // 6, so a check that only rejected values outside the bounds would let it through; it has to
  // fail as well.
  query.fMinMagnitude = -2.0;
  query.fMaxMagnitude = 6.0;
  EXPECT_TRUE(query.GetDoCriteriaMatch(&bright, nullptr));
  EXPECT_FALSE(query.GetDoCriteriaMatch(&faint, nullptr));
  EXPECT_FALSE(query.GetDoCriteriaMatch(&nameless, nullptr));
}

}  // namespace
