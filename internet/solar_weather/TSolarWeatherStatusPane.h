#pragma once
// The status pane of the solar-weather panel: three lines from its top: the chosen row's
// name, the image's source line, and the date of its local copy (relative to today where
// it can be, else written out; " -" without a copy).

#include "render/LPane.h"

class LStr255;
class TSolarWeatherPanel;

class TSolarWeatherStatusPane : public LPane {
 public:
  static constexpr OSType class_ID = 'swsP';

  explicit TSolarWeatherStatusPane(LStream* stream);

  void SetPanel(TSolarWeatherPanel* panel) { fPanel = panel; }
  // The three lines as DrawSelf shows them (empty without a selection).
  void GetLines(LStr255& outName, LStr255& outSource, LStr255& outDate) const;
  void DrawSelf() override;

 private:
  TSolarWeatherPanel* fPanel = nullptr;  // not owned
};
