// What the user touches of the find panel: the typing delay, Return, the status texts and
// the database pop-up.

#include <gtest/gtest.h>

#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "scene/TScene.h"
#include "selection/TDatabaseMenuItem.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TFindPopupHelper.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/TTrigger.h"
#include "tests/find/FindSkyFixture.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/PopUpMenus.h"
#include "render/LWindow.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace findtest {
namespace {

UInt32 gTicks = 1000;
UInt32 TestTicks() { return gTicks; }

class FindPanelInterface : public FindSky {
 protected:
  void SetUp() override {
    fWithManyNames = true;
    gTicks = 1000;
    TTrigger::sTickSource = &TestTicks;
    FindSky::SetUp();
  }
  void TearDown() override {
    FindSky::TearDown();
    TTrigger::sTickSource = &TickCount;
  }
  void Idle() { fPanel->GetTrigger()->SpendTime(EventRecord()); }
  std::string QueryText() {
    const LStr255& q = fPanel->GetQuery().fQueryString;
    return ToStdString(q);
  }
};

TEST_F(FindPanelInterface, TypingSearchesOnceOneSecondAfterTheLastKey) {
  Search("");  // the default listing
  fPanel->fLayersAskedForNames = 0;
  for (char c : std::string("Bet")) {
    Type(std::string(1, c));
    gTicks += 30;  // half a second between keys
    Idle();
    EXPECT_EQ(fPanel->fLayersAskedForNames, 0u) << "searched before the typing stopped";
  }
  gTicks += 29;
  Idle();
  EXPECT_EQ(fPanel->fLayersAskedForNames, 0u);
  gTicks += 1;  // one second after the last key
  Idle();
  const UInt32 asked = fPanel->fLayersAskedForNames;
  EXPECT_GT(asked, 0u);
  EXPECT_EQ(QueryText(), "BET");
  EXPECT_FALSE(fPanel->GetTrigger()->IsArmed());
  gTicks += 120;
  Idle();
  EXPECT_EQ(fPanel->fLayersAskedForNames, asked) << "a second search";
}

TEST_F(FindPanelInterface, ReturnSearchesAtOnceAndCentresTheFirstHit) {
  Type("Betelgeuse");
  EXPECT_TRUE(fPanel->GetTrigger()->IsArmed());
  EventRecord key;
  key.what = keyDown;
  key.message = 13;
  EXPECT_TRUE(fPanel->GetEditText()->HandleKeyPress(key));
  EXPECT_FALSE(fPanel->GetTrigger()->IsArmed());
  EXPECT_EQ(QueryText(), "BETELGEUSE");
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  EXPECT_EQ(UpperName(fScene->GetLockedSelection(), fSituation), "BETELGEUSE");
  // No second search a second later.
  const UInt32 asked = fPanel->fLayersAskedForNames;
  gTicks += 120;
  Idle();
  EXPECT_EQ(fPanel->fLayersAskedForNames, asked);
}

TEST_F(FindPanelInterface, ReturnWithNoResultsMovesNothing) {
  Type("Zzqxv");
  EventRecord key;
  key.what = keyDown;
  key.message = 3;  // Enter
  EXPECT_TRUE(fPanel->GetEditText()->HandleKeyPress(key));
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
}

TEST_F(FindPanelInterface, StatusTextsSayWhatTheSearchFound) {
  struct Case {
    const char* text;
    SearchModeT mode;
    SInt32 kind;
    SInt16 item;
  };
  const Case cases[] = {
      {"", kSearchBeginsWith, kSearchAllDatabases, 14},          // browse the solar system
      {"", kSearchBeginsWith, kConstellationDatabase, 13},       // type a name
      {"Zzqxv", kSearchBeginsWith, kSearchAllDatabases, 9},      // nothing found
      {"Zzqxv", kSearchBeginsWith, kSearchStarDatabase, 15},     // try a designation
      {"12345", kSearchBeginsWith, kSearchAllDatabases, 15},     // digits
      {"Mars", kSearchEquals, kSearchAllDatabases, 31},          // one found
      {"Nebula", kSearchBeginsWith, kSearchAllDatabases, 10},    // the limit
  };
  for (const Case& c : cases) {
    Search("~", c.mode, c.kind);
    Search(c.text, c.mode, c.kind);
    LStr255 expected(kFindStrings, c.item);
    LStr255 count;
    count.Assign(long(fPanel->GetResultsBrowser()->GetItemCount(3, true)));
    expected.ReplaceArg(1, count);
    EXPECT_EQ(PaneText('Stat'), ToStdString(expected))
        << c.text << " in " << c.kind;
  }
}

TEST_F(FindPanelInterface, TheDatabasePopupCheckMarksTheCurrentDatabaseOnly) {
  for (SInt32 kind : {kSearchAllDatabases, kSearchStarDatabase, kConstellationDatabase}) {
    fPanel->GetQuery().SetQueryKind(kind);
    TFindPopupHelper helper(fPanel);
    LMenu menu(131, LStr255(""));
    helper.BuildPopup(&menu);
    int marked = 0;
    for (SInt16 i = 1; i <= menu.CountItems(); ++i) {
      if (menu.GetItemMark(i) == 0) continue;
      ++marked;
      EXPECT_EQ(menu.CommandFromIndex(i), kind);
    }
    EXPECT_EQ(marked, 1) << kind;
    // A window without selections cannot list them.
    const SInt16 selections = menu.IndexFromCommand(kSituationSelectionsDatabase);
    ASSERT_GT(selections, 0);
    EXPECT_FALSE(menu.IsItemEnabled(selections));
  }
}

TEST_F(FindPanelInterface, ChoosingADatabaseSearchesIt) {
  Search("Mars", kSearchEquals);
  TFindPopupHelper helper(fPanel);
  EXPECT_TRUE(helper.DoPopup(kSearchStarDatabase));
  EXPECT_EQ(fPanel->GetQuery().fQueryKind, kSearchStarDatabase);
  EXPECT_EQ(fPanel->GetResultsBrowser()->GetItemCount(3, true), 0u);  // no star is called Mars
}

// Clicks in the search field go through the event loop: the left 25 pixels open the
// database pop-up, and the typed text starts clear of them, so a click just right of the
// pop-up puts the caret before the first character.
TEST_F(FindPanelInterface, TheTextStartsRightOfTheDatabasePopup) {
  TFindEditText* field = fPanel->GetEditText();
  Type("Vega");
  Rect frame;
  ASSERT_TRUE(field->CalcLocalFrameRect(frame));
  const SInt16 middle = SInt16((frame.top + frame.bottom) / 2);
  int popups = 0;
  UPopUpMenus::SetScriptedAnswer([&](LMenu*, Point, SInt16) {
    ++popups;
    return SInt32(0);
  });
  testsupport::ScriptedMouse mouse;
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  fFindWindow->Select();
  const bool inPopup = mouse.Drag(field, Point{middle, SInt16(frame.left + 10)}, {});
  const bool inText = mouse.Drag(field, Point{middle, SInt16(frame.left + TFindEditText::kPopupWidth + 6)}, {});
  gOS.SetHooks(saved);
  UPopUpMenus::SetScriptedAnswer(nullptr);
  ASSERT_TRUE(inPopup && inText);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(field->GetSelectionStart(), 0);
  EXPECT_EQ(field->GetSelectionEnd(), 0);
}

}  // namespace
}  // namespace findtest
