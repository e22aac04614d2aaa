#pragma once
// TDataBrowserFrameAttachment: draws the theme's list-box frame in the view around a data
// browser each time that view draws: the view's frame inset by 10 pixels on each side (11 at
// the top when the browser has a column header), active while the browser is active.
// Owners attach it to the view that encloses their browser.

#include "render/LAttachment.h"

class LView;
class TDataBrowser;

class TDataBrowserFrameAttachment : public LAttachment {
 public:
  TDataBrowserFrameAttachment(LView* view, TDataBrowser* browser);

 protected:
  void ExecuteSelf(MessageT message, void* ioParam) override;

 private:
  LView* fView;
  TDataBrowser* fBrowser;
};
