/*
 * Writes the rows of the session browser as tab-separated text and handles the Delete key where it
 * is allowed. The list's name and its changed mark are reached through the panel's lists browser,
 * and both steps are skipped when either is missing. The fields come from two fixed tables and not
 * from the visible columns.
 */
#include "observing/lists/TSessionBrowser.h"

#include "find/TSelectionItem.h"
#include "foundation/files/TExportText.h"
#include "foundation/geometry/FRect.h"
#include "info/TInfoPanel.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/UObservingListFiles.h"
#include "scene/TSceneInfoPanel.h"
#include "ui/browser/TColumnInfo.h"

namespace {
using columnlists::kColumnTitles;
}  // namespace

// The two tables run in parallel: index 2 is the magnitude column here and title item 39 below. A
// change to one needs the same change in the other and in kExportFieldCount.
const DataBrowserPropertyID TSessionBrowser::kExportColumns[kExportFieldCount] = {
    kColumnName,  kColumnType,         kColumnMagnitude, kColumnSize,     kColumnAltitude, kColumnAzimuth,
    kColumnConstellation, kColumnRise, kColumnTransit,   kColumnSet,      kColumnDatabase, kColumnRA,
    kColumnDec,   kColumnIllumination, kColumnOrbitSize, kColumnDistance};
const SInt16 TSessionBrowser::kExportTitleItems[kExportFieldCount] = {1,  3,  39, 42, 2,  43, 25, 44,
                                                                      45, 46, 22, 40, 41, 47, 4,  48};

TSessionBrowser::TSessionBrowser(LStream* stream) : TSelectionBrowser(stream) {}

TSessionBrowser::~TSessionBrowser() {
  if (fPlannerPanel != nullptr && fPlannerPanel->fSessionBrowser == this) fPlannerPanel->fSessionBrowser = nullptr;
}

void TSessionBrowser::DeleteKeyHit() {
  if (!fDeleteAllowed || GetSelectedItem() == nullptr) return;
  // This calls TDataBrowser's version directly, passing over TSelectionBrowser. The list is only
  // marked afterwards, and the writing is left to the lists browser.
  TDataBrowser::DeleteKeyHit();
  if (fPlannerPanel != nullptr && fPlannerPanel->fObservingListsBrowser != nullptr)
    fPlannerPanel->fObservingListsBrowser->SetSelectedSessionNeedsWriting(true);
}

void TSessionBrowser::WriteHeaderToTextFile(TExportText& text) {
  LStr255 name;
  if (fPlannerPanel != nullptr && fPlannerPanel->fObservingListsBrowser != nullptr)
    fPlannerPanel->fObservingListsBrowser->GetSelectedListName(name);
  LStr255 line(ObservingListFiles::kFolderStrings, ObservingListFiles::kExportTitleItem);
  // If the template has no place for the name, the name is added at its end so that the line still
  // identifies the list.
  if (!line.ReplaceArg(1, name)) line.Append(name);
  text.AppendMacRoman(line);
  text.EndLine();
  if (auto* info = dynamic_cast<TInfoPanel*>(TSceneInfoPanel::InfoPanelOf(GetScene()))) info->WriteSceneInfoAtoms(text);
}

void TSessionBrowser::WriteItemsToTextFile(TExportText& text) {
  for (int field = 0; field < kExportFieldCount; ++field) {
    // The tab goes before each field except the first, so 16 fields have 15 tabs and no line ends
    // in one.
    if (field > 0) text.AppendUTF8("\t");
    text.AppendMacRoman(LStr255(kColumnTitles, kExportTitleItems[field]));
  }
  text.EndLine();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    auto* item = dynamic_cast<TSelectionItem*>(row);
    // A row of another kind writes no line at all, not an empty one.
    if (item == nullptr) continue;
    for (int field = 0; field < kExportFieldCount; ++field) {
      if (field > 0) text.AppendUTF8("\t");
      LStr255 cell;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect rect{};
      // After an error the cell is emptied, as it may hold partial text. Its tab is still written,
      // which keeps the later fields under their titles.
      if (item->GetItemDescriptor(kExportColumns[field], cell, font, truncation, rect, justification) != noErr)
        cell = "";
      text.AppendMacRoman(cell);
    }
    text.EndLine();
  }
}
