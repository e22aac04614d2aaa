// The stack guards of the data browser: deferred adjustment (which does not nest) and the
// saved selected row number.

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/StDataBrowserSaveSelectionIndex.h"

using namespace browsertest;

namespace {

class DataBrowserGuards : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    for (const char* name : {"a", "b", "c", "d"}) fBrowser->InsertItem(Row(name), nullptr);
  }
};

}  // namespace

TEST_F(DataBrowserGuards, TheEndOfAnInnerDeferGuardResumesAdjustment) {
  {
    StDataBrowserDeferAdjustment outer(fBrowser);
    EXPECT_TRUE(fBrowser->GetDeferAdjustment());
    {
      StDataBrowserDeferAdjustment inner(fBrowser);
      EXPECT_TRUE(fBrowser->GetDeferAdjustment());
    }
    EXPECT_FALSE(fBrowser->GetDeferAdjustment()) << "guards do not nest";
    fBrowser->SetDeferAdjustment(true);
  }
  EXPECT_FALSE(fBrowser->GetDeferAdjustment());
  StDataBrowserDeferAdjustment none(nullptr);  // no browser: nothing happens
}

TEST_F(DataBrowserGuards, TheSavedRowNumberIsSelectedAgainOnce) {
  fBrowser->SetSelectedRow(3);
  {
    StDataBrowserSaveSelectionIndex saved(fBrowser);
    fBrowser->SetSelectedRow(1);
    saved.Restore();
    EXPECT_EQ(SelectedName(), "c");
    fBrowser->SetSelectedRow(4);
  }
  EXPECT_EQ(SelectedName(), "d") << "the end of the guard restores nothing a second time";
  // The row number, not the row: after a row above it goes, the next one takes its place.
  fBrowser->SetSelectedRow(3);
  {
    StDataBrowserSaveSelectionIndex saved(fBrowser);
    fBrowser->RemoveItem(fBrowser->GetShownRow(1));
  }
  EXPECT_EQ(SelectedName(), "d");
}

TEST_F(DataBrowserGuards, WithNothingSelectedTheSelectionIsLeftAlone) {
  fBrowser->DeselectAllItems();
  {
    StDataBrowserSaveSelectionIndex saved(fBrowser);
    fBrowser->SetSelectedRow(2);
  }
  EXPECT_EQ(SelectedName(), "b");
  StDataBrowserSaveSelectionIndex none(nullptr);
  none.Restore();
}
