#pragma once
// A body's shadow in space drawn as a translucent cone: the umbra narrowing behind the body
// to where the body just covers the Sun (TUmbralShadowConeDrawer), or the penumbra widening
// behind the body from an apex between the Sun and the body (TPenumbralShadowConeDrawer).
// Each body owns one drawer of each kind (its per-body helpers); TPlanetDrawer::DrawCones
// colours and renders them before the body, and draws the Earth's and the Moon's eclipse
// targets through them.
//
// Lengths are AU relative to the body's centre, in the equatorial frame of date (the frame
// of fSunPlanetVector). The geometry is worked out once per scene frame (Init); the lines of
// the cone's surface exist only while one Render runs. Main thread only, with an OpenGL
// drawer current.

#include <vector>

#include "bodies/TPlanetDisplay.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "render/TOpenGLColour.h"

class TDynamicPlanet;
class TOpenGLDrawer;

// One point of a line of the cone's surface.
struct ShadowConePt {
  TCartesian fPosition;       // AU from the body's centre
  FPoint fWindow;             // window point (v, h)
  double fDistance = 0.0;     // AU from the viewer
  float fShade = 1.0f;        // 0.1 farthest .. 1.0 nearest
  float fFacing = 0.0f;       // |cos| between the surface normal and the line of sight
  double fApexDistance = 0.0; // AU from the cone's apex
  bool fVisible = true;       // a target's point whose line misses the target body
};
using ShadowConeLine = std::vector<ShadowConePt>;

class TShadowConeDrawer : public TPlanetDelegate {
 public:
  explicit TShadowConeDrawer(TDynamicPlanet* planet);
  ~TShadowConeDrawer() override;
  // A cone has no items of its own.
  void RemoveAllItems(bool) override {}

  // Draws the cone (nothing when it has no base points or holds the viewer).
  virtual void Render() = 0;
  // The cone's cross-section `distance` (AU) behind the body, as a ring of lines that
  // leaves out the parts whose lines pass through `target`.
  virtual void DrawTarget(double distance, TDynamicPlanet* target);
  // Refreshes the geometry once per scene frame; the number of base points (0: too small
  // to draw, or the body is not set up for a scene).
  virtual int Init();
  // The cone's apparent size, radians.
  virtual double GetConeAngularSize() = 0;
  // Whether the cone is at least a pixel across.
  virtual bool ShouldDraw();
  // Whether the viewer is inside the cone enlarged by a tenth.
  virtual bool IsViewerInCone() = 0;

  // The distance from p to the segment a-b; 1 when the nearest point is a, 2 when it is b,
  // 0 between them.
  static int GetShortestDistanceToLineSegment(TCartesian const& a, TCartesian const& b, TCartesian const& p,
                                              double& distance);
  // Whether another body's sphere reaches into the cone (the double cone about its axis).
  bool PlanetIntersectsCone(TDynamicPlanet* other) const;

  // The colour of the current frame; set before each Render, scaled by the fade there.
  TOpenGLColour fColour;
  // The drawer the targets set their state on (the current one by default).
  TOpenGLDrawer* fGLDrawer = nullptr;

  // ---- geometry of the current frame (read by tests)
  double GetLength() const { return fLength; }
  double GetUmbraLength() const { return fUmbraLength; }
  double GetPenumbraLength() const { return fPenumbraLength; }
  TCartesian const& GetApex() const { return fApex; }
  TCartesian const& GetUmbraApex() const { return fUmbraApex; }
  std::vector<TCartesian> const& GetBasePoints() const { return fBasePoints; }

 protected:
  // The lengths and apexes of both cones (the base Init); false when they are undefined.
  bool InitLengths();
  void CalculateShadowConePoints();
  void RenderCone(double length);
  void RenderConeSection(double from, double to, bool clipFar);
  void RenderConeQuad(ShadowConeLine const& a, ShadowConeLine const& b);
  void SmoothLineSegment(ShadowConeLine& line);
  // The base body for a moon's clipping: its parent; null for the Sun's children.
  TDynamicPlanet* ClippingParent() const;
  // A point of the cone with its distance, window point and apex distance.
  ShadowConePt MakePoint(TCartesian const& position) const;
  void Shade(ShadowConePt* apex);
  void Face(ShadowConePt* apex);
  // Runs the frame's Init of the subclass; the base points stay in fBasePoints.
  virtual void SelectCone() = 0;
  void DrawTargetRing(double factor, TDynamicPlanet* target);
  // The sphere of `body` (its drawn radius) met by the ray from `origin` (heliocentric) along the
  // unit `direction`: the point relative to this body's centre.
  static bool HitBody(TDynamicPlanet* body, TCartesian const& origin, TCartesian const& direction, TCartesian& hit);

  TDynamicPlanet* fPlanet;  // not owned
  double fLength = 0.0;
  double fUmbraLength = 0.0;
  double fPenumbraLength = 0.0;
  double fFarRadius = 0.0;
  TCartesian fApex;
  TCartesian fUmbraApex;
  TCartesian fPenumbraApex;
  std::vector<TCartesian> fBasePoints;
  std::vector<ShadowConeLine> fLines;
  ShadowConePt fApexPoint;
  SInt32 fFrameStamp = 0;
};
