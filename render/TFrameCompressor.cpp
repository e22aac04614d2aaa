/*
 * Turns parts of pixel maps into uncompressed 32-bit frames, each drawn by CopyBits into a fresh
 * handle that the caller then owns. The first frame makes the sample description and so fixes the
 * sequence's size; later frames must match it until EndSequence drops it. GetCompression hands out
 * the installed compressor or, failing that, the built-in one.
 */
#include "render/TFrameCompressor.h"

#include <memory>
#include <new>

#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/QuickDraw.h"

namespace {

std::unique_ptr<TFrameCompressor> sBuiltIn;
TFrameCompressor* sInstalled = nullptr;

// Frees the inner record before the pointer that leads to it, and nulls the caller's variable, so
// a second call does nothing.
void DisposeDescription(SampleDescriptionHandle& description) {
  if (description != nullptr) delete *description;
  delete description;
  description = nullptr;
}

}  // namespace

TFrameCompressor::TFrameCompressor() = default;

TFrameCompressor::~TFrameCompressor() {
  // Without this, GetCompression would go on answering a destroyed compressor.
  if (sInstalled == this) sInstalled = nullptr;
  DisposeDescription(fDescription);
}

TFrameCompressor& TFrameCompressor::GetCompression() {
  if (sInstalled != nullptr) return *sInstalled;
  if (sBuiltIn == nullptr) sBuiltIn = std::make_unique<TFrameCompressor>();
  return *sBuiltIn;
}

void TFrameCompressor::SetCompression(TFrameCompressor* compression) { sInstalled = compression; }

void TFrameCompressor::EndSequence() { DisposeDescription(fDescription); }

bool TFrameCompressor::CompressFrame(PixMap** pixMap, Rect const& rect, char**& data, long& size, short& flags) {
  data = nullptr;
  size = 0;
  flags = 0;
  if (pixMap == nullptr || *pixMap == nullptr || GetPixBaseAddr(pixMap) == nullptr) return false;
  Rect bounds;
  GetPixBounds(pixMap, &bounds);
  // A rect equal to the bounds passes; an empty or inverted one is refused.
  if (rect.top < bounds.top || rect.left < bounds.left || rect.bottom > bounds.bottom || rect.right > bounds.right ||
      rect.right <= rect.left || rect.bottom <= rect.top) {
    return false;
  }
  const SInt16 width = SInt16(rect.right - rect.left), height = SInt16(rect.bottom - rect.top);
  if (fDescription == nullptr) {
    auto* description = new (std::nothrow) SampleDescription;
    fDescription = description != nullptr ? new (std::nothrow) SampleDescription*(description) : nullptr;
    if (fDescription == nullptr) {
      delete description;
      Throw_(err_AssertFailed);
    }
    description->dataFormat = FourCC("raw ");
    description->width = width;
    description->height = height;
    description->depth = 32;
  }
  // Every frame of a sequence has the sequence's size.
  if ((*fDescription)->width != width || (*fDescription)->height != height) Throw_(err_AssertFailed);

  // The frame as 32-bit pixels, whatever the map's depth: an off-screen world over the data.
  const long rowBytes = 4L * width;
  // A 320 x 240 frame has rows of 1280 bytes and takes 307200 bytes.
  Handle frame = NewHandle(rowBytes * height);
  if (frame == nullptr) Throw_(err_AssertFailed);
  // Rect lists top, left, bottom, right, hence height before width.
  const Rect frameBounds{0, 0, height, width};
  GWorldPtr world = nullptr;
  if (QTNewGWorldFromPtr(&world, k32ARGBPixelFormat, &frameBounds, nullptr, nullptr, 0, *frame, rowBytes) != noErr) {
    DisposeHandle(frame);
    Throw_(err_AssertFailed);
  }
  CopyBits(*pixMap, GetPortBitMapForCopyBits(world), &rect, &frameBounds, srcCopy, nullptr);
  // Only the world goes; the pixels it drew lie in the handle.
  DisposeGWorld(world);
  data = frame;
  size = rowBytes * height;
  return true;
}
