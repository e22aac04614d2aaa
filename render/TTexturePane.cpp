#include "render/TTexturePane.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"

TTexturePane::TTexturePane(LStream* stream) : LPane(stream) {
  Str255 name = {0};
  stream->ReadPString(name);
  fPictureName = LStr255(name);
  fStretch = stream->ReadBoolean();
}

TTexturePane::~TTexturePane() = default;

void TTexturePane::DrawSelf() {
  if (!fTexture.IsLoaded() && !fTried) {
    fTried = true;
    fTexture.Load(fPictureName);
  }
  Rect frame;
  if (!CalcLocalFrameRect(frame) || !fTexture.IsLoaded()) return;
  const FRect whole(frame);
  const FRect destination =
      fStretch ? whole
               : FRect(whole.top, whole.left, whole.top + float(fTexture.GetHeight()),
                       whole.left + float(fTexture.GetWidth()));
  fTexture.DrawScaled(destination, FRect(0.0f, 0.0f, float(fTexture.GetHeight()), float(fTexture.GetWidth())), 1.0);
}
