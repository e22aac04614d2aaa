// A Hipparcos/Tycho star's names by label mode, and the quantities derived from its
// photometry checked against published values for well-known stars.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarOptions.h"
#include "tests/layers/stars/StarRecord.h"
#include "tests/support/Text.h"

namespace {



// A star of magnitude `hundredths` with B-V (thousandths) and a parallax in mas.
StarRecord Star(long hundredths, SInt16 bv = THTStar::kUnknownBV, double parallaxMas = 0.0) {
  StarRecord r;
  r.star().SetPackedWord(THubbleStar::CodeFromMagnitude(hundredths));
  r.star().SetBVWord(bv);
  const long raw = std::lround(parallaxMas / THTStar::kParallaxUnit);
  r.star().SetFlagsAndParallax(raw != 0 ? static_cast<UInt16>(raw | THTStar::kParallaxKnownBit) : 0);
  return r;
}

// An auxiliary text: the four name fields, a tab, and the trailer with the catalogue
// numbers (HIP in bits 14-30 of the first word, TYC1 in bits 0-13, TYC3 in the last byte).
LStr255 AuxText(const char* proper, const char* bayer, const char* flamsteed, int constellation, long hip,
                long tyc1 = 0, int tyc3 = 1) {
  LStr255 text(proper);
  text.Append('\t');
  text.Append(LStr255(bayer));
  text.Append('\t');
  text.Append(LStr255(flamsteed));
  text.Append('\t');
  if (constellation != 0) text.Append(static_cast<unsigned char>(99 + constellation));
  text.Append('\t');
  unsigned char trailer[8] = {};
  PutBigEndianU32(trailer, static_cast<UInt32>(tyc1) | (static_cast<UInt32>(hip) << 14));
  trailer[7] = static_cast<unsigned char>(tyc3);
  text.Append(trailer, 8);
  return text;
}

TEST(THTStarNames, EachLabelModeGivesItsName) {
  StarRecord r = Star(125);
  r.star().SetFlagsAndParallax(THTStar::kAuxRecordBit);
  // Constellation 1 is Andromeda (string lists 10055 and 10056); TYC1 9 puts a tab byte into
  // the trailer, which must not be taken for a field.
  const LStr255 all = AuxText("Alpheratz", "a", "21", 1, 677, 9);
  const LStr255 noProper = AuxText("", "a2", "21", 1, 677);
  const LStr255 flamsteedOnly = AuxText("", "", "21", 1, 677);
  const LStr255 bayerWithoutConstellation = AuxText("", "b", "", 0, 677);
  struct Case {
    SInt16 mode;
    const LStr255* text;
    bool full;
    const char* name;
    int greek;
  };
  const Case cases[] = {
      {TStarOptions::kBestName, &all, false, "Alpheratz", 0},
      {TStarOptions::kBestName, &noProper, false, "a2 And", 1},
      {TStarOptions::kBestName, &noProper, true, "a2 Andromedae", 1},
      {TStarOptions::kBestName, &flamsteedOnly, false, "21 And", 0},
      {TStarOptions::kBestName, &bayerWithoutConstellation, false, "b", 1},
      {TStarOptions::kProperName, &all, false, "Alpheratz", 0},
      {TStarOptions::kProperName, &noProper, false, "", 0},
      {TStarOptions::kCatalogueName, &all, false, "HIP 677", 0},
      {TStarOptions::kBayerName, &all, false, "a And", 1},
      {TStarOptions::kBayerName, &flamsteedOnly, false, "", 0},
      {TStarOptions::kFlamsteedName, &all, true, "21 Andromedae", 0},
      {TStarOptions::kFlamsteedName, &bayerWithoutConstellation, false, "", 0},
      {TStarOptions::kMagnitudeLabel, &all, false, "1.25", 0},
      {TStarOptions::kNoLabel, &all, false, "", 0},
      {2, &all, false, "", 0},
      {9, &all, false, "", 0},
  };
  for (const auto& c : cases) {
    LStr255 name("old");
    EXPECT_EQ(r.star().GetNameFromAuxRecord(name, c.mode, *c.text, c.full, false), c.greek) << c.mode << " " << c.name;
    EXPECT_EQ(Text(name), c.name) << c.mode;
  }
}

TEST(THTStarNames, WithoutNamesTheCatalogueNumberOrTheMagnitude) {
  // No auxiliary record: the numbers come from the catalogue word.
  StarRecord hip = Star(-146);
  hip.star().SetCatalogueWord(32349u << 14);
  LStr255 name;
  EXPECT_EQ(hip.star().GetName(name, nullptr, nullptr, false), 0);
  EXPECT_EQ(Text(name), "HIP 32349");

  StarRecord tycho = Star(900);
  tycho.star().SetPackedWord(tycho.star().GetPackedWord() | (2u << 14));  // TYC2 = 2
  tycho.star().SetCatalogueWord(1);                                         // TYC1 = 1, TYC3 = 1
  tycho.star().GetName(name, nullptr, nullptr, false);
  EXPECT_EQ(Text(name), "TYC 1-2-1");

  // A star with no number (an auxiliary record whose text is empty, or no HIP nor Tycho
  // number in the catalogue word) is designated by its J2000 position, in every mode that
  // shows the designation; the magnitude is left for a record with no direction at all.
  struct Case {
    double raHours, decDegrees;
    const char* designation;
  };
  // The truncated sexagesimal parts, worked out by hand: 23h 01m 15.12s is 345.313 degrees.
  const Case kUnnumbered[] = {{23.0 + 1.0 / 60 + 15.12 / 3600, 20.0 + 17.0 / 60 + 59.5 / 3600, "J230115.1+201759"},
                              {6.0 + 45.0 / 60 + 8.97 / 3600, -(16.0 + 42.0 / 60 + 58.2 / 3600), "J064508.9-164258"},
                              {0.0, 0.0, "J000000.0+000000"}};
  for (const auto& c : kUnnumbered) {
    const double ra = c.raHours * 15.0 * M_PI / 180.0, dec = c.decDegrees * M_PI / 180.0;
    for (bool withAux : {true, false}) {
      StarRecord unnamed = Star(984);
      unnamed.star().SetXYZ(TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
      if (withAux) unnamed.star().SetFlagsAndParallax(THTStar::kAuxRecordBit);
      unnamed.star().GetNameFromAuxRecord(name, TStarOptions::kBestName, LStr255(""), false, true);
      EXPECT_EQ(Text(name), c.designation) << withAux;
      unnamed.star().GetNameFromAuxRecord(name, TStarOptions::kCatalogueName, LStr255(""), false, true);
      EXPECT_EQ(Text(name), c.designation) << withAux;
      unnamed.star().GetNameFromAuxRecord(name, TStarOptions::kMagnitudeLabel, LStr255(""), false, true);
      EXPECT_EQ(Text(name), "9.84") << "the magnitude label stays the magnitude";
    }
  }
  StarRecord nowhere = Star(-146);
  nowhere.star().SetFlagsAndParallax(THTStar::kAuxRecordBit);
  nowhere.star().GetNameFromAuxRecord(name, TStarOptions::kBestName, LStr255(""), false, true);
  EXPECT_EQ(Text(name), "-1.47");

  TStarOptions options;
  options.fLabelMode = TStarOptions::kMagnitudeLabel;
  hip.star().GetName(name, nullptr, &options, false);
  EXPECT_EQ(Text(name), "-1.47");
}

TEST(THTStarNames, TheGreekLetterCodeIsSpelledOut) {
  struct Case {
    const char* code;
    const char* spelled;
  };
  const Case cases[] = {{"a And", "Alpha And"}, {"b2 Cyg", "Beta2 Cyg"}, {"x", "Omega"}, {"21 And", "21 And"}, {"", ""}};
  for (const auto& c : cases) {
    LStr255 name(c.code);
    THTStar::SpellGreekLetter(name);
    EXPECT_EQ(Text(name), c.spelled);
  }
}

// Published values. Photometry: V and B-V of the Hipparcos catalogue (ESA 1997, SP-1200);
// parallaxes: the new Hipparcos reduction (van Leeuwen 2007, A&A 474, 653). Physical values:
// Sirius A 9940 K, 25.4 Lsun, 1.711 Rsun (Liebert et al. 2005, ApJ 630, L69; Kervella et
// al. 2003, A&A 408, 681); Vega 9602 K, 40.1 Lsun, about 2.5 Rsun (Yoon et al. 2010, ApJ
// 708, 71); Procyon A 6530 K, 6.93 Lsun, 2.05 Rsun (Kervella et al. 2004, A&A 413, 251);
// alpha Centauri A 5790 K, 1.52 Lsun, 1.22 Rsun (Kervella et al. 2017, A&A 597, A137);
// Arcturus 4286 K, 170 Lsun, 25.4 Rsun (Ramirez and Allende Prieto 2011, ApJ 743, 135).
// Spectral classes from the same sources (A1 V, A0 V, F5 IV-V, G2 V, K1.5 III).
struct PublishedStar {
  const char* name;
  long v;          // hundredths
  SInt16 bv;       // thousandths
  double parallax; // mas
  double kelvin, luminosity, radius;
  char spectralLetter;
  const char* luminosityClass;
};

constexpr PublishedStar kStars[] = {
    {"Sirius", -146, 9, 379.21, 9940, 25.4, 1.711, 'A', " V"},
    {"Vega", 3, -1, 130.23, 9602, 40.1, 2.5, 'A', " V"},
    {"Procyon", 34, 432, 284.56, 6530, 6.93, 2.05, 'F', " V"},
    {"alpha Centauri A", -1, 710, 754.81, 5790, 1.52, 1.22, 'G', " V"},
    {"Arcturus", -5, 1239, 88.83, 4286, 170.0, 25.4, 'K', " III"},
};

TEST(THTStarDerived, WellKnownStarsComeOutNearTheirPublishedValues) {
  for (const auto& s : kStars) {
    StarRecord r = Star(s.v, s.bv, s.parallax);
    THTStar::TDerivedQuantities q{};
    ASSERT_TRUE(r.star().GetDerivedQuantities(q)) << s.name;
    // Reed's B-V relation within 11 %, luminosity within 0.25 dex and radius within 0.15 dex:
    // the colour relation and the bolometric-correction polynomial are approximations.
    EXPECT_NEAR(q.temperature / s.kelvin, 1.0, 0.11) << s.name;
    EXPECT_NEAR(std::log10(q.luminosity / s.luminosity), 0.0, 0.25) << s.name;
    EXPECT_NEAR(std::log10(q.radius / s.radius), 0.0, 0.15) << s.name;
    bool known = false;
    LStr255 spectral;
    r.star().GetSpectralClass(q.luminosity, known, spectral);
    EXPECT_TRUE(known);
    const std::string text = Text(spectral);
    ASSERT_GE(text.size(), 3u) << s.name;
    EXPECT_EQ(text[0], s.spectralLetter) << s.name << ": " << text;
    EXPECT_EQ(text.substr(2), s.luminosityClass) << s.name << ": " << text;
    EXPECT_EQ(THTStar::GetEvolutionaryGroup(q.absoluteMagnitude, s.bv * 0.001),
              std::string(s.luminosityClass) == " III" ? THTStar::kGiant : THTStar::kMainSequence)
        << s.name;
  }
}

TEST(THTStarDerived, BetelgeuseIsAnMSupergiant) {
  // V 0.42, B-V 1.85, parallax 6.55 mas; M1-2 Ia-ab. B-V barely grows with falling
  // temperature among M supergiants, so the colour relation gives about 2800 K against
  // 3600 K measured and overstates luminosity and radius: only the class is checked.
  StarRecord r = Star(42, 1850, 6.55);
  THTStar::TDerivedQuantities q{};
  ASSERT_TRUE(r.star().GetDerivedQuantities(q));
  EXPECT_GT(q.luminosity, 30000.0);
  bool known = false;
  LStr255 spectral;
  r.star().GetSpectralClass(q.luminosity, known, spectral);
  const std::string text = Text(spectral);
  EXPECT_EQ(text.front(), 'M') << text;
  EXPECT_EQ(text.substr(text.size() - 3), " Ia") << text;
  EXPECT_EQ(THTStar::GetEvolutionaryGroup(q.absoluteMagnitude, 1.85), THTStar::kGiant);
}

TEST(THTStarDerived, NothingIsDerivedWithoutColourOrParallax) {
  THTStar::TDerivedQuantities q{};
  EXPECT_FALSE(Star(100, THTStar::kUnknownBV, 100.0).star().GetDerivedQuantities(q));
  EXPECT_FALSE(Star(100, 500, 0.0).star().GetDerivedQuantities(q));
  StarRecord unknownParallax = Star(100, 500, 0.0);
  unknownParallax.star().SetFlagsAndParallax(2000);  // a parallax without its known bit
  EXPECT_FALSE(unknownParallax.star().GetDerivedQuantities(q));

  bool known = true;
  LStr255 spectral("old");
  Star(100).star().GetSpectralClass(1.0, known, spectral);
  EXPECT_FALSE(known);
  EXPECT_EQ(Text(spectral), "");
}

TEST(THTStarDerived, SpectralClassesAtTheTablesEdges) {
  struct Case {
    double bv, luminosity;
    const char* spectral;
  };
  const Case cases[] = {
      {0.65, 1.0, "G2 V"},           // the Sun
      {-0.5, 1000.0, ""},            // bluer than the first class V entry
      {1.55, 100.0, "M7 III"},       // class III ends with falling centres: the last at or below wins
      {1.50, 100.0, "M7 III"},
      {1.49, 100.0, "K3 III"},          // every later centre lies above 1.49
      {0.0, 1.0e5, "B9 Ia"},
      {1.0, 5000.0, "G5 Ib"},
      {1.0, 1000.0, "G8 II"},
      {2.5, 0.005, "Undefined"},     // off the main-sequence band and fainter than 0.01 Lsun
      {-0.33, 9000.0, "O5 V"},          // near the band's upper edge
  };
  for (const auto& c : cases) {
    LStr255 spectral;
    THTStar::SpectralClassOf(c.bv, c.luminosity, spectral);
    EXPECT_EQ(Text(spectral), c.spectral) << c.bv << " " << c.luminosity;
  }
}

TEST(THTStarDerived, EvolutionaryGroups) {
  // Sirius B, a white dwarf: M = 11.18, B-V about -0.03 (Holberg et al. 1984).
  EXPECT_EQ(THTStar::GetEvolutionaryGroup(11.18, -0.03), THTStar::kWhiteDwarf);
  EXPECT_EQ(THTStar::GetEvolutionaryGroup(4.83, 0.65), THTStar::kMainSequence);  // the Sun
  EXPECT_EQ(THTStar::GetEvolutionaryGroup(0.5, 1.0), THTStar::kGiant);
}

}  // namespace
