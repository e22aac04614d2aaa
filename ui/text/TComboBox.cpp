/*
 * Keeps an edit field and a pop-up button in step and reports each change as one value message.
 * Both sub-panes are made in the constructor, but they can join the superview only once the box
 * has one, which FinishCreateSelf relies on; until then the box owns them. Changes made by the
 * user arrive through ListenToMessage, changes by the program through SetValue and SetDescriptor.
 * Each path stops listening while it writes to a sub-pane, so that its own write does not come
 * back as a user's change.
 */
#include "ui/text/TComboBox.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/UKeyFilters.h"
#include "render/LView.h"

namespace {

constexpr SInt16 kButtonSize = 20;  // pixels
constexpr SInt16 kFieldGap = 22;    // the field leaves this much for the button

// The length bytes are compared first, so memcmp stays within both strings; two empty strings are
// equal.
bool SamePString(ConstStr255Param a, ConstStr255Param b) { return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0; }

}  // namespace

TComboBox::TComboBox(const SPaneInfo& info, MessageT valueMessage, ResIDT menuID, SInt16 textTraitsID)
    : LPane(info), fTextTraitsID(textTraitsID), fValueMessage(valueMessage) {
  MakeSubPanes(menuID);
}

TComboBox::TComboBox(LStream* stream) : LPane(stream) {
  ResIDT menuID = 0;
  if (stream != nullptr) {
    SControlInfo control;
    stream->ReadControlInfo(control);
    fValueMessage = control.valueMessage;
    menuID = ResIDT(control.minValue);
    // The two 16-bit values need 4 bytes; data that ends sooner leaves the text traits id at 0.
    if (stream->GetMarker() + 4 <= stream->GetLength()) {
      stream->ReadInt16();  // not used
      fTextTraitsID = stream->ReadInt16();
    }
    // A Pascal string, a 32-bit and a 16-bit integer follow, all unused.
  }
  // The sub-panes are made even without a stream, because the other methods use both pointers
  // unchecked.
  MakeSubPanes(menuID);
}

TComboBox::~TComboBox() {
  // Once placed, the sub-panes are the superview's.
  if (!fPlaced) {
    delete fEditField;
    delete fMenuButton;
  }
}

void TComboBox::MakeSubPanes(ResIDT menuID) {
  SDimension16 size;
  GetFrameSize(size);
  SPaneInfo field;
  field.paneID = kEditID;
  // A box 120 wide gets a field of 98; the button starts at 120 - 20 = 100, which leaves a gap of
  // 2.
  field.width = SInt16(size.width - kFieldGap);
  field.height = size.height;
  field.visible = field.enabled = 1;
  static const unsigned char kEmpty[1] = {0};
  fEditField = new LEditText(field, LCommander::sDefaultCommander, kEmpty, 255, kEditID);
  fEditField->SetKeyFilter(&UKeyFilters::PrintingCharField_TE);

  SPaneInfo button;
  button.paneID = kPopupID;
  button.width = button.height = kButtonSize;
  button.visible = button.enabled = 1;
  fMenuButton = new LPopupButton(button, kPopupID, menuID, LPopupButton::kControlPopupFixedWidthVariant, kEmpty, 1);

  fEditField->AddListener(this);
  fMenuButton->AddListener(this);
}

void TComboBox::FinishCreateSelf() { PlaceSubPanes(); }

void TComboBox::PlaceSubPanes() {
  LView* super = GetSuperView();
  // A repeated call does nothing, and a call before the box has a superview leaves fPlaced false,
  // so a later one can still place the panes.
  if (fPlaced || super == nullptr) return;
  SPoint32 at;
  GetFrameLocation(at);
  SDimension16 size;
  GetFrameSize(size);
  fEditField->PutInside(super);
  fEditField->PlaceInSuperImageAt(at.h, at.v);
  fMenuButton->PutInside(super);
  fMenuButton->PlaceInSuperImageAt(at.h + size.width - kButtonSize, at.v + 3);
  fPlaced = true;
}

SInt32 TComboBox::GetValue() const { return fMenuButton->GetValue(); }

void TComboBox::SetValue(SInt32 item) {
  StopListening();
  fMenuButton->SetValue(item);
  Str255 text;
  // The value is read back from the button, so the field shows the item the button really holds,
  // even if that is not the one asked for.
  fEditField->SetDescriptor(fMenuButton->GetMenuItemText(SInt16(fMenuButton->GetValue()), text));
  StartListening();
  BroadcastChange();
}

StringPtr TComboBox::GetDescriptor(Str255 outDescriptor) const { return fEditField->GetDescriptor(outDescriptor); }

void TComboBox::SetDescriptor(ConstStr255Param text) {
  if (text == nullptr) return;
  StopListening();
  fEditField->SetDescriptor(text);
  // SetPopup ends by listening again, so the field has to be written before this call.
  SetPopup(text);
  StartListening();
  BroadcastChange();
}

void TComboBox::SetPopup(ConstStr255Param text) {
  StopListening();
  Str255 itemText;
  // Menu items count from 1; the break makes the first of several equal items win.
  for (SInt16 item = 1; item <= fMenuButton->CountMenuItems(); ++item) {
    if (SamePString(fMenuButton->GetMenuItemText(item, itemText), text)) {
      fMenuButton->SetValue(item);
      break;
    }
  }
  StartListening();
}

void TComboBox::SelectAll() { fEditField->SelectAll(); }

void TComboBox::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  Str255 text;
  switch (message->GetMessage()) {
    case kEditID:  // the user changed the field's text
      // The field itself is not rewritten here; only the menu follows what was typed.
      SetPopup(fEditField->GetDescriptor(text));
      BroadcastChange();
      break;
    case kPopupID:  // the user chose a menu item
      StopListening();
      fEditField->SetDescriptor(fMenuButton->GetMenuItemText(SInt16(fMenuButton->GetValue()), text));
      StartListening();
      BroadcastChange();
      break;
    default:
      break;
  }
}

void TComboBox::BroadcastChange() {
  // A box whose value message is msg_Nothing stays silent.
  if (fValueMessage != msg_Nothing) BroadcastMessage(TMessage(fValueMessage, GetValue(), this));
}
