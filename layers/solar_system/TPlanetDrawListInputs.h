#pragma once
// What the solar-system layer's walk of the body tree reads besides the bodies' positions:
// the situation's computation stamp (time, place, selections, a body's data), the time and
// the observer, the view (size, scale, and where a few fixed directions land in the window),
// the option sets and their fades, the moon's enlargement, the colour scheme's dot sizes and
// each body's switches. Two equal sets of inputs give the same draw list and labels, so the
// layer keeps its list while they stay equal.
//
// Units: Julian days (UT); AU for the observer (equatorial of date); pixels and radians.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

class TPlanetLayer;
class TPlanetScene;

class TPlanetDrawListInputs {
 public:
  // Reads the inputs of the frame about to be calculated. False when this frame must walk the
  // tree whatever was kept: no scene, printing, a situation collecting the 3-D selections,
  // or a body with distance spheres being drawn (their looks fade and animate).
  bool Gather(TPlanetLayer& layer, const void* scene, TPlanetScene* planetScene, unsigned char flag);

  bool operator==(const TPlanetDrawListInputs& other) const = default;

 private:
  const void* fScene = nullptr;
  TPlanetScene* fPlanetScene = nullptr;
  unsigned char fFlag = 0;
  SInt32 fStamp = 0;
  std::vector<double> fNumbers;       // time, observer, view scale, probes, fades, dot sizes
  std::vector<const void*> fBodies;   // the body list as the walk sees it
  std::vector<SInt32> fBodyStates;    // each body's switches
  std::string fOptions;               // the option sets as they would be saved
};
