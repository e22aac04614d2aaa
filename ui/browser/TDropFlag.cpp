/*
 * Draws a row's triangle in two steps: first the background behind it, then the theme's triangle
 * on top. The order matters, since the background would otherwise cover the triangle.
 */
#include "ui/browser/TDropFlag.h"

#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TDataBrowser.h"

void TDropFlag::MyDisclosureEraseProc(const FRect& rect, TDataBrowserItem* item, bool active) {
  TDataBrowser* browser = item != nullptr ? item->GetDataBrowser() : nullptr;
  if (browser == nullptr) return;
  VRect band;
  if (!browser->GetLocalItemRect(item, band)) return;
  // Height comes from the whole row and width from the triangle, so the strip joins the row's
  // background above and below the triangle.
  const FRect behind(float(band.top), rect.left, float(band.bottom), rect.right);
  bool handled = false;
  if (!item->DrawItemBackground(behind, active, handled)) browser->DrawBackground(behind, item->GetRowNumber());
}

void TDropFlag::Draw(const FRect& rect, bool open, bool highlighted, TDataBrowserItem* item, LPane* pane) {
  // Without a pane the triangle is drawn as active.
  const bool active = pane == nullptr || (pane->IsActive() && pane->IsEnabled());
  MyDisclosureEraseProc(rect, item, active);
  UThemeDrawing::DrawDisclosureTriangle(rect, open, active, highlighted);
}
