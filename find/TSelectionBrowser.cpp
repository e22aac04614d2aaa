/*
 * Turns messages into marks and leaves the costly work for later. A change of time or place sets
 * fRefreshPending and fResortNeeded; the next drawn-frame message updates the value columns, and
 * DrawSelf sorts just before painting. The rows reach their situation through this browser, so
 * SetSituation decides what they compute. Text export walks the same columns twice, once for
 * titles and once for cells.
 */
#include "find/TSelectionBrowser.h"

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TExportText.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TTimer.h"
#include "selection/TSelectionMessage.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "render/LWindow.h"
#include "find/TSelectionItem.h"
#include "find/TSelectionItemComparator.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "ui/browser/TColumnInfo.h"

// While this is off, changes of time and place no longer set fRefreshPending; the refresh-now
// message still does.
bool TSelectionBrowser::sAutomaticRefresh = true;

const DataBrowserPropertyID TSelectionBrowser::kValueColumns[12] = {
    kColumnAltitude, kColumnAzimuth, kColumnIllumination, kColumnConstellation, kColumnRise, kColumnTransit,
    kColumnSet,      kColumnSize,    kColumnRA,           kColumnDec,           kColumnMagnitude, kColumnDistance};

namespace {

// Observers above this elevation (metres) are off the ground: the rows show no horizon state.
constexpr double kHorizonAwareElevation = 1000000.0;

}  // namespace

TSelectionBrowser::TSelectionBrowser(LStream* stream) : TDataBrowser(stream) { InitSelectionBrowser(); }

TSelectionBrowser::TSelectionBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                                     LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, name, superCommander) {
  InitSelectionBrowser();
}

void TSelectionBrowser::InitSelectionBrowser() {
  // A row grows when its description is unfolded, so the rows cannot share one height.
  fVariableRowHeights = true;
  fRefreshTimer = std::make_unique<TTimer>();
}

TSelectionBrowser::~TSelectionBrowser() {
  // Done here, while the object is still a TSelectionBrowser: once the base destructor runs, the
  // rows' dynamic_cast to this class yields null.
  DeselectAllItems();
  RemoveAllRows();
}

void TSelectionBrowser::FinishCreateSelf() {
  TDataBrowser::FinishCreateSelf();
  EnableFocusRing(false);
  SetComparator(new TSelectionItemComparator, true);
  ListenToRefreshNowButton();
}

void TSelectionBrowser::ListenToRefreshNowButton() {
  // A browser that already listens is given a null window too, so one test ends both cases.
  LWindow* window = fHearsRefreshNow ? nullptr : GetWindow();
  if (window == nullptr) return;
  // The window's views are searched, not the window: a window without the button is no miss.
  for (LPane* pane : window->GetSubPanes())
    if (auto* refresh = dynamic_cast<LBroadcaster*>(pane->FindPaneByID(msg_RefreshNow))) {
      refresh->AddListener(this);
      fHearsRefreshNow = true;
      return;
    }
}

// The timer must not be null: CheckWhetherColumnUpdateNeeded uses it unchecked.
void TSelectionBrowser::SetRefreshTimer(std::unique_ptr<TTimer> timer) { fRefreshTimer = std::move(timer); }

bool TSelectionBrowser::CanDraw() const { return IsVisible(); }

void TSelectionBrowser::DrawSelf() {
  // Sorting waits until here, so that many marks between two draws cost one sort.
  if (fResortNeeded) {
    ReSort(&fItems);
    fResortNeeded = false;
  }
  TDataBrowser::DrawSelf();
}

TSelectionItem* TSelectionBrowser::FindSelectionItem(const TSelection* selection) {
  if (selection == nullptr) return nullptr;
  // The array counts from 1, hence the inclusive upper bound.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    auto* item = dynamic_cast<TSelectionItem*>(row);
    if (item != nullptr && item->GetSelection() != nullptr && selection->AreEqual(item->GetSelection())) return item;
  }
  return nullptr;
}

void TSelectionBrowser::CheckWhetherColumnUpdateNeeded(SInt32 message, DataBrowserPropertyID column) {
  if (!HasProperty(column)) return;
  // Only date changes are held back: 0.1 seconds after the last reset one does not count, after
  // 0.4 seconds it does. The other messages count at once.
  const bool counts = message != msg_DateWasSet || fRefreshTimer->ElapsedSeconds() >= kDateRefreshInterval;
  if (column == GetSortColumn()) {
    // Set even when the change does not count, so the next draw, whatever causes it, sorts by
    // current values.
    fResortNeeded = true;
    if (counts && sAutomaticRefresh) Refresh();
  }
  if (counts) {
    if (sAutomaticRefresh) fRefreshPending = true;
    fRefreshTimer->Reset();
  }
}

void TSelectionBrowser::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  // This message and refresh-now come before the CanDraw test, so a hidden browser obeys them too.
  if (number == msg_SceneLockReleased) {
    DeselectAllItems();
    return;
  }
  if (number == msg_RefreshNow) {
    // Sets the mark directly, past sAutomaticRefresh; the columns themselves are updated with the
    // next drawn frame.
    fRefreshPending = true;
    if (GetSortColumn() == kColumnAltitude) {
      fResortNeeded = true;
      Refresh();
    }
    return;
  }
  if (!CanDraw()) return;
  if (number == msg_SceneDrewFrame) ListenToRefreshNowButton();
  switch (number) {
    case msg_FlowStateChanged:
    case msg_SituationLocationChanged:
    case msg_LocationLatLongChanged:
    case msg_LocationElevationChanged:
    case msg_DateWasSet: {
      if (HasProperty(kColumnAltitude) && fSituation != nullptr && fSituation->GetLocation() != nullptr) {
        const bool aware = fSituation->GetLocation()->GetElevation() < kHorizonAwareElevation;
        // Redraws only when the observer crosses the limit: going from 300 to 2000000 metres does,
        // from 300 to 400 does not.
        if (aware != fHorizonAware) {
          fHorizonAware = aware;
          Refresh();
        }
      }
      for (DataBrowserPropertyID column : kValueColumns) CheckWhetherColumnUpdateNeeded(number, column);
      break;
    }
    case msg_SceneDrewFrame:
      if (fRefreshPending) {
        const bool stopped = fSituation != nullptr && fSituation->GetTime() != nullptr &&
                             fSituation->GetTime()->GetFlowState() == kFlowStopped;
        for (DataBrowserPropertyID column : kValueColumns) UpdateColumn(column, stopped);
        // The name cell depends on whether the object is above the horizon, which the same changes
        // can flip.
        UpdateColumn(kColumnName, true);
      }
      fRefreshPending = false;
      break;
    case msg_SceneLockSet: Refresh(); break;
    case msg_SituationSelectionsChanged:
      if (HasProperty(kColumnSelected)) {
        // Ticking a row changes its sort key when the list is sorted by this column.
        if (GetSortColumn() == kColumnSelected) fResortNeeded = true;
        UpdateColumn(kColumnSelected, false);
      }
      break;
    default: break;
  }
}

// ---- text export

std::vector<TColumnInfo*> TSelectionBrowser::Columns() const {
  std::vector<TColumnInfo*> out;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    TColumnInfo* column = nullptr;
    fColumns.FetchItemAt(i, column);
    if (column != nullptr) out.push_back(column);
  }
  return out;
}

// Titles and cells are both filtered here, so they stay in step.
bool TSelectionBrowser::ExportsColumn(DataBrowserPropertyID column) {
  return column != kColumnInfo && column != kColumnLogCount && column != kColumnSelected && column != kColumnChart &&
         column != kColumnPopup;
}

void TSelectionBrowser::WriteHeaderToTextFile(TExportText& text) {
  for (TColumnInfo* column : Columns()) {
    if (!ExportsColumn(column->fID)) continue;
    text.AppendMacRoman(column->fTitle);
    text.AppendUTF8("\t");
  }
  text.EndLine();
}

void TSelectionBrowser::WriteItemsToTextFile(TExportText& text) {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    auto* item = dynamic_cast<TSelectionItem*>(row);
    if (item == nullptr) continue;
    for (TColumnInfo* column : Columns()) {
      if (!ExportsColumn(column->fID)) continue;
      LStr255 cell;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect rect{};
      // A cell without text is written empty but keeps its tab; otherwise the later cells of the
      // line would slide under the wrong titles.
      if (item->GetItemDescriptor(column->fID, cell, font, truncation, rect, justification) != 0) cell = "";
      text.AppendMacRoman(cell);
      text.AppendUTF8("\t");
    }
    text.EndLine();
  }
}

bool TSelectionBrowser::ExportToTextFile(LFile& file) {
  TExportText text;
  WriteHeaderToTextFile(text);
  WriteItemsToTextFile(text);
  return text.WriteToFile(file);
}
