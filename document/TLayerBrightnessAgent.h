#pragma once
// Fades an option set's brightness towards a new value; a new fade of the same set replaces
// the running one.

#include "document/TFadingDoubleAgent.h"

class TOptions;

class TLayerBrightnessAgent : public TFadingDoubleAgent {
 public:
  TLayerBrightnessAgent(TSituation* situation, TOptions* options, double endBrightness, double duration);
  ~TLayerBrightnessAgent() override;

  // Another brightness agent of the same option set.
  bool IsEqualTo(TAgent* other) const override;

  TOptions* GetOptions() const { return fOptions; }

 private:
  TOptions* fOptions;  // not owned
};
