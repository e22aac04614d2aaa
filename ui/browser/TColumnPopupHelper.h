#pragma once
// TColumnPopupHelper: the contextual menu of a data browser's column header. It lists every
// column in order, hidden ones included, each checked when visible and disabled when it may
// not be hidden; choosing one shows or hides that column. Installed as the header's
// TColumnHeaderControl::sShowColumnsPopup.

#include "ui/popup/TPopupHelper.h"

class TDataBrowser;

class TColumnPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt16 kMenuID = 131;
  // Item commands: 1000 + the column's position in the browser's column list, from 1.
  static constexpr SInt32 kFirstCommand = 1000;
  static constexpr SInt32 kLastCommand = 1099;

  explicit TColumnPopupHelper(TDataBrowser* browser);

  // One command item per column.
  void BuildPopup(LMenu* menu) override;
  // Commands 1000 to 1099 toggle column (command - 1000) and are handled, also when there is
  // no such column; other commands are not.
  bool DoPopup(SInt32 command) override;

  // Makes a helper for the browser, pops it up at the global point and deletes it.
  static void ShowColumnsPopup(TDataBrowser* browser, Point globalPoint);

 private:
  TDataBrowser* fBrowser;
};
