#pragma once
// The ephemeris generator's table: a selection browser whose rows are one object at
// successive dates. Each row computes its cells in the browser's situation set to the row's
// date; the four time columns (local, sidereal, universal, Julian date) it writes itself,
// every other column is the object's ordinary row text. Rows keep the order of their dates.
//
// Text export: a line naming the object, an empty line, then the table as the selection
// browser writes it (titles, then one line a row; cells followed by a tab).

#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/TSelectionItemComparator.h"
#include "ui/popup/TPopupHelper.h"

class TEphemerisGeneratorWindow;
class TScene;

// The time columns of the table.
constexpr DataBrowserPropertyID kColumnLocalTime = 'LTim';
constexpr DataBrowserPropertyID kColumnSiderealTime = 'STim';
constexpr DataBrowserPropertyID kColumnUniversalTime = 'UTim';
constexpr DataBrowserPropertyID kColumnJulianDate = 'JDay';

class TEphemerisBrowser : public TSelectionBrowser {
 public:
  static constexpr OSType class_ID = 'EpBr';

  explicit TEphemerisBrowser(LStream* stream);
  ~TEphemerisBrowser() override;

  void FinishCreateSelf() override;
  void WriteHeaderToTextFile(TExportText& text) override;
  // All columns removed, then one for each ephemeris item switched on, in the items' order;
  // an item of no known column adds none. Answers true.
  bool AddColumnsFromEphemerisAtomPrefs();

  void SetWindow(TEphemerisGeneratorWindow* window) { fWindow = window; }
  TEphemerisGeneratorWindow* GetGeneratorWindow() const { return fWindow; }

  // The column of an ephemeris item: its identifier, its title and secondary text items (of
  // string lists 10155 and 10205) and its width; null for an item of no column.
  struct ColumnOfItem {
    UInt32 item;
    DataBrowserPropertyID column;
    SInt16 textItem;
    SInt16 width;
  };
  static const ColumnOfItem* FindColumnOfItem(UInt32 item);

 private:
  TEphemerisGeneratorWindow* fWindow = nullptr;  // not owned
};

class TEphemerisItem : public TSelectionItem {
 public:
  // The row does not own the object, which the window keeps.
  TEphemerisItem(TSelection* selection, double julianDate);
  ~TEphemerisItem() override;

  double GetJulianDate() const { return fJulianDate; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  bool ItemsAreEqual(const TDataBrowserItem* other) const override;
  // The browser's situation at the row's date; null outside a selection browser or without
  // a situation.
  TSituation* GetSituation() const override;

 private:
  double fJulianDate;
};

// Rows by date, earlier first, whatever the sort column.
class TEphemerisItemComparator : public TSelectionItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
};

// The row's menu: go to the row's date, select or deselect the object, centre and lock on
// it, in the active sky view (nothing without one).
class TEphemerisItemPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kGoToDate = 1010, kSelect = 1020, kCentreAndLock = 1030;
  static constexpr SInt16 kMenuID = 131;

  TEphemerisItemPopupHelper(TEphemerisItem* row, TScene* scene, UInt16 modifiers);
  ~TEphemerisItemPopupHelper() override;

  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TEphemerisItem* fRow;  // not owned
  TScene* fScene;        // not owned
  UInt16 fModifiers;
};
