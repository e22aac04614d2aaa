#pragma once
// The ground and horizon of the body the observer stands on, drawn in every frame in which
// the planets layer draws that body near its surface: the daylight sky of the background
// layer behind it, then the horizon in the style of the situation's horizon options (a flat
// horizon of vectors, a photographic panorama of the horizon list, or the grass panorama).
// The body also answers the altitude of the geometric horizon and whether it is dark.
//
// Frames: the local horizon frame has x north, y west and z up (azimuths grow from the
// north towards the west). Angles in radians, positions in AU, elevations in metres.

#include <array>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "platform/MacTypes.h"

class CRGBColor;
class TAngledStringDrawer;
class TOpenGLColour;
class TPanoLocationAssociation;
class TDynamicPlanet;
class THorizonOptions;
class TLocation;
class TPlanetLocation;
class TPlanetScene;
class TScene;
class TOpenGLTexture;
struct VRect;

// The compass names: string list 10113 items 1 to 8 (N, S, E, W, NW, NE, SW, SE); one
// edition names the four cardinal points from string list 10126 (same items).
constexpr SInt16 kCompassStrings = 10113;
constexpr SInt16 kCardinalCompassStrings = 10126;

// The sine of 34 arcminutes: the horizon lowered by refraction.
constexpr double kRefractionSine = 0.009890619607;

class TBodyHorizon {
 public:
  // The panorama of the horizon list that the horizon showed last (-1: none).
  static long sCurrentHorizonPanoramaRef;

  // Installs the drawing on the planets' drawing, the option set on the planets layers and
  // the class with the registrar, and reads the two panorama lists.
  static void Install();
  static void Uninstall();

  // The hook of the planets' drawing.
  static void DrawHorizon(TDynamicPlanet& body, TPlanetScene& scene);
  static void DrawHorizon(TDynamicPlanet& body, TScene* scene);

  // The sine of the horizon's altitude: 34' of refraction on the Earth (none elsewhere),
  // or, higher than about 333 m on the Earth (h/R above 5.220957834102105e-05), the dip of
  // the geometric horizon by the law of cosines in the triangle centre, observer, horizon
  // point; F is the distance to the horizon (AU).
  static double SinAltitudeOfHorizon(bool onEarth, double elevationAU, double radiusAU, double horizonDistanceAU);
  static double GetSinAltitudeOfHorizon(TDynamicPlanet& body, TLocation* location);

  // Dark when the Sun's upper limb is more than 34' below the horizon (the body's Sun and
  // viewer vectors as last set up).
  static bool IsDark(TDynamicPlanet& body);
  // The ground colour: night, white-sky or print colours answer true.
  static bool SetHorizonColour(TDynamicPlanet& body, TScene* scene, CRGBColor& outColour);
  // The day factor of the ground: 1 with the Sun 5 degrees or more above the horizon, 0 at 5
  // degrees or more below it, linear between (sunAltitude in radians).
  static double DayFactor(double sunAltitude);

  static THorizonOptions* GetHorizonOptions(TScene* scene);
  // The ground by day: the Earth's green, another body's own colour.
  static RGBColor DayGroundColour(TDynamicPlanet& body);
  // The flat horizon's outline colour (dimmer over a white sky).
  static TOpenGLColour OutlineColour(TDynamicPlanet& body, TScene* scene, bool whiteSky);

  // The flat horizon: the ground from the horizon circle down near the nadir (or the circle
  // alone as an outline); answers the vertices sent.
  static long DrawVectorHorizon(TDynamicPlanet& body, TScene* scene, const THorizonOptions& options);
  static bool SelectPanoramicHorizon(TDynamicPlanet& body, TScene* scene, long& outReference);
  static bool DrawPanoramicHorizon(TDynamicPlanet& body, TScene* scene, bool translucent);
  static bool DrawCorrectStyleHorizon(TDynamicPlanet& body, TScene* scene, TPlanetLocation* location,
                                      bool flatDrawn, bool translucent, bool compassPoints);
  // The ground of the style drawn into the stencil only (value 1 where it lies), recorded
  // in the horizon's display list; the stencil test is left on, passing where the ground is
  // not. False when no display list can be had (nothing is drawn then).
  static bool MarkGroundInStencil(TDynamicPlanet& body, TScene* scene, TPlanetLocation* location, bool translucent);
  // The display list of the ground drawn through the stencil (0 before the first).
  static unsigned sHorizonDisplayList;

  // ---- compass points (TBodyHorizonCompass.cpp)
  // A fade that asks for the horizon options' own: the labels' switch in a dome edition with
  // the horizon off, else the options' brightness times their layer switch.
  static constexpr double kOptionsFade = -999999.0;
  struct TCompassPoint {
    TCartesian direction;  // local horizon frame
    SInt16 item;           // of the compass names
    bool cardinalList;     // named from the cardinal list
  };
  // The eight points at the horizon altitude of sine s, in drawing order (NE, N, NW, W, SW,
  // S, SE, E); at a pole (latitude in radians) every point names the one way there is.
  // `edition` is the edition letter.
  static std::array<TCompassPoint, 8> CompassPoints(double s, double latitude, char edition);
  // The labels in the horizon options' font and colour (or `colour`), along the horizon.
  static void DrawCompassPoints(TDynamicPlanet& body, double sinAltitude, TScene* scene, double fade,
                                const RGBColor* colour);
  // One label, when its point lies in the scene's extent; without an angled drawer as plain
  // text 30 pixels below the point.
  static void DrawCompassPoint(SInt16 item, const TCartesian& direction, const FRect& extent, TScene* scene,
                               TAngledStringDrawer* drawer, double fade, bool cardinalList);
  // Labels drawn by the last DrawCompassPoints.
  static long sLastCompassLabels;

  // The application's panorama-to-place associations, asked for the observer's nearest city
  // before any other rule; installed by the application (null: none).
  using AssociationsSource = TPanoLocationAssociation* (*)();
  static AssociationsSource sAssociations;

  // Vertices sent by the last frame's horizon (flat ground and panorama quads x 4).
  static long sLastVertices;

  // ---- the 3D scenery's switches, trees and shadows (TBodyHorizonTrees.cpp)
  // The horizon options' answers for the scene (false, or 0, without options).
  static bool ShouldDrawTrees(TScene* scene);
  static bool ShouldDrawShadows(TDynamicPlanet& body, TScene* scene, bool dark);
  static bool ShouldDrawCloudsAtNight(TScene* scene);
  static bool ShouldDrawCompassPoints(TScene* scene);
  static UInt8 GetHorizonKind(TScene* scene);
  // Whether the ground edge of the view may show the horizon: the middle of the ground edge
  // lies below the sine `limit`, or above it by less than 0.5934119456780721.
  static bool ShouldDrawHorizon(TScene* scene, double limit);
  // The shadow of a tree of 1/0.17 radians (in pixels: its direction and length from the
  // Sun) and the half-width of its base, across the shadow.
  static void GetTreeShadowSize(TDynamicPlanet& body, TScene* scene, Point& shadow, Point& baseHalfWidth);
  // The picture in the rectangle: mode 100 adds white times alpha, any other mode draws
  // with alpha test.
  static void DrawTree(const VRect& rect, TOpenGLTexture* texture, TScene* scene, UInt32 mode, double alpha);
  // The picture's image stretched from its foot along the shadow vector, darkened.
  static void DrawShadow(Point base, TOpenGLTexture* texture, TScene* scene, Point shadow, Point baseHalfWidth);
  // The ground colour (SetHorizonColour's) that the default scenery is drawn in.
  static RGBColor SceneryGroundColour(TDynamicPlanet& body, TScene* scene);
  // The 3D scenery of the location, when the view is local; answers whether it was drawn.
  static bool Draw3DHorizon(TDynamicPlanet& body, TScene* scene, TPlanetLocation* location, bool translucent);
};
