// The edit field: text at the boundary (UTF-8 in, Mac Roman inside, refused characters
// answered by the alert sound), the keys a Linux user expects, the clipboard's text, undo,
// and what the field tells its listeners.

#include "framework/LEditText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LClipboard.h"
#include "framework/UControlAppearance.h"
#include "framework/UKeyFilters.h"
#include "platform/Clipboard.h"
#include "platform/EventLoop.h"

namespace {

int sBeeps = 0;
void CountBeep() { ++sBeeps; }

constexpr UInt8 kLeft = 28, kRight = 29, kHome = 1, kEnd = 4, kBackspace = 8, kDelete = 127;

EventRecord KeyOf(UInt8 c, UInt16 modifiers = 0) {
  EventRecord e;
  e.what = keyDown;
  e.message = c;
  e.modifiers = modifiers;
  return e;
}

// The top of the chain: notes the keys that came up to it.
class Top : public LCommander {
 public:
  Top() : LCommander(static_cast<LCommander*>(nullptr)) {}
  bool HandleKeyPress(const EventRecord& e) override {
    keys.push_back(UInt8(e.message & 0xFF));
    return true;
  }
  std::vector<UInt8> keys;
};

class Collect : public LListener {
 public:
  void ListenToMessage(const TMessage* m) override {
    messages.push_back(m->GetMessage());
    values.push_back(SInt32(m->GetValue()));
  }
  std::vector<SInt32> messages;
  std::vector<SInt32> values;
};

SPaneInfo Info(SInt16 width = 200) {
  SPaneInfo info;
  info.paneID = 'Fiel';
  info.width = width;
  info.height = 22;
  info.visible = info.enabled = 1;
  return info;
}

class EditField : public ::testing::Test {
 protected:
  void SetUp() override {
    sBeeps = 0;
    LEditText::SetAlertProc(&CountBeep);
    ClearClipboardText();
    field = std::make_unique<LEditText>(Info(), &top, nullptr, 255, 'Fiel');
    LCommander::SwitchTarget(field.get());
  }
  void TearDown() override {
    LCommander::ForceTargetSwitch(nullptr);
    field.reset();
    LEditText::SetAlertProc(nullptr);
  }
  bool Key(UInt8 c, UInt16 modifiers = 0) { return field->ProcessKeyPress(KeyOf(c, modifiers)); }
  void Keys(const std::string& keys, UInt16 modifiers) {
    for (char c : keys) Key(UInt8(c), modifiers);
  }
  // The selection as "start-end".
  std::string Selection() const {
    return std::to_string(field->GetSelectionStart()) + "-" + std::to_string(field->GetSelectionEnd());
  }

  Top top;
  std::unique_ptr<LEditText> field;
};

}  // namespace

TEST_F(EditField, TypedTextIsConvertedOnceAndWhatMacRomanLacksIsRefusedWithTheAlertSound) {
  struct Case {
    const char* utf8;
    const char* macRoman;  // what the field holds afterwards
    int beeps;
  };
  const Case cases[] = {
      {"V\xC3\xA9ga", "V\x8Ega", 0},            // Véga: é is 0x8E
      {"\xC3\x85ngstr\xC3\xB6m", "\x81ngstr\x9Am", 0},  // Ångström
      {"\xCF\x80", "\xB9", 0},                  // π has a Mac Roman form
      {"\xCE\xBB", "", 1},                      // λ has none
      {"\xF0\x9F\x98\x80", "", 1},              // an emoji neither
      {"a\xCE\xB1" "b", "ab", 1},               // the Greek alpha alone is left out
      {"\xE2\x82\xAC", "\xDB", 0},              // the euro sign
      {"\xC3", "", 1},                          // a broken sequence
  };
  for (const Case& c : cases) {
    field->SetText("");
    sBeeps = 0;
    field->TypeUTF8(c.utf8);
    EXPECT_EQ(field->GetText(), c.macRoman) << c.utf8;
    EXPECT_EQ(sBeeps, c.beeps) << c.utf8;
  }
}

TEST_F(EditField, ARefusedCharacterLeavesTheSelectionAlone) {
  field->SetText("Sirius");
  field->SetSelection(0, 6);
  field->TypeUTF8("\xF0\x9F\x8C\x9F");  // 🌟
  EXPECT_EQ(field->GetText(), "Sirius");
  EXPECT_EQ(Selection(), "0-6");
  EXPECT_EQ(sBeeps, 1);
}

TEST_F(EditField, TheKeyFilterAndTheLimitRefuseWithTheAlertSound) {
  field->SetKeyFilter(&UKeyFilters::IntegerField_TE);
  field->TypeUTF8("12a3");
  EXPECT_EQ(field->GetText(), "123");
  EXPECT_EQ(sBeeps, 1);

  field->SetKeyFilter(&UKeyFilters::PrintingCharField_TE);
  field->SetMaxChars(5);
  field->TypeUTF8("4567");
  EXPECT_EQ(field->GetText(), "12345");
  EXPECT_EQ(sBeeps, 2);
  // With the whole text selected, a text as long as the limit fits.
  field->SelectAll();
  field->TypeUTF8("abcde");
  EXPECT_EQ(field->GetText(), "abcde");
  EXPECT_EQ(sBeeps, 2);
}

TEST_F(EditField, AFieldKeyFilterSeesTheFieldBeforeEachCharacter) {
  // A sign only where the selection starts the text: the filter reads the field as it stands.
  field->SetKeyFilter([](const LEditText& edit, UInt16 virtualKey, UInt8 c, UInt16 modifiers) {
    if (virtualKey != kNoVirtualKey || modifiers != 0) return keyStatus_PassUp;
    if (c >= '0' && c <= '9') return keyStatus_Input;
    return c == '-' && edit.GetSelectionStart() == 0 ? keyStatus_Input : keyStatus_Reject;
  });
  field->TypeUTF8("12");
  field->TypeUTF8("-");
  EXPECT_EQ(field->GetText(), "12");
  EXPECT_EQ(sBeeps, 1);
  field->SetSelection(0, 0);
  field->TypeUTF8("-");
  EXPECT_EQ(field->GetText(), "-12");
  EXPECT_EQ(sBeeps, 1);

  // Either form of filter replaces the other.
  field->SetKeyFilter(&UKeyFilters::PrintingCharField_TE);
  EXPECT_EQ(field->GetFieldKeyFilter(), nullptr);
  field->SetSelection(3, 3);
  field->TypeUTF8("-");
  EXPECT_EQ(field->GetText(), "-12-");
}

TEST(KeyFilters, WhatEachFilterLetsIn) {
  struct Case {
    unsigned char c;
    bool printing, integer, alphaNumeric;
  };
  const Case cases[] = {
      {'7', true, true, true},      {'x', true, false, true},    {'-', true, false, false},
      {' ', true, false, false},    {0x8E, true, false, true},   {0xA7, true, false, true},  // é, ß
      {0xC9, true, false, false},   {9, false, false, false},    {127, false, false, false},  // …, Tab, Delete
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UKeyFilters::PrintingCharField_TE(c.c), c.printing) << int(c.c);
    EXPECT_EQ(UKeyFilters::IntegerField_TE(c.c), c.integer) << int(c.c);
    EXPECT_EQ(UKeyFilters::AlphaNumericField_TE(c.c), c.alphaNumeric) << int(c.c);
  }
}

TEST_F(EditField, ArrowsHomeAndEndMoveAndExtendTheSelectionByCharacterAndByWord) {
  struct Step {
    UInt8 key;
    UInt16 modifiers;
    const char* selection;
  };
  // "alpha beta, gamma": words at 0-5, 6-10, 12-17.
  const Step steps[] = {
      {kHome, 0, "0-0"},
      {kRight, cmdKey, "5-5"},                // Ctrl+Right: the end of the word
      {kRight, cmdKey, "10-10"},
      {kRight, cmdKey | shiftKey, "10-17"},   // Ctrl+Shift+Right extends to the next word's end
      {kLeft, shiftKey, "10-16"},             // Shift+Left takes back one character
      {kLeft, 0, "10-10"},                    // Left collapses to the selection's start
      {kLeft, cmdKey, "6-6"},                 // Ctrl+Left: the start of the word
      {kLeft, cmdKey | shiftKey, "0-6"},
      {kEnd, shiftKey, "6-17"},               // the anchor stays at 6
      {kHome, shiftKey, "0-6"},
      {kRight, 0, "6-6"},                     // Right collapses to the selection's end
      {kRight, shiftKey, "6-7"},
      {kEnd, 0, "17-17"},
      {kRight, 0, "17-17"},                   // at the end
  };
  field->SetText("alpha beta, gamma");
  for (const Step& s : steps) {
    EXPECT_TRUE(Key(s.key, s.modifiers));
    EXPECT_EQ(Selection(), s.selection) << int(s.key) << " " << s.modifiers;
  }
  EXPECT_TRUE(top.keys.empty());
}

TEST_F(EditField, BackspaceAndDeleteTakeTheSelectionOrOneCharacter) {
  field->SetText("Deneb");
  Key(kBackspace);
  EXPECT_EQ(field->GetText(), "Dene");
  Key(kHome);
  Key(kDelete);
  EXPECT_EQ(field->GetText(), "ene");
  Key(kEnd, shiftKey);
  Key(kBackspace);
  EXPECT_EQ(field->GetText(), "");
  Key(kBackspace);  // nothing left
  EXPECT_EQ(sBeeps, 0);
}

TEST_F(EditField, ReturnEnterTabEscapeUpDownAndOtherCtrlKeysGoUpTheChain) {
  field->SetText("x");
  for (UInt8 key : {UInt8(13), UInt8(3), UInt8(9), UInt8(27), UInt8(30), UInt8(31)}) Key(key);
  Key('.', cmdKey);  // a dialog's cancel
  Key('q', cmdKey);
  EXPECT_EQ(top.keys, (std::vector<UInt8>{13, 3, 9, 27, 30, 31, '.', 'q'}));
  EXPECT_EQ(field->GetText(), "x");
}

TEST_F(EditField, CtrlKeysSelectCopyCutPasteAndUndoThroughTheClipboardsText) {
  field->SetText("Caf\x8E au lait");  // Café au lait
  Key('a', cmdKey);
  EXPECT_EQ(Selection(), "0-12");
  Key('c', cmdKey);
  // Other programs get UTF-8.
  std::string outside;
  ASSERT_TRUE(GetClipboardUTF8(outside));
  EXPECT_EQ(outside, "Caf\xC3\xA9 au lait");

  field->SetSelection(0, 5);
  Key('x', cmdKey);
  EXPECT_EQ(field->GetText(), "au lait");
  ASSERT_TRUE(GetClipboardUTF8(outside));
  EXPECT_EQ(outside, "Caf\xC3\xA9 ");
  Key(kEnd);
  Key('v', cmdKey);
  EXPECT_EQ(field->GetText(), "au laitCaf\x8E ");
  Key('z', cmdKey);  // undoes the paste
  EXPECT_EQ(field->GetText(), "au lait");
  Key('z', cmdKey);  // and redoes it
  EXPECT_EQ(field->GetText(), "au laitCaf\x8E ");
  EXPECT_TRUE(top.keys.empty());
}

TEST_F(EditField, PasteConvertsTheSystemsTextAndDropsWhatCannotBeHeld) {
  // From another program: "Ünïcødé λ 😀" with a line break.
  SetClipboardUTF8("\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9 \xCE\xBB\n\xF0\x9F\x98\x80!");
  std::string inside;
  std::size_t dropped = 0;
  LClipboard::GetClipboard()->GetData(LClipboard::kTextType, inside, &dropped);
  EXPECT_EQ(inside, "\x86n\x95" "c\xBF" "d\x8E \r!");  // the line feed becomes a return
  EXPECT_EQ(dropped, 2u);

  field->ObeyCommand(cmd_Paste, nullptr);
  EXPECT_EQ(field->GetText(), "\x86n\x95" "c\xBF" "d\x8E !");  // no line break in one line
  EXPECT_EQ(sBeeps, 1);
  // Mac Roman's returns go out as line feeds.
  LClipboard::GetClipboard()->SetData(LClipboard::kTextType, std::string("a\rb"));
  std::string outside;
  GetClipboardUTF8(outside);
  EXPECT_EQ(outside, "a\nb");
}

TEST_F(EditField, UndoTakesBackARunOfTypingAtOnceAndRedoesIt) {
  field->SetText("M");
  EXPECT_FALSE(field->CanUndo());  // text set by the program is not undone
  for (const char* c : {"3", "1"}) field->TypeUTF8(c);
  Key(kBackspace);
  field->TypeUTF8("3");
  EXPECT_EQ(field->GetText(), "M33");
  Key(kLeft);  // moving the caret ends the run
  field->TypeUTF8("-");
  EXPECT_EQ(field->GetText(), "M3-3");
  field->UndoOrRedo();
  EXPECT_EQ(field->GetText(), "M33");
  EXPECT_EQ(Selection(), "2-2");
  field->UndoOrRedo();
  EXPECT_EQ(field->GetText(), "M3-3");
  field->UndoOrRedo();
  Key(kEnd);
  field->TypeUTF8("x");  // a new change after an undo starts afresh
  field->UndoOrRedo();
  EXPECT_EQ(field->GetText(), "M33");
}

TEST_F(EditField, EveryChangeTheUserMakesIsBroadcastAndTextSetByTheProgramIsNot) {
  Collect listener;
  field->AddListener(&listener);
  field->SetText("4");
  field->TypeUTF8("2");
  Key(kBackspace);
  field->SelectAll();
  field->ObeyCommand(cmd_Cut, nullptr);
  field->ObeyCommand(cmd_Undo, nullptr);
  field->TypeUTF8("\xCE\xBB");  // refused: no change
  EXPECT_EQ(listener.messages, (std::vector<SInt32>(4, 'Fiel')));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{42, 4, 0, 4}));
}

namespace {

// A field that counts UserChangedText instead of broadcasting.
class Counting : public LEditText {
 public:
  using LEditText::LEditText;
  void UserChangedText() override { ++changes; }
  int changes = 0;
};

}  // namespace

TEST_F(EditField, UserChangedTextIsWhatASubclassOverrides) {
  Counting counting(Info(), &top, nullptr, 10, 'Cnt ');
  Collect listener;
  counting.AddListener(&listener);
  counting.TypeUTF8("ab");
  counting.ObeyCommand(cmd_SelectAll, nullptr);
  counting.ObeyCommand(cmd_Clear, nullptr);
  EXPECT_EQ(counting.changes, 2);
  EXPECT_TRUE(listener.messages.empty());
}

TEST_F(EditField, ADoubleClickSelectsTheWordUnderTheMouseAndShiftClickExtends) {
  field->SetText("Alpha Centauri B");
  auto xInside = [&](const char* before) {  // a point a little into the character after `before`
    LStr255 p(before);
    return SInt16(3 + UControlAppearance::TextWidth(p) + 1);
  };
  SMouseDownEvent down;
  down.whereLocal.v = 10;
  down.whereLocal.h = xInside("Alpha Cen");
  LPane::sClickCount = 2;
  field->ClickSelf(down);
  EXPECT_EQ(Selection(), "6-14");
  LPane::sClickCount = 1;
  down.whereLocal.h = xInside("Al");
  field->ClickSelf(down);
  EXPECT_EQ(Selection(), "2-2");
  down.whereLocal.h = xInside("Alpha C");
  down.macEvent.modifiers = shiftKey;
  field->ClickSelf(down);
  EXPECT_EQ(Selection(), "2-7");
}

TEST_F(EditField, ALongTextScrollsToKeepTheCaretInView) {
  auto narrow = std::make_unique<LEditText>(Info(60), &top, nullptr, 255, 0);
  narrow->SetText("The quick brown fox jumps over the lazy dog");
  narrow->DrawSelf();  // no drawer bound: only the layout is worked out
  EXPECT_GT(narrow->GetFirstShown(), 20);
  narrow->ProcessKeyPress(KeyOf(kHome));
  narrow->DrawSelf();
  EXPECT_EQ(narrow->GetFirstShown(), 0);
}

TEST_F(EditField, AFixedWidthFieldGivesEveryCharacterTheSameWidth) {
  // Scrolled to the end of forty narrow or forty wide letters: a proportional face shows
  // more of the narrow ones, the fixed-width face as many of each.
  auto firstShown = [&](bool fixed, const std::string& text) {
    auto narrow = std::make_unique<LEditText>(Info(60), &top, nullptr, 255, 0);
    narrow->SetFixedWidthText(fixed);
    EXPECT_EQ(narrow->HasFixedWidthText(), fixed);
    narrow->SetText(text);
    narrow->DrawSelf();
    return narrow->GetFirstShown();
  };
  const std::string narrowLetters(40, 'i'), wideLetters(40, 'W');
  EXPECT_LT(firstShown(false, narrowLetters), firstShown(false, wideLetters));
  EXPECT_EQ(firstShown(true, narrowLetters), firstShown(true, wideLetters));
  EXPECT_GT(firstShown(true, wideLetters), 0);
}
