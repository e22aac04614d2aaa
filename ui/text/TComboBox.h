#pragma once
// TComboBox: a one-line text field with a small pop-up menu button at its right end. Choosing
// an item puts its text into the field; typing into the field chooses the item with exactly
// that text (byte for byte, case-sensitive; the first of equal items), when there is one, and
// leaves the menu as it was otherwise. After every change the box broadcasts its value message
// with the chosen item's number, once. Made from layouts as 'Comb'.
//
// The field ('Edit') and the button ('PopU') are panes of the box's superview, placed over
// the box's frame: the field w - 22 pixels wide, the 20 x 20 button 3 pixels down at the
// right end. They join the superview when the box does (FinishCreate), and belong to it then.

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "render/LPane.h"

class LEditText;
class LPopupButton;

class TComboBox : public LPane, public LListener, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'Comb';
  static constexpr PaneIDT kEditID = 'Edit';
  static constexpr PaneIDT kPopupID = 'PopU';

  // The menu is the menu resource menuID's (an empty menu for 0).
  TComboBox(const SPaneInfo& info, MessageT valueMessage, ResIDT menuID, SInt16 textTraitsID = 0);
  // SPaneInfo; the control information (value message, value, minimum = the menu resource
  // id, maximum); a 16-bit integer; the text traits id (16 bits); a Pascal string; a 32-bit
  // and a 16-bit integer (only the value message, the menu id and the text traits are used).
  explicit TComboBox(LStream* stream);
  ~TComboBox() override;

  // The number of the chosen menu item.
  SInt32 GetValue() const override;
  // Chooses the item and puts its text into the field; broadcasts.
  void SetValue(SInt32 item) override;
  // The field's text.
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  // Puts the text into the field and chooses the item with that text, if any; broadcasts.
  void SetDescriptor(ConstStr255Param text) override;
  // Chooses the first item whose text is the text; with none the menu keeps its item.
  void SetPopup(ConstStr255Param text);
  void SelectAll();
  void ListenToMessage(const TMessage* message) override;

  LEditText* GetEditField() const { return fEditField; }
  LPopupButton* GetMenuButton() const { return fMenuButton; }
  SInt16 GetTextTraitsID() const { return fTextTraitsID; }
  MessageT GetValueMessage() const { return fValueMessage; }

  // Puts the field and the button into the box's superview (FinishCreate does it).
  void PlaceSubPanes();

 protected:
  void FinishCreateSelf() override;
  void BroadcastChange();

 private:
  void MakeSubPanes(ResIDT menuID);

  LEditText* fEditField = nullptr;
  LPopupButton* fMenuButton = nullptr;
  SInt16 fTextTraitsID = 0;
  MessageT fValueMessage = msg_Nothing;
  bool fPlaced = false;  // the sub-panes belong to the superview
};
