// TDataBrowser: the one selected row, and shown-row numbers.

#include "ui/browser/TDataBrowser.h"

// With a row selected this also ends an edit in progress; with none selected SelectItem returns at
// its first test and the edit goes on.
void TDataBrowser::DeselectAllItems() { SelectItem(nullptr); }

void TDataBrowser::SelectAllItems() { SelectFirstItem(); }

// Selecting the row that is already selected does nothing: no notification, no redraw, and an open
// edit stays open. Otherwise the edit ends while the old row is still the selected one, and the
// old row hears of its deselection before the new one hears of its selection.
void TDataBrowser::SelectItem(TDataBrowserItem* item) {
  if (item == fSelectedItem) return;
  StopEditing();
  DeselectItem(fSelectedItem);
  if (item == nullptr) return;
  fSelectedItem = item;
  item->HandleNotification(TDataBrowserItem::kNotifySelected);
  UpdateItem(item, nullptr, 0);
}

// Clears the field before notifying, so a row that asks for the selection from its handler finds
// none. A row that isn't the selected one is ignored.
void TDataBrowser::DeselectItem(TDataBrowserItem* item) {
  if (item == nullptr || item != fSelectedItem) return;
  fSelectedItem = nullptr;
  item->HandleNotification(TDataBrowserItem::kNotifyDeselected);
  UpdateItem(item, nullptr, 0);
}

// Counts rows depth first, a container before its children, with one counter running through all
// levels. With A open over A1 and A2, followed by B, looking for B counts 1, 2, 3 and returns true
// at 4. When the result is false the counter holds only the number of rows passed.
bool TDataBrowser::FindShownRowNumber(DataBrowserItemArray* rows, const TDataBrowserItem* item, SInt32& counter) const {
  if (rows == nullptr) return false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    ++counter;
    if (row == item) return true;
    if (fDisclosureColumn != 0 && row->IsExpanded() && FindShownRowNumber(row->fChildren, item, counter)) return true;
  }
  return false;
}

// Gives 0 for no selection and also for a selected row hidden inside a closed container.
SInt32 TDataBrowser::GetSelectedRow() const {
  if (fSelectedItem == nullptr) return 0;
  SInt32 counter = 0;
  return FindShownRowNumber(const_cast<DataBrowserItemArray*>(&fItems), fSelectedItem, counter) ? counter : 0;
}

// The inverse of FindShownRowNumber, so both must walk in the same order. The counter must start
// at 0.
TDataBrowserItem* TDataBrowser::FindShownRow(DataBrowserItemArray* rows, SInt32 wanted, SInt32& counter) {
  if (rows == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    if (++counter == wanted) return row;
    if (row->IsExpanded()) {
      if (TDataBrowserItem* hit = FindShownRow(row->fChildren, wanted, counter)) return hit;
    }
  }
  return nullptr;
}

TDataBrowserItem* TDataBrowser::GetShownRow(SInt32 rowNumber) {
  if (rowNumber < 1) return nullptr;
  if (fDisclosureColumn == 0) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(rowNumber, row);
    return row;
  }
  SInt32 counter = 0;
  return FindShownRow(&fItems, rowNumber, counter);
}

// The old selection goes first, so a number outside the shown rows leaves nothing selected.
void TDataBrowser::SetSelectedRow(SInt32 rowNumber) {
  DeselectAllItems();
  if (TDataBrowserItem* row = GetShownRow(rowNumber)) SelectItem(row);
}

void TDataBrowser::SelectFirstItem() {
  TDataBrowserItem* first = nullptr;
  if (fItems.FetchItemAt(1, first)) SelectItem(first);
}

void TDataBrowser::SelectLastItem() {
  TDataBrowserItem* last = nullptr;
  if (!fItems.FetchItemAt(LArray::index_Last, last) || last == nullptr) return;
  // One level only: the last child of an open last container.
  if (last->IsExpanded() && last->GetNumberOfChildren() > 0) last = last->GetChild(ArrayIndexT(last->GetNumberOfChildren()));
  SelectItem(last);
}
