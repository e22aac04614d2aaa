#pragma once
// How the Hertzsprung-Russell diagram looks: one set for the whole program, kept with the
// application's preferences under the keys of string list 10079.

#include "platform/MacTypes.h"
#include "render/TFontFace.h"

class TValueList;

class THRDiagramPrefs {
 public:
  // Labels of the horizontal axis.
  enum ColourAxis : SInt32 { kBMinusVAxis = 1, kSpectralClassAxis = 2, kTemperatureAxis = 3 };
  static constexpr short kKeyStrings = 10079;

  // The one set, made on first use (its fields unset until factory values or stored ones
  // are applied).
  static THRDiagramPrefs& GetInstance();

  void FactoryDefaultPrefs();
  // A missing key leaves its field as it was; the font only when both name and size are there.
  void ReadFromValueList(TValueList* list);
  void WriteToValueList(TValueList* list) const;

  bool fSpareFlag = false;
  bool fAbsoluteMagnitudes = true;
  TFontFace fFont;
  double fMaxBMinusV = 2.6;
  double fMinBMinusV = -0.6;
  bool fFitMagnitudeRange = false;
  double fFaintestMagnitude = 15.0;
  double fBrightestMagnitude = -11.0;
  SInt32 fStarBrightness = 400;  // thousandths of the star-size unit
  bool fShowLabels = true;
  bool fDimLabels = false;
  double fDimFactor = 0.5;
  bool fShowGrid = true;
  SInt32 fColourAxis = kTemperatureAxis;
  bool fShowMainSequence = false;
  bool fShowRegionLabels = false;
  RGBColor fLabelColour{65535, 43690, 30583};
  SInt32 fMarkerSize = 6;  // pixels
  RGBColor fMarkerColour{65535, 0, 0};

 private:
  THRDiagramPrefs() = default;
};
