#pragma once
// The drawing of a body's switched-on surface-feature outlines on its globe: each feature's
// parts as line strips through the points of the drawn globe that face the viewer, its name
// at its centre; point features as short ticks standing out from the surface with the name
// at their ends. Features that would be smaller than 10 pixels are left out while the
// viewer is more than 30 km above the surface.
//
// Drawn after the globe, in the body's own frame (the description's features are unit
// vectors of it), in window pixels. Main thread only, with the drawing layer's OpenGL
// drawer current.

#include <optional>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class TDynamicPlanet;
class TPlanetScene;
class TSurfaceFeatureEntity;
class TSurfaceFeatureItem;

class TSurfaceFeatureOutlinesDrawer {
 public:
  // Draws the features of the list in order (null entries skipped) in the colour; nothing
  // without a body or with an empty list. The body must be set up for the scene's frame.
  void DrawItems(TDynamicPlanet* body, TPlanetScene& scene, const std::vector<TSurfaceFeatureItem*>& items,
                 RGBColor const& colour);
  // Draws one feature of the entity with the state DrawItems set.
  void DrawItem(TSurfaceFeatureEntity* entity, const TSurfaceFeatureItem& item, TDynamicPlanet* body);

  // The line strips of one part from its vertices' window points (none for a vertex out of
  // sight): a strip for each run of vertices in sight; a polygon whose first and last
  // vertices are both in sight closes its ring with the first point again.
  static std::vector<std::vector<FPoint>> Strips(const std::vector<std::optional<FPoint>>& part, bool polygon);

  // The names' colour for a line colour: 30% of the way to black for a light line (mean of
  // red, green and blue at least 0.7), to white for a dark one.
  static TOpenGLColour LabelColour(TOpenGLColour const& line);

  static constexpr double kNearSurfaceKm = 30.0;
  static constexpr double kSmallestPixels = 10.0;
  static constexpr double kTickLength = 1.05;  // point ticks end at this many drawn radii

 private:
  TCartesian fViewerPlanetVector;  // viewer to body centre, AU, in the body's frame
  double fElevationKm = 0.0;       // of the viewer above the surface
  double fPixelsPerRadian = 0.0;
  TOpenGLColour fLineColour;
  TOpenGLColour fLabelColour;
};
