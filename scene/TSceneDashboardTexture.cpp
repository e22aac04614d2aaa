#include "scene/TSceneDashboardTexture.h"

#include "foundation/geometry/QDRect.h"

TSceneDashboardTexture::TSceneDashboardTexture(const LFile& file) {
  fTexture.SetLoadMipmaps(false);
  LFile image(file);
  fTexture.SetImageFile(image);
}

bool TSceneDashboardTexture::Load() {
  // A read that failed is not tried again (the texture remembers it), so a missing picture
  // costs nothing after the first frame.
  if (!fTexture.IsLoaded()) fTexture.Load(false);
  return fTexture.IsLoaded();
}

SInt16 TSceneDashboardTexture::GetHeight() {
  QDRect rect;
  fTexture.GetRect(rect);
  return SInt16(rect.bottom - rect.top);
}
