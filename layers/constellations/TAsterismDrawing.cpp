// The drawing side of the asterism model: the lines between the stars' drawn places and the
// labels at the centres, into the constellation layer's scene.

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "layers/constellations/TAsterism.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TAsterismPoint.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "projection/TProjector.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "time/TFlowingTime.h"

namespace {

// Null means no situation, or no star layer in it; the callers handle that differently.
TStarLayer* StarLayerOf(TSituation* situation) {
  return situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayer(TStarLayer::kStarLayerID)) : nullptr;
}

bool SameColour(RGBColor const& a, RGBColor const& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

// Finds the place where the star itself is drawn, so that line ends meet their stars. The 3D view
// comes first, then proper motion, then the plain catalogue place, which also serves when there is
// no star layer. An invalid point returns false and leaves out untouched.
bool TAsterismPoint::GetXYZ(TCartesian const& observer, double observerDistance, TCartesian& out,
                            TSituation* situation) const {
  if (!fValid) return false;
  THTStar const& star = THTStar::At(fRecord.data());
  TStarLayer* stars = StarLayerOf(situation);
  if (stars != nullptr && stars->In3DStarDomain()) {
    long magnitude = star.GetMagnitude();
    TCartesian position;
    double distance = 0.0;
    // Only out is wanted; the position and distance the call also takes are dropped.
    star.GetXYZWithRespectToObserver(out, observer, observerDistance, magnitude, position, distance);
    return true;
  }
  // The situation needs no null check of its own here: a star layer was found, and StarLayerOf
  // finds one only in an existing situation.
  if (stars != nullptr && stars->GetStarOptions() != nullptr && stars->GetStarOptions()->fMoveByProperMotion &&
      situation->GetTime() != nullptr) {
    // Every star with any motion is moved, so that a line end never lags its star by the
    // half pixel the star layer allows itself.
    star.GetXYZProperMotion(out, 0, situation->GetTime()->GetDynamicDecimalCenturies());
    return true;
  }
  star.GetXYZFloat(out);
  return true;
}

// Sets colour, width and fade once, then projects and draws each line. All early returns come
// before the pen colour is changed, so the colour is restored on every path that changed it.
void TAsterism::DrawAsterism(TCartesian const& viewer, double viewerDistance, TScene* scene, TConstellationLayer* layer,
                             double fade) const {
  if (scene == nullptr || layer == nullptr) return;
  TSituation* situation = layer->GetSituation();
  TStarLayer* stars = StarLayerOf(situation);
  if (stars == nullptr) return;
  TProjector* projector = TChunkedLayer::GetSceneProjector(scene);
  if (projector == nullptr) return;
  // The centre and size describe the figure as seen from the Sun. For an observer among the stars
  // its shape and place differ, so this test is left out in 3D.
  if (!stars->In3DStarDomain()) {
    // The whole figure lies within its size of the centre: skip figures wholly out of view.
    FPoint centre;
    // When the centre cannot be projected the figure is not skipped, since some of its lines may
    // still be in view.
    if (projector->CoordSphere2Window(kJ2000Coordinates, fCentre, centre)) {
      // The angular radius becomes pixels: 0.2 radians at 1000 pixels per radian is 200. A centre
      // 250 pixels left of the extent then ends 50 pixels short of it, and the figure is skipped.
      const float radius = float(fSize * projector->GetPixelsPerRadian());
      FRect extent;
      TSceneServices::Get().GetFExtent(scene, extent);
      if (centre.h + radius < extent.left || centre.h - radius > extent.right || centre.v + radius < extent.top ||
          centre.v - radius > extent.bottom)
        return;
    }
  }
  // A black-and-white printout draws every figure in the layer's black.
  const bool ownColour =
      !SameColour(fLineColour, Colour_AsterismDefault) && !TConstellationLayer::PrintingInBlackAndWhite(scene);
  // A figure in the default colour leaves the pen alone and is drawn in the current colour. The
  // pen must be set before the next lines, which load the drawing colour from it.
  if (ownColour) gGDI.RGBForeColor(&fLineColour);
  TOpenGLColour colour;
  colour.LoadForeGroundQDColour();
  TConstellationOptions* options = layer->GetConstellationOptions();
  // The option's width, or 1 without options, holds for print scales below 2; a scale of 4 gives a
  // width of 2.
  float width = float(options != nullptr ? options->fFigureLineWidth : 1.0);
  // At a printer's resolution of twice the screen's or more the pen is half the print scale.
  if (const double print = TConstellationLayer::PrintScale(scene); print >= 2.0) width = float(print / 2.0);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSetLineWidth(width);
    // The fade dims the colour and also becomes its alpha, so 0.5 halves the colour and sets alpha
    // to 0.5. Values outside 0 to 1 are clamped.
    const float f = float(std::clamp(fade, 0.0, 1.0));
    colour.MultByFactor(f);
    colour.alpha = f;
  }
  for (const auto& line : fLines) {
    if (!line->IsValid()) continue;
    TCartesian a, b;
    // A line needs a place for both ends; if either has none, only this line is left out.
    if (!line->First().GetXYZ(viewer, viewerDistance, a, situation) ||
        !line->Second().GetXYZ(viewer, viewerDistance, b, situation))
      continue;
    FPoint pa, pb;
    const bool va = projector->CoordSphere2Window(kJ2000Coordinates, a, pa);
    const bool vb = projector->CoordSphere2Window(kJ2000Coordinates, b, pb);
    // One projected end is enough to hand the line to the clipper, so a line that leaves the view
    // is not lost.
    if (va || vb) gClipper.LineTo(pa, pb, colour, width, 0);
  }
  // Puts back the layer's stick colour, since the next figure may rely on the current pen.
  if (ownColour) layer->SetStickColour(scene);
}

void TAsterism::DrawLabel(TScene* scene, TConstellationLayer* layer, unsigned char const* name, double fade) const {
  if (layer == nullptr) return;
  LStr255 nameText;
  GetTranslatedName(nameText);
  // The first byte of a Pascal string is its length, so an empty name counts as no replacement.
  // The common name is not replaced.
  if (name != nullptr && name[0] != 0) nameText = LStr255(name);
  LStr255 commonText;
  GetTranslatedCommonName(commonText);
  layer->DrawConstellationLabel(scene, fCentre, commonText, nameText, kNoConstellation, fade);
}

// The observer's place and the fade are fetched once and shared by all figures. Without options
// the figures are drawn at full strength.
void TAsterismGroup::DrawAllAsterisms(TScene* scene, TConstellationLayer* layer) const {
  if (layer == nullptr) return;
  TCartesian viewer;
  double distance = 0.0;
  layer->GetViewerParameters(viewer, distance);
  TConstellationOptions* options = layer->GetConstellationOptions();
  const double fade = options != nullptr ? options->fStickFigures.GetFadeLevel() : 1.0;
  for (const auto& asterism : fAsterisms) asterism->DrawAsterism(viewer, distance, scene, layer, fade);
}

// Labels fade by their own setting, separately from the lines. The null name makes each asterism
// use its own.
void TAsterismGroup::DrawAllAsterismNames(TScene* scene, TConstellationLayer* layer) const {
  if (layer == nullptr) return;
  TConstellationOptions* options = layer->GetConstellationOptions();
  const double fade = options != nullptr ? options->GetLabelsOnSetting().GetFadeLevel() : 1.0;
  for (const auto& asterism : fAsterisms) asterism->DrawLabel(scene, layer, nullptr, fade);
}
