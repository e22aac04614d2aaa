/*
 * Climbs from a pane through its superviews to the nearest one owning an OpenGL drawer and redraws
 * that whole view, or else refreshes the pane.
 */
#include "panels/toolbar/DrawPaneNow.h"

#include "render/LView.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"

void DrawPaneNow(LPane* pane) {
  if (pane == nullptr || !pane->IsVisible()) return;
  for (LPane* holder = pane; holder != nullptr; holder = holder->GetSuperView()) {
    auto* view = dynamic_cast<LView*>(holder);
    if (view == nullptr || !view->OwnsOpenGLDrawer()) continue;
    TOpenGLDrawer* drawer = view->GetViewOpenGLDrawer();
    if (dynamic_cast<TScene*>(view) != nullptr || drawer == nullptr || !drawer->OpenGLAvailable()) break;
    drawer->StartDrawing();
    // If drawing did not start, the break leads to Refresh and no buffers are swapped.
    if (!drawer->IsDrawing()) break;
    view->Draw(nullptr);
    drawer->SwapBuffers();
    drawer->StopDrawing();
    return;
  }
  pane->Refresh();
}
