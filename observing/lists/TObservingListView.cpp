/*
 * Builds the session browser's columns when a scene arrives and turns messages from the buttons
 * and the filter into calls on the lists browser. Both browsers are reached through fPlannerPanel,
 * which may be null, so it has to be set before SetScene or no columns are made. The lists browser
 * calls RefreshControls back after a selection change or a deletion, which keeps the buttons in
 * step with the selected list.
 */
#include "observing/lists/TObservingListView.h"

#include "document/TSituation.h"
#include "find/TSelectionItem.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/UStrings.h"
#include "framework/LControl.h"
#include "framework/UControlAppearance.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "scene/TScene.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

#include <algorithm>
#include <cmath>

namespace {

using columnlists::kColumnTitles;
using columnlists::kColumnHelp;

// A column of the session browser: its title item, widths (pixels), whether it sorts, its
// alignment (0 default, -1 flush right) and whether it shows at first.
struct SessionColumn {
  DataBrowserPropertyID id;
  // The item number picks both the title and the help text, so the two string lists must keep the
  // same order. Equal minimum and maximum widths mark a fixed column, which SetScene treats
  // separately.
  SInt16 item, minWidth, maxWidth, width;
  bool sortable;
  SInt16 justification;
  bool shown;
};
// The popup button's column takes the width of the rows' popup picture (set below).
constexpr SessionColumn kSessionColumns[] = {
    {kColumnPopup, 6, 0, 0, 0, false, 0, true},
    {kColumnSelected, 27, 20, 20, 20, false, 0, true},
    {kColumnLogCount, 37, 25, 25, 25, false, 0, true},
    {kColumnName, 1, 25, 400, 140, true, 0, true},
    {kColumnInfo, 26, 16, 16, 16, false, 0, true},
    {kColumnConstellation, 25, 20, 400, 100, true, 0, true},
    {kColumnType, 3, 25, 200, 100, true, 0, true},
    {kColumnRise, 44, 20, 400, 70, true, -1, false},
    {kColumnTransit, 45, 20, 400, 70, true, -1, false},
    {kColumnSet, 46, 20, 400, 70, true, -1, false},
    {kColumnMagnitude, 39, 40, 80, 50, true, -1, false},
    {kColumnSize, 42, 40, 80, 60, true, -1, false},
    {kColumnRA, 40, 20, 400, 100, true, -1, true},
    {kColumnDec, 41, 20, 400, 100, true, -1, true},
    {kColumnAltitude, 2, 45, 45, 45, true, -1, false},
    {kColumnAzimuth, 43, 50, 50, 50, true, -1, false},
    {kColumnIllumination, 47, 20, 400, 100, true, 0, false},
    {kColumnDistance, 48, 20, 200, 90, true, 0, false},
    {kColumnOrbitSize, 4, 20, 200, 90, true, -1, false},
};

// The altitude and azimuth columns have a fixed width, which the user cannot change: set
// for a narrower list font than this system's, it cut every value to its first digits. They
// take at least the width of their widest value ("-88.8°", "359.9°") as a cell draws it
// (the browser's margins on both sides and the text box's 2 pixels on each side).
SInt16 FixedWidthForDegrees(const TSessionBrowser& browser, DataBrowserPropertyID id, SInt16 width) {
  if (id != kColumnAltitude && id != kColumnAzimuth) return width;
  LStr255 widest;
  // The angles are converted to radians before formatting. The widest value has a minus sign for
  // altitude and three digits before the point for azimuth.
  UStrings::Float2DegreesString((id == kColumnAltitude ? -88.8 : 359.9) * M_PI / 180.0, widest, 1);
  // With a margin of 3 and a text 40 pixels wide this needs 40 + 6 + 4 + 1 = 51, so the altitude
  // column grows from 45 to 51. A text of 30 pixels needs 41, and the column stays at 45.
  const SInt32 needed = UControlAppearance::TextWidth(widest) + 2 * browser.fCellMarginH + 4 + 1;
  return SInt16(std::max<SInt32>(width, needed));
}

}  // namespace

TObservingListView::TObservingListView(LStream* stream) : LView(stream) {}

TObservingListView::~TObservingListView() = default;

void TObservingListView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  // A pane that is absent or is not a control is skipped without an error.
  for (PaneIDT id : {kEditPane, kExportPane, kShowPane}) {
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->AddListener(this);
  }
}

// The message number of each control equals its pane ID, so the same constants serve for finding
// the controls and for telling their messages apart.
void TObservingListView::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fPlannerPanel == nullptr) return;
  TObservingListsBrowser* lists = fPlannerPanel->fObservingListsBrowser;
  if (lists == nullptr) return;
  switch (message->GetMessage()) {
    case kExportPane:
      lists->ExportSelectedList2File();
      break;
    case kShowPane:
      // Filling the list again is enough to apply a new filter, because FillCurrentListBrowser
      // reads the popup's value itself.
      if (TObservingListItem* list = lists->GetSelectedList()) lists->FillCurrentListBrowser(list);
      break;
    case kEditPane:
      lists->EditSelectedList(false);
      break;
    default:
      break;
  }
}

// If one of the three controls or the panel is missing, none of the controls changes state.
void TObservingListView::RefreshControls() {
  auto* edit = dynamic_cast<LControl*>(FindPaneByID(kEditPane));
  auto* exportButton = dynamic_cast<LControl*>(FindPaneByID(kExportPane));
  auto* show = dynamic_cast<LControl*>(FindPaneByID(kShowPane));
  if (edit == nullptr || exportButton == nullptr || show == nullptr || fPlannerPanel == nullptr) return;
  const bool selected =
      fPlannerPanel->fObservingListsBrowser != nullptr && fPlannerPanel->fObservingListsBrowser->GetSelectedList() != nullptr;
  for (LControl* control : {exportButton, show}) {
    if (selected)
      control->Enable();
    else
      control->Disable();
  }
  // sCanEditInPlanner starts as false, so the edit button stays disabled until the flag is set,
  // even with a list selected.
  if (selected && sCanEditInPlanner)
    edit->Enable();
  else
    edit->Disable();
}

// The mixin gets the scene first, even when there is no session browser to set up. Later calls
// bind the session browser to the new scene but keep the columns that are already there.
void TObservingListView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  TSessionBrowser* session = fPlannerPanel != nullptr ? fPlannerPanel->fSessionBrowser : nullptr;
  if (scene == nullptr || session == nullptr) return;
  TSituation* situation = scene->GetSituation();
  session->SetSituation(situation);
  session->SetScene(scene);
  // The value columns follow the scene's frames and the situation's changes.
  if (!scene->HasListener(session)) scene->AddListener(session);
  // The check keeps a repeated call with the same situation from registering the browser twice.
  if (situation != nullptr && !situation->HasListener(session)) situation->AddListener(session);
  // With this off, TSessionBrowser::DeleteKeyHit returns at once, so the Delete key removes no row
  // here.
  session->fDeleteAllowed = false;
  // The name column serves as the mark that the setup has run. A second pass would add the columns
  // and the frame attachment again.
  if (session->FindColumn(kColumnName) == nullptr) {
    StDataBrowserDeferAdjustment defer(session);
    const TProduct* product = TProduct::GetProduct(false);
    const bool logEntries = product != nullptr && product->AllowLogEntries();
    for (const SessionColumn& c : kSessionColumns) {
      // The log column is left out altogether, not just hidden, when there is no product or it
      // allows no log entries.
      if (c.id == kColumnLogCount && !logEntries) continue;
      SInt16 minWidth = c.minWidth, maxWidth = c.maxWidth, width = c.width;
      // A popup picture 16 pixels wide gives a column of 26. Setting all three widths alike also
      // makes the column a fixed one for the next step.
      if (c.id == kColumnPopup) minWidth = maxWidth = width = SInt16(TSelectionItem::GetPopupTextureWidth() + 10);
      // The three widths move together, since raising only the width would put it above the
      // maximum. Fixed columns other than altitude and azimuth come back unchanged.
      if (minWidth == maxWidth) minWidth = maxWidth = width = FixedWidthForDegrees(*session, c.id, width);
      auto* column = new TColumnInfo(c.id, LStr255(kColumnTitles, c.item), LStr255(kColumnHelp, c.item), minWidth,
                                     maxWidth, width, c.sortable, c.justification, c.id == kColumnSelected, true,
                                     c.shown);
      if (c.id == kColumnSelected || c.id == kColumnName) column->fCanHide = false;
      session->AddColumn(column, true);
    }
    session->SetDisclosureColumn(0);
    session->SetSortColumn(kColumnName);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, session));
  }
  session->fChartSelectedRows = false;
  session->fTypeAheadEnabled = true;
  session->fStriped = true;
  // The selection may predate this call, so the buttons are brought in line with it now.
  RefreshControls();
}
