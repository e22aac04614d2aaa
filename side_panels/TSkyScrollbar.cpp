#include "side_panels/TSkyScrollbar.h"

#include "foundation/system/TMessage.h"
#include "side_panels/TSceneScroller.h"

TSkyScrollbar::TSkyScrollbar(const SPaneInfo& paneInfo, MessageT valueMessage) : LScrollBar(paneInfo, valueMessage) {}

void TSkyScrollbar::ClickSelf(const SMouseDownEvent& mouseDown) {
  BroadcastMessage(TMessage(TSceneScroller::kBarClickBegins, 0));
  LScrollBar::ClickSelf(mouseDown);
  BroadcastMessage(TMessage(TSceneScroller::kBarClickEnds, 0));
}
