/*
 * Draws a check box from the control face and, when it is on, two pen strokes. DrawCentredCheckbox
 * only works out a new left edge and leaves the rest to DrawCheckbox.
 */
#include "ui/browser/UDataBrowserCheckbox.h"

#include <cmath>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"

void UDataBrowserCheckbox::DrawCheckbox(const FRect& rect, bool on, UInt16 state) {
  // The state is tested bit by bit, so inactive and pressed can be combined.
  const bool enabled = (state & UThemeDrawing::kThemeStateInactive) == 0;
  const bool pressed = (state & UThemeDrawing::kThemeStatePressed) != 0;
  const float top = rect.top + (rect.bottom - rect.top - kBoxSize) / 2.0f;
  const FRect box(top, rect.left, top + kBoxSize, rect.left + kBoxSize);
  UControlAppearance::DrawFace(box, enabled, pressed, false);
  if (!on) return;
  // The check, as two strokes.
  UControlAppearance::SetTextStyle(enabled);
  gGDI.PenSize(FPoint(2.0f, 2.0f));
  gGDI.MoveTo(FPoint(box.top + 6.0f, box.left + 2.5f));
  gGDI.LineTo(FPoint(box.bottom - 2.5f, box.left + 5.0f));
  gGDI.LineTo(FPoint(box.top + 2.5f, box.right - 2.0f));
  // The pen belongs to the shared gGDI, so its size goes back to 1.
  gGDI.PenSize(FPoint(1.0f, 1.0f));
}

void UDataBrowserCheckbox::DrawCentredCheckbox(const FRect& rect, bool on, UInt16 state) {
  // In a column 31 wide, 9.5 is rounded down to 9.
  const float left = rect.left + std::floor((rect.right - rect.left - kBoxSize) / 2.0f);
  DrawCheckbox(FRect(rect.top, left, rect.bottom, rect.right), on, state);
}
