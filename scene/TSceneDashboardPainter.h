#pragma once
// The sky view's side of a spaceship's dashboard: lines and texts through the drawing layer
// in the scene's pixels, the gauge pictures as textured quads added over the sky in white,
// and the objects the scene found nearest while it drew the frame, named for the situation
// and measured in metres (to a body's surface).

#include "location/TDashboardPainter.h"

class TScene;

class TSceneDashboardPainter : public TDashboardPainter {
 public:
  explicit TSceneDashboardPainter(TScene* scene) : fScene(scene) {}

  void UseFont(const TLocationFontFace& font) override;
  void Line(QDPoint from, QDPoint to, const RGBColor& colour) override;
  void Text(const LStr255& text, QDPoint at, const RGBColor& colour, bool rightAligned) override;
  bool Target(Search search, TDashboardTarget& out) override;
  std::unique_ptr<TDashboardTexture> NewTexture(const LFile& file) override;
  void DrawGauge(TDashboardTexture& picture, const QDRect& where, const FRect& texture) override;

 private:
  TScene* fScene;  // not owned: the scene whose adapter holds this
};
