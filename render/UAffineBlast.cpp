#include "render/UAffineBlast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

struct Edge {
  FPoint a, b;
};

int ChannelMax(int depth, bool is565, int channel) {
  if (depth == 32) return 0xFF;
  return is565 && channel == 1 ? 0x3F : 0x1F;
}

// Each channel t + s x factor (16.16, at most 1.0), capped at the channel's maximum.
unsigned long AddPixel(unsigned long t, unsigned long s, long factor, int depth, bool is565) {
  const unsigned long f = static_cast<unsigned long>(std::min<long>(factor, 65536));
  const int shifts32[3] = {16, 8, 0}, shifts565[3] = {11, 5, 0}, shifts555[3] = {10, 5, 0};
  const int* shifts = depth == 32 ? shifts32 : is565 ? shifts565 : shifts555;
  unsigned long out = 0;
  for (int c = 0; c < 3; ++c) {
    const unsigned long max = static_cast<unsigned long>(ChannelMax(depth, is565, c));
    const unsigned long sum = ((t >> shifts[c]) & max) + ((((s >> shifts[c]) & max) * f) >> 16);
    out |= std::min(sum, max) << shifts[c];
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

}  // namespace

void AffineBlastFromRect(PixMapHandle source, PixMapHandle destination, FPoint const& s1, FPoint const& s2,
                         FPoint const& s3, FPoint const& d1, FPoint const& d2, FPoint const& d3, unsigned long key,
                         short mode, long factor, bool triangleOnly) {
  if (source == nullptr || destination == nullptr || *source == nullptr || *destination == nullptr) return;
  const PixMap& src = **source;
  const PixMap& dst = **destination;
  if (src.baseAddr == nullptr || dst.baseAddr == nullptr || src.pixelSize != dst.pixelSize) return;
  const int depth = dst.pixelSize;
  const int code = mode + depth;
  constexpr int kValid[] = {108, 116, 132, 208, 216, 232, 408, 416, 432, 516, 532};
  if (std::find(std::begin(kValid), std::end(kValid), code) == std::end(kValid)) return;
  const int bytes = depth / 8;
  const bool is565 = dst.pixelFormat == kPixelFormat565;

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

  const Edge all[5] = {{d1, d2}, {d1, d3}, {d3, d4}, {d2, d4}, {d2, d3}};
  const int used[2][3] = {{0, 1, 2}, {0, 1, 4}};
  const long srcRowBytes = src.rowBytes & 0x3FFF, dstRowBytes = dst.rowBytes & 0x3FFF;
  const Rect& sb = src.bounds;
  const UInt8* srcBase = reinterpret_cast<const UInt8*>(src.baseAddr);
  const UInt8* srcEnd = srcBase + long(sb.bottom - sb.top) * srcRowBytes;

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
    for (long c = c0; c < c1 && c < db.right - db.left; ++c, out += bytes, sx += dx, sy += dy) {
      const long srow = (sy >> 16) - sb.top, scol = (sx >> 16) - sb.left;
      if (srow < 0 || scol < 0 || scol >= sb.right - sb.left) continue;
      const UInt8* in = srcBase + srow * srcRowBytes + scol * bytes;
      if (in < srcBase || in + bytes > srcEnd) continue;
      const unsigned long s = ReadPixel(in, bytes);
      const unsigned long mask = bytes == 4 ? 0xFFFFFFFFul : bytes == 2 ? 0xFFFFul : 0xFFul;
      switch (code) {
        case 108: case 116: case 132:
          WritePixel(out, bytes, s);
          break;
        case 208: case 216: case 232: case 408:
          if (s != (key & mask)) WritePixel(out, bytes, s);
          break;
        case 416: case 432:
          if (s != (key & mask)) WritePixel(out, bytes, AddPixel(ReadPixel(out, bytes), s, factor, depth, is565));
          break;
        case 516: {
          unsigned short p = static_cast<unsigned short>(s);
          DimDown16(factor, p, dst.pixelFormat);
          WritePixel(out, bytes, p);
          break;
        }
        case 532: {
          unsigned long p = s;
          DimDown32(factor, p);
          WritePixel(out, bytes, p);
          break;
        }
        default:
          break;
      }
    }
  }
}
