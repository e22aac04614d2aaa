// The editions' menu bars (the menu ids each sets and the menus its bar shows), the menu
// tracking that pauses the periodicals, and the system-level items: Quit and Preferences,
// the help items and the About item named after the edition.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/EditionMenuBars.h"
#include "app/Editions.h"
#include "app/TCobaltProduct.h"
#include "app/TXApplication.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/LException.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"

namespace {

// Checks the menu bars at two levels that share one table of expected ids. EditionMenuBarsTest
// installs the bar of an edition's profile directly and compares the MENU_ globals and the bar
// with that edition's row in kEditions. ApplicationMenus goes through a whole TXApplication: Start
// sets the product, builds the application and makes the bar, and tests of the system-level items
// then call InitializeMacSpecificMenus themselves, so they can measure the menus beforehand. The
// current bar, the product and the menu ids are process-wide, so each fixture clears up after
// itself and a test must not rely on what an earlier one installed.
std::string MenuItemText(const LMenu* menu, SInt16 item) { return menu->GetItemText(item); }

// The expected wording is read from the string list at run time, so the tests hold no copy of it.
std::string StringItem(SInt16 list, SInt16 index) {
  const LStr255 text(list, index);
  return ToStdString(text);
}

// The ids of every edition (the table of the editions' menu bars), as menu-id globals.
struct EditionIDs {
  char letter;
  // The rows of kEditions fill these fields by position, so a new field needs a value at the same
  // place in each row. kNoMenuID means the global must read as unset.
  SInt16 apple, file, edit, go, view, labels, aboutPlugins, debug, columns, themes, glimmerfeed, viewStars;
};
constexpr EditionIDs kEditions[] = {
    {'y', 1500, 1501, 1502, 1503, 1504, 1615, 153, 1511, kNoMenuID, kNoMenuID, kNoMenuID, 155},
    {'p', 1600, 1601, 1602, 1603, 1604, 1615, 174, 1612, 170, 184, kNoMenuID, 155},
    {'l', 1900, 1901, 1902, 1903, 1904, 1915, 174, 1912, 170, 184, 1913, 155},
    {'k', 1800, 1801, 1802, kNoMenuID, 1804, kNoMenuID, kNoMenuID, 1811, kNoMenuID, kNoMenuID, kNoMenuID, kNoMenuID},
    {'i', 2000, 2001, 2002, 2003, 2004, 2006, 174, 2012, 170, kNoMenuID, kNoMenuID, 155},
    {'a', 1600, 1601, 1602, 1603, 1604, 1615, 174, 1612, 170, kNoMenuID, kNoMenuID, 155},
    {'s', 2200, 2201, kNoMenuID, kNoMenuID, 2202, kNoMenuID, kNoMenuID, 2203, kNoMenuID, kNoMenuID, kNoMenuID, kNoMenuID},
    {'m', 2200, 2201, kNoMenuID, kNoMenuID, 2202, kNoMenuID, kNoMenuID, 2203, kNoMenuID, kNoMenuID, kNoMenuID, kNoMenuID},
    {'d', 1700, 1701, 1702, 1703, 1704, 1706, 174, 1712, 170, 184, kNoMenuID, 155},
    {'g', 2100, 2101, 2102, 2103, 2104, 2106, 174, 2112, 170, 184, kNoMenuID, 155},
    {'o', 2100, 2101, 2102, 2103, 2104, 2106, 174, 2112, 170, 184, kNoMenuID, 155},
};

class EditionMenuBarsTest : public ::testing::Test {
 protected:
  // The next test may delete sMenuBar again before it installs a bar, so this counts on the bar
  // clearing that static as it is destroyed.
  void TearDown() override {
    delete LMenuBar::sMenuBar;
    ResetMenuIDs();
  }
};

TEST_F(EditionMenuBarsTest, EveryEditionSetsItsMenuIDsAndItsBarHoldsThoseMenus) {
  for (const EditionIDs& e : kEditions) {
    SCOPED_TRACE(std::string("edition ") + e.letter);
    delete LMenuBar::sMenuBar;
    MENU_Settings = 1;  // set by no edition: the installation puts it back
    std::unique_ptr<TProduct> edition = MakeEditionProfile(e.letter);
    ASSERT_NO_THROW(edition->InstallMenuBar());
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    ASSERT_NE(bar, nullptr);
    // The pairs copy the globals by value, so they must be built after InstallMenuBar has set
    // them.
    const std::pair<SInt16, SInt16> ids[] = {
        {MENU_Apple, e.apple},   {MENU_File, e.file},       {MENU_Edit, e.edit},
        {MENU_Go, e.go},         {MENU_View, e.view},       {MENU_Labels, e.labels},
        {MENU_AboutPlugins, e.aboutPlugins}, {MENU_Debug, e.debug}, {MENU_Columns, e.columns},
        {MENU_Themes, e.themes}, {MENU_Glimmerfeed, e.glimmerfeed}, {MENU_ViewStars, e.viewStars}};
    for (const auto& [global, expected] : ids) {
      // The ids are not reset between editions, so this also catches leftovers: 'l' sets
      // MENU_Glimmerfeed to 1913, and 'k', next in the table, must bring it back to kNoMenuID.
      EXPECT_EQ(global, expected);
      // The debug menu has its own test below.
      if (expected == e.debug) continue;
      // Beaconry's bar is Cobalt's: its themes menu is there though its global is unset.
      if (expected != kNoMenuID) {
        EXPECT_NE(bar->FetchMenu(expected), nullptr) << "menu " << expected;
      }
    }
    EXPECT_EQ(MENU_Settings, kNoMenuID);
    EXPECT_NE(bar->FetchMenu(kHelpMenuID), nullptr);
    // The bar's menus, left to right, begin with the application menu and end with Help.
    ASSERT_FALSE(bar->GetMenus().empty());
    EXPECT_EQ(bar->GetMenus().front()->GetMenuID(), e.apple);
    EXPECT_EQ(bar->GetMenus().back()->GetMenuID(), kHelpMenuID);
  }
}

TEST_F(EditionMenuBarsTest, TheDebugMenuShowsInTheDomeEditionsAndElsewhereOnlyUnderTheDeveloperSwitch) {
  // The cast gives both list elements the type const char*; a bare nullptr beside "1" would leave
  // the loop's list without a common type to deduce.
  for (const char* switched : {static_cast<const char*>(nullptr), "1"}) {
    // Held for the whole pass, so each install in the inner loop runs under the same setting.
    std::unique_ptr<testsupport::ScopedEnv> developer =
        switched != nullptr ? std::make_unique<testsupport::ScopedEnv>(kDeveloperMenuVariable, switched)
                            : std::make_unique<testsupport::ScopedEnv>(kDeveloperMenuVariable);
    for (const EditionIDs& e : kEditions) {
      SCOPED_TRACE(std::string("edition ") + e.letter + (switched != nullptr ? ", developer switch on" : ""));
      delete LMenuBar::sMenuBar;
      std::unique_ptr<TProduct> edition = MakeEditionProfile(e.letter);
      ASSERT_NO_THROW(edition->InstallMenuBar());
      // The dome editions: their controllers and render machines.
      const bool dome = std::string("dgosm").find(e.letter) != std::string::npos;
      const LMenu* debug = LMenuBar::GetCurrentMenuBar()->FetchMenu(e.debug);
      // For example, 'y' has no debug menu in the first pass and has one in the second, while 'd'
      // has it in both.
      EXPECT_EQ(debug != nullptr, dome || switched != nullptr);
      const auto& shown = LMenuBar::GetCurrentMenuBar()->GetMenus();
      // The lookup by id and the list of shown menus must agree. When the lookup gives null, the
      // search also proves that the list holds no null entry.
      EXPECT_EQ(std::find(shown.begin(), shown.end(), debug) != shown.end(), debug != nullptr);
    }
  }
}

TEST_F(EditionMenuBarsTest, TheDomeEditionsShareTheirMenusUnderTheirOwnBars) {
  EXPECT_EQ(MenuBarResourceOfName(kDriftletMenuBar.name), 2100);
  EXPECT_EQ(MenuBarResourceOfName(kDriftdaisMenuBar.name), 2150);
  EXPECT_EQ(MenuBarResourceOfName(kBeaconryMenuBar.name), MenuBarResourceOfName(kCobaltMenuBar.name));
  EXPECT_EQ(MenuBarResourceOfName("MacMenus"), 0);
  // Only the name differs from a bar that installs, so the exception can come from nothing but the
  // unknown name, which has to leave no current bar behind.
  EditionMenuBar unknown = kCobaltMenuBar;
  unknown.name = "Nowhere";
  EXPECT_THROW(InstallEditionMenuBar(unknown), LException);
  EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr);
}

// An edition whose variations file named the product.
class NamedCobalt : public TCobaltProduct {
 public:
  // Builds a Pascal string: the length goes in byte 0 and the text follows from byte 1, without a
  // terminator. "Corvantis Observatory" gives a length of 21. The length is a single byte, so a
  // name must stay below 256 characters.
  explicit NamedCobalt(const char* name) {
    fProductName[0] = UInt8(std::string(name).size());
    std::copy(name, name + fProductName[0], fProductName + 1);
  }
};

class ApplicationMenus : public ::testing::Test {
 protected:
  // Callers give up the edition, through release() or a plain new, and no test deletes it. The
  // product is set before the application exists, so that MakeMenuBar finds the edition whose
  // menus it should build.
  void Start(TProduct* edition) {
    LWindow::sMakeSystemWindows = false;
    TXApplication::SetupEnvironment();
    TProduct::SetProduct(edition);
    fApp = std::make_unique<TXApplication>();
    fApp->MakeMenuBar();
  }
  // Undoes Start in reverse: the application goes while its product is still set, then the product
  // and the ids are cleared and system windows are allowed again.
  void TearDown() override {
    fApp.reset();
    TProduct::SetProduct(nullptr);
    ResetMenuIDs();
    LWindow::sMakeSystemWindows = true;
    RunEventLoopFor(0);
  }
  // Usable only after Start, since the current bar is dereferenced unchecked. Gives null for an id
  // the bar doesn't hold.
  LMenu* Menu(SInt16 id) { return LMenuBar::GetCurrentMenuBar()->FetchMenu(id); }

  std::unique_ptr<TXApplication> fApp;
};

TEST_F(ApplicationMenus, OpeningAndClosingAMenuSetsAndClearsTheInteractionFlagAndLeavesTheEventToOthers) {
  Start(MakeEditionProfile('p').release());
  TProduct* edition = TProduct::GetProduct(false);
  // Begin has to come before end: the flag is then known to be set when the second event is
  // expected to clear it.
  for (const UInt32 kind : {UInt32(kEventMenuBeginTracking), UInt32(kEventMenuEndTracking)}) {
    EventRef event = CreateEvent(kEventClassMenu, kind);
    LMenu* menu = Menu(MENU_File);
    // The parameter's data is the menu pointer itself, hence the address and size of the variable
    // rather than of the menu.
    SetEventParameter(event, kEventParamDirectObject, typeMenuRef, sizeof menu, &menu);
    EXPECT_EQ(SendEventToEventTarget(event, GetApplicationEventTarget()), eventNotHandledErr);
    ReleaseEvent(event);
    EXPECT_EQ(edition->GetUserInteractionOccuring(), kind == kEventMenuBeginTracking);
  }
}

TEST_F(ApplicationMenus, TheHelpItemsFollowTheHelpMenusOwnAndPreferencesTakesCtrlSemicolon) {
  Start(MakeEditionProfile('p').release());
  LMenu* help = Menu(kHelpMenuID);
  ASSERT_NE(help, nullptr);
  const SInt16 before = help->CountItems();
  // Taken before InitializeMacSpecificMenus, which is where a named product would change this
  // text.
  const std::string aboutBefore = MenuItemText(Menu(MENU_Apple), Menu(MENU_Apple)->IndexFromCommand(cmd_About));
  fApp->InitializeMacSpecificMenus();

  // Text item of string list 10111 (0: separator) and command, in order.
  const std::pair<SInt16, CommandT> expected[] = {{2, 8051}, {0, 0}, {1, 8050}, {7, 8056},
                                                  {0, 0},    {6, 8055}, {0, 0}, {5, 8003}};
  ASSERT_EQ(help->CountItems(), before + 8);
  for (SInt16 i = 0; i < 8; ++i) {
    // Item numbers start at 1, so the first appended item is before + 1. With 3 items there
    // already, the eight new ones are 4 to 11.
    const SInt16 item = SInt16(before + 1 + i);
    const auto [text, command] = expected[i];
    if (text == 0) {
      EXPECT_TRUE(help->IsSeparator(item)) << item;
    } else {
      EXPECT_EQ(help->CommandFromIndex(item), command);
      EXPECT_EQ(MenuItemText(help, item), StringItem(10111, text));
      // Without this, a missing string would pass the comparison above as two empty texts.
      EXPECT_FALSE(MenuItemText(help, item).empty());
    }
  }
  LMenu* apple = Menu(MENU_Apple);
  const SInt16 preferences = apple->IndexFromCommand(cmd_Preferences);
  // Index 0 means that no item carries the command.
  ASSERT_NE(preferences, 0);
  EXPECT_EQ(apple->GetItemKey(preferences), ',');
  EXPECT_TRUE(apple->IsItemEnabled(apple->IndexFromCommand(cmd_Quit)));
  // Without a product name from the variations file the About item keeps its text.
  EXPECT_EQ(MenuItemText(apple, apple->IndexFromCommand(cmd_About)), aboutBefore);
}

TEST_F(ApplicationMenus, WithoutAHelpMenuNothingIsAppendedAndTheRestHolds) {
  Start(MakeEditionProfile('p').release());
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  LMenu* help = Menu(kHelpMenuID);
  bar->RemoveMenu(help);
  // Once out of the bar, the menu is the test's to delete.
  std::unique_ptr<LMenu> owned(help);
  std::vector<SInt16> counts;
  for (LMenu* menu : bar->GetMenus()) counts.push_back(menu->CountItems());
  fApp->InitializeMacSpecificMenus();
  std::vector<SInt16> after;
  for (LMenu* menu : bar->GetMenus()) after.push_back(menu->CountItems());
  // Comparing the counts of all remaining menus shows that the help items did not land in another
  // menu instead.
  EXPECT_EQ(after, counts);
  EXPECT_EQ(Menu(MENU_Apple)->GetItemKey(Menu(MENU_Apple)->IndexFromCommand(cmd_Preferences)), ',');
}

TEST_F(ApplicationMenus, TheAboutItemTakesTheProductNameOfTheVariationsFile) {
  // The counterpart of the 'p' edition above, which has no such name and keeps its About text.
  Start(new NamedCobalt("Corvantis Observatory"));
  fApp->InitializeMacSpecificMenus();
  LMenu* apple = Menu(MENU_Apple);
  EXPECT_EQ(MenuItemText(apple, apple->IndexFromCommand(cmd_About)), "About Corvantis Observatory");
}

}  // namespace
