/*
 * Gives the theme manager callbacks into the application: the interface style, a ready flag, a
 * refresh of the document windows and the insertion of a command into the themes menu. The flag
 * starts false and is read at each call, so it may change before or after the hooks are installed.
 */
#include "app/ThemeHooks.h"

#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "render/LWindow.h"
#include "render/TThemeManager.h"

namespace {

bool sReady = false;

}  // namespace

void SetThemesApplicationReady(bool ready) { sReady = ready; }

void InstallThemeHooks(TXApplication& application) {
  TThemeManager::Hooks hooks;
  hooks.themeSetting = [&application] { return application.GetApplicationPreferences()->interfaceStyle; };
  hooks.applicationReady = [] { return sReady; };
  hooks.refreshDocumentWindows = [] {
    for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
      if (LWindow* window = document->GetWindow(); window != nullptr) window->Refresh();
  };
  // False tells the caller that no menu took the command.
  hooks.insertThemeCommand = [](const LStr255& text, SInt32 command, SInt16 afterItem) {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    LMenu* menu = bar != nullptr && MENU_Themes != 0 ? bar->FetchMenu(MENU_Themes) : nullptr;
    if (menu == nullptr) return false;
    menu->InsertCommand(text, command, afterItem);
    return true;
  };
  TThemeManager::SetHooks(std::move(hooks));
}
