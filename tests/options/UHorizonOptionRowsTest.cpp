// The horizon's and the panorama layers' rows in the options tree: the horizon has one row in
// its own group, with its compass-point labels and settings but no brightness slider; a
// panorama layer has the plain option row with the slider.

#include <gtest/gtest.h>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TOptionObjectItem.h"
#include "options/UOptionRows.h"
#include "options/URegistrarOptions.h"

namespace {

// Needs no panel and no situation: rows are added straight to a bare browser, one group at a time,
// so each test sees exactly what a set contributes to a group.
class HorizonOptionRows : public testing::Test {
 protected:
  void SetUp() override { RegisterOptionsTreeClasses(); }
  static SPaneInfo Info() {
    SPaneInfo info{};
    info.width = 300;
    info.height = 200;
    info.visible = info.enabled = true;
    return info;
  }
  TOptionObjectItem* OnlyRow() {
    // A helper that returns a value can't use ASSERT, so a wrong count is reported and the
    // function goes on. Items count from 1, and null comes back for an empty browser or a row of
    // another class, so callers check the result.
    EXPECT_EQ(fBrowser.GetItems().GetCount(), 1u);
    TDataBrowserItem* first = nullptr;
    if (!fBrowser.GetItems().FetchItemAt(1, first)) return nullptr;
    return dynamic_cast<TOptionObjectItem*>(first);
  }

  // The option sets are declared before the browser because its rows point at them: members are
  // destroyed in reverse order, so the browser goes first.
  THorizonOptions fHorizon;
  TPanoramaOptions fPanoramas{4000, LStr255("MilkyWay")};
  TDataBrowser fBrowser{Info(), SViewInfo{}, LStr255("Options"), nullptr};
};

TEST_F(HorizonOptionRows, TheHorizonHasOneRowInItsGroupWithoutABrightnessSlider) {
  // The fourth argument is the group being filled. Asked for group 2000, the horizon adds nothing,
  // so the single row found later comes from the second call.
  UOptionRows::AddListItems(&fHorizon, nullptr, &fBrowser, 2000, nullptr);
  EXPECT_EQ(fBrowser.GetItems().GetCount(), 0u) << "another group";
  UOptionRows::AddListItems(&fHorizon, nullptr, &fBrowser, kHorizonLayerID, nullptr);
  TOptionObjectItem* row = OnlyRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOptions(), &fHorizon);
  EXPECT_FALSE(row->HasBrightnessSlider());
  EXPECT_TRUE(row->HasLabel()) << "the compass points";
  EXPECT_TRUE(row->HasSettings());
  EXPECT_EQ(row->GetSettingsID(), fHorizon.GetSettingsDialogID());
  EXPECT_EQ(row->GetSortOrder(), UOptionRows::kOptionRowSortOrder);
}

TEST_F(HorizonOptionRows, APanoramaLayerHasThePlainRowWithItsSlider) {
  // The reverse of the horizon's case: its group gets nothing from a panorama set, which answers
  // to group 4500.
  UOptionRows::AddListItems(&fPanoramas, nullptr, &fBrowser, kHorizonLayerID, nullptr);
  EXPECT_EQ(fBrowser.GetItems().GetCount(), 0u);
  UOptionRows::AddListItems(&fPanoramas, nullptr, &fBrowser, 4500, nullptr);
  TOptionObjectItem* row = OnlyRow();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->HasBrightnessSlider());
  EXPECT_TRUE(row->HasSettings());
  EXPECT_EQ(row->GetSettingsID(), fPanoramas.GetSettingsDialogID());
}

}  // namespace
