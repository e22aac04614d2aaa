// The planner's targets: a working copy of the selected observing list of its planner panel.
// Binding loads copies of the list's objects; adding and removing change only the copy;
// saving writes copies of the targets back into the list, in the targets' order, and writes
// its file.

#include "document/TSituation.h"
#include "framework/LEditText.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerView.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

// The top-level rows of the browser in its order.
std::vector<TDataBrowserItem*> Rows(TDataBrowser* browser) {
  // The array counts from 1, so the loop includes the count itself. The vector holds borrowed
  // pointers; the rows still belong to the browser.
  std::vector<TDataBrowserItem*> rows;
  DataBrowserItemArray& items = browser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    items.FetchItemAt(i, row);
    if (row != nullptr) rows.push_back(row);
  }
  return rows;
}

TObservingListsBrowser* ListsOf(TNeoPlannerPanel* panel) {
  return panel != nullptr ? panel->fObservingListsBrowser : nullptr;
}

}  // namespace

// A null panel is allowed: the situation is left as it is, the name field is emptied and the
// targets are cleared without being refilled.
void TPlannerView::SetPlannerPanel(TNeoPlannerPanel* panel) {
  fPlannerPanel = panel;
  TScene* scene = panel != nullptr ? panel->GetScene() : nullptr;
  if (fSituation != nullptr && scene != nullptr && scene->GetSituation() != nullptr)
    fSituation->SynchronizeWith(scene->GetSituation());
  TObservingListsBrowser* lists = ListsOf(panel);
  if (auto* name = dynamic_cast<LEditText*>(FindPaneByID(kListNamePane))) {
    LStr255 listName;
    if (lists != nullptr) lists->GetSelectedListName(listName);
    name->SetDescriptor(listName);
    // With the whole name selected and the field made the target, the first typing replaces the
    // name.
    name->SelectAll();
    LCommander::SwitchTarget(name);
  }
  if (fTargetsBrowser == nullptr) return;
  fTargetsBrowser->SetDeferAdjustment(true);
  fTargetsBrowser->RemoveAllRows();
  if (TObservingListItem* list = lists != nullptr ? lists->GetSelectedList() : nullptr) {
    for (long i = 0; i < list->CountSelections(); ++i) {
      // A row gets its own clone, so removing a target cannot touch the object in the list. An
      // object that yields no clone is left out.
      if (TSelection* copy = list->GetSelection(i)->Clone())
        fTargetsBrowser->InsertItem(new TTargetsListItem(copy), nullptr);
    }
  }
  fTargetsBrowser->SetDeferAdjustment(false);
  fTargetsBrowser->Refresh();
}

// The order here protects the objects: the session rows go first, then the list's objects, then
// the clones of the targets come in, and only then is the list shown and written. Without a
// selected list nothing is changed.
void TPlannerView::SaveSession() {
  TObservingListsBrowser* lists = ListsOf(fPlannerPanel);
  TObservingListItem* list = lists != nullptr ? lists->GetSelectedList() : nullptr;
  if (list == nullptr) return;
  TSessionBrowser* session = lists->GetSessionBrowser();
  // The session browser's rows show the list's objects, which are about to go.
  if (session != nullptr) {
    session->SetDeferAdjustment(true);
    session->RemoveAllRows();
  }
  list->EmptySelectionsArray();
  // Set on each save, even when the targets equal the old contents.
  lists->SetSelectedSessionNeedsWriting(true);
  if (fTargetsBrowser != nullptr) {
    for (TDataBrowserItem* row : Rows(fTargetsBrowser)) {
      // Rows of another type or without an object are skipped. The list gets clones, so the
      // planner keeps its targets and can go on changing them after the save.
      if (auto* target = dynamic_cast<TTargetsListItem*>(row); target != nullptr && target->GetSelection() != nullptr)
        list->AppendClone(*target->GetSelection());
    }
  }
  // Adjustment of the session browser has been held back since its rows were removed, and is
  // released only after this refill.
  lists->FillCurrentListBrowser(list);
  if (session != nullptr) session->SetDeferAdjustment(false);

  lists->SetDeferAdjustment(true);
  if (auto* name = dynamic_cast<LEditText*>(FindPaneByID(kListNamePane))) {
    Str255 text;
    name->GetDescriptor(text);
    const LStr255 typed(text);
    // The name is compared and stored before WriteSession, so the write already sees the new one.
    if (!(typed == list->fName)) {
      list->fName = typed;
      list->fNeedsWriting = true;
    }
  }
  lists->WriteSession(list);
  lists->SetDeferAdjustment(false);
  lists->Refresh();
}

void TPlannerView::AddResultToTargets(TResultsListItem* row) {
  if (fResultsBrowser == nullptr || fTargetsBrowser == nullptr || row == nullptr || row->GetSelection() == nullptr)
    return;
  // The results row keeps its object and the target gets a clone, so clearing the results for a
  // new search leaves the targets alone. Adding a row twice gives two targets.
  TSelection* copy = row->GetSelection()->Clone();
  if (copy == nullptr) return;
  fTargetsBrowser->SetDeferAdjustment(true);
  auto* target = new TTargetsListItem(copy);
  fTargetsBrowser->InsertItem(target, nullptr);
  // The row must be in the browser before it can be selected.
  fTargetsBrowser->SelectItem(target);
  fTargetsBrowser->SetDeferAdjustment(false);
  fTargetsBrowser->Refresh();
}

void TPlannerView::AddAllResultsToTargetsList() {
  if (fResultsBrowser == nullptr || fTargetsBrowser == nullptr) return;
  // One held-back adjustment covers the whole batch, which can be some 200 rows. Unlike the single
  // add, this leaves the selection as it was.
  fTargetsBrowser->SetDeferAdjustment(true);
  for (TDataBrowserItem* row : Rows(fResultsBrowser)) {
    auto* result = dynamic_cast<TResultsListItem*>(row);
    // A row of another type, a row without an object and a failed clone all end as null, and the
    // loop passes on to the next row.
    TSelection* copy = result != nullptr && result->GetSelection() != nullptr ? result->GetSelection()->Clone() : nullptr;
    if (copy != nullptr) fTargetsBrowser->InsertItem(new TTargetsListItem(copy), nullptr);
  }
  fTargetsBrowser->SetDeferAdjustment(false);
  fTargetsBrowser->Refresh();
}
