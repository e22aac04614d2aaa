// The start-up steps of the toolkit's buttons: the font pop-ups' shared menu, and the help
// system, whose pages open through the program's internet connection object while it exists.

#include "app/StartUpButtons.h"

#include <filesystem>
#include <string>

#include "app/THelpHTMLView.h"
#include "app/THelpWindow.h"
#include "platform/TextUtils.h"
#include "ui/buttons/TFontPopup.h"
#include "ui/controls/THelpButton.h"

namespace {

// A help button's page, when the program's help holds it, shows in the help window that the
// Help menu's pages show in: the pages ship with the program and link to each other.
bool ShowInstalledHelpPage(const LStr255& fileName) {
  const std::string folder = THelpHTMLView::HelpFolder();
  if (folder.empty() || fileName.Length() == 0) return false;
  const std::string name = MacRomanToUTF8(fileName.ConstTextPtr(), std::size_t(fileName.Length()));
  if (name.find('/') != std::string::npos) return false;  // a page of the folder itself
  const std::string path = folder + "/" + name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return THelpWindow::ShowPage(path) != nullptr;
}

}  // namespace

void InitFontPopup() { TFontPopup::InitFontPopup(); }

void InitializeHelpSystem() {
  THelpButton::InitializeHelpSystem();
  THelpButton::SetLocalPageShower(&ShowInstalledHelpPage);
}
