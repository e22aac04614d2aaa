#pragma once
// TValueRecord: the values of the charted objects of a graphing engine at one time, in
// memory only. Slot i of each per-object array (0 to 11) belongs to selection number i + 1.

#include "platform/MacTypes.h"

constexpr int kMaxChartedObjects = 12;
// The half size of an object that reports no size (radians).
constexpr float kNoHalfSize = -999.0f;

struct TValueRecord {
  double fJulianDate = 0.0;  // UT
  SInt32 fMode = 0;          // the graph mode the record was computed in
  float fMaximum = 0.0f;     // the largest value of the record
  float fMinimum = 0.0f;     // the smallest
  float fValue[kMaxChartedObjects] = {};
  float fMaxHalfSize = 0.0f;  // the largest half size, never below 0 (radians)
  float fHalfSize[kMaxChartedObjects] = {};  // half the apparent diameter (radians)
  bool fOcculted[kMaxChartedObjects] = {};       // hidden behind its parent body
  bool fTransiting[kMaxChartedObjects] = {};     // in front of its parent's disc
  bool fInShadow[kMaxChartedObjects] = {};       // inside its parent's shadow
  bool fCastingShadow[kMaxChartedObjects] = {};  // its shadow falls on its parent
  RGBColor fSkyColour = {0, 0, 0};               // the observer's sky at that time
};
