#pragma once
// What the per-situation bodies ask of the solar-system layer, the sky view and the body
// drawing built above them: the option sets and preferences of the planets layer
// (TPlanetDisplay), the scene a frame is computed for (TPlanetScene), the frame's draw list,
// the path trails, and the per-body drawing helpers a body owns (location markers, feature
// outlines, distance spheres, shadow-cone drawers). Those subsystems implement these
// interfaces and install TPlanetDrawingServices; until then bodies have no trails and no
// helpers, and a situation without a planets layer behaves as one with every layer on.

#include <vector>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/QDRect.h"

class LStr255;
class TCartesian;
class TCityItem;
class TDistanceSphereItem;
class TDynamicPlanet;
class TPlanetSituation;
class TSituation;

// A path trail: the directions a body took, drawn as a line.
class TPlanetTrail {
 public:
  virtual ~TPlanetTrail();
  // Appends a unit direction (the trail's coordinate system) at a Julian date (UT); the
  // oldest position goes when the trail is full.
  virtual void AddPosition(TCartesian const& direction, double julianDate) = 0;
  virtual void ClearAll() = 0;
};

// A per-body helper of the drawing layer that the body owns.
class TPlanetDelegate {
 public:
  virtual ~TPlanetDelegate();
  // Removes every item; `notify` tells the helper's listeners.
  virtual void RemoveAllItems(bool notify) = 0;
  // Removes one place of the body's city list (location markers only).
  virtual void RemoveCity(TCityItem* city, bool notify);
  // The distance spheres and groups the body shows in its situation, in order; false when
  // the helper keeps no list (distance spheres only).
  virtual bool GetDistanceSphereItems(std::vector<TDistanceSphereItem*>&) const { return false; }
  // Whether any of them is a sphere to draw (distance spheres only).
  virtual bool AnySpheresAreDrawing() const { return false; }
  // The places marked on the body's globe (location markers only).
  virtual void GetMarkedPlaces(std::vector<const TCityItem*>&) const {}
};

// The window of one frame, as the planets layer computes it from the view rectangle (top
// left at 0): the centre (also the half extents), the larger half extent, the rectangle.
struct CWindowRect {
  SInt16 fCentreV = 0;
  SInt16 fCentreH = 0;
  SInt16 fRadius = 0;
  QDRect fViewRect;
};

// The scene (a sky view and its projector) a frame is computed and drawn for.
class TPlanetScene {
 public:
  virtual ~TPlanetScene();
  virtual TPlanetSituation* GetPlanetSituation() = 0;
  // The projector's pixels per radian and the precision (radians) it asks of drawn
  // positions: the angle of one pixel.
  virtual double GetPixelsPerRadian() = 0;
  virtual double GetPixelPrecision() = 0;
  // 1.0 on screen; larger while printing at a higher resolution.
  virtual double GetDrawingScale() { return 1.0; }
  virtual bool IsPrinting() { return false; }
  // The frame number, moved after every drawn frame.
  virtual SInt32 GetFrameStamp() = 0;
  // The view rectangle in window pixels (top left at 0).
  virtual QDRect GetViewRect() = 0;
  // The window point of a unit direction; false when it has none.
  virtual bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) = 0;
  // The window point of a direction measured from the view centre (pixels), and whether
  // the direction lies on the visible side of the projection.
  virtual void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                        bool& visibleSide) = 0;
  // The pixel radius of an angular radius at a direction.
  virtual double AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const& direction, double angle);
  // Every direction has exactly one window position.
  virtual bool IsMappingOneToOne() { return true; }
  // The unit direction shown at a window point, also off the sky (onto the projection's
  // extension); false when the scene has no projection.
  virtual bool Window2CoordSphere(CoordinateSystemEnum, FPoint const&, TCartesian&) { return false; }
  // Moves a window point that did not project (inside the sky circle of a projection that
  // shows less than the whole sky) to where the projection puts what lies behind it.
  virtual void BlowPointToWhereItBelongs(FPoint&) {}
  // The scene's default limiting magnitude, hundredths.
  virtual SInt32 GetDefaultLimitingMagnitude() = 0;
  // The window point of the projection's geometric centre; the view rectangle's centre by
  // default.
  virtual FPoint GetGeometryCentre();
};

// One entry of the frame's draw list.
struct TPlanetToDraw {
  FPoint fWindowCentre;
  double fDepth = 0.0;  // the sort key, AU, never below 0
  bool fHasTrail = false;
  bool fShown = false;
  bool fHasDistanceSpheres = false;
  double fComputedTime = 0.0;  // T of the body's position
  TDynamicPlanet* fPlanet = nullptr;
};

// The frame's draw list, kept sorted by depth by its owner.
class TPlanetDrawList {
 public:
  virtual ~TPlanetDrawList();
  virtual void Insert(TPlanetToDraw const& entry) = 0;
};

// A selection candidate of a pick along a line of sight.
class TPlanetPickList {
 public:
  virtual ~TPlanetPickList();
  // Adds a selection of the body with its sort value (the sine of its distance from the
  // line of sight).
  virtual void AddPlanet(TDynamicPlanet* planet, double sortValue) = 0;
};

// The planets layer of a situation: its option sets, label lists and its handler's
// preferences. The option set of a type: the comet (2), satellite (4), asteroid (5) and
// space-mission (8) options, the planet options for every other type.
class TPlanetDisplay {
 public:
  virtual ~TPlanetDisplay();

  // The layer switch of the type's option set (on, or still fading out).
  virtual bool GetShouldDrawLayer(PlanetType type) = 0;
  // The label switch of the type's option set.
  virtual bool GetShouldDrawLabels(PlanetType) { return true; }
  // The option set's decision for one body's label.
  virtual bool GetShouldDrawLabelsForPlanet(TDynamicPlanet*) { return true; }
  // The planet options' extra label switch of other bodies (type 6).
  virtual bool GetOtherBodiesLabels() { return true; }
  // Magnitude offset of the type's option set, hundredths.
  virtual SInt32 GetMagnitudeOffset(PlanetType) { return 0; }
  // The planet options' switch that dims moons that are not primary moons.
  virtual bool GetDimMinorMoons() { return false; }
  // The diameter (pixels) of the dot of a body of that magnitude (magnitudes, not
  // hundredths) under the limiting magnitude.
  virtual double Magnitude2PixelDiameter(TPlanetScene* scene, RGBColor const& colour, double magnitude,
                                         double limitingMagnitude);
  // Queues a label on the name list of the type.
  virtual void AddLabel(PlanetType, FPoint, const LStr255&, SInt32 /*priority*/, float /*pixelRadius*/,
                        PlanetID, bool /*notDome*/, double /*distance*/, double /*fade*/) {}
  // Orbit colour of the option set of a comet, satellite, asteroid or space mission (the
  // chart colour when `inverted`); false for other types, which use their own colour.
  virtual bool GetTypeOrbitColour(PlanetType, bool, RGBColor&) { return false; }
  // The handler's preferences: path length (positions), Moon enlargement switch and
  // factor, planet enlargement factor.
  virtual SInt32 GetPathLength() { return 500; }
  virtual bool GetEnlargeMoon() { return true; }
  virtual double GetMoonEnlargementFactor() { return 5.0; }
  virtual double GetPlanetEnlargementFactor() { return 1.0; }
  // The planet options' brightness times the fade level of their layer switch.
  virtual double GetPlanetOpacity() { return 1.0; }
  // The planet options' eclipse-shadow switch.
  virtual bool GetEclipseShadows() { return false; }
  // A go-there trip to a body is under way.
  virtual bool IsDoingGoThere() { return false; }
};

// Trails, helpers and the drawing's part of the frame set-up; installed by the solar-system
// layer and the body drawing.
class TPlanetDrawingServices {
 public:
  virtual ~TPlanetDrawingServices();
  static TPlanetDrawingServices& Get();
  // Installs services (not owned); null restores the default, which makes nothing.
  static void Install(TPlanetDrawingServices* services);

  enum EHelper { kLocationMarkers, kFeatureOutlines, kDistanceSpheres, kUmbralCone, kPenumbralCone };
  // A new trail of `length` positions for the situation; null when trails are not
  // available.
  virtual TPlanetTrail* NewTrail(TSituation* situation, SInt32 length);
  // A new helper of that kind for the body; null when not available.
  virtual TPlanetDelegate* NewHelper(EHelper kind, TDynamicPlanet* planet);
  // The radius (AU) of the body's largest enabled distance sphere; 0 for none.
  virtual double GetLargestEnabledDistanceSphereRadius(TDynamicPlanet*) { return 0.0; }
  // Whether a window point lies on the near side of the body's surface (the pick of a
  // body close to the viewer).
  virtual bool Window2Surface(TDynamicPlanet*, TPlanetScene*, FPoint) { return false; }
};
