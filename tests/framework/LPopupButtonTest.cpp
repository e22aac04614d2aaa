// The pop-up button: its menu from a menu resource, its value kept to the items, and a choice
// from the menu that is broadcast even when it repeats the chosen item.

#include "framework/LPopupButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestFixture.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "render/LWindow.h"

namespace {

// Drives a pop-up button through whole clicks without a user: the tests install a scripted answer
// in UPopUpMenus, and ClickSelf takes it as the menu's outcome. The fixture writes a three-item
// menu and a layout before each test, and the layout names the menu by its number, 3100, in the
// min field. Some buttons come out of such a layout through UReanimator, others are built directly
// from an SPaneInfo. A listener collects what is broadcast, which lets a test tell a choice from a
// mere change of menu.
constexpr const char* kLayout = R"(
object 'wind'
  pane id='Win ' size=200,100 at=10,10
  view
  window attributes=regular title="Pop"
  begin
    object 'popb'
      pane id='Unit' size=120,20 at=10,10
      control message='Unit' value=3 min=3100
      text "Unit:"
  end
)";

// Keeps the values in order of arrival, so one comparison checks both how many messages came and
// what they carried.
class Collect : public LListener {
 public:
  void ListenToMessage(const TMessage* m) override { values.push_back(SInt32(m->GetValue())); }
  std::vector<SInt32> values;
};

class PopupButton : public frameworktest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    WriteResource("menus", 3100, "title \"Units\"\nitem \"seconds\"\nitem \"minutes\"\nitem \"hours\"\n");
    WriteResource("layouts", 3101, kLayout);
  }
  void TearDown() override {
    // The scripted answer is set through a static call and outlasts the test body, while some
    // lambdas hold references to that body's locals; left in place, it could be called with them
    // gone.
    UPopUpMenus::SetScriptedAnswer(nullptr);
    ResourcesFixture::TearDown();
  }
  // The item is captured by value because the lambda runs later, inside ClickSelf; item 0 means
  // the menu was dismissed.
  static void Answer(SInt16 item) {
    UPopUpMenus::SetScriptedAnswer(
        [item](LMenu* menu, Point, SInt16) { return UPopUpMenus::MakeAnswer(menu->GetMenuID(), item); });
  }
};

}  // namespace

TEST_F(PopupButton, AChoiceFromTheMenuBecomesTheValueAndIsBroadcastEvenWhenRepeated) {
  LWindow* window = UReanimator::CreateWindow(3101, nullptr);
  ASSERT_NE(window, nullptr);
  auto* button = dynamic_cast<LPopupButton*>(window->FindPaneByID('Unit'));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetMenuID(), 3100);
  EXPECT_EQ(button->CountMenuItems(), 3);
  EXPECT_EQ(button->GetValue(), 3);
  Str255 text;
  EXPECT_EQ(LStr255(button->GetMenuItemText(2, text)), LStr255("minutes"));
  EXPECT_EQ(LStr255(button->GetDescriptor(text)), LStr255("Unit:"));

  Collect heard;
  button->AddListener(&heard);
  SInt16 shownWith = 0;
  // Answers item 1 while the button shows 3, so the first click is a real change of value.
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16 item) {
    shownWith = item;
    return UPopUpMenus::MakeAnswer(menu->GetMenuID(), 1);
  });
  SMouseDownEvent down;
  button->ClickSelf(down);
  EXPECT_EQ(shownWith, 3);  // the chosen item comes up under the mouse
  EXPECT_EQ(button->GetValue(), 1);
  Answer(1);
  button->ClickSelf(down);
  Answer(0);  // dismissed
  button->ClickSelf(down);
  // Three clicks leave two entries: 3 to 1, then 1 chosen again, and nothing for the dismissal.
  EXPECT_EQ(heard.values, (std::vector<SInt32>{1, 1}));
}

// The open menu ticks the item the button shows, and only while it is open.
TEST_F(PopupButton, TheOpenMenuTicksTheItemShownAndOnlyIt) {
  LWindow* window = UReanimator::CreateWindow(3101, nullptr);
  ASSERT_NE(window, nullptr);
  auto* button = dynamic_cast<LPopupButton*>(window->FindPaneByID('Unit'));
  ASSERT_NE(button, nullptr);
  SMouseDownEvent down;
  // The layout already starts at 3, so the first pass opens the menu without a change of value;
  // the others move it down and up.
  for (SInt16 shownItem : {SInt16(3), SInt16(1), SInt16(2)}) {
    SCOPED_TRACE(shownItem);
    button->SetValue(shownItem);
    std::vector<UInt16> marks;
    // The marks must be read in here, while ClickSelf has the menu open, because they are cleared
    // again by the time it returns.
    UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
      for (SInt16 i = 1; i <= menu->CountItems(); ++i) marks.push_back(menu->GetItemMark(i));
      return 0;  // dismissed
    });
    button->ClickSelf(down);
    ASSERT_EQ(marks.size(), 3u);
    for (SInt16 i = 1; i <= 3; ++i) EXPECT_EQ(marks[i - 1] != 0, i == shownItem) << "item " << i;
    for (SInt16 i = 1; i <= 3; ++i) EXPECT_EQ(button->GetMenu()->GetItemMark(i), 0) << "item " << i << " after";
  }
}

TEST_F(PopupButton, ALayoutsPopupStartsOnItsStoredItemThoughTheMenuIdIsLarger) {
  // The minimum field carries the menu id (3100), far above the items: the stored value is
  // kept to the items themselves, not pulled up to the id.
  struct Case {
    SInt32 stored, expected;
  };
  // Zero and negative values rise to the first item, and 9 drops to the last, 3.
  constexpr Case kCases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {9, 3}, {-4, 1}};
  for (const auto& c : kCases) {
    const std::string layout = "object 'wind'\n  pane id='Win ' size=200,100 at=10,10\n  view\n"
                               "  window attributes=regular title=\"Pop\"\n  begin\n    object 'popb'\n"
                               "      pane id='Unit' size=120,20 at=10,10\n      control message='Unit' value=" +
                               std::to_string(c.stored) + " min=3100\n  end\n";
    WriteResource("layouts", 3102, layout);
    std::unique_ptr<LWindow> window(UReanimator::CreateWindow(3102, nullptr));
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<LPopupButton*>(window->FindPaneByID('Unit'));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetMenuID(), 3100);
    EXPECT_EQ(button->GetValue(), c.expected) << "stored value " << c.stored;
    EXPECT_EQ(button->GetMinValue(), 1);
    EXPECT_EQ(button->GetMaxValue(), 3);
  }
}

TEST_F(PopupButton, TheValueStaysWithinTheItemsAsTheyChange) {
  SPaneInfo info;
  info.width = 100;
  info.height = 20;
  info.visible = info.enabled = 1;
  // Menu id 0 asks for no resource: the button starts with an empty menu of its own, where 0 is
  // the value for no items.
  LPopupButton button(info, 'Pop ', 0);
  EXPECT_EQ(button.GetValue(), 0);  // an empty menu
  button.AppendMenu(LStr255("one"));
  EXPECT_EQ(button.GetValue(), 1);
  button.AppendMenu(LStr255("two"));
  // 9 is held to the 2 items present, and deleting the second then pulls the value down to 1.
  button.SetValue(9);
  EXPECT_EQ(button.GetValue(), 2);
  button.DeleteMenuItem(2);
  EXPECT_EQ(button.GetValue(), 1);
  button.DeleteAllMenuItems();
  EXPECT_EQ(button.GetValue(), 0);
  // A menu resource that does not exist is an error, not an empty menu.
  EXPECT_THROW(LPopupButton(info, 'Pop ', 3999), LException);
}

TEST_F(PopupButton, ASharedMenuIsShownButLeftToItsOwner) {
  SPaneInfo info;
  info.width = 100;
  info.height = 20;
  info.visible = info.enabled = 1;
  // On the stack: a button that deleted it would bring the test down.
  LMenu shared(3200, LStr255("Fonts"));
  shared.InsertCommand(LStr255("Alpha"), cmd_Nothing, 0);
  shared.InsertCommand(LStr255("Beta"), cmd_Nothing, 1);
  {
    // The two start from opposite ends: 3 must come down to 2 for the shared menu's two items, and
    // 0 must rise to 1.
    LPopupButton first(info, 'Pop ', 3100, LPopupButton::kControlPopupButtonProc, nullptr, 3);
    LPopupButton second(info, 'Pop ', 0);
    Collect heard;
    first.AddListener(&heard);
    first.SetMenu(&shared, false);
    second.SetMenu(&shared, false);
    EXPECT_EQ(first.GetMenu(), &shared);
    EXPECT_EQ(second.GetMenu(), &shared);
    EXPECT_EQ(first.GetMenuID(), 3200);
    EXPECT_EQ(first.GetValue(), 2) << "kept to the new items";
    EXPECT_EQ(second.GetValue(), 1);
    EXPECT_TRUE(heard.values.empty()) << "a new menu is no choice";
    Str255 text;
    EXPECT_EQ(LStr255(second.GetMenuItemText(2, text)), LStr255("Beta"));
    second.SetMenu(nullptr, false);
    EXPECT_NE(second.GetMenu(), nullptr);
    EXPECT_EQ(second.CountMenuItems(), 0);
    EXPECT_EQ(second.GetValue(), 0);
  }
  // Both buttons are destroyed by now, and the menu keeps its items.
  EXPECT_EQ(shared.CountItems(), 2);
}
