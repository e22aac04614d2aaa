/*
 * Draws the log icon and turns a click into one run of the log menu. Both need a bound scene,
 * which the click hands to a helper that lives only for that click.
 */
#include "panels/toolbar/TLogPopup.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "panels/toolbar/TLogPopupHelper.h"
#include "find/TSelectionItem.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

TLogPopup::TLogPopup(LStream* stream) : LPane(stream) {}

TLogPopup::~TLogPopup() = default;

Rect TLogPopup::IconRect(const Rect& frame, SInt32 iconWidth, SInt32 iconHeight) {
  Rect icon;
  icon.left = frame.left;
  icon.right = SInt16(frame.left + iconWidth);
  // An 18-high icon in a frame from 10 to 32 starts at 10 + (22 - 18) / 2 = 12; in a frame from 10
  // to 23 it starts at 10 + (-5 / 2) = 8, above the frame.
  icon.top = SInt16(frame.top + (frame.bottom - frame.top - iconHeight) / 2);
  icon.bottom = SInt16(icon.top + iconHeight);
  return icon;
}

void TLogPopup::DrawSelf() {
  if (fScene == nullptr) return;
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  const TUITexture* texture = TSelectionItem::GetLogTexture();
  if (texture == nullptr) return;
  const Rect icon = IconRect(frame, texture->GetWidth(), texture->GetHeight());
  StPaneGLOrigin origin(this);
  gGDI.PenNormal();
  texture->Draw(FRect(icon), 1.0);
}

void TLogPopup::ClickSelf(const SMouseDownEvent&) {
  if (fScene == nullptr) return;
  Rect frame;
  CalcLocalFrameRect(frame);
  auto* helper = new TLogPopupHelper(fScene);
  helper->ShowAndTrack(this, Point{frame.top, frame.left});
  delete helper;
}
