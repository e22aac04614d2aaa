/*
 * Shows the shared list of fields of view in a window and switches the indicator entries of the
 * field menu on or off. Open creates the window from its layout, links the controls to the dialog
 * and shows it; FinishCreateSelf sets the check box and copies the list into browser rows. The
 * rows are a snapshot, and the one thing written back is TFieldPopupHelper::sShowIndicators, from
 * ListenToMessage.
 */
#include "panels/toolbar/TFOVUnitDialog.h"

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/time/UCloseWindowLater.h"
#include "panels/toolbar/TFOVUnitItem.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "render/LCommander.h"
#include "time/TUnit.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/fields/TFieldServices.h"

namespace {

// Column titles (string list 10155) and their menu texts (10205), shared with the other
// unit lists.
using columnlists::kColumnTitles;
constexpr SInt16 kColumnMenuTitles = 10205;
constexpr SInt16 kNameTitleItem = 1;
constexpr SInt16 kSizeTitleItem = 42;  // "Size", the angular size
constexpr SInt16 kColumnWidth = 172;  // pixels

}  // namespace

TFOVUnitDialog::TFOVUnitDialog(LStream* stream) : TUnitDialog(stream) {}

TFOVUnitDialog::~TFOVUnitDialog() = default;

void TFOVUnitDialog::RegisterClass() { URegistrar::RegisterClass<TFOVUnitDialog>(kClassID); }

TFOVUnitDialog* TFOVUnitDialog::Open() {
  LWindow* window = UReanimator::CreateWindow(kLayout, LCommander::sTopCommander);
  auto* dialog = dynamic_cast<TFOVUnitDialog*>(window);
  if (dialog == nullptr) {
    // Reached when the layout yields another kind of window, which is destroyed here, or no window
    // at all, where deleting null does nothing.
    delete window;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kLayout);
  const WindowPosition& place = TFieldServices::Get().GetUnitDialogPosition();
  // Set before Show, so the window does not appear in one place and jump to another. With no
  // remembered place, the layout's position stands.
  if (!place.IsEmpty()) dialog->DoSetPosition(Point{place.fRect.top, place.fRect.left});
  dialog->Show();
  return dialog;
}

void TFOVUnitDialog::FinishCreateSelf() {
  TUnitDialog::FinishCreateSelf();
  if (auto* show = dynamic_cast<LControl*>(FindPaneByID(kShowIndicators))) {
    // Set before listening: the dialog is not told of its own setting.
    show->SetValue(TFieldPopupHelper::sShowIndicators ? 1 : 0);
    show->AddListener(this);
  }
  fDataBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPane));
  // Without the browser pane the dialog still opens, with its check box but no rows.
  if (fDataBrowser == nullptr) return;
  fDataBrowser->AddColumn(new TColumnInfo(kNameColumn, LStr255(kColumnTitles, kNameTitleItem),
                                          LStr255(kColumnMenuTitles, kNameTitleItem), kColumnWidth, kColumnWidth,
                                          kColumnWidth, false, 0, false, true, true),
                          true);
  fDataBrowser->AddColumn(new TColumnInfo(kSizeColumn, LStr255(kColumnTitles, kSizeTitleItem),
                                          LStr255(kColumnMenuTitles, kSizeTitleItem), kColumnWidth, kColumnWidth,
                                          kColumnWidth, false, 0, false, true, true),
                          true);
  fDataBrowser->SetDisclosureColumn(0);
  fDataBrowser->fDeleteAllowed = false;
  // As the menu lists them: the largest field first.
  const auto& list = TFieldPopupHelper::sFieldList;
  // Counts down over an unsigned index: three entries are visited as 2, 1, 0, and an empty list is
  // not entered. The list is sorted smallest first, hence the reversal.
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]) continue;
    LStr255 size;
    UnitSize2String(list[i]->fUnitValue, size);
    fDataBrowser->InsertItem(new TFOVUnitItem(list[i]->fUnitName, size), nullptr);
  }
}

void TFOVUnitDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kShowIndicators:
      // The flag is static, so the next menu built follows it. Any value other than 1 hides the
      // indicators.
      TFieldPopupHelper::sShowIndicators = message->GetValue() == 1;
      return;
    // Both buttons take the same path, so Cancel does not restore the check box's earlier setting.
    case msg_OK:
    case msg_Cancel:
      TUnitDialog::ListenToMessage(message);  // keeps the dialog's place
      CloseWindowLater(this);
      return;
    default:
      TUnitDialog::ListenToMessage(message);
      return;
  }
}

void TFOVUnitDialog::AddButtonHit() {}

// AddFieldOfView names its entries with the same conversion, so the default entries show the same
// text in both columns.
void TFOVUnitDialog::UnitSize2String(double radians, LStr255& out) { UStrings::Angle2String(radians, out, true); }
