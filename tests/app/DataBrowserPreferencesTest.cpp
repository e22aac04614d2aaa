// The data browsers keep their state in the application's preferences: the options tree's
// open groups go into the column file, which the preferences write at quit and read at the
// next start, so that a group opened in one run is open again in the next.

#include "PreferencesTestFixture.h"
#include "ui/browser/TDataBrowserServices.h"
#include "options/TGroupItem.h"

using namespace prefstest;

namespace {

constexpr SInt16 kColumnFile = 11;

class DataBrowserPreferences : public AppPreferencesTest {};

TEST_F(DataBrowserPreferences, TheBrowsersUseThePreferencesColumnListAndHelpTagSetting) {
  fApp->FactoryDefaultPrefs(false);
  fApp->GetPreferences(nullptr);
  TValueList* columns = fApp->GetPreferences().columnList;
  ASSERT_NE(columns, nullptr) << "the column file's list exists once the preferences are read";
  EXPECT_EQ(TDataBrowserServices::Get().GetPreferences(), columns);
  for (const bool on : {true, false}) {
    fApp->GetPreferences().showHelpTags = on;
    EXPECT_EQ(TDataBrowserServices::Get().HelpTagsOn(), on);
  }
}

TEST_F(DataBrowserPreferences, AGroupOpenedInOneRunIsOpenInTheNext) {
  fApp->FactoryDefaultPrefs(false);
  fApp->GetPreferences(nullptr);
  {
    TGroupItem group(5000, nullptr, LStr255("Constellations"), 3250);
    group.SetContainerOpen(true);
  }
  fApp->SavePreferences();
  const auto saved = ReadList(PreferencePath(kColumnFile));
  ASSERT_NE(saved, nullptr);
  unsigned char open = 0;
  EXPECT_TRUE(saved->GetBoolean(LStr255("OptionsTreeOpen_Constellations"), open));
  EXPECT_TRUE(open);

  // The next start reads the column file again; the group's row, inserted into a new tree,
  // opens itself.
  fApp->GetPreferences(nullptr);
  TGroupItem reopened(5000, nullptr, LStr255("Constellations"), 3250);
  reopened.HandleNotification(TDataBrowserItem::kNotifyInserted);
  EXPECT_TRUE(reopened.IsExpanded());
  TGroupItem other(4000, nullptr, LStr255("Deep Space"), 3300);
  other.HandleNotification(TDataBrowserItem::kNotifyInserted);
  EXPECT_FALSE(other.IsExpanded()) << "a group never opened stays closed";
}

}  // namespace
