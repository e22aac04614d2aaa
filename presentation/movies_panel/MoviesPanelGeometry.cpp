#include "presentation/movies_panel/MoviesPanelGeometry.h"

#include <algorithm>

namespace movies_panel {

SInt16 ValueColumnWidth(SInt32 browserWidth) {
  return SInt16(std::clamp<SInt32>(browserWidth - kLabelColumnWidth, kMinColumnWidth, kMaxColumnWidth));
}

FRect SliderRect(const FRect& cell) {
  FRect slider = cell;
  slider.top += kSliderTopInset;
  if (cell.right - cell.left > kSliderMaxWidth) slider.right = slider.left + kSliderMaxWidth;
  return slider;
}

void TrackFor(const FRect& slider, const FRect& row, float pointerV, float& left, float& right) {
  float away = 0.0f;
  if (pointerV > row.bottom) away = pointerV - row.bottom;
  else if (pointerV < row.top) away = row.top - pointerV;
  left = slider.left - away;
  right = slider.right + away;
}

double ValueAt(float h, float left, float right) {
  if (h <= left || right <= left) return 0.0;
  if (h >= right) return 1.0;
  return double(h - left) / double(right - left);
}

}  // namespace movies_panel
