/*
 * Works on a world through its pixel map: reads the bounds, swaps the rows in place, or copies the
 * pixels to an image that becomes a picture.
 */
#include "render/UGWorldUtilities.h"

#include <algorithm>
#include <vector>

#include "foundation/files/UPicture.h"
#include "foundation/geometry/QDRect.h"
#include "platform/Image.h"
#include "platform/QuickDraw.h"

void UGWorldUtilities::GetGWorldRect(OpaqueGrafPtr* world, QDRect& bounds) {
  // Cleared first, so the early return leaves an empty rectangle.
  bounds = QDRect();
  PixMapHandle pixMap = GetGWorldPixMap(world);
  if (pixMap == nullptr) return;
  Rect r;
  GetPixBounds(pixMap, &r);
  bounds = QDRect(r.top, r.left, r.bottom, r.right);
}

void UGWorldUtilities::FlipGWorldVertically(OpaqueGrafPtr* world) {
  PixMapHandle pixMap = GetGWorldPixMap(world);
  if (pixMap == nullptr || GetPixBaseAddr(pixMap) == nullptr) return;
  Rect r;
  GetPixBounds(pixMap, &r);
  const long rowBytes = GetPixRowBytes(pixMap);
  auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pixMap));
  // Rows are swapped from the outside in: of five rows, 0 and 4 then 1 and 3 change places, and
  // row 2 stays. An empty world gives bottom -1 and no swap.
  for (long top = 0, bottom = r.bottom - r.top - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(base + top * rowBytes, base + (top + 1) * rowBytes, base + bottom * rowBytes);
  }
}

Picture** UGWorldUtilities::PictureFromGWorld(OpaqueGrafPtr* world) {
  RGBAImage image;
  if (!PixMapToRGBAImage(GetGWorldPixMap(world), image)) return nullptr;
  return UPicture::NewPictureFromImage(image);
}
