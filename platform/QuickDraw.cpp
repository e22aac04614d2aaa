/*
 * Draws in software into pixel maps held in memory. Drawing calls act on the current port, or on
 * the screen port when none is set, and only a port made as a world has pixels; on another port
 * lines and text just move the pen. Shapes reach PlotMode, mostly by way of FillShape, while text,
 * images and copies write their pixels themselves. Colours travel as 16-bit RGBColor values, which
 * Encode and Store turn into the stored format and Load and Decode turn back. The current port,
 * current device and default palette are shared by the whole process, so code that switches them
 * for a while has to save and restore them.
 */
#include "platform/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/ColourIcons.h"
#include "platform/Fonts.h"
#include "platform/GLContext.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/TextUtils.h"

// One record serves plain ports, the screen port and worlds; isWorld tells which fields count.
// pixMapMaster points into the record itself, so a world must not be copied or moved once
// MakeWorld has set it up.
struct OpaqueGrafPtr {
  bool isWorld = false;
  PixMap pixMap;                  // used when isWorld
  PixMap* pixMapMaster = nullptr; // &pixMap for a world, so that a PixMapHandle points here
  UInt8* ownedPixels = nullptr;   // the platform's pixels (null for pixels of the caller)
  Rect portRect;
  // In local coordinates. SetOrigin leaves it as it is, so after a change of origin the same
  // numbers clip other pixels.
  Rect clip{-32767, -32767, 32767, 32767};
  // LocalToGlobal adds this offset. SetOrigin lowers it by the shift of the origin, so a pixel
  // keeps its global position.
  Point globalOffset;             // global coordinates of the local point (0, 0) before SetOrigin
  PenState pen;
  // A count and not a flag: HidePen lowers it and ShowPen raises it, so nested pairs balance.
  SInt16 penVisible = 0;          // drawn while 0 or above
  RGBColor fore{0, 0, 0};
  RGBColor back{65535, 65535, 65535};
  SInt16 txFont = 0;
  SInt16 txSize = 0;
  Style txFace = 0;
  SInt16 txMode = srcOr;
  // Made the current device by SetGWorld when this world is selected.
  GDHandle device = nullptr;
  // Set between OpenPoly and ClosePoly. While it is set, LineTo adds points to it and draws
  // nothing; the handle from OpenPoly points to the same polygon.
  MacPolygon* recording = nullptr;
  UInt32 flushes = 0;
  BitMap noPixels;                // what GetPortBitMapForCopyBits gives for a port without pixels
};

namespace {

// Made on first use and kept for the whole run, so its address can be compared and handed out.
// isWorld stays false, so TargetOf finds no pixels here.
OpaqueGrafPtr& ScreenPort() {
  static OpaqueGrafPtr port;
  return port;
}

// Null stands for the screen port, so drawing code reads it through Current(). Disposing of the
// current port or world sets it back to null.
GrafPtr sCurrentPort = nullptr;
GDHandle sCurrentDevice = nullptr;
// Borrowed from whoever called NSetPalette; DisposePalette clears it when that palette goes.
PaletteHandle sDefaultPalette = nullptr;

GrafPtr Current() { return sCurrentPort != nullptr ? sCurrentPort : &ScreenPort(); }

// ---- Pixel formats

int BytesPerPixel(const PixMap& pm) { return pm.pixelSize / 8; }

// A map without a format is known by its depth alone, so that depth must itself be one of the
// format constants for the switches below to match it.
OSType FormatOf(const PixMap& pm) { return pm.pixelFormat != 0 ? pm.pixelFormat : OSType(pm.pixelSize); }

// The top two bits of the field are flags. A row of 400 bytes is stored by MakeWorld as 0x8190,
// and the mask gives 0x190, or 400, again.
long RowBytesOf(const BitMap& bm) { return bm.rowBytes & 0x3FFF; }

// Depth for a pixel format; 0 when not offered.
SInt16 DepthOfFormat(OSType format) {
  switch (format) {
    case k32ARGBPixelFormat: return 32;
    case k16BE555PixelFormat:
    case k16LE5551PixelFormat:
    case k16LE565PixelFormat: return 16;
    case k8IndexedPixelFormat: return 8;
    default: return 0;
  }
}

// Repeats the five bits downwards, so that the ends of the range are exact: 0 gives 0, 31 gives
// 0xFFFF and 16 gives 0x8421. Shifting right by 11 gives the five bits back.
UInt16 Expand5(UInt32 v) { return UInt16((v << 11) | (v << 6) | (v << 1) | (v >> 4)); }
// The same for six bits: 63 gives 0xFFFF and 32 gives 0x8208.
UInt16 Expand6(UInt32 v) { return UInt16((v << 10) | (v << 4) | (v >> 2)); }
// Multiplying by 257 writes the byte twice: 0x80 gives 0x8080.
UInt16 Expand8(UInt32 v) { return UInt16(v * 257); }

// A map with no table of its own follows the system table, looked up anew at each use.
CTabHandle TableOf(const PixMap& pm) { return pm.pmTable != nullptr ? pm.pmTable : GetSystemColorTable(); }

// A linear search for the smallest squared distance over the three channels. Only a strictly
// smaller distance replaces the best, so of equal entries the first wins. A missing table gives 0.
// Doubles are used because the sum can reach about 1.3e10, more than 32 bits hold.
long NearestIndex(CTabHandle table, const RGBColor& c) {
  if (table == nullptr || *table == nullptr) return 0;
  const ColorTable& t = **table;
  long best = 0;
  // Negative means that no entry has been compared yet.
  double bestDistance = -1;
  // ctSize is the last index and not the count, hence <=. A table with ctSize -1 is empty and
  // gives 0.
  for (int i = 0; i <= t.ctSize; ++i) {
    const RGBColor& e = t.ctTable[i].rgb;
    const double dr = double(e.red) - c.red, dg = double(e.green) - c.green, db = double(e.blue) - c.blue;
    const double d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The stored value of a colour in a pixel map, as a number (32: 0xAARRGGBB).
UInt32 Encode(const PixMap& pm, const RGBColor& c) {
  // Low bits are cut off and not rounded, so storing a colour can darken it slightly but never
  // carries into the next channel.
  switch (FormatOf(pm)) {
    case k32ARGBPixelFormat:
      // RGBColor has no alpha, so an encoded pixel is fully opaque.
      return 0xFF000000u | (UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | UInt32(c.blue >> 8);
    case k16BE555PixelFormat:
    case k16LE5551PixelFormat:
      // The top bit is set in each pixel encoded here; Decode ignores it.
      return 0x8000u | (UInt32(c.red >> 11) << 10) | (UInt32(c.green >> 11) << 5) | UInt32(c.blue >> 11);
    case k16LE565PixelFormat:
      return (UInt32(c.red >> 11) << 11) | (UInt32(c.green >> 10) << 5) | UInt32(c.blue >> 11);
    case k8IndexedPixelFormat: return UInt32(NearestIndex(TableOf(pm), c));
    default: return 0;
  }
}

// Undoes Encode except for the bits that were cut: a red of 0x1234 is stored as 0x12 in 32 bits
// and comes back as 0x1212. Alpha is dropped, so callers that need it take it from the loaded
// value.
RGBColor Decode(const PixMap& pm, UInt32 v) {
  switch (FormatOf(pm)) {
    case k32ARGBPixelFormat: return RGBColor{Expand8((v >> 16) & 0xFF), Expand8((v >> 8) & 0xFF), Expand8(v & 0xFF)};
    case k16BE555PixelFormat:
    case k16LE5551PixelFormat: return RGBColor{Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31)};
    case k16LE565PixelFormat: return RGBColor{Expand5((v >> 11) & 31), Expand6((v >> 5) & 63), Expand5(v & 31)};
    case k8IndexedPixelFormat: {
      CTabHandle table = TableOf(pm);
      // An index past the end of the table must not be read, so it gives RGBColor{}.
      if (table == nullptr || *table == nullptr || long(v) > (*table)->ctSize) return RGBColor{};
      return (*table)->ctTable[v].rgb;
    }
    default: return RGBColor{};
  }
}

// Builds the number byte by byte, so the result depends neither on the host's byte order nor on
// alignment. The bytes 0x12 0x34 read as 0x1234 in k16BE555PixelFormat and as 0x3412 in
// k16LE565PixelFormat.
UInt32 Load(const PixMap& pm, const UInt8* p) {
  switch (FormatOf(pm)) {
    case k32ARGBPixelFormat: return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3];
    case k16BE555PixelFormat: return (UInt32(p[0]) << 8) | p[1];
    case k16LE5551PixelFormat:
    case k16LE565PixelFormat: return (UInt32(p[1]) << 8) | p[0];
    default: return p[0];
  }
}

// Mirrors Load; a format's byte order has to be changed in both together.
void Store(const PixMap& pm, UInt8* p, UInt32 v) {
  switch (FormatOf(pm)) {
    case k32ARGBPixelFormat:
      p[0] = UInt8(v >> 24), p[1] = UInt8(v >> 16), p[2] = UInt8(v >> 8), p[3] = UInt8(v);
      break;
    case k16BE555PixelFormat: p[0] = UInt8(v >> 8), p[1] = UInt8(v); break;
    case k16LE5551PixelFormat:
    case k16LE565PixelFormat: p[1] = UInt8(v >> 8), p[0] = UInt8(v); break;
    default: p[0] = UInt8(v); break;
  }
}

// The address of the pixel at local (h, v), or null outside the map.
UInt8* PixelAddress(const PixMap& pm, long h, long v) {
  if (pm.baseAddr == nullptr) return nullptr;
  // Positions count from the corner of bounds, which is why SetOrigin can renumber the pixels by
  // shifting bounds alone. With rows of 400 bytes at 32 bits, the pixel 3 right of and 2 below the
  // corner is at 2 * 400 + 3 * 4 = 812.
  const long col = h - pm.bounds.left, row = v - pm.bounds.top;
  if (col < 0 || row < 0 || col >= pm.bounds.right - pm.bounds.left || row >= pm.bounds.bottom - pm.bounds.top) {
    return nullptr;
  }
  return reinterpret_cast<UInt8*>(pm.baseAddr) + row * RowBytesOf(pm) + col * BytesPerPixel(pm);
}

// ---- Drawing into the current port

struct Target {
  PixMap* pm = nullptr;  // null: a port without pixels
  Rect clip;             // local, intersected with the map
};

// Works out the clip anew for each drawing, so changes of clip or origin count at once. Callers
// test pm for null. If map and clip do not meet, the rectangle is inside out and the loops over it
// do not run.
Target TargetOf(GrafPtr port) {
  Target t;
  if (!port->isWorld || port->pixMap.baseAddr == nullptr) return t;
  t.pm = &port->pixMap;
  const Rect& b = port->pixMap.bounds;
  t.clip.top = std::max(b.top, port->clip.top);
  t.clip.left = std::max(b.left, port->clip.left);
  t.clip.bottom = std::min(b.bottom, port->clip.bottom);
  t.clip.right = std::min(b.right, port->clip.right);
  return t;
}

// Left and top belong to the rectangle, right and bottom do not: 0 to 10 holds ten columns, 0 to
// 9. Rectangles that share an edge thus share no pixel.
bool Inside(const Rect& r, long h, long v) { return h >= r.left && h < r.right && v >= r.top && v < r.bottom; }

// How a pixel is changed by a pattern-mode drawing of a pattern bit.
void PlotMode(const Target& t, long h, long v, const GrafPtr port, SInt16 mode, bool patternBit) {
  if (t.pm == nullptr || !Inside(t.clip, h, v)) return;
  UInt8* p = PixelAddress(*t.pm, h, v);
  if (p == nullptr) return;
  // Only the low two bits choose the operation, so a pattern mode and the source mode of the same
  // kind do the same: patXor (10) and srcXor (2) both give 2.
  switch (mode & 0x3) {
    case 0:  // copy
      Store(*t.pm, p, Encode(*t.pm, patternBit ? port->fore : port->back));
      break;
    case 1:  // or: only the set bits draw
      if (patternBit) Store(*t.pm, p, Encode(*t.pm, port->fore));
      break;
    case 2: {  // xor: the set bits invert
      if (!patternBit) break;
      RGBColor c = Decode(*t.pm, Load(*t.pm, p));
      // Complementing twice gives the same colour back in the direct formats. In an indexed map
      // the complement is stored as the nearest entry of the table.
      c = RGBColor{UInt16(~c.red), UInt16(~c.green), UInt16(~c.blue)};
      Store(*t.pm, p, Encode(*t.pm, c));
      break;
    }
    default:  // bic: the set bits erase
      if (patternBit) Store(*t.pm, p, Encode(*t.pm, port->back));
      break;
  }
}

// The 8 by 8 pattern is fixed to local coordinates and not to the shape, so neighbouring shapes
// join without a seam. The high bit is the leftmost pixel: (2, 9) reads row 1, bit 5. The masks
// also wrap negative coordinates, as -1 & 7 is 7.
bool PatternBit(const Pattern& pattern, long h, long v) { return (pattern.pat[v & 7] >> (7 - (h & 7))) & 1; }

// Fills the pixels for which inside(h, v) holds within the box, with the port's pen.
template <typename InsideTest>
void FillShape(GrafPtr port, const Rect& box, const Pattern& pattern, SInt16 mode, InsideTest inside) {
  // The box is cut to the clip before the loops, so a huge rectangle costs no more than its
  // visible part. The test gets whole pixel coordinates; the round shapes add 0.5 themselves to
  // test pixel centres.
  const Target t = TargetOf(port);
  if (t.pm == nullptr) return;
  const long top = std::max(box.top, t.clip.top), bottom = std::min(box.bottom, t.clip.bottom);
  const long left = std::max(box.left, t.clip.left), right = std::min(box.right, t.clip.right);
  for (long v = top; v < bottom; ++v) {
    for (long h = left; h < right; ++h) {
      if (inside(h, v)) PlotMode(t, h, v, port, mode, PatternBit(pattern, h, v));
    }
  }
}

constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// No bits set: drawn with patCopy it paints the back colour, whatever that is, which is how
// erasing works here.
constexpr Pattern kWhite{{0, 0, 0, 0, 0, 0, 0, 0}};

void PenFill(GrafPtr port, const Rect& box) {
  FillShape(port, box, port->pen.pnPat, SInt16(port->pen.pnMode & 0x3), [](long, long) { return true; });
}

// Scales the distance from the centre by each radius and compares it with 1. In a 10 by 10 oval at
// the origin, the centre of pixel (0, 4) gives 0.81 + 0.01 and is inside, while that of (0, 0)
// gives 0.81 + 0.81 and is outside. An empty rectangle holds nothing.
bool InEllipse(const Rect& r, double h, double v) {
  const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (h - (r.left + rx)) / rx, dy = (v - (r.top + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

bool InRoundRect(const Rect& r, double ovalWidth, double ovalHeight, double h, double v) {
  if (h < r.left || h >= r.right || v < r.top || v >= r.bottom) return false;
  // The corner ovals cannot be larger than the rectangle, so too large a size turns the shape into
  // an oval.
  const double rx = std::min(ovalWidth, double(r.right - r.left)) / 2.0;
  const double ry = std::min(ovalHeight, double(r.bottom - r.top)) / 2.0;
  // Without a radius the corners are square, and the rectangle test above has already decided.
  if (rx <= 0 || ry <= 0) return true;
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  // Measures how far the point lies beyond the straight part of the side, as a share of the
  // radius. For 100 by 40 with 20 by 20 ovals, (95.5, 0.5) gives 0.55 and 0.95, whose squares sum
  // to 1.205: outside the corner.
  const double dx = std::max(0.0, std::fabs(h - cx) - ((r.right - r.left) / 2.0 - rx)) / rx;
  const double dy = std::max(0.0, std::fabs(v - cy) - ((r.bottom - r.top) / 2.0 - ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// When the insets exceed the size, the result is inside out: 10 wide inset by 6 runs from 6 to 4.
// The inside tests find nothing in it, so a frame drawn with such a pen fills the whole shape.
Rect Inset(const Rect& r, long dh, long dv) {
  return Rect{SInt16(r.top + dv), SInt16(r.left + dh), SInt16(r.bottom - dv), SInt16(r.right - dh)};
}

// Lines and frames ask this first; a hidden pen or one without width or height draws none of them.
bool PenDraws(GrafPtr port) { return port->penVisible >= 0 && port->pen.pnSize.h > 0 && port->pen.pnSize.v > 0; }

void DrawLine(GrafPtr port, long h0, long v0, long h1, long v1) {
  if (!PenDraws(port)) return;
  // The pen's rectangle hangs below and right of each point of the line (Bresenham).
  const long dh = std::labs(h1 - h0), dv = -std::labs(v1 - v0);
  const long sh = h0 < h1 ? 1 : -1, sv = v0 < v1 ? 1 : -1;
  // One error term serves both axes, so lines in any direction take the same loop. From (0, 0) to
  // (3, 1) it starts at 3 - 1 = 2 and visits (0, 0), (1, 0), (2, 1) and (3, 1).
  long error = dh + dv;
  for (long h = h0, v = v0;;) {
    PenFill(port, Rect{SInt16(v), SInt16(h), SInt16(v + port->pen.pnSize.v), SInt16(h + port->pen.pnSize.h)});
    // Tested after drawing, so both ends are painted and a line of no length still leaves one pen
    // mark.
    if (h == h1 && v == v1) break;
    // Both tests below must use the error from before this step; a diagonal step changes it twice.
    const long e2 = 2 * error;
    if (e2 >= dv) error += dv, h += sh;
    if (e2 <= dh) error += dh, v += sv;
  }
}

// Adds the start only when it differs from the last point, so joined lines add one point each: a
// move to A and lines to B, C and A record A, B, C, A. The port must be recording.
void Record(GrafPtr port, Point from, Point to) {
  MacPolygon* poly = port->recording;
  if (poly->polyPoints.empty() || !(poly->polyPoints.back() == from)) poly->polyPoints.push_back(from);
  poly->polyPoints.push_back(to);
}

// A size of 0 or below stands for 12 points. The result is null when the face cannot be opened,
// which callers must check.
std::unique_ptr<FontFace> OpenPortFont(GrafPtr port) {
  const int size = port->txSize > 0 ? port->txSize : 12;
  return FontFace::Open(GetFontName(port->txFont), SInt16(port->txFace), size);
}

// The common way to make a world. With a null baseAddr it allocates and clears the pixels;
// otherwise it draws in the caller's memory, which it neither clears nor frees. Once world itself
// is known to be given, it is set to null first, so a failure leaves null there.
OSErr MakeWorld(GWorldPtr* world, OSType format, const Rect* bounds, CTabHandle table, GDHandle device,
                void* baseAddr, long rowBytes) {
  if (world == nullptr) return paramErr;
  *world = nullptr;
  if (bounds == nullptr || bounds->right <= bounds->left || bounds->bottom <= bounds->top) return paramErr;
  // Format 0 takes the depth of the deepest device, or 32-bit ARGB when there is none. A depth of
  // 16 does not say which 16-bit layout is meant, so the big-endian 555 one is chosen.
  if (format == 0) {
    SInt16 deepest = 0;
    for (GDHandle d = GetDeviceList(); d != nullptr; d = GetNextDevice(d)) deepest = std::max(deepest, (*d)->pixelSize);
    format = deepest > 0 ? OSType(deepest) : k32ARGBPixelFormat;
    if (format == 16) format = k16BE555PixelFormat;
  }
  const SInt16 depth = DepthOfFormat(format);
  if (depth == 0) return cDepthErr;
  const long width = bounds->right - bounds->left, height = bounds->bottom - bounds->top;
  // Rounds the row up to a multiple of 4 bytes: 3 pixels at 16 bits need 6 bytes and get 8.
  if (baseAddr == nullptr) rowBytes = ((width * depth / 8) + 3) & ~3L;
  // Must come before the value is narrowed to 16 bits below, where the row length shares its field
  // with flags.
  if (rowBytes > kMaxRowBytes) return rowBytesTooBigErr;

  auto port = std::unique_ptr<OpaqueGrafPtr>(new (std::nothrow) OpaqueGrafPtr);
  if (port == nullptr) return memFullErr;
  port->isWorld = true;
  if (baseAddr == nullptr) {
    port->ownedPixels = static_cast<UInt8*>(std::malloc(std::size_t(rowBytes) * height));
    if (port->ownedPixels == nullptr) return memFullErr;
    baseAddr = port->ownedPixels;
  }
  PixMap& pm = port->pixMap;
  pm.baseAddr = static_cast<Ptr>(baseAddr);
  // The high bit marks the record as a PixMap and not a plain BitMap. CopyBits looks for that mark
  // before it casts.
  pm.rowBytes = SInt16(rowBytes | 0x8000);
  pm.bounds = *bounds;
  pm.pixelSize = depth;
  pm.pixelFormat = format;
  pm.pixelType = depth == 8 ? 0 : 16;
  pm.cmpCount = depth == 8 ? 1 : 3;
  pm.cmpSize = depth == 32 ? 8 : depth == 16 ? 5 : 8;
  // The table is borrowed: it is not copied here, nor freed by DisposeGWorld, so it must outlive
  // the world. Null makes the world use the system table.
  pm.pmTable = depth == 8 ? table : nullptr;
  // GetGWorldPixMap hands out the address of this pointer, which gives the double indirection of a
  // handle without a separate allocation.
  port->pixMapMaster = &port->pixMap;
  port->portRect = *bounds;
  port->device = device;
  if (port->ownedPixels != nullptr) {
    // Cleared to white, as new worlds are.
    const UInt32 white = Encode(pm, RGBColor{65535, 65535, 65535});
    // White is encoded once before the loops; for an indexed world that means one search of the
    // table and not one per pixel. The padding at the end of a row is not written.
    for (long row = 0; row < height; ++row) {
      UInt8* p = port->ownedPixels + row * rowBytes;
      for (long col = 0; col < width; ++col) Store(pm, p + col * (depth / 8), white);
    }
  }
  *world = port.release();
  return noErr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Colour tables

CTabHandle NewColorTable(SInt16 entries) {
  if (entries < 1 || entries > 256) return nullptr;
  // The block has the full size whatever the number of entries, so Palette2CTab can refill such a
  // table without growing it.
  Handle h = NewHandleClear(Size(sizeof(ColorTable)));
  if (h == nullptr) return nullptr;
  auto* table = new (*h) ColorTable;
  // Holds the last index: 256 entries give 255.
  table->ctSize = SInt16(entries - 1);
  for (int i = 0; i < entries; ++i) table->ctTable[i].value = SInt16(i);
  return reinterpret_cast<CTabHandle>(h);
}

void DisposeCTable(CTabHandle table) { DisposeHandle(reinterpret_cast<Handle>(table)); }

CTabHandle GetSystemColorTable() {
  // Built on the first call and then shared by the maps without a table, so callers must neither
  // change nor dispose of it. Entries 0 to 214 are the cube, 215 to 254 the four ramps of ten, and
  // 255 is black.
  static CTabHandle table = [] {
    CTabHandle t = NewColorTable(256);
    ColorTable& c = **t;
    int i = 0;
    // The colour cube from white down, without black.
    for (int r = 5; r >= 0; --r)
      for (int g = 5; g >= 0; --g)
        for (int b = 5; b >= 0; --b) {
          // Black is kept for the last entry. Leaving it out makes the cube 215 entries long;
          // white is 0 and pure red is 5 * 6 + 5 = 35.
          if (r == 0 && g == 0 && b == 0) continue;
          // Six steps of 13107 reach from 0 to exactly 65535.
          c.ctTable[i++].rgb = RGBColor{UInt16(r * 13107), UInt16(g * 13107), UInt16(b * 13107)};
        }
    // Ramps of the values the cube lacks: 0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11.
    constexpr UInt16 kRamp[] = {0xEEEE, 0xDDDD, 0xBBBB, 0xAAAA, 0x8888, 0x7777, 0x5555, 0x4444, 0x2222, 0x1111};
    for (UInt16 v : kRamp) c.ctTable[i++].rgb = RGBColor{v, 0, 0};
    for (UInt16 v : kRamp) c.ctTable[i++].rgb = RGBColor{0, v, 0};
    for (UInt16 v : kRamp) c.ctTable[i++].rgb = RGBColor{0, 0, v};
    for (UInt16 v : kRamp) c.ctTable[i++].rgb = RGBColor{v, v, v};
    // i is 255 here, 215 from the cube and 40 from the ramps.
    c.ctTable[i].rgb = RGBColor{0, 0, 0};
    return t;
  }();
  return table;
}

// ---------------------------------------------------------------------------------------
// Ports and worlds

GrafPtr GetScreenPort() { return &ScreenPort(); }

// Gives a port without pixels: it keeps pen, colours and font and can record polygons. It is freed
// with DisposePort, not DisposeGWorld.
GrafPtr CreateNewPort() { return new (std::nothrow) OpaqueGrafPtr; }

void DisposePort(GrafPtr port) {
  // The screen port is a static object and must not be deleted; worlds also own pixels and go
  // through DisposeGWorld.
  if (port == nullptr || port == &ScreenPort() || port->isWorld) return;
  // Without this, Current() would go on returning the deleted port.
  if (sCurrentPort == port) sCurrentPort = nullptr;
  delete port->recording;
  delete port;
}

void GetPort(GrafPtr* port) {
  if (port != nullptr) *port = Current();
}

// Changes the port only; the current device stays, unlike with SetGWorld. Null selects the screen
// port.
void SetPort(GrafPtr port) { sCurrentPort = port; }

void GetGWorld(CGrafPtr* port, GDHandle* device) {
  // When no port is set this gives the address of the screen port. Passing that to SetGWorld later
  // has the same effect as null, so saving and restoring works.
  if (port != nullptr) *port = Current();
  if (device != nullptr) *device = sCurrentDevice;
}

// The device argument counts only when port is null or not a world. A world made without a device
// sets the current device to null even if one is passed here.
void SetGWorld(CGrafPtr port, GDHandle device) {
  sCurrentPort = port;
  // A world brings its own device.
  sCurrentDevice = port != nullptr && port->isWorld ? port->device : device;
}

GDHandle GetGDevice() { return sCurrentDevice; }

void SetGDevice(GDHandle device) { sCurrentDevice = device; }

// Turns a depth into a format for MakeWorld. 0 is passed on, so that the devices decide; other
// depths than 8, 16 and 32 give cDepthErr. The flags are ignored.
OSErr NewGWorld(GWorldPtr* world, SInt16 depth, const Rect* bounds, CTabHandle table, GDHandle device,
                GWorldFlags) {
  OSType format = 0;
  switch (depth) {
    case 0: format = 0; break;
    case 8: format = k8IndexedPixelFormat; break;
    case 16: format = k16BE555PixelFormat; break;
    case 32: format = k32ARGBPixelFormat; break;
    default:
      if (world != nullptr) *world = nullptr;
      return cDepthErr;
  }
  return MakeWorld(world, format, bounds, table, device, nullptr, 0);
}

OSErr QTNewGWorld(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table, GDHandle device,
                  GWorldFlags) {
  return MakeWorld(world, pixelFormat, bounds, table, device, nullptr, 0);
}

OSErr QTNewGWorldFromPtr(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table,
                         GDHandle device, GWorldFlags, void* baseAddr, long rowBytes) {
  // A null address has to be stopped here, because MakeWorld would take it as a request to
  // allocate. The caller's memory must hold rowBytes for each row of bounds and stay valid as long
  // as the world.
  if (baseAddr == nullptr || rowBytes <= 0) {
    if (world != nullptr) *world = nullptr;
    return paramErr;
  }
  return MakeWorld(world, pixelFormat, bounds, table, device, baseAddr, rowBytes);
}

void DisposeGWorld(GWorldPtr world) {
  if (world == nullptr || !world->isWorld) return;
  if (sCurrentPort == world) sCurrentPort = nullptr;
  // Null for a world on the caller's memory, and freeing null does nothing, so that memory stays
  // with the caller.
  std::free(world->ownedPixels);
  delete world->recording;
  delete world;
}

bool IsGWorld(CGrafPtr port) { return port != nullptr && port->isWorld; }

// The handle points into the world and ends with it; it is not to be disposed of separately.
PixMapHandle GetGWorldPixMap(GWorldPtr world) { return IsGWorld(world) ? &world->pixMapMaster : nullptr; }

PixMapHandle GetPortPixMap(CGrafPtr port) { return GetGWorldPixMap(port); }

// A world gives its PixMap, seen as a BitMap. Another port gives a record with a null address, on
// which CopyBits returns at once, so callers need not tell the two apart. The result belongs to
// the port.
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port) {
  if (port == nullptr) return nullptr;
  if (port->isWorld) return &port->pixMap;
  port->noPixels.baseAddr = nullptr;
  port->noPixels.bounds = port->portRect;
  return &port->noPixels;
}

Rect* GetPortBounds(CGrafPtr port, Rect* bounds) {
  if (bounds != nullptr) *bounds = port != nullptr ? port->portRect : Rect{};
  return bounds;
}

Rect* GetPixBounds(PixMapHandle pixMap, Rect* bounds) {
  if (bounds != nullptr) *bounds = pixMap != nullptr && *pixMap != nullptr ? (*pixMap)->bounds : Rect{};
  return bounds;
}

// Pixels stay where they are for the life of their world: locking and purging are no-ops.
bool LockPixels(PixMapHandle pixMap) {
  // Takes no lock; the answer only tells whether there are pixels to work on.
  return pixMap != nullptr && *pixMap != nullptr && (*pixMap)->baseAddr != nullptr;
}

void UnlockPixels(PixMapHandle) {}

void AllowPurgePixels(PixMapHandle) {}

void NoPurgePixels(PixMapHandle) {}

Ptr GetPixBaseAddr(PixMapHandle pixMap) {
  return pixMap != nullptr && *pixMap != nullptr ? (*pixMap)->baseAddr : nullptr;
}

long GetPixRowBytes(PixMapHandle pixMap) {
  return pixMap != nullptr && *pixMap != nullptr ? RowBytesOf(**pixMap) : 0;
}

SInt16 GetPixDepth(PixMapHandle pixMap) {
  return pixMap != nullptr && *pixMap != nullptr ? (*pixMap)->pixelSize : 0;
}

OSType GetPixMapFormat(PixMapHandle pixMap) {
  return pixMap != nullptr && *pixMap != nullptr ? FormatOf(**pixMap) : 0;
}

// ---------------------------------------------------------------------------------------
// Coordinates and clipping

void SetOrigin(SInt16 h, SInt16 v) {
  // Renumbers the coordinates without moving a pixel: portRect and the map's bounds shift together
  // and the global offset shifts the other way. For a port at (0, 0), SetOrigin(10, 20) makes the
  // first pixel (10, 20) and the offset (-10, -20), so its global position is still (0, 0). The
  // pen and the clip keep their numbers.
  GrafPtr port = Current();
  const SInt16 dh = SInt16(h - port->portRect.left), dv = SInt16(v - port->portRect.top);
  port->portRect = Rect{SInt16(port->portRect.top + dv), SInt16(port->portRect.left + dh),
                        SInt16(port->portRect.bottom + dv), SInt16(port->portRect.right + dh)};
  port->globalOffset.h = SInt16(port->globalOffset.h - dh);
  port->globalOffset.v = SInt16(port->globalOffset.v - dv);
  if (port->isWorld) {
    Rect& b = port->pixMap.bounds;
    b = Rect{SInt16(b.top + dv), SInt16(b.left + dh), SInt16(b.bottom + dv), SInt16(b.right + dh)};
  }
}

void ClipRect(const Rect* rect) {
  // Stored whole, even where it reaches past the pixels; TargetOf intersects it with the map for
  // each drawing.
  if (rect != nullptr) Current()->clip = *rect;
}

void GetClipRect(Rect* rect) {
  if (rect != nullptr) *rect = Current()->clip;
}

void LocalToGlobal(Point* point) {
  if (point == nullptr) return;
  point->h = SInt16(point->h + Current()->globalOffset.h);
  point->v = SInt16(point->v + Current()->globalOffset.v);
}

void GlobalToLocal(Point* point) {
  if (point == nullptr) return;
  point->h = SInt16(point->h - Current()->globalOffset.h);
  point->v = SInt16(point->v - Current()->globalOffset.v);
}

// ---------------------------------------------------------------------------------------
// Pen and colours

void GetPen(Point* point) {
  if (point != nullptr) *point = Current()->pen.pnLoc;
}

// Point takes v first. While a polygon is recorded this adds no point; the next LineTo adds the
// start if it is new.
void MoveTo(SInt16 h, SInt16 v) { Current()->pen.pnLoc = Point{v, h}; }

void Move(SInt16 dh, SInt16 dv) {
  Point& p = Current()->pen.pnLoc;
  p = Point{SInt16(p.v + dv), SInt16(p.h + dh)};
}

void LineTo(SInt16 h, SInt16 v) {
  GrafPtr port = Current();
  const Point from = port->pen.pnLoc, to{v, h};
  // Recording replaces drawing, but the pen moves in both cases, so the next line starts at the
  // right place.
  if (port->recording != nullptr) {
    Record(port, from, to);
  } else {
    DrawLine(port, from.h, from.v, h, v);
  }
  port->pen.pnLoc = to;
}

void PenSize(SInt16 width, SInt16 height) { Current()->pen.pnSize = Point{height, width}; }

void PenMode(SInt16 mode) { Current()->pen.pnMode = mode; }

void PenPat(const Pattern* pattern) {
  if (pattern != nullptr) Current()->pen.pnPat = *pattern;
}

// The pen's position and its hide count are not reset.
void PenNormal() {
  PenState& pen = Current()->pen;
  pen.pnSize = Point{1, 1};
  pen.pnMode = patCopy;
  pen.pnPat = kBlack;
}

void ShowPen() { ++Current()->penVisible; }

void HidePen() { --Current()->penVisible; }

void GetPenState(PenState* state) {
  if (state != nullptr) *state = Current()->pen;
}

void SetPenState(const PenState* state) {
  // Replaces the position along with size, mode and pattern. The hide count is not part of the
  // state.
  if (state != nullptr) Current()->pen = *state;
}

void RGBForeColor(const RGBColor* colour) {
  if (colour != nullptr) Current()->fore = *colour;
}

void RGBBackColor(const RGBColor* colour) {
  if (colour != nullptr) Current()->back = *colour;
}

void GetForeColor(RGBColor* colour) {
  if (colour != nullptr) *colour = Current()->fore;
}

void GetBackColor(RGBColor* colour) {
  if (colour != nullptr) *colour = Current()->back;
}

long Color2Index(const RGBColor* colour) {
  if (colour == nullptr) return 0;
  GrafPtr port = Current();
  // Indexes refer to the world's own table only when its pixels are indexed; for other ports they
  // refer to the system table. Index2Color makes the same choice, so that the two calls match.
  CTabHandle table = port->isWorld && port->pixMap.pixelSize == 8 ? TableOf(port->pixMap) : GetSystemColorTable();
  return NearestIndex(table, *colour);
}

void Index2Color(long index, RGBColor* colour) {
  if (colour == nullptr) return;
  GrafPtr port = Current();
  CTabHandle table = port->isWorld && port->pixMap.pixelSize == 8 ? TableOf(port->pixMap) : GetSystemColorTable();
  *colour = index >= 0 && index <= (*table)->ctSize ? (*table)->ctTable[index].rgb : RGBColor{};
}

// ---------------------------------------------------------------------------------------
// Shapes

void FrameRect(const Rect* rect) {
  if (rect == nullptr) return;
  GrafPtr port = Current();
  if (!PenDraws(port)) return;
  const Rect inner = Inset(*rect, port->pen.pnSize.h, port->pen.pnSize.v);
  // Paints the rectangle without its inner part. A 10 by 10 rectangle and a pen of 1 by 1 leave
  // 100 - 64 = 36 pixels.
  FillShape(port, *rect, port->pen.pnPat, SInt16(port->pen.pnMode & 3),
            [&](long h, long v) { return !Inside(inner, h, v); });
}

void PaintRect(const Rect* rect) {
  if (rect != nullptr) PenFill(Current(), *rect);
}

void EraseRect(const Rect* rect) {
  // The empty pattern with patCopy stores the back colour and does not depend on the pen.
  if (rect != nullptr) FillShape(Current(), *rect, kWhite, patCopy, [](long, long) { return true; });
}

void InvertRect(const Rect* rect) {
  // A full pattern with patXor complements each pixel, whatever the pen and colours. A second call
  // undoes the first in the direct formats.
  if (rect != nullptr) FillShape(Current(), *rect, kBlack, patXor, [](long, long) { return true; });
}

void FillRect(const Rect* rect, const Pattern* pattern) {
  if (rect != nullptr && pattern != nullptr) {
    FillShape(Current(), *rect, *pattern, patCopy, [](long, long) { return true; });
  }
}

void FrameOval(const Rect* rect) {
  if (rect == nullptr) return;
  GrafPtr port = Current();
  if (!PenDraws(port)) return;
  const Rect inner = Inset(*rect, port->pen.pnSize.h, port->pen.pnSize.v);
  // Pixels count by their centres, hence the 0.5. Where the pen leaves no inner oval, InEllipse is
  // false for it and the whole oval is painted.
  FillShape(port, *rect, port->pen.pnPat, SInt16(port->pen.pnMode & 3), [&](long h, long v) {
    return InEllipse(*rect, h + 0.5, v + 0.5) && !InEllipse(inner, h + 0.5, v + 0.5);
  });
}

void PaintOval(const Rect* rect) {
  if (rect == nullptr) return;
  GrafPtr port = Current();
  FillShape(port, *rect, port->pen.pnPat, SInt16(port->pen.pnMode & 3),
            [&](long h, long v) { return InEllipse(*rect, h + 0.5, v + 0.5); });
}

void FrameRoundRect(const Rect* rect, SInt16 ovalWidth, SInt16 ovalHeight) {
  if (rect == nullptr) return;
  GrafPtr port = Current();
  if (!PenDraws(port)) return;
  const long ph = port->pen.pnSize.h, pv = port->pen.pnSize.v;
  const Rect inner = Inset(*rect, ph, pv);
  // The inner ovals lose two pen widths, one on each side: 20 with a pen of 3 gives 14. If nothing
  // is left, InRoundRect makes the inner corners square.
  FillShape(port, *rect, port->pen.pnPat, SInt16(port->pen.pnMode & 3), [&](long h, long v) {
    return InRoundRect(*rect, ovalWidth, ovalHeight, h + 0.5, v + 0.5) &&
           !InRoundRect(inner, ovalWidth - 2.0 * ph, ovalHeight - 2.0 * pv, h + 0.5, v + 0.5);
  });
}

void PaintRoundRect(const Rect* rect, SInt16 ovalWidth, SInt16 ovalHeight) {
  if (rect == nullptr) return;
  GrafPtr port = Current();
  FillShape(port, *rect, port->pen.pnPat, SInt16(port->pen.pnMode & 3),
            [&](long h, long v) { return InRoundRect(*rect, ovalWidth, ovalHeight, h + 0.5, v + 0.5); });
}

// ---------------------------------------------------------------------------------------
// Polygons

PolyHandle OpenPoly() {
  GrafPtr port = Current();
  // A port records one polygon at a time. An unfinished one is deleted here, so its handle must
  // not be used any more.
  delete port->recording;
  port->recording = new (std::nothrow) MacPolygon;
  if (port->recording == nullptr) return nullptr;
  // The port and the handle share the polygon until ClosePoly, so points recorded later show
  // through the handle as well.
  auto** handle = new (std::nothrow) MacPolygon*(port->recording);
  if (handle == nullptr) {
    delete port->recording;
    port->recording = nullptr;
  }
  return handle;
}

void ClosePoly() {
  GrafPtr port = Current();
  MacPolygon* poly = port->recording;
  if (poly == nullptr) return;
  port->recording = nullptr;  // the handle owns it now
  if (poly->polyPoints.empty()) return;
  // Starts inside out, so that the first point sets each of the four sides.
  Rect box{32767, 32767, -32768, -32768};
  for (const Point& p : poly->polyPoints) {
    box.top = std::min(box.top, p.v), box.bottom = std::max(box.bottom, p.v);
    box.left = std::min(box.left, p.h), box.right = std::max(box.right, p.h);
  }
  poly->polyBBox = box;
}

void KillPoly(PolyHandle polygon) {
  if (polygon == nullptr) return;
  // A polygon killed while still being recorded must be forgotten by its port, or the next LineTo
  // would write to freed memory. The current port and the screen port are looked at, so kill such
  // a polygon while its port is current.
  for (GrafPtr port : {Current(), &ScreenPort()}) {
    if (port->recording == *polygon) port->recording = nullptr;
  }
  delete *polygon;
  delete polygon;
}

void PaintPoly(PolyHandle polygon) {
  if (polygon == nullptr || *polygon == nullptr) return;
  // Fills by the even-odd rule, one row of pixels at a time: find where the edges cross the row's
  // centre line, sort the crossings and paint between pairs. The rows come from polyBBox, which
  // ClosePoly sets, so the polygon must be closed first.
  const std::vector<Point>& pts = (*polygon)->polyPoints;
  if (pts.size() < 3) return;
  GrafPtr port = Current();
  const Target t = TargetOf(port);
  if (t.pm == nullptr) return;
  const Rect& box = (*polygon)->polyBBox;
  std::vector<double> crossings;
  for (long v = std::max(box.top, t.clip.top); v < std::min(box.bottom, t.clip.bottom); ++v) {
    const double y = v + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      // The last point joins the first, so an open outline is filled as if closed. If the ends are
      // equal already, that extra edge has no length and is skipped below.
      const Point& b = pts[(i + 1) % pts.size()];
      // An edge counts only if its ends lie on different sides of the centre line. This leaves out
      // horizontal edges, so the division below is never by zero, and it makes the number of
      // crossings even.
      if ((a.v <= y) == (b.v <= y)) continue;
      crossings.push_back(a.h + (y - a.v) * double(b.h - a.h) / double(b.v - a.v));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is painted when its centre is at or after the first crossing and before the
      // second. Crossings at 2.5 and 6.5 paint columns 2 to 5, so polygons with a common edge do
      // not paint the same pixel twice.
      const long first = long(std::ceil(crossings[i] - 0.5)), last = long(std::ceil(crossings[i + 1] - 0.5));
      for (long h = std::max<long>(first, t.clip.left); h < std::min<long>(last, t.clip.right); ++h) {
        PlotMode(t, h, v, port, SInt16(port->pen.pnMode & 3), PatternBit(port->pen.pnPat, h, v));
      }
    }
  }
}

void FramePoly(PolyHandle polygon) {
  if (polygon == nullptr || *polygon == nullptr) return;
  const std::vector<Point>& pts = (*polygon)->polyPoints;
  GrafPtr port = Current();
  // Joins the recorded points in order without a closing edge, unlike PaintPoly; the outline is
  // closed only if its last point returns to the first.
  for (std::size_t i = 1; i < pts.size(); ++i) DrawLine(port, pts[i - 1].h, pts[i - 1].v, pts[i].h, pts[i].v);
}

// ---------------------------------------------------------------------------------------
// Regions

RgnHandle NewRgn() {
  // A region here is no more than its bounding rectangle. The handle and the record are two
  // allocations, and both are freed by DisposeRgn.
  auto* region = new (std::nothrow) MacRegion;
  if (region == nullptr) return nullptr;
  auto** handle = new (std::nothrow) MacRegion*(region);
  if (handle == nullptr) delete region;
  return handle;
}

void DisposeRgn(RgnHandle region) {
  if (region == nullptr) return;
  delete *region;
  delete region;
}

void RectRgn(RgnHandle region, const Rect* rect) {
  if (region == nullptr || *region == nullptr || rect == nullptr) return;
  // An inside-out or empty rectangle is stored as Rect{}, so empty regions look alike. As a mask
  // for CopyBits an empty region stops the copy, whereas a null one does not limit it.
  const bool empty = rect->right <= rect->left || rect->bottom <= rect->top;
  (*region)->rgnBBox = empty ? Rect{} : *rect;
}

bool EmptyRgn(RgnHandle region) {
  if (region == nullptr || *region == nullptr) return true;
  const Rect& r = (*region)->rgnBBox;
  return r.right <= r.left || r.bottom <= r.top;
}

// ---------------------------------------------------------------------------------------
// Text

void TextFont(SInt16 font) { Current()->txFont = font; }

void TextSize(SInt16 size) { Current()->txSize = size; }

void TextFace(Style face) { Current()->txFace = face; }

void TextMode(SInt16 mode) { Current()->txMode = mode; }

SInt16 GetPortTextFont(CGrafPtr port) { return port != nullptr ? port->txFont : 0; }

SInt16 GetPortTextSize(CGrafPtr port) { return port != nullptr ? port->txSize : 0; }

Style GetPortTextFace(CGrafPtr port) { return port != nullptr ? port->txFace : 0; }

// A Pascal string: the first byte is the length and the rest are MacRoman bytes, converted because
// the font lookup works in UTF-8.
void GetFNum(ConstStr255Param name, SInt16* number) {
  if (number == nullptr) return;
  *number = name != nullptr ? GetFontNumber(MacRomanToUTF8(name + 1, name[0])) : 0;
}

void GetFontName(SInt16 number, StringPtr name) {
  if (name == nullptr) return;
  const std::string text = UTF8ToMacRoman(GetFontName(number));
  // The length has to fit in one byte, so longer names are cut at 255. The caller's buffer must
  // have room for 256 bytes.
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  name[0] = UInt8(n);
  std::memcpy(name + 1, text.data(), n);
}

void GetFontInfo(FontInfo* info) {
  if (info == nullptr) return;
  *info = FontInfo{};
  // Opening the face reads the font file, and layers ask every frame: the metrics are kept
  // by font, style and size, a bounded number of them.
  GrafPtr port = Current();
  struct Key {
    SInt32 font, style, size;
    bool operator<(const Key& other) const {
      return std::tie(font, style, size) < std::tie(other.font, other.style, other.size);
    }
  };
  static std::map<Key, FontInfo> kept;
  constexpr std::size_t kMostKept = 256;
  // The key uses the size as set, so sizes 0 and 12 get separate entries though both open the same
  // face.
  const Key key{SInt32(port->txFont), SInt32(port->txFace), SInt32(port->txSize)};
  if (const auto found = kept.find(key); found != kept.end()) {
    *info = found->second;
    return;
  }
  std::unique_ptr<FontFace> face = OpenPortFont(port);
  // A failure is not kept: info stays cleared, and the next call tries to open the face again.
  if (face == nullptr) return;
  const FontMetrics m = face->GetMetrics();
  info->ascent = SInt16(m.ascent);
  info->descent = SInt16(m.descent);
  info->leading = SInt16(m.leading);
  // The width of a W stands for the widest character.
  info->widMax = SInt16(std::lround(face->MeasureText("W")));
  // When full, the whole store is emptied and fills again with what is in use, which needs no
  // record of age.
  if (kept.size() >= kMostKept) kept.clear();
  kept.emplace(key, *info);
}

SInt16 TextWidth(const void* text, SInt16 first, SInt16 count) {
  if (text == nullptr || count <= 0) return 0;
  GrafPtr port = Current();
  // first is an offset in bytes from the start of text, as count is a number of bytes.
  const auto* bytes = static_cast<const unsigned char*>(text) + first;
  // Lists measure the same few texts again and again (truncating a name measures it many
  // times): the widths are kept by font, style, size and bytes, a bounded number of them.
  static std::unordered_map<std::string, SInt16> widths;
  constexpr std::size_t kMostWidths = 4096;
  std::string key;
  key.reserve(std::size_t(count) + 12);
  // The three numbers take a fixed 12 bytes at the front, so no text can run into them and make
  // two different keys equal.
  for (const SInt32 part : {SInt32(port->txFont), SInt32(port->txFace), SInt32(port->txSize)})
    key.append(reinterpret_cast<const char*>(&part), sizeof part);
  key.append(reinterpret_cast<const char*>(bytes), std::size_t(count));
  if (const auto found = widths.find(key); found != widths.end()) return found->second;
  std::unique_ptr<FontFace> face = OpenPortFont(port);
  // As in GetFontInfo a failure is not kept, so a width of 0 for a missing face does not stick.
  if (face == nullptr) return 0;
  const auto width = SInt16(std::lround(face->MeasureText(MacRomanToUTF8(bytes, std::size_t(count)))));
  if (widths.size() >= kMostWidths) widths.clear();
  widths.emplace(std::move(key), width);
  return width;
}

SInt16 StringWidth(ConstStr255Param text) { return text != nullptr ? TextWidth(text + 1, 0, text[0]) : 0; }

void DrawText(const void* text, SInt16 first, SInt16 count) {
  if (text == nullptr || count <= 0) return;
  GrafPtr port = Current();
  std::unique_ptr<FontFace> face = OpenPortFont(port);
  if (face == nullptr) return;
  const auto* bytes = static_cast<const unsigned char*>(text) + first;
  TextBitmap bitmap;
  if (!face->RenderText(MacRomanToUTF8(bytes, std::size_t(count)), bitmap)) return;
  const Target t = TargetOf(port);
  // The pen marks the start of the baseline, not the top of the text, so the bitmap is moved up by
  // its baseline and left by its origin.
  const long left = port->pen.pnLoc.h - bitmap.originX, top = port->pen.pnLoc.v - bitmap.baseline;
  if (t.pm != nullptr) {
    const RGBColor& fore = port->fore;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const UInt8 coverage = bitmap.At(x, y);
        // Pixels with no coverage are left alone, so the background shows between the strokes.
        if (coverage == 0 || !Inside(t.clip, left + x, top + y)) continue;
        UInt8* p = PixelAddress(*t.pm, left + x, top + y);
        if (p == nullptr) continue;
        // Coverage blends the foreground over what is there.
        const RGBColor under = Decode(*t.pm, Load(*t.pm, p));
        // Coverage 255 gives the text colour and 0 the old one; 128 with white over black gives
        // 65535 * 128 / 255 = 32896. The products stay below 2^24 and so fit in 32 bits.
        auto mix = [coverage](UInt16 over, UInt16 below) {
          return UInt16((UInt32(over) * coverage + UInt32(below) * (255 - coverage)) / 255);
        };
        Store(*t.pm, p, Encode(*t.pm, RGBColor{mix(fore.red, under.red), mix(fore.green, under.green),
                                               mix(fore.blue, under.blue)}));
      }
    }
  }
  // The pen moves on even when the port has no pixels, so text that follows lands in the right
  // place. It stays put if the face cannot be opened or the text cannot be rendered.
  port->pen.pnLoc.h = SInt16(port->pen.pnLoc.h + std::lround(bitmap.advance));
}

void DrawString(ConstStr255Param text) {
  if (text != nullptr) DrawText(text + 1, 0, text[0]);
}

// ---------------------------------------------------------------------------------------
// Copying

void CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect, const Rect* destinationRect,
              SInt16 mode, RgnHandle mask) {
  if (source == nullptr || destination == nullptr || sourceRect == nullptr || destinationRect == nullptr) return;
  if (source->baseAddr == nullptr || destination->baseAddr == nullptr) return;
  // The flag shows that the BitMap is really the front of a PixMap. The casts below depend on it.
  if ((source->rowBytes & kPixMapFlag) == 0 || (destination->rowBytes & kPixMapFlag) == 0) return;
  const auto& src = static_cast<const PixMap&>(*source);
  const auto& dst = static_cast<const PixMap&>(*destination);
  const Rect& sr = *sourceRect;
  const Rect& dr = *destinationRect;
  const long sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  const long dw = dr.right - dr.left, dh = dr.bottom - dr.top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;

  // The limits are the destination map, the destination rectangle and the mask. The clip of the
  // current port plays no part here, unlike in the drawing calls.
  Rect clip = dst.bounds;
  clip.top = std::max(clip.top, dr.top), clip.left = std::max(clip.left, dr.left);
  clip.bottom = std::min(clip.bottom, dr.bottom), clip.right = std::min(clip.right, dr.right);
  if (mask != nullptr && *mask != nullptr) {
    const Rect& m = (*mask)->rgnBBox;
    clip.top = std::max(clip.top, m.top), clip.left = std::max(clip.left, m.left);
    clip.bottom = std::min(clip.bottom, m.bottom), clip.right = std::min(clip.right, m.right);
  }
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;

  // Reading everything first lets source and destination overlap.
  const long cw = clip.right - clip.left, ch = clip.bottom - clip.top;
  std::vector<RGBColor> colours(std::size_t(cw * ch));
  std::vector<bool> present(colours.size(), false);
  // Indexed pixels are left out because the two maps may have different tables; they go through
  // colours and the nearest entry. Modes that mix with the destination need colours as well.
  const bool sameDepthCopy = FormatOf(src) == FormatOf(dst) && src.pixelSize != 8 && (mode == srcCopy || mode == ditherCopy);
  std::vector<UInt32> raw(sameDepthCopy ? colours.size() : 0);
  for (long v = clip.top; v < clip.bottom; ++v) {
    // Scales by taking the nearest earlier source row: with 2 rows spread over 4, rows 0 and 1
    // read source row 0, and rows 2 and 3 read row 1. The offset is never negative, as clip lies
    // inside the destination rectangle.
    const long sv = sr.top + (v - dr.top) * sh / dh;
    for (long h = clip.left; h < clip.right; ++h) {
      const long shh = sr.left + (h - dr.left) * sw / dw;
      const UInt8* p = PixelAddress(src, shh, sv);
      // Where the source rectangle reaches past its map there is nothing to copy; the pixel is not
      // marked present and the destination keeps what it has.
      if (p == nullptr) continue;
      const std::size_t k = std::size_t((v - clip.top) * cw + (h - clip.left));
      present[k] = true;
      // Same format: the stored value as it is, so that 32-bit alpha survives.
      if (sameDepthCopy) raw[k] = Load(src, p);
      else colours[k] = Decode(src, Load(src, p));
    }
  }
  for (long v = clip.top; v < clip.bottom; ++v) {
    for (long h = clip.left; h < clip.right; ++h) {
      const std::size_t k = std::size_t((v - clip.top) * cw + (h - clip.left));
      if (!present[k]) continue;
      UInt8* p = PixelAddress(dst, h, v);
      if (p == nullptr) continue;
      if (sameDepthCopy) {
        Store(dst, p, raw[k]);
        continue;
      }
      RGBColor c = colours[k];
      // Unlike PlotMode, these modes combine the channel bits of both pixels and do not use the
      // port's fore and back colours. With other modes the source colour is stored as it is.
      if (mode == srcOr || mode == srcXor || mode == srcBic) {
        const RGBColor d = Decode(dst, Load(dst, p));
        if (mode == srcOr) c = RGBColor{UInt16(d.red | c.red), UInt16(d.green | c.green), UInt16(d.blue | c.blue)};
        if (mode == srcXor) c = RGBColor{UInt16(d.red ^ c.red), UInt16(d.green ^ c.green), UInt16(d.blue ^ c.blue)};
        if (mode == srcBic) c = RGBColor{UInt16(d.red & ~c.red), UInt16(d.green & ~c.green), UInt16(d.blue & ~c.blue)};
      }
      Store(dst, p, Encode(dst, c));
    }
  }
}

void ScrollRect(const Rect* rect, SInt16 dh, SInt16 dv, RgnHandle updateRegion) {
  if (rect == nullptr) return;
  GrafPtr port = Current();
  // Stays the whole rectangle for a port without pixels, where nothing can be moved, and for a
  // diagonal move, whose two strips together span it.
  Rect uncovered = *rect;
  if (port->isWorld && port->pixMap.baseAddr != nullptr) {
    Rect moved{SInt16(rect->top + dv), SInt16(rect->left + dh), SInt16(rect->bottom + dv), SInt16(rect->right + dh)};
    // Only what stays inside the rectangle is moved; the mask keeps the rest untouched.
    RgnHandle inside = NewRgn();
    RectRgn(inside, rect);
    // Relies on CopyBits reading the whole source before it writes, since the two areas usually
    // overlap.
    CopyBits(&port->pixMap, &port->pixMap, rect, &moved, srcCopy, inside);
    DisposeRgn(inside);
    // The strips the pixels left behind: a row band and a column band.
    Rect rows = *rect, columns = *rect;
    // Moving down by 5 in rows 0 to 100 bares rows 0 to 5, and moving up by 5 bares 95 to 100. The
    // limits keep a move longer than the rectangle from giving a strip larger than it.
    if (dv > 0) rows.bottom = SInt16(std::min<long>(rect->bottom, rect->top + dv));
    else if (dv < 0) rows.top = SInt16(std::max<long>(rect->top, rect->bottom + dv));
    else rows = Rect{};
    if (dh > 0) columns.right = SInt16(std::min<long>(rect->right, rect->left + dh));
    else if (dh < 0) columns.left = SInt16(std::max<long>(rect->left, rect->right + dh));
    else columns = Rect{};
    for (const Rect& strip : {rows, columns}) {
      if (strip.right > strip.left && strip.bottom > strip.top) {
        // Paints the bared strips in the back colour. This goes through FillShape, so the port's
        // clip limits it, though it did not limit the copy above.
        FillShape(port, strip, kWhite, patCopy, [](long, long) { return true; });
      }
    }
    // The update region is their bounding rectangle.
    if (dh == 0) uncovered = rows;
    else if (dv == 0) uncovered = columns;
  }
  // With no movement at all the region becomes empty. A null region is ignored by RectRgn.
  RectRgn(updateRegion, &uncovered);
}

// Only counts the flush; GetPortFlushCount lets a caller see that a port was flushed since it last
// looked. Null means the current port.
void QDFlushPortBuffer(CGrafPtr port, RgnHandle) { ++(port != nullptr ? port : Current())->flushes; }

UInt32 GetPortFlushCount(CGrafPtr port) { return (port != nullptr ? port : Current())->flushes; }

// ---------------------------------------------------------------------------------------
// RGBA images

bool PixMapToRGBAImage(PixMapHandle pixMap, RGBAImage& image) {
  // Cleared before the checks, so that no old picture remains when the result is false.
  image = RGBAImage{};
  if (pixMap == nullptr || *pixMap == nullptr || (*pixMap)->baseAddr == nullptr) return false;
  const PixMap& pm = **pixMap;
  image.width = pm.bounds.right - pm.bounds.left;
  image.height = pm.bounds.bottom - pm.bounds.top;
  image.pixels.resize(std::size_t(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Coordinates run over the map's own bounds, so the address is never null here.
      const UInt8* p = PixelAddress(pm, pm.bounds.left + x, pm.bounds.top + y);
      const UInt32 value = Load(pm, p);
      const RGBColor c = Decode(pm, value);
      UInt8* out = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
      out[0] = UInt8(c.red >> 8), out[1] = UInt8(c.green >> 8), out[2] = UInt8(c.blue >> 8);
      // Alpha comes from the stored value because Decode drops it. Formats other than 32-bit ARGB
      // are taken as opaque.
      out[3] = FormatOf(pm) == k32ARGBPixelFormat ? UInt8(value >> 24) : 255;
    }
  }
  return true;
}

void DrawRGBAImage(const RGBAImage& image, const Rect* destination) {
  if (image.IsEmpty() || destination == nullptr) return;
  GrafPtr port = Current();
  const Target t = TargetOf(port);
  if (t.pm == nullptr) return;
  const Rect& d = *destination;
  const long dw = d.right - d.left, dh = d.bottom - d.top;
  if (dw <= 0 || dh <= 0) return;
  for (long v = std::max(d.top, t.clip.top); v < std::min(d.bottom, t.clip.bottom); ++v) {
    // Scales by the nearest earlier row, as CopyBits does: 10 image rows over 20 port rows put
    // image row 2 at port rows 4 and 5.
    const int y = int((v - d.top) * image.height / dh);
    for (long h = std::max(d.left, t.clip.left); h < std::min(d.right, t.clip.right); ++h) {
      const int x = int((h - d.left) * image.width / dw);
      const UInt8* s = image.PixelAt(x, y);
      UInt8* p = PixelAddress(*t.pm, h, v);
      // The image's alpha is not looked at; each pixel replaces what was there.
      if (p != nullptr) Store(*t.pm, p, Encode(*t.pm, RGBColor{Expand8(s[0]), Expand8(s[1]), Expand8(s[2])}));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Colour icons

CIconHandle GetCIcon(SInt16 id) {
  std::vector<UInt8> data;
  if (!GetResourceData(FourCC("cicn"), id, data) || data.size() < 4) return nullptr;
  // The data is two bytes of height, two of width, both high byte first, and then four bytes per
  // pixel. Height comes first, as in Rect.
  const long height = (long(data[0]) << 8) | data[1];
  const long width = (long(data[2]) << 8) | data[3];
  // The length must match exactly: a 16 by 16 icon takes 4 + 16 * 16 * 4 = 1028 bytes. PlotCIcon
  // relies on this when it indexes the pixels.
  if (height <= 0 || width <= 0 || data.size() != std::size_t(4 + height * width * 4)) return nullptr;
  auto* icon = new (std::nothrow) CIcon;
  if (icon == nullptr) return nullptr;
  icon->bounds = Rect{0, 0, SInt16(height), SInt16(width)};
  icon->pixels.assign(data.begin() + 4, data.end());
  auto** handle = new (std::nothrow) CIcon*(icon);
  if (handle == nullptr) delete icon;
  return handle;
}

void DisposeCIcon(CIconHandle icon) {
  if (icon == nullptr) return;
  delete *icon;
  delete icon;
}

void PlotCIcon(const Rect* rect, CIconHandle icon) {
  if (rect == nullptr || icon == nullptr || *icon == nullptr) return;
  const Target t = TargetOf(Current());
  if (t.pm == nullptr) return;
  const CIcon& c = **icon;
  const long width = c.bounds.right - c.bounds.left, height = c.bounds.bottom - c.bounds.top;
  // The icon is drawn at its own size from the corner of rect: a larger rect is not filled and a
  // smaller one cuts the icon off.
  const long bottom = std::min<long>({rect->bottom, long(rect->top) + height, t.clip.bottom});
  const long right = std::min<long>({rect->right, long(rect->left) + width, t.clip.right});
  for (long v = std::max<long>(rect->top, t.clip.top); v < bottom; ++v)
    for (long h = std::max<long>(rect->left, t.clip.left); h < right; ++h) {
      const UInt8* s = c.pixels.data() + ((v - rect->top) * width + (h - rect->left)) * 4;
      // Alpha works as a mask: 0 leaves the pixel alone, and any other value draws it at full
      // strength without blending.
      if (s[3] == 0) continue;
      UInt8* p = PixelAddress(*t.pm, h, v);
      if (p != nullptr) Store(*t.pm, p, Encode(*t.pm, RGBColor{Expand8(s[0]), Expand8(s[1]), Expand8(s[2])}));
    }
}

// ---------------------------------------------------------------------------------------
// Palettes

PaletteHandle GetNewPalette(SInt16 id) {
  std::vector<UInt8> data;
  if (!GetResourceData(FourCC("pltt"), id, data) || data.size() < 16) return nullptr;
  // The first two bytes give the number of entries. A header of 16 bytes is followed by 16 bytes
  // per entry, so 2 entries need 48 bytes; more data than needed is accepted.
  const std::size_t count = (std::size_t(data[0]) << 8) | data[1];
  if (data.size() < 16 + count * 16) return nullptr;
  auto* palette = new (std::nothrow) PaletteRecord;
  if (palette == nullptr) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    // Only the first six bytes of an entry are used, three 16-bit channels with the high byte
    // first.
    const UInt8* e = data.data() + 16 + i * 16;
    palette->entries.push_back(RGBColor{UInt16((e[0] << 8) | e[1]), UInt16((e[2] << 8) | e[3]),
                                        UInt16((e[4] << 8) | e[5])});
  }
  auto** handle = new (std::nothrow) PaletteRecord*(palette);
  if (handle == nullptr) delete palette;
  return handle;
}

void DisposePalette(PaletteHandle palette) {
  if (palette == nullptr) return;
  // The default must not go on pointing to a deleted palette.
  if (sDefaultPalette == palette) sDefaultPalette = nullptr;
  delete *palette;
  delete palette;
}

void NSetPalette(WindowPtr window, PaletteHandle palette, SInt16) {
  // The window -1 stands for the default palette; calls for real windows have no effect. The
  // palette stays the caller's to dispose of.
  if (window == reinterpret_cast<WindowPtr>(-1)) sDefaultPalette = palette;
}

PaletteHandle GetDefaultPalette() { return sDefaultPalette; }

void Palette2CTab(PaletteHandle palette, CTabHandle table) {
  if (palette == nullptr || *palette == nullptr || table == nullptr) return;
  Handle h = reinterpret_cast<Handle>(table);
  // A smaller table is grown first, since the whole ColorTable is written below; if it cannot
  // grow, it is left unchanged.
  if (GetHandleSize(h) < Size(sizeof(ColorTable)) && !SetHandleSize(h, Size(sizeof(ColorTable)))) return;
  // *h is read only after the resize, which may have moved the block. The table is built afresh,
  // so nothing of its old entries is kept on purpose.
  auto* t = new (*h) ColorTable;
  const std::size_t count = std::min<std::size_t>((*palette)->entries.size(), 256);
  // An empty palette gives -1, which NearestIndex and Index2Color treat as a table without
  // entries.
  t->ctSize = SInt16(count) - 1;
  for (std::size_t i = 0; i < count; ++i) t->ctTable[i] = ColorSpec{SInt16(i), (*palette)->entries[i]};
}

// ---------------------------------------------------------------------------------------
// Hue, saturation and lightness (the usual double-cone model)

void RGB2HSL(const RGBColor* rgb, HSLColor* hsl) {
  if (rgb == nullptr || hsl == nullptr) return;
  const double r = rgb->red / 65535.0, g = rgb->green / 65535.0, b = rgb->blue / 65535.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  const double lightness = (high + low) / 2.0;
  double hue = 0.0, saturation = 0.0;
  const double range = high - low;
  // For a grey the range is 0 and the divisions below would fail, so hue and saturation stay 0.
  if (range > 0.0) {
    saturation = lightness <= 0.5 ? range / (high + low) : range / (2.0 - high - low);
    // The highest channel chooses a third of the colour circle, and the other two give the place
    // around it, in sixths. Pure blue gives 4 / 6, stored as 43690.
    if (high == r) hue = (g - b) / range;
    else if (high == g) hue = 2.0 + (b - r) / range;
    else hue = 4.0 + (r - g) / range;
    hue /= 6.0;
    // Shades between magenta and red come out negative and are brought round the circle: magenta
    // gives -1/6, which becomes 5/6.
    if (hue < 0.0) hue += 1.0;
  }
  // Clamping before the conversion keeps a rounding error from wrapping a value just above 1 round
  // to 0.
  auto toFract = [](double x) { return UInt16(std::lround(std::clamp(x, 0.0, 1.0) * 65535.0)); };
  hsl->hue = toFract(hue);
  hsl->saturation = toFract(saturation);
  hsl->lightness = toFract(lightness);
}

void HSL2RGB(const HSLColor* hsl, RGBColor* rgb) {
  if (rgb == nullptr || hsl == nullptr) return;
  const double h = hsl->hue / 65535.0, s = hsl->saturation / 65535.0, l = hsl->lightness / 65535.0;
  auto toFract = [](double x) { return UInt16(std::lround(std::clamp(x, 0.0, 1.0) * 65535.0)); };
  if (s <= 0.0) {
    rgb->red = rgb->green = rgb->blue = toFract(l);
    return;
  }
  // q is the highest channel value and p the lowest. Full saturation at lightness 0.5 gives q = 1
  // and p = 0.
  const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
  const double p = 2.0 * l - q;
  // One channel as a function of its place on the circle: it rises from p to q over a sixth, stays
  // at q until a half, falls until two thirds and then stays at p.
  auto channel = [p, q](double t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
  };
  // The three channels read the same curve a third of a circle apart. With hue 0, red reads it at
  // 1/3 and gets q, while green at 0 and blue at 2/3 get p. A hue of 65535 is a full turn and
  // gives the same as 0.
  rgb->red = toFract(channel(h + 1.0 / 3.0));
  rgb->green = toFract(channel(h));
  rgb->blue = toFract(channel(h - 1.0 / 3.0));
}
