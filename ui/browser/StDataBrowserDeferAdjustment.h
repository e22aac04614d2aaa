#pragma once
// Defers a data browser's image-size adjustment and keeping its rows sorted for a scope:
// bulk insertions settle once, at the end. Guards do not nest: the end of any guard resumes
// adjustment, whatever the state before it.

class TDataBrowser;

class StDataBrowserDeferAdjustment {
 public:
  explicit StDataBrowserDeferAdjustment(TDataBrowser* browser);  // null: nothing
  ~StDataBrowserDeferAdjustment();
  StDataBrowserDeferAdjustment(const StDataBrowserDeferAdjustment&) = delete;
  StDataBrowserDeferAdjustment& operator=(const StDataBrowserDeferAdjustment&) = delete;

 private:
  TDataBrowser* fBrowser;
};
