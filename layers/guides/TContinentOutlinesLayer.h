#pragma once
// The continent outlines over the sky view: one quadrilateral over the scene, painted by the
// "ContinentOutlines" program from the six planet-fixed cube faces, turning with the planet.

#include "layers/TLayer.h"

class TContinentOutlinesLH;
class TContinentOutlinesOptions;
class TScene;

class TContinentOutlinesLayer : public TLayer {
 public:
  TContinentOutlinesLayer(TSituation* situation, TContinentOutlinesLH* handler);
  ~TContinentOutlinesLayer() override;

  void CalculateLayer(TScene*, const QDRect&, unsigned char) override {}
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // On (or fading out), shaders allowed, and the handler's program usable.
  bool ShouldDisplay(unsigned char flag) override;
  void DrawDebugInfo() override { TLayer::DrawDebugInfo(); }

  void Render(TScene* scene, const VRect& frame, unsigned char flag);
  void SetShaderParameters(TScene* scene, const VRect& frame);

  TContinentOutlinesOptions* GetContinentOutlinesOptions() const { return fOutlinesOptions; }

 private:
  // The option set's level times its on/off fade, 0..1.
  double FadeLevel() const;

  TContinentOutlinesOptions* fOutlinesOptions;  // owned through the TLayer part
  TContinentOutlinesLH* fHandler;               // not owned
};
