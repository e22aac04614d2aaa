/*
 * Pairs switching deferral on in the constructor with switching it off in the destructor, so early
 * returns and exceptions resume adjustment too.
 */
#include "ui/browser/StDataBrowserDeferAdjustment.h"

#include "ui/browser/TDataBrowser.h"

StDataBrowserDeferAdjustment::StDataBrowserDeferAdjustment(TDataBrowser* browser) : fBrowser(browser) {
  if (fBrowser != nullptr) fBrowser->SetDeferAdjustment(true);
}

StDataBrowserDeferAdjustment::~StDataBrowserDeferAdjustment() {
  if (fBrowser != nullptr) fBrowser->SetDeferAdjustment(false);
}
