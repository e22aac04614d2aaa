// The tab group of a layout: Tab and Shift+Tab walk its fields in layout order and wrap round,
// pass over fields that are hidden or disabled, select the text of the field they reach, and
// leave the dialog's other keys to the chain above.

#include "framework/LTabGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestFixture.h"
#include "framework/LEditText.h"
#include "framework/UReanimator.h"
#include "render/LWindow.h"

namespace {

// 'Thr ' sits beside 'One ' on screen but comes last in the layout, so Tab reaches it after
// 'Two '; 'Off ' is disabled.
constexpr const char* kForm = R"(
object 'wind'
  pane id='Form' size=300,200 at=50,50
  view
  window attributes=regular,targetable title="Form"
  begin
    object 'oglv'
      pane id=100 size=300,200
      view
      begin
        object 'tabg'
        begin
          object 'etxt'
            pane id='One ' size=120,22 at=10,10
            text "first"
          object 'etxt'
            pane id='Two ' size=120,22 at=10,40
            text "second"
          object 'etxt'
            pane id='Off ' size=120,22 at=10,70 disabled
            text "off"
          object 'etxt'
            pane id='Thr ' size=120,22 at=150,10
            text "third"
        end
      end
  end
)";

EventRecord KeyOf(UInt8 c, UInt16 modifiers = 0) {
  EventRecord e;
  e.what = keyDown;
  e.message = c;
  e.modifiers = modifiers;
  return e;
}

class TabGroup : public frameworktest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    WriteResource("layouts", 4100, kForm);
    window = UReanimator::CreateWindow(4100, nullptr);
    ASSERT_NE(window, nullptr);
  }
  LEditText* Field(PaneIDT id) { return dynamic_cast<LEditText*>(window->FindPaneByID(id)); }
  // The pane id of the target, as text.
  std::string TargetID() {
    auto* field = dynamic_cast<LEditText*>(LCommander::GetTarget());
    if (field == nullptr) return "none";
    const PaneIDT id = field->GetPaneID();
    return std::string{char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
  }
  bool Key(UInt8 c, UInt16 modifiers = 0) { return LCommander::GetTarget()->ProcessKeyPress(KeyOf(c, modifiers)); }

  LWindow* window = nullptr;
};

}  // namespace

TEST_F(TabGroup, TabAndShiftTabWalkTheFieldsInLayoutOrderPassingOverDisabledOnes) {
  auto* group = dynamic_cast<LTabGroup*>(Field('One ')->GetSuperCommander());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetSuperCommander(), window);
  LCommander::SwitchTarget(Field('One '));
  const char* forward[] = {"Two ", "Thr ", "One ", "Two "};
  for (const char* id : forward) {
    EXPECT_TRUE(Key(9));
    EXPECT_EQ(TargetID(), id);
  }
  const char* backward[] = {"One ", "Thr ", "Two "};
  for (const char* id : backward) {
    EXPECT_TRUE(Key(9, shiftKey));
    EXPECT_EQ(TargetID(), id);
  }
  // A field hidden on the way is passed over too.
  Field('Thr ')->Hide();
  Key(9);
  EXPECT_EQ(TargetID(), "One ");
}

TEST_F(TabGroup, TheFieldThatTabReachesHasItsTextSelected) {
  LCommander::SwitchTarget(Field('One '));
  Field('Two ')->SetSelection(2, 2);
  Key(9);
  EXPECT_EQ(Field('Two ')->GetSelectionStart(), 0);
  EXPECT_EQ(Field('Two ')->GetSelectionEnd(), 6);
  // Typing then replaces it.
  Field('Two ')->TypeUTF8("2");
  EXPECT_EQ(Field('Two ')->GetText(), "2");
}

TEST_F(TabGroup, TheGroupAsTargetHandsTheKeyboardToItsFieldAndOtherKeysGoOnUp) {
  auto* group = dynamic_cast<LTabGroup*>(Field('One ')->GetSuperCommander());
  LCommander::SwitchTarget(group);
  EXPECT_EQ(TargetID(), "One ");
  Key(9);
  EXPECT_EQ(TargetID(), "Two ");
  // The window makes the group's branch latent and brings the same field back.
  LCommander::SwitchTarget(window);
  window->RestoreTarget();
  EXPECT_EQ(TargetID(), "Two ");
  // Return is nobody's here: neither the field nor the group takes it.
  EXPECT_FALSE(Key(13));
  EXPECT_EQ(TargetID(), "Two ");
}
