#pragma once
// The measures of the movies browser that do not depend on drawing: the width of the value
// column for a browser's width, the slider's rectangle in a value cell, the track a drag
// follows (wider the farther the pointer is above or below the row) and the value it gives.

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"

namespace movies_panel {

constexpr SInt16 kLabelColumnWidth = 110;
constexpr SInt16 kMinColumnWidth = 20, kMaxColumnWidth = 500;
constexpr float kSliderMaxWidth = 150.0f, kSliderTopInset = 3.0f;

// (frame width − 110), clamped to 20..500.
SInt16 ValueColumnWidth(SInt32 browserWidth);
// The cell with its top 3 pixels down and, when wider than 150, its right at left + 150.
FRect SliderRect(const FRect& cell);
// The track: the slider's left and right, each moved out by the pointer's distance above
// the row's top or below its bottom.
void TrackFor(const FRect& slider, const FRect& row, float pointerV, float& left, float& right);
// 0 left of the track, 1 right of it, else the fraction along it.
double ValueAt(float h, float left, float right);

}  // namespace movies_panel
