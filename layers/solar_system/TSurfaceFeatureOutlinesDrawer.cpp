/*
 * Draws surface features on a body's globe by projecting their body-frame vertices to window
 * points and joining those in sight. DrawItems prepares the state shared by a whole list, namely
 * the viewer's vector in the body's frame, elevation, pixel scale and colours, and DrawItem relies
 * on it for each feature. Outlines pass through Strips, which breaks them where vertices are out
 * of sight, while point features become short ticks. Names are drawn after the lines they belong
 * to, in a colour derived from the line colour.
 */
#include "layers/solar_system/TSurfaceFeatureOutlinesDrawer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <optional>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr int kPointShape = 1, kPolylineShape = 3, kPolygonShape = 5;

// The window point of a point of the body's frame (AU from its centre); true when it faces
// the viewer and projects.
bool Visible(TDynamicPlanet* body, TCartesian const& point, FPoint& window) {
  return body->BodyPointToWindow(point, window) == 0;
}

TCartesian Scaled(TCartesian const& v, double k) { return TCartesian(v.x * k, v.y * k, v.z * k); }

void DrawName(const LStr255& name, FPoint const& where) {
  if (name.Length() == 0) return;
  gGDI.MoveTo(long(where.h), long(where.v));
  gGDI.DrawString(name);
}

}  // namespace

// A strip is opened only when a visible vertex arrives, so no strip is ever empty and callers may
// take its front. For a polygon a, b, hidden, d the result is {a, b} and {d, a}: the closing point
// joins the last strip to the start of the first.
std::vector<std::vector<FPoint>> TSurfaceFeatureOutlinesDrawer::Strips(const std::vector<std::optional<FPoint>>& part,
                                                                      bool polygon) {
  std::vector<std::vector<FPoint>> strips;
  bool open = false;
  for (const std::optional<FPoint>& vertex : part) {
    if (vertex) {
      if (!open) strips.emplace_back();
      open = true;
      strips.back().push_back(*vertex);
    } else {
      open = false;
    }
  }
  // A ring whose both ends are in sight ends where it began.
  if (polygon && open && !part.empty() && part.front()) strips.back().push_back(*part.front());
  return strips;
}

TOpenGLColour TSurfaceFeatureOutlinesDrawer::LabelColour(TOpenGLColour const& line) {
  TOpenGLColour label = line;
  // The plain mean is used, not perceived brightness: yellow (1, 1, 0) has a mean of 0.67, counts
  // as dark and is mixed towards white.
  const bool light = (line.red + line.green + line.blue) / 3.0f >= 0.7f;
  label.MixIn(light ? TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f) : TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f), 0.3f);
  return label;
}

void TSurfaceFeatureOutlinesDrawer::DrawItems(TDynamicPlanet* body, TPlanetScene& scene,
                                              const std::vector<TSurfaceFeatureItem*>& items,
                                              RGBColor const& colour) {
  if (body == nullptr || items.empty() || body->GetStaticPlanet() == nullptr) return;
  TSurfaceFeatureOutlines* outlines = body->GetStaticPlanet()->GetSurfaceFeatures();
  if (outlines == nullptr) return;
  TFontFace font;  // the application font, 9 pixels
  font.UseFont(scene.GetDrawingScale());
  // Feature centres are given in the body's frame, so the viewer's vector is turned into that
  // frame before DrawItem adds the two.
  fViewerPlanetVector.InverseMatrixTimesVector(body->fSurfaceMatrix, body->fViewerPlanetVector);
  fElevationKm = body->GetElevationOfViewerMetres() / 1000.0;
  fPixelsPerRadian = scene.GetPixelsPerRadian();
  const TSurfaceFeatureEntity* previous = nullptr;
  for (const TSurfaceFeatureItem* item : items) {
    if (item == nullptr) continue;
    // The entity is loaded once for each run of items sharing it, and before DrawItem reads its
    // shape type. A list grouped by entity therefore saves repeated loading.
    if (item->fEntity != previous || previous == nullptr) {
      outlines->LoadNamedEntity(item->fTypeName);
      fLineColour = TOpenGLColour(&colour);
      fLabelColour = LabelColour(fLineColour);
      previous = item->fEntity;
    }
    DrawItem(item->fEntity, *item, body);
  }
}

void TSurfaceFeatureOutlinesDrawer::DrawItem(TSurfaceFeatureEntity* entity, const TSurfaceFeatureItem& item,
                                             TDynamicPlanet* body) {
  if (entity == nullptr || body == nullptr) return;
  const double R = body->GetRadius();
  const int type = entity->fShapeType;
  if (type == kPolygonShape || type == kPolylineShape) {
    if (fElevationKm > kNearSurfaceKm) {
      // The viewer-to-centre vector plus the centre-to-feature vector gives the distance to the
      // feature itself. With R / d = 0.5, a diameter of 0.01 and 1000 pixels per radian the
      // feature spans 5 pixels and is left out.
      const double d = (fViewerPlanetVector + Scaled(item.fCentre, R)).GetLength();
      if (!(d > 0.0) || R * item.fDiameter / d * fPixelsPerRadian <= kSmallestPixels) return;
    }
    fLineColour.glRGBForeColor();
    bool drewAny = false;
    FPoint firstVisible;
    std::vector<std::optional<FPoint>> seen;
    for (const std::vector<TCartesian>& part : item.fParts) {
      seen.clear();
      for (const TCartesian& vertex : part) {
        FPoint window;
        // A hidden vertex keeps its place as an empty entry, since that gap is what makes Strips
        // break the line.
        seen.push_back(Visible(body, Scaled(vertex, R), window) ? std::optional<FPoint>(window) : std::nullopt);
      }
      for (const std::vector<FPoint>& strip : Strips(seen, type == kPolygonShape)) {
        if (!drewAny) firstVisible = strip.front();
        drewAny = true;
        glBegin(GL_LINE_STRIP);
        for (const FPoint& p : strip) glVertex2f(p.h, p.v);
        glEnd();
      }
    }
    if (!drewAny || item.fName.Length() == 0) return;
    fLabelColour.RGBForeColor();
    // A centre that has no window point (behind the viewer): the name goes where the outline
    // first came into sight.
    FPoint centre;
    // Only result 2 moves the name; with any other result the projected centre is used, even when
    // it is not 0.
    if (body->BodyPointToWindow(Scaled(item.fCentre, R), centre) == 2) centre = firstVisible;
    DrawName(item.fName, centre);
  } else if (type == kPointShape) {
    for (const std::vector<TCartesian>& part : item.fParts)
      for (const TCartesian& vertex : part) {
        FPoint inner, outer;
        if (!Visible(body, Scaled(vertex, R), inner)) continue;
        // The foot of the tick must be in sight, but its outer end, 5% of the radius above the
        // surface, only needs a window point.
        if (body->BodyPointToWindow(Scaled(vertex, R * kTickLength), outer) == 2) continue;
        fLineColour.glRGBForeColor();
        glBegin(GL_LINES);
        glVertex2f(inner.h, inner.v);
        glVertex2f(outer.h, outer.v);
        glEnd();
        fLabelColour.RGBForeColor();
        DrawName(item.fName, outer);
      }
  }
}
