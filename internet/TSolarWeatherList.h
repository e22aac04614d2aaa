#pragma once
// The solar-weather list file: a value list of numbered entries, each a group or an image,
// tied into a tree by row ID and parent ID. Entry n is the set of keys "<n><key>" with the
// key texts of string list 10152 (items 1 to 8: name, group flag, ID, parent ID, image
// address, source line, information address, description).
//
// Rows are added in the list's order. A row whose parent is not made yet makes that parent
// first, from the entries numbered 0 to 200, so that the tree comes out the same whatever
// order the file lists parents and children in. The list comes from outside (data updates
// replace it): a parent chain that comes back to an entry being added (A -> B -> A, an entry
// its own parent) is dropped instead of followed, and an entry without an ID or whose
// parent is nowhere is dropped too.

#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TValueList;

struct TSolarWeatherEntry {
  long fNumber = 0;
  LStr255 fName;
  bool fIsGroup = false;
  SInt32 fID = 0;
  SInt32 fParentID = 0;  // 0: a top-level row
  LStr255 fImageAddress;
  LStr255 fSource;
  LStr255 fInformation;
  std::string fDescription;  // raw bytes (Mac Roman), empty when absent
};

// What the rows are added to: the browser, or a model in tests.
class TSolarWeatherTree {
 public:
  virtual ~TSolarWeatherTree() = default;
  virtual bool HasRow(SInt32 id) const = 0;
  // Adds the row under the row of entry.fParentID (present by then), or at the top level.
  virtual void AddRow(const TSolarWeatherEntry& entry) = 0;
};

class TSolarWeatherList {
 public:
  static constexpr SInt16 kKeyStrings = 10152;
  enum : SInt16 {
    kNameKey = 1,
    kGroupKey = 2,
    kIDKey = 3,
    kParentKey = 4,
    kImageAddressKey = 5,
    kSourceKey = 6,
    kInformationKey = 7,
    kDescriptionKey = 8,
    kLongitudePlaceholder = 9,
    kLatitudePlaceholder = 10,
    kIDPlaceholder = 11,
  };
  // The entries searched for a missing parent.
  static constexpr long kFirstParentEntry = 0, kLastParentEntry = 200;

  explicit TSolarWeatherList(TValueList* list) : fList(list) {}

  // Every entry of the list in its order, added to the tree.
  void BuildTree(TSolarWeatherTree& tree);
  // Entry n, with its missing parents first.
  void AddEntry(long number, TSolarWeatherTree& tree);
  // Entry n's keys; false when it has no name (no such entry).
  bool ReadEntry(long number, TSolarWeatherEntry& entry) const;
  // The entry numbers of the list, in its order (each once).
  std::vector<long> EntryNumbers() const;

  static LStr255 Key(long number, SInt16 item);

 private:
  bool IsInProgress(long number) const;

  TValueList* fList;
  std::vector<long> fInProgress;  // the entries whose parents are being made
};
