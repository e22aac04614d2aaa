#pragma once
// TPaneThemeAttachmentTexture: paints a picture of the current theme behind its host pane on
// each drawing message, and follows theme switches by itself: the first drawing after a
// switch reloads the picture of the same file name from the new theme's folder.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"
#include "render/LAttachment.h"
#include "render/TUITexture.h"

class LPane;

class TPaneThemeAttachmentTexture : public LAttachment {
 public:
  // Attached for the drawing message; the host still draws.
  TPaneThemeAttachmentTexture(LPane* pane, const LStr255& fileName);
  ~TPaneThemeAttachmentTexture() override;

  // Loads fileName from the current theme's folder and records the theme; answers whether
  // the picture is loaded. An empty name keeps the attachment without a picture.
  bool SetTexture(const LStr255& fileName);
  // The drawing message (parameter: the Rect drawn, the host's local pixels): the picture
  // over it.
  bool Execute(MessageT message, void* ioParam) override;

  const TUITexture& GetTexture() const { return fTexture; }
  SInt16 GetThemeAtLoad() const { return fThemeAtLoad; }

 private:
  // The host's rectangle (its local coordinates) in the pixels of the OpenGL view drawn into.
  Rect PlaceInOpenGLView(const Rect& local) const;

  LPane* fPane;
  TUITexture fTexture;
  LStr255 fFileName;
  SInt16 fThemeAtLoad = -1;
};
