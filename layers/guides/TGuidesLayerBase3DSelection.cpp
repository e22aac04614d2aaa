// The three-dimensional guides' markers of selected objects: where a selection lies in space
// relative to the guide's centre and plane. Positions are heliocentric, AU, in the guide's
// coordinate system.

#include <cmath>

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "layers/TChunkedLayer.h"
#include "layers/guides/T3DLineDrawer.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/guides/TGuideServices.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPolygon.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelection.h"

namespace {

constexpr double kMetresInAU = 149597870660.0;
// With a maximum distance of 40, objects at 2 or nearer get no marker, and neither do those at 40
// or beyond.
constexpr double kNearestMarked = 0.05;  // of the maximum distance
constexpr float kTriangleShade = 0.2f;   // the fill is the marker colour this dim

}  // namespace

// Draws through the caller's line drawer, whose colour it overwrites, and then fills a triangle
// through the scene's projector. A missing selection, scene, situation or location ends it before
// anything is drawn.
void TGuidesLayerBase::Draw3DSelection(TSelection* selection, TScene* scene, T3DLineDrawer& lines,
                                       double maxDistance) {
  if (selection == nullptr || scene == nullptr || fSituation == nullptr) return;
  TCartesian j2000;
  if (!selection->Get3DLocation(j2000, fSituation)) return;
  // The object has to be in the guide's own system before it is compared with fGuideCentre, or the
  // distance and the foot would mix two sets of axes.
  const TCartesian p = FromSystem(kJ2000Coordinates, j2000);
  const TCartesian c = fGuideCentre;
  const double distance = std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z));
  // The negated form also turns away a distance that is not a number.
  if (!(distance > kNearestMarked * maxDistance && distance < maxDistance)) return;

  const float fade = float(fGuideOptions->f3DGuides.GetFadeLevel());
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  const bool white = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  RGBColor rgb = TGuideServices::Get().Get3DSelectionColour();
  if (white) CRGBColor::InvertColour(&rgb);
  TOpenGLColour colour(&rgb);
  if (drawer != nullptr) colour.MultByFactor(fade);
  LStr255 label;
  UStrings::Distance2String(distance * kMetresInAU, distance < 1.0 ? 2 : 1, label, kAutomaticDistanceUnit, 1);
  lines.fColour = colour;

  // Directly above or below the object, in the plane through the centre where z is constant.
  const TCartesian foot(p.x, p.y, c.z);
  const TCartesian middle((c.x + p.x) / 2.0, (c.y + p.y) / 2.0, (c.z + p.z) / 2.0);
  // The line is split at its midpoint so that the distance label ends up halfway along.
  lines.Draw3DLine(c, nullptr, middle, &label);
  lines.Draw3DLine(middle, nullptr, p, nullptr);
  lines.Draw3DLine(TCartesian(p.x, c.y, c.z), nullptr, foot, nullptr);
  lines.Draw3DLine(TCartesian(c.x, p.y, c.z), nullptr, foot, nullptr);
  lines.Draw3DLine(foot, nullptr, p, nullptr);
  lines.Draw3DLine(foot, nullptr, c, nullptr);

  // The triangle centre, object, foot, when all three corners can be seen.
  TProjector* projector = TChunkedLayer::GetSceneProjector(scene);
  if (projector == nullptr) return;
  FPoint corners[3];
  const TCartesian points[3] = {c, p, foot};
  for (int k = 0; k < 3; ++k) {
    // The projector is given directions, so each corner is taken relative to the viewer and scaled
    // to length one. A corner at the viewer itself has no direction and ends the method, with the
    // lines already drawn.
    const TCartesian v(points[k].x - lines.fViewer.x, points[k].y - lines.fViewer.y, points[k].z - lines.fViewer.z);
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.0) ||
        !projector->CoordSphere2Window(fCoordinateSystem, TCartesian(v.x / length, v.y / length, v.z / length),
                                       corners[k]))
      return;
  }
  TOpenGLColour fill(&rgb);
  if (!white) fill.MultByFactor(kTriangleShade);
  // Exchanging red and blue sets apart an object below the plane from one above it.
  if (p.z < c.z) std::swap(fill.red, fill.blue);
  TPolygon triangle;
  for (const FPoint& corner : corners) triangle.AddPointNoRedundantCheck(corner);
  if (drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
    // With fade 0.5 on a dark sky, a full component becomes 0.2 and then 0.1, at alpha 0.5.
    fill.MultByFactor(fade);
    fill.alpha = fade;
  }
  triangle.PaintPoly(fill);
}
