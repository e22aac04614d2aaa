#include "foundation/geometry/ERect.h"

#include <algorithm>

bool ERect::Intersects(ERect const& other) const {
  return std::max(top, other.top) < std::min(bottom, other.bottom) &&
         std::max(left, other.left) < std::min(right, other.right);
}
