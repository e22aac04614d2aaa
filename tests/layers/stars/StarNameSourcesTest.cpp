// The data builders' star names: only names with one of the IAU's own references in
// stellarium-data's western sky culture count, one a star and one star a name; and text that
// Mac Roman lacks is spelled in letters it has. The fixtures are small copies of the
// sky culture's two files, written by the tests, in its own format.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tools/CelestialStarNames.h"
#include "tools/MacRomanText.h"
#include "tools/StellariumStarNames.h"

namespace {

// Lines of reference.fab: two books, the IAU's catalogue (named in the description), its
// first NameExoWorlds campaign (named only by its address on iau.org), and a description
// with "IAU" inside a word, which does not count.
constexpr const char* kReferences =
    "# Reference file\n"
    "  1|Kunitzsch, P.; Smart T. (2006). \"A Dictionary of Modern star Names\"|\n"
    "  2|Allen, R. H. (1963). \"Star Names: Their Lore and Meaning\"|\n"
    "  4|Final Results of NameExoWorlds Public Vote Released|http://www.iau.org/news/pressreleases/detail/iau1514/\n"
    "  6|IAU Catalog of Star Names (IAU-CSN)|http://www.pas.rochester.edu/~emamajek/WGSN/IAU-CSN.txt\n"
    "  9|MIAUX atlas|https://example.org/iau.org/\n";

constexpr const char* kStarNames =
    "# star names by constellation\n"
    "# Andromeda (And)\n"
    "   677|_(\"Alpheratz\") 1,2,6\n"
    "   677|_(\"Sirrah\") 2\n"
    "  7607|_(\"Nembus\") 2,6\n"
    "# Cetus (Cet)\n"
    " 14135|_(\"Menkar\") 1,2,6\n"
    " 13954|_(\"Menkar\") 2,9\n"
    " 99999|_(\"Menkar\") 6\n"
    " 12706|_(\"Kaffaljidhma\") 2\n"
    "# Sextans (Sex)\n"
    " 48711|_(\"Bibhā\") 4\n"
    "# Perseus (Per)\n"
    " 19343|_(\"Nembus\") 1\n"
    " 14328|_(\"Misam\") 6\n"
    " 14328|_(\"Second IAU name\") 6\n";

class StarNameSources : public ::testing::Test {
 protected:
  void SetUp() override {
    fReferences = fScratch.Write("reference.fab", kReferences);
    fStarNames = fScratch.Write("star_names.fab", kStarNames);
  }
  testsupport::ScratchFolder fScratch{"star-name-sources"};
  std::string fReferences, fStarNames;
};

TEST_F(StarNameSources, OnlyTheIAUsNamesCountOneStarOneName) {
  IAUStarNames names;
  std::string error;
  ASSERT_TRUE(ReadIAUStarNames(fStarNames, fReferences, names, error)) << error;
  std::map<long, std::string> got;
  for (const auto& [hip, name] : names.byHip) got[hip] = name.utf8 + " " + name.constellation;
  const std::map<long, std::string> expected = {{677, "Alpheratz And"},  {7607, "Nembus And"}, {14135, "Menkar Cet"},
                                                {48711, "Bibhā Sex"},    {14328, "Misam Per"}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(names.secondStars, 1);  // Menkar for HIP 99999
  EXPECT_EQ(names.secondNames, 1);  // HIP 14328's second IAU name
}

TEST_F(StarNameSources, AFileWithoutAnIAUReferenceIsRefused) {
  testsupport::ScratchFolder other("star-name-sources-books");
  const std::string books = other.Write("reference.fab", "  1|Allen, R. H. (1963). Star Names|\n");
  IAUStarNames names;
  std::string error;
  EXPECT_FALSE(ReadIAUStarNames(fStarNames, books, names, error));
  EXPECT_NE(error.find("IAU"), std::string::npos) << error;
  EXPECT_FALSE(ReadIAUStarNames(fScratch.PathTo("missing.fab"), fReferences, names, error));
}

TEST_F(StarNameSources, TheIAUsNamesReplaceEveryOtherProperName) {
  IAUStarNames iau;
  std::string error;
  ASSERT_TRUE(ReadIAUStarNames(fStarNames, fReferences, iau, error)) << error;
  // As d3-celestial lists them: Nembus for 48 Per too, a proper name only for HIP 1.
  std::map<long, CelestialStarName> names = {{7607, {"Nembus", "", "51", "And"}},
                                             {19343, {"Nembus", "b", "48", "Per"}},
                                             {14135, {"Menkar", "a", "92", "Cet"}},
                                             {1, {"Lore", "", "", "Psc"}}};
  EXPECT_EQ(UseIAUProperNames(iau, names), 0);
  EXPECT_EQ(names.at(7607).proper, "Nembus");
  EXPECT_EQ(names.at(19343).proper, "");
  EXPECT_EQ(names.at(19343).bayer, "b");
  EXPECT_EQ(names.count(1), 0u) << "nothing is left of a star whose only name was not the IAU's";
  ASSERT_EQ(names.count(48711), 1u);
  EXPECT_EQ(names.at(48711).proper, "Bibha");
  EXPECT_EQ(names.at(48711).constellation, "Sex");
}

TEST(MacRomanTransliteration, SpellsWhatMacRomanLacksAndNeverWritesAQuestionMark) {
  struct Case {
    const char* utf8;
    const char* macRoman;  // null: no form
  };
  constexpr Case kCases[] = {
      {"η Car Nebula", "eta Car Nebula"},
      {"ω Cen Cluster", "omega Cen Cluster"},
      {"π Sco", "pi Sco"},  // Mac Roman has π, but a letter of a designation reads as its name
      {"ν² Ori", "nu2 Ori"},
      {"Ω", "Omega"},
      {"Bibhā", "Bibha"},
      {"Sāmaya", "Samaya"},
      {"Mönch", "M\x9A" "nch"},  // Mac Roman's ö
      {"Tupã", "Tup\x8B"},        // and ã
      {"天大将军", nullptr},
  };
  for (const Case& c : kCases) {
    std::string out;
    const bool written = TransliterateToMacRoman(c.utf8, out);
    EXPECT_EQ(written, c.macRoman != nullptr) << c.utf8;
    if (c.macRoman != nullptr) EXPECT_EQ(out, c.macRoman) << c.utf8;
  }
}

}  // namespace
