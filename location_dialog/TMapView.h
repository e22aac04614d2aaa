#pragma once
// A picture view that shows a body's surface as an equirectangular map (longitude across with
// -180 degrees at the left edge, latitude down with the north pole at the top) and draws over
// it where the body is lit by the Sun at the date of a scene: it frames the map and darkens the
// night side, bounded by the terminator. The location dialog's map is its one subclass, which
// sets the scene and the body.
//
// The terminator has one point per 4 pixels of map width and is rebuilt at every redraw (each
// movement of a drag on the map).

#include <vector>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/FPoint.h"
#include "side_panels/TQTImageView.h"

class TCartesian;
class TDynamicPlanet;
class TScene;

class TMapView : public TQTImageView {
 public:
  explicit TMapView(LStream* stream);
  ~TMapView() override;

  // The frame, then the night side.
  void DrawExtras() override;
  void DrawDarkness();
  // Shades the part of the map between the terminator segment a-b and the horizontal line
  // y = edge (local pixels). A segment longer than half the picture's width crosses the
  // map's left and right edges; with wrap it is split and drawn on both sides.
  void DrawShadowSegment(FPoint a, FPoint b, float edge, bool wrap);

  // The Sun's direction from the body's centre in the body-fixed frame (x to the prime
  // meridian, z to the north pole) at the date of the map's scene; false without a scene
  // or body.
  bool GetSunDirection(TCartesian& out) const;
  // The terminator as local map points, n = frame width / 4 of them, in order along the
  // great circle; empty without a scene, on the Sun or without the body.
  void MakeTerminator(std::vector<FPoint>& out) const;
  // Whether the north pole is on the day side (the Sun above the equator).
  bool IsNorthPoleLit() const;

  void SetMapScene(TScene* scene) { fMapScene = scene; }
  void SetMapPlanetID(PlanetID id) { fMapPlanetID = id; }
  TScene* GetMapScene() const { return fMapScene; }
  PlanetID GetMapPlanetID() const { return fMapPlanetID; }

 protected:
  TScene* fMapScene = nullptr;  // not owned
  PlanetID fMapPlanetID = 0;    // 0: none

 private:
  TDynamicPlanet* MapPlanet() const;
};
