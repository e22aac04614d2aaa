// The readable text forms of layouts and menus.

#include <gtest/gtest.h>

#include "platform/EventLoop.h"
#include "platform/Resources.h"

TEST(LayoutText, NestsObjectsAndKeepsRecordsWordsAndFields) {
  const char* text = R"(# a window with one view
object 'wind'
  pane id='Win1' size=300,200 visible   # a comment
  window title="Sky #1" attributes=modal
  begin
    object 'view'
      pane id=100
      begin
        object 'stxt'
          text "Caf\u00e9"
      end
    object 'push'
  end
links 900 'OKAY'
)";
  LayoutResource layout;
  std::string error;
  ASSERT_TRUE(ParseLayoutText(text, layout, &error)) << error;
  ASSERT_EQ(layout.objects.size(), 1u);
  const LayoutObject& window = layout.objects[0];
  EXPECT_EQ(window.classID, FourCC("wind"));
  // The pane and window lines are the two records; begin and end only mark the nesting.
  ASSERT_EQ(window.records.size(), 2u);
  EXPECT_EQ(window.records[0].keyword, "pane");
  EXPECT_TRUE(window.records[0].HasWord("visible"));
  ASSERT_NE(window.records[0].Field("id"), nullptr);
  // Field gives the token as written, quotes included. Turning it into a number or text is a
  // separate step, as for the title below.
  EXPECT_EQ(*window.records[0].Field("id"), "'Win1'");
  std::string title;
  ASSERT_TRUE(LayoutTokenToText(*window.records[1].Field("title"), title));
  EXPECT_EQ(title, "Sky #1");  // a '#' inside a text is not a comment
  // The push object comes after the view's end, so it is the view's sibling; the stxt object stays
  // inside the view.
  ASSERT_EQ(window.children.size(), 2u);
  EXPECT_EQ(window.children[0].children.size(), 1u);
  EXPECT_EQ(window.children[1].classID, FourCC("push"));
  // Plain numbers and four-character codes share one list, the codes packed into 32 bits.
  EXPECT_EQ(layout.links, (std::vector<SInt32>{900, SInt32(FourCC("OKAY"))}));
}

TEST(LayoutText, TokensReadAsNumbersCodesListsAndMacRomanTexts) {
  SInt32 v = 0;
  EXPECT_TRUE(LayoutTokenToNumber("-12", v));
  EXPECT_EQ(v, -12);
  EXPECT_TRUE(LayoutTokenToNumber("0x10", v));
  EXPECT_EQ(v, 16);
  EXPECT_TRUE(LayoutTokenToNumber("'SkyV'", v));
  // Compared unsigned, the type in which FourCC values are held against v.
  EXPECT_EQ(UInt32(v), FourCC("SkyV"));
  // The whole token must be used up: a number with letters after it fails, and so does a code
  // longer than four characters.
  EXPECT_FALSE(LayoutTokenToNumber("12px", v));
  EXPECT_FALSE(LayoutTokenToNumber("'toolong'", v));
  std::vector<SInt32> list;
  EXPECT_TRUE(LayoutTokenToNumbers("1,0,1,1", list));
  EXPECT_EQ(list, (std::vector<SInt32>{1, 0, 1, 1}));
  // An empty place between commas is an error, not a zero.
  EXPECT_FALSE(LayoutTokenToNumbers("1,,2", list));
  std::string text;
  // Each accented letter is two bytes in UTF-8 and one, 8E, in Mac Roman. The outer quotes go and
  // the escaped ones stay.
  ASSERT_TRUE(LayoutTokenToText("\"\xC3\xA9t\xC3\xA9 \\\"x\\\"\"", text));  // été "x"
  EXPECT_EQ(text, "\x8E" "t" "\x8E" " \"x\"");
}

TEST(LayoutText, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"pane id=1\n", "layout:1:"},
      {"object 'view'\nbegin\n", "layout:2:"},
      {"object 'view'\nend\n", "layout:2:"},
      {"object view\n", "layout:1:"},
      {"object 'view'\n  text \"open\n", "layout:2:"},
  };
  for (const Case& c : cases) {
    LayoutResource layout;
    std::string error;
    EXPECT_FALSE(ParseLayoutText(c.text, layout, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
  }
}

TEST(MenuText, ItemsCarryCommandsKeysModifiersAndStates) {
  const char* text = R"(title "File"
item "New" command=102 key="n"
item "Save As…" command=106 key="S" modifiers=shift
separator
item "Night" command=4019 mark disabled
item "Recent" submenu=140
)";
  MenuResource menu;
  std::string error;
  ASSERT_TRUE(ParseMenuText(text, menu, &error)) << error;
  EXPECT_EQ(menu.title, "File");
  // The separator counts as an item; the title does not.
  ASSERT_EQ(menu.items.size(), 5u);
  EXPECT_EQ(menu.items[0].command, 102);
  // The key is written in lower case and stored as a capital.
  EXPECT_EQ(menu.items[0].key, 'N');
  EXPECT_EQ(menu.items[1].keyModifiers, UInt16(shiftKey));
  EXPECT_EQ(menu.items[1].text, "Save As\xC9");  // the ellipsis in Mac Roman
  EXPECT_TRUE(menu.items[2].separator);
  EXPECT_TRUE(menu.items[3].marked);
  EXPECT_FALSE(menu.items[3].enabled);
  EXPECT_EQ(menu.items[4].submenu, 140);
  // An unknown modifier fails the whole parse instead of being skipped.
  EXPECT_FALSE(ParseMenuText("item \"x\" modifiers=hyper\n", menu, &error));
}
