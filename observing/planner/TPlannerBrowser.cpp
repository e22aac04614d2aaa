/*
 * Handles right-clicks in the planner's two lists and orders selections by key. A row finds its
 * browser, builds a popup helper on the stack and lets it track the mouse; the helper's BuildPopup
 * fills in two entries and its DoPopup carries out the chosen one. Adding goes through the planner
 * view, which knows both lists, while removing needs just the row's own browser. The comparator
 * stands apart from this and shares no state with the rows.
 */
#include "observing/planner/TPlannerBrowser.h"

#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "observing/planner/TPlannerView.h"
#include "selection/TSelection.h"

namespace {

constexpr SInt16 kPlannerStrings = 10197;
constexpr SInt16 kAddOneItem = 21, kAddAllItem = 22, kRemoveOneItem = 23, kRemoveAllItem = 24;
// A position past the end of these short menus, so entries land in the order they are inserted.
constexpr SInt16 kAtEnd = 32760;

// Null for a null row or one that sits in another kind of browser; the right-click handlers then
// show no popup.
TPlannerBrowser* PlannerBrowserOf(TDataBrowserItem* row) {
  return row != nullptr ? dynamic_cast<TPlannerBrowser*>(row->GetDataBrowser()) : nullptr;
}

// Both popups use the same two command numbers, so whether a command adds or removes is settled by
// the helper's DoPopup, not by the menu.
void BuildTwoEntries(LMenu* menu, SInt16 one, SInt16 all) {
  if (menu == nullptr) return;
  menu->InsertCommand(LStr255(kPlannerStrings, one), kPlannerRowCommand, kAtEnd);
  menu->InsertSeparator(kAtEnd);
  menu->InsertCommand(LStr255(kPlannerStrings, all), kPlannerAllRowsCommand, kAtEnd);
}

}  // namespace

// ---------------------------------------------------------------- the browser

TPlannerBrowser::TPlannerBrowser(LStream* stream) : TSelectionBrowser(stream) {
  // The planner's rows do not follow the observer's horizon.
  fHorizonAware = false;
}

TPlannerBrowser::~TPlannerBrowser() = default;

// ---------------------------------------------------------------- the rows

TResultsListItem::TResultsListItem(TSelection* selection) : TSelectionItem(selection, true, 1) {}

TResultsListItem::~TResultsListItem() = default;

void TResultsListItem::DoRightClickItem(Point localPoint, UInt16) {
  TPlannerBrowser* browser = PlannerBrowserOf(this);
  if (browser == nullptr) return;
  TPlannerView* view = browser->fPlannerView;
  // Without a view the helper gets a null targets browser; the popup still appears, but its
  // commands then change nothing.
  TResultsListItemPopupHelper popup(this, view != nullptr ? view->GetTargetsBrowser() : nullptr);
  popup.ShowAndTrack(browser, localPoint);
}

TTargetsListItem::TTargetsListItem(TSelection* selection) : TSelectionItem(selection, true, 1) {}

TTargetsListItem::~TTargetsListItem() = default;

void TTargetsListItem::DoRightClickItem(Point localPoint, UInt16) {
  TPlannerBrowser* browser = PlannerBrowserOf(this);
  if (browser == nullptr) return;
  TTargetsListItemPopupHelper popup(this);
  // The chosen command may remove this very row, so no member may be used after this call.
  popup.ShowAndTrack(browser, localPoint);
}

// ---------------------------------------------------------------- the row popups

TResultsListItemPopupHelper::TResultsListItemPopupHelper(TResultsListItem* row, TPlannerBrowser* targets)
    : TPopupHelper(0, 1, nullptr), fRow(row), fTargetsBrowser(targets) {}

void TResultsListItemPopupHelper::BuildPopup(LMenu* menu) { BuildTwoEntries(menu, kAddOneItem, kAddAllItem); }

bool TResultsListItemPopupHelper::DoPopup(SInt32 command) {
  if (fRow == nullptr) return true;
  TPlannerBrowser* browser = PlannerBrowserOf(fRow);
  TPlannerView* view = browser != nullptr ? browser->fPlannerView : nullptr;
  switch (command) {
    case kPlannerRowCommand:
      // Adding one row asks for the targets browser as well as the view; adding all rows asks for
      // the view alone.
      if (view != nullptr && fTargetsBrowser != nullptr) view->AddResultToTargets(fRow);
      return false;
    case kPlannerAllRowsCommand:
      if (view != nullptr) view->AddAllResultsToTargetsList();
      return true;
    default:
      return TPopupHelper::DoPopup(command);
  }
}

TTargetsListItemPopupHelper::TTargetsListItemPopupHelper(TTargetsListItem* row)
    : TPopupHelper(0, 1, nullptr), fRow(row) {}

void TTargetsListItemPopupHelper::BuildPopup(LMenu* menu) { BuildTwoEntries(menu, kRemoveOneItem, kRemoveAllItem); }

bool TTargetsListItemPopupHelper::DoPopup(SInt32 command) {
  if (fRow == nullptr) return true;
  // Fetched before any removal, while the row can still be asked for it.
  TDataBrowser* browser = fRow->GetDataBrowser();
  switch (command) {
    case kPlannerRowCommand:
      if (browser != nullptr) browser->RemoveItem(fRow);
      // The row may no longer exist once it is removed. Clearing the pointer makes a further
      // DoPopup stop at the null check above instead of reaching a dead row.
      fRow = nullptr;
      return false;
    case kPlannerAllRowsCommand:
      if (browser != nullptr) browser->RemoveAllRows();
      fRow = nullptr;
      return false;
    default:
      return TPopupHelper::DoPopup(command);
  }
}

// ---------------------------------------------------------------- ordering selections by key

TSelectionComparator TSelectionComparator::sComparator;

TSelectionComparator::~TSelectionComparator() = default;

SInt32 TSelectionComparator::Compare(const void* item1, const void* item2, UInt32, UInt32) const {
  // Each argument points to an array element that is itself a TSelection pointer, hence the double
  // indirection. A null element, or a null pointer in it, counts as key 0.
  const TSelection* a = item1 != nullptr ? *static_cast<TSelection* const*>(item1) : nullptr;
  const TSelection* b = item2 != nullptr ? *static_cast<TSelection* const*>(item2) : nullptr;
  const UInt32 keyA = a != nullptr ? a->GetKey(fSituation) : 0;
  const UInt32 keyB = b != nullptr ? b->GetKey(fSituation) : 0;
  // Keys 5 and 3 give 2; keys 3 and 5 wrap to 4294967294 unsigned, which reads as -2 when signed.
  return SInt32(keyA - keyB);
}

SInt32 TSelectionComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  const TSelection* a = item != nullptr ? *static_cast<TSelection* const*>(item) : nullptr;
  const UInt32 keyA = a != nullptr ? a->GetKey(fSituation) : 0;
  // The key is the bare number, not a selection, and is subtracted from the element's key so that
  // the sign means the same as in Compare.
  const UInt32 keyB = key != nullptr ? *static_cast<const UInt32*>(key) : 0;
  return SInt32(keyA - keyB);
}

// The copy keeps the same situation, so it derives keys as this one does; the situation must
// outlive both.
LComparator* TSelectionComparator::Clone() const { return new TSelectionComparator(fSituation); }
