#pragma once
// A picture of a spaceship's dashboard (a gauge's band or fill) as the sky view makes it from
// an image file. The ship owns it and keeps it, loaded, for its own life; the sky view reads
// the file the first time the picture is wanted.

#include "platform/MacTypes.h"

class TDashboardTexture {
 public:
  virtual ~TDashboardTexture();

  // Reads and uploads the image unless that is done; false when it cannot be loaded. A file
  // that cannot be read is not read again.
  virtual bool Load() = 0;
  // The loaded image's height, pixels.
  virtual SInt16 GetHeight() = 0;
};
