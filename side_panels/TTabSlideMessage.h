#pragma once
// The message with which the vertical tab strip opens an animated width change (3333): the
// usual message fields (number, the tab index as value, the strip as pane) and the width
// change that starts, in pixels (new width minus old width).

#include "foundation/system/TMessage.h"
#include "scene/SideViewMessages.h"

// Messages of the strip's animations, in the order a resize sends them: 23243 the animation
// begins, 3333 the slide begins, then per step 3334 before it, 23241 after the frame moved
// and 23242 after the port was drawn; 23240 after the last step, 3335 the slide ends. 23241
// also ends every resize, collapse and expand, animated or not.
constexpr SInt32 msg_TabsAnimationEnded = msg_SideViewAnimationEnded;
constexpr SInt32 msg_TabsWidthChanged = 23241;
constexpr SInt32 msg_TabsAnimationStep = msg_SideViewAnimationStep;
constexpr SInt32 msg_TabsAnimationBegins = msg_SideViewAnimationBegins;
constexpr SInt32 msg_TabSlideBegins = 3333;
constexpr SInt32 msg_TabSlideStep = 3334;
constexpr SInt32 msg_TabSlideEnds = 3335;
// From the tab buttons: a click on a tab ended (forget the remembered state), and a click
// ended inside the selected tab (collapse).
constexpr SInt32 msg_TabClickEnded = 23232;
constexpr SInt32 msg_TabCollapseRequest = 23231;

class TTabSlideMessage : public TMessage {
 public:
  TTabSlideMessage(SInt32 message, SInt32 tabIndex, LPane* strip, SInt16 delta)
      : TMessage(message, tabIndex, strip), fDelta(delta) {}
  ~TTabSlideMessage() override;

  SInt16 GetDelta() const { return fDelta; }

 private:
  SInt16 fDelta;
};
