// The Internet Preferences page of the started application: what the user changes there
// reaches the internet connection, stays after the window closes and is in the file the next
// start reads.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "ApplicationTest.h"
#include "framework/LControl.h"
#include "internet/UNetscape.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/EventLoop.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

constexpr SInt16 kFileNames = 5000, kMainFile = 3;
constexpr SInt16 kAdvancedKeys = 10108, kCheckForUpdatesKey = 26;

class InternetPreferencesPage : public ApplicationTest {
 protected:
  InternetPreferencesPage() : ApplicationTest("internet-preferences-page") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    ASSERT_NE(StartAsTheProgramDoes(), nullptr);
    ASSERT_NE(gInternetConnection, nullptr);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ApplicationTest::TearDown();
  }

  // The control of the open preferences window, or null.
  static LControl* Control(PaneIDT id) {
    TPreferenceDialog* dialog = TPreferenceDialog::sClientInstance;
    return dialog != nullptr ? dynamic_cast<LControl*>(dialog->FindPaneByID(id)) : nullptr;
  }

  // The main preferences file as the next start reads it.
  static std::unique_ptr<TValueList> SavedPreferences() {
    LFile file;
    if (UOptions::LocatePreferenceFile(LStr255(kFileNames, kMainFile), file, false) != noErr) return nullptr;
    try {
      return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, true));
    } catch (...) {
      return nullptr;
    }
  }
};

TEST_F(InternetPreferencesPage, TheCheckBoxReachesTheConnectionAndTheFile) {
  const bool checking = gInternetConnection->GetCheckForUpdates();
  ASSERT_TRUE(testsupport::ChooseMenuItem(TPreferenceDialog::kPreferencesPageCommand));
  LControl* box = Control('Upda');
  ASSERT_NE(box, nullptr) << "the Internet page is the one the item opens";
  EXPECT_EQ(box->GetValue() != 0, checking) << "the page shows the connection's own setting";

  box->SetValue(checking ? 0 : 1);  // the user clicks the check box
  EXPECT_EQ(gInternetConnection->GetCheckForUpdates(), !checking);
  TPreferenceDialog::sClientInstance->AttemptClose();
  for (int i = 0; i < 5; ++i) RunEventLoopOnce(0.01);
  ASSERT_EQ(TPreferenceDialog::sClientInstance, nullptr);
  EXPECT_EQ(gInternetConnection->GetCheckForUpdates(), !checking) << "closing the window keeps the change";

  // The window closes by saving: the file holds the new setting for the next start.
  std::unique_ptr<TValueList> saved = SavedPreferences();
  ASSERT_NE(saved, nullptr);
  unsigned char stored = checking ? 1 : 0;
  ASSERT_TRUE(saved->GetBoolean(kAdvancedKeys, kCheckForUpdatesKey, stored));
  EXPECT_EQ(stored != 0, !checking);

  // Opened again, the page shows what the user left.
  ASSERT_TRUE(testsupport::ChooseMenuItem(TPreferenceDialog::kPreferencesPageCommand));
  box = Control('Upda');
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValue() != 0, !checking);
  TPreferenceDialog::sClientInstance->AttemptClose();
}

}  // namespace
