// Pop-up menus tracked with mouse events from the queue, as the window system would send
// them: the item under the mouse, submenus that open on hovering, disabled headings and
// separators that cannot be chosen, a quick click that leaves the menu up, and the packed
// (menu id << 16 | item) answer.

#include "framework/PopUpMenus.h"

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/LMenuDropdown.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace {

// Runs pop-up menus against a queue of SDL events instead of a real mouse. PopUpMenuSelect returns
// only once the menu is answered or dismissed, so a test queues its moves, clicks and keys from a
// callback that runs as each dropdown comes up, and reads item positions from that dropdown. The
// fixture holds the window and the menu, and clears the callbacks and the queue after each test,
// as both outlive it. The scripted answer and the making of menus are tested without any events.
constexpr SInt16 kMainID = 300;
constexpr SInt16 kSubID = 301;

// The text must begin with its length byte, as Pascal strings do; the cast neither adds nor checks
// it.
ConstStr255Param P(const char* text) { return reinterpret_cast<ConstStr255Param>(text); }

// Alpha, a separator, a disabled heading, Beta (opening Sub one and Sub two), Gamma (marked).
LMenu* MakeMenu() {
  auto* menu = new LMenu(kMainID, nullptr);
  // The literal is split because a hex escape takes every hex digit after it: "\x05Alpha" would
  // read as \x05A. Position 99 is past the end, so each call appends, giving 1 Alpha, 2 separator,
  // 3 Heading, 4 Beta and 5 Gamma, the numbers used by the calls below and by the tests.
  menu->InsertCommand(P("\x05" "Alpha"), 10, 99);
  menu->InsertSeparator(99);
  menu->InsertCommand(P("\x07" "Heading"), 0, 99);
  menu->DisableItem(3);
  menu->InsertCommand(P("\x04" "Beta"), 0, 99);
  menu->InsertCommand(P("\x05" "Gamma"), 12, 99);
  menu->SetItemMark(5, checkMark);
  auto* sub = new LMenu(kSubID, nullptr);
  sub->InsertCommand(P("\x07" "Sub one"), 21, 99);
  sub->InsertCommand(P("\x07" "Sub two"), 22, 99);
  // The menu takes the submenu over, so the fixture has only the main menu to free.
  menu->SetItemSubmenu(4, sub);
  return menu;
}

// The centre of an item of an open dropdown, in global coordinates (the window is at the
// origin of the screen).
Point ItemCentre(const LMenuDropdown* dropdown, SInt16 item) {
  // Item bounds count from the dropdown's own top, so its port location is added: bounds 20 to 38
  // in a dropdown at v 100 give v 129. Half the frame width suits a menu of one column only. Point
  // takes v first, then h.
  SInt16 top = 0, bottom = 0;
  dropdown->ItemBounds(item, top, bottom);
  const SPoint32 at = dropdown->GetPortLocation();
  SDimension16 size;
  dropdown->GetFrameSize(size);
  return Point{SInt16(at.v + (top + bottom) / 2), SInt16(at.h + size.width / 2)};
}

// SDL wants x before y, so h goes first here, the reverse of the order in Point.
void Move(Point p) { sdltest::PushMouse(SDL_MOUSEMOTION, p.h, p.v); }
void Click(Point p) {
  sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, p.h, p.v);
  sdltest::PushMouse(SDL_MOUSEBUTTONUP, p.h, p.v);
}

class PopUpMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here ends SetUp and keeps the test body from running; TearDown still runs, and
    // copes with the empty pointers.
    ASSERT_TRUE(InitEventLoop());
    // Events left by an earlier test would otherwise be tracked as this test's mouse.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(400, 300, false);
    fWindow->Show();
    fMenu.reset(MakeMenu());
  }
  void TearDown() override {
    // The shown callback refers to locals of a Select call that has returned, and a scripted
    // answer left in place would answer the next test's menu without tracking it.
    UPopUpMenus::SetShownProc(nullptr);
    UPopUpMenus::SetScriptedAnswer(nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fMenu.reset();
    fWindow.reset();
  }
  // Shows the menu at the point with the item under it; the steps answer each dropdown
  // as it comes up, in order.
  SInt32 Select(Point at, SInt16 item, std::vector<std::function<void(LMenuDropdown*)>> steps) {
    // The callback holds this counter and the steps by reference, which is sound while
    // PopUpMenuSelect runs, as both live until it returns. A dropdown beyond the last step is
    // recorded in fShown but gets no events.
    std::size_t next = 0;
    UPopUpMenus::SetShownProc([&](LMenuDropdown* dropdown) {
      fShown.push_back(dropdown->GetMenu()->GetMenuID());
      if (next < steps.size()) steps[next++](dropdown);
    });
    return PopUpMenuSelect(fMenu.get(), at.v, at.h, item);
  }

  std::unique_ptr<LWindow> fWindow;
  std::unique_ptr<LMenu> fMenu;
  // Menu ids in the order their dropdowns came up; they add up over several Select calls until a
  // test clears them.
  std::vector<SInt16> fShown;
};

}  // namespace

TEST_F(PopUpMenus, TheItemUnderTheMouseLiesAtThePoint) {
  SInt16 gammaTop = 0;
  const SInt32 answer = Select(Point{120, 100}, 5, {[&](LMenuDropdown* d) {
                                 SInt16 top = 0, bottom = 0;
                                 d->ItemBounds(5, top, bottom);
                                 // For Gamma's top to be at 120, the menu itself must open higher,
                                 // by the height of the four items before it.
                                 gammaTop = SInt16(d->GetPortLocation().v + top);
                                 EXPECT_EQ(d->GetPortLocation().h, 100);
                                 Click(Point{290, 390});  // outside: dismissed
                               }});
  EXPECT_EQ(gammaTop, 120);
  EXPECT_EQ(answer, 0);
}

TEST_F(PopUpMenus, ASubmenuOpensOnHoverAndItsItemIsAnsweredWithItsOwnMenuID) {
  // The first step only moves the mouse. No click is queued until the second step, which runs only
  // if hovering over Beta brought the submenu up.
  const SInt32 answer = Select(Point{20, 20}, 1, {
                                                     [&](LMenuDropdown* d) { Move(ItemCentre(d, 4)); },
                                                     [&](LMenuDropdown* sub) {
                                                       EXPECT_EQ(sub->GetMenu()->GetMenuID(), kSubID);
                                                       Move(ItemCentre(sub, 2));
                                                       Click(ItemCentre(sub, 2));
                                                     },
                                                 });
  EXPECT_EQ(fShown, (std::vector<SInt16>{kMainID, kSubID}));
  // With id 301 and item 2 this is 301 * 65536 + 2 = 19726338.
  EXPECT_EQ(answer, (SInt32(kSubID) << 16) | 2);
  EXPECT_EQ(UPopUpMenus::AnswerMenuID(answer), kSubID);
  EXPECT_EQ(UPopUpMenus::AnswerItem(answer), 2);
}

TEST_F(PopUpMenus, EnabledItemsAreChosenAndHeadingsSeparatorsAndSubmenuItemsAreNot) {
  struct Case {
    SInt16 item;
    SInt32 expected;
    const char* what;
  };
  const Case cases[] = {
      {1, (SInt32(kMainID) << 16) | 1, "an enabled item"},
      {5, (SInt32(kMainID) << 16) | 5, "a marked item"},
      {3, 0, "a disabled heading dismisses the menu"},
  };
  for (const Case& c : cases) {
    fShown.clear();
    const SInt32 answer = Select(Point{20, 20}, 0, {[&](LMenuDropdown* d) {
                                   Move(ItemCentre(d, c.item));
                                   Click(ItemCentre(d, c.item));
                                 }});
    EXPECT_EQ(answer, c.expected) << c.what;
  }
  // A click on the separator or on the item that opens a submenu leaves the menu up; the
  // next click chooses.
  LMenuDropdown* main = nullptr;
  const SInt32 answer = Select(Point{20, 20}, 0, {[&](LMenuDropdown* d) {
                                 // Kept for the second step, which is handed the submenu's
                                 // dropdown but has to click in the main one, still open beside
                                 // it.
                                 main = d;
                                 SInt16 top = 0, bottom = 0;
                                 d->ItemBounds(2, top, bottom);
                                 const Point separator{SInt16(d->GetPortLocation().v + (top + bottom) / 2),
                                                       ItemCentre(d, 1).h};
                                 Move(separator);
                                 Click(separator);
                                 Move(ItemCentre(d, 4));
                                 Click(ItemCentre(d, 4));
                               },
                               [&](LMenuDropdown*) {
                                 Move(ItemCentre(main, 5));
                                 Click(ItemCentre(main, 5));
                               }});
  // Gamma's answer shows that neither earlier click ended the tracking, and that the main menu can
  // still be chosen from while a submenu is open.
  EXPECT_EQ(answer, (SInt32(kMainID) << 16) | 5);
}

TEST_F(PopUpMenus, AQuickClickWhereTheMenuOpenedLeavesItUpUntilTheNextClick) {
  const Point at{40, 40};
  Move(at);  // the mouse rests where the menu opens
  // Item 1 is placed under the resting mouse, so the release lands on Alpha. If that release
  // counted as a choice, the answer would be item 1 and not 5.
  const SInt32 answer = Select(at, 1, {[&](LMenuDropdown* d) {
                                 // The release of the press that opened the menu, over its first item.
                                 sdltest::PushMouse(SDL_MOUSEBUTTONUP, at.h, at.v);
                                 Move(ItemCentre(d, 5));
                                 Click(ItemCentre(d, 5));
                               }});
  EXPECT_EQ(answer, (SInt32(kMainID) << 16) | 5);
}

TEST_F(PopUpMenus, EscapeClosesTheMenuWithoutAChoice) {
  const Point at{40, 40};
  Move(at);
  // The mouse is moved onto Gamma before the key, so an answer of 0 shows that Escape drops even
  // an item under the mouse.
  const SInt32 answer = Select(at, 1, {[&](LMenuDropdown* d) {
                                 sdltest::PushMouse(SDL_MOUSEBUTTONUP, at.h, at.v);  // the menu stays up
                                 Move(ItemCentre(d, 5));
                                 SDL_Event escape{};
                                 escape.type = SDL_KEYDOWN;
                                 escape.key.keysym.sym = SDLK_ESCAPE;
                                 SDL_PushEvent(&escape);
                               }});
  EXPECT_EQ(answer, 0);
  SDL_Event e;
  // Peeking counts matching events without removing them; zero means the menu took the key out of
  // the queue.
  EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0) << "the Escape went on to the window";
}

TEST_F(PopUpMenus, NothingShowsForAnEmptyMenuAndTheScriptedAnswerStandsForTheUser) {
  LMenu empty(kMainID, nullptr);
  EXPECT_EQ(PopUpMenuSelect(&empty, 10, 10, 1), 0);
  EXPECT_EQ(PopUpMenuSelect(nullptr, 10, 10, 1), 0);

  Point seen{};
  // No item has the number -1, so it would remain if the callback were not run.
  SInt16 seenItem = -1;
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point where, SInt16 item) {
    seen = where;
    seenItem = item;
    return UPopUpMenus::MakeAnswer(menu->GetMenuID(), 4);
  });
  // The arguments are top, then left, then item. Item 2 goes in and 4 comes out, so the answer is
  // the callback's own. It is not checked against the menu either: 4 is Beta, which a click cannot
  // choose.
  EXPECT_EQ(PopUpMenuSelect(fMenu.get(), 33, 44, 2), (SInt32(kMainID) << 16) | 4);
  EXPECT_EQ(seen.v, 33);
  EXPECT_EQ(seen.h, 44);
  EXPECT_EQ(seenItem, 2);
}

TEST(PopUpMenuMaking, CreateNewMenuMakesAnEmptyMenuOfTheIDAndHungSubmenusGoWithIt) {
  MenuRef menu = nullptr;
  ASSERT_EQ(CreateNewMenu(63, 0, &menu), noErr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetMenuID(), 63);
  EXPECT_EQ(menu->CountItems(), 0);
  EXPECT_EQ(CreateNewMenu(63, 0, nullptr), paramErr);

  // Position 0 puts the item at the front, which makes it item 1.
  menu->InsertCommand(P("\x04" "More"), 0, 0);
  menu->SetItemSubmenu(1, new LMenu(253, nullptr));
  EXPECT_EQ(menu->GetSubmenuID(1), 253);
  ASSERT_NE(menu->GetItemSubmenu(1), nullptr);
  EXPECT_EQ(menu->GetItemSubmenu(1)->GetMenuID(), 253);
  menu->SetItemSubmenu(1, nullptr);
  EXPECT_EQ(menu->GetSubmenuID(1), 0);
  EXPECT_EQ(menu->GetItemSubmenu(1), nullptr);
  menu->SetItemSubmenu(7, new LMenu(254, nullptr));  // no such item: taken over and deleted
  // The caller owns what CreateNewMenu made.
  delete menu;
}

// A menu far taller than its window (the 300-pixel window holds about 16 items) takes
// columns: every item lies inside the window, and the one the mouse picks is answered.
TEST_F(PopUpMenus, AMenuTallerThanItsWindowTakesColumnsAndEveryItemIsReached) {
  auto* tall = new LMenu(302, nullptr);
  for (int i = 1; i <= 40; ++i) {
    const std::string name = "Body " + std::to_string(i);
    // A Str255 is a length byte followed by the characters, with no terminator: "Body 40" is
    // stored as 7 and then its seven characters.
    Str255 text;
    text[0] = UInt8(name.size());
    std::memcpy(text + 1, name.data(), name.size());
    tall->InsertCommand(text, 0, 99);
  }
  // The fixture now owns this menu, and the standard one is freed.
  fMenu.reset(tall);
  // ItemCentre would give every item the middle of the whole frame, the wrong column for many of
  // them. Here the item's own column is halved: a column from 100 to 200 in a dropdown at h 20
  // gives h 170.
  const auto centre = [](const LMenuDropdown* d, SInt16 item) {
    SInt16 top = 0, bottom = 0, left = 0, right = 0;
    d->ItemBounds(item, top, bottom);
    d->ItemColumn(item, left, right);
    const SPoint32 at = d->GetPortLocation();
    return Point{SInt16(at.v + (top + bottom) / 2), SInt16(at.h + (left + right) / 2)};
  };
  // The first item, one beyond what a single column holds, and the last.
  for (const SInt16 pick : {SInt16(1), SInt16(17), SInt16(40)}) {
    // Stays 0 if no dropdown comes up, so the check for more than one column fails then too.
    int columns = 0;
    const SInt32 answer = Select(Point{150, 20}, 1, {[&](LMenuDropdown* d) {
                                   columns = d->CountColumns();
                                   for (SInt16 i = 1; i <= 40; ++i) {
                                     const Point p = centre(d, i);
                                     EXPECT_TRUE(p.v > 0 && p.v < 300 && p.h > 0 && p.h < 400) << "item " << i;
                                     // Hit testing must undo the placing: the centre of item i has
                                     // to lead back to i, in whichever column it lies.
                                     EXPECT_EQ(d->ItemAt(p), i);
                                   }
                                   Move(centre(d, pick));
                                   Click(centre(d, pick));
                                 }});
    EXPECT_GT(columns, 1);
    EXPECT_EQ(answer, UPopUpMenus::MakeAnswer(302, pick)) << "item " << pick;
  }
}
