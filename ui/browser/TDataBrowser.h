#pragma once
// TDataBrowser: the program's outline and table view. It holds a tree of rows
// (TDataBrowserItem) and an ordered list of columns (TColumnInfo), keeps at most one selected
// row, sorts its rows with an exchangeable comparator (the class library's Shell sort), tells
// rows what happens to them by numbered notifications, and draws, scrolls and follows the
// keyboard and the mouse.
//
// Coordinates: rows are stacked in the browser's image from its top, each GetLineHeight
// pixels high; image rectangles are 32-bit (VRect), so that long lists stay exact. "Local"
// rectangles are the same image coordinates, limited to what the frame shows.
//
// Row numbers count the shown rows from 1 (GetSelectedRow, SetSelectedRow); the number a row
// is drawn with counts them from 0 (stripes).

#include <memory>

#include "foundation/containers/TArray.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "ui/browser/TDataBrowserItem.h"

class TColumnInfo;
class TDataBrowserItemComparator;
class TNavTableTypingTimeout;
class TSpinningArrowsPane;
class TColumnHeaderControl;
struct FRect;
struct SPaneInfo;
struct SViewInfo;

using ColumnArray = TArray<TColumnInfo*>;

class TDataBrowser : public LView, public LCommander {
 public:
  static constexpr OSType class_ID = 'Tdbr';
  // Commands of the browser beside the standard ones.
  enum : CommandT { cmd_ColumnsMenu = 4511, cmd_FirstColumnToggle = 6301, cmd_LastColumnToggle = 6398 };
  static constexpr SInt32 kLargestIndex = 0x7FFFFFFF;

  // From a layout resource: the view's data, then the browser's name (a Pascal string).
  explicit TDataBrowser(LStream* stream);
  TDataBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
               LCommander* superCommander);
  ~TDataBrowser() override;

  // ---- The virtual operations the browser adds (subclasses override them)
  virtual void DeselectAllItems();
  virtual void SelectAllItems();  // single selection: the first row
  virtual void SelectItem(TDataBrowserItem* item);
  virtual void DeselectItem(TDataBrowserItem* item);
  virtual bool ItemIsSelected(const TDataBrowserItem* item) const { return item != nullptr && item == fSelectedItem; }
  virtual void DeleteKeyHit();
  virtual void EditItemColumn(TDataBrowserItem* item, DataBrowserPropertyID column);
  virtual void StopEditing();
  void TakeOffDuty() override;
  void BeTarget() override;
  void DontBeTarget() override;
  virtual void DoAddChar(unsigned char c);
  virtual void DoNavigationKey(const EventRecord& event);
  virtual void DoStringSelection(const LStr255& key);
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool HandleKeyPress(const EventRecord& event) override;
  virtual TDataBrowserItem* FindByString(const LStr255& key);
  virtual TDataBrowserItem* FindByStringExact(const LStr255& key, bool deep);
  virtual void RemoveAllRows();
  virtual void RemoveAllColumns();
  // rect: the area in image coordinates; row: its shown-row number from 0.
  virtual void DrawBackground(const FRect& rect, SInt32 row);
  // The side panels' browsers draw behind their rows the theme's background where the theme
  // overrides window backgrounds, else the utility window's brush: 7 while the browser is
  // active and enabled, 8 while not.
  void DrawPanelBackground(const FRect& rect);
  virtual void DrawBrowserItem(TDataBrowserItem* item, const FRect& rect, SInt32 row);
  // Draws the shown rows of the array from cell (image coordinates) on; stops below update.
  // Returns false once the walk has passed below the update rectangle.
  virtual bool DrawBrowserItems(DataBrowserItemArray* rows, VRect& cell, const VRect& update, SInt32& rowCounter);
  virtual void RowRect2FlagRect(TDataBrowserItem* item, FRect& rect);
  virtual void DoItemDrag(const SMouseDownEvent& event, TDataBrowserItem* item);
  virtual void EnableFocusRing(bool on);
  virtual void UpdateAllItems(DataBrowserPropertyID property);
  virtual void UpdateItem(TDataBrowserItem* item, TDataBrowserItem* parent, DataBrowserPropertyID property);
  virtual void RevealItem(TDataBrowserItem* item, DataBrowserPropertyID column, bool toTop);
  virtual void SetDataBrowserScrollPosition(SInt32 top, SInt32 left);
  virtual void InsertItem(TDataBrowserItem* item, TDataBrowserItem* parent);
  virtual void InsertItemAt(TDataBrowserItem* item, TDataBrowserItem* parent, ArrayIndexT index, bool notify);
  // state 1: selected rows (0 or 1); 0 and 2: none; anything else: rows.
  virtual UInt32 GetItemCount(SInt32 state, bool recursive);
  virtual bool RemoveItem(TDataBrowserItem* item);
  virtual bool RemoveChildren(TDataBrowserItem* item);
  virtual TDataBrowserItem* FindItem(const TDataBrowserItem* item, bool exact);
  virtual void AdjustImageSize(bool refreshHeader);
  virtual void SetDeferAdjustment(bool defer);

  // ---- Further operations
  void SetComparator(TDataBrowserItemComparator* comparator, bool owned);
  TDataBrowserItemComparator* GetComparator() const { return fComparator; }
  void SetSortColumn(DataBrowserPropertyID column);
  void SetSortDirection(bool direction);
  DataBrowserPropertyID GetSortColumn() const { return fSortColumn; }
  bool GetSortDirection() const { return fSortDirection; }
  void ReSort(DataBrowserItemArray* rows);
  void SetSelectedRow(SInt32 rowNumber);
  SInt32 GetSelectedRow() const;
  void SelectFirstItem();
  void SelectLastItem();
  TDataBrowserItem* GetSelectedItem() const { return fSelectedItem; }
  void SetDisclosureColumn(DataBrowserPropertyID column);
  DataBrowserPropertyID GetDisclosureColumn() const { return fDisclosureColumn; }
  SInt16 GetDisclosureDepth() const { return fDisclosureDepth; }
  static SInt16 FindDeepestDisclosure(DataBrowserItemArray* rows);
  ArrayIndexT GetIndexOfItem(const TDataBrowserItem* item, DataBrowserItemArray* rows) const;
  TColumnInfo* FindColumn(DataBrowserPropertyID id) const;
  bool HasProperty(DataBrowserPropertyID id) const;
  void RefreshWithHeader();
  bool BuildColumnsMenu();
  void ToggleFlag(TDataBrowserItem* item);
  // Raises fDisclosureDepth to level (never lowers it) and refreshes browser and header.
  void RaiseDisclosureDepth(SInt16 level);
  bool GetDeferAdjustment() const { return fDeferAdjustment; }
  DataBrowserItemArray& GetItems() { return fItems; }
  // The shown row with that number (from 1), or none.
  TDataBrowserItem* GetShownRow(SInt32 rowNumber);
  const LStr255& GetName() const { return fName; }
  TNavTableTypingTimeout* GetTypingTimeout() const { return fTypingTimeout.get(); }

  // ---- Columns
  // Adds the column (the browser owns it); withHeader asks for the header control. A
  // column whose identifier is already present is not added (and is deleted).
  void AddColumn(TColumnInfo* column, bool withHeader);
  ColumnArray& GetColumns() { return fColumns; }
  // The column at position n (from 1) of the column list, hidden ones included.
  TColumnInfo* GetColumnAt(ArrayIndexT n) const;
  void ReadColumnOrder();
  void WriteColumnOrder();
  // Sorts the columns by their order again, without reading the preferences.
  void ReadColumnOrderless();
  // ---- Column drags (TColumnDragger): the reference is compared with this browser's own
  // columns before anything is done with it.
  TColumnInfo* GetColumnFromDragReference(UInt32 flavour, UInt64 reference) const;
  bool ItemIsAcceptable(UInt32 flavour, UInt64 reference) const;
  // The dragged column takes the place of the visible column under imageH (moving from lastH).
  void InsideDropArea(UInt32 flavour, UInt64 reference, SInt32 imageH, SInt32 lastH);
  TColumnHeaderControl* GetHeaderControl() const { return fHeaderControl; }
  LView* GetHeaderView() const { return fHeaderView; }
  void ForgetHeader() { fHeaderControl = nullptr, fHeaderView = nullptr; }

  // ---- Layout
  SInt16 GetLineHeight(TDataBrowserItem* item);
  SInt32 GetVerticalSizeOfItems(DataBrowserItemArray* rows);
  SInt32 GetWidthOfAllColumns() const;
  void GetFirstCellImageRect(VRect& rect, bool withFirstRow);
  bool GetItemImageBounds(const TDataBrowserItem* item, DataBrowserItemArray* rows, VRect& rect);
  bool GetImageItemBounds(const TDataBrowserItem* item, VRect& rect);
  bool GetLocalItemRect(const TDataBrowserItem* item, VRect& rect);
  TDataBrowserItem* GetItemHitBy(VPoint imagePoint, DataBrowserItemArray* rows, VRect& rect);
  bool GetColumnRect(const TDataBrowserItem* item, const TColumnInfo* column, VRect& rect);
  TColumnInfo* Mouse2Column(VPoint imagePoint) const;
  TColumnInfo* Mouse2ColumnEx(TDataBrowserItem* item, VPoint imagePoint, VRect& rect);
  // The left edge (image coordinates) of a visible column; false for a hidden or missing one.
  bool GetColumnLeft(const TColumnInfo* column, SInt32& left) const;
  void ColumnRect2TextRect(TDataBrowserItem* item, const TColumnInfo* column, SInt16 nestingLevel, FRect& rect);
  void UpdateColumn(DataBrowserPropertyID column, bool invalidateOnly);
  // The frame in image coordinates, 32 bits.
  VRect GetImageFrame() const;
  // A port point in image coordinates, 32 bits.
  VPoint PortToImagePoint(Point portPoint) const;

  // ---- The class library's pane and view operations
  void FinishCreateSelf() override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void RightClickSelf(const SMouseDownEvent& mouseDown) override;
  void MouseWithin(Point portMouse, const EventRecord& event) override;
  // Makes the row under the image point the mouse-over row, telling the rows it leaves and enters.
  void UpdateMouseOverAt(const VPoint& where);
  void MouseLeave() override;
  void DrawSelf() override;
  void DoHelpTag(Point globalMouse) override;
  bool ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void PutOnDuty(LCommander* newTarget) override;

  // Ticks the mouse rests on a cell before its help tag shows.
  static constexpr UInt32 kHelpTagDelay = 45;
  // The help tag the last DoHelpTag found (empty when none), and its hot rectangle (global).
  // Shown below its cell while the mouse rests there.
  const LStr255& GetHelpTag() const { return fHelpTag; }
  Rect GetHelpTagHotRect() const { return fHelpTagHotRect; }
  TDataBrowserItem* GetMouseOverItem() const { return fMouseOverItem; }
  void ForgetMouseOverItem(const TDataBrowserItem* item) {
    if (fMouseOverItem == item) fMouseOverItem = nullptr;
  }

  // ---- Model fields
  bool fSelectable = true;
  bool fDeleteAllowed = false;
  TSpinningArrowsPane* fSpinningArrows = nullptr;  // not owned
  LPane* fSortingCaption = nullptr;                // not owned

  // ---- Layout and drawing fields
  bool fTypeAheadEnabled = false;
  LPane* fFocusPane = nullptr;  // not owned
  bool fVariableRowHeights = false;
  SInt16 fRowHeight = 20;
  bool fReserveDisclosureSpace = true;
  bool fFlagFillsRow = false;
  SInt16 fDisclosureGap = 7;
  SInt16 fCellMarginH = 7;
  SInt16 fCellMarginV = 2;
  SInt32 fIndent = 11;
  bool fWidenDisclosureColumn = true;
  bool fColumnsReorderable = true;
  bool fStriped = true;
  RGBColor fStripeColour{0xEAEA, 0xEFEF, 0xFEFE};
  SInt32 fDisclosureWidth = 10;
  SInt32 fDisclosureHeight = 12;
  bool fAnimateDisclosure = false;
  TColumnInfo* fDraggedColumn = nullptr;
  bool fSaveColumnSettings = true;
  bool fAdjustOnWidthChange = false;

 protected:
  void InitDataBrowser();
  // The shown row with the number, counting from counter (walks into open containers).
  TDataBrowserItem* FindShownRow(DataBrowserItemArray* rows, SInt32 wanted, SInt32& counter);
  bool FindShownRowNumber(DataBrowserItemArray* rows, const TDataBrowserItem* item, SInt32& counter) const;
  // Takes the row out of the array that holds it (deselecting it first) and tells it.
  void TakeOut(DataBrowserItemArray* rows, ArrayIndexT index);
  bool RemoveFrom(DataBrowserItemArray* rows, const TDataBrowserItem* item);
  void EmptyContainer(TDataBrowserItem* container, bool& removed);
  TDataBrowserItem* FindItemIn(DataBrowserItemArray* rows, const TDataBrowserItem* item, bool exact);
  // Whether the row is anywhere in the tree, open containers or not (by identity).
  bool FindItemAnywhere(const TDataBrowserItem* item) const;
  // Clears the header control's pointer back to this browser.
  void DetachHeaderControl();
  // The sort wrapper: spinning arrows and the sorting caption around a sort.
  template <class F>
  void RunSort(F&& sort);
  // Moves the selection to a shown-row number and reveals it (keyboard moves).
  void MoveSelectionTo(SInt32 rowNumber);
  // The cell's content: triangle in the disclosure column, then the text or the row's own drawing.
  void DrawCell(TDataBrowserItem* item, TColumnInfo* column, const FRect& cell, SInt16 nestingLevel, bool active);
  // Whether the walk of shown rows goes into the row's children.
  bool ShowsChildren(const TDataBrowserItem* row) const;
  bool WalkBounds(DataBrowserItemArray* rows, const TDataBrowserItem* item, SInt32& top, VRect& rect);
  TDataBrowserItem* WalkHit(DataBrowserItemArray* rows, VPoint point, SInt32& top, SInt32 stopBelow, VRect& rect);
  void UpdateColumnIn(DataBrowserItemArray* rows, TColumnInfo* column, bool invalidateOnly, SInt32& top,
                      SInt32& rowCounter, const VRect& frame);
  void AdjustEnclosingScroller();

  TDataBrowserItem* fSelectedItem = nullptr;  // never owned through this field
  std::unique_ptr<TNavTableTypingTimeout> fTypingTimeout;
  bool fSortDirection = false;
  DataBrowserPropertyID fSortColumn = 0;
  TDataBrowserItemComparator* fComparator = nullptr;
  bool fOwnsComparator = false;
  DataBrowserItemArray fItems;
  SInt16 fDisclosureDepth = 0;
  ColumnArray fColumns;
  DataBrowserPropertyID fDisclosureColumn = 0;
  TDataBrowserItem* fMouseOverItem = nullptr;
  LStr255 fName;
  bool fDeferAdjustment = false;

  LView* fHeaderView = nullptr;
  TColumnHeaderControl* fHeaderControl = nullptr;
  LStr255 fHelpTag;
  Rect fHelpTagHotRect{};
  Point fHoverPoint{-32768, -32768};  // port
  UInt32 fHoverSince = 0;              // ticks
  // Forgets a shown help tag (the mouse moved or left).
  void HideHelpTag();
  void DrawHelpTag();

  // ---- In-place editing and drag and drop (TDataBrowserEditing.cpp, TDataBrowserDragAndDrop.cpp)
  // The classes named here first are declared at namespace scope by these mentions.
 public:
  // Where a drop lands relative to the row under the mouse (as TDataBrowserItem::MoveItem takes it).
  enum : SInt16 { kInsertBefore = 0, kInsertInside = 1, kInsertAfter = 2 };
  // The flavour of a dragged row: the row as a value, accepted only by the browser that holds it.
  static constexpr UInt32 kRowFlavour = 'rOwD';

  TDataBrowserItem* GetEditItem() const { return fEditItem; }
  TColumnInfo* GetEditColumn() const { return fEditColumn; }
  class TInlineEditText* GetEditor() const { return fEditor; }

  // The browser is a drop area (the class library's LDragAndDrop, through GetDropArea). Its own
  // operations accept only drags of its own columns, and of its own rows when fRowsDraggable.
  class LDragAndDrop* GetDropArea() const { return fDropArea.get(); }
  // The column carried under the column flavour by the drag's item, when it is one of this
  // browser's columns; null otherwise.
  virtual TColumnInfo* GetColumnFromDragReference(class LDragTask* drag, UInt32 itemReference) const;
  // The row carried under the row flavour, when it is in this browser's tree; null otherwise.
  virtual TDataBrowserItem* GetRowFromDragReference(LDragTask* drag, UInt32 itemReference) const;
  virtual bool ItemIsAcceptable(LDragTask* drag, UInt32 itemReference);
  virtual void EnterDropArea(LDragTask* drag, bool canAccept);
  virtual void LeaveDropArea(LDragTask* drag);
  virtual void InsideDropArea(LDragTask* drag);
  virtual void ReceiveDragItem(LDragTask* drag, UInt32 itemReference, UInt16 flavourCount, const Rect& bounds);
  // The row under the image point (null when none) and where a drop there lands: by thirds of
  // the row's height, before, inside (a container that accepts drops: its middle third, and
  // its bottom third when open) or after.
  TDataBrowserItem* GetInsertionLocation(VPoint imagePoint, SInt16& location);
  // The drop highlight shown while a row is dragged: a line above or below the row, or a ring
  // around it for a drop inside; none for a null row.
  void SetDropHighlight(TDataBrowserItem* row, SInt16 location);
  TDataBrowserItem* GetDropHighlightRow() const { return fDropRow; }
  SInt16 GetDropHighlightLocation() const { return fDropLocation; }
  // A global point of the drag in image coordinates.
  VPoint GlobalToImagePoint(Point globalPoint) const;

  // Rows may be dragged to another place in the tree (DoItemDrag starts the drag).
  bool fRowsDraggable = false;

 protected:
  void DrawDropHighlight();
  // Where a drop of the row at the image point lands; false where it cannot (on itself or
  // inside itself).
  bool RowDropTarget(TDataBrowserItem* row, VPoint imagePoint, TDataBrowserItem*& target, SInt16& location);
  struct DropAreaDeleter {
    void operator()(LDragAndDrop* area) const;
  };
  struct EditorDeleter {
    void operator()(TInlineEditText* editor) const;
  };
  static LDragAndDrop* MakeDropArea(TDataBrowser* browser);

  TDataBrowserItem* fEditItem = nullptr;
  TColumnInfo* fEditColumn = nullptr;
  TInlineEditText* fEditor = nullptr;  // owned while editing
  // The editor of the edit that ended last, hidden: StopEditing may run while the editor is
  // still on the stack (its key press, its loss of the target), so it goes at the next edit.
  std::unique_ptr<TInlineEditText, EditorDeleter> fRetiredEditor;
  SInt32 fLastDragH = 0;               // image, the last mouse position of a column drag
  TDataBrowserItem* fDropRow = nullptr;
  SInt16 fDropLocation = kInsertBefore;
  std::unique_ptr<LDragAndDrop, DropAreaDeleter> fDropArea{MakeDropArea(this)};
};
