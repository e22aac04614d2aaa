#include <epoxy/gl.h>

#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/system/TMessage.h"
#include "platform/Image.h"
#include "platform/LException.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "side_panels/TQTImageView.h"

namespace {

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The picture of a file that the texture loader refuses, read by the picture readers (any
// PNG or JPEG); null when they cannot read it either.
std::unique_ptr<TUITexture> DecodedPicture(LFile& file) {
  Picture** picture = nullptr;
  try {
    picture = UFileUtilities::MakePictHandleFromFile(file);
  } catch (const LException&) {
    return nullptr;
  }
  RGBAImage pixels;
  const bool read = picture != nullptr && UPicture::PictureToImage(picture, pixels);
  UPicture::DisposePicture(picture);
  auto texture = std::make_unique<TUITexture>();
  if (!read || !texture->LoadPixels(pixels.pixels.data(), pixels.pixels.size(), pixels.width, pixels.height))
    return nullptr;
  return texture;
}

}  // namespace

void TQTImageView::DrawSelf() {
  TOpenGLDrawer& drawer = GetDrawer();
  // Inside a window's update the drawer is already drawing and the window swaps; drawn on
  // its own, the view starts, swaps and stops itself.
  const bool own = !drawer.IsDrawing();
  if (own) {
    if (!drawer.OpenGLAvailable()) {
      fReload = false;
      return;
    }
    drawer.StartDrawing();
    if (!drawer.IsDrawing()) {
      fReload = false;
      return;
    }
  }
  FocusDraw();
  if (fReload) {
    fTexture->UnLoad();
    fDecoded.reset();
  }

  const FRect frame = LocalFrame();
  std::string path;
  if (!fPictureFile->GetFileSystemPath(path) || path.empty()) {
    gGDI.RGBForeColor(&kWhite);
    gGDI.PaintRect(frame);
    // A view without a picture still shows its overlays (a map's frame and marks).
    DrawExtras();
  } else {
    if (fReload || path != fLoadedPath) {
      fTexture->UnLoad();
      fTexture->Load(*fPictureFile, false);
      fDecoded.reset();
      if (!fTexture->IsLoaded()) fDecoded = DecodedPicture(*fPictureFile);
      fLoadedPath = path;
      ResizeImageTo(SInt32(frame.right - frame.left), SInt32(frame.bottom - frame.top), false);
      fCentre = FPoint(0.5f, 0.5f);
      fZoom = 1.0;
      BroadcastMessage(TMessage(kPictureChangedMessage, 0));
    }
    fReload = false;
    if (fTexture->IsLoaded()) {
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      drawer.StateSet(TOpenGLDrawer::kDefault);
      // The whole picture placed where the conversions put its corners, so that the zoomed
      // window [c - 0.5/z, c + 0.5/z] fills the frame; the pane's own buffer cuts the rest.
      FPoint topLeft, bottomRight;
      TexCoordToWindow(FPoint(0.0f, 0.0f), topLeft);
      TexCoordToWindow(FPoint(1.0f, 1.0f), bottomRight);
      fTexture->Draw(&drawer, FRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h), TOpenGLDrawer::kOpaque, 1.0,
                     1.0, nullptr);
      DrawExtras();
    } else if (fDecoded != nullptr) {
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      FPoint topLeft, bottomRight;
      TexCoordToWindow(FPoint(0.0f, 0.0f), topLeft);
      TexCoordToWindow(FPoint(1.0f, 1.0f), bottomRight);
      fDecoded->Draw(FRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h), 1.0);
      DrawExtras();
    }
  }
  if (own) {
    drawer.SwapBuffers();
    drawer.StopDrawing();
  }
  fReload = false;
}
