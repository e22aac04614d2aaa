/*
 * Sets a graph's preferences to factory values and moves them to and from a value list. Reading
 * goes member by member over whatever the object already holds, so a partial list changes just the
 * entries it contains. Writing stores fifteen entries under the same keys, while the curve colours
 * stay outside both directions. A new stored preference needs a factory value, a key, a read and a
 * write.
 */
#include "analysis/graph/TConjunctionPrefs.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// The numbers are item positions in the key string list and so part of the stored format: a new
// key goes after 15, or existing entries would be read as something else.
enum Key : SInt16 {
  kFontNameKey = 1, kFontSizeKey, kBrightnessKey, kShowLabelsKey, kDimLabelsKey, kDimFactorKey, kShowGridKey,
  kDarkBackgroundKey, kGridColourKey, kFillColourKey, kShowSizesKey, kFillUnderMaximaKey, kShowDaylightKey,
  kGraphModeKey, kVerticalScaleKey
};

constexpr RGBColor kFactoryCurveColours[13] = {
    {65535, 65535, 65535}, {65535, 0, 0},      {0, 65535, 0},         {0, 0, 65535},
    {0, 65535, 65535},     {65535, 65535, 0},  {37000, 37000, 37000}, {49152, 49152, 49152},
    {65535, 52428, 39321}, {26214, 13107, 0},  {0, 0, 0},
    // Selections 11 and 12: orange and violet, apart from the others on either background.
    {65535, 32768, 0},     {39321, 26214, 65535}};

// The member is the starting value and is assigned when GetBoolean reports success, so a missing
// key leaves it alone.
void ReadBool(const TValueList& list, SInt16 key, bool& member) {
  unsigned char value = member ? 1 : 0;
  if (list.GetBoolean(kConjunctionPrefsKeys, key, value)) member = value != 0;
}

}  // namespace

void TConjunctionPrefs::FactoryDefaultPrefs() {
  SetFontName(LStr255("Verdana"));
  SetFontSize(10);
  fBrightness = 400;
  fShowLabels = true;
  fDimLabels = false;
  fDimFactor = 0.5;
  fShowGrid = true;
  fDarkBackground = true;
  fGridColour = {0x3333, 0x4444, 0x9999};
  fFillColour = {0x1111, 0x2222, 0x5555};
  // The value list does not carry these colours, so reading stored preferences leaves them as they
  // were set here or by the program since.
  for (int i = 0; i < 13; ++i) fCurveColours[i] = kFactoryCurveColours[i];
  fShowSizes = true;
  fFillUnderMaxima = true;
  fShowDaylight = true;
  fGraphMode = kGraphAltitude;
  fVerticalScale = 1;
}

void TConjunctionPrefs::ReadFromValueList(const TValueList& list) {
  LStr255 name;
  // An empty stored name is passed over, which keeps the present font.
  if (list.Get(kConjunctionPrefsKeys, kFontNameKey, name) && name.Length() > 0) SetFontName(name);
  SInt32 size = SInt32(GetFontSize());
  if (list.GetInt32(kConjunctionPrefsKeys, kFontSizeKey, size)) SetFontSize(size);
  // Calls like this one write straight into the member and ignore the result; they rely on the
  // getter leaving its target untouched when the key is missing.
  list.GetInt32(kConjunctionPrefsKeys, kBrightnessKey, fBrightness);
  ReadBool(list, kShowLabelsKey, fShowLabels);
  ReadBool(list, kDimLabelsKey, fDimLabels);
  list.GetDouble(kConjunctionPrefsKeys, kDimFactorKey, fDimFactor);
  ReadBool(list, kShowGridKey, fShowGrid);
  ReadBool(list, kDarkBackgroundKey, fDarkBackground);
  list.GetRGB(kConjunctionPrefsKeys, kGridColourKey, &fGridColour);
  list.GetRGB(kConjunctionPrefsKeys, kFillColourKey, &fFillColour);
  ReadBool(list, kShowSizesKey, fShowSizes);
  ReadBool(list, kFillUnderMaximaKey, fFillUnderMaxima);
  ReadBool(list, kShowDaylightKey, fShowDaylight);
  list.GetInt32(kConjunctionPrefsKeys, kGraphModeKey, fGraphMode);
  list.GetInt32(kConjunctionPrefsKeys, kVerticalScaleKey, fVerticalScale);
}

void TConjunctionPrefs::WriteToValueList(TValueList& list) const {
  LStr255 name;
  GetFontName(name);
  list.Set(kConjunctionPrefsKeys, kFontNameKey, name, 0);
  list.SetInt32(kConjunctionPrefsKeys, kFontSizeKey, SInt32(GetFontSize()), 0);
  list.SetInt32(kConjunctionPrefsKeys, kBrightnessKey, fBrightness, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kShowLabelsKey, fShowLabels, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kDimLabelsKey, fDimLabels, 0);
  list.SetDouble(kConjunctionPrefsKeys, kDimFactorKey, fDimFactor, 1, 18, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kShowGridKey, fShowGrid, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kDarkBackgroundKey, fDarkBackground, 0);
  list.SetRGB(kConjunctionPrefsKeys, kGridColourKey, &fGridColour, 0);
  list.SetRGB(kConjunctionPrefsKeys, kFillColourKey, &fFillColour, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kShowSizesKey, fShowSizes, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kFillUnderMaximaKey, fFillUnderMaxima, 0);
  list.SetBoolean(kConjunctionPrefsKeys, kShowDaylightKey, fShowDaylight, 0);
  list.SetInt32(kConjunctionPrefsKeys, kGraphModeKey, fGraphMode, 0);
  list.SetInt32(kConjunctionPrefsKeys, kVerticalScaleKey, fVerticalScale, 0);
}
