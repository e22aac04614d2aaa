/*
 * Runs the window that lists the user's equipment of one kind and lets the user add, edit and
 * delete it. The popup's value is the only record of the kind shown, and its message rebuilds
 * columns, comparator and rows from the user's list. Items belong to the lists and rows only point
 * at them, so an item is put into its list before an editor opens on it, and a deleted one is kept
 * alive. Button messages arrive in ListenToMessage and act on the selected row. GetInstance
 * creates the single window on demand, and the destructor records its bounds and closes what is
 * open over it.
 */
#include "equipment/dialogs/TEquipmentDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEquipmentCatalogue.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentComparator.h"
#include "equipment/dialogs/TEquipmentDataBaseDialog.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/dialogs/UEquipmentChanges.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/UStandardURLArgs.h"
#include "framework/LPopupButton.h"
#include "framework/UReanimator.h"
#include "framework/WindowPosition.h"
#include "render/LCommander.h"
#include "internet/UNetscape.h"
#include "internet/UWebAddresses.h"
#include "ui/browser/TDataBrowser.h"

// Not an owner: the constructor sets it and the destructor clears it, and GetInstance relies on
// that to learn whether creation succeeded.
TEquipmentDialog* TEquipmentDialog::sSingleInstance = nullptr;
// Supplies the record in which the window's bounds are kept. While it is null, or answers null,
// nothing is saved or restored.
TEquipmentDialog::PositionSource TEquipmentDialog::sSavedPositionSource = nullptr;

namespace {

constexpr SInt16 kURLStrings = 10031, kShopItem = 21;

using Column = TGenericEquipmentDialog::Column;
// A column whose last value is true needs a case in its kind's Describe. Without one its rows
// would be ordered by identity, whatever the column shows; 'InCo' and 'Note' are false for that
// reason.
constexpr Column kTelescopeColumns[] = {
    {'Name', 1, 50, 300, 220, true}, {'Aper', 3, 50, 100, 70, true},   {'FocR', 4, 50, 100, 60, true},
    {'FocL', 6, 50, 100, 100, true}, {'TTyp', 5, 50, 200, 130, true},  {'Moun', 23, 50, 200, 130, true},
    {'Dawe', 9, 50, 100, 100, true}, {'MagR', 10, 50, 300, 110, true}, {'LimM', 11, 50, 100, 90, true},
    {'Note', 2, 50, 2000, 400, false}};
constexpr Column kEyepieceColumns[] = {{'Name', 1, 50, 300, 140, true},  {'FocL', 6, 50, 100, 100, true},
                                       {'AppF', 7, 50, 100, 100, true},  {'BarS', 12, 50, 100, 100, true},
                                       {'EyeT', 13, 50, 200, 130, true}, {'InCo', 0, 40, 40, 40, false},
                                       {'Note', 2, 50, 2000, 400, false}};
constexpr Column kBarlowColumns[] = {
    {'Name', 1, 50, 300, 140, true}, {'Magn', 8, 50, 100, 100, true}, {'Note', 2, 50, 2000, 400, false}};
constexpr Column kReducerColumns[] = {
    {'Name', 1, 50, 300, 140, true}, {'FoRe', 21, 50, 100, 100, true}, {'Note', 2, 50, 2000, 400, false}};
constexpr Column kFinderColumns[] = {{'Name', 1, 50, 300, 140, true}, {'fKin', 22, 20, 150, 100, false},
                                     {'fovC', 14, 20, 150, 100, true}, {'InCo', 0, 40, 40, 40, false},
                                     {'Note', 2, 50, 2000, 400, false}};
constexpr Column kCameraColumns[] = {{'Name', 1, 50, 300, 140, true}, {'imAr', 18, 50, 200, 110, true},
                                     {'piAr', 19, 50, 250, 180, true}, {'CoBW', 20, 50, 100, 70, true},
                                     {'InCo', 0, 40, 40, 40, false},   {'Note', 2, 50, 2000, 400, false}};
constexpr Column kBinocularColumns[] = {{'Name', 1, 50, 300, 140, true},  {'poAp', 15, 50, 100, 60, true},
                                        {'fovC', 14, 20, 150, 100, true}, {'FieF', 16, 50, 200, 170, true},
                                        {'Exit', 17, 50, 100, 70, true},  {'InCo', 0, 40, 40, 40, false},
                                        {'Note', 2, 50, 2000, 400, false}};
constexpr Column kPlainColumns[] = {{'Name', 1, 50, 300, 140, true}, {'Note', 2, 50, 2000, 400, false}};

template <std::size_t N>
std::pair<const Column*, std::size_t> Table(const Column (&columns)[N]) {
  return {columns, N};
}

// Must stay in step with ComparatorOfKind, since the columns offered for sorting here are the ones
// described there. Kind 0, the answer when there is no popup, gets the plain name and notes.
std::pair<const Column*, std::size_t> ColumnsOfKind(long kind) {
  switch (kind) {
    case kEquipmentKindTelescope: return Table(kTelescopeColumns);
    case kEquipmentKindEyepiece: return Table(kEyepieceColumns);
    case kEquipmentKindBarlow: return Table(kBarlowColumns);
    case kEquipmentKindFocalReducer: return Table(kReducerColumns);
    case kEquipmentKindFinderscope: return Table(kFinderColumns);
    case kEquipmentKindCCD:
    case kEquipmentKindDSLR: return Table(kCameraColumns);
    case kEquipmentKindBinoculars: return Table(kBinocularColumns);
    default: return Table(kPlainColumns);
  }
}

// Makes a new comparator on each call; the caller passes it straight to the browser and keeps no
// pointer.
TEquipmentComparator* ComparatorOfKind(long kind) {
  switch (kind) {
    case kEquipmentKindTelescope: return new TTelescopeItemComparator;
    case kEquipmentKindEyepiece: return new TEyepieceItemComparator;
    case kEquipmentKindBarlow: return new TBarlowItemComparator;
    case kEquipmentKindFocalReducer: return new TFocalReducerItemComparator;
    case kEquipmentKindFinderscope: return new TFinderscopeItemComparator;
    case kEquipmentKindCCD:
    case kEquipmentKindDSLR: return new TCCDItemComparator;
    case kEquipmentKindBinoculars: return new TBinocularItemComparator;
    default: return new TEquipmentComparator;
  }
}

// Items deleted from a list stay alive until the program ends: rows of other windows, the
// indicators until they are rebuilt and the devices linked to them may still point at them.
std::vector<std::unique_ptr<TEquipment>>& DeletedItems() {
  static std::vector<std::unique_ptr<TEquipment>> deleted;
  return deleted;
}

}  // namespace

TEquipmentDialog::TEquipmentDialog(LStream* stream) : TGenericEquipmentDialog(stream) { sSingleInstance = this; }

TEquipmentDialog::~TEquipmentDialog() {
  // The bounds are read first, while the window still has its content.
  WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  if (saved != nullptr) {
    Rect bounds;
    GetContentRect(bounds);
    saved->fRect.top = bounds.top;
    saved->fRect.left = bounds.left;
    saved->fRect.bottom = bounds.bottom;
    saved->fRect.right = bounds.right;
    saved->fSaved = false;
  }
  // The catalogue sheet goes with the dialog it adds to.
  if (TEquipmentDataBaseDialog* sheet = TEquipmentDataBaseDialog::sSingleInstance;
      sheet != nullptr && sheet->GetSheetParent() == this)
    delete sheet;
  // Open editors hold a pointer to this dialog, so they have to go before it does. Closing them as
  // Cancel also takes an unconfirmed new item out of its list.
  TEditGenericEquipmentDialog::CloseEditorsOf(this);
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

// Creates the window at the first call and returns the same one while it exists. Linking the
// controls and restoring the position happen only on creation, so a further call does not move an
// open window.
TEquipmentDialog* TEquipmentDialog::GetInstance() {
  if (sSingleInstance == nullptr) {
    LWindow* window = LWindow::CreateLWindow(kWindowID, LCommander::sTopCommander);
    // A layout may make a window of some other class, which is discarded. The right class has
    // already registered itself in its constructor, so the next test looks at sSingleInstance and
    // not at the window.
    if (window != nullptr && dynamic_cast<TEquipmentDialog*>(window) == nullptr) delete window;
    if (sSingleInstance == nullptr) return nullptr;
    UReanimator::LinkListenerToControls(sSingleInstance, sSingleInstance, kWindowID);
    sSingleInstance->RestorePosition();
  }
  return sSingleInstance;
}

void TEquipmentDialog::RestorePosition() {
  const WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  if (saved == nullptr) return;
  const QDRect& r = saved->fRect;
  // Top and left both at the marker mean that no position was recorded, and the layout's own place
  // stands.
  if (r.top == WindowPosition::kEmptyTopLeft && r.left == WindowPosition::kEmptyTopLeft) return;
  // Position and size are treated apart: the window is moved even when the size below turns out to
  // be unusable.
  DoSetPosition(Point{r.top, r.left});
  const SInt16 width = SInt16(r.right - r.left), height = SInt16(r.bottom - r.top);
  // For example top 40, left 60, bottom 39, right 59 gives -1 by -1: the window moves to the
  // recorded corner and keeps the size of its layout.
  if (width == -1 && height == -1) return;
  // A record cut down to nothing by its screen says nothing of the size.
  if (width > 0 && height > 0) ResizeWindowTo(width, height);
}

void TEquipmentDialog::FinishCreateSelf() {
  fKindPopup = dynamic_cast<LPopupButton*>(FindPaneByID(kKindPopup));
  if (fKindPopup != nullptr) fKindPopup->AddListener(this);
  // Must come before AddEquipmentRecords, which does nothing without a browser.
  FindBrowser();
  // Typed keys are then matched through the comparator's CompareRowToKey, in the current sort
  // column.
  if (fDataBrowser != nullptr) fDataBrowser->fTypeAheadEnabled = true;
  // Each button is optional: one that the layout lacks, or that is no control, is passed over.
  for (PaneIDT id : {kNewButton, kEditButton, kDeleteButton, kShopButton})
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->AddListener(this);
  // Without the edition's features the button is hidden and never listened to. UpdateButtons
  // recognises it later by its visible state.
  if (auto* add = dynamic_cast<LControl*>(FindPaneByID(kAddButton))) {
    const TProduct* edition = TProduct::GetProduct(1);
    if (edition != nullptr && edition->HasCobaltFeatures())
      add->AddListener(this);
    else
      add->Hide();
  }
  AddEquipmentRecords();
  TGenericEquipmentDialog::FinishCreateSelf();
}

long TEquipmentDialog::GetKind() const { return fKindPopup != nullptr ? fKindPopup->GetValue() : 0; }

void TEquipmentDialog::SetKind(long kind) {
  // The popup tells of the change, and the rows of the new kind are built then.
  if (fKindPopup != nullptr) fKindPopup->SetValue(SInt32(kind));
}

// Rebuilds the browser from nothing: columns, sort order, comparator, then one row per item of the
// user's list. It runs on creation and on each message from the popup.
void TEquipmentDialog::AddEquipmentRecords() {
  if (fDataBrowser == nullptr) return;
  EmptyBrowser();
  const long kind = GetKind();
  const auto [columns, count] = ColumnsOfKind(kind);
  AddColumns(columns, count);
  // The sort always returns to the name, unreversed, because the former column may not exist for
  // the new kind: 'Dawe', for example, is found only among telescopes. Column and direction come
  // before the comparator, which reads the column when it compares.
  fDataBrowser->SetSortDirection(false);
  fDataBrowser->SetSortColumn('Name');
  fDataBrowser->SetComparator(ComparatorOfKind(kind), true);
  // The list hands out const items, but a row must be able to open its item for editing, hence the
  // cast. An item for which no row is made is skipped.
  for (const TEquipment* item : EquipmentLists::UserList(kind))
    if (TGenericEquipmentItem* row = UEquipmentRows::CreateBrowserItem(const_cast<TEquipment*>(item), this, false))
      fDataBrowser->InsertItem(row, nullptr);
  // Only telescope rows can be opened to show others beneath them; 0 removes the disclosure column
  // left by a telescope page.
  fDataBrowser->SetDisclosureColumn(kind == kEquipmentKindTelescope ? 'Name' : 0);
  ResumeBrowser();
  // The old selection went with the old rows, and the kind decides about the catalogue button, so
  // the buttons are set again.
  UpdateButtons();
}

void TEquipmentDialog::UpdateButtons() {
  TDataBrowserItem* selected = fDataBrowser != nullptr ? fDataBrowser->GetSelectedItem() : nullptr;
  const TEquipment* item = UEquipmentRows::EquipmentOf(selected);
  const long kind = GetKind();
  // Panes missing from the layout are ignored, so the rules below need no checks of their own.
  const auto enable = [this](PaneIDT id, bool on) {
    if (LPane* pane = FindPaneByID(id)) on ? pane->Enable() : pane->Disable();
  };
  enable(kEditButton, item != nullptr);
  // An eyepiece listed under a telescope is not the telescope page's to delete.
  enable(kDeleteButton,
         item != nullptr && !(kind == kEquipmentKindTelescope && item->GetEquipmentType() != kEquipmentKindTelescope));
  // A button hidden for the edition stays as it is; one merely in a hidden window is set.
  if (LPane* add = FindPaneByID(kAddButton); add != nullptr && add->GetVisibleState() != triState_Off)
    enable(kAddButton, kind >= 1 && kind <= 8 && EquipmentCatalogue::CatalogueSize(kind) > 0);
}

void TEquipmentDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TDataBrowserItem* selected = fDataBrowser != nullptr ? fDataBrowser->GetSelectedItem() : nullptr;
  // A row without an item counts as no selection, so the cases below can pass its equipment on
  // without testing it.
  if (UEquipmentRows::EquipmentOf(selected) == nullptr) selected = nullptr;
  switch (message->GetMessage()) {
    case kNewButton:
      NewItem();
      return;
    case kEditButton:
      // Passed as not new and with list 0, so that Cancel in the editor leaves the item in its
      // list.
      if (selected != nullptr)
        TEditGenericEquipmentDialog::EditItem(UEquipmentRows::EquipmentOf(selected), false, 0, this);
      return;
    case kDeleteButton:
      // The rule on what may be deleted lives in UpdateButtons. Asking the button's state applies
      // it to a message that did not come from a click as well.
      if (selected != nullptr && FindPaneByID(kDeleteButton) != nullptr && FindPaneByID(kDeleteButton)->IsEnabledSelf())
        DeleteItem(selected);
      return;
    case kDoneButton:
      // Done clears the changed kind that deleting or adding from the catalogue had set. The
      // selection is dropped before the window closes, and nothing is touched after DoClose.
      fChangedKind = 0;
      if (selected != nullptr) fDataBrowser->DeselectItem(selected);
      DoClose();
      return;
    case kAddButton:
      OpenCatalogue();
      return;
    case kShopButton:
      OpenWebPage();
      return;
    case kKindPopup:
      AddEquipmentRecords();
      return;
    default:
      TGenericEquipmentDialog::ListenToMessage(message);
      return;
  }
}

// Puts a default item at the end of the user's list and opens the editor on it. No row is inserted
// here: the editor does that on OK, and on Cancel takes the item out again.
void TEquipmentDialog::NewItem() {
  const long kind = GetKind();
  // Also stops kind 0, the value when the layout has no popup.
  if (kind < kEquipmentKindTelescope || kind > kEquipmentKindFilters) return;
  // The kind's defaults (a telescope of 200 mm at f/10 on an equatorial mount, a 25 mm
  // eyepiece of 50 degrees ...), named with the text for a new item.
  std::unique_ptr<TEquipment> made = EquipmentLists::CreateDefaultItem(kind);
  // Noted before the move, after which made is empty; the list owns the item from then on.
  TEquipment* item = made.get();
  std::vector<std::unique_ptr<TEquipment>> one;
  one.push_back(std::move(made));
  // The append has to precede the editor, which expects a new item to be the last one of the list
  // it is given.
  EquipmentLists::AppendToUserList(kind, std::move(one));
  TEditGenericEquipmentDialog::EditItem(item, true, kind, this);
}

void TEquipmentDialog::DeleteItem(TDataBrowserItem* row) {
  // The item is read before its row is removed, since the row must not be used afterwards.
  TEquipment* item = UEquipmentRows::EquipmentOf(row);
  const long kind = GetKind();
  fChangedKind = kind;
  fDataBrowser->RemoveItem(row);
  // The item leaves its list but lives on; the catalogue keeps its own items.
  if (item != nullptr && item->GetEquipmentType() == kind)
    if (std::unique_ptr<TEquipment> taken = EquipmentLists::TakeFromUserList(kind, item))
      DeletedItems().push_back(std::move(taken));
  // Told only after the item has left its list, so indicators rebuilt from the lists no longer
  // include it.
  UEquipmentChanges::ListsChanged();
  UpdateButtons();
}

// Opens the catalogue sheet, or brings the existing one forward with the kind's name brought up to
// date. Creating and linking are done once for each sheet.
void TEquipmentDialog::OpenCatalogue() {
  TEquipmentDataBaseDialog* sheet = TEquipmentDataBaseDialog::sSingleInstance;
  if (sheet == nullptr) {
    LWindow* window = LWindow::CreateLWindow(TEquipmentDataBaseDialog::kWindowID, LCommander::sTopCommander);
    if (window != nullptr && dynamic_cast<TEquipmentDataBaseDialog*>(window) == nullptr) delete window;
    // The sheet's constructor sets this pointer, so null here means that no sheet of the right
    // class was made.
    sheet = TEquipmentDataBaseDialog::sSingleInstance;
    if (sheet == nullptr) return;
    UReanimator::LinkListenerToControls(sheet, sheet, TEquipmentDataBaseDialog::kWindowID);
  }
  LPane* kindText = sheet->FindPaneByID(TEquipmentDataBaseDialog::kKindTextPane);
  // Both panes are required. Deleting the sheet also clears its single-instance pointer, so the
  // next attempt starts afresh.
  if (kindText == nullptr || sheet->GetDataBrowser() == nullptr) {
    delete sheet;
    return;
  }
  Str255 name;
  // A length byte of 0 is an empty Pascal string, so without a popup the sheet's text is blank and
  // not leftover memory.
  name[0] = 0;
  if (fKindPopup != nullptr) fKindPopup->GetMenuItemText(SInt16(GetKind()), name);
  kindText->SetDescriptor(name);
  // Must precede Show, because showing fills the sheet from the kind of its sheet parent.
  sheet->SetSheetParent(this);
  sheet->Show();
  sheet->Select();
}

void TEquipmentDialog::OpenWebPage() {
  // Without a connection object the button does nothing.
  if (gInternetConnection == nullptr) return;
  LStr255 url(kURLStrings, kShopItem);
  LStr255 kind;
  // The kind goes into the template as its number, for argument 1; the standard arguments are
  // filled in afterwards. The check below must see the finished address, since replacing can
  // change it.
  kind.Assign(GetKind());
  url.ReplaceArg(1, kind);
  UStandardURLArgs::Replace(url);
  // Only a web page of the template opens: another scheme a changed template names is refused.
  if (UWebAddresses::Decide(ToStdString(url)) != UWebAddresses::Decision::kOpen) return;
  gInternetConnection->OpenURL(url);
}

// The kind is set before the window is shown, so it appears with the right rows. The result tells
// only whether there is a dialog: it is true even if EditItem opens no editor. A null item just
// shows the list.
bool OpenEquipmentDialog(long kind, TEquipment* item) {
  TEquipmentDialog* dialog = TEquipmentDialog::GetInstance();
  if (dialog == nullptr) return false;
  dialog->SetKind(kind);
  dialog->Show();
  dialog->Select();
  if (item != nullptr) TEditGenericEquipmentDialog::EditItem(item, false, 0, dialog);
  return true;
}
