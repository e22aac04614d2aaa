/*
 * Works out where text rows, blocks and their corners stand, keeping no state between calls. Row
 * widths must be set first: PlaceInfoRows turns them into offsets, BlockSize measures the rows so
 * placed, and BesidePointer, TextureRect and TurnedCorners take a size of that form. BesidePointer
 * writes out the same rotation that Turn applies, so the two must change together.
 */
#include "selection/THUDLayout.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"

namespace {

// Pixels between the pointer's line and the block, and the corner block's left margin.
constexpr double kBlockGap = 10.0;
// Pixels kept between the fixed dome block and the cursor it moves away from.
constexpr double kCursorClearance = 5.0;

}  // namespace

FRect THUDLayout::PlaceBlock(FPoint reference, bool corner, double lineHeight, double titleColumn, double width,
                             double height, const FRect& extent) {
  if (corner)
    return FRect(float(lineHeight), float(kBlockGap), float(lineHeight + height), float(kBlockGap + width));
  // Reference (100, 200), line height 15 and title column 60 give top 125 and left 140. With a
  // block 100 wide in an extent ending at 230, 240 passes 220, so left becomes 120.
  double top = std::trunc(double(reference.v) + lineHeight + kBlockGap);
  double left = std::trunc(double(reference.h) - titleColumn);
  // A gap kept from the bottom and right edges too, so that no row or column touches the
  // window's edge.
  if (top + height > extent.bottom - kBlockGap) top = std::max(kBlockGap, double(extent.bottom) - kBlockGap - height);
  if (left + width > extent.right - kBlockGap) left = double(extent.right) - kBlockGap - width;
  // Tested last so that the left edge wins: a block wider than the extent keeps the start of its
  // rows in view.
  if (left < extent.left) left = extent.left;
  return FRect(float(top), float(left), float(top + height), float(left + width));
}

FPoint THUDLayout::BlockSize(const std::vector<THUDDrawItem>& rows, double lineHeight) {
  if (rows.empty()) return FPoint();
  // Seeded from the first row, not from 0, so rows that all start away from the origin add no
  // empty margin.
  double top = rows.front().v, left = rows.front().h, bottom = top, right = left;
  for (const THUDDrawItem& row : rows) {
    top = std::min(top, double(row.v));
    left = std::min(left, double(row.h));
    bottom = std::max(bottom, double(row.v) + lineHeight);
    right = std::max(right, double(row.h) + double(row.width));
  }
  return FPoint(float(bottom - top), float(right - left));
}

FPoint THUDLayout::Turn(FPoint offset, double angle) {
  const double s = std::sin(angle), c = std::cos(angle);
  // At a quarter turn (s = 1, c = 0) the offset (0, 10) becomes (10, 0): the text reads downward.
  return FPoint(float(offset.v * c + offset.h * s), float(offset.h * c - offset.v * s));
}

FPoint THUDLayout::BesidePointer(FPoint pointer, double angle, double lineHeight, double cursorHalf, FPoint size,
                                 FPoint geometryCentre, bool& flipped) {
  const double s = std::sin(angle), c = std::cos(angle);
  const double d = lineHeight + cursorHalf + size.v / 2.0;
  // No corner lies farther than this from the block's centre at any angle, so the test below needs
  // no turned corners.
  const double halfDiagonal = std::hypot(size.v / 2.0, size.h / 2.0);
  // The block's centre when it stands below the pointer as the text reads.
  const double testV = pointer.v + d * c + size.h / 2.0 * s;
  const double testH = pointer.h - d * s + size.h / 2.0 * c;
  const double fromCentre = std::hypot(testV - geometryCentre.v, testH - geometryCentre.h);
  flipped = fromCentre + halfDiagonal > geometryCentre.h;
  const double sign = flipped ? -1.0 : 1.0;
  // The block is turned about its centre, so the centre is set d away along the turned down
  // direction, and half the unturned size then leads to the corner.
  return FPoint(float(pointer.v - size.v / 2.0 + sign * d * c), float(pointer.h - size.h / 2.0 - sign * d * s));
}

double THUDLayout::FixedBlockShift(const FRect& block, FPoint pointer, double cursorHalf) {
  const bool inside = block.top - cursorHalf <= pointer.v && pointer.v < block.bottom + cursorHalf &&
                      block.left - cursorHalf <= pointer.h && pointer.h < block.right + cursorHalf;
  if (!inside) return 0.0;
  const double width = double(block.right) - block.left;
  const double centreH = (double(block.left) + block.right) / 2.0;
  const double dh = centreH - pointer.h;
  // A block from 100 to 200 with the pointer at 130 and a half cursor of 8 gives 8 + 50 + 5 - 20 =
  // 43, returned as -43. Moved 43 pixels right, its left edge stands at 143, clear of the pointer
  // by 8 + 5.
  const double shift = cursorHalf + width / 2.0 + kCursorClearance - std::fabs(dh);
  return dh >= 0.0 ? -shift : shift;
}

long THUDLayout::OffscreenSide(const FRect& extent) {
  const double smaller = std::min(double(extent.right) - extent.left, double(extent.bottom) - extent.top);
  // An inverted extent is held at 0, since a negative half would become a huge number in the
  // unsigned cast. An extent of 1920 x 1080 gives 540, hence a side of 1024.
  const long half = long(std::trunc(std::max(smaller, 0.0) / 2.0));
  return long(GetNextPowerOf2((unsigned long)half, true));
}

FRect THUDLayout::TextureRect(long side, FPoint size) {
  // The side is a divisor and must not be 0. Side 256 and size (64, 128) give top 0.375 and left
  // 0.25.
  const double n = double(side);
  const float top = float((n / 2.0 - size.v / 2.0) / n);
  const float left = float((n / 2.0 - size.h / 2.0) / n);
  return FRect(top, left, 1.0f - top, 1.0f - left);
}

void THUDLayout::TurnedCorners(FPoint centre, FPoint size, double angle, FPoint corners[4]) {
  const float hv = size.v / 2.0f, hh = size.h / 2.0f;
  // The same order as the corner numbers of CornerPoint.
  const FPoint offsets[4] = {FPoint(-hv, -hh), FPoint(-hv, hh), FPoint(hv, -hh), FPoint(hv, hh)};
  for (int i = 0; i < 4; ++i) corners[i] = centre + Turn(offsets[i], angle);
}

void THUDLayout::PlaceInfoRows(std::vector<THUDDrawItem>& rows, const std::vector<bool>& joinNext,
                               double lineHeight) {
  float v = 0.0f, h = 0.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].v = v;
    rows[i].h = h;
    // Rows beyond the end of joinNext count as not joined. Widths 50, 30, 40 with only the first
    // joined, at line height 15, give (0, 0), (0, 50), (15, 0).
    if (i < joinNext.size() && joinNext[i]) {
      h += rows[i].width;
    } else {
      v += float(lineHeight);
      h = 0.0f;
    }
  }
}

bool THUDLayout::JoinsNextRow(unsigned long type, unsigned long group) {
  return group == 7 && (type == 6401 || type == 6402);
}

FPoint THUDLayout::CornerPoint(const FRect& rect, short corner) {
  corner = std::clamp<short>(corner, 0, 3);
  switch (corner) {
    case 0: return FPoint(rect.top, rect.left);
    case 1: return FPoint(rect.top, rect.right);
    case 2: return FPoint(rect.bottom, rect.left);
    default: return FPoint(rect.bottom, rect.right);
  }
}
