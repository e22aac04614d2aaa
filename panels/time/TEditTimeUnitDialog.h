#pragma once
// The sheet in which one time unit's name and length are entered (layout 3400): 'Name', the
// length 'Size' in the unit chosen by 'SizP' (1 seconds, 2 minutes, 3 hours, 4 days). OK
// changes the row in place, or inserts a new row; nothing reaches the user's units before
// the list dialog's OK.

#include "framework/LDialogBox.h"

class TDataBrowser;
class TTimeUnitDialog;
class TTimeUnitItem;

class TEditTimeUnitDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'AdDT';
  static constexpr PaneIDT kNamePane = 'Name';
  static constexpr PaneIDT kLengthUnitPane = 'SizP';
  static constexpr PaneIDT kLengthPane = 'Size';
  enum : SInt32 { kSeconds = 1, kMinutes = 2, kHours = 3, kDays = 4 };

  explicit TEditTimeUnitDialog(LStream* stream);
  ~TEditTimeUnitDialog() override;

  // item: the row edited, or null for a new unit. Shows an existing unit's length in hours.
  void Setup(TTimeUnitItem* item, TDataBrowser* browser, TTimeUnitDialog* dialog);
  void ListenToMessage(const TMessage* message) override;

  // Opens the sheet on the list dialog's window (row null: a new unit).
  static TEditTimeUnitDialog* Open(TTimeUnitItem* item, TDataBrowser* browser, TTimeUnitDialog* dialog);

 private:
  TTimeUnitDialog* fTimeUnitDialog = nullptr;  // not owned
  TDataBrowser* fDataBrowser = nullptr;        // not owned
  TTimeUnitItem* fTimeUnitItem = nullptr;      // not owned
};
