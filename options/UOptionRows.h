#pragma once
// UOptionRows: how an option set adds its rows to the options tree. The option sets lie
// below the toolkit's panels, so the rows they add are made here: an option set whose class
// registered a row maker adds what its maker adds; every other set adds one plain option row
// (sort order 8000, with settings and a brightness slider) when the group asked for is its
// own, and nothing for other groups. Sets of group 0 never appear.
//
// The star option set registers its maker with the tree's classes (RegisterOptionsTreeClasses).

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

class UOptionRows {
 public:
  // Adds the rows of the set for the group under the parent row (null: the top level).
  using RowMaker = void (*)(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                            TOptionItem* parent);

  static void AddListItems(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                           TOptionItem* parent);
  // The base option set's rows: one option row when the group is the set's own.
  static void AddBaseListItems(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                               TOptionItem* parent);
  // The maker of the option sets of the class identifier (null removes it).
  static void SetRowMaker(OSType classID, RowMaker maker);
  static RowMaker GetRowMaker(OSType classID);

  // The plain row's sort order.
  static constexpr SInt32 kOptionRowSortOrder = 8000;
};
