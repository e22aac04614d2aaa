#pragma once
// A fixture for drawing bodies off screen from a viewer anywhere in space near the Earth:
// the geocentric sky's bodies (the viewer at an offset from the Earth's centre), an off-screen
// pane, and per-body helpers as the planets layer gives them: the two shadow cones, and a
// plain list of distance spheres and of marked places that a test fills in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "bodies/TCityItem.h"
#include "bodies/TDistanceSphereItem.h"
#include "bodies/TPlanetDisplay.h"
#include "tests/support/sky/GeocentricSky.h"
#include "tests/support/view/CameraScene.h"

class TDynamicPlanet;

namespace spaceview {

// A sphere or a group as the drawing sees it.
struct Sphere : TDistanceSphereItem {
  std::string name;
  bool isSphere = true, owned = false, draw = true, drawLabel = true;
  TDistanceSphereLook look;
  const TDistanceSphereItem* group = nullptr;
  const std::string& GetName() const override { return name; }
  bool GetIsOwnedBySituation() const override { return owned; }
  bool GetDraw() const override { return draw; }
  bool GetDrawLabel() const override { return drawLabel; }
  bool GetSphereLook(TDistanceSphereLook& out) const override {
    if (isSphere) out = look;
    return isSphere;
  }
  const TDistanceSphereItem* GetGroupItem() const override { return group; }
};

// A body's spheres and marked places, not owned.
struct Lists : TPlanetDelegate {
  std::vector<TDistanceSphereItem*> spheres;
  std::vector<const TCityItem*> places;
  void RemoveAllItems(bool) override {}
  bool GetDistanceSphereItems(std::vector<TDistanceSphereItem*>& out) const override {
    out = spheres;
    return true;
  }
  bool AnySpheresAreDrawing() const override;
  void GetMarkedPlaces(std::vector<const TCityItem*>& out) const override { out = places; }
};

class Services : public TPlanetDrawingServices {
 public:
  TPlanetDelegate* NewHelper(EHelper kind, TDynamicPlanet* planet) override;
};

}  // namespace spaceview

class SpaceView : public testing::Test {
 protected:
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 192;

  void SetUp() override;
  void TearDown() override;

  // Puts the viewer at an offset (AU, equator of date) from the Earth's centre at a time (UT).
  void ViewFrom(double jd, TCartesian const& offset);
  TDynamicPlanet& Body(PlanetID id) { return fSky->Body(id); }
  // The body's distance spheres, and its marked places.
  spaceview::Lists& ListsOf(PlanetID id);
  spaceview::Lists& MarkersOf(PlanetID id);
  // Clears the pane to black.
  void Clear();
  rendertest::Pixels Read() const;

  spaceview::Services fServices;
  std::unique_ptr<testsupport::GeocentricSky> fSky;
  std::unique_ptr<rendertest::DrawingPane> fPane;
};
