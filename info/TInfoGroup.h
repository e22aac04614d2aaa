#pragma once
// TInfoGroup: a heading of the info browser over the rows of one group. Whether it is open
// is kept in the preferences under the key (10167, 48) followed by its title, so a heading
// opens as the user left it. Headings start open.

#include "ui/browser/TDataBrowserItem.h"

class TInfoGroup : public TDataBrowserItem {
 public:
  // A heading starts open unless told otherwise; the open state the user left it in, kept in
  // the preferences, wins either way once it is in a browser.
  TInfoGroup(const LStr255& title, UInt32 group, bool startsOpen = true);

  bool IsContainer() const override { return true; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
  void HandleNotification(SInt32 notification) override;
  SInt16 GetLineHeight(const FRect&) override { return 22; }

  UInt32 GetGroupID() const { return fGroupID; }
  const LStr255& GetTitle() const { return fTitle; }
  // The preference key of the open state.
  void MakeOpenStateKey(LStr255& key) const;

 protected:
  UInt32 fGroupID;
  LStr255 fTitle;
};
