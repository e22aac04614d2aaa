// The Go menu of the running program: the stored views of the data folder's stored-views
// folder, ordered and titled by the folder's description file, with sub-folders as
// submenus; choosing an item shows the view or applies the options in the front window,
// undone in one step; a rebuild lists the folder again and touches no other item.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TGoMenu.h"
#include "document/TSituationOptions.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace fs = std::filesystem;

namespace {

// The length is passed along with the pointer because an LStr255 counts its characters; nothing
// here relies on a terminating zero.
std::string AsText(const LStr255& text) { return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()); }

class GoMenuDocument : public ApplicationTest {
 protected:
  GoMenuDocument() : ApplicationTest("go-menu") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    // Returning early from the base SetUp does not end this one, so the state has to be asked for
    // before anything below touches the application.
    if (!StartedUp()) return;
    // As the run loop starts: the menu bar first, with a Go menu that no build has touched
    // (the counters and the permanent items as at the program's start).
    TGoMenu::sLastGoMenuID = 185;
    // These counters are statics and outlive a fixture, so a build in an earlier test of the same
    // process would otherwise carry over. They are set before MakeMenuBar so that the new bar
    // starts from them.
    TGoMenu::sLastGoCommand = kFirstGoCommand;
    TGoMenu::sLastPermanentMenuItemIndex = -1;
    fApp->MakeMenuBar();
    ASSERT_NE(StartAndTakeTopScene(), nullptr);
    fDocument = TCorvantisDoc::GetTopDocument();
    fViews = fFolders->PreferencesPath("Stored Views");
    // This creates the stored-views folder itself as well as the sub-folder, so the helpers below
    // can write straight into either.
    fs::create_directories(fViews + "/5_Planets");
  }

  LMenu* GoMenu() const { return LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Go); }

  // The menu's items after the first `from` ones: their texts, "-" for separators, and a
  // trailing ">" on an item with a submenu.
  static std::vector<std::string> ItemsAfter(const LMenu* menu, SInt16 from) {
    std::vector<std::string> items;
    // Menu items are numbered from 1, so from + 1 is the first item kept: passing the count of
    // permanent items skips exactly those, and passing 0 lists the whole menu.
    for (SInt16 i = SInt16(from + 1); i <= menu->CountItems(); ++i) {
      if (menu->IsSeparator(i)) items.push_back("-");
      else items.push_back(menu->GetItemText(i) + (menu->GetSubmenuID(i) != 0 ? ">" : ""));
    }
    return items;
  }

  // An option file whose only difference from the window's settings is the white sky.
  void WriteWhiteSkyOptions(const std::string& name) {
    // The options file is written from the shared gOptions scrap, not from the window, so the
    // setting goes window, scrap, file. This is a reference to the window's live options, which is
    // why the change has to be taken back afterwards.
    TSituationOptions& options = fDocument->GetSituation()->GetSituationOptions();
    options.fWhiteSky = true;
    gOptions->Situation2Scrap(fDocument->GetSituation());
    // The name may hold a sub-folder, as in "5_Planets/Venus"; the extension is added here, so
    // callers pass the name without it.
    gOptions->Scrap2File(LFile(fViews + "/" + name + AsText(gOptionsExtension)), UOptions::kBothGroups);
    options.fWhiteSky = false;
    // The scrap is filled again after the window is restored; without this it would still hold the
    // white sky when the test goes on.
    gOptions->Situation2Scrap(fDocument->GetSituation());
  }

  // Keys are the full file name, extension included, followed by "_Order" or "_Title"; orders are
  // passed as text too. Each call starts from an empty list, so entries of an earlier call are not
  // merged in.
  void WriteDescription(const std::vector<std::pair<std::string, std::string>>& entries) {
    TValueList list(1, 2);
    for (const auto& [key, value] : entries) list.Set(LStr255(key.c_str()), value, false);
    list.WriteToFile(LFile(fViews + "/Description.txt"));
  }

  // Looks only at the top level of the Go menu, not inside submenus, and answers the first item
  // with exactly this text. 0 means not found, so callers check for it before obeying the command.
  CommandT CommandOf(const std::string& text) const {
    LMenu* menu = GoMenu();
    for (SInt16 i = 1; i <= menu->CountItems(); ++i)
      if (menu->GetItemText(i) == text) return menu->CommandFromIndex(i);
    return 0;
  }

  TCorvantisDoc* fDocument = nullptr;
  // Has no trailing slash; every use adds its own.
  std::string fViews;
};

TEST_F(GoMenuDocument, TheDescriptionOrdersAndTitlesTheItemsAndFoldersBecomeSubmenus) {
  if (!StartedUp()) return;
  // Counted before the first rebuild, while the menu holds nothing but its permanent items; later
  // it would include the stored views.
  const SInt16 permanent = GoMenu()->CountItems();
  const std::string opt = AsText(gOptionsExtension);
  WriteWhiteSkyOptions("2_Bright (white)");
  WriteWhiteSkyOptions("1_Evening");
  WriteWhiteSkyOptions("Zed");
  WriteWhiteSkyOptions("5_Planets/Venus");
  WriteWhiteSkyOptions("5_Planets/Mars");
  // The file's own number orders nothing; the description does. A described title "-" is a
  // separator; a folder without a description comes last (order 900000).
  WriteDescription({{"2_Bright (white)" + opt + "_Order", "10"},
                    {"1_Evening" + opt + "_Order", "20"},
                    {"1_Evening" + opt + "_Title", "Dusk"},
                    {"Zed" + opt + "_Order", "15"},
                    {"Zed" + opt + "_Title", "-"}});
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  // The orders are 10 for Bright, 15 for Zed, 20 for Evening and 900000 for the folder. Had the
  // file names' own numbers counted, 1_Evening would have come before 2_Bright.
  EXPECT_EQ(ItemsAfter(GoMenu(), permanent), (std::vector<std::string>{"Bright", "-", "Dusk", "Planets>"}));
  // The folder is the last item, so the item count is also its index.
  const SInt16 planets = GoMenu()->CountItems();
  ASSERT_NE(GoMenu()->GetItemSubmenu(planets), nullptr);
  EXPECT_EQ(ItemsAfter(GoMenu()->GetItemSubmenu(planets), 0), (std::vector<std::string>{"Mars", "Venus"}))
      << "without a description, in name order";

  // A rebuild takes away only its own items, and lists the folder afresh.
  fs::remove(fViews + "/Zed" + opt);
  // The description still has its entries for Zed, but the file is gone; a leftover entry must not
  // bring an item back.
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  EXPECT_EQ(ItemsAfter(GoMenu(), permanent), (std::vector<std::string>{"Bright", "Dusk", "Planets>"}));
  // The index was -1 in SetUp. After two builds it must still equal the count taken before the
  // first, or items of the first build would have been taken for permanent ones and never removed.
  EXPECT_EQ(TGoMenu::sLastPermanentMenuItemIndex, permanent);
  EXPECT_GE(CommandOf("Bright"), kFirstGoCommand);
}

TEST_F(GoMenuDocument, StoredOptionsApplyToTheWindowAndOneUndoTakesThemBack) {
  if (!StartedUp()) return;
  WriteWhiteSkyOptions("White");
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  const CommandT command = CommandOf("White");
  ASSERT_NE(command, 0);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name{};
  fDocument->FindCommandStatus(command, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);

  const TSituationOptions& options = fDocument->GetSituation()->GetSituationOptions();
  // Guards the check that follows: if the helper had left the sky white, applying the stored
  // options would prove nothing.
  ASSERT_FALSE(options.fWhiteSky);
  ASSERT_TRUE(fDocument->ObeyCommand(command, nullptr));
  EXPECT_TRUE(options.fWhiteSky);
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(options.fWhiteSky) << "one undo brings the window's settings back";
}

TEST_F(GoMenuDocument, AStoredViewIsShownInTheWindowUnderItsTitleAndUndoneInOneStep) {
  if (!StartedUp()) return;
  TProjector* projector = fDocument->GetScene()->GetProjector();
  ASSERT_NE(projector, nullptr);
  double storedField = 0, storedHeight = 0;
  projector->GetFieldOfView(storedField, storedHeight, false);
  const std::string path = fViews + "/3_Wide Field (stored)" + AsText(gCorvantisExtension);
  LFile file(path);
  ASSERT_TRUE(fDocument->DoAESave(file, '****'));
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  const CommandT command = CommandOf("Wide Field");
  ASSERT_NE(command, 0);

  // Reaches the projector through the document on every call, so it reads the one the scene has at
  // that moment, not the pointer taken earlier.
  const auto field = [&] {
    double width = 0, height = 0;
    fDocument->GetScene()->GetProjector()->GetFieldOfView(width, height, false);
    return width;
  };
  projector->SetFieldOfView(storedField / 4, storedHeight / 4, false);
  // Read back instead of computed, so that the undo is compared with the width the projector
  // really took.
  const double narrow = field();
  ASSERT_LT(narrow, storedField / 2);
  ASSERT_TRUE(fDocument->ObeyCommand(command, nullptr));
  EXPECT_NEAR(field(), storedField, 1e-6);
  Str255 title{};
  fDocument->GetWindow()->GetDescriptor(title);
  // The descriptor is a Pascal string: title[0] is the length and the characters start at title +
  // 1. Both the "3_" and the "(stored)" of the file name must be gone.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Wide Field");
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(field(), narrow, 1e-6);
}

TEST_F(GoMenuDocument, AfterARebuildAnItemShowsTheViewItNamesNow) {
  if (!StartedUp()) return;
  const std::string doc = AsText(gCorvantisExtension);
  TProjector* projector = fDocument->GetScene()->GetProjector();
  double width = 0, height = 0;
  projector->GetFieldOfView(width, height, false);
  LFile wideFile(fViews + "/Wide" + doc);
  ASSERT_TRUE(fDocument->DoAESave(wideFile, '****'));
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  const CommandT wideBefore = CommandOf("Wide");
  ASSERT_NE(wideBefore, 0);

  // A view added in front of it in the folder takes its place (and number) in the next build;
  // a described title stands for the file's own name.
  projector->SetFieldOfView(width / 8, height / 8, false);
  double narrow = 0;
  // This overwrites height with the narrow view's, so from here on it no longer belongs to the
  // first view.
  projector->GetFieldOfView(narrow, height, false);
  LFile narrowFile(fViews + "/Narrow" + doc);
  ASSERT_TRUE(fDocument->DoAESave(narrowFile, '****'));
  WriteDescription({{"Narrow" + doc + "_Title", "Close Up"}});
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  const CommandT closeUp = CommandOf("Close Up");
  // This is the premise of the test: the same command number meant Wide in the first build and
  // means Close Up now, so a number still tied to the old file would show the wrong view.
  ASSERT_EQ(closeUp, wideBefore) << "the test wants the new item to take the old number";
  const CommandT wide = CommandOf("Wide");
  ASSERT_NE(wide, 0);

  const auto shown = [&] {
    Str255 title{};
    fDocument->GetWindow()->GetDescriptor(title);
    double w = 0, h = 0;
    fDocument->GetScene()->GetProjector()->GetFieldOfView(w, h, false);
    return std::make_pair(std::string(reinterpret_cast<const char*>(title + 1), title[0]), w);
  };
  // Half the width matches neither file, which hold the full width and about an eighth of it, so
  // the checks below pass only if a view was really loaded.
  projector->SetFieldOfView(width / 2, width / 4, false);
  ASSERT_TRUE(fDocument->ObeyCommand(wide, nullptr));
  EXPECT_EQ(shown().first, "Wide");
  EXPECT_NEAR(shown().second, width, 1e-6);
  ASSERT_TRUE(fDocument->ObeyCommand(closeUp, nullptr));
  EXPECT_EQ(shown().first, "Close Up");
  EXPECT_NEAR(shown().second, narrow, 1e-6);
}

TEST_F(GoMenuDocument, AStoredViewForgetsWhatTheWindowCouldUndoBeforeIt) {
  if (!StartedUp()) return;
  LFile view(fViews + "/Wide" + AsText(gCorvantisExtension));
  ASSERT_TRUE(fDocument->DoAESave(view, '****'));
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_RebuildGoMenu, nullptr));
  const CommandT wide = CommandOf("Wide");
  ASSERT_NE(wide, 0);

  const auto undoable = [&] {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    fDocument->FindCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    return enabled != 0;
  };
  constexpr CommandT kZoomIn = 6100;
  ASSERT_TRUE(fDocument->GetScene()->ObeyCommand(kZoomIn, nullptr));
  ASSERT_TRUE(undoable()) << "the zoom step can be undone";
  ASSERT_TRUE(fDocument->ObeyCommand(wide, nullptr));
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  // The first undo took back the view itself. Were the zoom step still in the history, a second
  // undo would be on offer here.
  EXPECT_FALSE(undoable()) << "the zoom step of the window's earlier file is not undone on the view";
}

TEST(GoMenuNames, TheNumberAndTheParenthesisAreNotPartOfTheTitle) {
  struct Case {
    const char* name;
    const char* title;
    const char* extra;
    long order;
  };
  // The name splits at its first underscore, so "a_b_c" leaves "b_c". The order is the number that
  // starts the part before it: " -3x" gives -3, and "a" or nothing gives 0. With no underscore the
  // order is the largest 32-bit value, which sorts last. The extra text loses its opening
  // parenthesis but keeps the closing one.
  const Case cases[] = {
      {"12_Orion (winter)", "Orion ", "winter)", 12},
      {"Orion", "Orion", "", 2147483647L},
      {" -3x_Orion", "Orion", "", -3},
      {"_Orion", "Orion", "", 0},
      {"a_b_c", "b_c", "", 0},
      {"(only)", "", "only)", 2147483647L},
  };
  for (const Case& c : cases) {
    LStr255 name(c.name), extra;
    long order = 0;
    // The name is both input and output: it goes in whole and comes back as the title alone.
    TGoMenu::DeconstructName(name, extra, order);
    EXPECT_EQ(AsText(name), c.title) << c.name;
    EXPECT_EQ(AsText(extra), c.extra) << c.name;
    EXPECT_EQ(order, c.order) << c.name;
  }
}

}  // namespace
