// Stars plotted straight into an off-screen environment's pixels, the star painter's path
// when no OpenGL drawer draws: anti-aliased spots made of boxes in 1/256 pixel whose
// coverage adds light to each pixel, and colour icons for the largest stars. Integer
// arithmetic and table look-ups only, per pixel.

#include <algorithm>
#include <cstdlib>

#include "foundation/geometry/VRect.h"
#include "platform/ColourIcons.h"
#include "platform/QuickDraw.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TScreenEnvironment.h"
#include "render/UPixelDimmers.h"

namespace {

// The quick-colour table: white, the 24 grey levels (0 black to 23), then the level map of
// 8-bit pixel maps (one byte an index, 256 bytes).
constexpr int kWhiteEntry = 0;
constexpr int kFirstGrey = 1;
constexpr int kGreyLevels = 24;
constexpr int kLevelMapEntry = kFirstGrey + kGreyLevels;
constexpr int kTableWords = kLevelMapEntry + 256 / 4;
constexpr long kFullCoverage = 65536;

// The star icons, colour icons 407 to 411, with their widths and half-widths (pixels).
constexpr int kStarIcons = 5;
constexpr SInt16 kFirstStarIcon = 407;
bool gStarIconsLoaded = false;
CIconHandle gStarIcon[kStarIcons] = {};
long gStarWidth[kStarIcons] = {};
long gStarLeft[kStarIcons] = {};

UInt8* LevelMap(UInt32* table) { return reinterpret_cast<UInt8*>(table + kLevelMapEntry); }

// 0 to 24: the area's share of 24 levels, rounded.
long LevelOfArea(long area) { return (((area * 48) >> 16) + 1) >> 1; }

// A grey's pixel value at the depth (8 bits: its index in the current colour table).
unsigned long GreyValue(UInt16 g, long depth) {
  if (depth == 16) return 0x8000ul | (unsigned long)(g >> 11) << 10 | (unsigned long)(g >> 11) << 5 | (g >> 11);
  if (depth == 8) {
    const RGBColor grey{g, g, g};
    return (unsigned long)Color2Index(&grey);
  }
  return 0xFF000000ul | (unsigned long)(g >> 8) << 16 | (unsigned long)(g >> 8) << 8 | (g >> 8);
}

// The sum of two pixels channel by channel, each channel saturating; only the three
// channels are kept (the top byte, or the top bit of 1-5-5-5, becomes 0).
unsigned long AddSaturating(unsigned long a, unsigned long b, long depth, bool is565) {
  auto channel = [&](int shift, unsigned long mask) {
    return std::min(((a >> shift) & mask) + ((b >> shift) & mask), mask) << shift;
  };
  if (depth == 32) return channel(16, 0xFF) | channel(8, 0xFF) | channel(0, 0xFF);
  if (is565) return channel(11, 0x1F) | channel(5, 0x3F) | channel(0, 0x1F);
  return channel(10, 0x1F) | channel(5, 0x1F) | channel(0, 0x1F);
}

}  // namespace

void TScreenEnvironment::InitStars() {
  if (gStarIconsLoaded) return;  // once a run
  gStarIconsLoaded = true;
  for (int i = 0; i < kStarIcons; ++i) {
    gStarIcon[i] = GetCIcon(SInt16(kFirstStarIcon + i));
    if (gStarIcon[i] == nullptr) continue;
    gStarWidth[i] = (*gStarIcon[i])->bounds.right - (*gStarIcon[i])->bounds.left;
    gStarLeft[i] = gStarWidth[i] / 2;
  }
}

void TScreenEnvironment::DrawStarIcon(QDPoint const& centre, long size) {
  InitStars();  // the program's start loads them; a drawing made before that still gets them
  const int i = size >= 0 && size <= 7 ? 0 : size == 8 ? 1 : size == 9 ? 2 : size == 10 ? 3 : 4;
  if (gStarIcon[i] == nullptr) return;
  const Rect square{SInt16(centre.v - gStarLeft[i]), SInt16(centre.h - gStarLeft[i]),
                    SInt16(centre.v - gStarLeft[i] + gStarWidth[i]), SInt16(centre.h - gStarLeft[i] + gStarWidth[i])};
  PlotCIcon(&square, gStarIcon[i]);
}

void TScreenEnvironment::SetQuickColours() {
  if (fQuickColourTable == nullptr) {
    fQuickColourTable = static_cast<UInt32*>(std::malloc(kTableWords * sizeof(UInt32)));
    if (fQuickColourTable == nullptr) return;
  }
  const long depth = GetPixelDepth();
  UInt32* table = fQuickColourTable;
  table[kWhiteEntry] = UInt32(GreyValue(65535, depth));
  for (int level = 0; level < kGreyLevels; ++level)
    table[kFirstGrey + level] = UInt32(GreyValue(UInt16(level * 65535 / kGreyLevels), depth));
  if (depth == 8) {
    UInt8* levels = LevelMap(table);
    for (long index = 0; index < 256; ++index) {
      RGBColor c;
      Index2Color(index, &c);
      levels[index] = UInt8(((long(c.red) + c.green + c.blue) * kGreyLevels) / 196605);
    }
    // The grey levels and white stand for themselves, whatever their neighbours in the table.
    for (int level = 0; level < kGreyLevels; ++level) levels[table[kFirstGrey + level] & 0xFF] = UInt8(level);
    levels[table[kWhiteEntry] & 0xFF] = kGreyLevels;
  }
  fQuickColoursReady = true;
}

void TScreenEnvironment::SetPixelByArea(short x, short y, long area) {
  if (fKind != kOffScreen || fBaseAddress == nullptr) return;
  if (!fQuickColoursReady) SetQuickColours();
  if (fQuickColourTable == nullptr) return;
  UInt32 const* table = fQuickColourTable;
  if (area >= kFullCoverage) {
    PBSetPixel(x, y, table[kWhiteEntry]);
    return;
  }
  const long level = LevelOfArea(area);
  const long depth = GetPixelDepth();
  unsigned char* address = nullptr;
  const unsigned long pixel = PBGetPixel(x, y, address);
  if (depth == 8) {
    const long sum = LevelMap(fQuickColourTable)[pixel & 0xFF] + level;
    PBSetPixel(x, y, sum > kGreyLevels - 1 ? table[kWhiteEntry] : table[kFirstGrey + sum]);
    return;
  }
  if (level >= kGreyLevels) {
    PBSetPixel(x, y, table[kWhiteEntry]);
    return;
  }
  PBSetPixel(x, y, AddSaturating(pixel, table[kFirstGrey + level], depth, GetPixMapFormat(fPixMap) == k16LE565PixelFormat));
}

void TScreenEnvironment::SetColourPixelByArea(short x, short y, long area, unsigned long colour) {
  if (fKind != kOffScreen || fBaseAddress == nullptr) return;
  const long depth = GetPixelDepth();
  if (depth == 8) {
    SetPixelByArea(x, y, area);
    return;
  }
  const bool is565 = GetPixMapFormat(fPixMap) == k16LE565PixelFormat;
  unsigned char* address = nullptr;
  unsigned long light = colour;
  if (area < kFullCoverage) {
    // Faint coverage shows three times brighter, joining the straight line at 8519.
    const long factor = area <= 8518 ? area * 3 : 25557 + ((((area - 8519) >> 8) * 45952) >> 8);
    if (depth == 16) {
      unsigned short pixel = static_cast<unsigned short>(colour);
      DimDown16(factor, pixel, is565 ? kPixelFormat565 : 0);
      light = pixel;
    } else {
      light = colour;
      DimDown32(factor, light);
    }
    if (light == 0) return;
  }
  PBSetPixel(x, y, AddSaturating(PBGetPixel(x, y, address), light, depth, is565));
}

void TScreenEnvironment::PlotAntiAliased(long size, VPoint const& centre, TOpenGLColour const* colour) {
  if (fKind != kOffScreen || fBaseAddress == nullptr) return;
  if (!fQuickColoursReady) SetQuickColours();
  if (fQuickColourTable == nullptr) return;
  unsigned long value = 0;
  if (colour != nullptr) {
    CRGBColor rgb;
    colour->GetRGBColor(rgb);
    value = GetColourValue(rgb);
  }
  // Rows outer, columns inner; every pixel the box touches receives its covered area. The
  // boxes are cut to the map: a pixel address only checks the buffer, so a column left or
  // right of the map would light the other edge of a neighbouring row.
  Rect map;
  GetPixBounds(fPixMap, &map);
  const auto box = [&](long top, long bottom, long left, long right) {
    for (long y = std::max<long>(top >> 8, map.top); y <= std::min<long>(bottom >> 8, map.bottom - 1); ++y) {
      const long cy = std::min(bottom - 256 * y, 256L) - std::max(top - 256 * y, 0L);
      for (long x = std::max<long>(left >> 8, map.left); x <= std::min<long>(right >> 8, map.right - 1); ++x) {
        const long cx = std::min(right - 256 * x, 256L) - std::max(left - 256 * x, 0L);
        if (value == 0)
          SetPixelByArea(short(x), short(y), cx * cy);
        else
          SetColourPixelByArea(short(x), short(y), cx * cy, value);
      }
    }
  };
  const long V = centre.v, H = centre.h;
  if (size <= 1023) {
    const long half = size >> 1;
    box(V - half, V + half, H - half, H + half);
    return;
  }
  // A rounded cross: the centre square, four arms and the eight corner steps between them.
  const long t = size - (size >> 3) - (size >> 4);
  const long A = t >> 1, E = t >> 3, S = t / 6, F = S >> 1, c = S + (t >> 2);
  box(V - A, V + A, H - A, H + A);
  box(V - E, V + E, H + A, H + A + 2 * E);
  box(V + E, V + E + 2 * F, H + A, H + A + 2 * F);
  box(V + E - c, V + E + 2 * F - c, H + A, H + A + 2 * F);
  box(V - A - 2 * E, V - A, H - E, H + E);
  box(V - A - 2 * F, V - A, H + E, H + E + 2 * F);
  box(V - A - 2 * F, V - A, H + E - c, H + E + 2 * F - c);
  box(V + A, V + A + 2 * E, H - E, H + E);
  box(V + A, V + A + 2 * F, H + E, H + E + 2 * F);
  box(V + A, V + A + 2 * F, H + E - c, H + E + 2 * F - c);
  box(V - E, V + E, H - A - 2 * E, H - A);
  box(V + E, V + E + 2 * F, H - A - 2 * F, H - A);
  box(V + E - c, V + E + 2 * F - c, H - A - 2 * F, H - A);
}
