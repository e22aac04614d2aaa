/*
 * Opens, fills and closes the window that edits one piece of equipment, and serves as the base of
 * the editors for particular kinds. EditItem picks the layout, links the controls and calls
 * HookupItem, which copies the item into the fields through the virtual Item2Fields; OK copies
 * them back through Fields2Item. The item is changed only at OK. A new item is already in the
 * user's list while it is edited, so OK has just its row to add, whereas Cancel must take it out
 * again. Open editors are kept in one shared list so that an equipment dialog can close its own.
 */
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "equipment/TEquipment.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/dialogs/TAccessoryEditors.h"
#include "equipment/dialogs/TBinocularDialog.h"
#include "equipment/dialogs/TCCDDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TEyepieceDialog.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/dialogs/TTelescopeDialog.h"
#include "equipment/dialogs/UEquipmentChanges.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "foundation/system/TMessage.h"
#include "framework/LTextEditView.h"
#include "framework/LUndoer.h"
#include "framework/UReanimator.h"
#include "render/LCommander.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/text/TEditFrameAttachment.h"

namespace {

constexpr MessageT kOK = 900, kCancel = 901;

// The constructor adds an editor and the destructor removes it, so the pointers in here belong to
// living objects. The list does not own them.
std::vector<TEditGenericEquipmentDialog*>& OpenEditors() {
  static std::vector<TEditGenericEquipmentDialog*> open;
  return open;
}

}  // namespace

TEditGenericEquipmentDialog::TEditGenericEquipmentDialog(LStream* stream) : LDialogBox(stream) {
  AddAttachment(new LUndoer);
  OpenEditors().push_back(this);
}

TEditGenericEquipmentDialog::~TEditGenericEquipmentDialog() {
  auto& open = OpenEditors();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

// Takes the kind of the item itself. CCD cameras and DSLRs share one editor class but have a
// layout each.
ResIDT TEditGenericEquipmentDialog::WindowOfKind(long kind) {
  switch (kind) {
    case kEquipmentKindTelescope: return TTelescopeDialog::kWindowID;
    case kEquipmentKindEyepiece: return TEyepieceDialog::kWindowID;
    case kEquipmentKindBarlow: return TBarlowDialog::kWindowID;
    case kEquipmentKindFocalReducer: return TFocalReducerDialog::kWindowID;
    case kEquipmentKindFinderscope: return TFinderscopeDialog::kWindowID;
    case kEquipmentKindBinoculars: return TBinocularDialog::kWindowID;
    case kEquipmentKindCCD: return TCCDDialog::kCCDWindowID;
    case kEquipmentKindDSLR: return TCCDDialog::kDSLRWindowID;
    // Filters and other items are edited with the common fields.
    default: return kWindowID;
  }
}

// Returns null when there is no item or when the layout does not yield an editor of this class;
// otherwise the editor is open and selected.
TEditGenericEquipmentDialog* TEditGenericEquipmentDialog::EditItem(TEquipment* item, bool isNew, long listKind,
                                                                   TEquipmentDialog* dialog) {
  if (item == nullptr) return nullptr;
  const ResIDT layout = WindowOfKind(item->GetEquipmentType());
  LWindow* window = LWindow::CreateLWindow(layout, LCommander::sTopCommander);
  auto* editor = dynamic_cast<TEditGenericEquipmentDialog*>(window);
  if (editor == nullptr) {
    // A window of some other class is thrown away. If none was created, deleting null does
    // nothing.
    delete window;
    return nullptr;
  }
  // Links the controls before the fields are filled, so values written by HookupItem can already
  // be reported to the editor. Subclasses with fields that depend on each other must allow for
  // that.
  UReanimator::LinkListenerToControls(editor, editor, layout);
  editor->HookupItem(item, listKind, isNew, dialog);
  if (dialog != nullptr) editor->SetSheetParent(dialog);
  editor->Show();
  editor->Select();
  return editor;
}

void TEditGenericEquipmentDialog::CloseEditorsOf(TEquipmentDialog* dialog) {
  // Works on a copy, because closing an editor can destroy it and its destructor then erases it
  // from the shared list, which would upset a loop over that list.
  const std::vector<TEditGenericEquipmentDialog*> open(OpenEditors());
  for (TEditGenericEquipmentDialog* editor : open)
    if (editor->fEquipmentDialog == dialog) {
      // Closing this way drops unsaved edits, and an item that was new is removed as well.
      editor->Cancel();
    }
}

void TEditGenericEquipmentDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  if (LPane* frame = FindPaneByID(kFramePane)) frame->AddAttachment(new TEditFrameAttachment);
}

void TEditGenericEquipmentDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  fIsNew = isNew;
  fItem = item;
  // The list kind matters only for taking a new item back in Cancel, so it is 0 for an existing
  // one.
  fListKind = isNew ? listKind : 0;
  fEquipmentDialog = dialog;
  // Reaches the subclass's version. A subclass that keeps its own typed pointer has to set it
  // before calling this method.
  Item2Fields();
}

void TEditGenericEquipmentDialog::Item2Fields() {
  // Each pane below is optional: a layout without it simply does not show that value.
  if (fItem == nullptr) return;
  if (LPane* name = FindPaneByID(kNamePane)) name->SetDescriptor(fItem->GetName());
  if (auto* notes = dynamic_cast<LTextEditView*>(FindPaneByID(kNotesPane))) {
    const std::string& text = fItem->GetNotes();
    notes->SetTextPtr(text.data(), SInt32(std::min<std::size_t>(text.size(), LTextEditView::kMaxLength)));
  }
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourPane))) {
    RGBColor colour;
    fItem->GetIndicatorColour(colour);
    // Showing the item's colour is no choice of the user's: nothing is told.
    const bool was = swatch->IsBroadcasting();
    swatch->StopBroadcasting();
    swatch->SetSwatchColor(colour);
    if (was) swatch->StartBroadcasting();
    swatch->AddListener(this);
  }
}

void TEditGenericEquipmentDialog::Fields2Item() {
  if (fItem == nullptr) return;
  if (LPane* name = FindPaneByID(kNamePane)) {
    Str255 text;
    name->GetDescriptor(text);
    fItem->SetName(LStr255(text));
  }
  if (auto* notes = dynamic_cast<LTextEditView*>(FindPaneByID(kNotesPane))) {
    SInt32 length = 0;
    const char* text = notes->GetTextPtr(&length);
    // A null or empty text clears the notes; the length is passed because the text is not taken to
    // end in a zero byte.
    fItem->SetNotes(text != nullptr && length > 0 ? std::string(text, std::size_t(length)) : std::string());
  }
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(FindPaneByID(kColourPane)))
    fItem->SetIndicatorColour(swatch->GetSwatchColor());
}

void TEditGenericEquipmentDialog::SetFieldNumber(PaneIDT id, double value, short decimals) {
  if (LPane* field = FindPaneByID(id)) field->SetDescriptor(UEquipmentTexts::Fixed(value, decimals));
}

// A missing pane gives 0.0, which looks like a typed 0, so callers that store the result check for
// the pane first. A text that is no number gives a NaN, which callers can tell apart.
double TEditGenericEquipmentDialog::GetFieldNumber(PaneIDT id) {
  LPane* field = FindPaneByID(id);
  if (field == nullptr) return 0.0;
  Str255 text;
  field->GetDescriptor(text);
  return UEquipmentTexts::ReadNumber(LStr255(text));
}

void TEditGenericEquipmentDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    // The two buttons end here and are not passed on to LDialogBox, so the window is closed just
    // once, by OK or Cancel.
    case kOK:
      OK();
      return;
    case kCancel:
      Cancel();
      return;
    default:
      LDialogBox::ListenToMessage(message);
      return;
  }
}

void TEditGenericEquipmentDialog::OK() {
  // Comes first, so that the row created and the listeners told below see the new values.
  Fields2Item();
  TEquipmentDialog* dialog = fEquipmentDialog;
  if (fItem != nullptr) {
    if (fIsNew) {
      // The row is added only if a dialog with a browser is there to show it; the change to the
      // lists is announced in either case.
      TDataBrowser* browser = dialog != nullptr ? dialog->GetDataBrowser() : nullptr;
      if (browser != nullptr)
        if (TGenericEquipmentItem* row = UEquipmentRows::CreateBrowserItem(fItem, dialog, false))
          browser->InsertItem(row, nullptr);
      UEquipmentChanges::ListsChanged();
    } else {
      // An existing item already has its place in the list, so it reports the change itself to
      // whoever listens to it.
      fItem->BroadcastMessage(TMessage(msg_FocalPointLensChanged));
    }
  }
  if (dialog != nullptr) dialog->SetChangedKind(dialog->GetKind());
  // Closing comes last, as the editor may be gone afterwards and its fields must not be used.
  DoClose();
}

void TEditGenericEquipmentDialog::Cancel() {
  // An existing item needs no undoing, because the fields have not been copied into it.
  if (fIsNew && fItem != nullptr) {
    // The list gets back what it held before New; the item goes.
    std::unique_ptr<TEquipment> taken = EquipmentLists::TakeFromUserList(fListKind, fItem);
    // The item is destroyed at the end of this block, when the unique_ptr goes; clearing the
    // pointer first keeps DoClose from meeting a dead item.
    fItem = nullptr;
  }
  DoClose();
}
