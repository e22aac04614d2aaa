#pragma once
// TColumnInfo: one column of a data browser: its identifier (a four-character code by which
// rows are asked for their cells), titles, width limits, justification and flags, and its
// place among the browser's columns (fOrder, the key the column array is sorted by).
// The browser owns its columns.

#include "foundation/containers/LComparator.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

// The string lists of the columns' titles (10155) and of their titles in the column menu
// (10205), read with the same item for one column. In a namespace of their own: a few
// browsers number other lists under these names.
namespace columnlists {
constexpr SInt16 kColumnTitles = 10155;
constexpr SInt16 kColumnHelp = 10205;
}  // namespace columnlists

class TDataBrowser;

class TColumnInfo {
 public:
  // justification: 0 default, 1 centred, -1 flush right. A flush-right column never spans
  // into its neighbours.
  TColumnInfo(UInt32 id, const LStr255& title, const LStr255& menuTitle, SInt16 minWidth, SInt16 maxWidth,
              SInt16 width, bool sortable, SInt16 justification, bool repeatableCheckbox,
              bool spansEmptyNeighbours, bool visible);

  // Binds the column to its browser and reads its saved visibility and, when the browser has
  // a header view, its saved width.
  void SetDataBrowser(TDataBrowser* browser);
  void SetVisible(bool visible);
  // Width with the disclosure indentation when this is the widened disclosure column.
  SInt16 GetCurrentWidth() const;
  void SetCurrentWidth(SInt16 width);
  // fName "_" id "_" suffix (1 visibility, 2 width, 3 order), the keys of the preferences.
  void MakePreferenceKey(SInt16 which, LStr255& key) const;

  UInt32 fID;
  bool fSpansEmptyNeighbours;
  bool fCanHide = true;
  LStr255 fTitle;
  LStr255 fMenuTitle;
  SInt16 fMinWidth;
  SInt16 fMaxWidth;
  bool fSortable;
  bool fEditable = false;
  SInt16 fJustification;
  bool fRepeatableCheckbox;
  double fOrder = 0.0;
  bool fVisible;
  TDataBrowser* fDataBrowser = nullptr;
  SInt16 fWidth;

  enum : SInt16 { kVisibilityKey = 2, kWidthKey = 3, kOrderKey = 4 };
};

// Orders column pointers by fOrder; the same column compares equal; on equal fOrder the first
// argument counts as greater.
class TColumnComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TColumnComparator; }

  static TColumnComparator sColumnComparator;
};
