// The preferences window from the shipped window layouts, with pages of the test's own: it
// opens per edition with every page made, at the page its command asks for; the chooser,
// 'Next' and 'Prev' change pages and the window follows the page's size; closing remembers
// the page, the kept page's height and the place, and saves the preferences; factory defaults
// is a question answered by a sheet.

#include <gtest/gtest.h>

#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "tests/panels/preferences/PreferencesFixture.h"

namespace prefstest {
namespace {

// Runs the client preferences window through its whole life: opening by edition and command,
// changing pages, resizing, closing and resetting. The tests act through GetClientInstance, the
// chooser, the buttons and the sheet. They read the results from the dialog's statics, the pane
// sizes and the fixture's fServices. Some state outlives a dialog on purpose: sLastMenuItem holds
// the last page, and fServices holds the kept page's height and the window's place. Tests that
// open several dialogs in a row therefore delete each one and set sLastMenuItem again before the
// next.
LControl* Chooser(TPreferenceDialog* dialog) {
  LControl* chooser = dialog->GetPageChooser();
  EXPECT_NE(chooser, nullptr);
  return chooser;
}

// The window layouts and their pages (pages.md of the page layouts' author).
struct EditionCase {
  char letter;
  bool cobalt;
  SInt16 layout;
  // Pane ids in the chooser's order, so page n of the window is pages[n - 1].
  std::vector<int> pages;
};
const std::vector<int> kFull = {4100, 4101, 4102, 4103, 4104, 4105, 4107, 4106, 4108, 4111};
// The same as kFull but with 4109 added before the last page. That makes eleven pages instead of
// ten, and 4111 is page 11 here.
const std::vector<int> kDome = {4100, 4101, 4102, 4103, 4104, 4105, 4107, 4106, 4108, 4109, 4111};
const EditionCase kEditions[] = {
    {'y', false, 4000, {4120, 4101, 4103, 4124, 4105, 4107, 4106, 4111}},
    {'d', false, 4005, kDome},
    {'g', false, 4007, kDome},
    {'o', false, 4009, kDome},
    {'p', true, 4010, kFull},
    {'k', false, 4020, {4120, 4103, 4124, 4107, 4111}},
    {'l', true, 4025, kFull},
};

TEST_F(PreferencesTest, EachEditionOpensItsLayoutWithEveryPageMadeAtOnce) {
  for (const EditionCase& c : kEditions) {
    SCOPED_TRACE(c.layout);
    UseEdition(c.letter, c.cobalt, c.layout);
    TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TPreferenceDialog::sClientInstance, dialog);
    EXPECT_FALSE(dialog->IsServerDialog());
    LMultiPanelView* pages = dialog->GetPages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->GetPanelCount(), c.pages.size());
    // Panels are counted from 1 and the vector from 0, hence the i - 1 below.
    for (UInt16 i = 1; i <= pages->GetPanelCount(); ++i) {
      ASSERT_NE(pages->GetPanel(i), nullptr) << "page " << i << " made with the window";
      EXPECT_EQ(pages->GetPanel(i)->GetPaneID(), c.pages[i - 1]);
    }
    EXPECT_EQ(Chooser(dialog)->GetMaxValue(), SInt32(c.pages.size()));
    // The first opening of a run shows page 1, the window the page's height plus the strip.
    EXPECT_EQ(PageShown(dialog), 1);
    EXPECT_EQ(WindowHeight(dialog), PageHeight(c.pages[0]) + TPreferenceDialog::kChooserStripHeight);
    // Asked again: the same dialog.
    EXPECT_EQ(TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand), dialog);
    delete dialog;
    EXPECT_EQ(TPreferenceDialog::sClientInstance, nullptr);
    // Closing stored the page that was shown. Setting it back lets the next edition start at page
    // 1 whatever this one left.
    TPreferenceDialog::sLastMenuItem = 1;
  }
}

TEST_F(PreferencesTest, ThePageShownAtClosingIsShownAtTheNextOpening) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  Chooser(dialog)->SetValue(4);
  EXPECT_EQ(PageShown(dialog), 4);
  delete dialog;
  EXPECT_EQ(TPreferenceDialog::sLastMenuItem, 4);
  dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(PageShown(dialog), 4);
  // The fourth entry of kFull is 4103, so the window must already have that page's height on
  // opening, not that of page 1.
  EXPECT_EQ(WindowHeight(dialog), PageHeight(4103) + TPreferenceDialog::kChooserStripHeight);
}

TEST_F(PreferencesTest, TheUpdatePageCommandOpensItsPageByEdition) {
  struct Case {
    char letter;
    bool cobalt;
    SInt16 layout;
    long command;
    SInt32 page;
  };
  const Case cases[] = {
      {'p', true, 4010, TPreferenceDialog::kPreferencesPageCommand, 7},
      {'d', false, 4005, TPreferenceDialog::kPreferencesPageCommand, 6},
      {'k', false, 4020, TPreferenceDialog::kPreferencesPageCommand, 1},
      {'p', true, 4010, 0, 1},
  };
  // No row expects page 3, so a dialog that wrongly fell back on the remembered page would be
  // caught. The last row shows that command 0 opens page 1 and does not use the remembered page.
  TPreferenceDialog::sLastMenuItem = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    UseEdition(c.letter, c.cobalt, c.layout);
    TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(c.command);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(PageShown(dialog), c.page);
    delete dialog;
    // Closing has just overwritten the value with the page shown, so it is set to 3 again for the
    // next row.
    TPreferenceDialog::sLastMenuItem = 3;
  }
}

TEST_F(PreferencesTest, NextAndPrevStepRoundThePages) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  auto press = [&](PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
    // ASSERT_NE returns from the lambda only. The test itself goes on, and the page checks after
    // the call fail in their turn.
    ASSERT_NE(button, nullptr);
    button->SimulateHotSpotClick(1);
  };
  press(TPreferenceDialog::msg_PreviousPage);
  EXPECT_EQ(PageShown(dialog), 10) << "Prev on page 1 shows the last page";
  // The 50 is kChooserStripHeight written out, so a change to that constant must be made here and
  // in the other checks that use the number.
  EXPECT_EQ(WindowHeight(dialog), PageHeight(4111) + 50);
  press(TPreferenceDialog::msg_NextPage);
  EXPECT_EQ(PageShown(dialog), 1) << "Next on the last page shows page 1";
  press(TPreferenceDialog::msg_NextPage);
  EXPECT_EQ(PageShown(dialog), 2);
  EXPECT_EQ(WindowHeight(dialog), PageHeight(4101) + 50);
}

TEST_F(PreferencesTest, TheHeadsUpDisplayPageMakesTheWindowResizable) {
  // The test's pages are plain views, so the hook is replaced by one that knows the page by its
  // id. 4103 is page 4 of the default layout, which is why the chooser is set to 4 below.
  TPreferenceDialog::sIsHeadsUpDisplayPage = [](const LView* page) { return page->GetPaneID() == 4103; };
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  // GetMinMaxSize uses the rectangle as a set of limits: top carries the minimum height and left
  // the minimum width.
  Rect limits;
  Chooser(dialog)->SetValue(4);
  dialog->GetMinMaxSize(limits);
  EXPECT_EQ(limits.top, TPreferenceDialog::kHeadsUpDisplayMinimumHeight);
  EXPECT_EQ(limits.left, 520) << "the minimum width stays as laid out";
  EXPECT_TRUE(dialog->HasAttribute(windAttr_Resizable));
  SBooleanRect binding;
  dialog->GetPages()->GetCurrentPanel()->GetFrameBinding(binding);
  EXPECT_TRUE(binding.left && binding.top && binding.right && binding.bottom) << "the page follows the window";
  // Kept before the switch, because GetCurrentPanel will answer with page 5 afterwards and the
  // binding of the page left behind still has to be checked.
  LView* headsUp = dialog->GetPages()->GetCurrentPanel();
  Chooser(dialog)->SetValue(5);
  dialog->GetMinMaxSize(limits);
  EXPECT_EQ(limits.top, TPreferenceDialog::kMinimumHeight);
  EXPECT_FALSE(dialog->HasAttribute(windAttr_Resizable));
  headsUp->GetFrameBinding(binding);
  // A page that stayed bound would go on following the window's size while other pages are shown,
  // and lose its own height.
  EXPECT_FALSE(binding.left || binding.top || binding.right || binding.bottom);
  EXPECT_EQ(WindowHeight(dialog), PageHeight(4104) + 50);
}

TEST_F(PreferencesTest, TheKeptPageTakesTheRememberedHeightAndClosingStoresIt) {
  struct Case {
    char letter;
    bool cobalt;
    SInt16 layout;
    UInt16 keptPage;
  };
  // The kept page depends on the edition: page 6 of kFull is 4105, while page 5 of kDome is 4104.
  const Case cases[] = {{'p', true, 4010, 6}, {'d', false, 4005, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    UseEdition(c.letter, c.cobalt, c.layout);
    // Must be set before the window opens, since the kept page takes the height while the window
    // is being made.
    fServices.SetRememberedPageHeight(333);
    TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TPreferenceDialog::GetRememberedPage(), c.keptPage);
    LView* kept = dialog->GetPages()->GetPanel(c.keptPage);
    SDimension16 size;
    kept->GetFrameSize(size);
    EXPECT_EQ(size.height, 333);
    // Whichever page is shown, closing stores the kept page's height of the moment.
    kept->ResizeFrameTo(size.width, 345, false);
    Chooser(dialog)->SetValue(2);
    delete dialog;
    EXPECT_EQ(fServices.GetRememberedPageHeight(), 345);
    TPreferenceDialog::sLastMenuItem = 1;
  }
  // Tessary without the Cobalt feature set keeps no height.
  UseEdition('k', false, 4020);
  // The loop above left 345 behind, so a known value is set again. It must come through this
  // opening and closing untouched.
  fServices.SetRememberedPageHeight(333);
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TPreferenceDialog::GetRememberedPage(), 0);
  // GetRememberedPage answers 0, meaning no page is kept, so there is no single page to test and
  // each one is checked.
  for (UInt16 i = 1; i <= dialog->GetPages()->GetPanelCount(); ++i) {
    SDimension16 size;
    dialog->GetPages()->GetPanel(i)->GetFrameSize(size);
    EXPECT_NE(size.height, 333);
  }
  delete dialog;
  EXPECT_EQ(fServices.GetRememberedPageHeight(), 333);
}

TEST_F(PreferencesTest, AHeightNeverStoredLeavesTheKeptPageAsLaidOut) {
  // Zero counts as no stored height. Page 6, which would otherwise take the height, stays at the
  // size 4105 was laid out with.
  fServices.SetRememberedPageHeight(0);
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  SDimension16 size;
  dialog->GetPages()->GetPanel(6)->GetFrameSize(size);
  EXPECT_EQ(size.height, PageHeight(4105));
}

TEST_F(PreferencesTest, ClosingSavesThePreferencesAndTheWindowsPlace) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  // A Point lists the vertical value first, so 120 is the top and 240 the left edge.
  dialog->DoSetPosition(Point{120, 240});
  fServices.fLog.clear();
  // AttemptClose destroys the dialog, so the old pointer must not be used after this. The variable
  // is given a new dialog before it is read again.
  dialog->AttemptClose();
  EXPECT_EQ(TPreferenceDialog::sClientInstance, nullptr);
  EXPECT_EQ(fServices.fLog, std::vector<std::string>{"save"});
  const WindowPosition& place = fServices.GetDialogPosition();
  EXPECT_EQ(place.fRect.top, 120);
  EXPECT_EQ(place.fRect.left, 240);
  EXPECT_EQ(place.fRect.right - place.fRect.left, 520);
  EXPECT_FALSE(place.fStandard);
  // The next dialog opens there.
  dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  Rect content;
  dialog->GetContentRect(content);
  EXPECT_EQ(content.top, 120);
  EXPECT_EQ(content.left, 240);
}

TEST_F(PreferencesTest, TheClientsWorkingListIsASnapshotOfTheApplicationsPreferences) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  // Emptied after the window has opened, so the single "write" at the end shows that the list is
  // made on the first request and reused on the second.
  fServices.fLog.clear();
  TValueList* list = dialog->GetPreferencesValueList();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->fRecording);
  SInt16 height = 0;
  EXPECT_TRUE(list->GetInt16(LStr255("PreferenceDialogHeight"), height));
  EXPECT_EQ(height, 321);
  // Made once.
  EXPECT_EQ(dialog->GetPreferencesValueList(), list);
  EXPECT_EQ(fServices.fLog, std::vector<std::string>{"write"});
}

TEST_F(PreferencesTest, QuittingClosesTheWindowUnlessItShowsASheet) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(TPreferenceDialog::msg_FactoryDefaults));
  ASSERT_NE(button, nullptr);
  button->SimulateHotSpotClick(1);
  ASSERT_TRUE(dialog->HasSheet());
  // With the sheet up the request to quit must leave the window open, because the question has no
  // answer yet.
  dialog->CheckQuitStatusForWindow();
  EXPECT_EQ(TPreferenceDialog::sClientInstance, dialog);
  // Pane 901 is the sheet's Cancel button and 900 its OK button. Cancelling removes the sheet but
  // keeps the window, so the next quit check can close it.
  AnswerSheet(dialog, 901);
  dialog->CheckQuitStatusForWindow();
  EXPECT_EQ(TPreferenceDialog::sClientInstance, nullptr);
}

TEST_F(PreferencesTest, FactoryDefaultsCancelledChangesNothing) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  dynamic_cast<LControl*>(dialog->FindPaneByID(TPreferenceDialog::msg_FactoryDefaults))->SimulateHotSpotClick(1);
  ASSERT_TRUE(dialog->HasSheet());
  // Emptied once the sheet is up, so anything found in the log afterwards was caused by the
  // answer.
  fServices.fLog.clear();
  AnswerSheet(dialog, 901);
  EXPECT_TRUE(fServices.fLog.empty());
  EXPECT_FALSE(dialog->HasSheet());
  // The handler must go together with the sheet, or a later command could still reach a question
  // that has been answered.
  EXPECT_EQ(dialog->GetSheetHandler(), nullptr);
  EXPECT_EQ(TPreferenceDialog::sClientInstance, dialog);
}

TEST_F(PreferencesTest, FactoryDefaultsClosesTheWindowThenResets) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  dynamic_cast<LControl*>(dialog->FindPaneByID(TPreferenceDialog::msg_FactoryDefaults))->SimulateHotSpotClick(1);
  ASSERT_TRUE(dialog->HasSheet());
  fServices.fLog.clear();
  // Answering OK destroys the dialog, so only the static and the log are read after this line.
  AnswerSheet(dialog, 900);
  EXPECT_EQ(TPreferenceDialog::sClientInstance, nullptr);
  // The whole vector is compared, so the order counts as well: the save made by closing comes
  // first and the reset steps follow it.
  const std::vector<std::string> expected = {"save", "internet", "factory with files", "planet colours"};
  EXPECT_EQ(fServices.fLog, expected);
}

}  // namespace
}  // namespace prefstest
