/*
 * Keeps one find window at a time: the constructor records it in sFindDialog, the destructor
 * clears that, and OpenFindWindow shows the recorded window or creates one from the layout.
 * FinishCreateSelf first makes sure the panes have an OpenGL view to draw in, then looks up the
 * panel that OpenFindWindow uses.
 */
#include "selection/find/TFindDialog.h"

#include <vector>

#include "foundation/geometry/FRect.h"
#include "render/TOpenGLView.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "selection/find/TFindEditText.h"
#include "selection/find/TFindPanel.h"

TFindDialog* TFindDialog::sFindDialog = nullptr;

namespace {

// The window's face: the panes draw into an OpenGL view, which a window laid out without one
// gets filling it.
class TFindWindowFace : public TOpenGLView {
 public:
  void DrawSelf() override {
    TOpenGLView::DrawSelf();
    Rect r;
    CalcLocalFrameRect(r);
    const RGBColor face{0xECEC, 0xECEC, 0xECEC};
    gGDI.RGBForeColor(&face);
    gGDI.PaintRect(FRect(r.top, r.left, r.bottom, r.right));
  }
};

}  // namespace

TFindDialog::TFindDialog(LStream* stream) : LWindow(stream) { sFindDialog = this; }

TFindDialog::~TFindDialog() {
  if (sFindDialog == this) sFindDialog = nullptr;
}

void TFindDialog::FinishCreateSelf() {
  bool hasDrawer = false;
  for (LPane* pane : GetSubPanes())
    if (auto* view = dynamic_cast<LView*>(pane); view != nullptr && view->OwnsOpenGLDrawer()) hasDrawer = true;
  if (!hasDrawer) {
    auto* face = new TFindWindowFace;
    // The panes are copied before the face joins the window, so the face is not among them and the
    // loop below can move panes without disturbing the list it walks.
    const std::vector<LPane*> panes(GetSubPanes());
    face->PutInside(this);
    face->PlaceInSuperImageAt(0, 0);
    face->ResizeFrameTo(fFrameSize.width, fFrameSize.height, false);
    face->SetFrameBinding(SBooleanRect{true, true, true, true});
    for (LPane* pane : panes) pane->PutInside(face);
  }
  LWindow::FinishCreateSelf();
  fFindPanel = dynamic_cast<TFindPanel*>(FindPaneByID('Find'));
}

TFindDialog* TFindDialog::OpenFindWindow(LCommander* superCommander) {
  TFindDialog* window = sFindDialog;
  if (window == nullptr) {
    window = dynamic_cast<TFindDialog*>(LWindow::CreateLWindow(kLayoutID, superCommander));
    if (window == nullptr) return nullptr;
    // Only a new window is given the active scene here; a reused one keeps the scene it has.
    if (TFindPanel* panel = window->GetFindPanel()) panel->SetScene(TScene::GetActiveScene());
  }
  window->Show();
  window->Select();
  if (TFindPanel* panel = window->GetFindPanel())
    if (TFindEditText* field = panel->GetEditText()) {
      LCommander::SwitchTarget(field);
      // With the old search text selected, typing replaces it.
      field->SelectAll();
    }
  return window;
}
