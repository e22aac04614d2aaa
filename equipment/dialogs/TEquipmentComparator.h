#pragma once
// The sort orders of the equipment rows, one comparator a kind, each handed to the data
// browser that lists that kind. A column sorts as text (ASCII letters of either case alike,
// byte by byte, rows of equal texts by their identity), as a number (no tie-break: equal
// numbers answer 1 whichever row comes first) or, for
// columns the kind does not list, by row identity alone (the newer row first). A value that
// is not a number (typed so into an editor) goes after every number in either direction,
// so that it cannot scatter the order of the others. Type-ahead
// compares a row with the typed key: text columns as text, number columns with the key read
// as a number, and computed columns through their display text, so that "12" finds a
// 1200 mm focal length; other columns answer 0. The browser reverses the order for a
// reversed sort direction.
//
// TEquipmentComparator sorts rows of items without a kind of their own (filters) by name;
// the kinds' comparators add their columns.

#include "ui/browser/TDataBrowserItem.h"
#include "ui/browser/TDataBrowserItemComparator.h"

class TEquipment;

class TEquipmentComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;

  // What a column stands for: the text or the number compared.
  struct Value {
    enum Kind { kNone, kText, kNumber } kind = kNone;
    LStr255 text;
    double number = 0.0;
  };

 protected:
  // The column's value of the item for sorting (forKey false) or for type-ahead (forKey
  // true: a computed number column answers its display text). kNone: not a column of this
  // kind.
  virtual Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const;
  static Value Text(const LStr255& text);
  static Value Number(double number);
};

class TTelescopeItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};

class TEyepieceItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};

class TBarlowItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};

class TFocalReducerItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};

class TFinderscopeItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};

class TBinocularItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};

class TCCDItemComparator : public TEquipmentComparator {
 protected:
  Value Describe(DataBrowserPropertyID column, const TEquipment& item, bool forKey) const override;
};
