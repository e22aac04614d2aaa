// The on-screen information's rows: with the advanced features a container with its settings
// that opens to the show-only-while-scrolling row (none in dome editions); without them the
// compass row. Both switches are set at once and mark the document changed.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoOptions.h"
#include "options/TCompassItem.h"
#include "options/TGroupItem.h"
#include "options/TOnscreenInfoGroupItem.h"
#include "options/TOptionsPanel.h"
#include "options/TShowOnlyWhileScrollingItem.h"

using namespace optionstree;

namespace {

// Checks which rows the on-screen information adds to the guides group under three combinations of
// two edition flags, and that a click reaches the option set and marks the situation modified.
// Each test starts with Make, which installs the edition, adds the handlers, builds the tree and
// opens the group. Rows are then looked up by class, not by name.
class Edition : public TProduct {
 public:
  Edition(bool advanced, bool dome) : fAdvanced(advanced), fDome(dome) {}
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool GetIsADomeProduct() const override { return fDome; }
  bool fAdvanced, fDome;
};

class InfoOptionRows : public OptionsTree {
 protected:
  void Make(bool advanced, bool dome) {
    // Set before MakeTree, since the flags decide which rows are built.
    TProduct::SetProduct(new Edition(advanced, dome));
    fRegistry->AddLayerHandler(new StarHandler);
    fRegistry->AddLayerHandler(new TInfoLH);
    MakeTree();
    fInfo = static_cast<TInfoOptions*>(OptionsOf(kInfoOptionsID));
    fGuides = fPanel->FindGroup(TOptionsPanel::kGuidesGroup);
    // A failure here leaves only Make, not the test. Row then gets a null parent and returns null,
    // so the test's own assertion on its row stops it.
    ASSERT_NE(fGuides, nullptr);
    fGuides->SetContainerOpen(true);
  }
  void TearDown() override {
    OptionsTree::TearDown();
    TProduct::SetProduct(nullptr);
  }
  // Returns the first direct child of class T, counting from 1, or null when the parent is null or
  // has no such child. It does not look into deeper levels.
  template <typename T>
  T* Row(TDataBrowserItem* parent) const {
    for (UInt32 i = 1; parent != nullptr && i <= parent->GetNumberOfChildren(); ++i)
      if (auto* row = dynamic_cast<T*>(parent->GetChild(i))) return row;
    return nullptr;
  }
  TInfoOptions* fInfo = nullptr;
  TGroupItem* fGuides = nullptr;
};

TEST_F(InfoOptionRows, WithTheAdvancedFeaturesAContainerOpensToTheScrollingRow) {
  Make(true, false);
  auto* group = Row<TOnscreenInfoGroupItem>(fGuides);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsContainer());
  EXPECT_TRUE(group->HasSettings());
  EXPECT_FALSE(group->HasLabel());
  // The container takes the compass row's place; the two are not listed together.
  EXPECT_EQ(Row<TCompassItem>(fGuides), nullptr);
  group->SetContainerOpen(true);
  auto* scrolling = Row<TShowOnlyWhileScrollingItem>(group);
  ASSERT_NE(scrolling, nullptr);
  // Cleared after the tree is built, so the modified mark checked below can only come from the
  // click.
  fSituation->SetModified(false);
  const bool was = fInfo->fShowOnlyWhileScrolling;
  scrolling->SetCheckboxValue(TOptionItem::kNameColumn, !was);
  EXPECT_EQ(fInfo->fShowOnlyWhileScrolling, !was);
  EXPECT_EQ(scrolling->GetCheckboxValue(TOptionItem::kNameColumn), !was);
  EXPECT_TRUE(fSituation->IsModified());
}

TEST_F(InfoOptionRows, DomeEditionsHaveNoScrollingRow) {
  Make(true, true);
  auto* group = Row<TOnscreenInfoGroupItem>(fGuides);
  ASSERT_NE(group, nullptr);
  group->SetContainerOpen(true);
  // Only the inner row is missing in a dome edition; the container itself was found above.
  EXPECT_EQ(Row<TShowOnlyWhileScrollingItem>(group), nullptr);
}

TEST_F(InfoOptionRows, WithoutThemTheCompassRow) {
  Make(false, false);
  EXPECT_EQ(Row<TOnscreenInfoGroupItem>(fGuides), nullptr);
  auto* compass = Row<TCompassItem>(fGuides);
  ASSERT_NE(compass, nullptr);
  LStr255 name;
  compass->GetOptionName(name);
  EXPECT_EQ(Text(name), "Compass");
  EXPECT_FALSE(compass->HasSettings());
  fSituation->SetModified(false);
  compass->SetCheckboxValue(TOptionItem::kNameColumn, true);
  EXPECT_TRUE(fInfo->fShowCompass);
  EXPECT_TRUE(compass->GetCheckboxValue(TOptionItem::kNameColumn));
  EXPECT_TRUE(fSituation->IsModified());
}

}  // namespace
