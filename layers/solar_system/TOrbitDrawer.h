#pragma once
// The mean orbit of one body as a closed ring of window points for one frame: an ellipse
// over its eccentric anomaly (eccentricity up to 0.99999) or an open conic over its true
// anomaly out to 50 AU from the focus on both sides, with starting points at the quarter
// anomalies, points where the view's centre line meets the orbit plane, the starts of its
// front and back halves (as seen from the viewer), and markers at the nodes and the
// pericentre. Every point is coloured by its distance from the viewer: the farthest at 10
// per cent of the orbit colour once the spread exceeds a third of the orbit's size.
//
// Frames: the parent vector V (viewer to the orbit's focus, AU) and the orbit matrix M
// (orbit plane to frame: x towards the pericentre, z along the pole) are in the equatorial
// frame of date. Main thread only.

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "render/TOpenGLColour.h"

class TDynamicPlanet;
class TOrbitPoint;
class TOrbitView;
class TPlanetOptions;

class TOrbitDrawer {
 public:
  static constexpr double kOpenEccentricity = 0.99999;  // above: an open orbit
  static constexpr double kOpenReach = 50.0;            // AU from the focus an open orbit is drawn to
  static constexpr int kMostSteps = 2002;               // bound of every walk around the ring

  // What the drawer is built from: the orbit's shape and place, the view, the marker
  // switches and the orbit colour (16-bit) before dimming.
  struct Orbit {
    double fSemiMajorAxis = 1.0;  // AU; the perihelion distance of an open orbit
    double fEccentricity = 0.0;
    double fPericentreArgument = 0.0;  // radians: longitude of perihelion minus the node's
    TMatrix fOrbitMatrix;
    TCartesian fParentVector;  // viewer to focus, AU
    double fHorizonDistance = 0.0;  // AU: how far the parent's horizon reaches from the viewer
    bool fMarkAscendingNode = true;
    bool fMarkDescendingNode = true;
    bool fMarkPericentre = true;
    RGBColor fColour{0xFFFF, 0xFFFF, 0xFFFF};
    SInt32 fOrbitBrightness = 49152;  // of 65535; ignored over a white sky
  };

  TOrbitDrawer(Orbit const& orbit, TOrbitView& view, TPlanetOptions* options, bool markers, SInt32 symbolSize,
               bool overWhiteSky, double fade);
  // The drawer of a body's mean orbit around its parent, as the body was last computed.
  static Orbit OrbitOf(TDynamicPlanet& body, bool overWhiteSky);
  virtual ~TOrbitDrawer();
  TOrbitDrawer(const TOrbitDrawer&) = delete;
  TOrbitDrawer& operator=(const TOrbitDrawer&) = delete;

  double GetAnomalyFromXYZVector(TCartesian const& v) const;
  void GetIntersectionBetweenVectorAndOrbit(TCartesian const& p, TCartesian const& d, double& t1,
                                            double& t2) const;
  // The orbit-plane position of an anomaly.
  TCartesian OrbitPlanePosition(double anomaly) const;
  void AssignColoursByDistance(TOpenGLColour const& colour, bool overWhiteSky);
  // Draws the back (1) or front (2) half of the ring; nothing when the drawer failed.
  void DrawHalf(int half);
  void DrawOrbitSegment(TOrbitPoint const* p, TOrbitPoint const* q);

  // ---- what the points read
  bool IsOpen() const { return fOpen; }
  bool HasFailed() const { return fFailed; }
  TOrbitPoint* GetFirstPoint() const { return fFirst; }
  TOrbitPoint* GetLastPoint() const { return fLast; }
  int CountPoints() const;
  bool HasMarkers() const { return fMarkers; }
  SInt32 GetSymbolSize() const { return fSymbolSize; }
  FRect const& GetWindowFrame() const { return fWindowFrame; }
  FPoint GetWindowCentre() const { return fWindowCentre; }
  double GetWindowRadius() const { return fWindowRadius; }
  TOrbitView& GetView() const { return fView; }
  TCartesian const& GetParentVector() const { return fParentVector; }
  TMatrix const& GetOrbitMatrix() const { return fOrbitMatrix; }
  double GetSemiMajorAxis() const { return fA; }
  double GetSemiMinorAxis() const { return fB; }
  double GetEccentricity() const { return fE; }
  float GetLineWidth() const;
  // Links the point into the ring at its anomaly (an open orbit discards a point that falls
  // in the gap between its ends); true when it was linked.
  bool InsertByAnomaly(TOrbitPoint* point);

  // ---- refinement of the ring (TOrbitDrawerRefinement.cpp); distances in window pixels
  // Halves, in anomaly, the segments that can reach the window until each is shorter than
  // 500 pixels and bends little from its neighbour, and puts a point where the projected
  // orbit turns back on itself; stops past 250 points or once a whole circuit is settled.
  void RoundOutOrbit();
  // The segments p0->p1 and p2->p3, which meet at one window position; answers the points
  // added.
  long Round2Segments(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2, TOrbitPoint* p3);
  // Whether the arc from p to q can show in the window; `length` gets the two positions'
  // distance (not for the gap of an open orbit).
  bool CanSegmentReachWindow(TOrbitPoint const* p, TOrbitPoint const* q, unsigned long& length) const;
  long Round2ShortSegments(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2, TOrbitPoint* p3);
  // A point at the anomaly where the projected orbit turns back between p0 and p3 (the
  // vertex of the parabola through the two segment lengths d1 and d2); p2 is not used.
  long MakeAnEdgePoint(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2, TOrbitPoint* p3, long d1, long d2);

 private:
  void MakeOrbitPointClosestToViewer();
  void GetOrbitFrontAndBackStart(double& front, double& back);
  void AddNodesAndPericentreToOrbit(Orbit const& orbit);
  TOrbitPoint* FindStart(UInt32 bit) const;
  // A point at the middle anomaly of p->q linked between them; false (and failed) when it
  // cannot be made.
  bool SplitSegment(TOrbitPoint* p, TOrbitPoint* q);
  // Whether p and q are the two ends of an open orbit, in either order.
  bool IsGap(TOrbitPoint const* p, TOrbitPoint const* q) const;

  double fA, fB, fE;
  double fParentDistance;
  TCartesian fParentVector;
  TMatrix fOrbitMatrix;
  TMatrix fInverseMatrix;
  double fPixelsPerRadian;
  double fWindowRadius;
  double fSkyRadius;
  bool fOpen;
  double fHorizonDistance;
  TPlanetOptions* fOptions;
  bool fMarkers;
  SInt32 fSymbolSize;
  FPoint fWindowCentre;
  FRect fWindowFrame;
  TOrbitView& fView;
  TOrbitPoint* fFirst = nullptr;
  TOrbitPoint* fLast = nullptr;
  bool fFailed = false;
};
