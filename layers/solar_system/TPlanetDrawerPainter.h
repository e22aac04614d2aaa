#pragma once
// The body painter of the planets layer with the body drawing: each body of the draw list
// in its form by size (a dot batched with the stars, a lit globe with its shadows, rings
// and the Earth's atmosphere edge, the Sun with its halo or, in a total eclipse, its
// corona), its path trails, celestial and local. The planets handler installs it while it
// lives; the frame's context answers from the layer being drawn.

#include <memory>

#include "layers/solar_system/TPlanetBodyPainter.h"

class TPlanetLayerDrawingContext;
class TPlanetLH;

class TPlanetDrawerPainter final : public TPlanetBodyPainter {
 public:
  explicit TPlanetDrawerPainter(TPlanetLH* handler);
  ~TPlanetDrawerPainter() override;

  void BeginFrame(TPlanetLayer& layer, TScene* scene, TPlanetScene& planetScene, TOrbitView* view,
                  TOrbitView* localView) override;
  // Draws what is still batched, and hands the Sun's disk of the frame to the layer.
  void EndFrame(TPlanetLayer& layer) override;
  void DrawPath(TDynamicPlanet& body, TPlanetScene& planetScene) override;
  // The magnitude offset is the context's, by the body's kind.
  void DrawPlanet(TDynamicPlanet& body, TScene* scene, TPlanetScene& planetScene, TPlanetToDraw const& entry,
                  SInt32 magnitudeOffset) override;
  void DrawDistanceSpheres(TDynamicPlanet& body, TPlanetScene& planetScene) override;

 private:
  TPlanetLH* fHandler;  // not owned
  std::unique_ptr<TPlanetLayerDrawingContext> fContext;
};
