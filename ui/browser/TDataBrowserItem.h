#pragma once
// TDataBrowserItem: one row of a TDataBrowser. It knows its browser, its parent and its
// children, answers the browser's questions about its cells (text, font, justification,
// check boxes, tool tips, height), draws what the browser cannot draw for it, decides what a
// click means and reacts to the browser's notifications (kNotify...).
//
// Rows live in growable arrays of row pointers: the browser's top-level array and each
// container's child array. A row made with deleteWhenRemoved deletes itself when it is told
// it was removed (notification 2); other rows belong to whoever made them.

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TDataBrowser;
class TDataBrowserItem;
struct FRect;

using DataBrowserItemArray = TArray<TDataBrowserItem*>;
using DataBrowserPropertyID = UInt32;  // a column's four-character identifier, or 0 for the row

class TDataBrowserItem {
 public:
  // Notifications the browser sends its rows.
  enum : SInt32 {
    kNotifyInserted = 1,
    kNotifyRemoved = 2,
    kNotifySelected = 5,
    kNotifyDeselected = 6,
    kNotifyDoubleClicked = 7,
    kNotifyOpened = 8,
    kNotifyClosed = 10,
    kNotifyParentOpened = 100,
    kNotifyParentClosed = 110,
    kNotifyDeleteKey = 120,
  };
  // What a click on a cell means (TrackingResult).
  enum : SInt32 { kPlainClick = 1, kStartEditing = 190, kHandledByRow = -1 };
  // Cell queries: the row supplied the cell, or it draws the cell itself.
  enum : OSStatus { kSupplied = 0, kNotSupported = -4979 };
  // The pseudo column that stands for the whole row.
  static constexpr DataBrowserPropertyID kEntireRow = 'ENTI';
  // Where MoveItem puts the row relative to its target.
  enum : SInt16 { kBefore = 0, kInside = 1, kAfter = 2 };

  explicit TDataBrowserItem(bool deleteWhenRemoved);
  TDataBrowserItem(const TDataBrowserItem&) = delete;
  TDataBrowserItem& operator=(const TDataBrowserItem&) = delete;
  virtual ~TDataBrowserItem();  // deletes the child array, not the rows in it

  virtual bool IsContainer() const { return false; }
  virtual bool AcceptDragDropWithin() const { return IsContainer(); }
  virtual bool IsActive() const { return true; }
  virtual bool IsSelected() const;
  virtual bool IsExpanded() const { return IsContainer() && fExpanded; }
  virtual bool AllowsEditing() const { return fEditable; }
  virtual void PostGetDescriptor(DataBrowserPropertyID column);
  virtual OSStatus SetItemDescriptor(DataBrowserPropertyID column, const LStr255& text);
  // text, font (3: the theme's views font), truncation (0: at the end), text rectangle and
  // justification come in with the browser's defaults.
  virtual OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                     SInt16& truncation, FRect& textRect, SInt16& justification);
  virtual bool GetBackgroundColour(RGBColor& colour, bool active);
  // The selection highlight; handled set to true means the row drew everything itself.
  virtual bool DrawItemBackground(const FRect& rect, bool active, bool& handled);
  virtual void ColumnRect2TextRect(DataBrowserPropertyID column, SInt16 nestingLevel, FRect& rect);
  virtual bool UsesColumn(DataBrowserPropertyID column) const;
  virtual void DoRightClickItem(Point localPoint, UInt16 modifiers);
  virtual void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect);
  virtual void DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                              SInt16 justification, SInt16 truncation, DataBrowserPropertyID column);
  virtual SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers);
  virtual void HandleNotification(SInt32 notification);
  virtual void UpdateItem(DataBrowserPropertyID property);
  virtual void RevealItem(DataBrowserPropertyID column, bool toTop);
  virtual bool GetCheckboxValue(DataBrowserPropertyID column) const;
  virtual void SetCheckboxValue(DataBrowserPropertyID column, bool value);
  virtual void SetDataBrowser(TDataBrowser* browser) { fDataBrowser = browser; }
  virtual bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const;
  virtual void MouseEnterItem(Point point);
  virtual void MouseWithinItem(Point point);
  virtual void MouseLeaveItem();
  // Used only when the browser has variable row heights; frame: the browser's local frame.
  virtual SInt16 GetLineHeight(const FRect& frame);
  virtual bool MoveItem(TDataBrowserItem* target, SInt16 location);
  virtual bool WantsToolTipForColumn(DataBrowserPropertyID column) const;
  virtual void GetToolTipForColunn(DataBrowserPropertyID column, LStr255& tip) const;
  virtual bool ItemsAreEqual(const TDataBrowserItem* other) const { return other == this; }
  virtual bool IsRepeatableCheckbox(DataBrowserPropertyID column) const;
  virtual bool WantsMouseOvers() const { return false; }

  // ---- The tree
  UInt32 GetNumberOfChildren() const { return fChildren != nullptr ? fChildren->GetCount() : 0; }
  // The child at index (from 1), or none.
  TDataBrowserItem* GetChild(ArrayIndexT index) const;
  DataBrowserItemArray* GetChildren() const { return fChildren; }
  SInt16 GetNestingLevel() const;
  TDataBrowserItem* GetTopItem();
  TDataBrowserItem* GetParent() const { return fParent; }
  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }
  // The last row shown inside this one (itself when it shows none).
  TDataBrowserItem* GetBottomItem(bool descend);
  TDataBrowserItem* GetPreviousItem(bool descend);
  TDataBrowserItem* GetNextItem(bool descend);
  TDataBrowserItem* FindByStringExact(const LStr255& key);
  // Opens or closes a container as a click on its triangle would, without animation.
  void SetContainerOpen(bool open);
  bool GetDeleteWhenRemoved() const { return fDeleteWhenRemoved; }
  SInt32 GetRowNumber() const { return fRowNumber; }
  SInt16 GetExtraHeight() const { return fExtraHeight; }
  bool IsMouseOver() const { return fMouseOver; }

 protected:
  friend class TDataBrowser;

  // The array this row is held in: its parent's children, or the browser's top-level rows.
  DataBrowserItemArray* GetSiblings() const;
  // This row's index in the array that holds it (by identity), or 0.
  ArrayIndexT GetSiblingIndex() const;

  DataBrowserItemArray* fChildren = nullptr;  // owned array; the rows in it are not
  SInt32 fRowNumber = -1;                      // shown-row number of the last drawing, from 0
  TDataBrowser* fDataBrowser = nullptr;
  TDataBrowserItem* fParent = nullptr;
  bool fDeleteWhenRemoved;
  bool fExpanded = false;
  SInt16 fExtraHeight = 0;                     // pixels, while a disclosure animates
  bool fMouseOver = false;
  bool fEditable = true;
};
