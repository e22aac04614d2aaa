#pragma once
// TVerticalTabButton: one tab of the vertical tab strip (TVerticalTabsView): an east-facing
// tab in the strip's 19-pixel button column, its title turned a quarter turn to read along
// the column. It carries the width of the panel it selects and the limits within which the
// user may drag that width. A click that ends inside an unselected tab selects it (value 1,
// whose value message the strip hears); a click that ends inside the selected tab asks the
// strip to collapse (23231). Every click ends with 23232. Only the strip makes buttons.
//
// Value 0 (unselected) or 1 (selected); the value message is the button's pane id.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class TVerticalTabsView;

class TVerticalTabButton : public LControl {
 public:
  // Help pairs use this index for "no help tag".
  static constexpr SInt16 kNoHelp = 32767;

  TVerticalTabButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, ConstStr255Param title,
                     UInt16 panelSize, bool resizeable, UInt16 minPanelSize, UInt16 maxPanelSize,
                     TVerticalTabsView* owner, bool hiliteTitle, SInt16 textTraitsID, SInt16 iconID,
                     bool wantsLargeTab, SInt16 helpListID, SInt16 helpIndex);
  ~TVerticalTabButton() override;

  // The class library's (broadcasting the value message on a change), then drawn at once.
  void SetValue(SInt32 value) override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  // Tracks the mouse (pressed look while inside an unselected tab), then DoneTracking.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

  // The title's rectangle (local): as tall as the frame, one line of the title's font wide,
  // 6 pixels in from the left edge less the font's descent.
  virtual void CalcTitleRect(Rect& outRect);
  virtual bool IsSelected() const { return fValue > 0; }
  virtual bool IsPanelResizeable() const { return fResizeable; }
  virtual UInt16 GetPanelSize() const { return fPanelSize; }
  // 280 while the uniform panel width preference is on (asked at each call), else the
  // button's own minimum.
  virtual UInt16 GetMinPanelSize() const;
  virtual UInt16 GetMaxPanelSize() const { return fMaxPanelSize; }
  virtual bool IsPushed() const { return fPushed; }
  // The first button of the column: its frame starts less than 16 pixels from the top.
  virtual bool IsLeftMostButton() const;
  virtual bool WantsLargeTab() const { return fWantsLargeTab; }
  virtual void SetPanelSize(UInt16 size) { fPanelSize = size; }
  virtual void SetPushedState(bool pushed);
  virtual void DrawTabButtonTitle();

  // The Appearance theme tab style the button draws with (for its front, pushed, enabled and
  // active state); and the text colour and draw state of its title.
  SInt16 GetThemeTabStyle() const;
  void GetTitleLook(SInt16& textColour, UInt32& drawState) const;
  SInt16 GetTextTraitsID() const { return fTextTraitsID; }
  void GetHelpPair(SInt16& listID, SInt16& index) const {
    listID = fHelpListID;
    index = fHelpIndex;
  }

 protected:
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  void HotSpotResult(SInt16 hotSpot) override;
  virtual void DoneTracking(SInt16 hotSpot, bool goodTrack);
  // Draws the button now when it is visible and enabled (focusable).
  void DrawNow();

  LStr255 fTitle;
  SInt16 fTextTraitsID;
  bool fHiliteTitle;
  SInt16 fHelpListID;
  SInt16 fHelpIndex;
  bool fPushed = false;
  bool fWantsLargeTab;
  bool fResizeable;
  UInt16 fPanelSize;
  UInt16 fMinPanelSize;
  UInt16 fMaxPanelSize;
  TVerticalTabsView* fOwner;  // not owned
};
