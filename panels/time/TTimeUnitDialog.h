#pragma once
// The dialog of the user's time units (layout 3401): the units as rows of a data browser
// ('DatB', columns 'Name' and 'Dura'), an Add button and a double click that open the
// editing sheet, and Remove. The rows hold copies of the units; OK replaces the program-wide
// list with the rows, sorted; Cancel leaves it as it was. A layout without a browser shows
// no rows, and its OK leaves the list as it was.

#include "ui/fields/TUnitDialog.h"

class TDataBrowser;

class TTimeUnitDialog : public TUnitDialog {
 public:
  static constexpr OSType class_ID = 'Unit';
  static constexpr PaneIDT kBrowserPane = 'DatB';
  static constexpr PaneIDT kFocusFramePane = 'dbFR';
  static constexpr UInt32 kNameColumn = 'Name';
  static constexpr UInt32 kDurationColumn = 'Dura';
  // Layout of the editing sheet.
  static constexpr ResIDT kEditLayout = 3400;

  explicit TTimeUnitDialog(LStream* stream);
  ~TTimeUnitDialog() override;

  void ListenToMessage(const TMessage* message) override;
  // Opens the editing sheet for a new unit.
  void AddButtonHit() override;
  // Remove is enabled while the browser has a selected row.
  void UpdateRemoveButton();

  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }

 protected:
  void FinishCreateSelf() override;

 private:
  TDataBrowser* fDataBrowser = nullptr;  // a pane of the window
};
