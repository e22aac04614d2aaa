#include "ui/browser/UDataBrowserCheckbox.h"

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"

void UDataBrowserCheckbox::DrawCheckbox(const FRect& rect, bool on, UInt16 state) {
  constexpr float kBox = 12.0f;  // the theme's small check box
  const bool enabled = (state & UThemeDrawing::kThemeStateInactive) == 0;
  const bool pressed = (state & UThemeDrawing::kThemeStatePressed) != 0;
  const float top = rect.top + (rect.bottom - rect.top - kBox) / 2.0f;
  const FRect box(top, rect.left, top + kBox, rect.left + kBox);
  UControlAppearance::DrawFace(box, enabled, pressed, false);
  if (!on) return;
  // The check, as two strokes.
  UControlAppearance::SetTextStyle(enabled);
  gGDI.PenSize(FPoint(2.0f, 2.0f));
  gGDI.MoveTo(FPoint(box.top + 6.0f, box.left + 2.5f));
  gGDI.LineTo(FPoint(box.bottom - 2.5f, box.left + 5.0f));
  gGDI.LineTo(FPoint(box.top + 2.5f, box.right - 2.0f));
  gGDI.PenSize(FPoint(1.0f, 1.0f));
}
