/*
 * Shows one panorama's thumbnail inside a sunken frame. SetPanoramaName looks the panorama up and
 * loads its thumbnail into a texture the view owns, and DrawSelf paints the frame and then the
 * texture if it is loaded. A failed lookup or load thus leaves just the empty frame.
 */
#include "horizon/TPanoramaTNView.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/URegistrar.h"
#include "horizon/TPanorama.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {

constexpr RGBColor kWell{0x8000, 0x8000, 0x8000};
constexpr RGBColor kShadow{0x4000, 0x4000, 0x4000};
constexpr RGBColor kLight{0xE000, 0xE000, 0xE000};

}  // namespace

TPanoramaTNView::TPanoramaTNView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

TPanoramaTNView::TPanoramaTNView(LStream* stream) : LView(stream) {}

// Defined here, where TUITexture is a complete type, as the unique_ptr needs that to delete it.
TPanoramaTNView::~TPanoramaTNView() = default;

void TPanoramaTNView::RegisterClass() { URegistrar::RegisterClass<TPanoramaTNView>(class_ID); }

void TPanoramaTNView::SetPanoramaName(TPanoramaList::ePanoramaListIndex listIndex, const LStr255& name) {
  fThumbnail = std::make_unique<TUITexture>();
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(listIndex);
  TPanorama* panorama = list != nullptr ? list->GetPanoramaFromName(name) : nullptr;
  if (panorama == nullptr) return;
  // The texture belongs to the OpenGL context of the view's window.
  EstablishPort();
  TPanorama::GetPanoramaThumbnailForFileName(listIndex, panorama->fImageFileName, fThumbnail.get());
}

// The light edges are painted last, so they win the top right and bottom left corner pixels they
// share with the shadow edges.
void TPanoramaTNView::DrawFramePicture(const FRect& rect) {
  gGDI.RGBForeColor(&kWell);
  gGDI.PaintRect(rect);
  gGDI.RGBForeColor(&kShadow);
  gGDI.PaintRect(FRect(rect.top, rect.left, rect.top + 1.0f, rect.right));
  gGDI.PaintRect(FRect(rect.top, rect.left, rect.bottom, rect.left + 1.0f));
  gGDI.RGBForeColor(&kLight);
  gGDI.PaintRect(FRect(rect.bottom - 1.0f, rect.left, rect.bottom, rect.right));
  gGDI.PaintRect(FRect(rect.top, rect.right - 1.0f, rect.bottom, rect.right));
}

void TPanoramaTNView::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  const float top = frame.top, left = frame.left;
  const float height = float(frame.bottom - frame.top), width = float(frame.right - frame.left);
  DrawFramePicture(FRect(top, left, top + height, left + width));
  // The picture starts at the frame's top left, over the shadow edges, and stops 5 pixels short of
  // the bottom and 3 short of the right. A frame 259 wide and 69 high thus shows it at 256 x 64.
  if (fThumbnail != nullptr && fThumbnail->IsLoaded())
    fThumbnail->Draw(FRect(top, left, top + height - 5.0f, left + width - 3.0f), 1.0);
}
