// The stored views of a group: the pop-up lists the option and document files of the group's
// folder by their order numbers, "-" as a separator; an option file that cannot be read
// changes nothing and leaves no undo step. On dome editions the group has no pop-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OptionsTreeFixture.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "tests/support/ScratchFolder.h"
#include "options/TGoPopupHelper.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;
namespace fs = std::filesystem;

namespace {

// A document of the test's situation whose snapshots are empty.
class QuietDocument : public TCorvantisDoc {
 public:
  explicit QuietDocument(TSituation* situation) : TCorvantisDoc(situation) {}
  void WriteToOlderStream(LStream&, SInt32) override {}
  void ReadFromOlderStream(LStream&, SInt32) override {}
};

class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
};

// Counts calls of the stored-views shower. It outlives a single test, so the test that uses it
// sets it to zero first.
int gShown = 0;
void CountShown(TGroupItem*, Point) { ++gShown; }

class StoredViews : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    AddStandardHandlers();
    // The preferences, data and custom locations all point at scratch folders before the tree is
    // made, so a menu lists just what the test itself put there.
    TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, LFile(fPreferencesFolder.String()));
    UOptions::sPrefsFolder = LFile(fPreferencesFolder.String());
    UOptions::sDataFolder = LFile(fData.String());
    UOptions::sCustomFolder = LFile(fCustom.String());
    TFileFinder::Init();
    MakeTree();
  }
  void TearDown() override {
    // The shower and the product are static state that would carry over into the next test, so
    // both are cleared here, even when a test stops at a failed assertion.
    TGroupItem::SetStoredViewsShower(nullptr);
    TProduct::SetProduct(nullptr);
    OptionsTree::TearDown();
    UOptions::ForgetFolders();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete on return.
  // A stream creates no folders; the parent must exist already.
  static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

  testsupport::ScratchFolder fPreferencesFolder{"stored-views-prefs"};
  testsupport::ScratchFolder fData{"stored-views-data"};
  testsupport::ScratchFolder fCustom{"stored-views-custom"};
};

}  // namespace

TEST_F(StoredViews, TheMenuListsTheGroupsFilesByOrderWithSeparators) {
  fs::create_directories(fData / "Stored Views");
  const fs::path group = fCustom / "Stored Views" / "3200_Stars";
  // A folder with an option file's extension shows that the extension alone does not get an entry
  // listed. The call also makes the group folder that the files below need.
  fs::create_directories(group / "A folder.cvoptions");
  // The files are made in the order 20, 10, 15, so a menu in order of creation would fail the
  // checks.
  Touch(group / "20_Night.corvantis");
  Touch(group / "10_Deep.cvoptions");
  Touch(group / "15_-.cvoptions");
  Touch(group / "Notes.txt");

  TGoPopupHelper popup(TGroupItem::kStoredViewsMenu, 1, LStr255("Stars"), nullptr,
                       fPanel->FindGroup(TOptionsPanel::kStarsGroup));
  LMenu* menu = popup.GetMenu();
  ASSERT_NE(menu, nullptr);
  popup.BuildPopup(menu);
  // One title and three files: 10_Deep becomes item 2, 15_- the separator at 3 and 20_Night item
  // 4. The number, underscore and extension are dropped from the shown text.
  ASSERT_EQ(menu->CountItems(), 4);
  EXPECT_EQ(menu->GetItemText(1), "Stars Views");
  EXPECT_FALSE(menu->IsItemEnabled(1));
  EXPECT_EQ(menu->CommandFromIndex(1), TGoPopupHelper::kTitleCommand);
  EXPECT_EQ(menu->GetItemText(2), "    Deep");
  EXPECT_TRUE(menu->IsSeparator(3));
  EXPECT_EQ(menu->GetItemText(4), "    Night");
  // The separator counts as an entry but the title does not, hence 3 entries against 4 menu items.
  EXPECT_EQ(popup.GetEntries().size(), 3u) << "folders and files of other kinds are not listed";
}

TEST_F(StoredViews, WithoutTheFoldersTheMenuHoldsOnlyItsTitle) {
  TGoPopupHelper popup(TGroupItem::kStoredViewsMenu, 1, LStr255("Stars"), nullptr,
                       fPanel->FindGroup(TOptionsPanel::kStarsGroup));
  popup.BuildPopup(popup.GetMenu());
  EXPECT_EQ(popup.GetMenu()->CountItems(), 1);
  fs::create_directories(fData / "Stored Views");  // but no group folder in the custom location
  // A second helper is built after the folder appears, so its menu starts afresh and the count of
  // 1 is not left over from the first.
  TGoPopupHelper again(TGroupItem::kStoredViewsMenu, 1, LStr255("Stars"), nullptr,
                       fPanel->FindGroup(TOptionsPanel::kStarsGroup));
  again.BuildPopup(again.GetMenu());
  EXPECT_EQ(again.GetMenu()->CountItems(), 1);
}

TEST_F(StoredViews, AnOptionFileThatCannotBeReadChangesNothingAndLeavesNoUndoStep) {
  gOptions = new UOptions(fRegistry.get());
  QuietDocument document(fSituation.get());
  TOptions* grid = OptionsOf(kGridID);
  // A brightness set directly on the option set leaves no undo step, which the assertion below
  // confirms. The value gives the later check something to compare if the failed read were to
  // touch the set.
  grid->SetBrightness(0.3);
  bool enabled = true;
  UndoItem(&enabled);
  ASSERT_FALSE(enabled);

  // The file is never created in the scratch folder, so reading it has to fail.
  EXPECT_FALSE(TGoPopupHelper::ApplyOptionFile(&document, LFile((fCustom / "Gone.cvoptions").string())));
  EXPECT_DOUBLE_EQ(grid->GetBrightness(), 0.3);
  EXPECT_TRUE(grid->GetLayerOn());
  UndoItem(&enabled);
  EXPECT_FALSE(enabled) << "no undo step that changes nothing";
}

TEST_F(StoredViews, OnDomeEditionsTheGroupHasNoPopup) {
  TGroupItem::SetStoredViewsShower(CountShown);
  TGroupItem* stars = fPanel->FindGroup(TOptionsPanel::kStarsGroup);
  const FRect cell(0.0f, 300.0f, 22.0f, 330.0f);
  gShown = 0;
  // The point is given vertical first: 10 lies between top 0 and bottom 22, and 310 between left
  // 300 and right 330, so the click is inside the cell.
  EXPECT_EQ(stars->TrackingResult(TOptionItem::kInfoColumn, cell, Point{10, 310}, 0), TDataBrowserItem::kHandledByRow);
  EXPECT_EQ(gShown, 1);
  EXPECT_TRUE(stars->UsesColumn(TOptionItem::kInfoColumn));
  TProduct::SetProduct(new DomeEdition);
  // The same row answers differently once the product changes, so the edition is asked at the time
  // of the click. The click still counts as handled, but the shower is not called again and the
  // count stays at 1.
  EXPECT_EQ(stars->TrackingResult(TOptionItem::kInfoColumn, cell, Point{10, 310}, 0), TDataBrowserItem::kHandledByRow);
  EXPECT_EQ(gShown, 1);
  EXPECT_FALSE(stars->UsesColumn(TOptionItem::kInfoColumn));
}
