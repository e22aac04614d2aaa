// What the scene draws around and over its layers: the overlay image under the observer's
// feet, the frame of a printed scene, the zenith and nadir marks of an interactive
// animation, the product logo, the photographic negative of a frame, the frame around the
// scene's extent and the resize icon; where the on-screen information texts go; and one
// frame captured as a picture.
//
// The zenith and nadir marks and the resize icon are the program's own drawings (a ring with
// a cross, a ring with a diagonal cross, three diagonal grip lines), made from lines of the
// drawer at a fixed size in pixels rather than loaded from interface pictures: they look the
// same on every theme and screen scale, and cannot go missing from a data folder.

#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VPoint.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"
#include "render/TStarDrawer.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneViewServices.h"

namespace {

// The screen states of a window (TScene::GetWindowScreenState) and the menu bar's height
// over a full screen that shows it (pixels).
constexpr SInt32 kWindowed = 8100;
constexpr SInt32 kFullScreenNoMenuBar = 8101;
constexpr SInt32 kFullScreenWithMenuBar = 8102;
constexpr SInt16 kMenuBarHeight = 30;

// The overlay is shown only on a scene taller than this (pixels).
constexpr SInt32 kLowestOverlayScene = 320;

constexpr float kMarkRadius = 8.0f;  // the zenith and nadir marks, pixels
constexpr int kMarkSegments = 24;
const TOpenGLColour kMarkColour(0.85f, 0.85f, 0.85f, 1.0f);

constexpr float kResizeIconSize = 15.0f;  // pixels, square at the extent's bottom-right corner
const TOpenGLColour kResizeIconColour(0.7f, 0.7f, 0.7f, 1.0f);

const TOpenGLColour kExtentFrameColour(1.0f, 1.0f, 1.0f, 1.0f);
const TOpenGLColour kHighlightedExtentFrameColour(0.2f, 0.6f, 1.0f, 1.0f);

// Where the logo lives: the data folder's factory folder, under the logo's file name.
constexpr SInt16 kFolderNameList = 5001;
constexpr SInt16 kFactoryFolderItem = 7;
constexpr SInt16 kFileNameList = 10000;
constexpr SInt16 kLogoFileItem = 8;

// On-screen information stays this far inside the scene (pixels), or inside a movie's frame.
constexpr SInt16 kInfoInset = 10;
constexpr SInt16 kMovieInfoInset = 5;

void DrawRing(TOpenGLDrawer& drawer, FPoint centre, float radius, const TOpenGLColour& colour) {
  constexpr double kStep = 2.0 * M_PI / kMarkSegments;
  for (int i = 0; i < kMarkSegments; ++i) {
    const double a = kStep * i;
    const double b = kStep * (i + 1);
    drawer.LineTo(FPoint(centre.v + radius * float(std::sin(a)), centre.h + radius * float(std::cos(a))),
                  FPoint(centre.v + radius * float(std::sin(b)), centre.h + radius * float(std::cos(b))), colour, 1.5f,
                  0);
  }
}

std::unique_ptr<TOpenGLTexture>& LogoTexture() {
  static std::unique_ptr<TOpenGLTexture> texture;
  return texture;
}

}  // namespace

// ---------------------------------------------------------------- around the layers

void TScene::DrawTrimmings(const QDRect& rect) {
  // The overlay: what the observer wears or stands on, drawn under the nadir.
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  bool overlay = location != nullptr && !fPrintingOrOffscreen && !IsWhiteSky() && fFlip == 5812;
  if (overlay) {
    const TFadingBoolean& option = fSituation->GetSituationOptions().fOverlay;
    overlay = option.GetBoolean() || option.GetFadeLevel() > 0.0;
  }
  if (overlay) overlay = TSituationOptions::OverlayAllowedAt(location);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (overlay && drawer != nullptr && fProjector) {
    VPoint nadir;
    TOpenGLTexture* texture = location->GetBodySuitInformation();
    VRect extent;
    GetExtent(extent);
    if (fProjector->Orientation2WindowVPointFloat(TCartesian(0.0, 0.0, -1.0), nadir) && texture != nullptr &&
        texture->IsLoaded() && extent.bottom - extent.top > kLowestOverlayScene) {
      VPoint size;
      texture->GetDimensions(size);
      const float top = float(nadir.v) + float(extent.bottom) / 2.0f - float(size.v);
      const float left = float(nadir.h) - float(size.h) / 2.0f;
      if (top < float(rect.bottom)) {
        const float level = float(fSituation->GetSituationOptions().fOverlay.GetFadeLevel());
        drawer->StateSet(TOpenGLDrawer::kOpaqueAlphaTest);
        TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
        glColor4f(level, level, level, level);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(left, top);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(left, top + float(size.v));
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(left + float(size.h), top + float(size.v));
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(left + float(size.h), top);
        glEnd();
        TOpenGLDrawer::StateSetTexturingOff();
      }
    }
  }
  if (fPrintingOrOffscreen) {
    // A printed scene is framed in black at the printer's pen width.
    static const RGBColor kBlack{0, 0, 0};
    gGDI.PenSize(FPoint(float(fTrimmingScale), float(fTrimmingScale)));
    gGDI.RGBForeColor(&kBlack);
    QDRect extent;
    GetQDExtent(extent);
    gGDI.FrameRect(FRect(float(extent.top), float(extent.left), float(extent.bottom), float(extent.right)));
    gGDI.PenNormal();
  }
}

void TScene::DrawZenithNadirRefs(const QDRect& rect) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || !fProjector) return;
  const float inside = 1.0f;
  for (const double z : {1.0, -1.0}) {
    VPoint point;
    if (!fProjector->Orientation2WindowVPointFloat(TCartesian(0.0, 0.0, z), point)) continue;
    if (point.v < rect.top || point.v >= rect.bottom || point.h < rect.left || point.h >= rect.right) continue;
    const FPoint centre(float(point.v), float(point.h));
    drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
    DrawRing(*drawer, centre, kMarkRadius, kMarkColour);
    const float arm = kMarkRadius - inside;
    if (z > 0.0) {
      // The zenith: an upright cross in the ring.
      drawer->LineTo(FPoint(centre.v - arm, centre.h), FPoint(centre.v + arm, centre.h), kMarkColour, 1.5f, 0);
      drawer->LineTo(FPoint(centre.v, centre.h - arm), FPoint(centre.v, centre.h + arm), kMarkColour, 1.5f, 0);
    } else {
      // The nadir: a diagonal cross.
      const float d = arm * float(M_SQRT1_2);
      drawer->LineTo(FPoint(centre.v - d, centre.h - d), FPoint(centre.v + d, centre.h + d), kMarkColour, 1.5f, 0);
      drawer->LineTo(FPoint(centre.v - d, centre.h + d), FPoint(centre.v + d, centre.h - d), kMarkColour, 1.5f, 0);
    }
  }
}

void TScene::GetLogoMargins(SInt32 width, SInt16& horizontal, SInt16& vertical) {
  if (width < 330) {
    horizontal = 20;
    vertical = 10;
  } else if (width < 645) {
    horizontal = 40;
    vertical = 20;
  } else {
    horizontal = 70;
    vertical = 45;
  }
}

void TScene::AddLogoToImage(QDPoint corner, const QDRect& rect) {
  std::unique_ptr<TOpenGLTexture>& logo = LogoTexture();
  static std::string logoPath;  // the file the texture was made from
  // The logo follows the data folder: looked for at every stamp (pictures and movie frames
  // only), so a logo that is missing at first, or another data folder, is seen.
  const LStr255 name(kFileNameList, kLogoFileItem);
  LFile file;
  std::string path;
  const bool found = name.Length() > 0 &&
                     UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderNameList, kFactoryFolderItem),
                                           name, file, 0) == 0 &&
                     file.GetFileSystemPath(path);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // A missing logo file simply leaves the logo out.
  if (!found || drawer == nullptr) return;
  if (!logo || path != logoPath) {
    logo = std::make_unique<TOpenGLTexture>();
    logo->SetLoadMipmaps(false);
    logo->SetImageFile(file);
    logoPath = path;
  }
  if (!logo->IsLoaded()) logo->Load(false);
  if (logo->GetTextureID() == 0) return;
  SInt16 horizontal = 0;
  SInt16 vertical = 0;
  GetLogoMargins(rect.right - rect.left, horizontal, vertical);
  VPoint size;
  if (!logo->GetDimensions(size)) return;
  const float left = float(corner.h - size.h - horizontal);
  const float top = float(corner.v - size.v - vertical);
  TOpenGLColour white(1.0f, 1.0f, 1.0f, 1.0f);
  logo->Draw(drawer, FRect(top, left, top + float(size.v), left + float(size.h)), TOpenGLDrawer::kTransparentAdd, 1.0,
             1.0, &white);
}

void TScene::PhotoNegativeEntireScene() {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer(); drawer != nullptr && drawer->IsDrawing()) {
    // Every pixel becomes 1 - itself: white painted with the destination's complement.
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kDefault);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
    FRect extent;
    GetFExtent(extent);
    drawer->PaintRect(extent, TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f));
    // The drawer's remembered state no longer holds.
    drawer->StateOn(TOpenGLDrawer::kDefault);
    drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
    fPhotoNegativeThisFrame = true;
    // Stars drawn from here on are drawn over a white sky.
    TStarDrawer::LoadStarImages(*drawer, this);
    return;
  }
  TScreenEnvironment* environment = GetScreenEnvironment();
  if (environment != nullptr && environment->IsOffscreen() &&
      TOpenGLTextureBuilder::PhotoNegativePixMap(environment->GetPixMap()))
    fPhotoNegativeThisFrame = true;
}

void TScene::DrawSceneExtentFrame() {
  // A dome, and a window that fills the screen without the menu bar, show the sky edge to edge.
  if (TProduct::GetProduct(true)->GetIsADomeProduct() || GetWindowScreenState() == kFullScreenNoMenuBar) return;
  SInt32 lines = fExtentFrameWidth;
  TOpenGLColour colour = kExtentFrameColour;
  if (fExtentFrameHighlight) {
    lines += 1;
    colour = kHighlightedExtentFrameColour;
  }
  FRect r;
  GetFExtent(r);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) {
    r.bottom -= 1.0f;
    r.right -= 1.0f;
  } else {
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet((GetCurrentKeyModifiers() & shiftKey) != 0 ? TOpenGLDrawer::kOpaque : TOpenGLDrawer::kDefault);
  }
  // Lines run through pixel centres: the outermost ring of pixels of the extent.
  for (SInt32 i = 0; i < lines; ++i) {
    const float top = r.top + 0.5f;
    const float left = r.left + 0.5f;
    const float bottom = r.bottom - 0.5f;
    const float right = r.right - 0.5f;
    gGDI.LineTo(FPoint(top, left), FPoint(top, right), colour, 1.0f, 0);
    gGDI.LineTo(FPoint(top, right), FPoint(bottom, right), colour, 1.0f, 0);
    gGDI.LineTo(FPoint(bottom, right), FPoint(bottom, left), colour, 1.0f, 0);
    gGDI.LineTo(FPoint(bottom, left), FPoint(top, left), colour, 1.0f, 0);
    r = FRect(r.top + 1.0f, r.left + 1.0f, r.bottom - 1.0f, r.right - 1.0f);
  }
}

void TScene::DrawResizeIcon() {
  if (TProduct::GetProduct(true)->GetIsADomeProduct()) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  LWindow* window = GetWindow();
  if (drawer == nullptr || window == nullptr || !window->HasAttribute(windAttr_Resizable)) return;
  // The grow box: the square at the bottom-right corner of the window.
  Rect frame;
  if (!window->CalcPortFrameRect(frame)) return;
  Point mouse = ::GetGlobalMouse();
  window->GlobalToPortPoint(mouse);
  if (mouse.v < frame.bottom - SInt16(kResizeIconSize) || mouse.v >= frame.bottom ||
      mouse.h < frame.right - SInt16(kResizeIconSize) || mouse.h >= frame.right)
    return;
  FRect extent;
  GetFExtent(extent);
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  // Three grip lines across the corner.
  for (float step : {4.0f, 8.0f, 12.0f}) {
    drawer->LineTo(FPoint(extent.bottom - 2.0f, extent.right - 2.0f - step),
                   FPoint(extent.bottom - 2.0f - step, extent.right - 2.0f), kResizeIconColour, 1.0f, 0);
  }
}

// ---------------------------------------------------------------- information and pictures

void TScene::GetOnscreenInfoRect(Rect& out) {
  if (IsMakingMovie()) {
    const QDRect movie = MovieRectangle();
    out = Rect{SInt16(movie.top + kMovieInfoInset), SInt16(movie.left + kMovieInfoInset),
               SInt16(movie.bottom - kMovieInfoInset), SInt16(movie.right - kMovieInfoInset)};
    return;
  }
  QDRect extent;
  GetQDExtent(extent);
  out = Rect{SInt16(extent.top + kInfoInset), SInt16(extent.left + kInfoInset), SInt16(extent.bottom - kInfoInset),
             SInt16(extent.right - kInfoInset)};
  // Below the menu bar of a full screen that shows it.
  if (GetWindowScreenState() == kFullScreenWithMenuBar) out.top += kMenuBarHeight;
}

TScene::ScreenStateHook TScene::sScreenStateHook = nullptr;

SInt32 TScene::GetWindowScreenState() const {
  LWindow* window = GetRecordedWindow();
  return sScreenStateHook != nullptr && window != nullptr ? sScreenStateHook(window) : kWindowed;
}


PicHandle TScene::MakePictureHandle(unsigned char /*flag*/) {
  if (fPrintingOrOffscreen || !SetUpScreenForZoomEtc()) return nullptr;
  fLogoWanted = true;
  fPictureRequested = true;
  if (fCapturedPicture != nullptr) {
    UPicture::DisposePicture(fCapturedPicture);
    fCapturedPicture = nullptr;
  }
  fMakingPicture = true;
  DrawForZoomEtc(kNormalDrawing);
  PicHandle picture = fCapturedPicture;
  fCapturedPicture = nullptr;
  fMakingPicture = false;
  fPictureRequested = false;
  CleanUpForZoomEtc();
  return picture;
}
