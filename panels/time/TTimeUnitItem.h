#pragma once
// One row of the time-unit dialog: a copy of a unit, owned by the row; the browser owns the
// row. Cells: the name, and the length in hours in the template of (10162, 20).

#include "ui/browser/TDataBrowserItem.h"

class TTimeStep;
class TTimeUnitDialog;

class TTimeUnitItem : public TDataBrowserItem {
 public:
  // Takes the step.
  TTimeUnitItem(TTimeStep* step, TTimeUnitDialog* dialog);
  ~TTimeUnitItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void HandleNotification(SInt32 notification) override;

  TTimeStep* GetTimeStep() const { return fTimeStep; }
  // The dialog goes before its rows.
  void ForgetDialog() { fTimeUnitDialog = nullptr; }

 private:
  TTimeStep* fTimeStep;               // owned
  TTimeUnitDialog* fTimeUnitDialog;  // not owned
};
