#include "framework/StPaneGLOrigin.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "render/LView.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// The view whose pixels the drawer draws: the outermost view with that drawer.
LView* DrawerView(LPane* pane, TOpenGLDrawer* drawer) {
  LView* found = nullptr;
  for (LView* view = dynamic_cast<LView*>(pane) != nullptr ? static_cast<LView*>(pane) : pane->GetSuperView();
       view != nullptr; view = view->GetSuperView()) {
    if (view->GetViewOpenGLDrawer() == drawer) found = view;
  }
  return found;
}

// Guards nest (a pane's drawing calls its base class's, which guards the same pane; a list
// guards a row's editor): each sets the origin from the model-view matrix that held outside
// the outermost guard, so a nested guard never adds its offset to the one around it.
int sDepth = 0;
GLfloat sOutside[16];

}  // namespace

StPaneGLOrigin::StPaneGLOrigin(LPane* pane, bool clipToFrame) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (pane == nullptr || drawer == nullptr || !drawer->IsDrawing()) return;
  LView* glView = DrawerView(pane, drawer);
  if (glView == nullptr) return;
  auto* asView = dynamic_cast<LView*>(pane);
  LView* coordinates = asView != nullptr ? asView : pane->GetSuperView();
  if (coordinates == nullptr) return;
  fActive = true;
  const SPoint32 glPort = glView->GetPortLocation();
  const SPoint32 image = coordinates->GetImageLocation();

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (sDepth++ == 0) glGetFloatv(GL_MODELVIEW_MATRIX, sOutside);
  glLoadMatrixf(sOutside);
  glTranslatef(float(image.h - glPort.h), float(image.v - glPort.v), 0.0f);

  // What of the pane shows, in the GL view's pixels; GL counts rows up from the bottom.
  const Rect within = coordinates->CalcRevealedRect();
  Rect frame = within;
  if (clipToFrame) pane->CalcPortFrameRect(frame);
  const SInt32 top = std::max<SInt32>(frame.top, within.top) - glPort.v;
  const SInt32 left = std::max<SInt32>(frame.left, within.left) - glPort.h;
  const SInt32 bottom = std::min<SInt32>(frame.bottom, within.bottom) - glPort.v;
  const SInt32 right = std::min<SInt32>(frame.right, within.right) - glPort.h;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  fScissorWasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  GLint old[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, old);
  std::copy(old, old + 4, fOldScissor);
  glEnable(GL_SCISSOR_TEST);
  glScissor(left, viewport[3] - bottom, std::max<SInt32>(0, right - left), std::max<SInt32>(0, bottom - top));
}

StPaneGLOrigin::~StPaneGLOrigin() {
  if (!fActive) return;
  glScissor(fOldScissor[0], fOldScissor[1], fOldScissor[2], fOldScissor[3]);
  if (!fScissorWasOn) glDisable(GL_SCISSOR_TEST);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  --sDepth;
}
