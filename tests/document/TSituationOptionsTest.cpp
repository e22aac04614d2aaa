// The situation's own option set: its value-list form with the span's unit letters, what
// the form leaves out, undo of a change of its switches through the situation, its controls
// in an options view, and the overlay command.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "DocumentTestFixture.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCheckBox.h"
#include "render/LCommander.h"
#include "render/LView.h"

namespace {


// Writes the span with the trigger settings and returns the text stored under the span key, so the
// cases check the unit letter as it stands in a document.
std::string SpanText(double days) {
  TValueList list(1, 2);
  TSituationOptions::WriteTriggers(&list, 3, 0.0, days);
  LStr255 text;
  EXPECT_TRUE(list.Get(kChangeKeys, kTimeLimitSpanKey, text));
  return Text(text);
}

TEST(SituationOptionsSpan, IsWrittenInItsLargestFittingUnit) {
  struct Case {
    double days;
    const char* text;
  };
  // A larger unit is taken only well past its own length: exactly one day is still written as 24h,
  // and 731 days, just over two years, stay in days. The sign is dropped, so -3.0 gives 3d.
  const Case kCases[] = {
      {10.0, "10d"}, {2.0 / 24.0, "2h"}, {-3.0, "3d"}, {731.0, "731d"},
      {5.0 / 1440.0, "5m"}, {30.0 / 86400.0, "30s"}, {1.0, "24h"},
  };
  for (const auto& c : kCases) EXPECT_EQ(SpanText(c.days), c.text) << c.days;
  // 800 days: about 2.19 years.
  const std::string years = SpanText(800.0);
  // 800 / 365 has no short decimal form, so the unit letter is checked by itself and the number is
  // compared within a tolerance.
  ASSERT_EQ(years.back(), 'y');
  EXPECT_NEAR(std::stod(years.substr(0, years.size() - 1)), 800.0 / 365.0, 1e-12);
}

TEST(SituationOptionsSpan, IsReadByItsUnitLetter) {
  struct Case {
    const char* text;
    bool read;
    double days;
  };
  // The number is multiplied by the unit's length in days: 90m is 90 / 1440 = 0.0625, 2y is 2 *
  // 365 = 730, and the star stands for about 0.99727 day. An unknown letter counts as days, so 10x
  // gives 10, while a number without a letter is refused.
  const Case kCases[] = {
      {"1.5*", true, 1.4959043402777778}, {"10d", true, 10.0}, {"12h", true, 0.5},   {"90m", true, 0.0625},
      {"43200s", true, 0.5},             {"2y", true, 730.0}, {"10x", true, 10.0}, {"5", false, 0.0},
      {"abcd", false, 0.0},              {"", false, 0.0},
  };
  for (const auto& c : kCases) {
    double days = -1.0;
    EXPECT_EQ(TSituationOptions::ReadSpan(LStr255(c.text), days), c.read) << c.text;
    // After a refusal the value of days is not looked at, so the zeros in the refused rows are
    // mere fillers.
    if (c.read) {
      EXPECT_NEAR(days, c.days, 1e-12) << c.text;
    }
  }
}

TEST(SituationOptionsForms, AValueListKeepsEverythingButThePhotoNegative) {
  TSituationOptions options;
  options.fTimeLimitMode = 3;
  options.fTimeLimitInterval = 5.0 / 1440.0;
  options.fTimeLimitSpan = 0.5;
  options.fLockViewSize = true;
  options.fOverlay.SetBooleanImmediate(true);
  options.fShowHUD = false;
  options.fWhiteSky = true;
  // Set to true so that the two forms can be told apart: the value list loses it, the stream below
  // brings it back.
  options.fPhotoNegative = true;
  options.fAutoSelect = false;
  options.fMaxAutoSelections = 9;
  TValueList list(1, 2);
  options.WriteToValueList(&list);

  TSituationOptions read;
  read.ReadFromValueList(&list);
  EXPECT_EQ(read.fTimeLimitMode, 3);
  EXPECT_NEAR(read.fTimeLimitInterval, 5.0 / 1440.0, 1e-15);
  EXPECT_NEAR(read.fTimeLimitSpan, 0.5, 1e-12);
  EXPECT_TRUE(read.fLockViewSize);
  EXPECT_TRUE(read.fOverlay.GetBoolean());
  EXPECT_EQ(read.fOverlay.GetFadeLevel(), 1.0) << "set at once";
  EXPECT_FALSE(read.fShowHUD);
  EXPECT_TRUE(read.fWhiteSky);
  EXPECT_FALSE(read.fPhotoNegative) << "the value list has no photo-negative key";
  EXPECT_FALSE(read.fAutoSelect);
  EXPECT_EQ(read.fMaxAutoSelections, 9);

  // The switches travel under the set's name; the time limits and the size lock are plain.
  LStr255 label;
  // CreateLabel fills label as well as returning it, and the next check reads the label filled
  // here.
  EXPECT_TRUE(list.FindPair(options.CreateLabel(kChangeKeys, kWhiteSkyKey, label)) != nullptr);
  EXPECT_NE(Text(label).find(Text(LStr255(kSituationOptionsNameStrings, kSituationOptionsNameItem))), std::string::npos);

  // The stream keeps the photo negative.
  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, 33);
  // The reader begins behind the first four bytes that WriteSelf put down, so the marker goes to 4
  // and not to the start.
  stream.SetMarker(4, streamFrom_Start);
  TSituationOptions streamed;
  streamed.ReadOptionsFromStream(&stream, 33);
  EXPECT_TRUE(streamed.fPhotoNegative);
  EXPECT_TRUE(streamed.fLockViewSize);
}

TEST(SituationOptionsForms, MissingKeysAndABadSpanLeaveTheirMembers) {
  TSituationOptions options;
  options.fTimeLimitSpan = 4.0;
  options.fWhiteSky = true;
  TValueList list(1, 2);
  // A span without a unit letter is refused by ReadSpan, so the member keeps its 4.0. The mode
  // stored beside it is still read: one bad entry does not stop the rest.
  list.Set(kChangeKeys, kTimeLimitSpanKey, LStr255("5"), 1);
  list.SetInt32(kChangeKeys, kTimeLimitModeKey, 2, 1);
  options.ReadFromValueList(&list);
  EXPECT_EQ(options.fTimeLimitSpan, 4.0);
  EXPECT_TRUE(options.fWhiteSky);
  EXPECT_EQ(options.fTimeLimitMode, 2);
}

class SituationOptionsTest : public DocumentTest {};

TEST_F(SituationOptionsTest, AChangeOfItsSwitchesIsUndoneThroughTheSituation) {
  TSituation situation;
  TSituationOptions& options = situation.GetSituationOptions();
  ASSERT_FALSE(options.fWhiteSky);
  // The list is made on the heap and handed to the situation with the command, so it is neither
  // used nor deleted here afterwards.
  TValueList* change = new TValueList(1, 2);
  LStr255 key;
  // The label carries the name of this option set, which is how the situation's change finds its
  // members. The same string is filled again for the second key.
  change->SetBoolean(options.CreateLabel(kChangeKeys, kWhiteSkyKey, key), true, 0);
  change->SetInt32(options.CreateLabel(kChangeKeys, kMaxAutoSelectionsKey, key), 6, 1);
  situation.ExecuteValueListWithUndo(change, LStr255("Redo White Sky"), LStr255("Undo White Sky"));
  EXPECT_TRUE(options.fWhiteSky);
  EXPECT_EQ(options.fMaxAutoSelections, 6);
  ASSERT_TRUE(situation.ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(options.fWhiteSky);
  // 3 is the maximum of a new option set, which nothing had changed before the command.
  EXPECT_EQ(options.fMaxAutoSelections, 3);
  ASSERT_TRUE(situation.ObeyCommand(cmd_Redo, nullptr));
  EXPECT_TRUE(options.fWhiteSky);
}

TEST_F(SituationOptionsTest, TheOverlayCommandSwitchesWithAMarkAndARedraw) {
  TSituation situation;
  TSituationOptions& options = situation.GetSituationOptions();
  Boolean enabled = false, usesMark = false;
  // Starts at a value that is neither 0 nor 18, so the 0 expected below must have been written by
  // the call.
  UInt16 mark = 99;
  situation.FindCommandStatus(kOverlayCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, 0);
  MessageRecorder recorder;
  situation.AddListener(&recorder);
  ASSERT_TRUE(situation.ObeyCommand(kOverlayCommand, nullptr));
  EXPECT_TRUE(options.fOverlay.GetBoolean());
  // At least one redraw message is required and not an exact number, so other causes may send it
  // too.
  EXPECT_GE(recorder.Count(10199), 1);
  situation.FindCommandStatus(kOverlayCommand, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, 18);
  // The recorder is declared after the situation and so is destroyed before it. It must be taken
  // off the listeners first.
  situation.RemoveListener(&recorder);
}

TEST_F(SituationOptionsTest, ItsControlsSetItsMembersAndTheMaximumFollowsTheCheckBox) {
  TSituationOptions options;
  SPaneInfo info;
  // The panes start enabled, so a disabled maximum further down is the work of the option set.
  info.enabled = true;
  info.visible = true;
  LView view{info, SViewInfo()};
  info.paneID = 20150;
  auto* autoSelect = new LCheckBox(info, 20150, 1, nullptr);
  autoSelect->PutInside(&view);
  info.paneID = 20151;
  auto* most = new LControl(info, 20151, 3, 0, 100);
  most->PutInside(&view);
  info.paneID = 'sHUD';
  auto* hud = new LCheckBox(info, 'sHUD', 1, nullptr);
  hud->PutInside(&view);
  // The option set looks for its controls in the view, so they must have been put inside before
  // this call.
  options.HookupListeners(&view);

  // The check box starts at 1, so this is a real change. It switches automatic selection off and
  // disables the control for the maximum along with it.
  autoSelect->SetValue(0);
  EXPECT_FALSE(options.fAutoSelect);
  EXPECT_FALSE(most->IsEnabled());
  // A value set from code reaches the member even though the control is disabled at this point.
  most->SetValue(12);
  EXPECT_EQ(options.fMaxAutoSelections, 12);
  hud->SetValue(0);
  EXPECT_FALSE(options.fShowHUD);

  // Now the other direction: the members are changed behind the controls' backs, and the refresh
  // has to bring values and enabling into line.
  options.fAutoSelect = true;
  options.fMaxAutoSelections = 4;
  options.RefreshControlValues(&view);
  EXPECT_EQ(autoSelect->GetValue(), 1);
  EXPECT_EQ(most->GetValue(), 4);
  EXPECT_TRUE(most->IsEnabled());
  EXPECT_EQ(options.fMaxAutoSelections, 4) << "refreshing is not heard back";
}

}  // namespace
