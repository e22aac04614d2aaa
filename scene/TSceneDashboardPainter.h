#pragma once
// The sky view's side of a spaceship's dashboard: lines and texts through the drawing layer
// in the scene's pixels, the gauge bands as flat bars (a dark band, the speed in blue, the
// throttle green while speeding up and amber while slowing), and the objects the scene found
// nearest while it drew the frame, named for the situation and measured in metres (to a
// body's surface).

#include "location/TDashboardPainter.h"

class TScene;

class TSceneDashboardPainter : public TDashboardPainter {
 public:
  static constexpr SInt16 kGaugeHeight = 8;  // pixels

  explicit TSceneDashboardPainter(TScene* scene) : fScene(scene) {}

  void UseFont(const TLocationFontFace& font) override;
  void Line(QDPoint from, QDPoint to, const RGBColor& colour) override;
  void Text(const LStr255& text, QDPoint at, const RGBColor& colour, bool rightAligned) override;
  bool Target(Search search, TDashboardTarget& out) override;
  SInt16 GaugeHeight() override { return kGaugeHeight; }
  void DrawGauge(Gauge gauge, const QDRect& where, const FRect& texture) override;

 private:
  TScene* fScene;  // not owned: the scene whose adapter holds this
};
