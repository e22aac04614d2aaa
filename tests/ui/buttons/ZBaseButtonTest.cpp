// The drawn buttons: auto-repeat timing in ticks, push, check-box and radio behaviour, the
// looks shown while the mouse goes in and out, and the records that layouts make them from.

#include "ui/buttons/ZBaseButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LRadioGroupView.h"
#include "framework/LTabGroup.h"
#include "tests/ui/buttons/ButtonsTestFixture.h"
#include "platform/EventLoop.h"
#include "ui/buttons/TRadioButton.h"
#include "ui/buttons/TTextureButton.h"
#include "ui/buttons/TTextureCheckbox.h"
#include "ui/buttons/ZBasicTextButton.h"

using namespace buttonstest;

namespace {

// Drives the drawn and picture buttons with scripted clicks, simulated hot-spot clicks and key
// presses, then checks their values, the messages a listener heard and the looks drawn. LookButton
// writes down its looks instead of drawing, so those tests need no window. Radio buttons are
// tested together with their group, because turning one on has to turn the previous one off. The
// last tests put buttons into a tab group, where the current target decides which button gets a
// key. Targets and default commanders are static, so those tests set them back before they end.
constexpr MessageT kMessage = 4242;

// A button that notes the looks it draws.
class LookButton : public ZBaseButton {
 public:
  LookButton(OSType kind, bool autoRepeat, SInt32 value = 0)
      : ZBaseButton(PaneInfo(40, 20), kMessage, value, kind, autoRepeat) {}
  // None of these overrides calls the base class, so the list holds just the order of looks asked
  // for.
  void DrawActive(const Rect&) override { looks.push_back("active"); }
  void DrawInactive(const Rect&) override { looks.push_back("inactive"); }
  void DrawPressed(const Rect&) override { looks.push_back("pressed"); }
  // The three label calls share one count, since the tests ask whether a label came with the look
  // and not which one.
  void DrawActiveLabel(const Rect&) override { labels++; }
  void DrawPressedLabel(const Rect&) override { labels++; }
  void DrawInactiveLabel(const Rect&) override { labels++; }
  std::vector<std::string> looks;
  int labels = 0;
};

// Repeats of a held button: the ticks at which it repeats are
// 60, 68, 76 ... after the press while the mouse is held (the release tick itself is not a
// held tick), and one more when it is released inside.
int ExpectedRepeats(int heldTicks) {
  int count = 0;
  // Held for 60 ticks, the last held tick is 59 and there is no repeat; held for 61 there is one.
  // Held for 69, ticks 60 and 68 give two. Held for 600, the last repeat is at 596, which makes
  // (596 - 60) / 8 + 1 = 68, and the release brings the total to 69.
  for (int t = 60; t <= heldTicks - 1; t += 8) ++count;
  return count;
}

}  // namespace

TEST(DrawnButton, AutoRepeatFirstAfterSixtyTicksThenEveryEight) {
  struct Case {
    UInt32 held;
    int broadcasts;  // repeats + the release
  };
  const Case cases[] = {{1, 1}, {60, 1}, {61, 2}, {68, 2}, {69, 3}, {77, 4}, {600, 69}};
  for (const Case& c : cases) {
    // A new button and listener for each case, so no count carries over from the one before.
    LookButton button(ZBaseButton::kPushKind, true);
    Listener listener;
    button.AddListener(&listener);
    Click(button, {{kInside, c.held}});
    EXPECT_EQ(int(listener.Of(kMessage).size()), c.broadcasts) << "held " << c.held << " ticks";
    // Holds the written table against the formula, so a slip in either one shows up even if the
    // button agrees with the other.
    EXPECT_EQ(c.broadcasts, ExpectedRepeats(int(c.held)) + 1);
  }
}

TEST(DrawnButton, RepeatsStopWhileTheMouseIsOutsideAndAReleaseOutsideSendsNothing) {
  LookButton button(ZBaseButton::kPushKind, true);
  Listener listener;
  button.AddListener(&listener);
  // 70 ticks inside (repeats at 60 and 68), 100 outside, released there.
  Click(button, {{kInside, 70}, {kOutside, 100}});
  EXPECT_EQ(listener.Of(kMessage).size(), 2u);
  // Pressed when it went in, the normal look when the mouse left, and no more.
  ASSERT_GE(button.looks.size(), 2u);
  EXPECT_EQ(button.looks[0], "pressed");
  EXPECT_EQ(button.looks[1], "active");
  EXPECT_FALSE(button.IsPressed());
}

TEST(DrawnButton, APushButtonWithoutRepeatBroadcastsOnceOnReleaseInside) {
  LookButton button(ZBaseButton::kPushKind, false);
  Listener listener;
  button.AddListener(&listener);
  // 300 ticks is far past the first repeat at 60, so the single message shows that the flag turned
  // repeating off. Its value is 0: a push button does not stay on.
  Click(button, {{kInside, 300}});
  EXPECT_EQ(listener.Of(kMessage), (std::vector<Heard>{{kMessage, 0, &button}}));
  EXPECT_EQ(button.looks.front(), "pressed");
  EXPECT_EQ(button.looks.back(), "active") << "the normal look after the release";
  listener.heard.clear();
  Click(button, {{kInside, 3}, {kOutside, 2}});
  EXPECT_TRUE(listener.heard.empty());
}

TEST(DrawnButton, CheckBoxesOfBothTextureClassesToggleAndBroadcastEachChange) {
  LookButton drawn(ZBaseButton::kCheckBoxKind, false);
  TTextureCheckbox textured(PaneInfo(16, 16), kMessage, 0, LStr255("CheckBoxOn.png"), LStr255("CheckBoxOff.png"), false);
  // The casts give both pointers one type, which the braced list needs.
  for (ZBaseButton* box : {static_cast<ZBaseButton*>(&drawn), static_cast<ZBaseButton*>(&textured)}) {
    Listener listener;
    box->AddListener(&listener);
    Click(*box);
    EXPECT_EQ(box->GetValue(), 1);
    Click(*box);
    EXPECT_EQ(box->GetValue(), 0);
    // The message carries the value after the change: 1 for the first click and 0 for the second.
    EXPECT_EQ(listener.Of(kMessage), (std::vector<Heard>{{kMessage, 1, box}, {kMessage, 0, box}}));
    // This is the message by which a radio button tells its group that it was turned on; a check
    // box has no group to tell.
    EXPECT_TRUE(listener.Of(msg_ControlClicked).empty());
  }
}

TEST(DrawnButton, RadioButtonsTurnOnOnceAndTheirGroupTurnsThePreviousOneOff) {
  // Starts with value 1, so adding it to the group makes it the current button without a click.
  LookButton first(ZBaseButton::kRadioKind, false, 1);
  LookButton second(ZBaseButton::kRadioKind, false);
  LRadioGroupView group(PaneInfo(100, 40), SViewInfo());
  group.AddRadio(&first);
  group.AddRadio(&second);
  EXPECT_EQ(group.GetCurrentRadio(), &first);
  Listener listener;
  second.AddListener(&listener);

  // The click turns the second button on, and its msg_ControlClicked reaches the group, which then
  // turns the first one off. The listener is on the second button alone, so it does not hear the
  // first one's change.
  Click(second);
  EXPECT_EQ(second.GetValue(), 1);
  EXPECT_EQ(first.GetValue(), 0);
  EXPECT_EQ(group.GetCurrentRadio(), &second);
  EXPECT_EQ(listener.Of(kMessage), (std::vector<Heard>{{kMessage, 1, &second}}));
  // Asserted because front() on an empty list is undefined.
  ASSERT_FALSE(listener.Of(msg_ControlClicked).empty());
  EXPECT_EQ(listener.Of(msg_ControlClicked).front(), (Heard{msg_ControlClicked, 1, &second}));

  // Clicked again while on: neither its look nor its value changes.
  second.looks.clear();
  listener.heard.clear();
  Click(second, {{kInside, 5}});
  EXPECT_EQ(second.GetValue(), 1);
  EXPECT_TRUE(listener.Of(kMessage).empty());
  // Other looks may be drawn during the click; the pressed one must not be, as the click cannot
  // change anything.
  for (const std::string& look : second.looks) EXPECT_NE(look, "pressed");
  EXPECT_EQ(first.GetValue(), 0);
}

// The group holds plain pointers to its buttons. When the inner block ends, the current button is
// destroyed and the group has to drop it; otherwise the click on the other button would make the
// group turn off an object that no longer exists.
TEST(DrawnButton, TheGroupForgetsARadioButtonThatGoesAway) {
  LRadioGroupView group(PaneInfo(100, 40), SViewInfo());
  LookButton stays(ZBaseButton::kRadioKind, false);
  {
    LookButton goes(ZBaseButton::kRadioKind, false, 1);
    group.AddRadio(&stays);
    group.AddRadio(&goes);
    EXPECT_EQ(group.GetCurrentRadio(), &goes);
  }
  EXPECT_EQ(group.GetCurrentRadio(), nullptr);
  Click(stays);  // must not touch the button that went
  EXPECT_EQ(group.GetCurrentRadio(), &stays);
}

TEST(DrawnButton, InactiveOrDisabledButtonsDrawTheInactiveLook) {
  LookButton button(ZBaseButton::kPushKind, false);
  button.DrawSelf();
  button.Disable();
  button.DrawSelf();
  EXPECT_EQ(button.looks, (std::vector<std::string>{"active", "inactive"}));
  // One label for each of the two looks, so a disabled button still shows its title.
  EXPECT_EQ(button.labels, 2);
}

// The result tells the caller whether the key was taken. A push button and a disabled box return
// false and change nothing, which leaves the key for others.
TEST(DrawnButton, SpaceTogglesCheckBoxesAndRadioButtonsButNotPushButtons) {
  LookButton box(ZBaseButton::kCheckBoxKind, false);
  LookButton radio(ZBaseButton::kRadioKind, false);
  LookButton push(ZBaseButton::kPushKind, false);
  Listener listener;
  push.AddListener(&listener);
  EXPECT_TRUE(box.HandleSpaceKey());
  EXPECT_EQ(box.GetValue(), 1);
  EXPECT_TRUE(radio.HandleSpaceKey());
  EXPECT_EQ(radio.GetValue(), 1);
  EXPECT_FALSE(push.HandleSpaceKey());
  EXPECT_TRUE(listener.heard.empty());
  box.Disable();
  EXPECT_FALSE(box.HandleSpaceKey());
  EXPECT_EQ(box.GetValue(), 1);
}

TEST(DrawnButton, AValueMessageOfZeroIsNeverBroadcast) {
  ZBasicTextButton button(PaneInfo(60, 20), 0, 0, ZBaseButton::kCheckBoxKind, true, 0, LStr255("Off"));
  Listener listener;
  button.AddListener(&listener);
  // Held well past the first repeat at 60 ticks with auto-repeat on, so both the repeats and the
  // release had a chance to send something. The value still changes to 1.
  Click(button, {{kInside, 200}});
  EXPECT_EQ(button.GetValue(), 1);
  EXPECT_TRUE(listener.heard.empty());
}

namespace {

// Counts the redraw requests and stops them there, so no drawing is needed.
class CountingTextButton : public ZBasicTextButton {
 public:
  using ZBasicTextButton::ZBasicTextButton;
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

}  // namespace

TEST(DrawnButton, TextButtonRedrawsOnlyForANewTitle) {
  Record record;
  // The record asks for value 7 in the range 0 to 9. With the maximum forced to 1, the value comes
  // down to 1 as well.
  record.Pane(PaneInfo(80, 20)).Control(kMessage, 7, 0, 9).Int32('push').Bool(true).Int16(130).Text("Play");
  CountingTextButton button(record.Stream());
  EXPECT_EQ(button.GetValue(), 1) << "maximum forced to 1";
  EXPECT_EQ(button.GetMaxValue(), 1);
  EXPECT_EQ(button.GetKind(), OSType('push'));
  EXPECT_TRUE(button.GetAutoRepeat());
  Str255 title;
  EXPECT_EQ(LStr255(button.GetDescriptor(title)), LStr255("Play"));
  button.refreshes = 0;
  // The same title again must not ask for a redraw; the new one below asks for exactly one.
  button.SetDescriptor(LStr255("Play"));
  EXPECT_EQ(button.refreshes, 0);
  button.SetDescriptor(LStr255("Stop"));
  EXPECT_EQ(button.refreshes, 1);
}

TEST(DrawnButton, TextureButtonsWithMissingPicturesStillTrackAndBroadcast) {
  Record record;
  record.Pane(PaneInfo(24, 24)).Control(kMessage, 0, 0, 1).Int32('push').Bool(false);
  // Three picture names follow the usual button fields, and none of them exists. Tracking goes by
  // the pane's frame, so the click works without a picture.
  record.Text("NoSuchNormal.png").Text("NoSuchPressed.png").Text("NoSuchInactive.png");
  TTextureButton button(record.Stream());
  Listener listener;
  button.AddListener(&listener);
  button.DrawSelf();  // nothing to draw, and no failure
  Click(button);
  EXPECT_EQ(listener.Of(kMessage), (std::vector<Heard>{{kMessage, 0, &button}}));
}

TEST(PictureRadioButton, TurnsOnTellsItsGroupAndKeepsItsLookWhenOn) {
  // The two buttons have different messages, so the one listener attached to both can tell them
  // apart.
  TRadioButton first(PaneInfo(20, 20), kMessage, LButton::kGraphicPicture, 128, 129);
  TRadioButton second(PaneInfo(20, 20), kMessage + 1, LButton::kGraphicPicture, 128, 129);
  LRadioGroupView group(PaneInfo(100, 40), SViewInfo());
  group.AddRadio(&first);
  group.AddRadio(&second);
  Listener listener;
  first.AddListener(&listener);
  second.AddListener(&listener);

  // Acts as a finished click on the button without tracking the mouse. The group has no current
  // button yet, so nothing has to be turned off.
  first.SimulateHotSpotClick(1);
  EXPECT_EQ(first.GetValue(), 1);
  EXPECT_EQ(listener.Of(kMessage), (std::vector<Heard>{{kMessage, 1, &first}}));
  EXPECT_EQ(listener.Of(msg_ControlClicked), (std::vector<Heard>{{msg_ControlClicked, 1, &first}}));

  second.SimulateHotSpotClick(1);
  EXPECT_EQ(second.GetValue(), 1);
  EXPECT_EQ(first.GetValue(), 0);
  EXPECT_EQ(group.GetCurrentRadio(), &second);
}

TEST(PictureRadioButton, UserConstant999MakesAPushButtonThatStaysOff) {
  // The user constant travels in the pane's own data, so a layout can turn a radio button into a
  // push button without another class.
  TRadioButton button(PaneInfo(20, 20, 0, 0, TRadioButton::kPushButtonUserCon), kMessage, LButton::kGraphicPicture,
                      128, 129);
  Listener listener;
  button.AddListener(&listener);
  for (int i = 0; i < 3; ++i) button.SimulateHotSpotClick(1);
  EXPECT_EQ(button.GetValue(), 0);
  // Three clicks give three messages although the value stays 0. No msg_ControlClicked is sent, so
  // a group would not take this button as its current one.
  EXPECT_EQ(listener.Of(kMessage).size(), 3u);
  EXPECT_TRUE(listener.Of(msg_ControlClicked).empty());
}

TEST(DrawnButton, InTheWindowsTabGroupSpaceTogglesTheFocusedCheckBoxOrRadioButton) {
  // The group deletes its commanders with itself, so the buttons are made on the heap.
  auto group = std::make_unique<LTabGroup>();
  auto* box = new LookButton(ZBaseButton::kCheckBoxKind, false);
  auto* push = new LookButton(ZBaseButton::kPushKind, false);
  auto* radio = new TRadioButton(PaneInfo(20, 20), kMessage, LButton::kGraphicPicture, 128, 129);
  // Joining the group fixes the Tab order: box, push, radio. The list type is spelled out because
  // the pointers have different types.
  for (LCommander* button : std::initializer_list<LCommander*>{box, push, radio}) button->SetSuperCommander(group.get());
  Listener listener;
  push->AddListener(&listener);
  // Sends the key to whatever is the target at that moment, as the event loop would, and returns
  // whether somebody took it. Going through UInt8 keeps a character above 127 from filling the
  // message's upper bytes with sign bits.
  auto key = [](char c, UInt16 modifiers = 0) {
    EventRecord event;
    event.what = keyDown;
    event.message = UInt8(c);
    event.modifiers = modifiers;
    return LCommander::GetTarget()->ProcessKeyPress(event);
  };
  ASSERT_TRUE(LCommander::SwitchTarget(group.get()));
  EXPECT_EQ(LCommander::GetTarget(), box) << "the group hands the keyboard to its first button";
  EXPECT_TRUE(key(' '));
  EXPECT_EQ(box->GetValue(), 1);
  EXPECT_TRUE(key(' '));
  EXPECT_EQ(box->GetValue(), 0);
  EXPECT_TRUE(key('\t'));
  EXPECT_EQ(LCommander::GetTarget(), radio) << "a push button does not take Space, so Tab passes it over";
  EXPECT_TRUE(key(' '));
  EXPECT_EQ(radio->GetValue(), 1);
  // Shift reverses the direction. From the radio button it again passes over the push button and
  // arrives at the box.
  EXPECT_TRUE(key('\t', shiftKey));
  EXPECT_EQ(LCommander::GetTarget(), box);
  EXPECT_FALSE(key(' ', cmdKey)) << "a command key is left to the chain";
  EXPECT_EQ(box->GetValue(), 0);

  box->Disable();
  EXPECT_TRUE(key('\t'));
  EXPECT_EQ(LCommander::GetTarget(), radio);
  // With the box disabled and the push button passed over, the search goes round and ends at the
  // radio button itself, so the target stays.
  EXPECT_TRUE(key('\t'));
  EXPECT_EQ(LCommander::GetTarget(), radio) << "the disabled box is passed over";
  // Space reaching a push button goes on up the chain, where nobody takes it.
  ASSERT_TRUE(LCommander::SwitchTarget(push));
  EXPECT_FALSE(key(' '));
  EXPECT_TRUE(listener.heard.empty());
  // The group deletes the buttons when the test ends, so the static target is cleared first and
  // does not point at a deleted one.
  LCommander::ForceTargetSwitch(nullptr);
}

TEST(DrawnButton, ButtonsMadeInsideATabGroupOfALayoutJoinIt) {
  auto group = std::make_unique<LTabGroup>();
  LCommander window(nullptr);
  // The default commander is static; it is saved here and restored before the group and the
  // window, both locals, go away.
  LCommander* const saved = LCommander::sDefaultCommander;
  auto make = [](LCommander* beingMade) {
    LCommander::sDefaultCommander = beingMade;  // as the layout reader sets it for an object's insides
    Record record;
    record.Pane(PaneInfo(80, 20)).Control(kMessage, 0, 0, 1).Int32(SInt32(ZBaseButton::kCheckBoxKind)).Bool(false);
    record.Int16(130).Text("Grid");
    return new ZBasicTextButton(record.Stream());
  };
  // Held as a plain pointer because the group owns it and deletes it. The button made for the
  // window joins nobody, so a unique_ptr has to own that one.
  ZBasicTextButton* inGroup = make(group.get());
  std::unique_ptr<ZBasicTextButton> inWindow(make(&window));
  LCommander::sDefaultCommander = saved;
  EXPECT_EQ(inGroup->GetSuperCommander(), group.get());
  EXPECT_EQ(inWindow->GetSuperCommander(), nullptr) << "outside a tab group a button is no commander's";
}
