#pragma once
// The layer of the equatorial guide (equatorial of date) in one situation.

#include <memory>

#include "layers/guides/TGuidesLayerBase.h"

class TAngledStringDrawer;
class TPolar;
class TSelection;
class TSelectionHourAngleOptions;

class TEquatorialLayer : public TGuidesLayerBase {
 public:
  TEquatorialLayer(TSituation* situation, TLayerHandler* handler);

  // With labels on and the equator shown: ticks every 2.5 degrees of right ascension along
  // the equator (longer at the half hours and hours) and the hour labels.
  void DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) override;
  // For an observer on a body: the circle of declination beyond which stars never set.
  void DrawCircumpolarRegionBoundary(TScene* scene, TChunkerBase* chunker) override;
  // The telescope's minimum and maximum declinations as grey circles of declination.
  void DrawTelescopeSlewLimits(TScene* scene, TChunkerBase* chunker) override;

  // The poles, then the precession circles and the equinox's hour angle when shown.
  void DrawPoles(const VRect& frame) override;
  // The circles that the celestial poles describe around the ecliptic poles over a
  // precession cycle (radius the obliquity), drawn through the ecliptic guide's chunker,
  // with ticks every 1000 years and era labels; nothing without the ecliptic guide layer.
  void DrawPrecessionCircles(TScene* scene, const VRect& frame);
  // The era label of a precession tick value (28000 at the present pole, 1000 less a
  // tick); empty for a value without one.
  static void GetPrecessionTickLabel(long value, LStr255& out);

  // ---- hour angles (TEquatorialLayerHourAngles.cpp), in the look of the situation's
  // hour-angle options
  // The lines of every object of the situation's hour-angle lists (the fading list too).
  void DrawSelectionsHourAngles(TScene* scene, TChunkerBase* chunker) override;
  // One object's lines, faded with it.
  void DrawHourAngleLinesForSelection(TScene* scene, TChunkerBase* chunker, TSelection* selection);
  // The vernal equinox's lines, faded with the equatorial options' switch.
  void DrawVernalEquinoxHourAngle(TScene* scene, const VRect& frame);
  // The three parts for a position of the equator of date (radians), each part's colour
  // faded by its own switch times fade; labels of the type (0: none) through the drawer.
  void DrawHourAngleAtRaDecJNow(TScene* scene, TChunkerBase* chunker, const TPolar& position,
                                const TSelectionHourAngleOptions& options, double fade, TAngledStringDrawer* drawer,
                                AngleLabelType labelType);
  ~TEquatorialLayer() override;

 private:
  // Sets the hour-angle label drawer up for the scene, with the options' font when their
  // labels are on; whether they are.
  bool PrepareHourAngleDrawer(TScene* scene, const TSelectionHourAngleOptions& options);

  std::unique_ptr<TAngledStringDrawer> fHourAngleStringDrawer;  // made on first use
};
