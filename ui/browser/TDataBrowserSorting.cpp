// TDataBrowser: the comparator, sorting, and deferring adjustment during bulk changes.

#include "ui/browser/TDataBrowser.h"

#include "foundation/containers/LArray.h"
#include "render/LWindow.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserItemComparator.h"

namespace {

// The caption shown while a sort runs (string list 10202, item 1).
void SortingCaptionText(LStr255& text) { text = LStr255(SInt16(10202), SInt16(1)); }

}  // namespace

// Deletes the old comparator only if it was owned and is being replaced, so passing the current
// one again merely updates the ownership flag. The array is told it doesn't own the comparator,
// which leaves deletion to the browser.
void TDataBrowser::SetComparator(TDataBrowserItemComparator* comparator, bool owned) {
  if (fOwnsComparator && fComparator != comparator) delete fComparator;
  fComparator = comparator;
  fOwnsComparator = comparator != nullptr && owned;
  fItems.SetComparator(comparator, false);
  if (comparator != nullptr) {
    comparator->SetDataBrowser(this);
    // During deferral the array stays unsorted; SetDeferAdjustment(false) turns sorting on later.
    if (!fDeferAdjustment) fItems.SetKeepSorted(true);
  } else {
    fItems.SetKeepSorted(false);
  }
}

// Wraps a sort in its progress display. The arrows pane is a static of LArray, set only for the
// duration of the sort. A return inside the passed lambda leaves just the lambda, so the pane is
// still cleared and the caption hidden.
template <class F>
void TDataBrowser::RunSort(F&& sort) {
  LArray::sSpinningArrowsPane = fSpinningArrows;
  if (fSortingCaption != nullptr) {
    LStr255 text;
    SortingCaptionText(text);
    fSortingCaption->SetDescriptor(text);
    fSortingCaption->Show();
    // Shown before the sort begins.
    fSortingCaption->UpdatePort();
  }
  sort();
  LArray::sSpinningArrowsPane = nullptr;
  if (fSortingCaption != nullptr) fSortingCaption->Hide();
}

void TDataBrowser::SetSortColumn(DataBrowserPropertyID column) {
  RunSort([&] {
    const TColumnInfo* info = FindColumn(column);
    // An unknown or unsortable column leaves the current sort column and row order as they were.
    if (info == nullptr || !info->fSortable) return;
    fSortColumn = column;
    ReSort(&fItems);
    if (fSelectedItem != nullptr) fSelectedItem->RevealItem(column, 2);
    RefreshWithHeader();
  });
}

void TDataBrowser::SetSortDirection(bool direction) {
  RunSort([&] {
    fSortDirection = direction;
    ReSort(&fItems);
    Refresh();
  });
}

// Sorts one level, then the children of its open containers. Keeping sorted is switched off around
// the explicit sort and restored only where it was on. Without a comparator nothing moves.
void TDataBrowser::ReSort(DataBrowserItemArray* rows) {
  if (rows == nullptr || fComparator == nullptr) return;
  // Marking the array unsorted: installing its comparator again forgets that it was sorted.
  const bool keep = rows->IsKeptSorted();
  rows->SetKeepSorted(false);
  rows->SetComparator(fComparator, false);
  rows->Sort();
  if (keep) rows->SetKeepSorted(true);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    // Children of closed containers keep their order.
    if (row != nullptr && row->IsExpanded()) ReSort(row->fChildren);
  }
}

// Calls don't nest: a second true is ignored, and the first false ends the deferral however many
// came before it.
void TDataBrowser::SetDeferAdjustment(bool defer) {
  if (defer == fDeferAdjustment) return;
  fDeferAdjustment = defer;
  if (defer) {
    if (fComparator != nullptr) fItems.SetKeepSorted(false);
    return;
  }
  // Without a disclosure column the depth is 0. The full redraw with the header happens only when
  // the depth changed.
  const SInt16 depth = fDisclosureColumn != 0 ? FindDeepestDisclosure(&fItems) : 0;
  if (depth != fDisclosureDepth) {
    fDisclosureDepth = depth;
    RefreshWithHeader();
  }
  AdjustImageSize(false);
  if (fComparator != nullptr) {
    fItems.SetComparator(fComparator, false);  // unsorted: rows were placed by index meanwhile
    fItems.SetKeepSorted(true);
  }
}
