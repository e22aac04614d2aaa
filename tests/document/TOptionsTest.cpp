// The option sets: the fading switch, copies with and without fades, the stream and
// value-list forms, the guard key, and the menu commands through the situation.

#include "document/TOptions.h"

#include <gtest/gtest.h>

#include "DocumentTestFixture.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"

namespace {

using OptionsTest = DocumentTest;

// Builds the key as the set itself does, from its name and the text of the item. Two sets of
// different names therefore get different keys for the same item.
LStr255 Key(const TOptions& options, SInt16 item) {
  LStr255 key;
  options.CreateLabel(kOptionKeyStrings, item, key);
  return key;
}

TEST_F(OptionsTest, ANewSetIsOffUntilItTakesItsFactoryDefaults) {
  TOptions options(2000);
  MessageRecorder listener;
  options.AddListener(&listener);
  EXPECT_FALSE(options.GetLayerOn());
  EXPECT_EQ(options.GetLayerOnFadeLevel(), 0.0);
  EXPECT_FALSE(options.GetShouldDrawLayer());
  EXPECT_EQ(options.GetBrightness(), 1.0);
  EXPECT_EQ(options.GetBrightnessFadeTime(), 2.0);
  EXPECT_EQ(options.GetClassID(), kOptionsClassID);

  options.UseFactoryDefaults();
  EXPECT_TRUE(options.GetLayerOn());
  EXPECT_EQ(options.GetLayerOnFadeLevel(), 1.0);
  // Taking the defaults changes the switch and its level, yet the listener hears of it once.
  EXPECT_EQ(listener.Count(msg_OptionsChanged), 1);
}

TEST_F(OptionsTest, ASetSwitchedOffWithAFadeShowsUntilTheFadeHasEnded) {
  TSituation situation;
  TOptions options(2000);
  options.UseFactoryDefaults();
  TOptions off(2000);
  MessageRecorder listener;
  options.AddListener(&listener);

  // Given a situation, the copy fades instead of switching at once. The switch is off immediately,
  // while the layer is drawn until its level has come down.
  options.CopySettings(&situation, off);
  EXPECT_FALSE(options.GetLayerOn());
  EXPECT_TRUE(options.GetShouldDrawLayer());
  // The clock moves only through Advance, and the fade only when the agents run. After 1.0 second
  // it is still under way; after 2.5 seconds in all it has ended.
  Advance(1.0);
  situation.LetAgentsDoTasks();
  EXPECT_TRUE(options.GetShouldDrawLayer());
  EXPECT_EQ(listener.Count(msg_OptionsChanged), 1) << "each fade step is passed on as 13000";
  Advance(1.5);
  situation.LetAgentsDoTasks();
  EXPECT_FALSE(options.GetShouldDrawLayer());
  // The second message comes when the fade ends, since that is when the layer stops being drawn
  // and listeners need to know again.
  EXPECT_EQ(listener.Count(msg_OptionsChanged), 2);
}

TEST_F(OptionsTest, WithoutTheFadeSwitchACopyChangesEverythingAtOnce) {
  TSituation situation;
  // With the switch at 0 a copy makes no agents even though a situation is given, so the level and
  // brightness must have their final values when CopySettings returns.
  gXApplication->fFadeSwitch = 0;
  TOptions target(2000);
  TOptions source(2000);
  source.UseFactoryDefaults();
  source.SetBrightness(0.4);
  target.CopySettings(&situation, source);
  EXPECT_TRUE(target.GetLayerOn());
  EXPECT_EQ(target.GetLayerOnFadeLevel(), 1.0);
  EXPECT_EQ(target.GetBrightness(), 0.4);
  EXPECT_TRUE(situation.GetAgents().empty());

  // With the switch on, both changes fade: two agents.
  gXApplication->fFadeSwitch = 1;
  TOptions faded(2000);
  faded.CopySettings(&situation, source);
  // One agent takes the level from 0.0 to 1.0, the other the brightness from 1.0 to 0.4. No time
  // has passed and no agent has run, so both values are still where they started.
  EXPECT_EQ(situation.GetAgents().size(), 2u);
  EXPECT_EQ(faded.GetBrightness(), 1.0);
  EXPECT_EQ(faded.GetLayerOnFadeLevel(), 0.0);
}

TEST_F(OptionsTest, ACopyWithTheSameStateKeepsTheTargetsFadingFlagAndTime) {
  TOptions target(2000);
  TOptions source(2000);
  target.GetLayerOnSetting().SetFadingAllowed(false);
  target.GetLayerOnSetting().SetFadeDuration(5.0);
  source.GetLayerOnSetting().SetFadeDuration(1.0);
  source.SetBrightnessFadeTime(7.0);
  // Both sets are off, so the target keeps its own flag and its 5.0 seconds. The brightness fade
  // time follows another rule: it is copied although the two brightnesses are equal.
  target.CopySettings(nullptr, source);
  EXPECT_FALSE(target.GetLayerOnSetting().GetFadingAllowed());
  EXPECT_EQ(target.GetLayerOnSetting().GetFadeDuration(), 5.0);
  EXPECT_EQ(target.GetBrightnessFadeTime(), 7.0);

  source.SetLayerOnImmediate(true);  // a different state brings the flag and time along
  target.CopySettings(nullptr, source);
  EXPECT_TRUE(target.GetLayerOnSetting().GetFadingAllowed());
  EXPECT_EQ(target.GetLayerOnSetting().GetFadeDuration(), 1.0);
  // Without a situation there is nothing to run a fade, so the level jumps to 1.0 although fading
  // is allowed.
  EXPECT_EQ(target.GetLayerOnFadeLevel(), 1.0);
}

TEST_F(OptionsTest, TheStreamFormIs38BytesAfterWhichTheSubclassFollows) {
  TOptions options(2000);
  options.SetLayerOnImmediate(true);
  options.GetLayerOnSetting().SetFadeDuration(3.5);
  options.SetBrightness(0.625);
  options.SetBrightnessFadeTime(1.25);
  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, 33);
  // The identifier takes 4 bytes, the two flags 1 each and the four doubles 8 each: 4 + 2 + 32 =
  // 38. Changing the order or size of a field would make existing streams unreadable.
  ASSERT_EQ(stream.GetLength(), 38);

  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(stream.ReadUInt32(), kOptionsClassID);
  EXPECT_TRUE(stream.ReadBoolean());    // on
  EXPECT_EQ(stream.ReadDouble(), 1.0);  // level
  EXPECT_TRUE(stream.ReadBoolean());    // fading allowed
  EXPECT_EQ(stream.ReadDouble(), 3.5);  // fade time
  EXPECT_EQ(stream.ReadDouble(), 0.625);
  EXPECT_EQ(stream.ReadDouble(), 1.25);

  // ReadOptionsFromStream expects the identifier to have been read already, as the list does to
  // find the record's class, so reading starts behind its 4 bytes.
  stream.SetMarker(4, streamFrom_Start);
  TOptions read(2000);
  read.ReadOptionsFromStream(&stream, 33);
  EXPECT_TRUE(read.GetLayerOn());
  EXPECT_EQ(read.GetLayerOnSetting().GetFadeDuration(), 3.5);
  EXPECT_EQ(read.GetBrightness(), 0.625);
  EXPECT_EQ(read.GetBrightnessFadeTime(), 1.25);
}

TEST_F(OptionsTest, TheValueListHoldsTheSwitchAndTheBrightnessAsSwitchValues) {
  TOptions options(2000);
  options.SetOptionsID(9000, LStr255("Stars"));
  options.SetLayerOnImmediate(true);
  options.SetBrightness(0.5);
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  // The entries are the switch, the brightness and its fade time. The fade time of the switch is
  // not written, but it is read when a list has it, which is why it is added by hand below.
  EXPECT_EQ(list.GetNumberOfEntries(), 3);
  for (SInt16 item : {kLayerOnKey, kBrightnessKey, kBrightnessFadeTimeKey})
    EXPECT_NE(list.FindPair(Key(options, item)), nullptr) << Text(Key(options, item));
  EXPECT_EQ(Text(Key(options, kLayerOnKey)).rfind("Stars", 0), 0u) << "keys begin with the set's name";

  // A list of the appearance group refuses them.
  TValueList appearance(static_cast<unsigned char>(1), 2L);
  // The set writes its entries without the flag this list demands, so all three are turned away
  // and the list stays empty.
  appearance.fAcceptUnflaggedWrites = false;
  options.WriteToValueList(&appearance);
  EXPECT_EQ(appearance.GetNumberOfEntries(), 0);

  TOptions read(2000);
  // The name must match the writer's, because the keys begin with it; otherwise no entry would be
  // found.
  read.SetOptionsID(9000, LStr255("Stars"));
  list.SetDouble(Key(options, kLayerOnFadeTimeKey), 4.0, 1, 18, 0);
  read.ReadFromValueList(&list);
  EXPECT_TRUE(read.GetLayerOn());
  // Reading the switch from a list takes effect at once: the level is 1.0 with no fade.
  EXPECT_EQ(read.GetLayerOnFadeLevel(), 1.0);
  EXPECT_EQ(read.GetBrightness(), 0.5);
  EXPECT_EQ(read.GetLayerOnSetting().GetFadeDuration(), 4.0);

  TOptions other(2000);
  other.SetOptionsID(1000, LStr255("Background"));
  other.ReadFromValueList(&list);
  EXPECT_FALSE(other.GetLayerOn()) << "another set's keys are not its own";
}

TEST_F(OptionsTest, ThePartialChangeListsServeOnlyTheSetTheyCarryTheGuardOf) {
  TOptions stars(3000);
  stars.SetOptionsID(9000, LStr255("Stars"));
  TOptions planets(2000);
  planets.SetOptionsID(10000, LStr255("Planets"));
  // The second argument tells the two kinds of list apart here. The one made with 1 serves any set
  // without a guard, while the one made with 2 needs the guard key of the very set that asks.
  TValueList whole(static_cast<unsigned char>(1), 1L);
  EXPECT_TRUE(stars.IsValueListForThisSet(&whole));
  TValueList partial(static_cast<unsigned char>(1), 2L);
  EXPECT_FALSE(stars.IsValueListForThisSet(&partial));
  partial.SetBoolean(Key(stars, kValuesPresentKey), true, 0);
  EXPECT_TRUE(stars.IsValueListForThisSet(&partial));
  // The guard was written under the key of Stars, so Planets must not take values from this list.
  EXPECT_FALSE(planets.IsValueListForThisSet(&partial));
}

TEST_F(OptionsTest, TheLayerCommandSwitchesTheSetThroughItsSituation) {
  auto* handler = new OptionsHandler(9000, 9000, "Stars");
  handler->SetLayerCommand(5002);
  // The handler is registered before the situation is made, so that the situation has a layer 9000
  // to find.
  fRegistry->AddLayerHandler(handler);
  TSituation situation;
  auto* layer = situation.FindLayer(9000);
  ASSERT_NE(layer, nullptr);
  auto* options = static_cast<TOptions*>(layer->GetOptions());
  options->SetLayerOnImmediate(true);
  EXPECT_EQ(options->GetLayerCommand(), 5002);

  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  layer->FindCommandStatus(5002, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, kCheckMark);

  MessageRecorder scenes;
  situation.AddListener(&scenes);
  // The command reverses the present state. It goes through the situation, so the switch is off at
  // once and the layer fades, and the situation asks for a single refresh.
  EXPECT_TRUE(layer->ObeyCommand(5002));
  EXPECT_FALSE(options->GetLayerOn());
  EXPECT_TRUE(options->GetShouldDrawLayer()) << "the layer fades out";
  EXPECT_EQ(scenes.Count(msg_SituationRefresh), 1);
  // Goes just past the set's own fade time, so the test holds whatever that time is.
  Advance(options->GetLayerOnSetting().GetFadeDuration() + 0.1);
  situation.LetAgentsDoTasks();
  EXPECT_FALSE(options->GetShouldDrawLayer()) << "faded out";
  EXPECT_TRUE(situation.IsModified());
  // A command that is not the layer's own returns false, which leaves it for others to handle.
  EXPECT_FALSE(layer->ObeyCommand(5003));

  LStr255 redo;
  LStr255 undo;
  options->GetUndoRedoStrings(kHideLayerItem, redo, undo);
  EXPECT_EQ(Text(redo), "Redo Hide Stars");
  EXPECT_EQ(Text(undo), "Undo Hide Stars");
}

TEST_F(OptionsTest, WithoutAHandlerASetHasNoCommandsAndNoName) {
  TOptions options(2000);
  options.SetOptionsID(4242, LStr255("Lost"));
  EXPECT_EQ(options.GetLayerCommand(), 0);
  EXPECT_EQ(options.GetSettingsCommand(), 0);
  // The text given beforehand shows that GetName leaves its argument alone when no handler is
  // found, so callers must not expect it to be cleared.
  LStr255 name("unchanged");
  options.GetName(name);
  EXPECT_EQ(Text(name), "unchanged");
  // Starts as true, so the false below must have been written by FindCommandStatus.
  Boolean enabled = true;
  Boolean usesMark = false;
  UInt16 mark = 0;
  options.FindCommandStatus(nullptr, 5002, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
}

TEST_F(OptionsTest, TheControlsValueSwitchesTheSetAtOnce) {
  TOptions options(2000);
  // The set recognises its control by the message number, which equals the pane's identifier; the
  // value 1 or 0 is the new state. No situation is involved, so the level jumps straight to 1.0.
  options.SetControlPaneID(20110);
  const TMessage on(20110, 1);
  const TMessage off(20110, 0);
  options.ListenToMessage(&on);
  EXPECT_TRUE(options.GetLayerOn());
  EXPECT_EQ(options.GetLayerOnFadeLevel(), 1.0);
  options.ListenToMessage(&off);
  EXPECT_FALSE(options.GetLayerOn());
}

TEST_F(OptionsTest, SituationOptionsKeepTheirMembersThroughStreamAndCopy) {
  TSituationOptions options;
  EXPECT_EQ(options.GetOptionsID(), kSituationOptionsID);
  // Mode 3 and the hidden HUD differ from the factory values 1 and true checked at the end, so a
  // member left out of the stream or the copy would show.
  options.fTimeLimitMode = 3;
  options.fTimeLimitSpan = 2.5;
  options.fWhiteSky = true;
  options.fMaxAutoSelections = 7;
  options.fShowHUD = false;
  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, 33);
  stream.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(stream.ReadUInt32(), kSituationOptionsClassID);
  TSituationOptions read;
  read.ReadOptionsFromStream(&stream, 33);
  // The reader must use up exactly what the writer wrote. A member added to one side only would
  // leave bytes over or run past the end.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_EQ(read.fTimeLimitMode, 3);
  EXPECT_EQ(read.fTimeLimitSpan, 2.5);
  EXPECT_TRUE(read.fWhiteSky);
  EXPECT_EQ(read.fMaxAutoSelections, 7);
  EXPECT_FALSE(read.fShowHUD);

  TSituationOptions copy;
  // The set under test is a TSituationOptions, so the copy has to carry the members of the
  // subclass as well as the switch and brightness of TOptions.
  copy.CopySettings(nullptr, read);
  EXPECT_EQ(copy.fTimeLimitMode, 3);
  EXPECT_FALSE(copy.fShowHUD);
  copy.UseFactoryDefaults();
  EXPECT_EQ(copy.fTimeLimitMode, 1);
  EXPECT_TRUE(copy.fShowHUD);
}

}  // namespace
