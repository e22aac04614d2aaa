// Settings > Stars... in the started application: the command is offered, opens the star
// settings dialog on the star layer's own set, and a pane changed there changes what the sky
// window's stars show; Return keeps and Escape cancels the dialog's changes. The options
// tree's Proper Motion row opens the proper-motion lines' own settings.

#include <SDL.h>
#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "side_panels/TVerticalTabButton.h"
#include "side_panels/TSceneTabs.h"
#include "options/TStarGroup.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"
#include "framework/LScriptedTracking.h"
#include "layers/TLayer.h"
#include "layers/stars/TStarOptions.h"
#include "render/LCommander.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace {

class StarSettingsCommand : public ApplicationTest {
 protected:
  StarSettingsCommand() : ApplicationTest("star-settings-command") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->MakeMenuBar();
    fApp->Initialize();
    fApp->StartUp();
    ASSERT_NE(TCorvantisDoc::GetTopDocument(), nullptr);
    // The sky view on duty, as when the user works in the window.
    LCommander::SwitchTarget(TCorvantisDoc::GetTopDocument()->GetScene());
  }

  static bool Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }
  static TOptionsDialog* OpenDialog() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TOptionsDialog*>(window)) return dialog;
    return nullptr;
  }

  // The row of that name under the star layer's row of the Options tab, the tab clicked
  // open; null when the window or the edition has none.
  static TOptionItem* StarOptionRow(TCorvantisDoc* document, const char* wanted) {
    auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
    if (tabs == nullptr) return nullptr;
    TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Options"));
    if (tab == nullptr) return nullptr;
    const SPoint32 at = tab->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = inside;
    tab->ClickSelf(down);
    auto* panel = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
    TGroupItem* group = panel != nullptr ? panel->FindGroup(TOptionsPanel::kStarsGroup) : nullptr;
    if (group == nullptr) return nullptr;
    TStarGroup* starRow = nullptr;
    for (UInt32 i = 1; i <= group->GetNumberOfChildren() && starRow == nullptr; ++i)
      starRow = dynamic_cast<TStarGroup*>(group->GetChild(ArrayIndexT(i)));
    if (starRow == nullptr) return nullptr;
    starRow->SetContainerOpen(true);
    for (UInt32 i = 1; i <= starRow->GetNumberOfChildren(); ++i) {
      auto* row = dynamic_cast<TOptionItem*>(starRow->GetChild(ArrayIndexT(i)));
      LStr255 name;
      if (row != nullptr) row->GetItemNameForDisplay(name);
      if (row != nullptr && name == LStr255(wanted)) return row;
    }
    return nullptr;
  }
};

TEST_F(StarSettingsCommand, OpensTheStarSettingsBoundToTheSkyWindowsStars) {
  ASSERT_NE(LCommander::GetTarget(), nullptr);
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  TLayer* layer = situation->FindLayer(kStarOptionsID);
  ASSERT_NE(layer, nullptr);
  auto* stars = dynamic_cast<TStarOptions*>(layer->GetOptions());
  ASSERT_NE(stars, nullptr);

  ASSERT_TRUE(Enabled(TStarOptions::kSettingsCommand));
  ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(TStarOptions::kSettingsCommand, nullptr));
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the dialog opens";
  auto* variables = dynamic_cast<LControl*>(dialog->FindPaneByID(TStarOptions::kMarkVariablesPane));
  ASSERT_NE(variables, nullptr);
  EXPECT_EQ(variables->GetValue(), stars->fMarkVariables.GetBoolean() ? 1 : 0);
  variables->SetValue(stars->fMarkVariables.GetBoolean() ? 0 : 1);
  EXPECT_EQ(stars->fMarkVariables.GetBoolean(), variables->GetValue() == 1) << "the sky's own set changes";
  delete dialog;
}

// Return and Enter press the settings dialog's default button (OK: the change is kept),
// Escape and Ctrl+. its cancel button (the change is undone), typed into the running program
// as the window system hands keys over.
TEST_F(StarSettingsCommand, ReturnPressesOKAndEscapeCancelsTheSettingsDialog) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode code;
    Uint16 modifiers;
    bool keeps;  // the change made in the dialog stays
    const char* name;
  };
  const Case kCases[] = {{SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, true, "Return"},
                         {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, true, "Enter"},
                         {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, false, "Escape"},
                         {SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_LCTRL, false, "Ctrl+."}};
  fApp->InstallEventHandlers();  // as Run does: the window system's keys reach the target
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  auto* stars = dynamic_cast<TStarOptions*>(situation->FindLayer(kStarOptionsID)->GetOptions());
  ASSERT_NE(stars, nullptr);
  for (const auto& c : kCases) {
    LCommander::SwitchTarget(TCorvantisDoc::GetTopDocument()->GetScene());
    const bool before = stars->fMarkVariables.GetBoolean();
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(TStarOptions::kSettingsCommand, nullptr));
    TOptionsDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << c.name;
    auto* variables = dynamic_cast<LControl*>(dialog->FindPaneByID(TStarOptions::kMarkVariablesPane));
    ASSERT_NE(variables, nullptr);
    variables->SetValue(before ? 0 : 1);
    ASSERT_NE(stars->fMarkVariables.GetBoolean(), before);

    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = c.key;
    event.key.keysym.scancode = c.code;
    event.key.keysym.mod = c.modifiers;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    for (int i = 0; i < 6; ++i) RunEventLoopOnce(0);

    EXPECT_EQ(OpenDialog(), nullptr) << c.name << " closes the dialog";
    EXPECT_EQ(stars->fMarkVariables.GetBoolean(), c.keeps ? !before : before) << c.name;
    delete OpenDialog();
    // Back as it was for the next key.
    stars->fMarkVariables.SetBooleanImmediate(before);
  }
}

// The dialog opens at the page the preferences keep; the page the user turns to is what the
// preferences keep next, so the next dialog opens there. A kept page the chooser does not
// have opens the first.
TEST_F(StarSettingsCommand, OpensAtTheStoredPageAndStoresThePageTurnedTo) {
  struct Case {
    SInt32 stored;
    UInt16 opensAt;
  };
  constexpr Case kCases[] = {{3, 3}, {5, 5}, {1, 1}, {0, 1}, {6, 1}, {-2, 1}};
  TPreferences& preferences = fApp->GetPreferences();
  auto openAndFindPages = [&](LControl*& chooser, LMultiPanelView*& pages) {
    LCommander::SwitchTarget(TCorvantisDoc::GetTopDocument()->GetScene());
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(TStarOptions::kSettingsCommand, nullptr));
    TOptionsDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    chooser = dynamic_cast<LControl*>(dialog->FindPaneByID(TStarOptions::kPageChooserPane));
    pages = dynamic_cast<LMultiPanelView*>(dialog->FindPaneByID(TStarOptions::kPagesPane));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(pages, nullptr);
  };
  for (const auto& c : kCases) {
    preferences.starOptionsChoice = c.stored;
    preferences.CopyToSubsystems(*fApp);
    LControl* chooser = nullptr;
    LMultiPanelView* pages = nullptr;
    openAndFindPages(chooser, pages);
    if (chooser == nullptr || pages == nullptr) return;
    EXPECT_EQ(chooser->GetValue(), c.opensAt) << "stored " << c.stored;
    EXPECT_EQ(pages->GetCurrentIndex(), c.opensAt) << "stored " << c.stored;
    delete OpenDialog();
  }

  // The user turns to the fourth page; the preferences written after keep it.
  preferences.starOptionsChoice = 2;
  preferences.CopyToSubsystems(*fApp);
  LControl* chooser = nullptr;
  LMultiPanelView* pages = nullptr;
  openAndFindPages(chooser, pages);
  if (chooser == nullptr || pages == nullptr) return;
  chooser->SetValue(4);
  EXPECT_EQ(pages->GetCurrentIndex(), 4);
  delete OpenDialog();
  preferences.CopyFromApplicationBase(*fApp);
  EXPECT_EQ(preferences.starOptionsChoice, 4);
  openAndFindPages(chooser, pages);
  if (chooser == nullptr || pages == nullptr) return;
  EXPECT_EQ(chooser->GetValue(), 4) << "the next dialog opens where the last one was left";
  EXPECT_EQ(pages->GetCurrentIndex(), 4);
  delete OpenDialog();
  preferences.starOptionsChoice = 1;
  preferences.CopyToSubsystems(*fApp);
}

TEST_F(StarSettingsCommand, TheProperMotionRowOpensTheLinesSettings) {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TOptionItem* properMotion = StarOptionRow(document, "Proper Motion");
  if (properMotion == nullptr) GTEST_SKIP() << "this edition offers no proper-motion row";
  ASSERT_TRUE(properMotion->HasSettings());

  auto* stars = dynamic_cast<TStarOptions*>(document->GetSituation()->FindLayer(kStarOptionsID)->GetOptions());
  ASSERT_NE(stars, nullptr);
  properMotion->ShowSettings();
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the settings open";
  auto* lines = dynamic_cast<LControl*>(dialog->FindPaneByID(20415));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(dialog->FindPaneByID(TStarOptions::kMarkVariablesPane), nullptr) << "the lines' settings only";
  const bool before = stars->fShowVectors.GetBoolean();
  EXPECT_EQ(lines->GetValue(), before ? 1 : 0);
  lines->SetValue(before ? 0 : 1);
  EXPECT_EQ(stars->fShowVectors.GetBoolean(), !before) << "the sky's own set changes";
  auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900));
  ASSERT_NE(ok, nullptr);
  ok->SimulateHotSpotClick(1);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_EQ(stars->fShowVectors.GetBoolean(), !before) << "OK keeps it";
}

// The Magnitude Cut row's settings are the star settings at the page that holds the cut's
// check box and range, whatever page was shown last; not the distance cut's dialog.
TEST_F(StarSettingsCommand, TheMagnitudeCutRowOpensTheCutsControls) {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TOptionItem* cut = StarOptionRow(document, "Magnitude Cut");
  if (cut == nullptr) GTEST_SKIP() << "this edition offers no magnitude-cut row";
  ASSERT_TRUE(cut->HasSettings());
  auto* stars = dynamic_cast<TStarOptions*>(document->GetSituation()->FindLayer(kStarOptionsID)->GetOptions());
  ASSERT_NE(stars, nullptr);
  const SInt32 savedPage = TStarOptions::sSettingsPage;
  TStarOptions::sSettingsPage = 3;  // another page was shown last
  cut->ShowSettings();
  TOptionsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the settings open";
  EXPECT_NE(dialog->FindPaneByID(TStarOptions::kPageChooserPane), nullptr)
      << "the star settings with their pages, not the distance cut's own dialog";
  auto* box = dynamic_cast<LControl*>(dialog->FindPaneByID(TStarOptions::kMagnitudeCutPane));
  ASSERT_NE(box, nullptr) << "the cut's check box";
  EXPECT_TRUE(box->IsVisible()) << "on the page shown";
  EXPECT_NE(dialog->FindPaneByID(TStarOptions::kMagnitudeCutRangePane), nullptr) << "and its range";
  const bool before = stars->GetCutOn();
  EXPECT_EQ(box->GetValue(), before ? 1 : 0);
  box->SetValue(before ? 0 : 1);
  EXPECT_EQ(stars->GetCutOn(), !before) << "the sky's own set changes";
  delete dialog;
  TStarOptions::sSettingsPage = savedPage;
}

}  // namespace
