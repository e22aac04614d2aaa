#pragma once
// The background layer of a situation (layer identifier 1000) as the situation reaches it:
// the daylight switch of its option set, which the location's sky computation reads
// through the situation, and whether it paints a daylight sky this frame.

class TBackgroundLayerInterface {
 public:
  virtual ~TBackgroundLayerInterface();

  // The daylight switch: its state and its fade level (0 to 1).
  virtual void GetDaylight(bool& on, double& fadeLevel) const = 0;
  // Whether the daylight sky is painted over the frame (then the Sun's halo is drawn over
  // it rather than with the Sun).
  virtual bool NeedColourSkyDrawn() = 0;
};
