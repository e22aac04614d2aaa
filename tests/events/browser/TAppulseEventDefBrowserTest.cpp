// The appulse definitions' browser over the built data folder's definitions file: one row a
// definition with its check box and description, the file read once whoever asks first, and
// a check box that switches the shared definition for every search.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/TAppulseEventOptions.h"
#include "events/browser/TAppulseEventDefBrowser.h"
#include "foundation/strings/LStringBytes.h"
#include "document/UOptions.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/BuildFolders.h"

namespace scenetest {
namespace {

class AppulseDefinitionsBrowser : public EventsSky {
 protected:
  void SetUp() override {
    EventsSky::SetUp();
    if (IsSkipped()) return;
    TAppulseEventOptions::ForgetDefinitions();
    fDataFolder = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(testsupport::BuiltDataFolder());
  }
  void TearDown() override {
    UOptions::sDataFolder = fDataFolder;
    TAppulseEventOptions::ForgetDefinitions();
    EventsSky::TearDown();
  }
  LFile fDataFolder;
};

TEST_F(AppulseDefinitionsBrowser, ShowsTheFilesDefinitionsAndSwitchesThemForEverySearch) {
  auto browser = std::make_unique<TAppulseEventDefBrowser>(PaneOfSize(420, 240), SViewInfo{},
                                                            LStr255("Appulses"), nullptr);
  browser->FinishCreateSelf();
  const UInt32 count = TAppulseEventOptions::GetDefinitions().GetCount();
  if (count == 0) GTEST_SKIP() << "no appulse definitions in the data folder";
  ASSERT_EQ(browser->GetItems().GetCount(), count);
  int unticked = 0;
  for (SInt32 row = 1; row <= SInt32(count); ++row) {
    auto* item = dynamic_cast<TAppulseEventDefItem*>(browser->GetShownRow(row));
    ASSERT_NE(item, nullptr);
    if (!item->GetCheckboxValue(TAppulseEventDefItem::kEnabledColumn)) ++unticked;
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    EXPECT_EQ(item->GetItemDescriptor(TAppulseEventDefItem::kDescriptionColumn, text, font, truncation, rect,
                                      justification),
              TDataBrowserItem::kSupplied);
    EXPECT_NE(ToStdString(text).find(" within "), std::string::npos) << ToStdString(text);
  }
  EXPECT_EQ(unticked, 2);  // Pollux and the Pleiades start switched off
  auto* first = dynamic_cast<TAppulseEventDefItem*>(browser->GetShownRow(1));
  first->SetCheckboxValue(TAppulseEventDefItem::kEnabledColumn, false);
  TAppulseEventDef* shared = nullptr;
  TAppulseEventOptions::GetDefinitions().FetchItemAt(1, shared);
  EXPECT_FALSE(shared->fEnabled);
  // A later read does not read the file again: the switch stays.
  TAppulseEventOptions::ReadEventDefinitionsFromDisk();
  TAppulseEventOptions::GetDefinitions().FetchItemAt(1, shared);
  EXPECT_FALSE(shared->fEnabled);
}

}  // namespace
}  // namespace scenetest
