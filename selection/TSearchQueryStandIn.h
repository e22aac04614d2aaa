#pragma once
// STAND-IN: the find panel's query, with only what the planets layer's search reads. The
// star search builds the real TSearchQuery (selection/TSearchQuery.h) at the same time; on
// merge this file goes and its includes point at the real one.
//
// A query names a database (1000: all of them, else one layer's database such as 1009 for
// the solar system), a result limit, the kinds of object wanted, and a name text matched in
// one of four modes against upper-cased names.

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

class TSituation;

class TSearchQuery {
 public:
  static constexpr long kAllDatabases = 1000;
  enum Mode : UInt8 { kBeginsWith = 1, kEquals = 2, kContains = 3, kEndsWith = 4 };

  // The text is kept upper-cased (Mac Roman bytes).
  TSearchQuery(const LStr255& text, Mode mode, long kind = kAllDatabases, long maxResults = 50)
      : fText(text), fMode(mode), fKind(kind), fMaxResults(maxResults) {
    fText.ToUppercase();
  }

  long GetKind() const { return fKind; }
  long GetMaxResults() const { return fMaxResults; }
  void SetObjectTypes(ObjectType pattern) { fObjectTypes = pattern; }

  // Whether objects of the kind are wanted ('xxxx', the default: every kind).
  bool GetDoObjectTypesMatch(ObjectType code, unsigned char) const {
    return fObjectTypes == kAnyObjectType || TSelection::ObjectTypeMatches(fObjectTypes, code);
  }
  // Whether an upper-cased name matches the text in the query's mode; an empty text or
  // name matches nothing.
  bool IsNameMatchesCriteria(const LStr255& upperName, LString::CompareFunc compare, unsigned char) const {
    const UInt8 n = upperName.Length(), t = fText.Length();
    if (t == 0 || n == 0 || t > n) return false;
    const unsigned char* name = upperName.ConstTextPtr();
    const unsigned char* text = fText.ConstTextPtr();
    switch (fMode) {
      case kBeginsWith:
        return compare(name, text, t, t) == 0;
      case kEquals:
        return compare(name, text, n, t) == 0;
      case kEndsWith:
        return compare(name + (n - t), text, t, t) == 0;
      case kContains:
        for (UInt8 i = 0; i + t <= n; ++i)
          if (compare(name + i, text, t, t) == 0) return true;
        return false;
    }
    return false;
  }
  // Further criteria on the made selection (magnitude, altitude...): none here.
  bool GetDoCriteriaMatch(TSelection*, TSituation*, unsigned char) const { return true; }

 private:
  LStr255 fText;
  Mode fMode;
  long fKind;
  long fMaxResults;
  ObjectType fObjectTypes = kAnyObjectType;
};
