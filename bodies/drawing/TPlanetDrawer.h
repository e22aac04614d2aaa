#pragma once
// The drawing of the solar-system bodies: the per-frame dispatch of one body to its form
// (a star-like dot batched with the stars, a lit globe with its atmosphere edge, rings and
// eclipse shadows, the Sun with its halo and, in a total eclipse, its corona), and the
// drawing of the body's path trails. The bodies model (bodies/) knows nothing of OpenGL;
// this library sits above render/ and draws what the model computed.
//
// The planets layer walks its depth-sorted draw list (far to near) and, for each entry,
// calls DrawPath and then DrawPlanet with the frame's context; once per frame, before the
// list, BeginFrame. Window points are FPoint (v down, h right, pixels from the view's top
// left); directions are unit vectors of the equator of date; distances AU.
//
// Main thread only, with the drawing layer's OpenGL drawer current (gGDI).

#include <vector>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;
class TPlanetScene;
class TPlanetTrail;
class TOpenGLDrawer;
class TScene;
class TOpenGLTexture;
class TCartesian;
class TDistanceSphereItem;
class LStr255;

// What the drawing of bodies needs of the planets layer, its option sets and the sky
// background for one frame. The planets layer fills it in (or derives from it); every
// answer has the value a layer with its default options gives.
class TPlanetDrawingContext {
 public:
  virtual ~TPlanetDrawingContext();

  // The drawer to draw with; the drawing layer's current one by default (null: nothing
  // is drawn in OpenGL).
  virtual TOpenGLDrawer* GetDrawer();
  // The sky background's limiting magnitude (hundredths; 32767 when it reports none) and
  // the scene's dimmest shown magnitude (hundredths).
  virtual SInt32 GetLimitingMagnitude() { return 32767; }
  virtual SInt32 GetDimmestMagnitude() { return 650; }
  // The sky background's current colour, and whether it paints a coloured sky.
  virtual RGBColor GetSkyColour() { return RGBColor{0, 0, 0}; }
  virtual bool NeedColourSkyDrawn() { return false; }
  // The option set of the type: its opacity times the fade of its display switch, and its
  // magnitude offset (hundredths).
  virtual double GetOpacity(PlanetType) { return 1.0; }
  virtual SInt32 GetMagnitudeOffset(PlanetType) { return 0; }
  virtual bool GetDimMinorMoons() { return false; }
  // The dot's diameter (pixels) for a magnitude (magnitudes, not hundredths) under the
  // dimmest magnitude; the planet colours' table by default.
  virtual double Magnitude2PixelDiameter(TPlanetScene* scene, RGBColor const& colour, double magnitude,
                                         double dimmest, PlanetType type);
  // The colour strength of the dots (1: the body's own colour, 0: white).
  virtual double GetColourStrength() { return 1.0; }
  // The planets handler's preferences: the height over a body's surface (in its radii)
  // below which the observer sees its horizon, labels drawn together after the bodies,
  // the halo mode (2 always, 3 only while the sky reports a limiting magnitude, else none).
  virtual double GetHorizonThreshold() { return 0.0018; }
  // The height over a body's surface (in its radii) below which an observer standing on it
  // sees no surface map on its globe.
  virtual double GetTextureThreshold() { return 0.0018; }
  virtual bool GetLabelsTogether() { return true; }
  virtual SInt32 GetHaloMode() { return 2; }
  // The planet options' switches.
  virtual bool GetEarthAtmosphere() { return true; }
  virtual bool GetLightFromViewer() { return false; }
  virtual bool GetEclipseShadows() { return true; }
  // The planet options' lighting of mapped globes: the night side's share of the light and
  // the power of the cosine of the Sun's incidence (their factory values here).
  virtual double GetAmbientLight() { return 1.0 / 31.0; }
  virtual double GetDiffuseLightingExponent() { return 0.9; }
  virtual bool ShouldDrawLabel(TDynamicPlanet*) { return true; }
  // An Earth satellite is in the sky at the scene's date: launched by then, or its launch
  // unknown, or the satellites' hide-before-launch switch off.
  virtual bool ShouldDrawSatellite(TDynamicPlanet&) { return true; }
  // The planet options' shadow-cone switches and colour, and the eclipse aids (the targets of
  // the Earth's and the Moon's shadows).
  virtual bool GetUmbralCones() { return false; }
  virtual bool GetPenumbralCones() { return true; }
  virtual RGBColor GetShadowConeColour() { return RGBColor{24903, 16384, 6554}; }
  virtual bool GetEclipseTargets() { return false; }
  // The planet options' location markers: the markers' switch, the home location's
  // switch and the markers' colour.
  virtual bool GetLocationMarkers() { return true; }
  virtual bool GetHomeLocationMarker() { return false; }
  virtual RGBColor GetLocationMarkerColour() { return RGBColor{65535, 65535, 0}; }
  // The home location's body (0 for none) and its surface direction (longitude and latitude,
  // radians, on the body's own frame), and its name.
  virtual PlanetID GetHomeLocation(double& /*longitude*/, double& /*latitude*/, LStr255& /*name*/) { return 0; }
  // The comet options: tails drawn, and their brightness (65536 full).
  virtual bool GetCometTails() { return true; }
  virtual SInt32 GetCometTailBrightness() { return 65536; }
  // The scene is drawn over a white sky this frame (a daylight printout, a photographic
  // negative).
  virtual bool DrawingOverWhiteSky() { return false; }
  // The sky background's daylight: switched on or still fading out (true without a
  // background).
  virtual bool GetDaylightShown() { return true; }
  // The body's label drawn at once (labels not drawn together): list kind 1 planets and
  // moons, 2 comets, 3 asteroids, 4 Earth satellites, 5 space missions.
  virtual void DrawSingleName(TDynamicPlanet*, SInt16 /*listKind*/) {}
  // The name of a body whose shadow falls on a globe, its text starting at the window point
  // (the right edge of the shadow's umbra); none without the planets layer.
  virtual void DrawShadowLabel(TDynamicPlanet& /*caster*/, FPoint /*point*/) {}
  // The lens flarer: the Sun's flare (intensity 0..1, the viewer's distance from the Sun,
  // AU), and a named flare at a window point, size in pixels, fade 0..1 ("corona",
  // "flare2" the diamond ring). Without the planets layer's flarer, a plain additive glow.
  virtual void DrawSunFlare(FPoint centre, double intensity, double viewerDistanceAU);
  virtual void DrawFlareColour(const char* name, FPoint centre, double sizePixels, double fade);
  // A path trail of the body (kind 0 celestial, 1 local horizon) at the fade level of its
  // switch.
  virtual void DrawTrail(TDynamicPlanet&, TPlanetTrail&, SInt16 /*kind*/, double /*fade*/) {}
  // The body's switched-on surface-feature outlines over its lit globe (the body set up for
  // the scene's frame); none without the planets layer.
  virtual void DrawSurfaceFeatureOutlines(TDynamicPlanet&, TPlanetScene&) {}

  // The planet options' surface guides: the latitude and longitude grid of globes (with
  // labels, grid lines, central meridian and equator) and the sticks at their poles; none
  // by default. `scene` is the sky view the grid is drawn in (null: no grid).
  struct SurfaceGuides {
    bool shown = false;
    bool labels = false;
    bool grid = false;
    bool meridian = false;
    bool equator = false;
    bool poleSticks = false;
  };
  virtual SurfaceGuides GetSurfaceGuides() { return {}; }
  virtual TScene* GetScene() { return nullptr; }

  // The Sun's disk on the window this frame (empty when the Sun is not drawn as a disk):
  // bodies whose centres fall inside it are drawn as silhouettes.
  FRect fSunDisk;
};

class TPlanetDrawer {
 public:
  // Forgets the Sun's disk of the last frame.
  static void BeginFrame(TPlanetDrawingContext& context);
  // Draws the body for one frame in its form (nothing when it is off, not yet launched or
  // the viewer is deep inside it).
  static void DrawPlanet(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // Draws the body's two path trails (celestial, then local) while their switches are on
  // or fading; drops a trail once its switch is off and faded.
  static void DrawPath(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // Draws the body's shadow cones (while its switch is on or fading) and, for the Earth and
  // the Moon with the eclipse aids on, the outline of each one's shadow at the other's
  // distance. Nothing for the Sun.
  static void DrawCones(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // ---- distance spheres (TPlanetDrawerSpheres.cpp)
  // Draws the far halves (front false) or the near halves and the labels (front true) of the
  // body's distance spheres; each half once a frame.
  static void DrawDistanceSpheres(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                  bool front);
  // Whether a sphere's half is to be drawn this frame: not drawn yet, switched on (spheres
  // owned by the situation), its group among the body's items, and the viewer outside it.
  static bool ShouldDrawSphere(TDynamicPlanet& planet, TDistanceSphereItem const& sphere, bool front,
                               std::vector<TDistanceSphereItem*> const& items);
  // The body has spheres of which one is to be drawn.
  static bool HasEnabledDistanceSpheres(TDynamicPlanet& planet);
  // The largest radius (AU) of the body's spheres (and with family its descendants'), drawn
  // or not, while any of its spheres is drawn; 0 without.
  static double GetLargestEnabledDistanceSphereRadius(TDynamicPlanet& planet, bool family);
  // Seconds spent drawing spheres since the program started.
  static double GetDistanceSphereSeconds();

  // ---- location markers (TPlanetDrawerMarkers.cpp)
  // The home location's marker and the body's marked places, each a line out of the surface
  // to 1.05 radii with the name at its end: all (frontOnly false, before the globe) or those
  // on the side facing the viewer (after the globe).
  static void DrawLocationMarkers(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                  bool frontOnly);

  // Draws the stars and dots batched so far (the Sun flushes after its own dot, so that
  // what is drawn after it lies over it).
  static void FlushDots();

  // ---- the forms (public for the planets layer's own uses and for tests)
  // A star-like dot sized and coloured by the apparent magnitude plus `offset`
  // (hundredths); a black silhouette inside the Sun's disk.
  static void DrawPlanetAsStar(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                               SInt16 offset);
  // The body on a printed chart, through QuickDraw: a disk larger than a dot is outlined in
  // black with its night side grey and its sunlit part white; anything smaller, and a body
  // drawn as its picture, is the black dot of its magnitude.
  static void DrawPlanetOnPaper(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The body's own picture, flat and upright, its longer side across the body's disk, at
  // the opacity; the dot when the picture cannot be drawn (printing, no picture or texture,
  // a disk of 4 pixels or less or beyond 800000). Nothing fainter than the sky's limit.
  static void DrawPlanetAsFlatPict(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                   double opacity);
  // The dot between the far and near halves of the body's distance spheres.
  static void DrawDotWithSpheres(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // A comet: its tail pointing away from the Sun, then its head as a dot (fainter the
  // longer the tail, none from a tail of 20 pixels) or a globe. The answer is not used.
  static bool DrawPlanetAsComet(TDynamicPlanet& comet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The comet's tail of length L and width w (AU) at the brightness (65536 full, used up to
  // 65036) with the tail texture: a textured quadrilateral on screen, a disk and two grey
  // lines on paper. Answers the tail's approximate size on the window (pixels), 0 when
  // nothing was drawn (no tail, off the view, or more than 1500 pixels across).
  static SInt32 DrawCometTail(TDynamicPlanet& comet, double length, double width, SInt32 brightness,
                              TOpenGLTexture* texture, TPlanetScene& scene, TPlanetDrawingContext& context);
  // How much fainter (hundredths) the head's dot is drawn behind a tail of that many pixels:
  // 400 (n / 20)^3, 4 magnitudes at 20 pixels.
  static SInt16 CometHeadOffset(SInt32 tailPixels);
  // The lit globe with its eclipse shadows, the Earth's atmosphere edge and the rings.
  static void DrawFancyPlanet(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The body as its 3DS model, lit by the Sun, at its window point and apparent size, in a
  // viewport and perspective camera of its own (the drawer's state 18); a model whose window
  // point moved by at most a pixel stays where it was drawn.
  static void DrawPlanetAs3DSModel(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The model's rotation from its own frame into the equator of date (OpenGL axes): a
  // natural body's orientation at the time it is seen; a trajectory body's model axis turned
  // along its motion (forward or backward, optionally over the turning parent) or towards,
  // away from or across the direction of another body, as its model definition says.
  // Column-major, as OpenGL takes it.
  static void Orient3DSModel(TDynamicPlanet& planet, double out[16]);
  // The rotation that turns the direction `from` onto `to`: about their cross product, or a
  // half turn about z when they are opposite; none when they agree.
  static void RotationOnto(const double from[3], const double to[3], double out[16]);
  // The glow along the limb: an outward and an inward band, pale blue at full phase, dark
  // red-brown at new phase.
  static void DrawPlanetEdgeAtmosphere(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The part of a ringed body's rings behind it (nothing for a body without rings): the
  // observer standing on the body sees them behind the horizon.
  static void DrawBackRings(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The Sun: corona and diamond ring in a total eclipse seen from the Earth, otherwise its
  // halo; the unlit disk from a radius of 8 pixels, else its dot (which flushes the batch).
  static void DrawSun(TDynamicPlanet& sun, TPlanetScene& scene, TPlanetDrawingContext& context);
  // The Sun's halo alone, at the place the Sun was last drawn; by day the daylight sky
  // draws it over itself with `force` (the Sun's own drawing leaves it out while a
  // daylight sky is painted).
  static void DrawSunHalo(TDynamicPlanet& sun, TPlanetScene& scene, TPlanetDrawingContext& context, bool force);

  // The fraction (0..1) of the Sun's disk seen from a heliocentric point (equatorial of
  // date, AU) past an occulting sphere of centre `occluder` (heliocentric) and radius
  // `radius` (AU).
  static double SunlightPastOccluder(const TCartesian& point, const TCartesian& occluder, double radius);
  // Seconds spent in glFinish after the atmosphere bands since the program started.
  static double GetAtmosphereFinishSeconds();

  // Whether the line of sight through a window point meets the body's surface (its drawn,
  // flattened globe) on the near side; `surface` gets the body-fixed point (AU from the
  // centre), also on a miss (then the sphere's nearest point of the ray's side).
  static bool Window2Surface(TDynamicPlanet& planet, TPlanetScene& scene, FPoint point, TCartesian& surface);
};
