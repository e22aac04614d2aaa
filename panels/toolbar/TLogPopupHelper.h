#pragma once
// The observing-log popup's menu, made for one click: the newest observing-log entries (at
// most 50) from the edition's earliest date up to a week after the scene's date, newest
// first, under a disabled heading for each day (universal-time days from 0 h), each item
// "name at time" indented. Entry k of the list sorted by ascending date has the command
// 1199 + k; choosing it opens the object's observing-log window at that entry. Without
// entries the menu holds one disabled item (10160, 3). Times and headings are the location's
// civil time on the Earth, universal time elsewhere.
//
// The list is asked for afresh when the menu is built and again when an entry is chosen, and
// every entry object it hands over is deleted on every path.

#include "ui/popup/TPopupHelper.h"

class TScene;

class TLogPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kFirstEntryCommand = 1199;  // + the entry's 1-based position
  static constexpr int kMaxEntries = 50;
  static constexpr double kDaysAfterScene = 7.0;

  explicit TLogPopupHelper(TScene* scene);

  void BuildPopup(LMenu* menu) override;
  // True for a command of an entry of the current list (found or not), false otherwise.
  bool DoPopup(SInt32 command) override;

 private:
  TScene* fScene;  // not owned
};
