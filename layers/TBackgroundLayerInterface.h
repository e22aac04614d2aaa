#pragma once
// The background layer of a situation (layer identifier 1000) as the situation reaches it:
// the daylight switch of its option set, which the location's sky computation reads
// through the situation.

class TBackgroundLayerInterface {
 public:
  virtual ~TBackgroundLayerInterface();

  // The daylight switch: its state and its fade level (0 to 1).
  virtual void GetDaylight(bool& on, double& fadeLevel) const = 0;
};
