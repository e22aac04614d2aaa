#pragma once
// TMainGroup: the first heading of an object's rows, "(10080, 2)" with the object's name.

#include "info/TInfoGroup.h"

class TScene;
class TSelection;

class TMainGroup : public TInfoGroup {
 public:
  TMainGroup(const LStr255& title, UInt32 group, TSelection* selection, TScene* scene);
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 private:
  TSelection* fSelection;  // not owned
  TScene* fScene;          // not owned
};
