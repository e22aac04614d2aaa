// The option set of the hour-angle lines: its factory values, the stream and value-list
// forms (what a list lacks stays as it was), copies that fade the parts on the situation,
// the scrap and default sets, the set every situation owns, and the settings dialog of the
// shipped layout 1125.

#include "document/TSelectionHourAngleOptions.h"

#include <gtest/gtest.h>

#include <string>

#include "DocumentTestFixture.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsView.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "render/LWindow.h"
#include "render/TFontFace.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

using HourAngleOptionsTest = DocumentTest;
using Options = TSelectionHourAngleOptions;

// Channels are 16 bits wide, so 48059 is 0xBBBB: the byte 187 in both halves, 187 * 257. The tests
// compare it exactly.
constexpr RGBColor kFactoryRed{48059, 0, 0};


// Lets the set itself build the key, so a hand-made list uses the very key the set reads. The
// value-list test takes the key from one set and reads it into another, which works only while
// both build the same key.
LStr255 Key(const TOptions& options, SInt16 item) {
  LStr255 key;
  options.CreateLabel(Options::kKeyStrings, item, key);
  return key;
}

// A set with every field away from its factory value.
void Change(Options& o) {
  // Part 2 stays on, so the parts end as off, on, off, and a reader that gave all three the same
  // state would be caught.
  o.GetPartSetting(1)->SetBooleanImmediate(false);
  o.GetPartSetting(3)->SetBooleanImmediate(false);
  // Nine different channel values, so a swapped part or a swapped channel shows up in the
  // comparison.
  o.SetPartColour(1, RGBColor{1, 2, 3});
  o.SetPartColour(2, RGBColor{4, 5, 6});
  o.SetPartColour(3, RGBColor{7, 8, 9});
  // 2.75 is exact in binary, which lets ExpectChanged compare the width with plain equality.
  o.SetLineWidth(2.75);
  o.SetLabelsOnImmediate(false);
}

// Checks what Change set, apart from the labels switch: a test that cares about the labels has to
// check them itself, as the stream test does.
void ExpectChanged(const Options& o) {
  EXPECT_FALSE(o.GetPartSetting(1)->GetBoolean());
  EXPECT_TRUE(o.GetPartSetting(2)->GetBoolean());
  EXPECT_FALSE(o.GetPartSetting(3)->GetBoolean());
  EXPECT_EQ(o.GetPartColour(1), (RGBColor{1, 2, 3}));
  EXPECT_EQ(o.GetPartColour(2), (RGBColor{4, 5, 6}));
  EXPECT_EQ(o.GetPartColour(3), (RGBColor{7, 8, 9}));
  EXPECT_EQ(o.GetLineWidth(), 2.75);
}

TEST_F(HourAngleOptionsTest, AFreshSetHasItsFactoryValues) {
  Options o;
  EXPECT_EQ(o.GetClassID(), OSType('HaOp'));
  EXPECT_EQ(o.GetOptionsID(), -7000);
  // Parts are numbered from 1 to 3, not from 0.
  for (int part = 1; part <= 3; ++part) {
    EXPECT_TRUE(o.GetPartSetting(part)->GetBoolean()) << part;
    EXPECT_EQ(o.GetPartSetting(part)->GetFadeLevel(), 1.0) << "on at once, no fade";
    EXPECT_EQ(o.GetPartColour(part), kFactoryRed) << part;
  }
  EXPECT_EQ(o.GetLineWidth(), 1.0);
  EXPECT_TRUE(o.GetLabelsAppearOnToUser());
  LStr255 font;
  o.GetLabelFont()->GetFontName(font);
  EXPECT_EQ(Text(font), "Verdana");
  EXPECT_EQ(o.GetLabelFont()->GetFontSize(), 14);
  EXPECT_EQ(o.GetLabelFont()->GetFontStyle(), 3);
  EXPECT_EQ(o.GetSettingsDialogID(), 1125);
  EXPECT_EQ(o.GetSettingsCommand(), 5130);

  // The factory reset comes back from any state and tells the listeners.
  Change(o);
  // The listener joins after Change, so the messages it counts come from the reset alone.
  MessageRecorder listener;
  o.AddListener(&listener);
  o.UseFactoryDefaults();
  EXPECT_TRUE(o.GetPartSetting(1)->GetBoolean());
  EXPECT_EQ(o.GetPartColour(2), kFactoryRed);
  EXPECT_EQ(o.GetLineWidth(), 1.0);
  EXPECT_GE(listener.Count(msg_OptionsChanged), 1);
}

TEST_F(HourAngleOptionsTest, TheStreamFormCarriesEveryFieldAfterTheLabelPart) {
  Options o;
  Change(o);
  TFastHandleStream stream(1000);
  o.WriteSelf(&stream, 33);
  // Writing leaves the marker at the end. ReadOptionsFromStream expects to start at the first
  // field, so the marker goes back to byte 4 and not to 0.
  stream.SetMarker(4, streamFrom_Start);  // past the class identifier
  Options read;
  MessageRecorder listener;
  read.AddListener(&listener);
  read.ReadOptionsFromStream(&stream, 33);
  // Reading has to use up exactly what was written. A field missing from either side, or read at
  // another size, would leave the marker short of the end or past it.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ExpectChanged(read);
  EXPECT_FALSE(read.GetLabelsAppearOnToUser());
  EXPECT_GE(listener.Count(msg_OptionsChanged), 1);
  // A set made from the stream reads the same.
  stream.SetMarker(4, streamFrom_Start);
  // The fields are read by the explicit call that follows, so the constructor has to leave the
  // marker at 4.
  Options fromStream(&stream);
  fromStream.ReadOptionsFromStream(&stream, 33);
  ExpectChanged(fromStream);
}

TEST_F(HourAngleOptionsTest, AValueListKeepsTheSetAndWhatItLacksStaysAsItWas) {
  Options o;
  Change(o);
  TValueList list(static_cast<unsigned char>(1), 2L);
  o.WriteToValueList(&list);
  Options read;
  read.ReadFromValueList(&list);
  ExpectChanged(read);

  // Without key 2 (the second part) the second part keeps its state.
  Options partial;
  // Off is not the factory state, so a part that keeps its state can be told from one that was
  // reset.
  partial.GetPartSetting(2)->SetBooleanImmediate(false);
  TValueList without(static_cast<unsigned char>(1), 2L);
  // The list's only entry repeats what part 1 already holds. The read is still expected to send
  // its message.
  without.SetBoolean(Key(o, 1), true, 0);
  MessageRecorder listener;
  partial.AddListener(&listener);
  partial.ReadFromValueList(&without);
  EXPECT_FALSE(partial.GetPartSetting(2)->GetBoolean());
  EXPECT_TRUE(partial.GetPartSetting(1)->GetBoolean());
  EXPECT_EQ(partial.GetPartColour(3), kFactoryRed);
  EXPECT_EQ(partial.GetLineWidth(), 1.0);
  // An exact count: one read gives one message, however many fields the list brings or lacks.
  EXPECT_EQ(listener.Count(msg_OptionsChanged), 1);
}

TEST_F(HourAngleOptionsTest, ACopyFadesAPartThatDiffersOnTheSituation) {
  TSituation situation;
  Options target;
  Options source;
  Change(source);
  // The number of agents is taken before the copy, so the check below does not depend on a new
  // situation starting with none.
  const auto agents = situation.GetAgents().size();
  MessageRecorder listener;
  target.AddListener(&listener);
  target.CopySettings(&situation, source);
  // The first part goes off through a fade, not at once.
  EXPECT_FALSE(target.GetPartSetting(1)->GetBoolean());
  // The boolean takes its new value at once while the fade level follows as the agents run. No
  // agent runs in this test, so the level is still at its start, 1.0.
  EXPECT_EQ(target.GetPartSetting(1)->GetFadeLevel(), 1.0) << "still fully shown: it fades out";
  EXPECT_GT(situation.GetAgents().size(), agents);
  EXPECT_EQ(target.GetPartColour(1), (RGBColor{1, 2, 3}));
  EXPECT_EQ(target.GetLineWidth(), 2.75);
  EXPECT_GE(listener.Count(msg_OptionsChanged), 1);

  // Without a situation the copy is at once.
  Options plain;
  // With no situation there is no place for a fade agent, so the level drops straight from 1.0 to
  // 0.0.
  plain.CopySettings(nullptr, source);
  EXPECT_EQ(plain.GetPartSetting(1)->GetFadeLevel(), 0.0);
}

TEST_F(HourAngleOptionsTest, TheScrapAndDefaultSetsAreMadeOnceAndCarrySettings) {
  Options* scrap = nullptr;
  Options* defaults = nullptr;
  Options::GetSettings(&scrap, &defaults);
  ASSERT_NE(scrap, nullptr);
  ASSERT_NE(defaults, nullptr);
  EXPECT_NE(scrap, defaults);
  Options* again = nullptr;
  // Null is accepted for a set the caller does not want. The same pointer coming back shows that
  // the scrap set is made once and shared.
  Options::GetSettings(&again, nullptr);
  EXPECT_EQ(again, scrap);

  Options mine;
  Change(mine);
  // The settings travel from mine to the shared scrap set and from there to other; the two sets
  // never meet directly.
  mine.Settings2Scrap(nullptr);
  Options other;
  other.Scrap2Settings(nullptr, true);
  ExpectChanged(other);
  // The scrap set outlives this test's own sets, so the changed values are cleared from it before
  // anything else pastes them.
  scrap->UseFactoryDefaults();
}

TEST_F(HourAngleOptionsTest, EverySituationOwnsOneInItsOptionsListAfterItsOwnSettings) {
  TSituation situation;
  Options* owned = situation.GetHourAngleOptions();
  ASSERT_NE(owned, nullptr);
  TSituation second;
  EXPECT_NE(second.GetHourAngleOptions(), owned);
  const TOptionsList* list = situation.GetOptionsList();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->GetCount(), 2u);
  // This list counts from 0, and the order matters: the situation's own settings come first, the
  // hour-angle set second. The count check above leaves room for further sets.
  EXPECT_EQ(list->At(0)->GetClassID(), OSType('SiOp'));
  EXPECT_EQ(list->At(1), owned);

  // The settings command is the set's, through the situation.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name;
  situation.FindCommandStatus(Options::kSettingsCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
}

class HourAngleDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LWindow::sMakeSystemWindows = false;
    // The window is built from its layout by class identifier, so each class has to be registered
    // before CreateWindow runs.
    RegisterAllPPClasses();
    RegisterUIClasses();
    URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);
    URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);
  }
  void TearDown() override {
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
    // The flag is static, so it is turned on again for the tests that follow. The windows are
    // already deleted by then, while their classes were still registered.
    LWindow::sMakeSystemWindows = true;
    URegistrar::UnregisterClass(kOptionsDialogClassID);
    URegistrar::UnregisterClass(kOptionsViewClassID);
    DocumentTest::TearDown();
  }
};

TEST_F(HourAngleDialogTest, TheDialogsControlsSetThePartsAndShowThemBack) {
  LWindow* dialog = UReanimator::CreateWindow(Options::kSettingsDialogID, nullptr);
  ASSERT_NE(dialog, nullptr) << UReanimator::GetLastError();
  Options o;
  // From here on, changes of the controls reach o as messages. The dialog outlives o, because it
  // is deleted only in TearDown.
  o.HookupListeners(dialog);

  struct Case {
    PaneIDT box;
    int part;
  };
  for (const Case& c : {Case{Options::kFirstPartBox, 1}, Case{Options::kSecondPartBox, 2}, Case{Options::kThirdPartBox, 3}}) {
    auto* box = dynamic_cast<LControl*>(dialog->FindPaneByID(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    // A control tells its listeners only when its value changes. The box starts at 0 while the
    // part is on, so setting 0 directly would send nothing; going 0, 1, 0 makes the last step a
    // real change that turns the part off.
    box->SetValue(1);  // the layout's boxes start unchecked
    box->SetValue(0);
    EXPECT_FALSE(o.GetPartSetting(c.part)->GetBoolean()) << c.part;
    EXPECT_EQ(o.GetPartSetting(c.part)->GetFadeLevel(), 0.0) << "at once";
  }
  auto* swatch = dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID(Options::kSecondPartSwatch));
  ASSERT_NE(swatch, nullptr);
  const RGBColor blue{0, 0, 65535};
  swatch->SetSwatchColor(blue);  // tells its listeners
  EXPECT_EQ(o.GetPartColour(2), blue);
  auto* slider = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(Options::kLineWidthSlider));
  ASSERT_NE(slider, nullptr);
  slider->SetRightValue(3.0, true);
  // The width reaches the set through the slider's value message, which is sent by hand here after
  // the value is set.
  slider->BroadcastValueMessage();
  EXPECT_DOUBLE_EQ(o.GetLineWidth(), 3.0);

  // The label colour's swatch (inside the label group) sets the label colour.
  auto* labelSwatch = dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID(20064));
  ASSERT_NE(labelSwatch, nullptr);
  labelSwatch->SetSwatchColor(RGBColor{1000, 2000, 3000});
  EXPECT_EQ(o.GetLabelColour(), (RGBColor{1000, 2000, 3000}));

  // Shown back, and not heard back.
  Options shown;
  Change(shown);
  // The set shown here is not hooked up, but o still listens to the same dialog. If the refresh
  // let the controls broadcast, o would take over the other set's values.
  shown.RefreshControlValues(dialog);
  EXPECT_EQ(dynamic_cast<LControl*>(dialog->FindPaneByID(Options::kFirstPartBox))->GetValue(), 0);
  // The loop above left all three boxes at 0, so it is this 1 that proves the refresh wrote to the
  // boxes.
  EXPECT_EQ(dynamic_cast<LControl*>(dialog->FindPaneByID(Options::kSecondPartBox))->GetValue(), 1);
  EXPECT_EQ(dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID(Options::kThirdPartSwatch))->GetSwatchColor(),
            (RGBColor{7, 8, 9}));
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 2.75);
  // A broadcast during the refresh would have turned this 3.0 into 2.75.
  EXPECT_EQ(o.GetLineWidth(), 3.0) << "the first set heard nothing of the second's refresh";
}

}  // namespace
