#pragma once
// A group row of the showlet browser: a container showing the group's name in 'Name'.

#include "ui/browser/TDataBrowserItem.h"

class TVLGShowletGroup;

class TShowletGroupItem : public TDataBrowserItem {
 public:
  explicit TShowletGroupItem(TVLGShowletGroup* group);

  bool IsContainer() const override { return true; }
  bool AcceptDragDropWithin() const override { return false; }
  bool UsesColumn(DataBrowserPropertyID column) const override;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

  TVLGShowletGroup* GetGroup() const { return fGroup; }

 private:
  TVLGShowletGroup* fGroup;  // the model's
};
