// Copies between option sets reach the tree: opening a document and pasting the scrap into
// a situation copy whole option sets, and each set that takes a copy says so (13000), so
// that its rows redraw at once and show the copied state.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;

namespace {

constexpr long kDocumentVersion = 33;

// Counts the 13000 messages of one option set, as its rows hear them.
class ChangeCounter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message != nullptr && message->GetMessage() == msg_OptionsChanged) ++fChanges;
  }
  int fChanges = 0;
};

// A handler of plain option sets (which say nothing of a copy themselves) in the background
// group, with the scrap and default sets that copies go through.
class CopyingHandler : public SetHandler {
 public:
  CopyingHandler() : SetHandler(kHorizonID, "Horizon", TOptionsPanel::kBackgroundGroup, false) {
    fScrapOptions = new TOptions(fGroup);
    fDefaultOptions = new TOptions(fGroup);
  }
};

class OptionsTreeCopies : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    fRegistry->AddLayerHandler(new CopyingHandler);
  }
  // The tree of a situation whose layer is on; the other situation's is off.
  void MakeTreeAndOtherSituation() {
    MakeTree();
    fOther = std::make_unique<TSituation>();
    Set(fSituation.get())->SetLayerOnImmediate(true);
    Set(fOther.get())->SetLayerOnImmediate(false);
    fRow = Find("Horizon");
    ASSERT_NE(fRow, nullptr);
    ASSERT_TRUE(fRow->GetCheckboxValue(TOptionItem::kNameColumn));
    Set(fSituation.get())->AddListener(&fCounter);
  }
  static TOptions* Set(TSituation* situation) {
    return static_cast<TOptions*>(situation->FindLayer(kHorizonID)->GetOptions());
  }
  // Writes the other situation as a document does and reads it into the tree's situation.
  void OpenOtherAsDocument() {
    LHandleStream stream;
    fOther->WriteSelf(&stream, kDocumentVersion);
    stream.SetMarker(0, streamFrom_Start);
    fSituation->RefreshFromStream(&stream, kDocumentVersion);
  }
  void TearDown() override {
    if (fSituation) Set(fSituation.get())->RemoveListener(&fCounter);
    fOther.reset();
    OptionsTree::TearDown();
  }

  std::unique_ptr<TSituation> fOther;
  TOptionItem* fRow = nullptr;
  ChangeCounter fCounter;
};

}  // namespace

TEST_F(OptionsTreeCopies, OpeningADocumentWithoutTheOptionManagerReachesTheRows) {
  ASSERT_EQ(gOptions, nullptr);
  MakeTreeAndOtherSituation();
  OpenOtherAsDocument();
  EXPECT_GT(fCounter.fChanges, 0) << "the set that took the document's copy said so";
  EXPECT_FALSE(fRow->GetCheckboxValue(TOptionItem::kNameColumn));
}

TEST_F(OptionsTreeCopies, OpeningADocumentThroughTheScrapReachesTheRows) {
  gOptions = new UOptions(fRegistry.get());
  MakeTreeAndOtherSituation();
  OpenOtherAsDocument();
  EXPECT_GT(fCounter.fChanges, 0);
  EXPECT_FALSE(fRow->GetCheckboxValue(TOptionItem::kNameColumn));
}

TEST_F(OptionsTreeCopies, PastingTheScrapReachesTheRows) {
  gOptions = new UOptions(fRegistry.get());
  MakeTreeAndOtherSituation();
  gOptions->Situation2Scrap(fOther.get());
  gOptions->Scrap2Situation(fSituation.get(), true);
  EXPECT_GT(fCounter.fChanges, 0);
  EXPECT_FALSE(fRow->GetCheckboxValue(TOptionItem::kNameColumn));
}
