#pragma once
// One place in the sky where the solar-weather panel lays an image as a slide, and the image
// row that holds it (null while free). Position: azimuth (phi) and altitude (theta) in
// degrees, radius 1.

#include "foundation/geometry/TPolar.h"

class TSolarObjectItem;

struct SolarSlideItem {
  TSolarObjectItem* fItem = nullptr;  // not owned
  TPolar fPosition;
};
