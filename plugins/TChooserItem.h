#pragma once
// TChooserItem: a row of a chooser list, over one TChooserAtom: the atom's title in the
// name column and a check box, bound to whether the atom is chosen, in the check-box
// column. The atom belongs to whoever owns the list; the row only points at it.

#include "ui/browser/TDataBrowserItem.h"

class TChooserAtom;

class TChooserItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kOnColumn = 'cOnO';
  static constexpr DataBrowserPropertyID kNameColumn = 'cNam';

  explicit TChooserItem(TChooserAtom* atom);
  ~TChooserItem() override;

  TChooserAtom* GetAtom() const { return fAtom; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;

 private:
  TChooserAtom* fAtom;  // not owned
};
