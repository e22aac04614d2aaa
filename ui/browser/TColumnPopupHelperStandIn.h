#pragma once
// STAND-IN, to be replaced on merge by TColumnPopupHelper (a TPopupHelper of the pop-up menu
// code, menu id 131): what its BuildPopup appends and what its DoPopup does, kept here so that
// the helper only has to show the menu. TColumnHeaderControl::sShowColumnsPopup is the hook
// the helper installs.

#include <vector>

#include "foundation/strings/LString.h"
#include "render/LCommander.h"

class TDataBrowser;

struct SColumnsPopupItem {
  LStr255 title;      // the column's menu title
  CommandT command;   // 1000 + the column's position, from 1
  bool checked;       // visible
  bool enabled;       // the column may be hidden
};

class TColumnPopupItems {
 public:
  static constexpr CommandT kFirstCommand = 1000;
  static constexpr CommandT kLastCommand = 1099;

  // One item per column in order, hidden ones included.
  static void Build(TDataBrowser* browser, std::vector<SColumnsPopupItem>& items);
  // Commands 1000 to 1099 toggle column (command - 1000) and are handled, also when there is
  // no such column; other commands are not.
  static bool DoPopup(TDataBrowser* browser, CommandT command);
};
