#pragma once
// TVerticalTabsView: a horizontally resizable strip holding, at its right edge, a column of
// vertical tab buttons ('BUTV', 19 pixels wide) and, left of it, a multi-panel view ('Mult').
// Choosing a tab selects the panel with the same index and sizes the strip to that panel's
// width; clicking the selected tab collapses the strip to its button column; the 6-pixel
// accent bar between the panels and the buttons has a grip that drags the selected panel's
// width. Width changes can be animated: synchronously, in steps of the strip's horizontal
// scroll unit, each step moved, broadcast, drawn and flushed at once (no timer), so that
// the window's other views (the divider, the sky view) follow step by step.
//
// The strip's value is the 1-based index of the selected tab; a change of it is broadcast
// under the strip's pane id. Button identifiers are 'tb1 ', 'tb2 ' … in order of making.
// Messages: see TTabSlideMessage.h.

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "render/LCommander.h"
#include "render/LView.h"

class LMultiPanelView;
class TVerticalTabButton;

class TVerticalTabsView : public LView, public LCommander, public LListener, public LBroadcaster {
 public:
  // Pixels: the button column's width, and the accent bar's left of it.
  static constexpr SInt16 kButtonColumnWidth = 19;
  static constexpr SInt16 kAccentBarWidth = 6;
  // A tab button is this much taller than its title.
  static constexpr SInt16 kTabButtonPadding = 20;
  // Pixels: the shortest a button is made to fit the column.
  static constexpr SInt16 kShortestTabButton = 24;
  // Identifiers: the button column and the multi-panel view.
  static constexpr PaneIDT kButtonViewID = 'BUTV';
  static constexpr PaneIDT kMultiPanelViewID = 'Mult';
  // Text traits of the tab titles.
  static constexpr SInt16 kTabTextTraits = 165;

  explicit TVerticalTabsView(LStream* stream);
  ~TVerticalTabsView() override;

  SInt32 GetValue() const override { return fValue; }
  // Clamped to the range (the minimum first); a change is stored and broadcast; then the tab
  // at the value is selected when it is not the selected one.
  void SetValue(SInt32 value) override;
  void SetMinValue(SInt32 value);
  void SetMaxValue(SInt32 value);
  SInt32 GetMinValue() const { return fMinValue; }
  SInt32 GetMaxValue() const { return fMaxValue; }

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;

  void ListenToMessage(const TMessage* message) override;
  // The multi-panel view's frame width is 0.
  virtual bool IsCollapsed();
  virtual void Collapse(bool animate);
  virtual void Expand(bool animate);
  virtual TVerticalTabButton* AddTabButton(ConstStr255Param title, SInt16 iconID, bool select, UInt16 panelSize,
                                           bool resizeable, UInt16 minSize, UInt16 maxSize, SInt16 helpListID,
                                           SInt16 helpIndex);
  virtual void InsertTabButtonAt(ConstStr255Param title, SInt16 iconID, SInt32 index, UInt16 panelSize,
                                 bool resizeable, UInt16 minSize, UInt16 maxSize);
  virtual void RemoveTabButtonAt(SInt32 index);
  virtual TVerticalTabButton* CreateTabButton(ConstStr255Param title, SInt16 iconID, SInt32 id, SDimension16 size,
                                              SPoint32 location, bool select, UInt16 panelSize, bool resizeable,
                                              UInt16 minSize, UInt16 maxSize, SInt16 helpListID, SInt16 helpIndex);
  virtual SInt32 GetTabButtonCount() const;
  // The bottom of the last button's frame; 0 without buttons.
  virtual SInt32 GetLastTabButtonLocation() const;
  virtual void DeleteAllTabButtons();
  // Reads 'tab#' tabListID (big-endian: a version word, the tab count, …) and sets the value
  // range 1..count; selects initialIndex when it is 1 or more. Makes no buttons; a missing
  // or short resource changes nothing.
  virtual void LoadTabTitlesFromTabList(SInt16 tabListID, SInt16 initialIndex);
  virtual void ExpandLastTabButton();
  virtual SInt16 GetTextTraitsID() const { return fTextTraitsID; }
  // The buttons, in column order (the button view's panes).
  virtual const std::vector<LPane*>* GetTabButtons() const;
  virtual SInt32 GetNextIndex() { return ++fIndexCounter; }
  virtual SInt32 GetCurrentIndex() const { return fIndexCounter; }
  // The selected tab's 1-based position; 0 when none is selected.
  virtual SInt32 GetCurrentTabIndex() const;
  // The position of the first tab with the title; 0 when none has it.
  virtual SInt32 GetTabIndex(ConstStr255Param title) const;
  virtual TVerticalTabButton* GetTabButtonByIndex(SInt32 index) const;
  virtual TVerticalTabButton* GetSelectedTabButton() const { return fSelectedTabButton; }
  // 20 + the title's width in the small system font.
  virtual SInt16 CalcTabButtonWidth(ConstStr255Param title, bool hasIcon) const;
  virtual LView* GetTabButtonView() const { return fTabButtonView; }
  virtual bool WantsLargeTab() const { return fWantsLargeTab; }
  virtual void SetTextTraitsID(SInt16 id);
  virtual void SetSelectedTabButton(TVerticalTabButton* button, bool toggle, bool quiet);
  virtual void SetSelectedTabButtonByIndex(SInt32 index, bool quiet);
  virtual void ToggleTabButtonState(TVerticalTabButton* button, bool on, bool quiet);
  virtual void ClearIndexCounter() { fIndexCounter = 0; }
  virtual void DrawAccentBar(SInt16 x);
  virtual void BuildTabButtonView();
  virtual TVerticalTabButton* FindTabButtonByTitle(ConstStr255Param title) const;
  virtual bool FindTabTitleByIndex(Str255 outTitle, SInt32 index) const;
  // The next identifier: "tb" and the decimal digits of the next index, padded with a space
  // to four characters (only the first two digits from 100 on). Returns the index.
  virtual SInt32 GetTabButtonID(SInt32& outID);
  // Numbers every button afresh in column order (pane id and value message alike).
  virtual void RebuildButtonIdentifiers();

  void RememberCurrentState();
  void ReturnToPreviousState();
  LMultiPanelView* GetMultiPanelView() const;
  // Resizes the strip to the width (pixels), in steps when animate; see the class comment.
  void ResizeTo(bool animate, SInt32 width);

  // The grip of the accent bar (local): its full height, the 6 pixels left of the buttons.
  Rect GetGripRect() const;
  // Whether the grip answers now: a resizeable tab selected, the strip not collapsed.
  bool GripIsActive();
  SInt16 GetExpandedWidth() const { return fExpandedWidth; }

  // Follows the window: the button column keeps every tab on screen (FitTabButtons).
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // Lays the buttons out down the column, each as long as its title needs while they all fit;
  // otherwise each shortened in proportion (its title then drawn smaller) so that the last
  // ends at the column's bottom and no tab lies out of reach.
  void FitTabButtons();

 protected:
  void FinishCreateSelf() override;
  // The strip's horizontal scroll unit (pixels a step), 0 when the layout gives none.
  SInt32 AnimationStep() const { return fScrollUnit.h; }
  // One animation step reaches the screen: the window draws what is pending and its
  // compositor puts it up.
  void UpdateAndFlush();
  void BroadcastSimple(SInt32 message);

  SInt16 fDragStartWidth = 0;
  Point fDragStartPoint{0, 0};
  TVerticalTabButton* fRememberedTabButton = nullptr;
  bool fRememberedCollapsed = false;
  bool fWantsLargeTab = false;
  TVerticalTabButton* fSelectedTabButton = nullptr;  // not owned
  SInt16 fTextTraitsID = 0;
  LView* fTabButtonView = nullptr;  // a sub-view, owned as one
  SInt32 fIndexCounter = 0;
  SInt16 fExpandedWidth = 200;
  SInt32 fValue = 0;
  SInt32 fMinValue = 0;
  SInt32 fMaxValue = 0;
};
