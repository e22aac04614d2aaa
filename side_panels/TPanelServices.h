#pragma once
// What the side panels and their tab strip need of the application shell above them: the
// user's animation preference of the user interface (the strip's resizing, collapsing and
// expanding, and the panels' slides, advance in steps drawn at once only while it is on) and
// the uniform panel width preference (while on, every panel keeps the strip's width and may
// not be dragged narrower than kUniformMinPanelSize). The shell installs its own; the
// defaults are the preferences' factory values: no animation, uniform width on.

#include "platform/MacTypes.h"

class TPanelServices {
 public:
  // Pixels: the narrowest a panel can be dragged while the uniform width preference is on.
  static constexpr UInt16 kUniformMinPanelSize = 280;

  virtual ~TPanelServices();

  virtual bool AnimateUserInterface();
  virtual bool UniformPanelWidth();
  // Whether the program runs for the first time (its preferences were never saved): a new
  // sky window then opens its strip on the start tab. Default: no.
  virtual bool IsFirstRun();
  // The side-panel width (pixels, the divider's left view size) that new sky windows take, and
  // keeping the one the user dragged to; 0 (the default) is none kept.
  virtual SInt16 SidePanelWidth();
  virtual void KeepSidePanelWidth(SInt16 width);
  // The show-scroll-bars preference of sky windows' scrollers, and keeping a new choice.
  // Default: hidden.
  virtual bool ShowScrollBars();
  virtual void KeepShowScrollBars(bool shown);

  static void Set(TPanelServices* services);  // not owned; null restores the defaults
  static TPanelServices& Get();
};
