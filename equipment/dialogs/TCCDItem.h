#pragma once
// The rows of cameras (CCD cameras and DSLRs): imaging area, pixel counts and colour, with
// the accessory cell of their base. The catalogue's row adds the name and the guide chip's
// offset, area and pixel counts, which read "N/A" unless the offset is above 0 (a catalogue
// camera without a guide chip has offset 0), and declines the colour swatch.

#include "equipment/dialogs/TFocalPointBaseItem.h"

class TCCD;

class TCCDItem : public TFocalPointBaseItem {
 public:
  static constexpr DataBrowserPropertyID kImagingAreaColumn = 'imAr', kPixelsColumn = 'piAr', kColourKindColumn = 'CoBW',
                                         kGuideOffsetColumn = 'CCYo', kGuideAreaColumn = 'CCar',
                                         kGuidePixelsColumn = 'CCfo';

  TCCDItem(TGenericEquipmentDialog* owner, TCCD* camera, bool showsCheckbox);
  TCCD* GetCamera() const { return fCCD; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 protected:
  TCCD* fCCD;  // the row's item
};

class TCCDItemDB : public TCCDItem {
 public:
  using TCCDItem::TCCDItem;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
};
