// Location markers: pins on a body's globe, a line straight out of the surface to 1.05 times
// the drawn radius with the place's name at its outer end. The home location is red (black
// over a white sky); the body's marked places take the marker colour.

#include <cmath>
#include <string>
#include <vector>

#include "bodies/TCityItem.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/strings/LString.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr double kMarkerHeight = 1.05;  // the line's outer end, in drawn radii
constexpr long kMarkerFontSize = 9;

struct Marker {
  TCartesian direction;  // unit, the body's own frame
  LStr255 name;
};

void DrawMarker(TDynamicPlanet& planet, Marker const& marker, double R, bool frontOnly, TOpenGLColour const& colour) {
  TCartesian p = marker.direction;
  p.MultByFactor(R);
  FPoint a;
  const UInt8 code = planet.BodyPointToWindow(p, a);
  // A surface point without a window point has nowhere to start its line.
  if (code == 2 || (frontOnly && code != 0)) return;
  TCartesian q = p;
  q.MultByFactor(kMarkerHeight);
  FPoint b;
  planet.BodyPointToWindow(q, b);
  gClipper.LineTo(a, b, colour, 1.0f, 0);
  colour.RGBForeColor();
  gGDI.MoveTo(long(std::trunc(b.h)), long(std::trunc(b.v)));
  gGDI.DrawString(marker.name);
}

}  // namespace

void TPlanetDrawer::DrawLocationMarkers(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                        bool frontOnly) {
  planet.SetUp3DDraw(&scene, context.GetLightFromViewer());
  if (!planet.fCentreVisible) return;
  if (TOpenGLDrawer* drawer = context.GetDrawer()) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
  }
  const double R = planet.GetRadius();
  const double scale = scene.GetDrawingScale();
  auto useFont = [scale] {
    TFontFace font;
    font.SetToApplicationFont();
    font.SetFontSize(kMarkerFontSize);
    font.UseFont(scale);
  };

  if (context.GetHomeLocationMarker()) {
    double longitude = 0.0, latitude = 0.0;
    Marker home;
    if (context.GetHomeLocation(longitude, latitude, home.name) == planet.GetPlanetID() && planet.GetPlanetID() != 0) {
      home.direction = TCartesian(TPolar(longitude, latitude, 1.0));
      const TOpenGLColour colour = context.DrawingOverWhiteSky() ? TOpenGLColour(0, 0, 0, 1) : TOpenGLColour(1, 0, 0, 1);
      useFont();
      DrawMarker(planet, home, R, frontOnly, colour);
    }
  }

  std::vector<const TCityItem*> places;
  if (planet.fLocationMarkers != nullptr) planet.fLocationMarkers->GetMarkedPlaces(places);
  if (!places.empty()) {
    useFont();
    const RGBColor rgb = context.GetLocationMarkerColour();
    const TOpenGLColour colour(&rgb);
    for (const TCityItem* place : places) {
      Marker marker;
      marker.direction = TCartesian(place->fPosition);
      marker.direction.Normalize();
      // Pascal strings: names longer than 255 bytes are cut.
      marker.name = LStr255(place->fName.data(), UInt8(std::min<std::size_t>(place->fName.size(), 255)));
      DrawMarker(planet, marker, R, frontOnly, colour);
    }
  }
  gGDI.PenNormal();
}
