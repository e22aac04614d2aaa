#pragma once
// Defers a data browser's image-size adjustment and keeping its rows sorted for a scope:
// bulk insertions settle once, at the end.

class TDataBrowser;

class StDataBrowserDeferAdjustment {
 public:
  explicit StDataBrowserDeferAdjustment(TDataBrowser* browser);
  ~StDataBrowserDeferAdjustment();
  StDataBrowserDeferAdjustment(const StDataBrowserDeferAdjustment&) = delete;
  StDataBrowserDeferAdjustment& operator=(const StDataBrowserDeferAdjustment&) = delete;

 private:
  TDataBrowser* fBrowser;
  bool fWasDeferred;
};
