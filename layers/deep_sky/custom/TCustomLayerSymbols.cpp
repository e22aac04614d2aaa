// The symbols of the objects of a custom layer: star-like types as star dots; small objects
// as their type's picture, one of eight standard icons or a dot; objects that cover more than
// six pixels as the ellipse of their extent. A missing picture moves on to the next form.

#include "layers/deep_sky/custom/TCustomLayer.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TObjectOutline.h"
#include "layers/deep_sky/custom/TObjectPictureCache.h"
#include "layers/images/TImageObject.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "layers/stars/TStarLayer.h"
#include "projection/TLabelServices.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TEllipseMaker.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "render/TSkyQuad.h"
#include "render/TStarDrawer.h"

namespace {

// These codes are compared whole with the catalogue's code for a record's type index. A type whose
// code differs in even one character is not drawn as a star by DrawObject and takes the route of
// size, picture and icon instead.
constexpr ObjectType kStarType = 'Sxxx';
constexpr ObjectType kVariableStarType = 'SxxV';
constexpr ObjectType kDoubleStarType = 'SM2x';
// A channel value out of 65535, so about 31 per cent of white. Icons and outlines use it on paper,
// while DrawAsEllipse prints in black.
constexpr UInt16 kPrintGrey = 20000;
// What the layer asks of the picture caches with each key.
constexpr UInt8 kPictureFlags = 0x19;

// The clamp keeps each product inside 16 bits, because a factor above 1 could push a bright
// channel past 65535. Fractions are cut off: 50000 at 0.6 gives 30000.
RGBColor Scaled(RGBColor colour, double factor) {
  factor = std::clamp(factor, 0.0, 1.0);
  return RGBColor{static_cast<UInt16>(colour.red * factor), static_cast<UInt16>(colour.green * factor),
                  static_cast<UInt16>(colour.blue * factor)};
}

// Each channel is mirrored within 0 to 65535, so a light marker turns dark over a white sky and a
// second call restores the colour.
RGBColor Inverted(RGBColor colour) {
  return RGBColor{static_cast<UInt16>(65535 - colour.red), static_cast<UInt16>(65535 - colour.green),
                  static_cast<UInt16>(65535 - colour.blue)};
}

TOpenGLColour ToGL(RGBColor colour, float alpha) {
  return TOpenGLColour(colour.red / 65535.0f, colour.green / 65535.0f, colour.blue / 65535.0f, alpha);
}

// One dot of a standard icon: a ring, or a filled disc.
void PaintDot(float x, float y, float diameter, TOpenGLColour const& colour, bool whiteSky, bool hollow) {
  // FPoint takes the vertical coordinate first, hence y before x here and in the other drawing
  // calls below. The ring is given by its radius, the filled dot by its diameter.
  if (hollow) {
    gGDI.DrawCircle(FPoint(y, x), diameter / 2.0, colour, 1.0f, false, false);
    return;
  }
  (void)whiteSky;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    TStarDrawer::DrawStar(*drawer, FPoint(y, x), diameter, &colour, 0, 0);
    return;
  }
  // Without a GL drawer the dot is painted as an oval in the current foreground colour, so the
  // channels go back to 16 bits and the alpha is dropped.
  RGBColor rgb{static_cast<UInt16>(colour.red * 65535.0f), static_cast<UInt16>(colour.green * 65535.0f),
               static_cast<UInt16>(colour.blue * 65535.0f)};
  gGDI.RGBForeColor(&rgb);
  gGDI.PaintOval(FRect(y - diameter / 2, x - diameter / 2, y + diameter / 2, x + diameter / 2));
}

}  // namespace

// The test uses the frame's own view, not the grown one, and is half open: a point on the left or
// top edge is in, one on the right or bottom edge is out. Only the centre counts, so a star
// centred just outside is left out even if its disc would reach in.
bool TCustomLayer::InView(FPoint point) const {
  return point.h >= fView.left && point.h < fView.right && point.v >= fView.top && point.v < fView.bottom;
}

// DrawObject calls this without testing the point itself, so the view test here is what keeps
// plain stars outside the view from being drawn.
void TCustomLayer::DrawStarDot(FPoint point, SInt16 magnitude, double brightness) {
  if (!InView(point)) return;
  const float diameter = static_cast<float>(Magnitude2PixelDiameter(fScene, magnitude));
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  TStarLayer::RawDrawStar(point, diameter, nullptr, sky.GetScreenEnvironment(fScene),
                          sky.CurrentlyDrawingOverWhiteSky(fScene), false, brightness, false, 0);
}

// For type 43 the primary size holds the star's other extreme magnitude, stored as though it
// were arcminutes turned into radians: the amplitude chooses the variability marker.
int TCustomLayer::VariabilityKind(TCustomObject const& object) {
  // The record's own magnitude is read, not the catalogue's default, since an amplitude measured
  // from a default would mean nothing. A record without one therefore gets kind 1.
  const SInt16 magnitude = object.GetMagnitude();
  if (magnitude == TCustomObject::kNoMagnitude || object.GetTypeIndex() != 43) return 1;
  // The multiplication undoes the storage and leaves whole magnitudes, while the record's
  // magnitude is in hundredths. With 850 stored and 9.0 as the other extreme, the amplitude is
  // |8.5 - 9.0| = 0.5, which gives kind 3.
  const double other = object.GetPrimarySize() * kArcminutesPerRadian;
  const double amplitude = std::fabs(magnitude / 100.0 - other);
  if (amplitude < 0.02) return 1;
  if (amplitude < 0.1) return 2;
  if (amplitude < 0.7) return 3;
  return 4;
}

void TCustomLayer::DrawAsVariableStar(FPoint point, TCustomObject const& object, SInt16 magnitude, double brightness) {
  if (!InView(point)) return;
  DrawStarDot(point, magnitude, brightness);
  const int kind = VariabilityKind(object);
  // Kind 1 has no marker, so the plain dot already drawn is the whole symbol.
  if (kind < 2) return;
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  const auto diameter = static_cast<float>(Magnitude2PixelDiameter(fScene, magnitude));
  // The kind is cast straight to the enumeration, so the numbers 2 to 4 from VariabilityKind must
  // stay in step with the values of StarVariability.
  TStarLayer::DrawVariableStarMarker(point, diameter, nullptr, static_cast<StarVariability>(kind),
                                     sky.GetScreenEnvironment(fScene), sky.CurrentlyDrawingOverWhiteSky(fScene),
                                     brightness);
}

// For type 42 the primary size holds the separation in arcseconds and the secondary size the
// companion's magnitude, both stored as though they were arcminutes turned into radians.
void TCustomLayer::DrawAsDoubleStar(FPoint point, TCustomObject const& object, SInt16 magnitude, double brightness) {
  if (!InView(point)) return;
  DrawStarDot(point, magnitude, brightness);
  const auto diameter = static_cast<float>(Magnitude2PixelDiameter(fScene, magnitude));
  // The stored number counts arcseconds but was converted as arcminutes, so dividing by 60 gives
  // true radians. A pair 30 arcseconds apart is stored as 0.0087266 and becomes 0.00014544. Other
  // type indices have no separation in this field.
  const double separation = object.GetTypeIndex() == 42 ? object.GetPrimarySize() / 60.0 : TCustomObject::kAbsent;
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  // The separation is compared in window pixels, so the same pair changes form with the zoom:
  // 0.00014544 radians is 1.5 pixels at 10000 pixels per radian and gets the marker, but 2.9
  // pixels at 20000 and gets a companion.
  if (separation * fPixelsPerRadian < 2.0) {
    TCustomOptions* options = GetCustomOptions();
    TStarLayer::DrawBinaryMarker(point, static_cast<float>(3.0 * TSceneServices::Get().GetScale(fScene)), diameter,
                                 fData->GetTypeColour(object.GetTypeIndex()), sky.CurrentlyDrawingOverWhiteSky(fScene),
                                 options->GetBrightness() * options->GetLayerOnFadeLevel());
    return;
  }
  if (separation <= 0.0) return;
  // The companion: the separation north of the primary, turned about it by the angle.
  const TCartesian primary = DirectionOf(object);
  // Adding to theta moves towards the north pole. The limit of a quarter turn stops the companion
  // at the pole instead of passing over it.
  const TPolar polar(primary);
  TCartesian companion(TPolar(polar.phi, std::min(polar.theta + separation, kPi / 2.0), 1.0));
  // An angle of zero or an absent one leaves the companion due north. Otherwise it is rotated
  // about the primary's direction, which keeps the separation unchanged.
  const double angle = object.GetPositionAngle();
  if (angle != 0.0 && angle != TCustomObject::kAbsent) companion = TMatrix(primary, angle) * companion;
  // The secondary size becomes a magnitude in hundredths, the unit DrawStarDot expects.
  SInt16 companionMagnitude = static_cast<SInt16>(object.GetSecondarySize() * kArcminutesPerRadian * 100.0);
  // Zero is taken as no stored magnitude, and the companion is drawn two magnitudes fainter than
  // the primary: 650 gives 850. A companion of exactly magnitude 0.0 is treated the same way.
  if (companionMagnitude == 0) companionMagnitude = static_cast<SInt16>(magnitude + 200);
  TProjector* projector = GetSceneProjector(fScene);
  FPoint where;
  if (projector != nullptr && projector->CoordSphere2Window(kJ2000Coordinates, companion, where) && InView(where))
    DrawStarDot(where, companionMagnitude, brightness);
}

// Control runs from the most specific form to the plainest. Star types return early. An object of
// six pixels or more may get a picture and then also an outline or ellipse. Anything smaller gets
// one symbol only. The fade is a running product of brightness, type switch, pictures' switch and
// markers' switch, so the order of the multiplications decides which forms each switch dims.
void TCustomLayer::DrawObject(FPoint point, TCustomObject const& object, SInt16 magnitude, double typeFade) {
  TCustomOptions* options = GetCustomOptions();
  const UInt8 type = object.GetTypeIndex();
  const double brightness = options->GetBrightness() * options->GetLayerOnFadeLevel();
  if (object.HasValidType()) {
    const ObjectType code = fData->GetTypeCode(type);
    // Star-like types show as stars whatever their type switch's fade.
    if (code == kVariableStarType) {
      DrawAsVariableStar(point, object, magnitude, brightness);
      return;
    }
    if (code == kStarType) {
      DrawStarDot(point, magnitude, brightness);
      return;
    }
    if (code == kDoubleStarType) {
      DrawAsDoubleStar(point, object, magnitude, brightness);
      return;
    }
  }
  double fade = brightness * typeFade;
  TFadingBoolean& markers = options->GetMarkers();
  // A switch that is off but still fading counts as shown, so symbols fade away instead of
  // vanishing at once.
  const bool markersShown = markers.GetBoolean() || markers.GetFadeLevel() > 0.0;

  // When no object of the catalogue can reach six pixels in this view, the sizes are not looked at
  // and each object goes straight to the small symbols.
  if (fLargeObjects) {
    double a = object.GetPrimarySize();
    // An object without a usable size takes the catalogue's default, so it can still qualify as a
    // large one.
    if (a <= 0.0) a = fData->GetDefaultSize();
    if (a >= fSixPixelAngle) {
      double b = object.GetSecondarySize();
      // With only one axis known the object is treated as round.
      if (b == TCustomObject::kAbsent || b <= 0.0) b = a;
      double p = object.GetPositionAngle();
      if (p == TCustomObject::kAbsent) p = 0.0;
      TFadingBoolean& images = options->GetImages();
      // While the pictures' switch fades, what is drawn beside them fades with it.
      if (!TLabelServices::Get().IsPrinting(fScene) && (images.GetBoolean() || images.GetFadeLevel() > 0.0)) {
        fade *= images.GetFadeLevel();
        // The result is ignored on purpose of the flow: whether or not a picture was drawn, the
        // outline or ellipse below follows when markers are shown.
        DrawAsMappedImage(object, a, b, p, fade);
      }
      if (!markersShown) return;
      fade *= markers.GetFadeLevel();
      TFadingBoolean& outlines = options->GetOutlines();
      // DrawAsObjectOutline draws as a side effect of the test, so it must stay last in the
      // condition. When it returns false, the ellipse takes its place.
      if (fData->GetOutlinesCache() != nullptr && (outlines.GetBoolean() || outlines.GetFadeLevel() > 0.0) &&
          DrawAsObjectOutline(object, fade))
        return;
      DrawAsEllipse(object, a, b, p, fade);
      return;
    }
  }

  if (!markersShown) return;
  // Small objects skip the pictures' switch altogether. With typeFade at 0.5 and the markers'
  // switch at 0.5, the symbol shows at a quarter of the brightness.
  fade *= markers.GetFadeLevel();
  if (object.HasValidType() && DrawAsUnscaledImage(point, type, fade)) return;
  // Only indices 0 to 7 have a standard icon. Higher ones fall back to a dot sized by magnitude.
  if (type <= 7)
    DrawAsStandardIcon(point, type, fade);
  else
    DrawStarDot(point, magnitude, fade);
}

TOpenGLTexture* TCustomLayer::GetLoadedTypeTexture(UInt8 type) const {
  TOpenGLTexture* texture = fData->GetTypeTexture(type);
  if (texture == nullptr || gGDI.GetOpenGLDrawer() == nullptr) return nullptr;
  // Read once: a picture that cannot be read is not tried again.
  if (!texture->IsLoaded()) {
    // The mipmap setting has to come before the load to have an effect on it.
    texture->SetLoadMipmaps(false);
    texture->Load(false);
  }
  return texture->IsLoaded() ? texture : nullptr;
}

bool TCustomLayer::DrawAsMappedImage(TCustomObject const& object, double first, double second, double angle,
                                     double fade) {
  TCustomLH* handler = fData->GetHandler();
  TProjector* projector = GetSceneProjector(fScene);
  // The images folder is required even for the default and type pictures, so without it nothing is
  // mapped and the caller goes on to the outline or ellipse.
  if (handler == nullptr || projector == nullptr || gGDI.GetOpenGLDrawer() == nullptr || !handler->HasImagesFolder(false))
    return false;
  const double w = first * fPixelsPerRadian;
  if (w > 12000.0 || w < 8.0) return false;
  // The dimming follows the size and not the picture chosen: an object 8 to 15 pixels long stays
  // at 0.4 even when the default picture is not loaded and its own is used.
  const double k = w >= 15.0 ? 1.0 : 0.4;
  // The primary size runs north to south before turning, so it becomes the height and the
  // secondary size the width.
  double width = second, height = first, turn = angle;
  TOpenGLTexture* texture = nullptr;
  // Too small to show what it is: the shared default picture.
  if (w < 15.0) {
    texture = TImageObject::GetDefaultTexture();
    if (texture != nullptr && !texture->IsLoaded()) texture = nullptr;
  }
  if (texture == nullptr) {
    const TIntegerCartesian xyz = object.GetXYZ();
    // A picture is looked up by a key made from the record's stored position, so the key changes
    // if the position does.
    const UInt32 key = TSelection::MakeKeyFromXYZ(xyz.x, xyz.y, xyz.z);
    void* record = const_cast<TCustomObject*>(&object);
    // The cache for flag 1 is asked first, and the first one that returns a texture wins. If
    // neither does, the pointer is null again after the loop.
    for (UInt8 flag : {UInt8(1), UInt8(0)}) {
      TObjectPictureCache* cache = handler->GetPictureCache(flag);
      if (cache != nullptr && (texture = cache->LoadTextureByKey(key, 0, kPictureFlags, record)) != nullptr) break;
    }
    // A texture can be returned without being loaded. In that case the type's picture stands in
    // for it.
    if (texture != nullptr && texture->IsLoaded()) {
      // The object's own picture is laid out at the size its record gives for it and without the
      // position angle, whereas a type's picture keeps the object's extent and angle.
      object.GetCustomDSSImageSize(fData->GetDefaultSize(), width, height);
      turn = 0.0;
    } else {
      texture = GetLoadedTypeTexture(object.GetTypeIndex());
      if (texture == nullptr) return false;
    }
  }
  // North up and east to the left, as the sky is seen: the rectangle's north-east corner
  // takes the picture's top-left.
  const TSphereRect rect(DirectionOf(object), width, height, turn);
  FPoint corner[4];
  for (int c = 0; c < 4; ++c) projector->CoordSphere2Window(kJ2000Coordinates, rect.GetCorner(c), corner[c]);
  // Symbol brightness counts in 65536ths: 32768 with the small-picture factor 0.4 gives an opacity
  // of 0.2.
  const double opacity = GetCustomOptions()->GetSymbolBrightness() / 65536.0 * k;
  // Corners 0 and 3 lie on a diagonal. Exchanging corners 1 and 2 in this call would mirror the
  // picture.
  TSkyQuad::DrawTexture(texture, TOpenGLDrawer::kMaxBlend, opacity, corner[0], corner[2], corner[3], corner[1],
                        TSkyDrawingServices::Get().GetScreenEnvironment(fScene), TOpenGLTexQuadCoords(), nullptr,
                        std::clamp(fade, 0.0, 1.0));
  // Texturing is switched off again so that shapes drawn next are not covered with this picture.
  TOpenGLDrawer::StateSetTexturingOff();
  return true;
}

bool TCustomLayer::DrawAsUnscaledImage(FPoint point, UInt8 type, double fade) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TOpenGLTexture* texture = GetLoadedTypeTexture(type);
  if (drawer == nullptr || texture == nullptr) return false;
  FRect size;
  texture->GetRect(size);
  const float w = size.right - size.left, h = size.bottom - size.top;
  // FRect takes top, left, bottom, right. The rectangle is centred on the object and has the
  // picture's own pixel size, so it does not change with the zoom.
  const FRect rect(point.v - h / 2, point.h - w / 2, point.v + h / 2, point.h + w / 2);
  texture->Draw(drawer, rect, TOpenGLDrawer::kTransparentAdd, fade, 1.0, nullptr);
  return true;
}

void TCustomLayer::DrawAsStandardIcon(FPoint point, UInt8 type, double fade) {
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  const bool printing = TLabelServices::Get().IsPrinting(fScene);
  const bool whiteSky = sky.CurrentlyDrawingOverWhiteSky(fScene);
  // The tests below override one another in order: paper grey wins over night viewing's white,
  // which wins over the inverted colour for a white sky.
  RGBColor rgb = GetCustomOptions()->GetMarkerColour();
  if (whiteSky) rgb = Inverted(rgb);
  if (sky.IsNightViewing()) rgb = RGBColor{65535, 65535, 65535};
  if (printing) rgb = RGBColor{kPrintGrey, kPrintGrey, kPrintGrey};
  TOpenGLColour colour = ToGL(rgb, 1.0f);
  // This is the unit for the shapes below, all of whose measures are multiples of it. At scale 1
  // it is 1.3 pixels, so the nebula's plus sign is 3.5 units or 4.55 pixels across.
  double s = TSceneServices::Get().GetScale(fScene) * 1.3;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    const auto f = static_cast<float>(std::clamp(fade, 0.0, 1.0));
    // The colour channels are multiplied by the fade as well as the alpha, so the colour is
    // already weighted when it is drawn.
    colour = TOpenGLColour(colour.red * f, colour.green * f, colour.blue * f, f);
    // The catalogue's icon pictures, one textured quad each, before the shapes.
    TCustomLH* handler = fData->GetHandler();
    // The icon pictures are loaded at the first icon drawn with a GL drawer, because textures need
    // one.
    if (handler != nullptr && !handler->PredefinedTexturesLoaded()) handler->LoadPredefinedOpenGLTextures();
    if (handler != nullptr) {
      TCustomLH::PredefinedIcon const& icon = handler->GetPredefinedIcon(type & 7);
      // Texture 0 means there is no picture for this icon, and the shapes below are drawn instead.
      if (icon.texture != 0) {
        drawer->StateSet(TOpenGLDrawer::kStars);
        TOpenGLDrawer::StateSetTexturingOn(icon.texture, 0);
        colour.glRGBForeColor();
        const float x = point.h, y = point.v, hw = icon.width / 2, hh = icon.height / 2;
        // Two triangles share the diagonal from top left to bottom right and form one rectangle.
        // The texture coordinates also go vertical first, so (0, 1) is the top right corner.
        drawer->RenderTriangle(FPoint(y - hh, x - hw), FPoint(y - hh, x + hw), FPoint(y + hh, x + hw), FPoint(0, 0),
                               FPoint(0, 1), FPoint(1, 1));
        drawer->RenderTriangle(FPoint(y - hh, x - hw), FPoint(y + hh, x + hw), FPoint(y + hh, x - hw), FPoint(0, 0),
                               FPoint(1, 1), FPoint(1, 0));
        TOpenGLDrawer::StateSetTexturingOff();
        return;
      }
    }
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
    // With a GL drawer the shape shrinks as it fades: at half fade and scale 1 the unit drops from
    // 1.3 to 0.65 pixels.
    s *= fade;
  }
  const auto x = static_cast<float>(point.h), y = static_cast<float>(point.v), u = static_cast<float>(s);
  const float line = 0.65f * u;
  // The helper takes x before y and swaps them for FPoint, so the shapes below can be written in
  // the usual order.
  auto segment = [&](float x0, float y0, float x1, float y1) {
    gGDI.LineTo(FPoint(y0, x0), FPoint(y1, x1), colour, line, 0);
  };
  switch (type & 7) {
    case 0:  // a galaxy: a dot and four around it
      PaintDot(x, y, u, colour, whiteSky, false);
      PaintDot(x, y, u, colour, whiteSky, false);
      for (float dx : {-2.0f, 2.0f})
        for (float dy : {-2.0f, 2.0f}) PaintDot(x + dx * u, y + dy * u, u, colour, whiteSky, false);
      break;
    case 1: {  // an open cluster: a ring of eight dots
      // The diagonal dots sit at 2 and 2, about 2.83 units from the centre, close enough to the 3
      // units of the others to look round.
      const float ring[8][2] = {{0, -3}, {2, -2}, {3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}};
      for (auto const& d : ring) PaintDot(x + d[0] * u, y + d[1] * u, u, colour, whiteSky, false);
      break;
    }
    case 2:  // a globular cluster: a dot in a circle
      PaintDot(x, y, 2 * u, colour, whiteSky, false);
      PaintDot(x, y, 4 * u, colour, whiteSky, true);
      break;
    case 3:  // a nebula
      segment(x - 1.75f * u, y, x + 1.75f * u, y);
      segment(x, y - 1.75f * u, x, y + 1.75f * u);
      break;
    case 4:  // a planetary nebula: a circle with four ticks
      // The circle's radius is 1.5 units and the ticks start at 2.5, which leaves a gap of one
      // unit between them.
      PaintDot(x, y, 3 * u, colour, whiteSky, true);
      segment(x - 2.5f * u, y, x - 4.3f * u, y);
      segment(x + 2.5f * u, y, x + 4.3f * u, y);
      segment(x, y - 2.5f * u, x, y - 4.3f * u);
      segment(x, y + 2.5f * u, x, y + 4.3f * u);
      break;
    case 5:  // a supernova remnant: a hexagon, an oval on paper
      if (printing) {
        RGBColor grey{kPrintGrey, kPrintGrey, kPrintGrey};
        gGDI.RGBForeColor(&grey);
        // The oval is 4 units wide and 2 high, the same bounds as the hexagon, and takes its
        // colour from the foreground colour set just before.
        gGDI.FrameOval(FRect(y - u, x - 2 * u, y + u, x + 2 * u));
      } else {
        // The first point is repeated at the end, so six segments close the outline.
        const float hexagon[7][2] = {{-2, 0}, {-1, -1}, {1, -1}, {2, 0}, {1, 1}, {-1, 1}, {-2, 0}};
        for (int k = 0; k < 6; ++k)
          segment(x + hexagon[k][0] * u, y + hexagon[k][1] * u, x + hexagon[k + 1][0] * u, y + hexagon[k + 1][1] * u);
      }
      break;
    case 6:  // an asterism: a larger plus sign
      segment(x - 2.5f * u, y, x + 2.5f * u, y);
      segment(x, y - 2.5f * u, x, y + 2.5f * u);
      break;
    default:  // 7: one dot
      PaintDot(x, y, u, colour, whiteSky, false);
      break;
  }
}

bool TCustomLayer::DrawAsObjectOutline(TCustomObject const& object, double fade) {
  TObjectOutlinesCache* cache = fData->GetOutlinesCache();
  if (cache == nullptr || fScene == nullptr) return false;
  TObjectOutline* outline = cache->GetOutlineForObject(&object, fData);
  if (outline == nullptr) return false;
  const bool whiteSky = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(fScene);
  // The dimming comes before the inversion. Over a white sky a dimmed colour then turns lighter
  // and nearer the background, while the other order would make it darker and stronger.
  RGBColor rgb = Scaled(GetCustomOptions()->GetMarkerColour(), GetCustomOptions()->GetSymbolBrightness() / 65536.0);
  if (whiteSky) rgb = Inverted(rgb);
  if (whiteSky && TLabelServices::Get().IsPrinting(fScene)) rgb = RGBColor{kPrintGrey, kPrintGrey, kPrintGrey};
  outline->DrawObjectOutline(fScene, CRGBColor(rgb.red, rgb.green, rgb.blue), std::clamp(fade, 0.0, 1.0));
  // Once an outline is found the object counts as drawn, even at a fade of zero, and the caller
  // leaves out the ellipse.
  return true;
}

void TCustomLayer::DrawAsEllipse(TCustomObject const& object, double first, double second, double angle, double fade) {
  TProjector* projector = GetSceneProjector(fScene);
  if (projector == nullptr) return;
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  const bool whiteSky = sky.CurrentlyDrawingOverWhiteSky(fScene);
  // The ellipse is kept at 0.6 of the outline's strength. A channel of 50000 at full symbol
  // brightness becomes 30000, or 35535 when inverted for a white sky.
  RGBColor rgb = Scaled(GetCustomOptions()->GetMarkerColour(), 0.6 * GetCustomOptions()->GetSymbolBrightness() / 65536.0);
  if (whiteSky) rgb = Inverted(rgb);
  if (whiteSky && TLabelServices::Get().IsPrinting(fScene)) rgb = RGBColor{0, 0, 0};
  const TCartesian centre = DirectionOf(object);
  // Width and height are given in the same order as for the mapped picture, so the ellipse frames
  // a picture that was laid on the object's extent.
  const TSphereRect rect(centre, second, first, angle);
  FPoint corners[4], middle;
  for (int k = 0; k < 4; ++k) projector->CoordSphere2Window(kJ2000Coordinates, rect.GetCorner(k), corners[k]);
  projector->CoordSphere2Window(kJ2000Coordinates, centre, middle);
  CRGBColor outline(rgb.red, rgb.green, rgb.blue), fill;
  // The corners go round the rectangle, 0, 1, 3, 2, the opposite way from the mapped picture.
  // Passing them in index order would cross two sides.
  TEllipseMaker::DrawAreaEllipse(1, outline, 0, fill, corners[0], corners[1], corners[3], corners[2], middle,
                                 std::clamp(fade, 0.0, 1.0));
}
