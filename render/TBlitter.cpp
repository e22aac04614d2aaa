/*
 * Copies a patch of the current port into an owned off-screen world and back again. Setup fixes
 * the patch's size, Screen2Blit records where the patch lay, and Blit2Screen uses that rectangle
 * as its target, so it draws nothing until a save has been made. Both copies go to or from
 * whichever port is current at the time of the call.
 */
#include "render/TBlitter.h"

#include "render/CRGBColor.h"
#include "render/TOstrelGDI.h"

namespace {

// Black on white for the duration, so that copying is exact; the port's colours come back.
class NormalColours {
 public:
  // CopyBits tints what it copies with the port's foreground and background colours; only black on
  // white leaves pixels unchanged.
  NormalColours() {
    gGDI.GetForeColor(&fFore);
    gGDI.GetBackColor(&fBack);
    gGDI.RGBForeColor(gRGBBlack);
    gGDI.RGBBackColor(gRGBWhite);
  }
  ~NormalColours() {
    gGDI.RGBForeColor(&fFore);
    gGDI.RGBBackColor(&fBack);
  }

 private:
  RGBColor fFore, fBack;
};

}  // namespace

TBlitter::~TBlitter() { VoidBlit(); }

void TBlitter::DisposeWorld() {
  if (fWorld != nullptr) DisposeGWorld(fWorld);
  fWorld = nullptr;
  if (fRegion != nullptr) DisposeRgn(fRegion);
  fRegion = nullptr;
}

void TBlitter::Setup(SDimension16 size) {
  // Clearing the rectangle keeps a later Blit2Screen from copying a new, unfilled world to the old
  // place.
  fSavedRect = Rect{};
  fSize = size;
  DisposeWorld();
  if (size.width <= 0 || size.height <= 0) return;
  const Rect bounds{0, 0, size.height, size.width};
  if (NewGWorld(&fWorld, 0, &bounds, nullptr, nullptr, 0) != noErr) fWorld = nullptr;
}

void TBlitter::SetGWorld(GWorldPtr world) {
  if (fWorld != nullptr) DisposeGWorld(fWorld);
  fWorld = world;
}

void TBlitter::Screen2Blit(VPoint p) {
  if (fWorld == nullptr) return;
  GrafPtr port = nullptr;
  gGDI.GetPort(&port);
  if (port == nullptr) return;
  NormalColours normal;
  // A patch 32 wide and 16 high saved at v = 10, h = 20 spans rows 10 to 26 and columns 20 to 52.
  fSavedRect = Rect{SInt16(p.v), SInt16(p.h), SInt16(p.v + fSize.height), SInt16(p.h + fSize.width)};
  Rect worldBounds;
  GetPortBounds(fWorld, &worldBounds);
  gGDI.CopyBits(GetPortBitMapForCopyBits(port), GetPortBitMapForCopyBits(fWorld), &fSavedRect, &worldBounds,
                srcCopy, nullptr);
}

void TBlitter::Blit2Screen() {
  if (fWorld == nullptr) return;
  CGrafPtr port = nullptr;
  gGDI.GetGWorld(&port, nullptr);
  if (port == nullptr) return;
  NormalColours normal;
  if (fSavedRect.right <= fSavedRect.left || fSavedRect.bottom <= fSavedRect.top) return;
  Rect worldBounds;
  GetPortBounds(fWorld, &worldBounds);
  gGDI.CopyBits(GetPortBitMapForCopyBits(fWorld), GetPortBitMapForCopyBits(port), &worldBounds, &fSavedRect,
                srcCopy, nullptr);
}

void TBlitter::VoidBlit() {
  fSavedRect = Rect{};
  DisposeWorld();
}
