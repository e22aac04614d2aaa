#include "render/TPaneThemeAttachmentTexture.h"

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "render/LView.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"

TPaneThemeAttachmentTexture::TPaneThemeAttachmentTexture(LPane* pane, const LStr255& fileName)
    : LAttachment(msg_DrawOrPrint, true), fPane(pane) {
  SetTexture(fileName);
}

TPaneThemeAttachmentTexture::~TPaneThemeAttachmentTexture() = default;

bool TPaneThemeAttachmentTexture::SetTexture(const LStr255& fileName) {
  if (fileName.Length() > 0) {
    fFileName = fileName;
    fThemeAtLoad = SInt16(TThemeManager::GetCurrentTheme());
    fTexture.UnLoad();
    LFile file;
    // A picture that cannot be read stays unloaded until the theme changes: no read a draw.
    if (TThemeManager::GetTextureFile(fileName, file)) fTexture.LoadFile(*file.GetPathPtr(), true);
  }
  return fTexture.IsLoaded();
}

bool TPaneThemeAttachmentTexture::Execute(MessageT message, void* ioParam) {
  if (message != msg_DrawOrPrint) return true;
  if (fPane == nullptr) return fExecuteHost;
  if (fThemeAtLoad != SInt16(TThemeManager::GetCurrentTheme())) SetTexture(fFileName);
  if (fTexture.IsLoaded() && ioParam != nullptr)
    fTexture.Draw(FRect(PlaceInOpenGLView(*static_cast<const Rect*>(ioParam))), 1.0);
  return fExecuteHost;
}

Rect TPaneThemeAttachmentTexture::PlaceInOpenGLView(const Rect& local) const {
  // The drawing layer draws in the pixels of the OpenGL view that holds the bound drawer. A
  // pane nested in views that do not start at that view's corner (a panel under its
  // chooser) lies away from it: the rectangle moves by that much.
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (fPane == nullptr || drawer == nullptr) return local;
  auto* asView = dynamic_cast<LView*>(fPane);
  LView* glView = nullptr;
  for (LView* view = asView != nullptr ? asView : fPane->GetSuperView(); view != nullptr; view = view->GetSuperView())
    if (view->GetViewOpenGLDrawer() == drawer) glView = view;
  Rect port, frame;
  if (glView == nullptr || !fPane->CalcPortFrameRect(port) || !fPane->CalcLocalFrameRect(frame)) return local;
  const SPoint32 origin = glView->GetPortLocation();
  const SInt32 dh = SInt32(port.left) - frame.left - origin.h, dv = SInt32(port.top) - frame.top - origin.v;
  return Rect{SInt16(local.top + dv), SInt16(local.left + dh), SInt16(local.bottom + dv), SInt16(local.right + dh)};
}
