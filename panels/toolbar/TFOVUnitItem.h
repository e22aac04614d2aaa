#pragma once
// One row of the field-of-view dialog: an entry's name and its size as text, copied when the
// row is made; the browser owns the row. Rows are not edited.

#include "foundation/strings/LString.h"
#include "ui/browser/TDataBrowserItem.h"

class TFOVUnitItem : public TDataBrowserItem {
 public:
  TFOVUnitItem(const LStr255& name, const LStr255& size);
  ~TFOVUnitItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 private:
  LStr255 fName;
  LStr255 fSize;
};
