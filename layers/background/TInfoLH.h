#pragma once
// The handler of the on-screen information (identifier and drawing order 60000: drawn after
// every other layer). It owns the scrap and default info option sets and keeps the format
// strings of the info lines, its preferences; each situation gets a TInfoLayer.
//
// Format strings (factory texts: string list 10036; preference keys: string list 10102) hold
// numbered placeholders "@1", "@2" that the lines fill; the date lines are date templates
// ("YYYY", "MM", "DD", "hh", "mm", "ss", "pp").

#include "foundation/strings/LString.h"
#include "layers/TLayerHandler.h"

constexpr SInt32 kInfoLayerID = 60000;

class TInfoLH : public TLayerHandler {
 public:
  TInfoLH();
  ~TInfoLH() override;

  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();

  TLayer* CreateNewLayer(TSituation* situation) override;

  // ---- preferences: the format strings
  void FactoryDefaultPrefs() override;
  // A missing or empty value leaves its string as it is.
  void ReadPrefsFromValueList(TValueList* prefs) override;
  void WritePrefsToValueList(TValueList* prefs) override;

  LStr255 fLocationAltitudeFormat;    // "@1" name, "@2" elevation
  LStr255 fLocationFormat;            // "@1" name, "@2" elevation
  LStr255 fLatLongFormat;             // "@1" longitude, "@2" latitude
  LStr255 fLocalTimeFormat;           // a date template
  LStr255 fSiderealTimeFormat;        // "@1" local sidereal time
  LStr255 fStationaryLocationFormat;  // "@x" "@y" "@z" "@r" "@t" "@p"
  LStr255 fUniversalTimeFormat;       // a date template
  LStr255 fJulianDateFormat;          // "@1" Julian date, "@2" delta T (seconds)
  LStr255 fRADecFormat;               // kept and stored; the gaze line reads its own text
  LStr255 fFieldOfViewFormat;         // "@1" field of view
  LStr255 fLimitingMagnitudeFormat;   // "@1" magnitude
  LStr255 fSelectionDistanceFormat;   // "@1" distance, "@2" name
  LStr255 fSunDistanceFormat;         // "@1" distance
};
