#pragma once
// What the small-body option sets share without a common base: the label rule of a kind,
// the factory label look, and the name of their option sets.

#include "bodies/PlanetTypes.h"

class TDynamicPlanet;
class TLabelOptions;

// The label switch; with the limit on, and for a body of the set's own kind, whether its
// apparent magnitude is at most `limit` (magnitudes). Bodies of another kind, and no body,
// are judged by the label switch alone.
bool SmallBodyLabelRule(const TLabelOptions& options, TDynamicPlanet* body, PlanetType ownType, bool limitOn,
                        double limit);

// Layer on, labels off, grey labels (0xCCCC) and their brightness-inverted second colour.
void UseSmallBodyLabelDefaults(TLabelOptions& options);

// The small bodies' option sets live in the same options-tree group as the planets'.
constexpr SInt32 kSmallBodyOptionsGroup = 2000;
