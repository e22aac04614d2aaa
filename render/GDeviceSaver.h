#pragma once
// Restores the current world and device (of the QuickDraw layer) on every way out of a scope.

#include "platform/QuickDraw.h"

class GDeviceSaver {
 public:
  GDeviceSaver() { GetGWorld(&fPort, &fDevice); }
  ~GDeviceSaver() { SetGWorld(fPort, fDevice); }
  GDeviceSaver(const GDeviceSaver&) = delete;
  GDeviceSaver& operator=(const GDeviceSaver&) = delete;

 private:
  CGrafPtr fPort = nullptr;
  GDHandle fDevice = nullptr;
};
