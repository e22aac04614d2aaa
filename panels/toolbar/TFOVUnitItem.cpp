/*
 * Answers the browser's request for a cell's text from the two strings stored in the row, and
 * passes other columns to the base class.
 */
#include "panels/toolbar/TFOVUnitItem.h"

#include "panels/toolbar/TFOVUnitDialog.h"

TFOVUnitItem::TFOVUnitItem(const LStr255& name, const LStr255& size)
    : TDataBrowserItem(true), fName(name), fSize(size) {}

TFOVUnitItem::~TFOVUnitItem() = default;

OSStatus TFOVUnitItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                         SInt16& truncation, FRect& textRect, SInt16& justification) {
  // For both own columns, font, truncation, rectangle and justification stay as the caller set
  // them.
  if (column == TFOVUnitDialog::kNameColumn) {
    text = fName;
    return kSupplied;
  }
  if (column == TFOVUnitDialog::kSizeColumn) {
    text = fSize;
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
