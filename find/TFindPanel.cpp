// The find panel's panes and messages: the search field, the mode pop-up, the check boxes,
// the status texts, the results browser's columns, and centring what was found.

#include "find/TFindPanel.h"

#include <algorithm>
#include <vector>

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "foundation/system/TProduct.h"
#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSelection.h"
#include "find/TFindDialog.h"
#include "find/TFindEditText.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/TTrigger.h"
#include "ui/browser/TColumnInfo.h"

bool TFindPanel::sPanToObject = true;
UInt8 TFindPanel::sFindZoom = 1;

namespace {

constexpr UInt32 kTypingDelayTicks = 60;
constexpr SInt16 kSearchModeMenuID = 732;
// Status texts (list 10004).
constexpr SInt16 kNothingFoundText = 9;
constexpr SInt16 kLimitReachedText = 10;
constexpr SInt16 kFoundText = 11;
constexpr SInt16 kOneFoundText = 31;
constexpr SInt16 kTypeToSearchText = 13;
constexpr SInt16 kTypeOrBrowseText = 14;
constexpr SInt16 kTryDesignationText = 15;
constexpr SInt16 kSearchingOneText = 16;
constexpr SInt16 kSearchingAllText = 17;
// String lists of the column titles and their secondary texts.
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
// The undo text of a lock from the find panel.
constexpr short kFindLockUndoText = 8;

// Titles (lists 10155 and 10205) of the edition's columns, and the theme metric of a check
// box's width.
constexpr SInt16 kPopupColumnTitle = 6;
constexpr SInt16 kSelectedColumnTitle = 27;
constexpr SInt16 kLogColumnTitle = 37;
constexpr SInt16 kCheckBoxWidthMetric = 50;
// A theme that does not know the metric gets a column as wide as the small check box.
constexpr SInt32 kSmallestCheckBoxColumn = 18;

// The header's room for the sort direction arrow beside a title (pixels).
constexpr SInt16 kSortArrowRoom = 12;

struct ColumnLayout {
  UInt32 id;
  SInt16 index, minWidth, maxWidth, width;
  bool sortable;
};
// The results browser's columns in their order ('Cpop', 'Sele' and 'LogC' are added by
// edition and theme; 'Orbi', 'LocP', 'HidP', 'CelP' serve the planet rows).
constexpr ColumnLayout kColumns[] = {
    {kColumnName, 1, 25, 400, 100, true},        {'Orbi', 5, 20, 20, 20, false},
    {'Cone', 84, 20, 20, 20, false},             {kColumnInfo, 26, 16, 16, 16, false},
    {kColumnAltitude, 2, 45, 80, 55, true},      {'LocP', 67, 20, 20, 20, false},
    {'HidP', 78, 20, 20, 20, false},             {'CelP', 68, 20, 20, 20, false},
    {kColumnAzimuth, 43, 45, 80, 55, true},      {kColumnMagnitude, 39, 40, 80, 50, true},
    {kColumnSize, 42, 40, 80, 60, true},         {'vSiz', 60, 30, 400, 50, false},
    {kColumnType, 3, 25, 200, 100, true},        {kColumnOrbitSize, 4, 20, 200, 90, true},
    {kColumnConstellation, 25, 20, 400, 100, true}, {kColumnDatabase, 22, 20, 200, 90, true},
    {kColumnRise, 44, 20, 400, 70, true},        {kColumnTransit, 45, 20, 400, 70, true},
    {kColumnSet, 46, 20, 400, 70, true},         {kColumnRA, 40, 20, 400, 100, true},
    {kColumnDec, 41, 20, 400, 100, true},        {kColumnIllumination, 47, 20, 400, 100, true},
    {kColumnDistance, 48, 20, 400, 100, true},
};

void SetText(LPane* pane, const LStr255& text) {
  if (pane != nullptr) pane->SetDescriptor(text);
}

}  // namespace

TFindPanel::TFindPanel(LStream* stream)
    : TPanel(stream), fTrigger(std::make_unique<TTrigger>(this, kTypingDelayTicks)) {
  fQuery.SetQueryKind(kSearchAllDatabases);
  fQuery.SetQueryMode(kSearchBeginsWith);
}

TFindPanel::~TFindPanel() {
  fTrigger.reset();
  if (fResultsBrowser != nullptr) fResultsBrowser->RemoveAllRows();
  DeleteResults();
}

void TFindPanel::DeleteResults() {
  for (TSelection* s : fNameResults) delete s;
  for (TSelection* s : fCatalogueResults) delete s;
  fNameResults.clear();
  fCatalogueResults.clear();
}

TFindEditText* TFindPanel::GetEditText() const {
  return dynamic_cast<TFindEditText*>(const_cast<TFindPanel*>(this)->FindPaneByID('Edit'));
}

void TFindPanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  if (auto* pan = dynamic_cast<LControl*>(FindPaneByID('PanF'))) {
    pan->SetValue(sPanToObject ? 1 : 0);
    pan->AddListener(this);
  }
  if (auto* zoom = dynamic_cast<LControl*>(FindPaneByID('Zoom'))) {
    // The box shows set while the stored byte is 0 (and a click stores 1): the sense the
    // stored preferences have always had.
    zoom->SetValue(sFindZoom == 0 ? 1 : 0);
    zoom->AddListener(this);
  }
  if (auto* web = dynamic_cast<LControl*>(FindPaneByID('WebF'))) web->AddListener(this);
  SetText(FindPaneByID('Stat'), LStr255(kFindStrings, kTypeOrBrowseText));
  fResultsBrowser = dynamic_cast<TSelectionBrowser*>(FindPaneByID('DatB'));
  if (fResultsBrowser != nullptr) {
    // Fixed-width columns of the edition: the contextual-menu button first, then the
    // selection check boxes and, after the info button, the observing-log counter.
    TProduct* product = TProduct::GetProduct(true);
    auto addFixed = [&](UInt32 id, SInt16 index, SInt16 width) {
      // The selection boxes are check boxes a drag down the column sets alike.
      auto* column = new TColumnInfo(id, LStr255(kColumnTitles, index), LStr255(kColumnHelp, index), width, width,
                                     width, false, 0, id == kColumnSelected, false, true);
      fResultsBrowser->AddColumn(column, true);
    };
    addFixed(kColumnPopup, kPopupColumnTitle, SInt16(TSelectionItem::GetPopupTextureWidth() + 10));
    if (product != nullptr && product->IncludeSelectionCheckboxes())
      addFixed(kColumnSelected, kSelectedColumnTitle,
               SInt16(std::max<SInt32>(UThemeDrawing::GetThemeMetric(kCheckBoxWidthMetric), kSmallestCheckBoxColumn)));
    for (const ColumnLayout& c : kColumns) {
      const LStr255 title(kColumnTitles, c.index);
      // A column that can be resized opens wide enough for its whole title, the sort arrow's
      // room beside it (pixels).
      SInt16 width = c.width, maxWidth = c.maxWidth;
      if (c.minWidth != c.maxWidth && title.Length() > 0) {
        const SInt16 fit = SInt16(UControlAppearance::TextWidth(title) + 2 * fResultsBrowser->fCellMarginH +
                                  kSortArrowRoom);
        width = std::max(width, fit);
        maxWidth = std::max(maxWidth, width);
      }
      auto* column = new TColumnInfo(c.id, title, LStr255(kColumnHelp, c.index), c.minWidth, maxWidth, width,
                                     c.sortable, 0, false, false, true);
      if (c.id == kColumnName) column->fCanHide = false;
      fResultsBrowser->AddColumn(column, true);
      if (c.id == kColumnInfo && product != nullptr && product->AllowLogEntries())
        addFixed(kColumnLogCount, kLogColumnTitle, 25);
    }
    fResultsBrowser->SetDisclosureColumn(0);
    fResultsBrowser->SetSortColumn(kColumnName);
    fResultsBrowser->fTypeAheadEnabled = false;
  }
  if (TFindEditText* field = GetEditText()) {
    if (fResultsBrowser != nullptr) field->SetSuperCommander(fResultsBrowser);
    field->AddListener(this);
    field->SetValueMessage(msg_FindTextChanged);
    field->SetFindPanel(this);
    // The layers turn the field's busy arrows through the query while they search.
    fQuery.fEditText = field;
  }
  if (auto* type = dynamic_cast<LPopupButton*>(FindPaneByID('Type'))) {
    type->AddListener(this);
    type->SetValue(fQuery.fQueryMode);
  }
  DoStatusPane();
}

LCommander* TFindPanel::GetTargetWeShouldUse() { return GetEditText(); }

LStr255 TFindPanel::FieldText() const {
  TFindEditText* field = GetEditText();
  if (field == nullptr) return LStr255();
  LStr255 text(field->GetText().c_str());
  text.StripLeadingSpaces();
  text.StripTrailingSpaces();
  return text;
}

SearchModeT TFindPanel::PopupMode() const {
  auto* type = dynamic_cast<LPopupButton*>(const_cast<TFindPanel*>(this)->FindPaneByID('Type'));
  if (type == nullptr) return fQuery.fQueryMode;
  const SInt32 value = type->GetValue();
  return value >= 1 && value <= 4 ? SearchModeT(value) : kSearchContains;
}

void TFindPanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_FindTextChanged:
      fTrigger->Arm();
      break;
    case msg_FindModeChanged: {
      const SInt32 value = SInt32(message->GetValue());
      fTrigger->Disarm();
      fQuery.SetQueryMode(value >= 1 && value <= 4 ? SearchModeT(value) : kSearchContains);
      FullSearch();
      fQuery.StopSpinningChasingArrows();
      DoStatusPane();
      break;
    }
    case msg_FindPanToObject: sPanToObject = message->GetValue() == 1; break;
    case msg_FindZoom: sFindZoom = message->GetValue() == 1 ? 1 : 0; break;
    case msg_FindWeb:
      fQuery.SetQueryString(FieldText());
      fQuery.SearchWeb();
      break;
    default: break;
  }
}

void TFindPanel::DoStatusPane() {
  const SInt32 kind = fQuery.fQueryKind;
  LStr255 which(kFindStrings, kind == kSearchAllDatabases ? kSearchingAllText : kSearchingOneText);
  for (TDatabaseMenuItem* item : GetDatabaseMenuItems())
    if (item->fKind == kind) {
      which.ReplaceArg(1, item->fName);
      break;
    }
  SetText(FindPaneByID('SeSt'), which);

  const long rows = fResultsBrowser != nullptr ? long(fResultsBrowser->GetItemCount(3, true)) : 0;
  const LStr255 text = FieldText();
  SInt16 item;
  if (text.Length() == 0)
    item = kind == kSearchAllDatabases || kind == kSearchSolarSystemDatabase ? kTypeOrBrowseText : kTypeToSearchText;
  else if (rows >= fQuery.fMaxResults)
    item = kLimitReachedText;
  else if (rows == 1)
    item = kOneFoundText;
  else if (rows > 0)
    item = kFoundText;
  else if ((text.IsAllDigits() && kind == kSearchAllDatabases) || kind == kSearchStarDatabase || kind > 2000)
    item = kTryDesignationText;
  else
    item = kNothingFoundText;
  LStr255 status(kFindStrings, item);
  LStr255 count;
  count.Assign(rows);
  status.ReplaceArg(1, count);
  SetText(FindPaneByID('Stat'), status);
}

void TFindPanel::ShowSelf() {
  TFindEditText* field = GetEditText();
  if (fResultsBrowser != nullptr && fResultsBrowser->GetItemCount(3, true) == 0 && field != nullptr &&
      !field->GetText().empty()) {
    field->SetText("");
    FullSearch();
    fQuery.StopSpinningChasingArrows();
    DoStatusPane();
  }
  TPanel::ShowSelf();
  if (field != nullptr) field->SelectAll();
}

void TFindPanel::SetScene(TScene* scene) {
  if (fResultsBrowser != nullptr && scene != fScene) {
    if (fScene != nullptr) {
      fScene->RemoveListener(fResultsBrowser);
      if (fScene->GetSituation() != nullptr) fScene->GetSituation()->RemoveListener(fResultsBrowser);
    }
    if (scene != nullptr) {
      scene->AddListener(fResultsBrowser);
      if (scene->GetSituation() != nullptr) scene->GetSituation()->AddListener(fResultsBrowser);
    }
  }
  if (scene == nullptr) {
    if (fResultsBrowser != nullptr) fResultsBrowser->SetSituation(nullptr);
    TSceneAssociationMixin::SetScene(nullptr);
    if (fResultsBrowser != nullptr) fResultsBrowser->Refresh();
    return;
  }
  if (fResultsBrowser != nullptr) fResultsBrowser->SetSituation(scene->GetSituation());
  TSceneAssociationMixin::SetScene(scene);
  if (fResultsBrowser != nullptr) fResultsBrowser->Refresh();
  FullSearch();
  fQuery.StopSpinningChasingArrows();
}

LMenu* TFindPanel::GetTextSearchTypeMenu() {
  static LMenu* menu = [] {
    auto* made = new LMenu(kSearchModeMenuID, LStr255(""));
    const CommandT commands[] = {8960, 8961, 8962, 8964};
    for (SInt16 i = 0; i < 4; ++i)
      made->InsertCommand(LStr255(kFindStrings, SInt16(27 + i)), commands[i], made->CountItems());
    return made;
  }();
  return menu;
}

TScene* TFindPanel::SceneShowing(TSituation* situation) {
  if (situation == nullptr) return nullptr;
  TScene* active = TScene::GetActiveScene();
  if (active != nullptr && active->GetSituation() == situation) return active;
  for (TScene* scene : TScene::GetSceneList())
    if (scene->GetSituation() == situation) return scene;
  return nullptr;
}

void TFindPanel::CentreFoundObject(TScene* scene, TSelection* selection) {
  if (scene == nullptr || selection == nullptr) return;
  LCommander::SwitchTarget(scene);
  scene->LockSelectionUndoable(selection, kFindLockUndoText, kZoomStateKeep, sPanToObject ? 1 : 0, 1, 1, 1);
}

void TFindPanel::FitColumnsToRows() {
  // Once, on the first rows (the solar system's tree): each column that can be resized opens
  // as wide as its widest text there, within its limits, so that names and values are not
  // cut. Later searches keep the widths the user sees; a longer name shows whole in a tag.
  if (fColumnsFitted || fResultsBrowser == nullptr || fResultsBrowser->GetItems().GetCount() == 0) return;
  fColumnsFitted = true;
  const ArrayIndexT columns = ArrayIndexT(fResultsBrowser->GetColumns().GetCount());
  for (ArrayIndexT n = 1; n <= columns; ++n) {
    TColumnInfo* column = fResultsBrowser->GetColumnAt(n);
    if (column == nullptr || !column->fVisible || column->fMinWidth == column->fMaxWidth) continue;
    SInt32 widest = 0;
    std::vector<DataBrowserItemArray*> levels{&fResultsBrowser->GetItems()};
    while (!levels.empty()) {
      DataBrowserItemArray* rows = levels.back();
      levels.pop_back();
      for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
        TDataBrowserItem* row = nullptr;
        rows->FetchItemAt(i, row);
        if (row == nullptr) continue;
        // Closed rows' children too: the tree opens some of them after it is filled.
        if (row->GetChildren() != nullptr) levels.push_back(row->GetChildren());
        LStr255 text;
        SInt16 font = 3, truncation = 0, justification = column->fJustification;
        // The cell's margins and indentation: what its text box leaves of a wide cell.
        FRect cell(0.0f, 0.0f, 20.0f, 1000.0f), textRect = cell;
        row->ColumnRect2TextRect(column->fID, row->GetNestingLevel(), textRect);
        if (row->GetItemDescriptor(column->fID, text, font, truncation, textRect, justification) !=
            TDataBrowserItem::kSupplied)
          continue;
        const SInt32 room = SInt32((cell.right - cell.left) - (textRect.right - textRect.left));
        widest = std::max<SInt32>(widest, UControlAppearance::TextWidth(text) + 4 + room);
      }
    }
    if (widest > column->GetCurrentWidth())
      column->SetCurrentWidth(SInt16(std::min<SInt32>(widest, column->fMaxWidth)));
  }
  fResultsBrowser->RefreshWithHeader();
}

void TFindPanel::SetWindowStandardSize() {
  auto* window = dynamic_cast<TFindDialog*>(GetWindow());
  if (window == nullptr || fResultsBrowser == nullptr) return;
  Rect limits{};
  window->GetMinMaxSize(limits);
  SInt32 width = fResultsBrowser->GetWidthOfAllColumns();
  SDimension16 size;
  SInt32 height = 0;
  if (LPane* top = FindPaneByID('FiTo')) {
    top->GetFrameSize(size);
    height += size.height;
  }
  if (LView* header = fResultsBrowser->GetHeaderView()) {
    header->GetFrameSize(size);
    height += size.height;
  }
  height += fResultsBrowser->GetVerticalSizeOfItems(&fResultsBrowser->GetItems());
  width = std::clamp<SInt32>(width, limits.left, limits.right);
  height = std::clamp<SInt32>(height, limits.top, limits.bottom);
  window->SetStandardSize(SInt16(width), SInt16(height));
}
