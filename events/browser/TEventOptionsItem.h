#pragma once
// TEventOptionsItem: the row of an event search in a search list, with a check box that
// switches the search at once and remembers the choice in the user's preference switch for
// it, so that the next situation given its searches starts the same way.

#include "options/TCustomNameItem.h"

class TDataBrowser;
class TDataBrowserItem;
class TEventOptions;

class TEventOptionsItem : public TCustomNameItem {
 public:
  // The rank of the search rows in their list.
  static constexpr SInt32 kSortRank = 8000;

  TEventOptionsItem(TSituation* situation, TEventOptions* search);
  ~TEventOptionsItem() override;

  void SetOptionOn(bool on) override;
  // Every column but the description.
  bool UsesColumn(DataBrowserPropertyID column) const override;

  // One row for each event search of the situation, in the order of its option list, under
  // the parent (null: the top level).
  static void AddListItems(TDataBrowser* browser, TDataBrowserItem* parent, TSituation* situation);

 private:
  bool* fPreference;  // not owned; null without one
};
