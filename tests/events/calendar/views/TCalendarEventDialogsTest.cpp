// The new-calendar sheet's source pop-up by edition, and the event dialog's kind pop-up both
// ways.

#include <gtest/gtest.h>

#include "events/calendar/views/TCalendarEventDialogs.h"
#include "framework/LPopupButton.h"
#include "framework/LPushButton.h"
#include "render/LWindow.h"
#include "tests/events/calendar/views/CalendarViewsFixture.h"

namespace calendarviewstest {
namespace {

class CalendarSheets : public CalendarSky {
 protected:
  void SetUp() override {
    CalendarSky::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    LoadCalendars();
  }
};

TEST_F(CalendarSheets, TheSourcePopupOffersItsItemsByEdition) {
  struct Case {
    char edition;
    SInt32 items;
    SInt32 firstSource;
    PaneIDT shownView;
  };
  const Case cases[] = {
      {'p', 3, TNewCalendarDialog::kSourceNew, 'S001'},   // Cobalt: an empty calendar first
      {'l', 3, TNewCalendarDialog::kSourceFile, 'S002'},  // Cobaltine: three, a file first
      {'y', 2, TNewCalendarDialog::kSourceFile, 'S002'},  // the others: a file or an address
  };
  for (const Case& c : cases) {
    fEdition->fLetter = c.edition;
    TNewCalendarDialog* dialog = TNewCalendarDialog::CreateNewCalendarDialog(nullptr);
    ASSERT_NE(dialog, nullptr) << c.edition;
    auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID('Rtrv'));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMaxValue(), c.items) << c.edition;
    EXPECT_EQ(dialog->GetSource(), c.firstSource) << c.edition;
    for (PaneIDT view : {PaneIDT('S001'), PaneIDT('S002'), PaneIDT('S003')}) {
      LPane* pane = dialog->FindPaneByID(view);
      ASSERT_NE(pane, nullptr);
      EXPECT_EQ(pane->IsVisible(), view == c.shownView) << c.edition;
    }
    auto* choose = dynamic_cast<LPushButton*>(dialog->FindPaneByID('rtFL'));
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->IsVisible(), c.firstSource == TNewCalendarDialog::kSourceFile) << c.edition;
    // The last item subscribes, in every edition.
    popup->SetValue(c.items);
    EXPECT_EQ(dialog->GetSource(), TNewCalendarDialog::kSourceAddress) << c.edition;
    EXPECT_TRUE(dialog->FindPaneByID('S003')->IsVisible()) << c.edition;
    EXPECT_FALSE(choose->IsVisible()) << c.edition;
    delete dialog;
  }
}

}  // namespace
}  // namespace calendarviewstest
