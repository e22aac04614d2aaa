#pragma once
// One step of a sphere's tessellation in longitude or latitude: the angle (radians) with its
// sine and cosine, and a float that first holds the angle and then the texture coordinate.

#include <list>

struct TAngle {
  double angle = 0.0;
  double sine = 0.0;
  double cosine = 1.0;
  float texture = 0.0f;
};

// Adds the angles from start (exclusive) to end (inclusive) in steps that grow by the factor:
// appended for a positive step, put in front for a zero or negative one, so that the list
// stays in increasing order.
void AddDistanceSphereAngleData(std::list<TAngle>& list, double start, double end, double step, double growth);
