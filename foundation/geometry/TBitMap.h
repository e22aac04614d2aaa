#pragma once
// A one-bit-per-cell bitmap with the row layout of a QuickDraw bit map (base address, row
// bytes, bounds), used as a cache of flags over a grid. Cell x of row y is bit 7 - (x mod 8)
// of byte y * rowBytes + x / 8. Cells are addressed with 0 <= x < width, 0 <= y < height.

#include "platform/MacTypes.h"

class TBitMap {
 public:
  // All cells clear. Throws 'nilP' when the bytes cannot be had; sizes that the 16-bit row
  // bytes cannot describe, or negative sizes, throw paramErr.
  TBitMap(long width, long height);
  virtual ~TBitMap();

  TBitMap(TBitMap const&) = delete;
  TBitMap& operator=(TBitMap const&) = delete;

  // 1 when the cell is set, else 0.
  unsigned char Get(long x, long y) const;
  void Set(long x, long y, unsigned char on);

  unsigned char const* GetBaseAddress() const { return fBaseAddr; }
  SInt16 GetRowBytes() const { return fRowBytes; }
  Rect const& GetBounds() const { return fBounds; }
  SInt32 GetWidth() const { return fWidth; }
  SInt32 GetHeight() const { return fHeight; }

 private:
  unsigned char* fBaseAddr;
  SInt16 fRowBytes;  // 2 * ceil(width / 16): whole 16-bit words per row
  Rect fBounds;      // (0, 0, height, width)
  SInt32 fWidth;
  SInt32 fHeight;
};
