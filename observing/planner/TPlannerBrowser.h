#pragma once
// The planner's two lists: the results of the last search and the targets, the working copy
// of the edited observing list. Both are TPlannerBrowser panes; their rows are selection rows
// that own their objects and, right-clicked, offer the planner's own commands in place of
// the object's contextual menu: a result adds itself or all results to the targets, a
// target removes itself or all targets.
//
// TSelectionComparator orders selections by their 32-bit keys.

#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "foundation/containers/LComparator.h"
#include "ui/popup/TPopupHelper.h"

class TPlannerView;
class TSituation;

class TPlannerBrowser : public TSelectionBrowser {
 public:
  static constexpr OSType class_ID = 'PaBr';
  explicit TPlannerBrowser(LStream* stream);
  ~TPlannerBrowser() override;

  TPlannerView* fPlannerView = nullptr;  // not owned
};

class TResultsListItem : public TSelectionItem {
 public:
  // The row owns the selection.
  explicit TResultsListItem(TSelection* selection);
  ~TResultsListItem() override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  // The results have an orbit column: a body of the solar system shows its orbit's size
  // there, anything else nothing (its orbit size is 0).
  bool ShowsOrbitSize() const override { return true; }
};

class TTargetsListItem : public TSelectionItem {
 public:
  explicit TTargetsListItem(TSelection* selection);
  ~TTargetsListItem() override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
};

// Popup entries: 1010 the row, 1020 all rows (texts: string list 10197, items 21 to 24).
constexpr SInt32 kPlannerRowCommand = 1010, kPlannerAllRowsCommand = 1020;

class TResultsListItemPopupHelper : public TPopupHelper {
 public:
  TResultsListItemPopupHelper(TResultsListItem* row, TPlannerBrowser* targets);
  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

  TResultsListItem* fRow;           // not owned
  TPlannerBrowser* fTargetsBrowser;  // not owned
};

class TTargetsListItemPopupHelper : public TPopupHelper {
 public:
  explicit TTargetsListItemPopupHelper(TTargetsListItem* row);
  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

  TTargetsListItem* fRow;  // not owned
};

class TSelectionComparator : public LComparator {
 public:
  explicit TSelectionComparator(TSituation* situation = nullptr) : fSituation(situation) {}
  ~TSelectionComparator() override;
  // Elements are TSelection pointers: the first key minus the second, as a signed 32-bit
  // number with wrap-around.
  SInt32 Compare(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const override;
  // The key is a UInt32 selection key.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  TSituation* fSituation;  // not owned
  static TSelectionComparator sComparator;
};
