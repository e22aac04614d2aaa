// The undo action of option changes made as a whole: it swaps the kept option sets with the
// present ones, of its situation or, without one, of the defaults.

#include "document/TOptionsAction.h"

#include <gtest/gtest.h>

#include "DocumentTestFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"

namespace {

class OptionsActionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fStars = new OptionsHandler(9000, 9000, "Stars");
    fRegistry->AddLayerHandler(fStars);
    gOptions = new UOptions(fRegistry.get());
  }
  // The option sets of the situation (or the defaults) as a stream, read from the end.
  static LStream* Kept(TSituation* situation) {
    auto* stream = new TFastHandleStream(1000);
    if (situation != nullptr)
      gOptions->Situation2Scrap(situation);
    else
      gOptions->Default2Scrap();
    gOptions->Scrap2Stream(*stream, kOptionsUndoStreamVersion);
    return stream;
  }

  OptionsHandler* fStars = nullptr;
};

TEST_F(OptionsActionTest, WithoutASituationItSwapsTheDefaults) {
  fStars->Default()->SetBrightness(0.4);
  TOptionsAction action(Kept(nullptr), nullptr, kRedoStrings, kOptionsChangeItem, true);
  fStars->Default()->SetBrightness(0.9);

  action.Undo();
  EXPECT_EQ(fStars->Default()->GetBrightness(), 0.4);
  action.Redo();
  EXPECT_EQ(fStars->Default()->GetBrightness(), 0.9);
  action.Undo();
  EXPECT_EQ(fStars->Default()->GetBrightness(), 0.4);
  EXPECT_EQ(action.GetClassID(), kOptionsActionClassID);
}

TEST_F(OptionsActionTest, WithASituationItSwapsItsSetsFadingAndMarksItModified) {
  TSituation situation;
  situation.FinalizeAllAgents();
  auto* stars = static_cast<TOptions*>(situation.FindLayer(9000)->GetOptions());
  TOptionsAction action(Kept(&situation), &situation, kRedoStrings, kOptionsChangeItem, true);
  stars->SetLayerOnImmediate(false);
  situation.SetModified(false);

  action.Undo();
  EXPECT_TRUE(stars->GetLayerOn());
  EXPECT_LT(stars->GetLayerOnFadeLevel(), 1.0) << "fading in the situation";
  EXPECT_TRUE(situation.IsModified());
  situation.FinalizeAllAgents();
  action.Redo();
  EXPECT_FALSE(stars->GetLayerOn());
}

}  // namespace
