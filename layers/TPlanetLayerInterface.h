#pragma once
// The planets layer of a situation (layer identifier 10000) as the situation reaches it:
// it receives the flat list of the situation's bodies once their tree is made, and the
// scene has it draw the observer's own body ahead of a see-through horizon.

#include <vector>

class TDynamicPlanet;
class TLayerOptions;
class TScene;
struct QDRect;

class TPlanetLayerInterface {
 public:
  virtual ~TPlanetLayerInterface();

  // The situation's bodies, parents before children; the layer owns the list (not the
  // bodies, which belong to their tree).
  virtual void SetPlanetList(std::vector<TDynamicPlanet*>* list) = 0;
  // Before the first layer drawn over the horizon (drawing order 3000 or more), with the
  // horizon see-through: draws the body the observer stands on, so that the ground shows
  // through the horizon, and keeps it from being drawn again later in the frame. A layer
  // without bodies draws nothing.
  virtual void DrawSeeThroughHorizon(TScene* /*scene*/, const QDRect& /*frame*/, unsigned char /*flag*/) {}
  // The layer's switch and its horizon options' switches and translucency (0 outline only,
  // 1 opaque ground, 2 see-through); false when the layer has no horizon options.
  virtual bool GetHorizonSwitches(bool& /*planetLayerOn*/, bool& /*horizonOn*/, bool& /*labelsOn*/,
                                  short& /*translucency*/) {
    return false;
  }
  // The horizon's option set (the ground, its labels); null when the layer has none.
  virtual TLayerOptions* GetHorizonLayerOptions() { return nullptr; }
  // How near (radius over height) the observer must be to the body they stand on for its
  // horizon to show: the planets handler's surface size, 0.0018 by default.
  virtual double GetHorizonThreshold() const { return 0.0018; }
  // The planets handler's enlargement of a small Moon, set on (1) or off (0); answers what it
  // was, or -1 when there is no handler to set.
  virtual int SwitchMoonEnlargement(int /*on*/) { return -1; }
};
