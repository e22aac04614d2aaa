/*
 * Edits one time unit in a sheet. Open builds the window, links its controls and has Setup
 * remember the row, browser and list dialog and fill the panes. OK then reads the panes back,
 * converts the length to days and either changes the remembered row or hands a new one to the
 * browser; Cancel closes without touching either.
 */
#include "panels/time/TEditTimeUnitDialog.h"

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "panels/time/TTimeUnitDialog.h"
#include "panels/time/TTimeUnitItem.h"
#include "panels/time/UCloseWindowLater.h"
#include "time/TTimeStep.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/fields/TFloatField.h"

namespace {

// Days in one unit of length of the sheet's 'SizP' choice; hours for anything unknown.
double DaysPerLengthUnit(SInt32 choice) {
  switch (choice) {
    case TEditTimeUnitDialog::kSeconds:
      return 1.0 / 86400.0;
    case TEditTimeUnitDialog::kMinutes:
      return 1.0 / 1440.0;
    case TEditTimeUnitDialog::kDays:
      return 1.0;
    default:
      return 1.0 / 24.0;
  }
}

}  // namespace

TEditTimeUnitDialog::TEditTimeUnitDialog(LStream* stream) : LDialogBox(stream) {}

TEditTimeUnitDialog::~TEditTimeUnitDialog() = default;

TEditTimeUnitDialog* TEditTimeUnitDialog::Open(TTimeUnitItem* item, TDataBrowser* browser, TTimeUnitDialog* dialog) {
  LWindow* window = UReanimator::CreateWindow(TTimeUnitDialog::kEditLayout, LCommander::sTopCommander);
  auto* sheet = dynamic_cast<TEditTimeUnitDialog*>(window);
  if (sheet == nullptr) {
    // A window of another class is destroyed here; deleting a null one does nothing.
    delete window;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(sheet, sheet, TTimeUnitDialog::kEditLayout);
  sheet->SetSheetParent(dialog);
  sheet->Setup(item, browser, dialog);
  sheet->Show();
  return sheet;
}

void TEditTimeUnitDialog::Setup(TTimeUnitItem* item, TDataBrowser* browser, TTimeUnitDialog* dialog) {
  fTimeUnitItem = item;
  fDataBrowser = browser;
  fTimeUnitDialog = dialog;
  // The pointers are kept before this return because OK needs the browser and dialog for a new
  // unit too, whose panes stay as the layout made them.
  if (item == nullptr || item->GetTimeStep() == nullptr) return;
  const TTimeStep& unit = *item->GetTimeStep();
  if (LPane* name = FindPaneByID(kNamePane)) name->SetDescriptor(unit.fUnitName);
  // An existing unit is shown in hours, whatever it was entered in.
  if (LPane* lengthUnit = FindPaneByID(kLengthUnitPane)) lengthUnit->SetValue(kHours);
  // The number must match the hours choice set above, because OK converts by whatever choice it
  // finds.
  if (auto* length = dynamic_cast<TFloatField*>(FindPaneByID(kLengthPane)))
    length->SetDoubleValue(unit.fUnitValue * kHoursPerDay);
}

void TEditTimeUnitDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number == msg_Cancel) {
    CloseWindowLater(this);
    return;
  }
  if (number != msg_OK) {
    LDialogBox::ListenToMessage(message);
    return;
  }
  TTimeUnitItem* item = fTimeUnitItem;
  const bool added = item == nullptr;
  if (added) item = new TTimeUnitItem(new TTimeStep, fTimeUnitDialog);
  TTimeStep& unit = *item->GetTimeStep();
  if (LPane* name = FindPaneByID(kNamePane)) {
    Str255 text;
    name->GetDescriptor(text);
    unit.fUnitName = LStr255(static_cast<ConstStringPtr>(text));
  }
  LPane* lengthUnit = FindPaneByID(kLengthUnitPane);
  // Lengths are stored in days: 90 with minutes chosen gives 90 / 1440 = 0.0625, which Setup would
  // later show as 1.5 hours.
  const double perUnit = DaysPerLengthUnit(lengthUnit != nullptr ? lengthUnit->GetValue() : kHours);
  if (auto* length = dynamic_cast<TFloatField*>(FindPaneByID(kLengthPane)))
    unit.fUnitValue = perUnit * length->GetDoubleValue();
  if (added) {
    // The new row goes to the browser; without one nothing else holds it, so it is deleted here.
    if (fDataBrowser != nullptr) fDataBrowser->InsertItem(item, nullptr);
    else delete item;
  } else if (fDataBrowser != nullptr) {
    fDataBrowser->Refresh();
  }
  CloseWindowLater(this);
}
