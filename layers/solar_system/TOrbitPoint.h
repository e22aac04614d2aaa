#pragma once
// One point of an orbit ring (TOrbitDrawer): its anomaly (eccentric for a closed orbit,
// true for an open one, in [0, 2 pi)), its distance from the viewer (AU), its window
// position and colour. The node and pericentre markers are points that draw a symbol as the
// ring's drawing passes them.

#include "foundation/geometry/FPoint.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class TOrbitDrawer;

class TOrbitPoint {
 public:
  // Kind bits: where the front half and the back half of the ring start.
  static constexpr UInt32 kFrontStart = 1;
  static constexpr UInt32 kBackStart = 2;

  // The point of the drawer's orbit at anomaly `anomaly` (radians).
  TOrbitPoint(TOrbitDrawer* drawer, double anomaly, UInt32 kind);
  virtual ~TOrbitPoint();
  // Draws the marker of a marker point; nothing for an ordinary point.
  virtual void DoOrbitCommand(TOrbitDrawer* drawer);
  // A symbol of size `size` pixels aligned with the orbit's direction at the point: a
  // stroke across it (pericentre), a filled triangle (ascending node) or its outline
  // (descending node).
  void DrawAlignedSymbol(TOrbitDrawer* drawer, SInt32 size, bool node, bool ascending);

  double fAnomaly;       // radians, [0, 2 pi)
  double fCosine;        // of the anomaly as given
  double fDistance = 0;  // from the viewer, AU
  SInt32 fWindowDistance = 0;  // pixels from the window centre (within 10 per cent)
  FPoint fWindowPosition;
  TOrbitPoint* fNext = nullptr;
  TOrbitPoint* fSettledBefore = nullptr;
  TOrbitPoint* fSettledAfter = nullptr;
  UInt32 fKind;
  bool fProjects = false;
  bool fNearWindow = false;  // projects, and within the window radius + 500 pixels of the centre
  TOpenGLColour fColour;
};

class TAscendingNodeOrbitPoint final : public TOrbitPoint {
 public:
  using TOrbitPoint::TOrbitPoint;
  void DoOrbitCommand(TOrbitDrawer* drawer) override;
};

class TDescendingNodeOrbitPoint final : public TOrbitPoint {
 public:
  using TOrbitPoint::TOrbitPoint;
  void DoOrbitCommand(TOrbitDrawer* drawer) override;
};

class TPericentreOrbitPoint final : public TOrbitPoint {
 public:
  using TOrbitPoint::TOrbitPoint;
  void DoOrbitCommand(TOrbitDrawer* drawer) override;
};
