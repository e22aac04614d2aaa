#pragma once
// The rows of eyepieces: focal length, apparent field (in words: "50 degrees"), barrel size
// and design, with the accessory cell of their base. The catalogue's row gives the name,
// notes, focal length, apparent field and barrel size only.

#include "equipment/dialogs/TFocalPointBaseItem.h"

class TEyepiece;

class TEyepieceItem : public TFocalPointBaseItem {
 public:
  static constexpr DataBrowserPropertyID kFocalLengthColumn = 'FocL', kApparentFieldColumn = 'AppF',
                                         kBarrelColumn = 'BarS', kDesignColumn = 'EyeT';

  TEyepieceItem(TGenericEquipmentDialog* owner, TEyepiece* eyepiece, bool showsCheckbox);
  TEyepiece* GetEyepiece() const { return fEyepiece; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 protected:
  TEyepiece* fEyepiece;  // the row's item
};

class TEyepieceItemDB : public TEyepieceItem {
 public:
  using TEyepieceItem::TEyepieceItem;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
};
