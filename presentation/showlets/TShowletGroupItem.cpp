#include "presentation/showlets/TShowletGroupItem.h"

#include "presentation/showlets/TShowletBrowser.h"
#include "presentation/showlets/TVLGShowletGroup.h"

TShowletGroupItem::TShowletGroupItem(TVLGShowletGroup* group) : TDataBrowserItem(true), fGroup(group) {}

bool TShowletGroupItem::UsesColumn(DataBrowserPropertyID column) const {
  return column == TShowletBrowser::kNameColumn;
}

OSStatus TShowletGroupItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&, FRect&,
                                              SInt16&) {
  if (column != TShowletBrowser::kNameColumn || fGroup == nullptr) return kNotSupported;
  text = fGroup->GetName();
  return kSupplied;
}
