// Changes of a situation made through value lists with undo: the undo history keeps the
// values each change replaced (and only those), and names the change after the option set.

#include <gtest/gtest.h>

#include <cstring>

#include "DocumentTestFixture.h"
#include "document/TSituation.h"
#include "document/TValueListAction.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "document/TMultiUndoer.h"
#include "render/LCommander.h"

namespace {

// Gives the tests two layers, so that a change to the stars can be checked for side effects on the
// grid. The handlers have to be registered before a test constructs its situation, because the
// layers are made in the constructor.
class SituationUndoTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fStars = new OptionsHandler(9000, 9000, "Stars");
    // This is the command number that the first test sends through ObeyCommand to switch the star
    // layer.
    fStars->SetLayerCommand(5002);
    fGrid = new OptionsHandler(5000, 5000, "Grid");
    fRegistry->AddLayerHandler(fStars);
    fRegistry->AddLayerHandler(fGrid);
  }

  // The ID must belong to a registered layer, here 9000 or 5000, since the result of FindLayer is
  // used directly.
  static TOptions* OptionsOf(TSituation& situation, SInt32 layerID) {
    return static_cast<TOptions*>(situation.FindLayer(layerID)->GetOptions());
  }

  // The Undo (or Redo) item as the menus would show it.
  static std::string UndoItem(TSituation& situation, bool* enabled = nullptr, CommandT command = cmd_Undo) {
    Boolean on = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    situation.FindCommandStatus(command, on, usesMark, mark, name);
    if (enabled != nullptr) *enabled = on;
    // The name is a Pascal string: byte 0 holds the length and the text starts at byte 1. For
    // "Undo Hide Stars" name[0] is 15, and no terminating zero is relied on.
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
  }

  OptionsHandler* fStars = nullptr;
  OptionsHandler* fGrid = nullptr;
};

TEST_F(SituationUndoTest, TheLayerCommandIsUndoneAndRedoneAsOneStepNamedAfterTheSet) {
  TSituation situation;
  TOptions* stars = OptionsOf(situation, 9000);
  // The immediate setter goes round the undo history, so it can prepare a known state and still
  // leave the Undo item disabled.
  stars->SetLayerOnImmediate(true);
  bool enabled = true;
  UndoItem(situation, &enabled);
  EXPECT_FALSE(enabled) << "nothing to undo yet";

  ASSERT_TRUE(situation.ObeyCommand(5002, nullptr));
  EXPECT_FALSE(stars->GetLayerOn());
  // The layer was on, so the command hides it, and the item is named after that direction and the
  // option set.
  EXPECT_EQ(UndoItem(situation, &enabled), "Undo Hide Stars");
  EXPECT_TRUE(enabled);
  EXPECT_EQ(situation.GetLastActionKind(), OSType('    ')) << "a plain post";

  EXPECT_TRUE(situation.ObeyCommand(cmd_Undo, nullptr));
  EXPECT_TRUE(stars->GetLayerOn());
  // Undo must restore the full fade level along with the switch; a layer that is on but still
  // partly faded would not be back in its old state.
  EXPECT_EQ(stars->GetLayerOnFadeLevel(), 1.0);
  // Redo keeps the name of the original change. It says Hide, although the undo just before it
  // showed the layer.
  EXPECT_EQ(UndoItem(situation, &enabled, cmd_Redo), "Redo Hide Stars");
  EXPECT_TRUE(enabled);
  UndoItem(situation, &enabled);
  EXPECT_FALSE(enabled) << "nothing more to undo";

  EXPECT_TRUE(situation.ObeyCommand(cmd_Redo, nullptr));
  EXPECT_FALSE(stars->GetLayerOn());
}

TEST_F(SituationUndoTest, UndoPutsBackOnlyTheValuesTheChangeReplaced) {
  TSituation situation;
  TOptions* stars = OptionsOf(situation, 9000);
  TOptions* grid = OptionsOf(situation, 5000);
  stars->SetLayerOnImmediate(true);
  stars->SetBrightness(0.8);
  const double date = situation.GetTime()->GetJulianDate();

  stars->SetLayerOnViaValueList(&situation, false);
  // Once the change has been made, the action's next list holds the values that undo will run,
  // which are the replaced ones and not the new ones.
  auto* action = dynamic_cast<TValueListAction*>(situation.GetUndoer()->GetAction());
  ASSERT_NE(action, nullptr);
  LStr255 key;
  EXPECT_NE(action->GetNextList()->FindPair(stars->CreateLabel(kOptionKeyStrings, kLayerOnKey, key)), nullptr);
  EXPECT_EQ(action->GetNextList()->FindPair(grid->CreateLabel(kOptionKeyStrings, kLayerOnKey, key)), nullptr);
  EXPECT_EQ(action->GetNextList()->GetNumberOfEntries(), 2) << "the guard and the switch";

  // Changes made since, outside the undo history, stay.
  stars->SetBrightness(0.3);
  grid->SetLayerOnImmediate(false);
  situation.GetTime()->SetJulianDate(date + 10.0);
  // Brightness was 0.8 at the time of the change and is 0.3 now. An undo that restored a snapshot
  // of the whole set would bring back 0.8, turn the grid on again if it had been on, and move the
  // date back by ten days.
  situation.ObeyCommand(cmd_Undo, nullptr);
  EXPECT_TRUE(stars->GetLayerOn());
  EXPECT_EQ(stars->GetBrightness(), 0.3);
  EXPECT_FALSE(grid->GetLayerOn());
  EXPECT_NEAR(situation.GetTime()->GetJulianDate(), date + 10.0, 1e-9);
}

// Three different brightness values tell the sources apart: 1.0 is the real old value, 0.5 the new
// one and 0.25 the old value handed in. Undo must end at 0.25, so the list given by the caller
// takes precedence over what the situation could have recorded itself.
TEST_F(SituationUndoTest, GivenOldValuesAreTheOnesUndoRuns) {
  TSituation situation;
  TOptions* stars = OptionsOf(situation, 9000);
  stars->SetBrightness(1.0);
  LStr255 key;
  stars->CreateLabel(kOptionKeyStrings, kBrightnessKey, key);
  TValueList* change = new TValueList(static_cast<unsigned char>(1), 2L);
  change->SetDouble(key, 0.5, 1, 18, 0);
  auto* old = new TValueList(static_cast<unsigned char>(1), 2L);
  old->SetDouble(key, 0.25, 1, 18, 0);
  situation.ExecuteValueListWithUndo(change, LStr255("Dim"), LStr255("Undim"), false, false, old);
  // The pointer is passed by reference and set to null, so the caller can neither use nor delete
  // the list after the call.
  EXPECT_EQ(change, nullptr) << "the situation takes the list";
  EXPECT_EQ(stars->GetBrightness(), 0.5);
  situation.ObeyCommand(cmd_Undo, nullptr);
  EXPECT_EQ(stars->GetBrightness(), 0.25);
}

TEST_F(SituationUndoTest, WithoutADocumentAWholeDocumentChangeIsMadeButNotRecorded) {
  TSituation situation;
  TOptions* stars = OptionsOf(situation, 9000);
  stars->SetLayerOnImmediate(true);
  LStr255 key;
  auto* change = new TValueList(static_cast<unsigned char>(1), 2L);
  change->SetBoolean(stars->CreateLabel(kOptionKeyStrings, kLayerOnKey, key), false, 0);
  // The last argument marks a change to the whole document. This situation has no document to
  // record it in, so the values are applied and the situation is marked as modified, but its own
  // undoer receives no action.
  situation.ExecuteValueListWithUndo(change, LStr255("Hide"), LStr255("Show"), false, true);
  EXPECT_EQ(change, nullptr);
  EXPECT_FALSE(stars->GetLayerOn());
  EXPECT_EQ(situation.GetUndoer()->GetAction(), nullptr);
  EXPECT_TRUE(situation.IsModified());
}

TEST_F(SituationUndoTest, TheCalculatingSituationKeepsNoHistory) {
  // The second constructor argument makes this a calculating situation, which has no undoer at
  // all. Code that reaches for the history must therefore expect null from GetUndoer.
  TSituation calculating(nullptr, true);
  EXPECT_EQ(calculating.GetUndoer(), nullptr);
  TOptions* stars = OptionsOf(calculating, 9000);
  stars->SetLayerOnImmediate(true);
  // The same call that records an undo step elsewhere must still apply its values here, without a
  // history to write to.
  stars->SetLayerOnViaValueList(&calculating, false);
  EXPECT_FALSE(stars->GetLayerOn());
  // The false result means that the command was not handled, as there is no history to step back
  // through.
  EXPECT_FALSE(calculating.ObeyCommand(cmd_Undo, nullptr));
}

}  // namespace
