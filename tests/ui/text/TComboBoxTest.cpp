// The combo box: typing chooses the menu item with exactly the typed text, choosing an item
// replaces the text, and every change is broadcast once with the chosen item.

#include "ui/text/TComboBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "TextTestFixture.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "framework/PopUpMenus.h"

namespace {

constexpr const char* kSizes = R"(
title "Sizes"
item "9"
item "Ten"
item "12"
item "ten"
item "12"
)";

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Form' size=300,120 at=40,40
  view
  window attributes=regular,targetable title="Sizes"
  begin
    object 'oglv'
      pane id=100 size=300,120
      view
      begin
        object 'Comb'
          pane id='Size' size=120,22 at=20,30
          control message='Size' min=3001
          int16 0
          int16 130
          text ""
          int32 0
          int16 0
      end
  end
)";

class Collect : public LListener {
 public:
  void ListenToMessage(const TMessage* m) override {
    messages.push_back(m->GetMessage());
    values.push_back(SInt32(m->GetValue()));
  }
  std::vector<SInt32> messages;
  std::vector<SInt32> values;
};

class ComboBox : public texttest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    WriteResource("menus", 3001, kSizes);
    WriteResource("layouts", 3000, kLayout);
    ASSERT_NE(MakeWindow(3000), nullptr);
    combo = dynamic_cast<TComboBox*>(fWindow->FindPaneByID('Size'));
    ASSERT_NE(combo, nullptr);
    combo->AddListener(&heard);
  }
  void TearDown() override {
    UPopUpMenus::SetScriptedAnswer(nullptr);
    TextFixture::TearDown();
  }
  std::string Text() const {
    Str255 t;
    combo->GetDescriptor(t);
    return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
  }
  // The user picks the item from the menu button's menu.
  void Choose(SInt16 item) {
    UPopUpMenus::SetScriptedAnswer(
        [item](LMenu* menu, Point, SInt16) { return UPopUpMenus::MakeAnswer(menu->GetMenuID(), item); });
    SMouseDownEvent down;
    combo->GetMenuButton()->ClickSelf(down);
  }
  // The user replaces the field's text by typing.
  void Type(const char* text) {
    combo->GetEditField()->SelectAll();
    combo->GetEditField()->TypeUTF8(text);
  }

  TComboBox* combo = nullptr;
  Collect heard;
};

}  // namespace

TEST_F(ComboBox, TheFieldAndTheButtonAreMadeOverTheBoxsFrameFromItsLayout) {
  EXPECT_EQ(combo->GetTextTraitsID(), 130);
  auto* field = dynamic_cast<LEditText*>(fWindow->FindPaneByID(TComboBox::kEditID));
  auto* button = dynamic_cast<LPopupButton*>(fWindow->FindPaneByID(TComboBox::kPopupID));
  ASSERT_EQ(field, combo->GetEditField());
  ASSERT_EQ(button, combo->GetMenuButton());
  EXPECT_EQ(field->GetSuperView(), combo->GetSuperView());
  SPoint32 at;
  SDimension16 size;
  field->GetFrameLocation(at);
  field->GetFrameSize(size);
  EXPECT_EQ((std::vector<int>{at.h, at.v, size.width, size.height}), (std::vector<int>{20, 30, 98, 22}));
  button->GetFrameLocation(at);
  button->GetFrameSize(size);
  EXPECT_EQ((std::vector<int>{at.h, at.v, size.width, size.height}), (std::vector<int>{120, 33, 20, 20}));
  EXPECT_EQ(button->CountMenuItems(), 5);
  EXPECT_EQ(combo->GetValue(), 1);
  EXPECT_EQ(field->GetMaxChars(), 255);
}

TEST_F(ComboBox, TypingChoosesTheItemWithExactlyThatTextAndBroadcastsOncePerChange) {
  struct Case {
    const char* typed;
    SInt32 item;  // chosen afterwards
  };
  const Case cases[] = {
      {"Ten", 2},
      {"TEN", 2},  // no item: the menu keeps its item
      {"ten", 4},  // letter case matters
      {"12", 3},   // the first of two equal items
      {"1", 3},
      {"9", 1},
  };
  for (const Case& c : cases) {
    heard.messages.clear();
    heard.values.clear();
    Type(c.typed);
    EXPECT_EQ(Text(), c.typed);
    EXPECT_EQ(combo->GetValue(), c.item) << c.typed;
    EXPECT_EQ(heard.messages, (std::vector<SInt32>{'Size'})) << c.typed;
    EXPECT_EQ(heard.values, (std::vector<SInt32>{c.item})) << c.typed;
  }
}

TEST_F(ComboBox, ChoosingAnItemReplacesTheWholeTextAndBroadcastsOnce) {
  Type("custom");
  heard.values.clear();
  Choose(4);
  EXPECT_EQ(Text(), "ten");
  EXPECT_EQ(heard.values, (std::vector<SInt32>{4}));
  // The same item again puts its text back over what was typed.
  Type("tenth");
  heard.values.clear();
  Choose(4);
  EXPECT_EQ(Text(), "ten");
  EXPECT_EQ(heard.values, (std::vector<SInt32>{4}));
  // A menu dismissed changes nothing.
  heard.values.clear();
  Choose(0);
  EXPECT_TRUE(heard.values.empty());
}

TEST_F(ComboBox, SetValueAndSetDescriptorKeepFieldAndMenuTogetherAndBroadcastOnce) {
  combo->SetValue(2);
  EXPECT_EQ(Text(), "Ten");
  combo->SetDescriptor(LStr255("12"));
  EXPECT_EQ(combo->GetValue(), 3);
  combo->SetDescriptor(LStr255("14"));
  EXPECT_EQ(combo->GetValue(), 3);
  EXPECT_EQ(Text(), "14");
  EXPECT_EQ(heard.values, (std::vector<SInt32>{2, 3, 3}));
  // The field's key filter takes printing characters only; Mac Roman lacks the emoji.
  Type("8\xF0\x9F\x98\x80");
  EXPECT_EQ(Text(), "8");
  EXPECT_EQ(sBeeps, 1);
}
