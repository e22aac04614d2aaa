// The star-name parser of the stellar data interfaces: a Greek letter name (with a
// component number) and a constellation taken out of what the user typed.

#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/stars/TStellarDIMixIn.h"
#include "tests/support/Text.h"

namespace {


struct Case {
  const char* typed;
  const char* bayer;      // the letter's symbol (the catalogue's code: 'a' alpha ... 'x' omega)
  short constellation;    // 100 + item - 1 of the constellation lists; 0 none
  const char* rest;
};

constexpr Case kCases[] = {
    {"Alpha2 Cen", "a2", 118, ""},                // Centaurus is item 19 of the lists
    {"alpha centauri", "a", 118, ""},             // the genitive, whatever the case
    {"Beta Orion", "b", 159, ""},                 // the full name
    {"Omega", "x", 0, ""},
    {"Alphard", "", 0, "Alphard"},                // a letter name inside a word is not taken
    {"Betelgeuse", "", 0, "Betelgeuse"},
    {"  Polaris  UMi ", "", 183, "Polaris"},      // no letter: the text only trimmed
    {"Vega", "", 0, "Vega"},
    {"Gamma 2 Vel", "c", 184, "2"},               // the number must follow the name directly
    {"And", "", 100, ""},                          // item 1
    {"Vul", "", 187, ""},                          // item 88
    {"Mu Cephei", "l", 119, ""},                  // mu is letter 12
};

TEST(StellarDIMixIn, ParseStringForSearchTakesOutTheLetterAndTheConstellation) {
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.typed);
    LStr255 text(c.typed), bayer;
    short constellation = -1;
    TStellarDIMixIn::ParseStringForSearch(text, bayer, constellation);
    EXPECT_EQ(Text(bayer), c.bayer);
    EXPECT_EQ(constellation, c.constellation);
    EXPECT_EQ(Text(text), c.rest);
  }
}

}  // namespace
