#pragma once
// The layer of the ecliptic guide in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TEclipticLayer : public TGuidesLayerBase {
 public:
  TEclipticLayer(TSituation* situation, TLayerHandler* handler);
  // The poles, then the equinox and solstice points that are switched on.
  void DrawPoles(const VRect& frame) override;
  // With labels on and the ecliptic shown: ticks every 7.5 degrees from the Sun's place at
  // the start of January (longer at the months' boundaries) and the month names between.
  void DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) override;

  // The name of month m (0 January .. 11): the value under its English abbreviation in the
  // month-names file of the data folder ("MonthNames.txt", read once a run) when that is
  // not empty, else the abbreviation.
  static LStr255 GetMonthName(int month);
  // Forgets the month-names file, so that the next name reads it again.
  static void ForgetMonthNames();
};
