#pragma once
// TEquipmentGroupItem: the heading of a group of equipment indicators in the indicator
// panel: one telescope's eyepieces and cameras (titled with the telescope's name), the
// finders or the binoculars. Its push button opens the equipment dialog on the page of the
// group's kind, with the telescope's editor for a telescope group (nothing happens while
// there is no dialog). Its open state is remembered like a user-indicator group's, under the
// telescope's name or the group's title.

#include "foundation/system/LListener.h"
#include "ui/browser/TGroupHeadingButton.h"

class TEquipment;

class TEquipmentGroupItem : public TGroupHeadingButton, public LListener {
 public:
  // kind: 1 telescope, 5 finderscopes, 8 binoculars; equipment: the telescope, or null.
  TEquipmentGroupItem(const LStr255& title, long kind, TEquipment* equipment);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void HandleNotification(SInt32 notification) override;
  void DoButtonClick() override;
  void ListenToMessage(const TMessage* message) override;

  // The telescope's name when there is one, else the group's title.
  LStr255 GetGroupName() const;
  long GetEquipmentKind() const { return fEquipmentKind; }
  TEquipment* GetEquipment() const { return fEquipment; }

 private:
  long fEquipmentKind;
  TEquipment* fEquipment;  // not owned
};
