#include "ui/alerts/TDrawnFilePanels.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/files/TCompletionObject.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/StDialogHandler.h"
#include "platform/TextUtils.h"
#include "render/LAttachment.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr MessageT kUpButton = 903;
constexpr PaneIDT kFirstRow = 1000;
constexpr int kRows = 12;

// Hands the commands of a window's sheet to a completion object of the file dialogs.
class CompletionRelay : public LCommander {
 public:
  explicit CompletionRelay(TCompletionObject* completion)
      : LCommander(static_cast<LCommander*>(nullptr)), fCompletion(completion) {}
  bool ObeyCommand(CommandT command, void* ioParam) override { return fCompletion->ObeyCommand(command, ioParam); }

 private:
  TCompletionObject* fCompletion;
};

void SetText(LWindow* dialog, PaneIDT id, const std::string& utf8) {
  if (LPane* pane = dialog->FindPaneByID(id); pane != nullptr) pane->SetDescriptor(LStr255(UTF8ToMacRoman(utf8).substr(0, 255).c_str()));
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool HasEnding(const std::string& name, const std::vector<std::string>& endings) {
  const std::string lower = Lower(name);
  return std::any_of(endings.begin(), endings.end(), [&](const std::string& e) {
    const std::string end = Lower(e);
    return lower.size() >= end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
  });
}

// The folder's entries shown in the rows, in order: names, folders ending in "/".
std::vector<std::string> ShowFolder(LWindow* dialog, const fs::path& folder) {
  SetText(dialog, 'Fold', folder.string());
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (it->is_directory(ec)) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (int i = 0; i < kRows; ++i) {
    std::string row = i < int(names.size()) ? names[i] : std::string();
    if (i == kRows - 1 && int(names.size()) > kRows) row = "… " + std::to_string(names.size() - kRows + 1) + " more";
    SetText(dialog, kFirstRow + i, row);
  }
  // The last row stands for the entries that do not fit and chooses nothing.
  if (int(names.size()) > kRows) names.resize(kRows - 1);
  return names;
}

// Notes each click on a row of the listing, in order: which row, and whether it was a
// double click. The panel takes them in turn, as the listing stands when it does.
class RowClick : public LAttachment {
 public:
  struct Click {
    int row = -1;
    bool twice = false;
  };
  RowClick(int row, std::vector<Click>& clicks) : LAttachment(msg_Click, false), fRow(row), fClicks(clicks) {}

 protected:
  void ExecuteSelf(MessageT, void*) override { fClicks.push_back(Click{fRow, LPane::sClickCount >= 2}); }

 private:
  int fRow;
  std::vector<Click>& fClicks;
};

void Beep() { gOS.SysBeep(); }

// What the typed text names: a path from the root as it stands, "~" the home folder, anything
// else from the folder shown; "." and ".." resolved, a closing "/" dropped.
fs::path TypedPath(const fs::path& folder, const std::string& typed) {
  fs::path path;
  const char* home = std::getenv("HOME");
  if ((typed == "~" || typed.rfind("~/", 0) == 0) && home != nullptr && *home != '\0')
    path = fs::u8path(home) / fs::u8path(typed.size() > 2 ? typed.substr(2) : std::string());
  else if (fs::u8path(typed).is_absolute())
    path = fs::u8path(typed);
  else
    path = folder / fs::u8path(typed);
  path = path.lexically_normal();
  if (path.filename().empty() && path.has_relative_path()) path = path.parent_path();
  return path;
}

// String list of the document questions' buttons.
constexpr SInt16 kQuestionButtons = 3037;
constexpr SInt16 kSaveItem = 1, kDontSaveItem = 2, kRevertItem = 3, kReplaceItem = 4;

LStr255 AlertText(const std::string& utf8) { return LStr255(UTF8ToMacRoman(utf8).substr(0, 255).c_str()); }

// Asks whether the file of that name in the folder is to be replaced; Replace is the default
// button, Cancel the other.
bool ConfirmReplace(const std::string& name, const fs::path& folder) {
  const std::string text = "\u201C" + name + "\u201D already exists. Do you want to replace it?";
  const std::string explanation = "A file with the same name already exists in \u201C" +
                                  folder.filename().string() +
                                  "\u201D. Replacing it will overwrite its current contents.";
  return UModalDialogs::AskUser(2, kQuestionButtons, AlertText(text), AlertText(explanation), kReplaceItem,
                                UModalDialogs::kDefaultText, UModalDialogs::kNoButton,
                                nullptr) == UModalDialogs::kAnswerOK;
}

// Says that a typed path leads through a folder that is not there (or is a file): nothing
// can be saved under it.
void TellFolderMissing(const std::string& typed, const fs::path& missing) {
  const std::string text = "The folder \u201C" + missing.filename().string() + "\u201D can\u2019t be found.";
  const std::string explanation = "\u201C" + typed +
                                  "\u201D saves into that folder, which isn\u2019t there. Choose a folder that is "
                                  "there, or type a name without \u201C/\u201D.";
  UModalDialogs::AskUser(2, kQuestionButtons, AlertText(text), AlertText(explanation), UModalDialogs::kDefaultText,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
}

}  // namespace

TDrawnFilePanels::TDrawnFilePanels() = default;

TDrawnFilePanels::~TDrawnFilePanels() {
  for (auto& [window, relay] : fRelays) {
    if (window->GetSheetHandler() == relay.get()) window->SetSheetHandler(nullptr);
  }
}

TFilePanelServices::PanelAnswer TDrawnFilePanels::RunModalPanel(const PanelRequest& request) {
  return RunPanel(request, nullptr);
}

TFilePanelServices::PanelAnswer TDrawnFilePanels::RunPanel(const PanelRequest& request, LWindow* sheetParent) {
  LTimerSuspender suspender;
  std::error_code ec;
  fs::path folder = request.startFolder;
  if (folder.empty() || !fs::is_directory(folder, ec)) folder = fs::current_path(ec);

  StDialogHandler handler(kFilePanelLayout, LCommander::GetTarget());
  LWindow* dialog = handler.GetDialog();
  auto* nameField = dynamic_cast<LEditText*>(dialog->FindPaneByID('Name'));
  SetText(dialog, 'Mesg', request.message);
  if (nameField != nullptr) {
    // The proposed name is selected without its ending, so that what the user types replaces
    // it and the ending stays.
    const std::string proposed = UTF8ToMacRoman(request.defaultName);
    nameField->SetText(proposed);
    const std::size_t dot = proposed.rfind('.');
    nameField->SetSelection(0, SInt32(dot != std::string::npos && dot > 0 ? dot : proposed.size()));
  }
  std::vector<std::string> entries = ShowFolder(dialog, folder);
  std::vector<RowClick::Click> clicks;
  for (int i = 0; i < kRows; ++i) {
    if (LPane* row = dialog->FindPaneByID(kFirstRow + i)) row->AddAttachment(new RowClick(i, clicks));
  }
  if (auto* box = dynamic_cast<LDialogBox*>(dialog); box != nullptr && sheetParent != nullptr) {
    box->SetSheetParent(sheetParent);
  }
  dialog->Show();
  dialog->Select();
  if (nameField != nullptr) LCommander::SwitchTarget(nameField);
  UModalDialogs::NotifyShown(dialog);

  // The dialog's answer waits for the clicks on the listing that came with it.
  MessageT pending = msg_Nothing;
  while (true) {
    if (clicks.empty() && pending == msg_Nothing) pending = handler.DoDialog();
    MessageT hit = msg_Nothing;
    if (!clicks.empty()) {
      // A click on a listed entry chooses it: its name goes into the name field; a double
      // click opens it, as OK does with that name.
      const RowClick::Click click = clicks.front();
      clicks.erase(clicks.begin());
      if (click.row >= int(entries.size())) continue;
      std::string entry = entries[std::size_t(click.row)];
      const bool isFolderEntry = !entry.empty() && entry.back() == '/';
      if (isFolderEntry) entry.pop_back();
      if (click.twice && isFolderEntry && request.kind == kChooseFolderPanel) {
        // Choosing a folder, a double click goes into it; OK then takes it.
        folder /= fs::u8path(entry);
        if (nameField != nullptr) nameField->SetText("");
        entries = ShowFolder(dialog, folder);
        continue;
      }
      if (nameField != nullptr) {
        nameField->SetText(UTF8ToMacRoman(entry));
        LCommander::SwitchTarget(nameField);
      }
      if (!click.twice) continue;
      hit = msg_OK;
    } else {
      hit = pending;
      pending = msg_Nothing;
    }
    if (hit == msg_Cancel) return PanelAnswer{noErr, false, {}};
    if (hit == kUpButton) {
      if (folder.has_parent_path() && folder.parent_path() != folder) folder = folder.parent_path();
      entries = ShowFolder(dialog, folder);
      continue;
    }
    if (hit != msg_OK) continue;

    const std::string name = nameField != nullptr ? MacRomanToUTF8(nameField->GetText()) : std::string();
    if (name == "..") {
      if (folder.has_parent_path()) folder = folder.parent_path();
      if (nameField != nullptr) nameField->SetText("");
      entries = ShowFolder(dialog, folder);
      continue;
    }
    // The field takes a name in the folder shown or a path, as users of file panels type
    // them: from the root ("/home/me/sky.png"), from the home folder ("~/sky.png") or from
    // the folder shown ("Sub/photo.png", "../sky.png").
    const fs::path chosen = name.empty() ? folder : TypedPath(folder, name);
    const std::string chosenName = chosen.filename().string();
    const bool isFolder = fs::is_directory(chosen, ec);
    if (request.kind == kChooseFolderPanel) {
      if (isFolder) return PanelAnswer{noErr, true, {chosen.string()}};
    } else if (isFolder && !name.empty()) {
      folder = chosen;
      if (nameField != nullptr) nameField->SetText("");
      entries = ShowFolder(dialog, folder);
      continue;
    } else if (request.kind == kSaveFilePanel) {
      // A name is needed, in a folder that is there. A typed path whose folder is not there
      // is said, so that the user knows why nothing was saved.
      const bool namesFolder = !name.empty() && name.back() == '/';
      if (!chosenName.empty() && (namesFolder || !fs::is_directory(chosen.parent_path(), ec))) {
        TellFolderMissing(name, namesFolder ? chosen : chosen.parent_path());
        continue;
      }
      if (name.empty() || chosenName.empty()) {
        Beep();
        continue;
      }
      // Saving over a file that is there already replaces it only once the user says so;
      // otherwise the panel stays up for another name.
      if (fs::exists(chosen, ec) && !ConfirmReplace(chosenName, chosen.parent_path())) continue;
      return PanelAnswer{noErr, true, {chosen.string()}};
    } else if (!name.empty() && fs::is_regular_file(chosen, ec)) {
      if (request.kind == kOpenFilePanel || HasEnding(chosenName, request.extensions)) {
        return PanelAnswer{noErr, true, {chosen.string()}};
      }
    }
    Beep();
  }
}

OSStatus TDrawnFilePanels::ShowSaveDialog(NavDialogRef dialog) {
  const NavDialogCreationOptions* options = NavDialogGetCreationOptions(dialog);
  if (options == nullptr) return kNavInvalidDialogErr;
  LWindow* parent = options->modality == kNavWindowModal ? options->parentWindow : nullptr;
  return EndSaveDialog(dialog, RunPanel(SaveRequestFor(*options), parent));
}

void TDrawnFilePanels::SetSheetHandler(LWindow* window, TCompletionObject* handler) {
  if (window == nullptr) return;
  auto found = fRelays.find(window);
  if (found != fRelays.end()) {
    if (window->GetSheetHandler() == found->second.get()) window->SetSheetHandler(nullptr);
    fRelays.erase(found);
  }
  if (handler == nullptr) return;
  auto relay = std::make_unique<CompletionRelay>(handler);
  window->SetSheetHandler(relay.get());
  fRelays[window] = std::move(relay);
}

OSStatus TDrawnFilePanels::AskSaveChanges(const std::string& documentName, const std::string& applicationName,
                                          bool quitting, NavUserAction& answer) {
  std::string text = "Do you want to save the changes you made in the document \u201C" + documentName + "\u201D";
  text += quitting ? " before quitting " + applicationName + "?" : " before closing it?";
  const LStr255 message(UTF8ToMacRoman(text).substr(0, 255).c_str());
  const LStr255 explanation("Your changes will be lost if you don't save them.");
  const SInt32 hit = UModalDialogs::AskUser(2, kQuestionButtons, message, explanation, kSaveItem,
                                            UModalDialogs::kDefaultText, kDontSaveItem, nullptr);
  answer = hit == UModalDialogs::kAnswerOK      ? kNavUserActionSaveChanges
           : hit == UModalDialogs::kAnswerOther ? kNavUserActionDontSaveChanges
                                                : kNavUserActionCancel;
  return noErr;
}

OSStatus TDrawnFilePanels::AskConfirmRevert(const std::string& documentName, NavUserAction& answer) {
  const std::string text = "Do you want to revert to the last saved version of \u201C" + documentName + "\u201D?";
  const LStr255 message(UTF8ToMacRoman(text).substr(0, 255).c_str());
  const SInt32 hit = UModalDialogs::AskUser(2, kQuestionButtons, message, LStr255("Your current changes will be lost."),
                                            kRevertItem, UModalDialogs::kDefaultText,
                                            UModalDialogs::kNoButton, nullptr);
  answer = hit == UModalDialogs::kAnswerOK ? kNavUserActionDiscardChanges : kNavUserActionCancel;
  return noErr;
}
