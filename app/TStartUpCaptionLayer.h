#pragma once
// The caption of the start-up sky window: a line at the window's top-left with the number
// of frames the layer has drawn and the situation's date in Universal Time, to the second.
// It shows that the frame loop runs and the time flows while the program has no documents
// of its own to open; the documents' sky windows replace it.

#include "foundation/strings/LString.h"
#include "layers/TLayer.h"

class TStartUpCaptionLayer : public TLayer {
 public:
  TStartUpCaptionLayer(TSituation* situation, TLayerHandler* handler);

  // Has no option set: it always draws.
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;

  // The caption of the last frame drawn (empty before the first) and how many frames drew it.
  const LStr255& GetCaption() const { return fCaption; }
  SInt32 GetFramesDrawn() const { return fFramesDrawn; }

  // The caption for a frame count and a Julian date (UT).
  static LStr255 MakeCaption(SInt32 frames, double julianDateUT);

 private:
  LStr255 fCaption;
  SInt32 fFramesDrawn = 0;
  float fBandWidth = 0.0f;  // pixels
};
