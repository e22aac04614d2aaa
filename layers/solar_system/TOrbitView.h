#pragma once
// What an orbit drawer needs of the view it draws into: the projector's scale and sky
// radius, the window extent, the projection of directions of the equatorial frame of date
// (coordinate system 5) and the direction of the view's centre in that frame. The planets
// layer makes one over the scene's projector; tests make their own.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"

class TCartesian;
class TProjector;

class TOrbitView {
 public:
  virtual ~TOrbitView();
  virtual double GetPixelsPerRadian() = 0;
  virtual double GetSkyRadiusPixels() = 0;
  // The window extent (top, left, bottom, right pixels).
  virtual FRect GetExtent() = 0;
  // The window point of a unit direction (equatorial of date); false when the projection
  // does not place it, and then `out` is pushed out beyond the sky disc.
  virtual bool CoordSphere2Window(TCartesian const& direction, FPoint& out) = 0;
  // The unit direction (equatorial of date) at the centre of the view.
  virtual void GetViewCentre(TCartesian& out) = 0;
};

// The view of a projector (not owned) over an extent; directions of the equator of date,
// or of another system (the local horizon for a local path).
class TProjectorOrbitView final : public TOrbitView {
 public:
  TProjectorOrbitView(TProjector* projector, FRect const& extent, CoordinateSystemEnum system = kJNowCoordinates)
      : fProjector(projector), fExtent(extent), fSystem(system) {}
  double GetPixelsPerRadian() override;
  double GetSkyRadiusPixels() override;
  FRect GetExtent() override { return fExtent; }
  bool CoordSphere2Window(TCartesian const& direction, FPoint& out) override;
  void GetViewCentre(TCartesian& out) override;

 private:
  TProjector* fProjector;
  FRect fExtent;
  CoordinateSystemEnum fSystem;
};
