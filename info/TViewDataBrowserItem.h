#pragma once
// TViewDataBrowserItem: a row that shows a whole view built from its layout inside the
// browser, as tall as the view (plus 1). The view is built the first time the row shows,
// hidden while the row is, and deleted when the row goes. A layout that does not load
// leaves the row empty and 0 pixels high.

#include "ui/browser/TDataBrowserItem.h"

class LView;

class TViewDataBrowserItem : public TDataBrowserItem {
 public:
  explicit TViewDataBrowserItem(SInt16 viewLayout);
  ~TViewDataBrowserItem() override;

  void HandleNotification(SInt32 notification) override;
  SInt16 GetLineHeight(const FRect&) override { return fRowHeight; }
  bool UsesColumn(DataBrowserPropertyID) const override { return false; }

  LView* GetView() const { return fView; }
  virtual void FinishCreateView(LView* view);
  // Moves the view to the row's place in the browser's image.
  void AdjustPanePositionToBrowserSize(bool refresh);

 protected:
  SInt16 fRowHeight = 0;
  LView* fView = nullptr;  // owned while the row shows it
  SInt16 fViewLayout;
};
