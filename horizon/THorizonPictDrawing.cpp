// Drawing and picking a horizon picture: where it stands in the window, its image, its
// shadow and its edit mark.

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "layers/background/TBackgroundLayer.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonPict.h"
#include "horizon/TPictureSelection.h"
#include "horizon/TTextureCache.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

constexpr UInt32 kAdditiveMode = 100;
constexpr UInt32 kAlphaTestMode = 0;
constexpr RGBColor kEditSelectedColour{65535, 0, 0};

}  // namespace

TOpenGLTexture* THorizonPict::GetTexture(TTextureCache* cache) {
  if (cache == nullptr) return nullptr;
  // This must come before the load: the cache holds only a key made from the name and gets the
  // image's path by calling back BuildLFileFromKey on its file maker.
  cache->SetFileMakerObject(this);
  return cache->LoadTextureByKey(fName.MakeKey(), nullptr, 0, 0, nullptr);
}

// Sets foot and top even when the answer is false for a picture outside the view; only without a
// projector are they left untouched.
bool THorizonPict::GetWindowLocation(T3DHorizonDrawer* drawer, FPoint& foot, FPoint& top) {
  TScene* scene = drawer->GetScene();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  const double distance = GetDistance(drawer);
  bool visible = drawer->Node2Window(fAzimuth, fElevation, distance, foot);
  top = foot;
  const double dz = fElevation - drawer->GetObserverElevation();
  const double r = std::sqrt(distance * distance + dz * dz);
  // The height is taken as a small angle, height over slant distance. A 10 m tree with r = 100 m
  // spans 0.1 radian, which at 1000 pixels per radian makes 100 pixels.
  double pixels = r > 0.0 ? fHeight / r * projector->GetPixelsPerRadian() : 0.0;
  if (projector->GetFlipVertical()) pixels = -pixels;
  // Window v grows downwards, so the top has the smaller v. In a vertically flipped view pixels is
  // negative and the top lies below the foot, which is why callers take absolute differences and
  // sort the two.
  top.v = float(foot.v - std::trunc(pixels));
  if (visible) {
    const double d = std::trunc(top.v - foot.v);
    // The image's width is unknown here, so a box reaching one picture height to each side stands
    // in for it. With the foot at v 500, h 300 and 100 pixels of height it covers v 400..500, h
    // 200..400, and the negative inset widens that to 380..520 and 180..420.
    VRect square(SInt32(std::min(foot.v, top.v)), SInt32(foot.h - std::fabs(d)), SInt32(std::max(foot.v, top.v)),
                 SInt32(foot.h + std::fabs(d)));
    square.Inset(VPoint(-kPickMargin, -kPickMargin));
    VRect extent;
    scene->GetExtent(extent);
    if ((square & extent).Empty()) visible = false;
  }
  return visible;
}

bool THorizonPict::GetWindowRect(T3DHorizonDrawer* drawer, TOpenGLTexture* texture, VRect& out) {
  TScene* scene = drawer->GetScene();
  // Raised pictures are judged by elevation alone, whatever their sky flag. Unless clouds are kept
  // at night, they vanish with the Sun below -10 degrees, without a background layer, or when
  // there is neither daylight nor any fade left.
  if (fElevation > 0.0 && !TBodyHorizon::ShouldDrawCloudsAtNight(scene)) {
    if (drawer->GetSinSunAltitude() < kNightLimit) return false;
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
    if (background == nullptr) return false;
    bool daylight = true;
    double fade = 1.0;
    background->GetDaylight(daylight, fade);
    if (!daylight && !(fade > 0.0)) return false;
  }
  FPoint foot, top;
  if (fFileError != 0 || !GetWindowLocation(drawer, foot, top)) return false;
  const double h = std::fabs(foot.v - top.v);
  if (h > kTallestImage) return false;
  VPoint size;
  // The size check also protects the division below from an image of zero height.
  if (texture == nullptr || !texture->GetDimensions(size) || size.v <= 0 || size.h <= 0) return false;
  // Keeps the image's proportions: 100 pixels tall with an image 128 wide and 256 high gives a
  // width of 50, centred on the foot.
  const float w = float(h) * float(size.h) / float(size.v);
  out.top = std::min(SInt32(foot.v), SInt32(top.v));
  out.bottom = std::max(SInt32(foot.v), SInt32(top.v));
  out.left = SInt32(foot.h - w / 2.0f);
  out.right = SInt32(float(out.left) + w);
  return true;
}

double THorizonPict::GetFade(const T3DHorizonDrawer* drawer) const {
  const double s = drawer->GetSinSunAltitude();
  if ((fFlags & kSkyElement) == 0 || fElevation <= 0.0 || s >= kFadeStart ||
      TBodyHorizon::ShouldDrawCloudsAtNight(drawer->GetScene()))
    return 1.0;
  // Linear in the sine of the altitude: with the Sun on the horizon the strength is 0.1736 /
  // 0.2434, about 0.71, and from -10 degrees down it is 0.
  return std::clamp((s - kNightLimit) / kFadeSpan, 0.0, 1.0);
}

void THorizonPict::DrawForeground(T3DHorizonDrawer* drawer, TTextureCache* cache) {
  if (fFileError != 0) return;
  TOpenGLTexture* texture = GetTexture(cache);
  VRect rect;
  // The texture is fetched first because the rectangle's width comes from its dimensions.
  if (texture == nullptr || !GetWindowRect(drawer, texture, rect)) return;
  const UInt32 mode = (fFlags & kSkyElement) != 0 ? kAdditiveMode : kAlphaTestMode;
  const double fade = GetFade(drawer);
  TBodyHorizon::DrawTree(rect, texture, drawer->GetScene(), mode, fade);
}

void THorizonPict::DrawShadow(T3DHorizonDrawer* drawer, TTextureCache* cache) {
  if (!CastsShadow() || fFileError != 0) return;
  FPoint foot, top;
  // Needs only foot and height, not the image's rectangle, so the night rule for raised pictures
  // in GetWindowRect does not apply to shadows.
  if (!GetWindowLocation(drawer, foot, top)) return;
  const double h = std::fabs(foot.v - top.v);
  if (h > kTallestImage) return;
  TOpenGLTexture* texture = GetTexture(cache);
  if (texture == nullptr || drawer->GetShadowScale() <= 0) return;
  // The drawer's shadow vector and base half width belong to a picture GetShadowScale pixels tall
  // and are scaled to this one. At scale 100 a picture of 50 pixels gets k = 0.5, so a vector of
  // (20, -30) becomes (10, -15).
  const float k = float(h) / float(drawer->GetShadowScale());
  const Point s = drawer->GetShadowVector();
  const Point w = drawer->GetBaseHalfWidth();
  const Point shadow{SInt16(s.v * k), SInt16(s.h * k)};
  const Point width{SInt16(w.v * k), SInt16(w.h * k)};
  TBodyHorizon::DrawShadow(foot.ToPoint(), texture, drawer->GetScene(), shadow, width);
}

void THorizonPict::DrawEditMarks(T3DHorizonDrawer* drawer, TSelection* selected) {
  const auto* selection = dynamic_cast<const TPictureSelection*>(selected);
  // Only the picture held by the selection is framed, compared by identity, so another picture of
  // the same name stays unmarked.
  if (fFileError != 0 || selection == nullptr || selection->GetPicture() != this) return;
  TOpenGLTexture* texture = GetTexture(T3DHorizonDrawer::sTextureCache);
  VRect rect;
  TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer();
  if (texture == nullptr || gl == nullptr || !GetWindowRect(drawer, texture, rect)) return;
  const TOpenGLColour colour(&kEditSelectedColour);
  gl->StateSet(TOpenGLDrawer::kOpaque);
  // The frame is plain coloured lines, so texturing must be off before they are drawn.
  TOpenGLDrawer::StateSetTexturingOff();
  const float t = float(rect.top), l = float(rect.left), b = float(rect.bottom), r = float(rect.right);
  gl->LineTo(FPoint(t, l), FPoint(t, r), colour, 2.0f, 0xFFFF);
  gl->LineTo(FPoint(t, r), FPoint(b, r), colour, 2.0f, 0xFFFF);
  gl->LineTo(FPoint(b, r), FPoint(b, l), colour, 2.0f, 0xFFFF);
  gl->LineTo(FPoint(b, l), FPoint(t, l), colour, 2.0f, 0xFFFF);
}

SInt32 THorizonPict::GetDistanceFromPoint(T3DHorizonDrawer* drawer, FPoint where, TTextureCache* cache) {
  if (fFileError != 0) return kMissDistance;
  TOpenGLTexture* texture = GetTexture(cache);
  VRect rect;
  if (texture == nullptr || !GetWindowRect(drawer, texture, rect)) return kMissDistance;
  // The whole rectangle counts, transparent parts of the image included, and every hit gives the
  // same distance wherever the point lies inside.
  return rect.Contains(VPoint(SInt32(where.v), SInt32(where.h))) ? kHitDistance : kMissDistance;
}
