#pragma once
// TDSItem: a row of the distance-spheres browser (TDSBrowser), showing one entry of a body's
// spheres (a sphere or a group, not owned). Its check box ('DSDi') says whether the entry is
// shown in this window: an entry owned by the window's situation (the Earth's radio sphere
// and its group, entries read from a document) by its own draw switch, an entry of the
// body's shared list by being in the window's delegate. The name column ('DSNa') shows the
// entry's name. A double click opens the editor; the delete key asks, in a sheet, whether to
// delete the entry. Sphere rows are TDSSphereItem, group rows TDSSphereGroupItem.

#include "ui/browser/TDataBrowserItem.h"

class TDistanceSphereBase;
class TDistanceSpheresView;

class TDSItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kShownColumn = 'DSDi';
  static constexpr DataBrowserPropertyID kNameColumn = 'DSNa';
  static constexpr DataBrowserPropertyID kColourColumn = 'DSCo';
  static constexpr DataBrowserPropertyID kRadiusColumn = 'DSRa';

  TDSItem(TDistanceSpheresView* view, TDistanceSphereBase* object);
  ~TDSItem() override;

  TDistanceSphereBase* GetObject() const { return fObject; }
  TDistanceSpheresView* GetView() const { return fView; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;

 protected:
  // The delete question as a sheet on the view's window (list 10032 from `firstText`: the
  // question with "@1" as the entry's name, the explanation, the cancel and the default
  // button).
  void AskToDelete(SInt16 firstText);
  // The editor on this row's entry (group rows: the group; sphere rows: the sphere, with
  // the parent group row as its target) as a sheet on the view's window.
  void OpenEditor(bool isGroup);

  TDistanceSpheresView* fView;    // not owned
  TDistanceSphereBase* fObject;  // not owned
};
