// Operations of the per-situation bodies that belong to the body drawing, defined here
// with the answer of a sky without that drawing until the drawing layer defines them
// (the linker then reports the double definition and this one goes).

#include "bodies/TDynamicPlanet.h"

// The solar eclipse state comes from the shadow drawing, which finds the bodies that
// cover the Sun's disk; without it the Sun is never eclipsed.
EclipseState TDynamicSunPlanet::GetEclipseState(TPolar&) { return kNoEclipse; }
