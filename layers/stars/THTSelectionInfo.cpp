// The information rows of a Hipparcos/Tycho star: catalogue numbers, designations,
// distance, the quantities derived from its photometry and parallax (luminosity, absolute
// magnitude, radius, temperature), the spectral type, multiplicity, variability, proper motion
// and the heliocentric position.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THipparcosSpectralTypes.h"
#include "layers/stars/TStarColours.h"
#include "selection/TSelectionAtom.h"
#include "selection/TStaticAtom.h"
#include "document/TSituation.h"
#include "time/TFlowingTime.h"

namespace {

// Numbers of string lists: row titles and fixed texts are looked up by list and item, so an item
// number in the rows below means something only together with its list.
constexpr SInt16 kInfoTexts = 10007;
constexpr SInt16 kStarTexts = 10151;
constexpr SInt16 kPositionTitles = 10172;
constexpr SInt16 kGreekLetterNames = 10057;
constexpr SInt16 kCataloguePrefixes = 10065;
constexpr SInt16 kCatalogueSeparators = 10060;
constexpr SInt16 kNoneText = 21;
constexpr SInt16 kNotDefinedText = 28;
// A Bayer byte less this base is the letter's item in kGreekLetterNames: 97 ('a') gives item 1,
// 120 ('x') gives item 24.
constexpr int kGreekLetterBase = 96;

LStr255 Text(SInt16 list, SInt16 item) { return LStr255(list, item); }

// The template with its first "*" replaced by the number; the template itself when it
// holds none.
LStr255 Fill(LStr255 const& templ, double value, int decimals) {
  char number[64];
  std::snprintf(number, sizeof number, "%.*f", decimals, value);
  LStr255 out(templ);
  // Positions in the string count from 1, so 0 can stand for "no star found". With one decimal,
  // 2.54 turns "* units" into "2.5 units".
  const UInt8 at = static_cast<UInt8>(out.Find('*'));
  if (at == 0) return out;
  out.Replace(at, 1, number, static_cast<UInt8>(std::strlen(number)));
  return out;
}

// Luminosities and radii: two decimals below 1, one below 10, none from 10.
int SizeDecimals(double value) { return value < 1.0 ? 2 : value < 10.0 ? 1 : 0; }

// Tab-delimited field `index` (0 proper name, 1 Bayer, 2 Flamsteed) of an auxiliary text.
LStr255 Field(LStr255 const& text, int index) {
  // Counts tabs and collects characters only while the count equals the index: index 1 of "a, tab,
  // 12, tab, x" gives "12". A text with too few tabs gives an empty string, and the last field
  // runs to the end of the text.
  LStr255 out;
  int field = 0;
  // The counter is a long because a text may hold 255 characters, a length that a UInt8 counter
  // could never pass.
  for (long i = 1; i <= text.Length(); ++i) {
    if (text[i] == '\t') {
      if (++field > index) break;
    } else if (field == index) {
      out.Append(static_cast<char>(text[i]));
    }
  }
  return out;
}

void AddStatic(TArray<TInfoAtom*>* list, UInt32 id, UInt32 group, LStr255 const& title, LStr255 const& value) {
  list->AddItem(new TStaticAtom(id, group, title, value));
}

}  // namespace

// The base class's rows come first, then these in the order of the table. An id in the table may
// still add nothing: 150, 155 and 1301 are left out when the star lacks the data.
void THTSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  TStarSelection::MakeInfoAtoms(situation, list);
  static constexpr AtomTypeT kRows[] = {1300, 160,  165,  150,  155,  1301, 2750, 2710, 2505, 2510,
                                        2730, 2740, 2720, 2500, 1320, 1325, 7100, 7110, 7120};
  for (AtomTypeT id : kRows) MakeInfoAtom(id, situation, list);
}

// Adds at most one row for the ids handled here and hands others to the base class. Static rows
// get their final text now; rows made as TSelectionAtom (1300 and 7100 to 7120) get theirs from
// GetAtomDescriptor, so both switches must agree on these ids.
void THTSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  THTStar const& star = GetRecord();
  long hip = 0, tyc1 = 0, tyc2 = 0, tyc3 = 0;
  star.GetCatalogueNumbers(fAuxText, hip, tyc1, tyc2, tyc3);
  THTStar::TDerivedQuantities derived{};
  // The derived quantities may be read only when this is true; otherwise the rows for luminosity,
  // absolute magnitude and radius show the "not defined" text.
  const bool defined = star.IsParallaxKnown() && star.GetDerivedQuantities(derived);
  bool bvKnown = false;
  const double bv = star.GetBMinusV(bvKnown);
  const LStr255 notDefined = Text(kInfoTexts, kNotDefinedText);
  char number[32];

  switch (id) {
    case 1300:
      list->AddItem(new TSelectionAtom(id, 4, Text(kInfoTexts, 70), this));
      return;
    case 160: {
      LStr255 value = Text(kInfoTexts, kNoneText);
      if (hip != 0) {
        std::snprintf(number, sizeof number, "%ld", hip);
        value = number;
      }
      AddStatic(list, id, 0, Text(kStarTexts, 1), value);
      return;
    }
    case 165: {
      LStr255 value = Text(kInfoTexts, kNoneText);
      // The third number is not tested, since GetCatalogueNumbers sets it to 1 or 2 for a star
      // without an auxiliary record even when the other numbers are 0.
      if (tyc1 != 0 && tyc2 != 0) {
        const LStr255 separator = Text(kCatalogueSeparators, 2);
        value = Text(kCataloguePrefixes, 2);
        value.Append(tyc1);
        value.Append(separator);
        value.Append(tyc2);
        value.Append(separator);
        value.Append(tyc3);
      }
      AddStatic(list, id, 0, Text(kStarTexts, 5), value);
      return;
    }
    case 150: {
      const LStr255 bayer = Field(fAuxText, 1);
      if (bayer.Length() == 0) return;
      const int letter = bayer[1] - kGreekLetterBase;
      // A designation that does not start with one of the 24 letter codes gets no row: 'A' is 65,
      // which gives -31.
      if (letter < 1 || letter > 24) return;
      AddStatic(list, id, 0, Text(kStarTexts, 2), Text(kGreekLetterNames, static_cast<SInt16>(letter)));
      return;
    }
    case 155: {
      const LStr255 flamsteed = Field(fAuxText, 2);
      if (flamsteed.Length() > 0) AddStatic(list, id, 0, Text(kStarTexts, 3), flamsteed);
      return;
    }
    case 1301: {
      // A raw parallax of 0 would make the division below fail, so such a star has no row.
      if (star.GetParallaxRaw() == 0) return;
      const double parallax = star.GetParallaxRaw() * THTStar::kParallaxUnit;
      LStr255 value;
      // The distance from the Sun, fixed for the star, whereas row 1300 follows the observer. A
      // parallax of 100 milliarcseconds gives 10 parsecs, or 32.61633 light years, passed on in
      // metres.
      UStrings::Distance2String(1000.0 / parallax * kLightYearsPerParsec * kMetresPerLightYear, 0, value, -1, 1);
      AddStatic(list, id, 4, Text(kInfoTexts, 69), value);
      return;
    }
    case 2750:
      AddStatic(list, id, 6, Text(kStarTexts, 16),
                defined ? Fill(Text(kStarTexts, 10), derived.luminosity, SizeDecimals(derived.luminosity)) : notDefined);
      return;
    case 2710:
      AddStatic(list, id, 6, Text(kStarTexts, 17),
                defined ? Fill(Text(kStarTexts, 11), derived.absoluteMagnitude, 2) : notDefined);
      return;
    case 2505:
      AddStatic(list, id, 6, Text(kInfoTexts, 64),
                defined ? Fill(Text(kStarTexts, 12), derived.radius, SizeDecimals(derived.radius)) : notDefined);
      return;
    case 2510: {
      const bool multiple = star.IsMultiple();
      const bool second = star.HasSecondMultiplicity();
      // The two flags choose among four texts: neither gives 42, only the first 43, only the
      // second 44, both 45.
      const SInt16 item = multiple ? (second ? 45 : 43) : (second ? 44 : 42);
      AddStatic(list, id, 6, Text(kStarTexts, 13), Text(kInfoTexts, item));
      return;
    }
    case 2730: {
      // Without a colour index the temperature is that of B-V 0.
      const double kelvin = TStarColours::BVToKelvin(bvKnown ? bv : 0.0);
      // Truncating first keeps the formatting from rounding up: 5777.9 shows as 5777.
      AddStatic(list, id, 6, Text(kStarTexts, 15), Fill(Text(kStarTexts, 9), std::trunc(kelvin), 0));
      return;
    }
    case 2740: {
      LStr255 value = notDefined;
      if (bvKnown) {
        std::snprintf(number, sizeof number, "%.2f", bv);
        value = number;
      }
      AddStatic(list, id, 6, Text(kStarTexts, 4), value);
      return;
    }
    case 2720: {
      // The type the catalogue gives from the star's spectrum, when it gives one: the class
      // read off the colour and the luminosity is only an estimate, and a poor one for
      // reddened or variable stars (Betelgeuse's B-V of 1.5 reads as a K3 supergiant, though
      // its spectrum is M1-M2). Stars without a catalogued type keep the estimate.
      LStr255 value = notDefined;
      if (hip != 0 && THipparcosSpectralTypes::GetSpectralType(hip, value)) {
        AddStatic(list, id, 6, Text(kStarTexts, 18), value);
        return;
      }
      // Resets the text, so that nothing a failed lookup may have left in it reaches the row.
      value = notDefined;
      if (defined) {
        bool known = false;
        // The estimate needs the luminosity, hence the test of the derived quantities; a class
        // reported as not known falls back to "not defined" as well.
        star.GetSpectralClass(derived.luminosity, known, value);
        if (!known) value = notDefined;
      }
      AddStatic(list, id, 6, Text(kStarTexts, 18), value);
      return;
    }
    case 2500: {
      // Both tables are indexed by the variability, which must therefore stay within 0 to 3. Value
      // 0 shares text 33; the others have separate texts for stars with and without a known
      // parallax.
      static constexpr SInt16 kWithParallax[] = {33, 34, 35, 36};
      static constexpr SInt16 kWithoutParallax[] = {33, 37, 38, 39};
      const int v = star.GetVariability();
      AddStatic(list, id, 6, Text(kStarTexts, 6),
                Text(kInfoTexts, star.IsParallaxKnown() ? kWithParallax[v] : kWithoutParallax[v]));
      return;
    }
    case 1320:
      AddStatic(list, id, 4, Text(kStarTexts, 7),
                Fill(Text(kStarTexts, 14), star.GetProperMotionRA() * THTStar::kProperMotionUnit / 1000.0, 4));
      return;
    case 1325:
      AddStatic(list, id, 4, Text(kStarTexts, 8),
                Fill(Text(kStarTexts, 14), star.GetProperMotionDec() * THTStar::kProperMotionUnit / 1000.0, 4));
      return;
    case 7100:
    case 7110:
    case 7120:
      // The id gives the title's item: 7100 takes 4, 7110 takes 5 and 7120 takes 6.
      list->AddItem(new TSelectionAtom(id, 4, Text(kPositionTitles, static_cast<SInt16>(4 + (id - 7100) / 10)), this));
      return;
    // This id is not in the table of MakeInfoAtoms, so the row appears only when it is asked for
    // by id.
    case 9999:
      AddStatic(list, id, 0, Text(10084, 32), Text(kInfoTexts, 90));
      return;
    default:
      TStarSelection::MakeInfoAtom(id, situation, list);
      return;
  }
}

// Supplies the text of the rows whose value depends on the situation, worked out at each call from
// the observer's place or the time.
void THTSelection::GetAtomDescriptor(UInt32 id, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) {
  THTStar const& star = GetRecord();
  switch (id) {
    case 1300: {
      const double metres = GetDistance(situation);
      if (metres == kNoDistance)
        text.Assign(kInfoTexts, kNotDefinedText);
      else
        UStrings::Distance2String(metres, 0, text, -1, 1);
      return;
    }
    case 7100:
    case 7110:
    case 7120: {
      if (star.GetParallaxRaw() == 0) {
        text.Assign(kInfoTexts, kNotDefinedText);
        return;
      }
      // Without a situation or a time no centuries are applied, so the row can still be filled.
      const double centuries = situation != nullptr && situation->GetTime() != nullptr
                                   ? situation->GetTime()->GetDynamicDecimalCenturies()
                                   : 0.0;
      TCartesian direction;
      star.GetXYZProperMotion(direction, 0, centuries);
      const double component = id == 7100 ? direction.x : id == 7110 ? direction.y : direction.z;
      const double lightYears = 1000.0 / (star.GetParallaxRaw() * THTStar::kParallaxUnit) * kLightYearsPerParsec;
      // One coordinate is the distance times that component of the direction, and it keeps its
      // sign: at 10 parsecs a component of -0.5 gives about -16.3 light years.
      UStrings::Distance2String(lightYears * component * kMetresPerLightYear, 0, text, -1, 1);
      return;
    }
    default:
      TStarSelection::GetAtomDescriptor(id, situation, text, atom, flag);
      return;
  }
}
