#pragma once
// TTexturePane: a pane that shows one interface picture (TUITexture) named in the window's
// layout ('TTpa'), stretched to its frame or at its natural size at the frame's top-left
// corner. The picture is loaded at the first drawing; one that cannot be read is not tried
// again and the pane then draws nothing.

#include "foundation/strings/LString.h"
#include "render/LPane.h"
#include "render/TUITexture.h"

class LStream;

class TTexturePane : public LPane {
 public:
  static constexpr SInt32 kClassID = 'TTpa';

  // The pane's data, then a Pascal string (the picture's name) and a boolean (stretch).
  explicit TTexturePane(LStream* stream);
  ~TTexturePane() override;

  void DrawSelf() override;

  TUITexture fTexture;
  LStr255 fPictureName;
  bool fStretch = false;
  bool fTried = false;  // a load was made; not retried on every draw
};
