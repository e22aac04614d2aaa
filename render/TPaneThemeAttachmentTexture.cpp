#include "render/TPaneThemeAttachmentTexture.h"

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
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
  if (fTexture.IsLoaded() && ioParam != nullptr) fTexture.Draw(FRect(*static_cast<const Rect*>(ioParam)), 1.0);
  return fExecuteHost;
}
