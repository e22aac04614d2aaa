#pragma once
// The rows of telescopes. A user telescope's row is a container: opened in the equipment
// dialog for the first time it lists the user's eyepieces under it (without check boxes);
// a row that has children already (the log window puts its own) gets none. The catalogue's
// row shows the name, notes, aperture, focal ratio, focal length and type only, and is no
// container.

#include "equipment/dialogs/TGenericEquipmentItem.h"

class TTelescope;

class TTelescopeItem : public TGenericEquipmentItem {
 public:
  static constexpr DataBrowserPropertyID kApertureColumn = 'Aper', kFocalRatioColumn = 'FocR',
                                         kFocalLengthColumn = 'FocL', kTypeColumn = 'TTyp', kMountColumn = 'Moun',
                                         kDawesColumn = 'Dawe', kMagnificationColumn = 'MagR',
                                         kLightGraspColumn = 'LiGr', kLimitingMagnitudeColumn = 'LimM';

  TTelescopeItem(TGenericEquipmentDialog* owner, TTelescope* telescope, bool showsCheckbox);
  TTelescope* GetTelescope() const { return fTelescope; }

  bool IsContainer() const override { return true; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void HandleNotification(SInt32 notification) override;

 protected:
  TTelescope* fTelescope;  // the row's item
};

class TTelescopeItemDB : public TTelescopeItem {
 public:
  using TTelescopeItem::TTelescopeItem;
  bool IsContainer() const override { return false; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
};
