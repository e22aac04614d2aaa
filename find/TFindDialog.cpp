/*
 * Keeps one find window, reached through sFindDialog from its constructor to its destructor.
 * Opening builds the window from its layout only when none exists; either way it is then shown,
 * brought forward and its search field given the keyboard. The destructor writes the window's
 * place back to the application's record, if there is one.
 */
#include "find/TFindDialog.h"

#include "framework/LDialogBox.h"
#include "framework/WindowPosition.h"
#include "scene/TScene.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"

TFindDialog* TFindDialog::sFindDialog = nullptr;
TFindDialog::PositionSource TFindDialog::sSavedPositionSource = nullptr;

namespace {
WindowPosition* SavedPosition() {
  return TFindDialog::sSavedPositionSource != nullptr ? TFindDialog::sSavedPositionSource() : nullptr;
}
}  // namespace

TFindDialog::TFindDialog(LStream* stream) : LWindow(stream) { sFindDialog = this; }

TFindDialog::~TFindDialog() {
  if (WindowPosition* place = SavedPosition()) {
    Rect content;
    GetContentRect(content);
    place->fRect = QDRect(content.top, content.left, content.bottom, content.right);
    place->fSaved = false;
    place->fStandard = false;
  }
  // Cleared only while it still points here, since constructing another find window would have
  // replaced it.
  if (sFindDialog == this) sFindDialog = nullptr;
}

void TFindDialog::FinishCreateSelf() {
  LDialogBox::PutPanesOnAFace(this, false);
  LWindow::FinishCreateSelf();
  // Stays null when the pane is absent or of another type, so OpenFindWindow tests it before use.
  fFindPanel = dynamic_cast<TFindPanel*>(FindPaneByID('Find'));
}

TFindDialog* TFindDialog::OpenFindWindow(LCommander* superCommander) {
  TFindDialog* window = sFindDialog;
  if (window == nullptr) {
    window = dynamic_cast<TFindDialog*>(LWindow::CreateLWindow(kLayoutID, superCommander));
    if (window == nullptr) return nullptr;
    // An empty record leaves the layout's own bounds in force.
    if (const WindowPosition* saved = SavedPosition(); saved != nullptr && !saved->IsEmpty()) {
      const QDRect& place = saved->fRect;
      window->DoSetBounds(Rect{place.top, place.left, place.bottom, place.right});
    }
    if (TFindPanel* panel = window->GetFindPanel()) panel->SetScene(TScene::GetActiveScene());
  }
  window->Show();
  window->Select();
  if (TFindPanel* panel = window->GetFindPanel())
    if (TFindEditText* field = panel->GetEditText()) {
      LCommander::SwitchTarget(field);
      field->SelectAll();
    }
  return window;
}
