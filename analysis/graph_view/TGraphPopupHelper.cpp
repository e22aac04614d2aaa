/*
 * Builds the graph's contextual menu and carries out the command chosen from it. BuildPopup and
 * DoPopup share the command tables and a preset list that is read from disk once and kept for all
 * helpers. SavePreset writes the view's state into the presets folder and then drops that list, so
 * the next menu reads the folder again. PresetFileName and PresetNameOfFile are a pair: what one
 * escapes the other must read back, or saved names would show wrongly in the menu.
 */
#include "analysis/graph_view/TGraphPopupHelper.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphDialog.h"
#include "analysis/graph_view/TGraphView.h"
#include "document/UOptions.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "platform/TextUtils.h"

namespace {

constexpr SInt16 kTexts = 10273;
constexpr UInt16 kChosenMark = 18;
// The presets folder: string list 5001 item 16; names translated in the context of string
// list 10093 item 19.
constexpr SInt16 kFolderStrings = 5001, kPresetsFolderItem = 16;
constexpr SInt16 kTranslationContextStrings = 10093, kTranslationContextItem = 19;
constexpr OSType kDocumentType = 'xDOC', kOptionFileType = 'xOPT', kTextType = 'TEXT';
constexpr SInt16 kSavePresetItem = 26;
constexpr char kPresetExtension[] = ".txt";
// The longest file name the file systems take, in bytes.
constexpr std::size_t kLongestFileName = 255;

// An empty optional means the folder has not been read; an empty vector means it was read and held
// no presets. The two must stay distinct, or an empty folder would be read again at every call.
std::optional<std::vector<TGraphPopupHelper::Preset>>& PresetList() {
  static std::optional<std::vector<TGraphPopupHelper::Preset>> list;
  return list;
}

void Append(LMenu* menu, SInt16 item, SInt32 command, bool indent, UInt16 mark = 0) {
  LStr255 text(kTexts, item);
  if (indent) UStrings::AddMenuIndentToString(text);
  // Inserting after the last item appends, so afterwards CountItems is the new item's own index.
  // The mark below and the disabling in Heading rely on that.
  menu->InsertCommand(text, command, menu->CountItems());
  if (mark != 0) menu->SetItemMark(menu->CountItems(), mark);
}

void Heading(LMenu* menu, SInt16 item, SInt32 command) {
  Append(menu, item, command, false);
  menu->DisableItem(menu->CountItems());
}

}  // namespace

TGraphPopupHelper::TGraphPopupHelper(TGraphView* view) : TPopupHelper(131, 0, nullptr), fGraphView(view) {}

TGraphPopupHelper::~TGraphPopupHelper() = default;

void TGraphPopupHelper::ForgetPresetList() { PresetList().reset(); }

const std::vector<TGraphPopupHelper::Preset>& TGraphPopupHelper::GetPresetList() {
  static const std::vector<Preset> kNone;
  if (PresetList().has_value()) return *PresetList();
  LFile folder;
  // The failure returns without filling the cache, which is why a later call tries the folder
  // again.
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderStrings, kPresetsFolderItem, false, folder))
    return kNone;
  std::vector<Preset> presets;
  std::vector<LFile> children;
  folder.GetChildren(children);
  SInt32 command = kFirstPresetCommand;
  for (const LFile& child : children) {
    if (child.RepresentsFolder()) continue;
    const OSType type = child.GetFileType();
    if (type != kDocumentType && type != kOptionFileType && type != kTextType) continue;
    Preset preset;
    // Commands are numbered from 11500 in the order the folder lists its files, before the sort by
    // order number. A command is therefore no index into the sorted list, and DoPopup has to
    // search for it.
    preset.command = command++;
    preset.file = child;
    preset.type = type;
    LStr255 name = child.GetFileName(true), extra;
    long order = 0;
    TGoMenu::DeconstructName(name, extra, order);
    preset.order = SInt32(order);
    const std::string shown = TGraphPopupHelper::PresetNameOfFile(ToStdString(name));
    // An LStr255 keeps its length in one byte, so a longer name is cut to 255 bytes. The escapes
    // are read back before the translation, which is looked up by the plain name.
    name = LStr255(shown.data(), UInt8(std::min<std::size_t>(shown.size(), 255)));
    preset.name = name;
    if (gUniversalTranslator != nullptr) {
      LStr255 translated;
      if (gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kTranslationContextItem), name,
                                              translated))
        preset.name = translated;
    }
    presets.push_back(std::move(preset));
  }
  // Stable, so that presets with equal order numbers keep the order in which the folder listed
  // them.
  std::stable_sort(presets.begin(), presets.end(), [](const Preset& a, const Preset& b) { return a.order < b.order; });
  PresetList() = std::move(presets);
  return *PresetList();
}

void TGraphPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fGraphView == nullptr) return;
  const TConjunctionPrefs& prefs = fGraphView->GetPrefs();
  const double range = fGraphView->GetEngine()->GetTimeRange();
  Heading(menu, 18, kObjectsHeading);
  Append(menu, 19, kClearAll, true);
  for (const Preset& preset : GetPresetList()) {
    if (preset.hidden) continue;
    // A preset whose shown name is a single hyphen becomes a separator line and cannot be chosen.
    if (preset.name == "-") {
      menu->InsertSeparator(menu->CountItems());
      continue;
    }
    LStr255 text = preset.name;
    UStrings::AddMenuIndentToString(text);
    menu->InsertCommand(text, preset.command, menu->CountItems());
  }
  Append(menu, kSavePresetItem, kSavePreset, true);
  menu->InsertSeparator(menu->CountItems());
  Heading(menu, 4, kModeHeading);
  // The text items, the commands and the modes run in step: m = 3 gives text item 8, command 1105
  // and mode 4. The stored mode counts from 1, hence the m + 1 here and in DoPopup.
  for (int m = 0; m < 6; ++m)
    Append(menu, SInt16(5 + m), kModeCommands[m], true, prefs.fGraphMode == m + 1 ? kChosenMark : 0);
  menu->InsertSeparator(menu->CountItems());
  Heading(menu, 11, kRangeHeading);
  // The range is compared exactly, so after a wheel zoom to, say, 6.5 days no range is marked.
  for (int r = 0; r < 4; ++r)
    Append(menu, SInt16(12 + r), kRangeCommands[r], true, range == kRanges[r] ? kChosenMark : 0);
  menu->InsertSeparator(menu->CountItems());
  Append(menu, 25, kExport, false);
  menu->InsertSeparator(menu->CountItems());
  Append(menu, 17, kOptions, false);
}

// Modes and ranges are tried first, then the fixed commands, then the presets. The fixed numbers
// all lie below 11500, so a preset command cannot be taken for one of them.
bool TGraphPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (fGraphView == nullptr) return false;
  TGraphingEngine* engine = fGraphView->GetEngine();
  for (int m = 0; m < 6; ++m) {
    if (command != kModeCommands[m]) continue;
    // The mode must be stored before PrefsChanged tells the engine to look at it; the broadcast
    // comes last, when view and engine agree.
    fGraphView->GetPrefs().fGraphMode = m + 1;
    engine->PrefsChanged();
    fGraphView->Refresh();
    fGraphView->BroadcastMessage(TMessage(TGraphView::kModeChangedMessage, 0));
    return true;
  }
  for (int r = 0; r < 4; ++r) {
    if (command != kRangeCommands[r]) continue;
    fGraphView->SetTimeRange(kRanges[r]);
    fGraphView->Refresh();
    return true;
  }
  switch (command) {
    case kOptions:
      TGraphDialog::ShowOptionsDialog(fGraphView->GetScene());
      return false;
    case kClearAll:
      engine->StopChartingAll();
      fGraphView->Refresh();
      return false;
    case kExport:
      fGraphView->ExportDataToTextFile(nullptr);
      return false;
    case kSavePreset: {
      // The name typed in the panel is what counts: the preset goes into the presets folder.
      TFilePanelServices::PanelRequest request;
      request.kind = TFilePanelServices::kSaveFilePanel;
      LStr255 prompt(kTexts, kSavePresetItem);
      request.message = MacRomanToUTF8(prompt.ConstTextPtr(), std::size_t(prompt.Length()));
      LFile folder;
      std::string folderPath;
      if (UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderStrings, kPresetsFolderItem, true, folder) &&
          folder.GetFileSystemPath(folderPath))
        request.startFolder = folderPath;
      const TFilePanelServices::PanelAnswer answer = TFilePanelServices::Get().RunModalPanel(request);
      if (!answer.confirmed || answer.chosen.empty()) return false;
      std::string name = std::filesystem::path(answer.chosen.front()).filename().string();
      // PresetFileName adds the extension itself, so a typed one is removed to avoid
      // "Moon.txt.txt". A name that is just ".txt" is kept whole, as removing it would leave
      // nothing.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, kPresetExtension) == 0) name.resize(name.size() - 4);
      SavePreset(fGraphView, name);
      return false;
    }
    default:
      break;
  }
  for (const Preset& preset : GetPresetList()) {
    if (preset.command != command) continue;
    // A preset is a file of the folder, read as outside input: one that cannot be read
    // leaves the graph as it is.
    if (preset.type == kDocumentType || preset.type == kTextType) {
      std::unique_ptr<TValueList> list;
      // Whatever reading the file throws ends here, and the null list then skips
      // ReadFromValueList.
      try {
        LFile file = preset.file;
        list.reset(TValueList::File2ValueList(file, 1));
      } catch (...) {
        list.reset();
      }
      if (list != nullptr) fGraphView->ReadFromValueList(list.get());
    }
    return true;
  }
  return false;
}

void TGraphPopupHelper::ShowAndCarryOut(Point where) { ShowAndTrack(fGraphView, where); }

// ---------------------------------------------------------------- saving presets

std::string TGraphPopupHelper::PresetFileName(SInt32 order, const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // "%" is escaped too, since otherwise a name that really contains "%2F" would come back with a
    // slash. Example: order 4 and "M31/M32" give "4_M31%2FM32.txt".
    if (c == '%' || c == '/' || c == ':' || c == '\\' || (c == '.' && i == 0)) {
      escaped += '%';
      escaped += kHex[(unsigned char)c >> 4];
      escaped += kHex[(unsigned char)c & 0xF];
    } else {
      escaped += c;
    }
  }
  return std::to_string(order) + "_" + escaped + kPresetExtension;
}

std::string TGraphPopupHelper::PresetNameOfFile(const std::string& escaped) {
  std::string name;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // The bound makes sure two characters follow the "%". Reading is a single pass, so "%252F"
    // gives "%2F" and not "/": the decoded "%" is not looked at again. The codes match in capitals
    // only, as PresetFileName writes them.
    if (escaped[i] == '%' && i + 2 < escaped.size()) {
      const std::string code = escaped.substr(i + 1, 2);
      char c = 0;
      if (code == "25") c = '%';
      else if (code == "2F") c = '/';
      else if (code == "3A") c = ':';
      else if (code == "5C") c = '\\';
      else if (code == "2E") c = '.';
      if (c != 0) {
        name += c;
        i += 2;
        continue;
      }
    }
    name += escaped[i];
  }
  return name;
}

bool TGraphPopupHelper::SavePreset(TGraphView* view, const std::string& name, LFile* outFile) {
  namespace fs = std::filesystem;
  if (view == nullptr || name.empty()) return false;
  LFile folder;
  std::string folderPath;
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderStrings, kPresetsFolderItem, true, folder) ||
      !folder.GetFileSystemPath(folderPath))
    return false;
  std::error_code error;
  // The folder's links are resolved here so that the comparison with the resolved target's parent
  // further down compares like with like.
  const fs::path base = fs::canonical(folderPath, error);
  if (error) return false;

  // A preset of the same name keeps its place; a new one comes after the others.
  const std::string wanted = PresetFileName(0, name).substr(1);  // "_" + escaped + extension
  long last = 0;
  fs::path target;
  for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
    const std::string file = entry.path().filename().string();
    std::size_t digits = 0;
    while (digits < file.size() && std::isdigit((unsigned char)file[digits])) ++digits;
    // Files not named as digits, underscore and name are passed over. At most nine digits are
    // taken, so stol cannot overflow even where long has 32 bits.
    if (digits == 0 || digits > 9 || digits >= file.size() || file[digits] != '_') continue;
    const long order = std::stol(file.substr(0, digits));
    last = std::max(last, order);
    // The text from the underscore on must match exactly: for the name "Moon", "7_Moon.txt" is
    // replaced and keeps its 7.
    if (file.compare(digits, std::string::npos, wanted) == 0 && entry.is_regular_file()) target = entry.path();
  }
  if (target.empty()) {
    // After 999999999 the next number would have ten digits, which the scan above passes over, so
    // the preset would not be found again by name.
    if (last >= LONG_MAX / 2 || last >= 999999999) return false;
    const std::string file = PresetFileName(SInt32(last + 1), name);
    if (file.size() > kLongestFileName) return false;
    target = base / file;
  }
  // Whatever the name held, the file stays a child of the presets folder.
  const fs::path resolved = fs::weakly_canonical(target, error);
  if (error || resolved.parent_path() != base) return false;

  LFile file(resolved.string());
  LFile temporary;
  if (!file.CreateTempFile(temporary)) return false;
  bool written = false;
  try {
    TValueList list(1, 2);
    view->WriteToValueList(&list);
    list.WriteToFile(temporary);
    std::unique_ptr<TValueList> check(TValueList::File2ValueList(temporary, 1));
    // The file holds the list's entries and the file's own.
    written = check != nullptr && check->GetNumberOfEntries() >= list.GetNumberOfEntries();
  } catch (...) {
    written = false;
  }
  // The exchange is tried only after the read-back succeeded; on either failure the temporary file
  // is removed and the cached list stays as it was.
  if (!written || UFileUtilities::ExchangeFiles(temporary, file) != noErr) {
    temporary.DeleteFile();
    return false;
  }
  temporary.DeleteFile();
  // This ends the life of the vector that GetPresetList returned by reference, so no caller may
  // hold on to it across a save.
  ForgetPresetList();
  if (outFile != nullptr) *outFile = file;
  return true;
}
