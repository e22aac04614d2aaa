/*
 * Holds the process-wide pointer to the installed painter, and clears it when that painter is
 * destroyed, leaving none installed.
 */
#include "bodies/drawing/TPlanetHorizonPainter.h"

namespace {

TPlanetHorizonPainter* gInstalled = nullptr;

}  // namespace

TPlanetHorizonPainter::~TPlanetHorizonPainter() {
  if (gInstalled == this) gInstalled = nullptr;
}

TPlanetHorizonPainter* TPlanetHorizonPainter::Get() { return gInstalled; }

void TPlanetHorizonPainter::Install(TPlanetHorizonPainter* painter) { gInstalled = painter; }
