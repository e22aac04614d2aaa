/*
 * Draws uncompressed 32-bit frames into a port through an affine matrix. A sequence holds its own
 * copy of the image description, source rectangle and matrix, but only a pointer to the port,
 * which must last as long as frames are drawn. DecompressSequenceBegin comes first, the two
 * setters may change the rectangle or matrix between frames, DecompressSequenceFrameS draws one
 * frame from the caller's pixels and CDSequenceEnd frees the sequence. Points are row vectors, (x,
 * y, 1) times the matrix, so the translation sits in the bottom row.
 */
#include "platform/ImageCompression.h"

#include <algorithm>
#include <cmath>
#include <new>

struct ImageSequenceRecord {
  SampleDescription description;
  CGrafPtr port = nullptr;
  // Kept as given, even where it reaches past the image; each frame clips its own copy.
  Rect sourceRect;
  // Maps points measured from the source rectangle's top left corner, not the image's, to port
  // coordinates.
  MatrixRecord matrix;
};

namespace {

// Sets m to m times by, so by acts after what m already does. The product is built in r because a
// whole row of m is needed for each element of that row.
void Multiply(MatrixRecord* m, const double by[3][3]) {
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = 0;
      for (int k = 0; k < 3; ++k) r[i][j] += m->matrix[i][k] * by[k][j];
    }
  std::copy(&r[0][0], &r[0][0] + 9, &m->matrix[0][0]);
}

bool Invert(MatrixRecord const& m, double inverse[3][3]) {
  // Affine: the last column is (0, 0, 1).
  const double a = m.matrix[0][0], b = m.matrix[0][1], c = m.matrix[1][0], d = m.matrix[1][1];
  const double tx = m.matrix[2][0], ty = m.matrix[2][1];
  const double det = a * d - b * c;
  // A matrix that flattens the image to a line or a point has no inverse; dividing by a zero
  // determinant would give infinities.
  if (std::fabs(det) < 1e-12) return false;
  inverse[0][0] = d / det, inverse[0][1] = -b / det, inverse[0][2] = 0;
  inverse[1][0] = -c / det, inverse[1][1] = a / det, inverse[1][2] = 0;
  inverse[2][0] = -(tx * inverse[0][0] + ty * inverse[1][0]);
  inverse[2][1] = -(tx * inverse[0][1] + ty * inverse[1][1]);
  inverse[2][2] = 1;
  return true;
}

}  // namespace

void SetIdentityMatrix(MatrixRecord* m) {
  if (m == nullptr) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m->matrix[i][j] = i == j ? 1.0 : 0.0;
}

void TranslateMatrix(MatrixRecord* m, double dx, double dy) {
  if (m == nullptr) return;
  const double by[3][3] = {{1, 0, 0}, {0, 1, 0}, {dx, dy, 1}};
  Multiply(m, by);
}

// Moves the centre to the origin, turns and moves back. With y growing downwards a positive angle
// turns clockwise: 90 degrees about (10, 10) takes (20, 10) to (10, 0), then (0, 10), then (10,
// 20).
void RotateMatrix(MatrixRecord* m, double degrees, double aboutX, double aboutY) {
  if (m == nullptr) return;
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  TranslateMatrix(m, -aboutX, -aboutY);
  const double by[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
  Multiply(m, by);
  TranslateMatrix(m, aboutX, aboutY);
}

void TransformPoint(MatrixRecord const* m, double& x, double& y) {
  if (m == nullptr) return;
  // Both results are worked out before x is overwritten, since ny needs the old x.
  const double nx = x * m->matrix[0][0] + y * m->matrix[1][0] + m->matrix[2][0];
  const double ny = x * m->matrix[0][1] + y * m->matrix[1][1] + m->matrix[2][1];
  x = nx;
  y = ny;
}

OSErr MakeImageDescriptionForPixMap(PixMapHandle pixMap, ImageDescriptionHandle* description) {
  if (description == nullptr) return paramErr;
  *description = nullptr;
  if (pixMap == nullptr || *pixMap == nullptr || GetPixDepth(pixMap) != 32) return paramErr;
  auto* d = new (std::nothrow) SampleDescription;
  if (d == nullptr) return memFullErr;
  Rect bounds;
  GetPixBounds(pixMap, &bounds);
  d->dataFormat = FourCC("raw ");
  d->width = SInt16(bounds.right - bounds.left);
  d->height = SInt16(bounds.bottom - bounds.top);
  d->depth = 32;
  d->rowBytes = SInt32(GetPixRowBytes(pixMap));
  *description = new (std::nothrow) SampleDescription*(d);
  if (*description == nullptr) {
    delete d;
    return memFullErr;
  }
  return noErr;
}

// Undoes the two separate allocations of MakeImageDescriptionForPixMap; DisposeHandle expects a
// different block layout and must not be used on it.
void DisposeImageDescription(ImageDescriptionHandle description) {
  if (description == nullptr) return;
  delete *description;
  delete description;
}

OSErr DecompressSequenceBegin(ImageSequence* sequence, ImageDescriptionHandle description, CGrafPtr port, GDHandle,
                              const Rect* sourceRect, MatrixRecord const* matrix, SInt16) {
  if (sequence == nullptr) return paramErr;
  *sequence = nullptr;
  if (description == nullptr || *description == nullptr || port == nullptr) return paramErr;
  if ((*description)->dataFormat != FourCC("raw ") || (*description)->depth != 32) return paramErr;
  auto* s = new (std::nothrow) ImageSequenceRecord;
  if (s == nullptr) return memFullErr;
  s->description = **description;
  s->port = port;
  // Rect's order is top, left, bottom, right, hence height before width.
  s->sourceRect = sourceRect != nullptr ? *sourceRect
                                        : Rect{0, 0, s->description.height, s->description.width};
  if (matrix != nullptr) s->matrix = *matrix;
  else SetIdentityMatrix(&s->matrix);
  *sequence = s;
  return noErr;
}

OSErr SetDSequenceSrcRect(ImageSequence sequence, const Rect* sourceRect) {
  if (sequence == nullptr || sourceRect == nullptr) return paramErr;
  sequence->sourceRect = *sourceRect;
  return noErr;
}

OSErr SetDSequenceMatrix(ImageSequence sequence, MatrixRecord const* matrix) {
  if (sequence == nullptr) return paramErr;
  if (matrix != nullptr) sequence->matrix = *matrix;
  else SetIdentityMatrix(&sequence->matrix);
  return noErr;
}

OSErr DecompressSequenceFrameS(ImageSequence sequence, const void* data, long dataSize) {
  if (sequence == nullptr || data == nullptr) return paramErr;
  const SampleDescription& d = sequence->description;
  // The buffer must hold every full row: 480 rows of 2560 bytes need 1,228,800.
  if (dataSize < long(d.rowBytes) * d.height) return paramErr;
  // The frame's source rectangle within the image.
  Rect source = sequence->sourceRect;
  source.top = std::max<SInt16>(source.top, 0), source.left = std::max<SInt16>(source.left, 0);
  source.bottom = std::min(source.bottom, d.height), source.right = std::min(source.right, d.width);
  if (source.right <= source.left || source.bottom <= source.top) return noErr;

  // The destination is the port's pixel map; a port without pixels shows nothing.
  GWorldPtr frame = nullptr;
  const Rect frameBounds{0, 0, d.height, d.width};
  // Once this succeeds, every return below has to dispose of frame.
  if (QTNewGWorldFromPtr(&frame, k32ARGBPixelFormat, &frameBounds, nullptr, nullptr, 0, const_cast<void*>(data),
                         d.rowBytes) != noErr) {
    return paramErr;
  }
  const BitMap* target = GetPortBitMapForCopyBits(sequence->port);
  if (target == nullptr || target->baseAddr == nullptr) {
    DisposeGWorld(frame);
    return noErr;
  }
  double inverse[3][3];
  if (!Invert(sequence->matrix, inverse)) {
    DisposeGWorld(frame);
    return paramErr;
  }
  // Bounding box of the transformed source rectangle, within the destination.
  double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
  const double corners[4][2] = {{double(source.left), double(source.top)},
                                {double(source.right), double(source.top)},
                                {double(source.left), double(source.bottom)},
                                {double(source.right), double(source.bottom)}};
  for (const auto& c : corners) {
    // Measured from the rectangle's corner, as the matrix expects: a source from (100, 50) to
    // (200, 100) moved by (20, 30) covers (20, 30) to (120, 80).
    double x = c[0] - source.left, y = c[1] - source.top;
    TransformPoint(&sequence->matrix, x, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  const Rect& bounds = target->bounds;
  // Rounded outwards, so that partly covered edge pixels are visited too.
  const long top = std::max<long>(long(std::floor(minY)), bounds.top);
  const long bottom = std::min<long>(long(std::ceil(maxY)), bounds.bottom);
  const long left = std::max<long>(long(std::floor(minX)), bounds.left);
  const long right = std::min<long>(long(std::ceil(maxX)), bounds.right);
  PixMapHandle framePixels = GetGWorldPixMap(frame);
  // Walks the destination pixels and looks each one up in the source, so enlarging leaves no gaps.
  // In the example above, h = 119 gives sx = 99.5 and col = 199, the last source column.
  for (long v = top; v < bottom; ++v) {
    for (long h = left; h < right; ++h) {
      // The source pixel under the destination pixel's centre.
      const double x = h + 0.5, y = v + 0.5;
      const double sx = x * inverse[0][0] + y * inverse[1][0] + inverse[2][0];
      const double sy = x * inverse[0][1] + y * inverse[1][1] + inverse[2][1];
      const long col = long(std::floor(sx)) + source.left, row = long(std::floor(sy)) + source.top;
      // A turned image doesn't fill its bounding box; pixels outside it are left as they were.
      if (col < source.left || col >= source.right || row < source.top || row >= source.bottom) continue;
      const Rect from{SInt16(row), SInt16(col), SInt16(row + 1), SInt16(col + 1)};
      const Rect to{SInt16(v), SInt16(h), SInt16(v + 1), SInt16(h + 1)};
      CopyBits(*framePixels, target, &from, &to, srcCopy, nullptr);
    }
  }
  DisposeGWorld(frame);
  return noErr;
}

// A null sequence is accepted, as delete ignores it; the port is left alone.
OSErr CDSequenceEnd(ImageSequence sequence) {
  delete sequence;
  return noErr;
}
