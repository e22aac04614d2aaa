/*
 * Fills a sheet with the catalogue of the equipment dialog's current kind and, on OK, copies the
 * selected item into the user's list. The rows are built when the sheet is shown, from the kind
 * its sheet parent reports, so the parent must be set before Show. The parent found then is kept
 * and used on OK, when the new row goes into its browser. Catalogue items are only borrowed by the
 * rows here; what the user's list receives is a separate copy.
 */
#include "equipment/dialogs/TEquipmentDataBaseDialog.h"

#include <utility>
#include <vector>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEquipmentComparator.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/dialogs/UEquipmentChanges.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "ui/browser/TDataBrowser.h"

// Set by the constructor and cleared by the destructor. The equipment dialog finds the sheet
// through this pointer, both just after creating it and when it closes.
TEquipmentDataBaseDialog* TEquipmentDataBaseDialog::sSingleInstance = nullptr;

namespace {

using Column = TGenericEquipmentDialog::Column;
// The last value of an entry is true only in the tables of kinds that get a comparator below, and
// there only for columns its Describe answers. Telescopes, eyepieces, cameras and binoculars have
// no comparator here, so theirs are all false.
constexpr Column kTelescopeColumns[] = {{'Name', 1, 50, 300, 220, false},
                                        {'Aper', 3, 50, 100, 80, false},
                                        {'FocR', 4, 50, 100, 60, false},
                                        {'FocL', 6, 50, 100, 100, false},
                                        {'TTyp', 5, 50, 300, 220, false}};
constexpr Column kEyepieceColumns[] = {{'Name', 1, 50, 300, 140, false},
                                       {'FocL', 6, 50, 100, 100, false},
                                       {'AppF', 7, 50, 100, 100, false},
                                       {'BarS', 12, 50, 100, 100, false}};
constexpr Column kBarlowColumns[] = {
    {'Name', 1, 50, 300, 140, true}, {'Magn', 8, 50, 100, 100, true}, {'Note', 2, 50, 2000, 400, false}};
constexpr Column kReducerColumns[] = {
    {'Name', 1, 50, 300, 140, true}, {'FoRe', 21, 50, 100, 100, true}, {'Note', 2, 50, 2000, 400, false}};
constexpr Column kFinderColumns[] = {{'Name', 1, 50, 300, 140, true}, {'fKin', 22, 20, 150, 100, false},
                                     {'fovC', 14, 20, 150, 100, true}, {'InCo', 0, 40, 40, 40, false},
                                     {'Note', 2, 50, 2000, 400, false}};
constexpr Column kCCDColumns[] = {{'Name', 1, 50, 300, 140, false}, {'imAr', 18, 50, 200, 110, false},
                                  {'piAr', 19, 50, 250, 180, false}, {'CoBW', 20, 50, 100, 80, false},
                                  {'CCYo', 29, 50, 120, 100, false}, {'CCar', 27, 50, 200, 110, false},
                                  {'CCfo', 28, 50, 250, 180, false}};
constexpr Column kDSLRColumns[] = {{'Name', 1, 50, 300, 140, false},
                                   {'imAr', 18, 50, 200, 110, false},
                                   {'piAr', 19, 50, 250, 180, false},
                                   {'CoBW', 20, 50, 100, 80, false}};
constexpr Column kBinocularColumns[] = {{'Name', 1, 60, 300, 140, false},
                                        {'poAp', 15, 40, 150, 100, false},
                                        {'Aper', 3, 40, 150, 100, false},
                                        {'FieF', 16, 50, 200, 120, false}};

// The count comes from the array's type, so adding a column needs no second edit. The pointer
// stays valid because the tables are constants of the whole program.
template <std::size_t N>
std::pair<const Column*, std::size_t> Table(const Column (&columns)[N]) {
  return {columns, N};
}

// The result holds borrowed pointers in list order. The list remains the owner and must keep its
// items while the pointers are in use.
template <class T>
std::vector<TEquipment*> Items(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<TEquipment*> items;
  for (const auto& item : list) items.push_back(item.get());
  return items;
}

}  // namespace

TEquipmentDataBaseDialog::TEquipmentDataBaseDialog(LStream* stream) : TGenericEquipmentDialog(stream) {
  sSingleInstance = this;
}

TEquipmentDataBaseDialog::~TEquipmentDataBaseDialog() {
  // The test leaves the pointer alone if a later sheet has already taken it over.
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

void TEquipmentDataBaseDialog::FinishCreateSelf() {
  // The browser is looked up first, so that fDataBrowser is set when the inherited step runs.
  FindBrowser();
  TGenericEquipmentDialog::FinishCreateSelf();
}

void TEquipmentDataBaseDialog::ShowSelf() {
  TGenericEquipmentDialog::ShowSelf();
  // Filling waits until now because the sheet parent, whose kind chooses the catalogue, is set
  // only after the sheet has been created.
  AddEquipmentRecords();
}

void TEquipmentDataBaseDialog::AddEquipmentRecords() {
  // This is the only early way out, and it comes before EmptyBrowser, so ResumeBrowser always
  // follows the emptying.
  if (fDataBrowser == nullptr) return;
  EmptyBrowser();
  // A parent that is no equipment dialog gives null and kind 0, which ends in the default case
  // with no columns and no rows.
  fEquipmentDialog = dynamic_cast<TEquipmentDialog*>(GetSheetParent());
  const long kind = fEquipmentDialog != nullptr ? fEquipmentDialog->GetKind() : 0;
  std::pair<const Column*, std::size_t> columns{nullptr, 0};
  TEquipmentComparator* comparator = nullptr;
  std::vector<TEquipment*> items;
  // Chooses the row builder below. The kinds that clear it are exactly those that set a
  // comparator, so sorted lists have user rows and unsorted ones catalogue rows.
  bool catalogueRows = true;
  switch (kind) {
    case kEquipmentKindTelescope:
      columns = Table(kTelescopeColumns);
      items = Items(TTelescope::sTelescopesDB);
      break;
    case kEquipmentKindEyepiece:
      columns = Table(kEyepieceColumns);
      items = Items(TEyepiece::sEyepiecesDB);
      break;
    case kEquipmentKindBarlow:
      columns = Table(kBarlowColumns);
      comparator = new TBarlowItemComparator;
      items = Items(TBarlow::sBarlowsDB);
      catalogueRows = false;
      break;
    case kEquipmentKindFocalReducer:
      columns = Table(kReducerColumns);
      comparator = new TFocalReducerItemComparator;
      items = Items(TFocalReducer::sFocalReducersDB);
      catalogueRows = false;
      break;
    case kEquipmentKindFinderscope:
      columns = Table(kFinderColumns);
      comparator = new TFinderscopeItemComparator;
      items = Items(TFinderscope::sFinderscopesDB);
      catalogueRows = false;
      break;
    case kEquipmentKindCCD:
      columns = Table(kCCDColumns);
      items = Items(TCCD::sCCDsDB);
      break;
    case kEquipmentKindDSLR:
      columns = Table(kDSLRColumns);
      items = Items(TDSLR::sDSLRsDB);
      break;
    case kEquipmentKindBinoculars:
      columns = Table(kBinocularColumns);
      items = Items(TBinoculars::sBinocularsDB);
      break;
    default:
      break;  // no catalogue of this kind
  }
  AddColumns(columns.first, columns.second);
  // Direction and column are set before the comparator, which reads the sort column from the
  // browser each time it compares two rows.
  if (comparator != nullptr) {
    fDataBrowser->SetSortDirection(false);
    fDataBrowser->SetSortColumn('Name');
    fDataBrowser->SetComparator(comparator, true);
  } else {
    // Removes the comparator of an earlier filling, which would otherwise disturb the catalogue
    // order.
    fDataBrowser->SetComparator(nullptr, false);
  }
  for (TEquipment* item : items) {
    TGenericEquipmentItem* row = catalogueRows ? UEquipmentRows::CreateBrowserItemDB(item, this, false)
                                               : UEquipmentRows::CreateBrowserItem(item, this, false);
    if (row != nullptr) fDataBrowser->InsertItem(row, nullptr);
  }
  ResumeBrowser();
}

// Any selected row enables OK; whether the row has an item is checked again when OK arrives.
void TEquipmentDataBaseDialog::UpdateButtons() {
  if (auto* ok = dynamic_cast<LControl*>(FindPaneByID(kOKButton)))
    fDataBrowser != nullptr && fDataBrowser->GetSelectedItem() != nullptr ? ok->Enable() : ok->Disable();
}

void TEquipmentDataBaseDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TDataBrowserItem* selected = fDataBrowser != nullptr ? fDataBrowser->GetSelectedItem() : nullptr;
  TEquipment* item = UEquipmentRows::EquipmentOf(selected);
  switch (message->GetMessage()) {
    case kOKButton:
      if (item != nullptr) {
        TEquipmentDialog* dialog = fEquipmentDialog;
        // The kind is taken from the item itself, and the range test keeps kinds without a user
        // list from reaching the append.
        const long kind = item->GetEquipmentType();
        if (dialog != nullptr && kind >= kEquipmentKindTelescope && kind <= kEquipmentKindFilters) {
          // The user's own copy: editing it later leaves the catalogue as it was.
          std::unique_ptr<TEquipment> copy = EquipmentLists::CopyItem(*item);
          // The address is noted before the move, which leaves copy empty. The item itself does
          // not move, so the pointer stays good once the list owns it.
          TEquipment* added = copy.get();
          std::vector<std::unique_ptr<TEquipment>> one;
          one.push_back(std::move(copy));
          EquipmentLists::AppendToUserList(kind, std::move(one));
          // The row is built on the copy, not on the catalogue's item, so editing that row changes
          // only the user's equipment.
          if (TDataBrowser* browser = dialog->GetDataBrowser())
            if (TGenericEquipmentItem* row = UEquipmentRows::CreateBrowserItem(added, dialog, false))
              browser->InsertItem(row, nullptr);
          // Sent after the append, so that listeners rebuilding from the lists find the new item.
          UEquipmentChanges::ListsChanged();
          dialog->SetChangedKind(dialog->GetKind());
        }
        fDataBrowser->DeselectItem(selected);
      }
      // Closing comes last and is followed by a return, because it deletes the sheet and no member
      // may be used afterwards.
      DoClose();
      return;
    case kCancelButton:
      if (selected != nullptr) fDataBrowser->DeselectItem(selected);
      DoClose();
      return;
    default:
      TGenericEquipmentDialog::ListenToMessage(message);
      return;
  }
}
