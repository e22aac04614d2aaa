// The find results' columns open wide enough to show their whole titles beside the sort
// arrow (the header truncates a title that does not fit); the columns of fixed width (the
// icons) keep theirs.

#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/UControlAppearance.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "tests/find/FindSkyFixture.h"
#include "ui/browser/TColumnInfo.h"

namespace findtest {
namespace {

using FindColumns = FindSky;

// The header's margins on either side and the sort arrow's room (pixels).
constexpr int kSortIndicatorRoom = 10;

TEST_F(FindColumns, EveryResizableColumnShowsItsWholeTitle) {
  TSelectionBrowser* browser = fPanel->GetResultsBrowser();
  int resizable = 0;
  for (ArrayIndexT n = 1; n <= ArrayIndexT(browser->GetColumns().GetCount()); ++n) {
    TColumnInfo* column = browser->GetColumnAt(n);
    ASSERT_NE(column, nullptr);
    const std::string title = ToStdString(column->fTitle);
    if (column->fMinWidth == column->fMaxWidth) {
      EXPECT_EQ(column->GetCurrentWidth(), column->fMinWidth) << title;
      continue;
    }
    ++resizable;
    const int room = column->GetCurrentWidth() - 2 * browser->fCellMarginH - kSortIndicatorRoom;
    EXPECT_GE(room, UControlAppearance::TextWidth(column->fTitle)) << title;
    EXPECT_LE(column->GetCurrentWidth(), column->fMaxWidth) << title;
  }
  EXPECT_GT(resizable, 10);
}

}  // namespace
}  // namespace findtest
