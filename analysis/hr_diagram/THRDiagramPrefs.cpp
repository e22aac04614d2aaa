/*
 * Holds the diagram's settings in one shared instance and carries them to and from a value list.
 * Settings are stored under item numbers of the kKeyStrings list, and ReadFromValueList and
 * WriteToValueList must agree on each number, or a value comes back as a different setting.
 * Reading changes only what the list supplies, so values set beforehand by FactoryDefaultPrefs
 * remain for missing items.
 */
#include "analysis/hr_diagram/THRDiagramPrefs.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr short kKeys = THRDiagramPrefs::kKeyStrings;
constexpr char kFixed = 1;
constexpr short kDecimals = 18;

void ReadFlag(TValueList* list, short item, bool& flag) {
  // Read into a local first, so that a missing item leaves the caller's setting as it was; the
  // other readers here work the same way.
  unsigned char value = 0;
  if (list->GetBoolean(kKeys, item, value)) flag = value != 0;
}

void ReadNumber(TValueList* list, short item, double& number) {
  double value = 0.0;
  if (list->GetDouble(kKeys, item, value)) number = value;
}

void ReadInteger(TValueList* list, short item, SInt32& number) {
  SInt32 value = 0;
  if (list->GetInt32(kKeys, item, value)) number = value;
}

void ReadColour(TValueList* list, short item, RGBColor& colour) {
  RGBColor value{};
  if (list->GetRGB(kKeys, item, &value)) colour = value;
}

}  // namespace

THRDiagramPrefs& THRDiagramPrefs::GetInstance() {
  // Created on the first call and never deleted, so the reference stays valid even for code that
  // runs during program exit.
  static THRDiagramPrefs* sSingleInstance = new THRDiagramPrefs;
  return *sSingleInstance;
}

void THRDiagramPrefs::FactoryDefaultPrefs() {
  fSpareFlag = false;
  fAbsoluteMagnitudes = true;
  fFont.SetFontName(LStr255("Verdana"));
  fFont.SetFontSize(12);
  // These limits leave 0.1 beyond the outermost B-V labels, -0.5 and 2.5.
  fMaxBMinusV = 2.6;
  fMinBMinusV = -0.6;
  fFitMagnitudeRange = false;
  // The faintest limit is the larger number. Both limits apply only while the range is not fitted
  // to the stars.
  fFaintestMagnitude = 15.0;
  fBrightestMagnitude = -11.0;
  fStarBrightness = 400;
  fShowLabels = true;
  fDimLabels = false;
  fDimFactor = 0.5;
  fShowGrid = true;
  fColourAxis = kTemperatureAxis;
  fShowMainSequence = false;
  fShowRegionLabels = false;
  // Colour components run from 0 to 65535, so this is full red with two thirds green and a little
  // under half blue.
  fLabelColour = RGBColor{65535, 43690, 30583};
  fMarkerSize = 6;
  fMarkerColour = RGBColor{65535, 0, 0};
}

void THRDiagramPrefs::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  ReadFlag(list, 2, fSpareFlag);
  ReadFlag(list, 3, fAbsoluteMagnitudes);
  LStr255 fontName;
  SInt32 fontSize = 0;
  // Name and size are taken only as a pair; if either is missing, the current font stays whole.
  if (list->Get(kKeys, 4, fontName) && list->GetInt32(kKeys, 5, fontSize)) {
    fFont.SetFontName(fontName);
    fFont.SetFontSize(fontSize);
  }
  ReadNumber(list, 6, fMaxBMinusV);
  ReadNumber(list, 7, fMinBMinusV);
  ReadFlag(list, 8, fFitMagnitudeRange);
  ReadNumber(list, 9, fFaintestMagnitude);
  ReadNumber(list, 10, fBrightestMagnitude);
  ReadInteger(list, 11, fStarBrightness);
  ReadFlag(list, 12, fShowLabels);
  ReadFlag(list, 13, fDimLabels);
  ReadNumber(list, 14, fDimFactor);
  ReadFlag(list, 15, fShowGrid);
  // Stored without a range check; the pane and the options panel treat an unknown axis as B-V.
  ReadInteger(list, 16, fColourAxis);
  ReadFlag(list, 17, fShowMainSequence);
  ReadFlag(list, 18, fShowRegionLabels);
  // Item 19 is passed over both here and in WriteToValueList, so the numbers after it must not be
  // closed up.
  ReadColour(list, 20, fLabelColour);
  ReadInteger(list, 21, fMarkerSize);
  ReadColour(list, 22, fMarkerColour);
}

void THRDiagramPrefs::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  list->SetBoolean(kKeys, 2, fSpareFlag, 0);
  list->SetBoolean(kKeys, 3, fAbsoluteMagnitudes, 0);
  LStr255 fontName;
  fFont.GetFontName(fontName);
  list->Set(kKeys, 4, fontName, 0);
  list->SetInt32(kKeys, 5, SInt32(fFont.GetFontSize()), 0);
  list->SetDouble(kKeys, 6, fMaxBMinusV, kFixed, kDecimals, 0);
  list->SetDouble(kKeys, 7, fMinBMinusV, kFixed, kDecimals, 0);
  list->SetBoolean(kKeys, 8, fFitMagnitudeRange, 0);
  list->SetDouble(kKeys, 9, fFaintestMagnitude, kFixed, kDecimals, 0);
  list->SetDouble(kKeys, 10, fBrightestMagnitude, kFixed, kDecimals, 0);
  list->SetInt32(kKeys, 11, fStarBrightness, 0);
  list->SetBoolean(kKeys, 12, fShowLabels, 0);
  list->SetBoolean(kKeys, 13, fDimLabels, 0);
  list->SetDouble(kKeys, 14, fDimFactor, kFixed, kDecimals, 0);
  list->SetBoolean(kKeys, 15, fShowGrid, 0);
  list->SetInt32(kKeys, 16, fColourAxis, 0);
  list->SetBoolean(kKeys, 17, fShowMainSequence, 0);
  list->SetBoolean(kKeys, 18, fShowRegionLabels, 0);
  list->SetRGB(kKeys, 20, &fLabelColour, 0);
  list->SetInt32(kKeys, 21, fMarkerSize, 0);
  list->SetRGB(kKeys, 22, &fMarkerColour, 0);
}
