#pragma once
// A plug-in's layer in one situation: drawn in its drawing order among the others, it hands
// the plug-in the frame (operation 10), then asks for indicators (operation 21) until the
// plug-in says it described the last, and draws each one it describes.

#include "layers/TLayer.h"

class TPluginLH;
struct PIndicator;

class TPluginLayer : public TLayer {
 public:
  TPluginLayer(TSituation* situation, TPluginLH* handler);

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  bool ShouldDisplay(unsigned char) override { return true; }
  virtual void DrawIndicator(TScene* scene);

  // The most indicators one frame asks for: a plug-in that never says last stops there.
  static constexpr int kMostIndicatorsAFrame = 1000;

 private:
  static void DrawDescribedIndicator(TScene* scene, const PIndicator& indicator);
  TPluginLH* fPluginHandler;
};
