// The number entry fields: bad input is answered with the alert sound and the last accepted
// value, never in words, and the broadcast then carries that value; the keys of the dialog
// pass the text by; the floating-point key filter; the range field's check while typing.

#include <gtest/gtest.h>

#include <string>

#include "FieldsTestFixture.h"
#include "foundation/files/TFastHandleStream.h"
#include "framework/URegistrar.h"
#include "ui/fields/FloatFieldFilter.h"
#include "ui/fields/TFloatField.h"
#include "ui/fields/TFloatRangeField.h"
#include "ui/fields/TIntegerField.h"
#include "ui/fields/TLiveField.h"
#include "ui/fields/URegistrarFields.h"

namespace {

using fieldstest::FieldsFixture;
using fieldstest::MessageLog;

constexpr MessageT kValueMessage = 'nVal';
constexpr SInt32 kNoBroadcast = -999;
constexpr SInt32 kAll = -2;

class ValidationFields : public FieldsFixture {
 protected:
  template <class Field>
  Field* Add(Field* field) {
    field->PutInside(fWindow.get());
    field->AddListener(&fLog);
    return field;
  }
  // A plain edit field to take the keyboard away to.
  LEditText* Elsewhere() {
    auto* other = new LEditText(PaneInfo('Othr'), &fDialog, nullptr, 20);
    other->PutInside(fWindow.get());
    return other;
  }
  // Makes the field the target with the text selected from start to end, then types.
  static void TypeInto(LEditText* field, const char* text, SInt32 caret = -1) {
    LCommander::SwitchTarget(field);
    const SInt32 end = SInt32(field->GetText().size());
    const SInt32 at = caret < 0 ? end : caret;
    field->SetSelection(caret == kAll ? 0 : at, at);
    if (text[0] != 0) field->TypeUTF8(text);
    else field->ObeyCommand(cmd_Clear, nullptr);
  }
  SInt32 LastBroadcast() const { return fLog.fHeard.empty() ? kNoBroadcast : fLog.fHeard.back().value; }

  MessageLog fLog;
};

// The edge cases of the family, one row each: the field, its text on taking the keyboard,
// what the user types (and where), what happens next, and what the field then shows, how
// often it beeped and what its last broadcast carried.
enum class Kind { kInteger1To10, kFloat2Digits, kRange0To10 };
enum class Then { kLeave, kTick, kSetValue, kNothing };

struct Case {
  const char* what;
  Kind kind;
  const char* start;
  const char* typed;
  SInt32 caret;  // -1: at the end; kAll: the whole text selected
  Then then;
  double setValue;
  const char* shows;
  int beeps;
  SInt32 broadcast;
};

constexpr Case kCases[] = {
    {"12 in 1..10 beeps on leaving, shows and sends the saved 5", Kind::kInteger1To10, "5", "12", kAll, Then::kLeave,
     0, "5", 1, 5},
    {"7 in 1..10 is kept", Kind::kInteger1To10, "5", "7", kAll, Then::kLeave, 0, "7", 0, 7},
    {"10 in 1..10 is kept", Kind::kInteger1To10, "1", "0", -1, Then::kLeave, 0, "10", 0, 10},
    {"a lone point in 0..10 gives way to the minimum", Kind::kRange0To10, "", ".", -1, Then::kTick, 0, "0.00", 0,
     0},
    {"a lone point in a plain float field is no error", Kind::kFloat2Digits, "", ".", -1, Then::kTick, 0, ".", 0,
     0},
    {"11 in 0..10 beeps at the next tick and restores 4", Kind::kRange0To10, "4", "11", kAll, Then::kTick, 0,
     "4.00", 1, 11},
    {"9.5 in 0..10 is left as typed", Kind::kRange0To10, "9", ".5", -1, Then::kTick, 0, "9.5", 0, 9},
    {"an empty text in 0..10 reads 0 and stays empty", Kind::kRange0To10, "3", "", kAll, Then::kTick, 0, "", 0, 0},
    {"a minus at the first position goes in", Kind::kFloat2Digits, "12", "-", 0, Then::kNothing, 0, "-12", 0, -12},
    {"a minus elsewhere is refused", Kind::kFloat2Digits, "12", "-", 1, Then::kNothing, 0, "12", 1, kNoBroadcast},
    {"a letter is refused", Kind::kFloat2Digits, "12", "a", -1, Then::kNothing, 0, "12", 1, kNoBroadcast},
    {"1.234 with 2 digits shows 1.23", Kind::kFloat2Digits, "", "", -1, Then::kSetValue, 1.234, "1.23", 0,
     kNoBroadcast},
    {"1.234 over a text reading 1.234 is left", Kind::kFloat2Digits, "1.23", "4", -1, Then::kSetValue, 1.234,
     "1.234", 0, 1},
    {"1.234 over 1.2340000001 is left", Kind::kFloat2Digits, "1.234", "0000001", -1, Then::kSetValue, 1.234,
     "1.2340000001", 0, 1},
};

TEST_F(ValidationFields, BadInputBeepsAndShowsTheLastAcceptedValue) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fServices.fBeeps = 0;
    fLog.fHeard.clear();
    LEditText* field = nullptr;
    TFloatRangeField* range = nullptr;
    switch (c.kind) {
      case Kind::kInteger1To10: {
        auto* integer = Add(new TIntegerField(PaneInfo('Fiel'), &fDialog, 10, kValueMessage, 1, 10, 1));
        integer->SetText(c.start);
        field = integer;
        break;
      }
      case Kind::kFloat2Digits:
        field = Add(new TFloatField(PaneInfo('Fiel'), &fDialog, 20, kValueMessage, 2));
        field->SetText(c.start);
        break;
      case Kind::kRange0To10:
        range = Add(new TFloatRangeField(PaneInfo('Fiel'), &fDialog, 20, kValueMessage, 2, 0, 10));
        range->SetText(c.start);
        field = range;
        break;
    }
    LEditText* other = Elsewhere();
    // Taking the keyboard saves the text's value as the last accepted one.
    LCommander::SwitchTarget(field);
    TypeInto(field, c.typed, c.caret);
    switch (c.then) {
      case Then::kLeave:
        LCommander::SwitchTarget(other);
        break;
      case Then::kTick:
        // A plain float field has no periodical: its check is the one on leaving.
        if (range != nullptr) range->SpendTime(EventRecord());
        else static_cast<TFloatField*>(field)->ConstrainValue();
        break;
      case Then::kSetValue:
        static_cast<TFloatField*>(field)->SetDoubleValue(c.setValue);
        break;
      case Then::kNothing:
        break;
    }
    EXPECT_EQ(field->GetText(), c.shows);
    EXPECT_EQ(fServices.fBeeps, c.beeps);
    EXPECT_EQ(LastBroadcast(), c.broadcast);
    LCommander::ForceTargetSwitch(nullptr);
    delete field;
    delete other;
  }
}

TEST_F(ValidationFields, TheDialogsKeysPassTheTextByInEveryField) {
  auto* integer = Add(new TIntegerField(PaneInfo('Int '), &fDialog, 10, kValueMessage, 0, 100, 42));
  auto* floating = Add(new TFloatRangeField(PaneInfo('Flo '), &fDialog, 10, kValueMessage, 1, 0, 100));
  floating->SetText("2.5");
  constexpr UInt8 kDialogKeys[] = {9, 13, 3, 27};  // Tab, Return, Enter, Escape (and Clear)
  for (LEditText* field : {static_cast<LEditText*>(integer), static_cast<LEditText*>(floating)}) {
    fDialog.fKeys.clear();
    LCommander::SwitchTarget(field);
    const std::string before = field->GetText();
    for (UInt8 key : kDialogKeys) EXPECT_TRUE(field->ProcessKeyPress(Key(key)));
    EXPECT_EQ(field->GetText(), before);
    EXPECT_EQ(fDialog.fKeys, std::vector<UInt8>(std::begin(kDialogKeys), std::end(kDialogKeys)));
  }
  EXPECT_EQ(fServices.fBeeps, 0);
}

TEST_F(ValidationFields, FloatFieldFilterAnswersAsItsTableSays) {
  auto* field = Add(new TFloatField(PaneInfo('Flo '), &fDialog, 10, kValueMessage, 2));
  field->SetText("12");
  struct Row {
    UInt8 character;
    UInt16 virtualKey;
    SInt32 caret;
    EKeyStatus status;
  };
  constexpr Row kRows[] = {
      {8, kVK_Delete, 2, keyStatus_TEDelete},       {28, kVK_LeftArrow, 2, keyStatus_TECursor},
      {31, kVK_DownArrow, 2, keyStatus_TECursor},   {1, kVK_Home, 2, keyStatus_ExtraEdit},
      {4, kVK_End, 2, keyStatus_ExtraEdit},         {11, kVK_PageUp, 2, keyStatus_ExtraEdit},
      {127, kVK_ForwardDelete, 2, keyStatus_ExtraEdit}, {27, 0x47, 2, keyStatus_ExtraEdit},
      {13, kVK_Return, 2, keyStatus_PassUp},        {27, kVK_Escape, 2, keyStatus_PassUp},
      {'0', kNoVirtualKey, 2, keyStatus_Input},     {'9', kNoVirtualKey, 2, keyStatus_Input},
      {'.', kNoVirtualKey, 2, keyStatus_Input},     {'-', kNoVirtualKey, 0, keyStatus_Input},
      {'-', kNoVirtualKey, 1, keyStatus_Reject},    {'+', kNoVirtualKey, 0, keyStatus_Reject},
      {'e', kNoVirtualKey, 2, keyStatus_Reject},    {' ', kNoVirtualKey, 2, keyStatus_Reject},
      {0x8E, kNoVirtualKey, 2, keyStatus_Reject},  // é in Mac Roman
  };
  for (const Row& r : kRows) {
    field->SetSelection(r.caret, r.caret);
    EXPECT_EQ(FloatFieldFilter(*field, r.virtualKey, r.character, 0), r.status) << int(r.character);
  }
}

TEST_F(ValidationFields, IntegerLimitsMoveOnlyWithinTheOtherLimit) {
  auto* field = Add(new TIntegerField(PaneInfo('Int '), &fDialog, 10, kValueMessage, 1, 10, 3));
  LCommander::SwitchTarget(field);  // saves 3
  field->SetMinValue(10);           // equal to the maximum: nothing
  EXPECT_EQ(field->GetMinValue(), 1);
  EXPECT_EQ(field->GetText(), "3");
  field->SetMinValue(5);  // above the saved value: shown, the saved value kept
  EXPECT_EQ(field->GetMinValue(), 5);
  EXPECT_EQ(field->GetText(), "5");
  EXPECT_EQ(field->GetSavedValue(), 3);
  field->SetMaxValue(5);  // equal to the minimum: nothing
  EXPECT_EQ(field->GetMaxValue(), 10);
  field->SetMaxValue(8);
  EXPECT_EQ(field->GetMaxValue(), 8);
  EXPECT_EQ(fServices.fBeeps, 0);
}

TEST_F(ValidationFields, AnInitialValueOutOfRangeBeepsAndShowsTheMinimum) {
  auto* field = Add(new TIntegerField(PaneInfo('Int '), &fDialog, 10, kValueMessage, 2, 9, 40));
  EXPECT_EQ(field->GetText(), "2");
  EXPECT_EQ(fServices.fBeeps, 1);
}

TEST_F(ValidationFields, TheRangeFieldChecksWhileTypingAndFormatsOnLeaving) {
  auto* field = Add(new TFloatRangeField(PaneInfo('Flo '), &fDialog, 10, kValueMessage, 2, 0, 10));
  LEditText* other = Elsewhere();
  LCommander::SwitchTarget(field);
  EXPECT_FALSE(field->IsRepeating());
  for (const char* key : {"3", ".", "5"}) field->TypeUTF8(key);
  // Every change was broadcast with the whole number, and the periodical checks from now on.
  ASSERT_EQ(fLog.fHeard.size(), 3u);
  EXPECT_EQ(fLog.fHeard.back().message, SInt32(kValueMessage));
  EXPECT_EQ(fLog.fHeard.back().value, 3);
  EXPECT_TRUE(field->IsRepeating());
  field->SpendTime(EventRecord());
  EXPECT_EQ(field->GetText(), "3.5");
  LCommander::SwitchTarget(other);
  EXPECT_FALSE(field->IsRepeating());
  EXPECT_EQ(field->GetText(), "3.50");
  EXPECT_DOUBLE_EQ(field->GetDoubleValue(), 3.5);
  // Out-of-range values set by the program are ignored.
  field->SetDoubleValue(12.0);
  EXPECT_EQ(field->GetText(), "3.50");
  EXPECT_EQ(fServices.fBeeps, 0);
}

TEST_F(ValidationFields, ALiveFieldSendsEveryChangeUnderItsPaneIdentifier) {
  auto* field = Add(new TLiveField(PaneInfo('LivF'), &fDialog, nullptr, 20));
  LCommander::SwitchTarget(field);
  field->TypeUTF8("4");
  field->TypeUTF8("2");
  field->ProcessKeyPress(Key(8));  // Backspace
  ASSERT_EQ(fLog.fHeard.size(), 3u);
  EXPECT_EQ(fLog.fHeard[0].message, SInt32('LivF'));
  EXPECT_EQ(fLog.fHeard[1].value, 42);
  EXPECT_EQ(fLog.fHeard[2].value, 4);
}

// The layout record: the pane, the text, the character limit and the edit field's message,
// then the field's own data.
void WritePane(LStream& s, PaneIDT id) {
  s.WriteInt32(id);
  s.WriteInt16(80);
  s.WriteInt16(20);
  for (int i = 0; i < 6; ++i) s.WriteBoolean(true);
  for (int i = 0; i < 4; ++i) s.WriteInt32(0);
  s.WritePString(reinterpret_cast<const unsigned char*>("\x02" "12"));
  s.WriteInt16(10);
  s.WriteInt32(0);
}

TEST_F(ValidationFields, FieldsAreMadeFromTheirLayoutRecords) {
  RegisterFieldClasses();
  TFastHandleStream range(256);
  WritePane(range, 'Rang');
  range.WriteInt32(kValueMessage);
  range.WriteInt16(3);
  range.WriteInt32(-5);
  range.WriteInt32(20);
  range.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TFloatRangeField> made(
      static_cast<TFloatRangeField*>(URegistrar::CreateObject(TFloatRangeField::class_ID, &range)));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetValueMessage(), kValueMessage);
  EXPECT_EQ(made->GetDigits(), 3);
  EXPECT_DOUBLE_EQ(made->GetMinValue(), -5.0);
  EXPECT_DOUBLE_EQ(made->GetMaxValue(), 20.0);
  EXPECT_DOUBLE_EQ(made->GetSavedValue(), -5.0);
  EXPECT_EQ(made->GetText(), "12");

  TFastHandleStream integer(256);
  WritePane(integer, 'Intg');
  integer.WriteInt32(kValueMessage);
  integer.WriteInt32(1);
  integer.WriteInt32(10);
  integer.WriteInt32(11);  // outside 1..10
  integer.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TIntegerField> field(
      static_cast<TIntegerField*>(URegistrar::CreateObject(TIntegerField::class_ID, &integer)));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetText(), "1");
  EXPECT_EQ(fServices.fBeeps, 1);
}

}  // namespace
