#pragma once
// TTimeToolbar: the main toolbar ('TiTo') whose left edge follows the right edge of the
// scene's side tabs (their left edge while hidden) when they are shown, hidden or collapsed
// (message 23241, the tabs as the message's pane), its right edge staying; the pane 'Cent'
// stays centred when its width changes (moved by half the change, truncated toward zero).
// No window of this program is laid out with it: the sky windows' toolbars run the whole
// width above the side-panel strip, so none has an edge to follow (the strip's scroller
// does); it stays registered for a layout that puts a toolbar beside the strip.

#include "panels/toolbar/TCVToolbarView.h"

class TTimeToolbar : public TCVToolbarView {
 public:
  static constexpr OSType class_ID = 'TiTo';
  static constexpr SInt32 kSideTabsMoved = 23241;

  explicit TTimeToolbar(LStream* stream);
  TTimeToolbar(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool useWindowToolbarButton,
               bool themedBackground, PaneIDT contentPaneID);

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void ListenToMessage(const TMessage* message) override;

 private:
  void AlignWithTabs(LPane* tabs);
};
