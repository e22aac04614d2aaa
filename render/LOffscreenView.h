#pragma once
// LOffscreenView: a view that draws itself and its panes off screen, into the frame buffer of
// the OpenGL drawer it draws into, and then has that frame put on screen: the base of the sky
// view. Drawn on its own (outside a window's update), it starts its drawer, draws, swaps and
// stops, and notes how long putting the frame on screen took. It can carry a pixel-level
// drawing environment (TScreenEnvironment) that its subclass makes and owns.

#include "render/LView.h"

class TScreenEnvironment;

class LOffscreenView : public LView {
 public:
  LOffscreenView();
  LOffscreenView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit LOffscreenView(LStream* stream);
  ~LOffscreenView() override;

  void Draw(RgnHandle region) override;

  // Not owned.
  TScreenEnvironment* GetScreenEnvironment() const { return fScreenEnvironment; }
  void SetScreenEnvironment(TScreenEnvironment* environment) { fScreenEnvironment = environment; }
  // Milliseconds the last frame took to reach the screen (the drawer's swap).
  double GetLastCopyMilliseconds() const { return fLastCopyMilliseconds; }

 protected:
  TScreenEnvironment* fScreenEnvironment = nullptr;
  double fLastCopyMilliseconds = 0.0;
};
