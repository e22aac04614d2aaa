// The base of the layer handlers: its defaults, the copies between its scrap and default
// option sets, the custom menu commands and the image folder name.

#include <gtest/gtest.h>

#include "LayersTestFixture.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"

namespace {

using LayerHandlerTest = LayersTest;

TEST_F(LayerHandlerTest, StartsWithoutCommandsOrOptionSetsUnderTheDefaultName) {
  TestHandler handler(4321, 1234);
  EXPECT_EQ(handler.GetHandlerID(), 4321);
  EXPECT_EQ(handler.GetDrawingOrder(), 1234);
  EXPECT_EQ(handler.GetLayerCommand(), 0);
  EXPECT_EQ(handler.GetSettingsCommand(), 0);
  EXPECT_EQ(handler.GetLabelCommand(), 0);
  // Both pointers start at a real object, so the nulls below prove that GetSettings writes both
  // outputs even when the handler has no sets.
  FakeOptions stale;
  TLayerOptions* scrap = &stale;
  TLayerOptions* defaults = &stale;
  handler.GetSettings(&scrap, &defaults);
  EXPECT_EQ(scrap, nullptr);
  EXPECT_EQ(defaults, nullptr);
  LStr255 name;
  handler.GetLayerName(name);
  EXPECT_EQ(Text(name), Text(LStr255(kLayerNameStrings, kLayerNameItem)));
  // Guards the comparison above, which would also hold if the string list gave an empty name on
  // both sides.
  EXPECT_GT(name.Length(), 0);
}

TEST_F(LayerHandlerTest, DeletesTheScrapSetThenTheDefaultSet) {
  CallLog log;
  {
    TestHandler handler(1, 1);
    // The handler takes ownership of both sets and deletes them in its destructor; the log lives
    // outside the block to receive those lines.
    handler.SetOptionSets(new FakeOptions("scrap", &log), new FakeOptions("default", &log));
  }
  EXPECT_EQ(log, (CallLog{"delete scrap", "delete default"}));
}

TEST_F(LayerHandlerTest, CopiesBetweenScrapAndDefaultWithTheFadeSwitchOffAndBroadcastsFromTheReceiver) {
  // Both starting values are tried because a copy that simply left the switch on, without
  // restoring the earlier value, would pass with 1 alone.
  for (UInt8 switchBefore : {UInt8(0), UInt8(1)}) {
    gXApplication->fFadeSwitch = switchBefore;
    TestHandler handler(1, 1);
    auto* scrap = new FakeOptions("scrap");
    auto* defaults = new FakeOptions("default");
    handler.SetOptionSets(scrap, defaults);
    scrap->fOn = true;
    scrap->fBrightness = 0.25;

    handler.Scrap2Default();
    EXPECT_TRUE(defaults->fOn);
    EXPECT_EQ(defaults->fBrightness, 0.25);
    // Neither set belongs to a situation, so the copy is made with a null one.
    EXPECT_EQ(defaults->fCopiedWith, nullptr);
    // The switch is forced to 0 while the values are copied, whatever it was before, so the change
    // takes effect without a fade.
    EXPECT_EQ(defaults->fFadeSwitchDuringCopy, 0);
    // Only the receiving set broadcasts, and once per copy; the source has not changed and stays
    // silent.
    EXPECT_EQ(defaults->fBroadcasts, 1);
    EXPECT_EQ(scrap->fBroadcasts, 0);
    EXPECT_EQ(gXApplication->fFadeSwitch, switchBefore);

    // A new value makes the copy in the other direction visible, as the two sets are equal after
    // the first one.
    defaults->fBrightness = 0.5;
    handler.Default2Scrap();
    EXPECT_EQ(scrap->fBrightness, 0.5);
    EXPECT_EQ(scrap->fFadeSwitchDuringCopy, 0);
    EXPECT_EQ(scrap->fBroadcasts, 1);
    EXPECT_EQ(gXApplication->fFadeSwitch, switchBefore);
  }
}

TEST_F(LayerHandlerTest, CopiesNothingWhenOneOptionSetIsMissing) {
  for (bool scrapPresent : {true, false}) {
    TestHandler handler(1, 1);
    auto* only = new FakeOptions();
    // The first pass has only a scrap set and the second only a default set, so each copy meets
    // both a missing source and a missing receiver.
    handler.SetOptionSets(scrapPresent ? only : nullptr, scrapPresent ? nullptr : only);
    gXApplication->fFadeSwitch = 1;
    handler.Scrap2Default();
    handler.Default2Scrap();
    EXPECT_EQ(only->fCopies, 0);
    EXPECT_EQ(only->fBroadcasts, 0);
    EXPECT_EQ(gXApplication->fFadeSwitch, 1);
  }
}

TEST_F(LayerHandlerTest, CustomMenuCommandsAreTakenThreeAtATimeFrom5220) {
  TestHandler first(1, 1);
  TestHandler second(2, 2);
  first.TakeCustomMenuCommands();
  second.TakeCustomMenuCommands();
  EXPECT_EQ(first.GetLayerCommand(), 5220);
  EXPECT_EQ(first.GetSettingsCommand(), 5221);
  EXPECT_EQ(first.GetLabelCommand(), 5222);
  EXPECT_EQ(second.GetLayerCommand(), 5223);
  EXPECT_EQ(second.GetLabelCommand(), 5225);
  // The counter is shared by all handlers and holds the next free command, not the last one taken:
  // 5220 + 2 x 3 = 5226.
  EXPECT_EQ(TLayerHandler::sLastCustomMenuCommand, 5226);
}

TEST_F(LayerHandlerTest, ImageFolderNamesHoldAtMost32Characters) {
  // The pattern holds "*" and seven further characters.
  ASSERT_EQ(LStr255(kImageFolderStrings, kImageFolderPatternItem).Length(), 8);
  struct Case {
    const char* name;
    const char* folder;
  };
  // The ending takes 7 of the 32 characters, which leaves 25 for the name: "A layer name of
  // exactly f" is 25 long, and 25 + 7 = 32. An ending already present is removed before the cut,
  // so the fifth name keeps its inner "Images" and gets the ending once. "Imagesque" only begins
  // with the word, so nothing is removed.
  const Case cases[] = {
      {"Twenty characters ab", "Twenty characters ab Images"},
      {"A layer name of exactly forty characters", "A layer name of exactly f Images"},
      {"", " Images"},
      // A name that already ends with the pattern's ending takes it once.
      {"My Images", "My Images"},
      {"Comet Images of forty characters and more Images", "Comet Images of forty cha Images"},
      {"Imagesque", "Imagesque Images"},
  };
  for (const Case& c : cases) {
    TestHandler handler(1, 1);
    handler.SetName(c.name);
    LStr255 folder;
    handler.GetImageFolderName(folder);
    EXPECT_EQ(Text(folder), c.folder) << c.name;
    EXPECT_LE(folder.Length(), kMaxImageFolderName);
  }
}

TEST_F(LayerHandlerTest, OffersTheWildcardKindWhenTheSelectionsListen) {
  static std::vector<OSType> kinds;
  kinds.clear();
  TestHandler handler(1, 1);
  handler.AddAvailableTypes();  // nobody listens yet: nothing happens
  // The hook is a plain function pointer shared by all handlers, which is why the vector is static
  // and the hook is set back to null afterwards.
  TLayerHandler::sTurnKindOn = [](OSType kind) { kinds.push_back(kind); };
  handler.AddAvailableTypes();
  TLayerHandler::sTurnKindOn = nullptr;
  // A single entry shows that the call made before the hook was set left nothing behind to be
  // delivered later.
  EXPECT_EQ(kinds, (std::vector<OSType>{'xxxx'}));
}

}  // namespace
