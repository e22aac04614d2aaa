#pragma once
// Saturn's rings: the bands and their radii, how much of the circle each of the two passes
// around the globe draws, the samples of a band with their lighting, the search for the
// edge of the planet's shadow on a band, and the rings' shadow on the globe.
//
// Frames and units: ring points are in the planet's own coordinates (AU, z along the pole,
// the rings in the plane z = 0); window points in pixels. The OpenGL side (textures,
// quads, fills) belongs to the body drawing, which installs a TRingPainter; without one
// the rings are computed but nothing is drawn.

#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;
class TPlanetScene;

// Ring edges, AU (times the planet's enlargement wherever used).
constexpr double kRingCInner = 0.0004967346371452689;     // 74310 km; the textured band's inner edge
constexpr double kRingCOuterBInner = 0.0006135659792151212;  // 91788 km
constexpr double kRingBOuter = 0.0007839785919583886;     // 117282 km
constexpr double kRingAInner = 0.0008141935942178332;     // 121802 km
constexpr double kRingAOuter = 0.0009124930682352263;     // 136507 km
constexpr double kRingTexturedOuter = 0.0009374708034363671;  // 140244 km

struct TRingColour {
  float red, green, blue, alpha;
};
constexpr TRingColour kSaturnRingColour{0.5f, 0.5f, 0.5f, 1.0f};
constexpr TRingColour kSaturnARingColour{0.5f, 0.5f, 0.5f, 1.0f};
constexpr TRingColour kSaturnBRingColour{0.8f, 0.8f, 0.8f, 1.0f};
constexpr TRingColour kSaturnCRingColour{0.7f, 0.7f, 0.7f, 1.0f};

// Lighting kinds of a ring sample.
enum : SInt32 { kRingLightUnknown = 1, kRingInPlanetShadow = 2, kRingSunlit = 3, kRingCastsShadow = 4 };
// Window sides of a ring sample.
enum : UInt8 { kRingFacingViewer = 0, kRingFacingAway = 1, kRingNotProjectable = 2 };

// One sample of a band.
struct TRingRegionPoint {
  TCartesian fPosition;  // planet coordinates, AU, z = 0
  FPoint fWindow;
  SInt32 fLighting = kRingLightUnknown;
  FPoint fShadowWindow;  // where its shadow lands on the planet (kind 4)
  UInt8 fSide = kRingNotProjectable;
  float fTexture = 0.0f;  // radial texture coordinate: 1 outer edge, 0 inner edge
};

using TRingColumn = std::vector<TRingRegionPoint>;  // outer edge first

// How a ring point is seen and lit (the planet and its scene, or a test's stand-in).
class TRingSampler {
 public:
  virtual ~TRingSampler();
  // Window point and side of a planet-coordinate point.
  virtual UInt8 ToWindow(TCartesian const& point, FPoint& window) = 0;
  // The point lies in the planet's shadow.
  virtual bool InShadow(TCartesian const& point) = 0;
  // The point's shadow lands on the planet's visible disk, at `window`.
  virtual bool CastsShadow(TCartesian const& point, FPoint& window) = 0;
};

// The sampler of a planet in the scene it was last set up for.
class TPlanetRingSampler : public TRingSampler {
 public:
  explicit TPlanetRingSampler(TDynamicPlanet& planet) : fPlanet(planet) {}
  UInt8 ToWindow(TCartesian const& point, FPoint& window) override;
  bool InShadow(TCartesian const& point) override;
  bool CastsShadow(TCartesian const& point, FPoint& window) override;

 private:
  TDynamicPlanet& fPlanet;
};

// How much of the circle one pass draws.
struct TRingArc {
  SInt32 fSegments = 0;  // 0: nothing to draw
  double fArc = 0.0;     // radians
  bool fWholeCircle = false;
};
// The pass before the globe: the far part, or the whole circle for a viewer inside the
// inner edge. Distances in AU.
TRingArc GetBackRingArc(double viewerDistance, double enlargement);
// The pass after the globe: the near part; nothing for a viewer inside the inner edge.
TRingArc GetFrontRingArc(double viewerDistance, double enlargement);
// The direction (planet coordinates, in the ring plane) about which a pass's arc is
// centred: beyond the planet for the back pass, towards the viewer for the front pass.
// `w`: viewer-to-planet vector in planet coordinates.
TCartesian GetRingArcCentre(TCartesian const& w, bool front);
// Opacity of the rings' shadow on the globe from unit Sun-to-planet and pole vectors: full
// with the Sun in the ring plane, none from 30 degrees above it.
double GetRingShadowOpacity(TCartesian const& sunToPlanet, TCartesian const& pole);

// A filled shadow shape: window points and the opacity of its black.
struct TRingShadowPiece {
  std::vector<FPoint> fPoints;
  float fAlpha = 0.0f;
};

// The working record of one band; one is shared by every ringed body (GetSharedRingRegion).
class TRingRegion {
 public:
  TRingRegion();

  // fSegments + 1 columns over fArc about `centre`, 13 samples each from the outer to the
  // inner radius, with window points, sides, lighting and texture coordinates.
  void MakeColumns(TCartesian const& centre, TRingSampler& sampler, std::vector<TRingColumn>& out) const;
  // Moves `lit` (farther from the centre than `shadowed`, on its radial line) to the edge of
  // the shadow, to 0.6 pixel or 15 trials. False when `lit` is not the farther one.
  static bool FindRadialShadowIntersection(TRingRegionPoint const& shadowed, TRingRegionPoint& lit,
                                           TRingSampler& sampler);
  // The same along the circle through `lit` (same radius); always succeeds.
  static bool FindAngleShadowIntersection(TRingRegionPoint const& shadowed, TRingRegionPoint& lit,
                                          TRingSampler& sampler);
  // The shadowed part of the segment with corners a outer, b inner, c inner, d outer.
  static void ShadowSegment(float opacity, TRingRegionPoint const& a, TRingRegionPoint const& b,
                            TRingRegionPoint const& c, TRingRegionPoint const& d, TRingSampler& sampler,
                            std::vector<TRingShadowPiece>& out);
  // The band's shadow on the globe: landing points over 180 degrees from `start` at the
  // outer radius, then back along the inner radius.
  static void MakeRingShadowOnPlanetPolygon(double innerRadius, double outerRadius, TCartesian const& start,
                                            TRingSampler& sampler, std::vector<FPoint>& out);

  bool fTextured = false;
  double fInnerRadius = 0.0;
  double fOuterRadius = 0.0;
  SInt32 fSegments = 0;
  double fArc = 0.0;
  TDynamicPlanet* fPlanet = nullptr;
  bool fLitSide = true;
  TRingColour fColour = kSaturnRingColour;
  LStr255 fLitTextureName;
  LStr255 fDarkTextureName;
  TPlanetScene* fScene = nullptr;
  void* fTexture = nullptr;  // owned by the image cache
};

TRingRegion& GetSharedRingRegion();

// The OpenGL side of the rings, installed by the body drawing.
class TRingPainter {
 public:
  virtual ~TRingPainter();
  static TRingPainter* Get();  // null while none is installed
  static void Install(TRingPainter* painter);

  // An OpenGL drawer is current for the two-dimensional drawing layer.
  virtual bool IsOpenGLActive() = 0;
  // Sum of the red, green and blue components of the sky behind the planet.
  virtual SInt32 GetSkyColourSum(TPlanetScene* scene) = 0;
  // Loads the band texture of that name for this frame (null when it cannot be loaded).
  virtual void* LoadBandTexture(const LStr255& name) = 0;
  // Draws the textured columns of a band in its colour at an opacity.
  virtual void DrawBand(TRingRegion const& region, std::vector<TRingColumn> const& columns, double opacity) = 0;
  virtual void FillShadows(std::vector<TRingShadowPiece> const& pieces) = 0;
  virtual void ClearDestinationAlpha() = 0;
  // The planet shader paints the rings' shadow on the globe itself.
  virtual bool ShaderDrawsRingShadows() = 0;
  // Loads the planet shader's ring texture; its texture name (0 when it failed).
  virtual void* LoadShaderRingTexture() = 0;
  virtual UInt32 GetTextureID(void* texture) = 0;
  // The planet options' brightness times the fade level of their layer switch.
  virtual double GetRingOpacity(TDynamicPlanet* planet) = 0;
  // The direction (planet coordinates) of the centre of the view: the clipping plane's
  // normal; false without one.
  virtual bool GetViewCentreDirection(TDynamicPlanet* planet, TCartesian& out) = 0;
};
