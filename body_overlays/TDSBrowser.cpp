/*
 * Ties the browser's selection and delete key to its view: a new selection refreshes the view and
 * its buttons, and the delete key is passed on only for a row whose entry is editable.
 */
#include "body_overlays/TDSBrowser.h"

#include "body_overlays/TDSItem.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "layers/solar_system/TDistanceSphereBase.h"

TDSBrowser::TDSBrowser(LStream* stream) : TDataBrowser(stream) {
  fTypeAheadEnabled = true;
  fDeleteAllowed = false;
}

TDSBrowser::~TDSBrowser() = default;

void TDSBrowser::SelectItem(TDataBrowserItem* item) {
  TDataBrowser::SelectItem(item);
  // The view is bound by SetView, so a selection can come before there is one.
  if (fView == nullptr) return;
  fView->Refresh();
  fView->RefreshButtons();
}

void TDSBrowser::DeleteKeyHit() {
  // The radio sphere and its group are the situation's: they are never deleted.
  auto* row = dynamic_cast<TDSItem*>(GetSelectedItem());
  if (row == nullptr || row->GetObject() == nullptr || !row->GetObject()->GetEditable()) return;
  TDataBrowser::DeleteKeyHit();
}
