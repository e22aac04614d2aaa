#pragma once
// THUDLayout: the geometry of the heads-up text blocks, apart from their drawing so that it
// can be checked without a GL context. Window points are FPoint (vertical, horizontal
// pixels, vertical growing downward); angles are radians.
//
// A dome block is laid out upright, then turned by the dome's text angle a at its place:
// with s = sin a and c = cos a the text's down direction is (c, -s) and its reading
// direction (s, c); an offset (dv, dh) turned by the angle is (dv c + dh s, dh c - dv s).

#include <vector>

#include "foundation/geometry/FRect.h"
#include "selection/THUDDrawItem.h"

class THUDLayout {
 public:
  // ---- the heads-up block of a desktop view
  // The block of a title column titleColumn wide, width x height pixels, for the reference
  // point (the pointer), placed in the extent. In the corner: at (lineHeight, 10). Beside
  // the pointer: its top lineHeight + 10 below the reference point and its value column
  // starting under it (both truncated to whole pixels); then moved up to end at the
  // extent's bottom (but its top at 10 or more), left to end at the extent's right, and
  // right to start at the extent's left, in that order.
  static FRect PlaceBlock(FPoint reference, bool corner, double lineHeight, double titleColumn, double width,
                          double height, const FRect& extent);

  // ---- dome blocks
  // (height, width) of the union of the rows' rectangles, each from (v, h) to
  // (v + lineHeight, h + width); (0, 0) without rows.
  static FPoint BlockSize(const std::vector<THUDDrawItem>& rows, double lineHeight);
  // The offset turned by the angle.
  static FPoint Turn(FPoint offset, double angle);
  // The top-left corner (before turning) of a block of the size beside the pointer, whose
  // cursor has the half size: below the pointer as the text reads when the block then
  // stays inside the dome (radius: the geometry centre's horizontal coordinate), else above
  // it, towards the dome's centre. flipped tells which.
  static FPoint BesidePointer(FPoint pointer, double angle, double lineHeight, double cursorHalf, FPoint size,
                              FPoint geometryCentre, bool& flipped);
  // How far (pixels, at the dome-fixed projector's scale) the fixed block must move so that
  // it clears a pointer inside it grown by the cursor's half size: negative when the block
  // lies right of or level with the pointer (its longitude decreases), positive when it lies
  // left of it; 0 when the pointer is outside the grown block.
  static double FixedBlockShift(const FRect& block, FPoint pointer, double cursorHalf);
  // The side of the square texture the rows are rendered into: the power of two at or above
  // half the smaller side of the extent (the half side truncated).
  static long OffscreenSide(const FRect& extent);
  // The part of that texture the block fills, centred: top, left, bottom, right as
  // fractions of the side.
  static FRect TextureRect(long side, FPoint size);
  // The block's four corners turned by the angle about its centre: top-left, top-right,
  // bottom-left, bottom-right.
  static void TurnedCorners(FPoint centre, FPoint size, double angle, FPoint corners[4]);
  // Places rows whose widths are set: the first at (0, 0); a row flagged in joinNext has
  // the next row follow it on its line (at h = its width), any other starts a new line
  // lineHeight lower.
  static void PlaceInfoRows(std::vector<THUDDrawItem>& rows, const std::vector<bool>& joinNext, double lineHeight);
  // Whether a row of the type and group keeps the next row on its line: the scene's
  // altitude and right-ascension rows (6401, 6402 of group 7).
  static bool JoinsNextRow(unsigned long type, unsigned long group);
  // A corner number held in 0 (top-left) to 3 (bottom-right), and that corner of the rect.
  static FPoint CornerPoint(const FRect& rect, short corner);
};
