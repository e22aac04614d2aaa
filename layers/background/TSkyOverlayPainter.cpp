/*
 * Keeps one unowned painter pointer; a painter clears it on destruction only if it is still the
 * installed one.
 */
#include "layers/background/TSkyOverlayPainter.h"

namespace {

TSkyOverlayPainter* gInstalled = nullptr;

}  // namespace

TSkyOverlayPainter::~TSkyOverlayPainter() {
  if (gInstalled == this) gInstalled = nullptr;
}

TSkyOverlayPainter* TSkyOverlayPainter::Get() { return gInstalled; }

void TSkyOverlayPainter::Install(TSkyOverlayPainter* painter) { gInstalled = painter; }
