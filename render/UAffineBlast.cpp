#include "render/UAffineBlast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/TPixelInterpolatorFloat.h"
#include "render/UPixelDimmers.h"

TMatrixFloat3By3For2DGraphics::TMatrixFloat3By3For2DGraphics(FPoint const& a, FPoint const& b, FPoint const& c,
                                                             FPoint const& A, FPoint const& B, FPoint const& C) {
  const double av = a.v, ah = a.h, bv = b.v, bh = b.h, cv = c.v, ch = c.h;
  const double D = av * (ch - bh) + ah * (bv - cv) + bh * cv - bv * ch;
  if (std::fabs(D) < 1e-12) return;
  const double r = 1.0 / D;
  const auto row = [&](double Ax, double Bx, double Cx, double* out) {
    out[0] = r * ((bv - cv) * Ax + (cv - av) * Bx + (av - bv) * Cx);
    out[1] = r * ((ch - bh) * Ax + (ah - ch) * Bx + (bh - ah) * Cx);
    out[2] = r * ((bh * cv - bv * ch) * Ax + (ch * av - ah * cv) * Bx + (ah * bv - bh * av) * Cx);
  };
  row(A.h, B.h, C.h, m);
  row(A.v, B.v, C.v, m + 3);
  fUsable = std::all_of(m, m + 6, [](double x) { return x >= -32000.0 && x <= 32000.0; });
}

namespace {

bool sInterpolatedBlits = false;

struct Edge {
  FPoint a, b;
};

// The bit positions and maxima of the three colour channels (red, green, blue) of a depth.
struct Channels {
  int shift[3];
  unsigned long max[3];
  unsigned long Get(unsigned long pixel, int c) const { return (pixel >> shift[c]) & max[c]; }
};

Channels ChannelsOf(int depth, bool is565) {
  if (depth == 32) return {{16, 8, 0}, {0xFF, 0xFF, 0xFF}};
  if (is565) return {{11, 5, 0}, {0x1F, 0x3F, 0x1F}};
  return {{10, 5, 0}, {0x1F, 0x1F, 0x1F}};
}

// Each channel t + s x factor (16.16, at most 1.0), capped at the channel's maximum.
unsigned long AddPixel(unsigned long t, unsigned long s, long factor, const Channels& ch) {
  const unsigned long f = static_cast<unsigned long>(std::clamp<long>(factor, 0, 65536));
  unsigned long out = 0;
  for (int c = 0; c < 3; ++c) out |= std::min(ch.Get(t, c) + ((ch.Get(s, c) * f) >> 16), ch.max[c]) << ch.shift[c];
  return out;
}

// The tint rule: each source channel scaled by the factor (when it is at most 1.0), then
// max(c, T) + min(c, T) / 4, capped; the top byte or bit cleared.
unsigned long TintPixel(unsigned long s, unsigned long tint, long factor, const Channels& ch) {
  unsigned long out = 0;
  for (int c = 0; c < 3; ++c) {
    unsigned long v = ch.Get(s, c);
    if (factor <= 65536) v = (v * static_cast<unsigned long>(std::max<long>(factor, 0))) >> 16;
    const unsigned long t = ch.Get(tint, c);
    out |= std::min(std::max(v, t) + (std::min(v, t) >> 2), ch.max[c]) << ch.shift[c];
  }
  return out;
}

unsigned long ReadPixel(const UInt8* p, int bytes) {
  if (bytes == 4) {
    UInt32 v;
    std::memcpy(&v, p, 4);
    return v;
  }
  if (bytes == 2) {
    UInt16 v;
    std::memcpy(&v, p, 2);
    return v;
  }
  return *p;
}

void WritePixel(UInt8* p, int bytes, unsigned long value) {
  if (bytes == 4) {
    const UInt32 v = static_cast<UInt32>(value);
    std::memcpy(p, &v, 4);
  } else if (bytes == 2) {
    const UInt16 v = static_cast<UInt16>(value);
    std::memcpy(p, &v, 2);
  } else {
    *p = static_cast<UInt8>(value);
  }
}

// The source buffer as the blast reads it: a pixel is read only when it lies wholly inside.
struct Source {
  const UInt8* base;
  const UInt8* end;
  long rowBytes;
  int bytes;
  const UInt8* At(long row, long column) const { return base + row * rowBytes + column * bytes; }
  bool Inside(const UInt8* p) const { return p >= base && p + bytes <= end; }
};

// The bilinear sample at the 16.16 source position (pixel centres on the half pixels), each
// channel weighted by 14-bit fractions and the 16.16 factor F; plus the destination's
// channels when add is set. A sample outside the source takes the previous one's value
// (the first one's is black).
unsigned long SmoothPixel(const Source& src, long sx, long sy, long factor, const Channels& ch, bool add,
                          unsigned long t) {
  const long ax = sx - 32768, ay = sy - 32768;
  const long ix = ax >> 16, iy = ay >> 16;
  const long column = std::max(ix, 0L);
  const long wx0 = ((ix + 1) * 65536 - ax) >> 2, wx1 = (ax - ix * 65536) >> 2;
  const long wy0 = ((iy + 1) * 65536 - ay) >> 2, wy1 = (ay - iy * 65536) >> 2;
  const long F = factor >> 4;
  const long w[4] = {(((wy0 * wx0) >> 12) * F) >> 12, (((wx1 * wy0) >> 12) * F) >> 12,
                     (((wy1 * wx0) >> 12) * F) >> 12, (((wy1 * wx1) >> 12) * F) >> 12};
  const UInt8* at[4] = {src.At(iy, column), src.At(iy, column + 1), src.At(iy + 1, column),
                        src.At(iy + 1, column + 1)};
  unsigned long p[4];
  unsigned long previous = 0;
  for (int i = 0; i < 4; ++i) {
    p[i] = src.Inside(at[i]) ? ReadPixel(at[i], src.bytes) : previous;
    previous = p[i];
  }
  unsigned long out = 0;
  for (int c = 0; c < 3; ++c) {
    long value = 0;
    for (int i = 0; i < 4; ++i) value += long(ch.Get(p[i], c)) * w[i];
    value >>= 16;
    if (add) value += long(ch.Get(t, c));
    out |= static_cast<unsigned long>(std::clamp<long>(value, 0, long(ch.max[c]))) << ch.shift[c];
  }
  return out;
}

// A dimmed (mode 500) or shaded (mode 600) pixel: the dimmer of the depth, or the tint rule.
unsigned long DimPixel(unsigned long s, long factor, unsigned long tint, int depth, unsigned long format,
                       const Channels& ch) {
  if (tint != 0) return TintPixel(s, tint, factor, ch);
  if (depth == 16) {
    unsigned short p = static_cast<unsigned short>(s);
    DimDown16(factor, p, format);
    return p;
  }
  unsigned long p = s;
  DimDown32(factor, p);
  return p;
}

}  // namespace

void SetInterpolatedBlits(bool on) { sInterpolatedBlits = on; }

bool GetInterpolatedBlits() { return sInterpolatedBlits; }

void AffineBlastFromRect(PixMapHandle source, PixMapHandle destination, FPoint const& s1, FPoint const& s2,
                         FPoint const& s3, FPoint const& d1, FPoint const& d2, FPoint const& d3, unsigned long key,
                         short mode, long factor, unsigned long replacement, unsigned long tint, bool triangleOnly) {
  if (source == nullptr || destination == nullptr || *source == nullptr || *destination == nullptr) return;
  const PixMap& src = **source;
  const PixMap& dst = **destination;
  if (src.baseAddr == nullptr || dst.baseAddr == nullptr || src.pixelSize != dst.pixelSize) return;
  const int depth = dst.pixelSize;
  const int code = mode + depth;
  constexpr int kValid[] = {108, 116, 132, 208, 216, 232, 308, 316, 332, 408, 416, 432, 516, 532, 616, 632};
  if (std::find(std::begin(kValid), std::end(kValid), code) == std::end(kValid)) return;
  const int bytes = depth / 8;
  const bool is565 = dst.pixelFormat == kPixelFormat565;
  const Channels channels = ChannelsOf(depth, is565);
  const bool smooth = sInterpolatedBlits;
  const bool smoothAdd = smooth && (code == 416 || code == 432);
  const bool smoothShade = smooth && mode == kBlastShade && tint == 0;

  // The bounding box of the parallelogram, clipped to the destination.
  const FPoint d4(d2.v + d3.v - d1.v, d2.h + d3.h - d1.h);
  const float top = std::min({d1.v, d2.v, d3.v, d4.v}), bottom = std::max({d1.v, d2.v, d3.v, d4.v}) + 0.5f;
  const float left = std::min({d1.h, d2.h, d3.h, d4.h}), right = std::max({d1.h, d2.h, d3.h, d4.h}) + 0.5f;
  const Rect& db = dst.bounds;
  const float clipTop = std::max(top, float(db.top)), clipBottom = std::min(bottom, float(db.bottom));
  const float clipLeft = std::max(left, float(db.left)), clipRight = std::min(right, float(db.right));
  if (clipTop >= clipBottom || clipLeft >= clipRight) return;

  // Destination to source; a degenerate shape takes every pixel from the centroid.
  const TMatrixFloat3By3For2DGraphics M(d1, d2, d3, s1, s2, s3);
  const float third = 0.33333334f;
  const FPoint centroid((s1.v + s2.v + s3.v) * third, (s1.h + s2.h + s3.h) * third);
  const long dx = M.fUsable ? long(float(M.m[0]) * 65536.0f) : 0;
  const long dy = M.fUsable ? long(float(M.m[3]) * 65536.0f) : 0;

  // The shade mode's brightness plane; packed bytes of 0 shade everything as the dark side.
  TPixelInterpolatorFloat plane;
  const bool darkOnly = factor == 0;
  if (mode == kBlastShade) plane.SetupForInterpolationFloat(static_cast<unsigned long>(factor), d1, d2, d3);
  const long planeStep = long(plane.fA * 65536.0);
  const long darkFactor = long(TPixelInterpolatorFloat::sDarkSideBrightness * 65536.0);

  const Edge all[5] = {{d1, d2}, {d1, d3}, {d3, d4}, {d2, d4}, {d2, d3}};
  const int used[2][3] = {{0, 1, 2}, {0, 1, 4}};
  const long dstRowBytes = dst.rowBytes & 0x3FFF;
  const Rect& sb = src.bounds;
  const UInt8* srcBase = reinterpret_cast<const UInt8*>(src.baseAddr);
  const long srcRowBytes = src.rowBytes & 0x3FFF;
  const Source buffer{srcBase, srcBase + long(sb.bottom - sb.top) * srcRowBytes, srcRowBytes, bytes};
  // 16.16 offsets of the source's first row and column.
  const long originH = long(sb.left) * 65536, originV = long(sb.top) * 65536;
  const unsigned long mask = bytes == 4 ? 0xFFFFFFFFul : bytes == 2 ? 0xFFFFul : 0xFFul;

  for (float v = clipTop; v < clipBottom; v += 1.0f) {
    const float vc = std::trunc(v) + 0.5f;
    float lo = 2000000.0f, hi = -2000000.0f;
    const auto widen = [&](const Edge& e) {
      const float dv = e.b.v - e.a.v, dh = e.b.h - e.a.h;
      if (std::fabs(dv) < 2e-6f) return;  // horizontal: no crossing of its own
      if (vc < std::min(e.a.v, e.b.v) || vc > std::max(e.a.v, e.b.v)) return;
      const float h = std::fabs(dh) < 2e-6f ? (e.a.h + e.b.h) / 2.0f : dh / dv * (vc - e.a.v) + e.a.h;
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    };
    const int* edges = used[triangleOnly ? 1 : 0];
    for (int i = 0; i < 3; ++i) widen(all[edges[i]]);
    if (!triangleOnly) widen(all[3]);
    if (lo == 2000000.0f || hi == -2000000.0f) continue;
    lo = std::clamp(lo, clipLeft, clipRight);
    hi = std::clamp(hi, clipLeft, clipRight);
    const long c0 = long(lo - float(db.left)), c1 = long(hi - float(db.left));
    if (c1 - c0 <= 0) continue;
    const long row = long(vc - float(db.top));
    if (row < 0 || row >= db.bottom - db.top) continue;
    UInt8* out = reinterpret_cast<UInt8*>(dst.baseAddr) + row * dstRowBytes + c0 * bytes;
    double hs = centroid.h, vs = centroid.v;
    if (M.fUsable) {
      hs = M.m[0] * lo + M.m[1] * vc + M.m[2];
      vs = M.m[3] * lo + M.m[4] * vc + M.m[5];
    }
    long sx = long(hs * 65536.0), sy = long(vs * 65536.0);
    long shade = darkOnly ? darkFactor : long(plane.Brightness(lo, vc) * 65536.0);
    const long shadeStep = darkOnly ? 0 : planeStep;
    for (long c = c0; c < c1 && c < db.right - db.left; ++c, out += bytes, sx += dx, sy += dy, shade += shadeStep) {
      if (smoothShade) {
        WritePixel(out, bytes, SmoothPixel(buffer, sx - originH, sy - originV, shade, channels, false, 0));
        continue;
      }
      const long srow = (sy >> 16) - sb.top, scol = (sx >> 16) - sb.left;
      if (srow < 0 || scol < 0 || scol >= sb.right - sb.left) continue;
      const UInt8* at = buffer.At(srow, scol);
      if (!buffer.Inside(at)) continue;
      const unsigned long s = ReadPixel(at, bytes);
      switch (code) {
        case 108: case 116: case 132:
          WritePixel(out, bytes, s);
          break;
        case 208: case 216: case 232: case 408:
          if (s != (key & mask)) WritePixel(out, bytes, s);
          break;
        case 308: case 316: case 332:
          if (s != (key & mask) && ReadPixel(out, bytes) == (tint & mask)) WritePixel(out, bytes, replacement);
          break;
        case 416: case 432:
          if (s == (key & mask)) break;
          WritePixel(out, bytes,
                     smoothAdd ? SmoothPixel(buffer, sx - originH, sy - originV, factor, channels, true,
                                             ReadPixel(out, bytes))
                               : AddPixel(ReadPixel(out, bytes), s, factor, channels));
          break;
        case 516: case 532:
          WritePixel(out, bytes, DimPixel(s, factor, tint, depth, dst.pixelFormat, channels));
          break;
        case 616: case 632:
          WritePixel(out, bytes, DimPixel(s, shade, tint, depth, dst.pixelFormat, channels));
          break;
        default:
          break;
      }
    }
  }
}
