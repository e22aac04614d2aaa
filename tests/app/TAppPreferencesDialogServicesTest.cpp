// What the preference pages reach of the application: a page's change list holds only the
// keys one control changed, and reading it leaves every other preference as it was, also
// those whose holders take a missing key as their default (the delta-T mode).

#include "PreferencesTestFixture.h"
#include "app/TAppPreferencesDialogServices.h"
#include "foundation/valuelists/TValueList.h"

using namespace prefstest;

namespace {

TEST_F(AppPreferencesTest, APagesChangeListChangesItsKeyAndLeavesTheOthers) {
  if (!StartedUp()) GTEST_SKIP() << "the application did not start";
  TPreferences& prefs = fApp->GetPreferences();
  prefs.deltaTMode = 1;  // the user's own delta T
  prefs.askToSaveChanges = false;
  TValueList changes(1, 2);
  changes.SetBoolean(10070, 45, 1, 0);   // ask to save changes
  changes.SetBoolean(10108, 112, 0, 0);  // night viewing stays off
  TAppPreferencesDialogServices services;
  services.ReadPrefsFromValueList(changes);
  EXPECT_TRUE(prefs.askToSaveChanges);
  EXPECT_EQ(prefs.deltaTMode, 1) << "a change of another page must not reset the delta-T mode";
  EXPECT_FALSE(prefs.nightViewing);

  // The same list read bare would have put the delta-T mode back to the formula.
  fApp->ReadPrefsFromValueList(changes);
  EXPECT_EQ(prefs.deltaTMode, 0);
}

TEST_F(AppPreferencesTest, PagesReadTheApplicationsOwnValues) {
  if (!StartedUp()) GTEST_SKIP() << "the application did not start";
  fApp->GetPreferences().sidePanelTabsFlag = false;
  TAppPreferencesDialogServices services;
  services.SetApplicationPreference(10108, 102, LStr255("Yes"));
  EXPECT_TRUE(fApp->GetPreferences().sidePanelTabsFlag);
  LStr255 value;
  ASSERT_TRUE(services.GetApplicationPreference(10108, 102, value));
  EXPECT_TRUE(value == LStr255("Yes"));
}

}  // namespace
