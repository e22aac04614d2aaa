// How a Hipparcos/Tycho star is named: from its auxiliary text, its catalogue numbers or
// its magnitude, by label mode.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarOptions.h"

namespace {

constexpr SInt16 kConstellationAbbreviations = 10055;
constexpr SInt16 kConstellationNames = 10056;
constexpr SInt16 kGreekLetterNames = 10057;
constexpr SInt16 kCatalogueSeparators = 10060;
constexpr SInt16 kTychoSeparatorItem = 2;
constexpr SInt16 kCataloguePrefixes = 10065;
constexpr SInt16 kHipparcosPrefixItem = 1;
constexpr SInt16 kTychoPrefixItem = 2;
constexpr SInt16 kTranslationContexts = 10107;
constexpr SInt16 kStarNameContextItem = 54;

constexpr int kConstellations = 88;
constexpr int kConstellationBase = 99;  // the character of constellation i is 99 + i
constexpr int kGreekLetterBase = 96;    // the code of letter i is 96 + i
constexpr int kGreekLetters = 24;

// The first four tab-delimited fields of an auxiliary text: proper name, Bayer, Flamsteed,
// constellation. What follows the fourth tab (the catalogue-number trailer) is not a field.
std::array<LStr255, 4> NameFields(LStr255 const& text) {
  std::array<LStr255, 4> fields;
  std::size_t field = 0;
  const unsigned char* bytes = text.ConstTextPtr();
  for (long i = 0; i < text.Length() && field < fields.size(); ++i) {
    if (bytes[i] == '\t')
      ++field;
    else
      fields[field].Append(static_cast<char>(bytes[i]));
  }
  return fields;
}

// " " and the constellation's name, when there is one.
void AppendConstellation(LStr255& name, LStr255 const& constellation) {
  if (constellation.Length() == 0) return;
  name.Append(' ');
  name.Append(constellation);
}

}  // namespace

void THTStar::GetCatalogueDesignation(LStr255 const& auxText, LStr255& designation) const {
  long hip = 0, tyc1 = 0, tyc2 = 0, tyc3 = 0;
  GetCatalogueNumbers(auxText, hip, tyc1, tyc2, tyc3);
  designation = "";
  if (hip != 0) {
    designation.Assign(kCataloguePrefixes, kHipparcosPrefixItem);
    designation.Append(hip);
  } else if (tyc1 == 0 && (GetRawX() != 0 || GetRawY() != 0 || GetRawZ() != 0)) {
    // Our star file numbers only its Hipparcos stars, so most of its fainter stars have no
    // catalogue number at all (nor does a record whose auxiliary text is empty: "TYC 0-n-0"
    // names no star). Such a star is designated by its J2000 position, as the USNO stars
    // are, rather than by its magnitude, which names no star either.
    TCartesian direction;
    GetXYZFloat(direction);
    direction.Normalize();
    TPolar polar(direction);
    polar.Normalize();
    long hours = 0, minutes = 0, seconds = 0, tenths = 0;
    Radians2HMS(polar.phi, &hours, &minutes, &seconds, &tenths);
    long degrees = 0, arcMinutes = 0, arcSeconds = 0;
    Radians2DMS(std::fabs(polar.theta), &degrees, &arcMinutes, &arcSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "J%02ld%02ld%02ld.%01ld%c%02ld%02ld%02ld", hours, minutes, seconds, tenths,
                  polar.theta >= 0.0 ? '+' : '-', std::labs(degrees), std::labs(arcMinutes), std::labs(arcSeconds));
    designation = text;
  } else if (tyc1 != 0) {
    GetTychoDesignation(tyc1, tyc2, tyc3, designation);
  }
}

void THTStar::GetTychoDesignation(long tyc1, long tyc2, long tyc3, LStr255& designation) {
  const LStr255 separator(kCatalogueSeparators, kTychoSeparatorItem);
  designation.Assign(kCataloguePrefixes, kTychoPrefixItem);
  designation.Append(tyc1);
  designation.Append(separator);
  designation.Append(tyc2);
  designation.Append(separator);
  designation.Append(tyc3);
}

int THTStar::GetNameFromAuxRecord(LStr255& name, SInt16 labelMode, LStr255 const& auxText, bool fullConstellation,
                                  bool translate) const {
  name = "";
  std::array<LStr255, 4> fields;
  if (auxText.Length() > 0) fields = NameFields(auxText);
  LStr255& proper = fields[0];
  LStr255 const& bayer = fields[1];
  LStr255 const& flamsteed = fields[2];
  LStr255 constellation;
  if (fields[3].Length() > 0) {
    const int index = fields[3][1] - kConstellationBase;
    if (index >= 1 && index <= kConstellations)
      constellation.Assign(fullConstellation ? kConstellationNames : kConstellationAbbreviations,
                           static_cast<SInt16>(index));
  }
  if (translate && proper.Length() > 0 && gUniversalTranslator != nullptr) {
    const LStr255 untranslated(proper);
    gUniversalTranslator->TranslateName(LStr255(kTranslationContexts, kStarNameContextItem), untranslated, proper);
  }

  LStr255 designation;
  GetCatalogueDesignation(auxText, designation);
  char magnitude[16];
  std::snprintf(magnitude, sizeof magnitude, "%.2f", GetMagnitude() * 0.01);

  switch (labelMode) {
    case TStarOptions::kBestName:
      if (proper.Length() > 0) {
        name = proper;
      } else if (bayer.Length() > 0) {
        name = bayer;
        AppendConstellation(name, constellation);
        return 1;
      } else if (flamsteed.Length() > 0) {
        name = flamsteed;
        AppendConstellation(name, constellation);
      } else if (designation.Length() > 0) {
        name = designation;
      } else {
        name = magnitude;
      }
      return 0;
    case TStarOptions::kProperName:
      name = proper;
      return 0;
    case TStarOptions::kCatalogueName:
      name = designation;
      return 0;
    case TStarOptions::kBayerName:
      if (bayer.Length() == 0) return 0;
      name = bayer;
      AppendConstellation(name, constellation);
      return 1;
    case TStarOptions::kFlamsteedName:
      if (flamsteed.Length() == 0) return 0;
      name = flamsteed;
      AppendConstellation(name, constellation);
      return 0;
    case TStarOptions::kMagnitudeLabel:
      name = magnitude;
      return 0;
    default:
      return 0;
  }
}

int THTStar::GetName(LStr255& name, TAuxillaryData* aux, TStarOptions const* options, bool fullConstellation) const {
  LStr255 text;
  GetAuxillaryRecord(text, aux);
  const SInt16 mode = options != nullptr ? options->fLabelMode : SInt16(TStarOptions::kBestName);
  return GetNameFromAuxRecord(name, mode, text, fullConstellation, true);
}

void THTStar::SpellGreekLetter(LStr255& name) {
  if (name.Length() == 0) return;
  const int letter = name[1] - kGreekLetterBase;
  if (letter < 1 || letter > kGreekLetters) return;
  LStr255 spelled(kGreekLetterNames, static_cast<SInt16>(letter));
  spelled.Append(LStr255(name.ConstTextPtr() + 1, static_cast<UInt8>(name.Length() - 1)));
  name = spelled;
}
