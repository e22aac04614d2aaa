#include "analysis/graph_view/TGraphPopupHelper.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphDialog.h"
#include "analysis/graph_view/TGraphView.h"
#include "document/UOptions.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"

namespace {

constexpr SInt16 kTexts = 10273;
constexpr UInt16 kChosenMark = 18;
// The presets folder: string list 5001 item 16; names translated in the context of string
// list 10093 item 19.
constexpr SInt16 kFolderStrings = 5001, kPresetsFolderItem = 16;
constexpr SInt16 kTranslationContextStrings = 10093, kTranslationContextItem = 19;
constexpr OSType kDocumentType = 'xDOC', kOptionFileType = 'xOPT', kTextType = 'TEXT';

std::optional<std::vector<TGraphPopupHelper::Preset>>& PresetList() {
  static std::optional<std::vector<TGraphPopupHelper::Preset>> list;
  return list;
}

void Append(LMenu* menu, SInt16 item, SInt32 command, bool indent, UInt16 mark = 0) {
  LStr255 text(kTexts, item);
  if (indent) UStrings::AddMenuIndentToString(text);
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
    preset.command = command++;
    preset.file = child;
    preset.type = type;
    LStr255 name = child.GetFileName(true), extra;
    long order = 0;
    TGoMenu::DeconstructName(name, extra, order);
    preset.order = SInt32(order);
    preset.name = name;
    if (gUniversalTranslator != nullptr) {
      LStr255 translated;
      if (gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kTranslationContextItem), name,
                                              translated))
        preset.name = translated;
    }
    presets.push_back(std::move(preset));
  }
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
    if (preset.name == "-") {
      menu->InsertSeparator(menu->CountItems());
      continue;
    }
    LStr255 text = preset.name;
    UStrings::AddMenuIndentToString(text);
    menu->InsertCommand(text, preset.command, menu->CountItems());
  }
  menu->InsertSeparator(menu->CountItems());
  Heading(menu, 4, kModeHeading);
  for (int m = 0; m < 6; ++m)
    Append(menu, SInt16(5 + m), kModeCommands[m], true, prefs.fGraphMode == m + 1 ? kChosenMark : 0);
  menu->InsertSeparator(menu->CountItems());
  Heading(menu, 11, kRangeHeading);
  for (int r = 0; r < 4; ++r)
    Append(menu, SInt16(12 + r), kRangeCommands[r], true, range == kRanges[r] ? kChosenMark : 0);
  menu->InsertSeparator(menu->CountItems());
  Append(menu, 25, kExport, false);
  menu->InsertSeparator(menu->CountItems());
  Append(menu, 17, kOptions, false);
}

bool TGraphPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (fGraphView == nullptr) return false;
  TGraphingEngine* engine = fGraphView->GetEngine();
  for (int m = 0; m < 6; ++m) {
    if (command != kModeCommands[m]) continue;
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
    default:
      break;
  }
  for (const Preset& preset : GetPresetList()) {
    if (preset.command != command) continue;
    // A preset is a file of the folder, read as outside input: one that cannot be read
    // leaves the graph as it is.
    if (preset.type == kDocumentType || preset.type == kTextType) {
      std::unique_ptr<TValueList> list;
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
