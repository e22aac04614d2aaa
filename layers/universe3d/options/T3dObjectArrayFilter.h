#pragma once
// The settings of the 3D galaxy layer options that decide which galaxies are drawn and which
// are highlighted: a distance limit, an optional range of absolute magnitude, and a
// highlight in a colour of the members of chosen filaments, groups or types.
//
// Value list: the option set's keys of string list 10130 (distance limit 5, range on 18,
// low 19, high 20, highlight on 16, mode 17, colour 21, then the type 7, group 8 and
// filament 6 lists). Stream (big-endian): distance limit, range on, low, high, highlight on,
// mode, then the filament, type and group lists; the colour is not part of it.

#include "document/TStateList.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class LStream;
class TOptions;
class TValueList;

// The key texts of the 3D layer settings (string list 10130).
constexpr SInt16 k3dKeyStrings = 10130;
enum : SInt16 {
  k3dShowImagesKey = 1,
  k3dMaxLabelsKey = 2,
  k3dSizeScaleKey = 3,
  k3dMagnitudeOffsetKey = 4,
  k3dDistanceLimitKey = 5,
  k3dFilamentListKey = 6,
  k3dTypeListKey = 7,
  k3dGroupListKey = 8,
  k3dBoxAroundDatasetKey = 9,
  k3dGalaxyBrightnessKey = 10,
  k3dScaleLabelsKey = 11,
  k3dHighlightOnKey = 16,
  k3dHighlightModeKey = 17,
  k3dMagnitudeRangeOnKey = 18,
  k3dMagnitudeRangeLowKey = 19,
  k3dMagnitudeRangeHighKey = 20,
  k3dHighlightColourKey = 21,
  k3dOutlineChunksKey = 22,
  k3dDrawSetBoxesKey = 23,
  k3dDrawSetNamesKey = 24,
  k3dFamilyNameKey = 25,
  k3dColourSaturationKey = 27,
  k3dRenderBrightnessKey = 28,
  k3dParticleFactorKey = 29,
};

class T3dObjectArrayFilter {
 public:
  // Which list the highlight tests.
  enum : SInt32 { kHighlightFilaments = 1, kHighlightFilaments2 = 2, kHighlightFilaments3 = 3, kHighlightGroups = 4,
                  kHighlightTypes = 5 };
  static constexpr double kDefaultDistanceLimit = 2.5e8;  // light-years
  static constexpr double kDefaultRangeLow = -20.0;
  static constexpr double kDefaultRangeHigh = -15.0;
  static constexpr RGBColor kDefaultHighlightColour{65535, 65535, 0};

  T3dObjectArrayFilter();
  virtual ~T3dObjectArrayFilter();

  // The fields of the defaults, the three lists left as they are.
  void UseFactoryDefaults();

  void ReadFromValueList(TValueList* list, const TOptions& options);
  void WriteToValueList(TValueList* list, const TOptions& options) const;
  void ReadFromStream(LStream* stream);
  void WriteToStream(LStream* stream) const;

  // Whether a galaxy of that absolute magnitude passes the magnitude range.
  bool IsMagnitudeDrawn(double absoluteMagnitude) const;
  // Whether a galaxy of that filament, group and type is highlighted.
  bool IsHighlighted(SInt32 filament, SInt32 group, SInt32 type) const;

  void SetHighlightColour(const RGBColor& colour);

  double fDistanceLimit = kDefaultDistanceLimit;
  bool fMagnitudeRangeOn = false;
  double fMagnitudeRangeLow = kDefaultRangeLow;
  double fMagnitudeRangeHigh = kDefaultRangeHigh;
  bool fHighlightOn = true;
  SInt32 fHighlightMode = kHighlightFilaments;
  RGBColor fHighlightColour = kDefaultHighlightColour;
  TOpenGLColour fHighlightDrawingColour;  // the same colour as floats; never stored
  TStateList fFilamentList;
  TStateList fTypeList;
  TStateList fGroupList;
};
