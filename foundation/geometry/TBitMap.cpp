/*
 * Packs flags eight to a byte in word-aligned rows; the constructor fixes the size and clears the
 * buffer, which the object owns until its destructor.
 */
#include "foundation/geometry/TBitMap.h"

#include <cstring>
#include <new>

#include "platform/LException.h"

TBitMap::TBitMap(long width, long height) : fBaseAddr(nullptr), fRowBytes(0), fBounds(), fWidth(0), fHeight(0) {
  // Rounds up to whole 16-bit words: width 16 gives 2 bytes, width 17 gives 4.
  long const rowBytes = 2 * ((width + 15) / 16);
  // The bit map record keeps row bytes and bounds in 16 bits.
  if (width < 0 || height < 0 || rowBytes > 32767 || height > 32767) Throw_(paramErr);
  std::size_t const size = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
  // An empty map still gets one byte, so the base address is never null.
  fBaseAddr = ThrowIfNil_(new (std::nothrow) unsigned char[size > 0 ? size : 1]);
  std::memset(fBaseAddr, 0, size > 0 ? size : 1);
  fRowBytes = static_cast<SInt16>(rowBytes);
  fWidth = static_cast<SInt32>(width);
  fHeight = static_cast<SInt32>(height);
  fBounds.top = 0;
  fBounds.left = 0;
  fBounds.bottom = static_cast<SInt16>(height);
  // Widths above 32767 can still fit the row bytes, so only the bounds are capped; fWidth keeps
  // the full width.
  fBounds.right = static_cast<SInt16>(width > 32767 ? 32767 : width);
}

TBitMap::~TBitMap() { delete[] fBaseAddr; }

unsigned char TBitMap::Get(long x, long y) const {
  // With 4 row bytes, cell (10, 1) is in byte 4 + 1 = 5, at bit 7 - 2 = 5.
  unsigned char const byte = fBaseAddr[y * fRowBytes + x / 8];
  return (byte >> (7 - (x % 8))) & 1;
}

void TBitMap::Set(long x, long y, unsigned char on) {
  unsigned char& byte = fBaseAddr[y * fRowBytes + x / 8];
  unsigned char const mask = static_cast<unsigned char>(0x80 >> (x % 8));
  if (on)
    byte |= mask;
  else
    byte &= static_cast<unsigned char>(~mask);
}
