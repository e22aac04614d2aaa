#pragma once
// TEquipmentIndicatorItem: the row of an indicator made from the user's equipment: a
// finder or binoculars, and the base of the eyepiece and camera rows. A click on its colour
// swatch or a double click opens the equipment dialog on the page of the row's kind with
// the item's editor (nothing happens while there is no dialog). The row listens to its
// equipment item and redraws when the item's Barlow lens or focal reducer changes (4552).

#include "foundation/system/LListener.h"
#include "indicators/TIndicatorItem.h"

class TEquipmentIndicator;

// Kinds of equipment, as the equipment dialog's kind popup numbers them.
enum : long {
  kEquipmentTelescope = 1,
  kEquipmentEyepiece = 2,
  kEquipmentBarlow = 3,
  kEquipmentFocalReducer = 4,
  kEquipmentFinderscope = 5,
  kEquipmentCCD = 6,
  kEquipmentDSLR = 7,
  kEquipmentBinoculars = 8,
};

class TEquipmentIndicatorItem : public TIndicatorItem, public LListener {
 public:
  TEquipmentIndicatorItem(TEquipmentIndicator* indicator, long kind, TScene* scene);

  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;
  void ListenToMessage(const TMessage* message) override;

  // Opens the equipment dialog on the row's kind with the item's editor; false without a
  // dialog or an item.
  bool OpenEquipmentEditor();

  long GetEquipmentKind() const { return fEquipmentKind; }
  TEquipmentIndicator* GetEquipmentIndicator() const { return fEquipmentIndicator; }

 protected:
  TEquipmentIndicator* fEquipmentIndicator;  // not owned; the same object as fIndicator
  long fEquipmentKind;
};
