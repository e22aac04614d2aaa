#pragma once
// What the bodies need of an observer standing on a body: the body, the place on it and
// the place's time zone. The planet-surface location of the location subsystem provides
// it; the bodies never see that class.

#include "platform/MacTypes.h"

class TPolar;
class TStaticPlanet;

class TSurfacePlace {
 public:
  virtual ~TSurfacePlace();

  // The description of the body stood on, or null.
  virtual TStaticPlanet* GetStaticPlanet() const = 0;
  // Longitude (east) and latitude on the body, radians.
  virtual TPolar GetSurfacePosition() const = 0;
  // Seconds east of Greenwich, standard time.
  virtual SInt32 GetTimeZoneSeconds() const = 0;
};
