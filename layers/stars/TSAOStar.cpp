/*
 * Gives typed access to a star held as 36 big-endian bytes, and derives its spectral class and
 * names from them. The getters decode from fBytes on each call and nothing is cached, so a setter
 * takes effect at once. Names combine the record with an auxiliary text that the caller keeps. The
 * value-list methods store the raw integers under matching keys, so the stored fields come back
 * bit for bit.
 */
#include "layers/stars/TSAOStar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/TStarOptions.h"
#include "selection/TSelection.h"

namespace {

// Raw 1073741824 is 0.5. The range runs from -1 to just under 1, because a signed 32-bit integer
// cannot hold +2^31.
constexpr double kFixedPoint = 2147483648.0;  // 2^31
constexpr SInt16 kSpectralNames = 10043;
constexpr SInt16 kCatalogueNames = 10001;
constexpr SInt16 kNoNumberName = 5;
constexpr SInt16 kNumberPrefix = 6;
constexpr SInt16 kConstellationAbbreviations = 10055;
constexpr SInt16 kConstellationNames = 10056;
constexpr SInt16 kTranslationContexts = 10107;
constexpr SInt16 kStarNameContextItem = 54;
// The constellation is one byte: 100 gives entry 1 and 187 gives entry 88.
constexpr int kConstellationBase = 99;

// Both value-list methods build their labels here, which keeps the keys for writing and reading
// the same.
LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
  return key;
}

std::array<LStr255, 4> NameFields(LStr255 const& text) {
  std::array<LStr255, 4> fields;
  std::size_t field = 0;
  // The bound on field stops the loop at a fourth tab, before it could index past the array. Empty
  // fields keep their place: tab, 'a', tab, tab, 'd' gives no proper name, Bayer "a", no Flamsteed
  // number and constellation byte 'd'.
  for (long i = 1; i <= text.Length() && field < fields.size(); ++i) {
    if (text[i] == '\t')
      ++field;
    else
      fields[field].Append(static_cast<char>(text[i]));
  }
  return fields;
}

}  // namespace

SInt32 TSAOStar::GetRawX() const { return GetBigEndianS32(fBytes.data()); }
SInt32 TSAOStar::GetRawY() const { return GetBigEndianS32(fBytes.data() + 4); }
SInt32 TSAOStar::GetRawZ() const { return GetBigEndianS32(fBytes.data() + 8); }
// Signed, so that stars brighter than magnitude 0 fit: -146 means -1.46.
SInt16 TSAOStar::GetMagnitude() const { return GetBigEndianS16(fBytes.data() + 12); }
SInt16 TSAOStar::GetShownHundredths() const { return GetBigEndianS16(fBytes.data() + 16); }
SInt32 TSAOStar::GetKeptValue() const { return GetBigEndianS32(fBytes.data() + 20); }
SInt32 TSAOStar::GetSAONumber() const { return GetBigEndianS32(fBytes.data() + 24); }
UInt16 TSAOStar::GetKeptWord() const { return GetBigEndianU16(fBytes.data() + 28); }
SInt16 TSAOStar::GetWholeNumber() const { return GetBigEndianS16(fBytes.data() + 30); }
SInt16 TSAOStar::GetFirstThousandths() const { return GetBigEndianS16(fBytes.data() + 32); }
SInt16 TSAOStar::GetSecondThousandths() const { return GetBigEndianS16(fBytes.data() + 34); }

void TSAOStar::GetXYZFloat(TCartesian& out) const {
  out = TCartesian(GetRawX() / kFixedPoint, GetRawY() / kFixedPoint, GetRawZ() / kFixedPoint);
}

void TSAOStar::SetXYZ(TCartesian const& direction) {
  const double v[3] = {direction.x, direction.y, direction.z};
  for (int i = 0; i < 3; ++i) {
    // A component of exactly 1.0 scales to 2147483648, one more than SInt32 can hold, and is cut
    // to 2147483647; converting it unclamped would be undefined. The vector is not normalized
    // here, so callers must pass a unit one.
    const double scaled = std::clamp(std::round(v[i] * kFixedPoint), -2147483648.0, 2147483647.0);
    PutBigEndianS32(fBytes.data() + 4 * i, static_cast<SInt32>(scaled));
  }
}

void TSAOStar::SetMagnitude(SInt16 hundredths) { PutBigEndianS16(fBytes.data() + 12, hundredths); }
void TSAOStar::SetSAONumber(SInt32 number) { PutBigEndianS32(fBytes.data() + 24, number); }

void TSAOStar::GetSpectralClass(LStr255& shortCode, LStr255& longName) const {
  // Code 52 splits into 5 and 2, which gives "G2" and entry 6 of the long names.
  const int code = GetSpectralCode();
  const int t = code / 10;
  const int u = code % 10;
  // Starts as two blanks, which is what codes from 180 up return.
  char text[3] = {' ', ' ', 0};
  // The leading blank lines the letters up with the tens digit, so 1 finds 'O' and 9 finds 'C'.
  static constexpr char kClassLetters[] = " OBAFGKMSC";
  // Indexed by code minus 161, from "Na" at 161 to "MD" at 172. A new entry needs the range test
  // below changed with it.
  static constexpr const char* kOddClasses[] = {"Na", "Nb", "Np", "Oa", "Ob", "Oc", "Oe", "Bp", "Be", "GK", "FG", "MD"};
  // The ten lowest codes share "WR" and entry 1, which is why the lettered classes start at entry
  // 2.
  if (code <= 9) {
    text[0] = 'W';
    text[1] = 'R';
    longName.Assign(kSpectralNames, 1);
  } else if (code <= 99) {
    text[0] = kClassLetters[t];
    text[1] = static_cast<char>('0' + u);
    longName.Assign(kSpectralNames, static_cast<SInt16>(t + 1));
  } else if (code == 100) {
    text[0] = 'W';
    text[1] = 'N';
  } else if (code <= 109) {
    text[0] = 'W';
    text[1] = 'C';
  } else if (code <= 139) {
    // The tens digit picks the letter and the units digit follows: 115 is "P5", 125 is "N5" and
    // 135 is "R5".
    text[0] = code <= 119 ? 'P' : code <= 129 ? 'N' : 'R';
    text[1] = static_cast<char>('0' + u);
  } else if (code <= 143) {
    text[0] = 'M';
    // 140 to 143 give "Ma" to "Md"; the branch after it turns 144 to 149 into "M4" to "M9".
    text[1] = static_cast<char>('a' + (code - 140));
  } else if (code <= 149) {
    text[0] = 'M';
    text[1] = static_cast<char>('0' + u);
  } else if (code <= 159) {
    text[0] = 'P';
    text[1] = 'e';
  } else if (code >= 161 && code <= 172) {
    text[0] = kOddClasses[code - 161][0];
    text[1] = kOddClasses[code - 161][1];
  } else if (code < 180) {
    // 160 and 173-179: no class letter is given; a blank, then the digit.
    text[1] = static_cast<char>('0' + u);
  }
  shortCode.Assign(text);
}

int TSAOStar::GetNameFromAuxRecord(LStr255& name, SInt16 labelMode, LStr255 const& auxText, bool fullConstellation,
                                   bool translate) const {
  // Cleared first, so a mode without data leaves an empty name. GetUserFormattedName relies on
  // that to fall back to the best name.
  name = "";
  std::array<LStr255, 4> fields;
  if (auxText.Length() > 0) fields = NameFields(auxText);
  LStr255& proper = fields[0];
  LStr255 const& bayer = fields[1];
  LStr255 const& flamsteed = fields[2];
  LStr255 constellation;
  if (fields[3].Length() > 0) {
    // 'd' is 100 and gives entry 1. A byte outside 1 to 88 after the subtraction leaves the
    // constellation empty, and the name then stands alone.
    const int index = fields[3][1] - kConstellationBase;
    if (index >= 1 && index <= 88)
      constellation.Assign(fullConstellation ? kConstellationNames : kConstellationAbbreviations,
                           static_cast<SInt16>(index));
  }
  if (translate && proper.Length() > 0 && gUniversalTranslator != nullptr) {
    // The translator writes its result into proper, so the source text is copied beforehand.
    const LStr255 untranslated(proper);
    gUniversalTranslator->TranslateName(LStr255(kTranslationContexts, kStarNameContextItem), untranslated, proper);
  }
  LStr255 catalogue;
  // The value -999 selects a fixed text; any other number is appended to the prefix entry.
  if (GetSAONumber() == kNoSAONumber) {
    catalogue.Assign(kCatalogueNames, kNoNumberName);
  } else {
    catalogue.Assign(kCatalogueNames, kNumberPrefix);
    catalogue.Append(static_cast<long>(GetSAONumber()));
  }
  char magnitude[16];
  std::snprintf(magnitude, sizeof magnitude, "%.2f", GetMagnitude() * 0.01);
  // Adds a blank and the constellation only when there is one, so a name never ends in a stray
  // blank from here.
  auto withConstellation = [&](LStr255 const& first) {
    name = first;
    if (constellation.Length() > 0) {
      name.Append(' ');
      name.Append(constellation);
    }
  };
  switch (labelMode) {
    // Tries proper name, Bayer, Flamsteed, catalogue name and finally magnitude, taking the first
    // that is not empty. Only the Bayer case returns 1, which callers use to decide on spelling
    // out the Greek letter.
    case TStarOptions::kBestName:
      if (proper.Length() > 0) {
        name = proper;
      } else if (bayer.Length() > 0) {
        withConstellation(bayer);
        return 1;
      } else if (flamsteed.Length() > 0) {
        withConstellation(flamsteed);
      } else if (catalogue.Length() > 0) {
        name = catalogue;
      } else {
        name = magnitude;
      }
      return 0;
    case TStarOptions::kProperName:
      name = proper;
      return 0;
    case TStarOptions::kCatalogueName:
      name = catalogue;
      return 0;
    case TStarOptions::kBayerName:
      // Returns 0 with an empty name, so the caller does not try to spell out a letter that is not
      // there.
      if (bayer.Length() == 0) return 0;
      withConstellation(bayer);
      return 1;
    case TStarOptions::kFlamsteedName:
      if (flamsteed.Length() > 0) withConstellation(flamsteed);
      return 0;
    case TStarOptions::kMagnitudeLabel:
      name = magnitude;
      return 0;
    // An unknown mode acts like a missing name: empty text and 0.
    default:
      return 0;
  }
}

void TSAOStar::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  // The position goes out as its three raw integers; passing it through floating point could
  // change the last bits, and with them the selection's key.
  TIntegerCartesian(GetRawX(), GetRawY(), GetRawZ()).WriteToValueList(list, Key(4, number));
  list->SetInt16(Key(12, number), GetMagnitude(), 0);
  list->SetUInt8(Key(17, number), GetSpectralCode(), 0);
  list->SetInt16(Key(18, number), GetShownHundredths(), 0);
  list->SetInt32(Key(5, number), GetKeptValue(), 0);
  list->SetInt32(Key(19, number), GetSAONumber(), 0);
  list->SetUInt16(Key(20, number), GetKeptWord(), 0);
  list->SetInt16(Key(21, number), GetWholeNumber(), 0);
  list->SetInt16(Key(22, number), GetFirstThousandths(), 0);
  list->SetInt16(Key(23, number), GetSecondThousandths(), 0);
}

bool TSAOStar::ReadFromValueList(TValueList const& list, long number) {
  TIntegerCartesian position;
  // Fields are collected in locals and copied only after the last one is found, which is how a
  // failed read leaves fBytes alone.
  SInt16 magnitude = 0, shown = 0, whole = 0, first = 0, second = 0;
  UInt8 spectral = 0;
  SInt32 kept = 0, sao = 0;
  UInt16 word = 0;
  if (!position.ReadFromValueList(const_cast<TValueList*>(&list), Key(4, number)) ||
      !list.GetInt16(Key(12, number), magnitude) || !list.GetUInt8(Key(17, number), spectral) ||
      !list.GetInt16(Key(18, number), shown) || !list.GetInt32(Key(5, number), kept) ||
      !list.GetInt32(Key(19, number), sao) || !list.GetUInt16(Key(20, number), word) ||
      !list.GetInt16(Key(21, number), whole) || !list.GetInt16(Key(22, number), first) ||
      !list.GetInt16(Key(23, number), second))
    return false;
  // From here on nothing can fail. The reserved bytes at 15, 18 and 19 keep their earlier content,
  // which is zero in a new record.
  PutBigEndianS32(fBytes.data(), position.x);
  PutBigEndianS32(fBytes.data() + 4, position.y);
  PutBigEndianS32(fBytes.data() + 8, position.z);
  SetMagnitude(magnitude);
  SetSpectralCode(spectral);
  PutBigEndianS16(fBytes.data() + 16, shown);
  PutBigEndianS32(fBytes.data() + 20, kept);
  SetSAONumber(sao);
  PutBigEndianU16(fBytes.data() + 28, word);
  PutBigEndianS16(fBytes.data() + 30, whole);
  PutBigEndianS16(fBytes.data() + 32, first);
  PutBigEndianS16(fBytes.data() + 34, second);
  return true;
}
