#pragma once
// TRenderableObjectOptions: the common base of the colour options of point-like sky objects
// (the star colours and the planet colours). It holds the curve that turns an object's
// brightness above the limit magnitude into the diameter, in pixels, of the dot drawn for
// it, and the settings both kinds of colour options share. The subclasses keep the settings
// in value lists and build their colours from them.
//
// The curve: with t the brightness above the limit, L - m, as a fraction of the magnitude
// range (clamped to 0..1), the diameter runs from the minimum to the maximum along a blend
// of the straight line t and the smooth step 3t^2 - 2t^3. Dark colours get slightly larger
// dots (up to 2 pixels), and printouts scale dots to the printer's resolution.
//
// Main thread only.

#include "render/TOpenGLColour.h"

class TScenePrintInfo;
class TValueList;

class TRenderableObjectOptions {
 public:
  static constexpr double kDefaultMinPixelDiameter = 0.1;  // pixels
  static constexpr double kDefaultMaxPixelDiameter = 9.0;  // pixels
  static constexpr double kDefaultMagnitudeRange = 16.0;   // magnitudes
  static constexpr double kDefaultCurveWeight = 0.8;
  static constexpr double kDefaultColourSaturation = 0.5;
  // Dots below this diameter (pixels) grow for dark colours, up to it.
  static constexpr double kColourBoostLimit = 2.0;

  TRenderableObjectOptions();

  // The factory values of the curve, the saturation and the colours-off flag; the colour is
  // left as it is.
  virtual void UseFactoryDefaults();
  virtual void ReadFromValueList(TValueList* list) = 0;
  virtual void WriteToValueList(TValueList* list) = 0;
  // The dot diameter in pixels of an object of magnitude m at limit magnitude L; colour
  // (may be null) is the object's colour; scene (may be null) tells whether it prints.
  virtual double Magnitude2PixelDiameter(TScenePrintInfo const* scene, TOpenGLColour const* colour, double magnitude,
                                         double limitMagnitude);

  // ---- Fields
  TOpenGLColour fColour;                                  // the single colour of all objects
  double fMinPixelDiameter = kDefaultMinPixelDiameter;    // pixels, at the faint end
  double fMaxPixelDiameter = kDefaultMaxPixelDiameter;    // pixels, at the bright end
  double fMagnitudeRange = kDefaultMagnitudeRange;        // magnitudes above the limit to the bright end
  double fCurveWeight = kDefaultCurveWeight;              // 0 a straight line .. 1 the pure S-curve
  double fColourSaturation = kDefaultColourSaturation;    // read by the subclasses
  bool fColoursOff = false;                               // read by the subclasses

 protected:
  // Not deleted through this base: the options are kept by value by their owners.
  ~TRenderableObjectOptions() = default;
  TRenderableObjectOptions(const TRenderableObjectOptions&) = default;
  TRenderableObjectOptions& operator=(const TRenderableObjectOptions&) = default;
};
