#include "ui/browser/StDataBrowserDeferAdjustment.h"

#include "ui/browser/TDataBrowser.h"

StDataBrowserDeferAdjustment::StDataBrowserDeferAdjustment(TDataBrowser* browser)
    : fBrowser(browser), fWasDeferred(browser != nullptr && browser->GetDeferAdjustment()) {
  if (fBrowser != nullptr) fBrowser->SetDeferAdjustment(true);
}

StDataBrowserDeferAdjustment::~StDataBrowserDeferAdjustment() {
  if (fBrowser != nullptr) fBrowser->SetDeferAdjustment(fWasDeferred);
}
