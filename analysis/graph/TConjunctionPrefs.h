#pragma once
// TConjunctionPrefs: the preferences of a graph, what its engine computes and how the graph
// is drawn. Stored in a value list under the keys of string list 10115, items 1 to 15; the
// curve colours are not stored.

#include "platform/MacTypes.h"
#include "render/TFontFace.h"

class TValueList;

// Graph modes: the value of each charted object (see TGraphingEngine).
enum EGraphMode : SInt32 {
  kGraphSeparation = 1,  // radians from selection 1
  kGraphAltitude = 2,    // radians above the horizon
  kGraphMagnitude = 3,   // minus the apparent magnitude
  kGraphDistance = 4,    // AU from the observer
  kGraphElongation = 5,  // signed ecliptic angle from selection 1, radians
  kGraphSizes = 6        // a constant: only the apparent sizes show
};

constexpr SInt16 kConjunctionPrefsKeys = 10115;

class TConjunctionPrefs : public TFontFace {
 public:
  TConjunctionPrefs() { FactoryDefaultPrefs(); }

  void FactoryDefaultPrefs();
  // A key that is missing leaves its member as it is.
  void ReadFromValueList(const TValueList& list);
  void WriteToValueList(TValueList& list) const;

  SInt32 fBrightness = 400;  // the options dialog's brightness slider
  bool fShowLabels = true;
  bool fDimLabels = false;
  double fDimFactor = 0.5;
  bool fShowGrid = true;
  bool fDarkBackground = true;
  RGBColor fGridColour = {0x3333, 0x4444, 0x9999};
  RGBColor fFillColour = {0x1111, 0x2222, 0x5555};
  // The curve of selection number i (1 to 12) is drawn in entry i; entry 0 is white.
  RGBColor fCurveColours[13] = {};
  bool fShowSizes = true;
  bool fFillUnderMaxima = true;
  bool fShowDaylight = true;
  SInt32 fGraphMode = kGraphAltitude;
  SInt32 fVerticalScale = 1;  // 1 linear, 2 square root
};
