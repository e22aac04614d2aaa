// The date and time display drawn: the LCD strip with its colon, the edit-text form's
// separators, and the immediate redraw of what changed while time flows.

#include "foundation/geometry/FRect.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "framework/StPaneGLOrigin.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeField.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "foundation/system/TProduct.h"
#include "ui/fields/TFieldServices.h"
#include "ui/fields/UFieldTextures.h"

namespace {

constexpr UInt32 kStateActive = 1;
constexpr UInt32 kStateInactiveUnavailable = 8;
const RGBColor kBlack{0, 0, 0};
const RGBColor kDimmed{0x7FFF, 0x7FFF, 0x7FFF};
// Colour 6 of the grey ramp: the date separators.
const RGBColor kGreyRamp6{0x7777, 0x7777, 0x7777};


}  // namespace

void TEditTimeView::DrawSelf() {
  if (IsEditTextForm()) {
    TFieldView::DrawSelf();
    return;
  }
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  const bool night = TFieldServices::Get().UsesNightTextures();
  TUITexture* left = UFieldTextures::Get(UFieldTextures::kLCDLeft);
  TUITexture* middle = UFieldTextures::Get(UFieldTextures::kLCDMiddle);
  TUITexture* right = UFieldTextures::Get(!GetHasPopup() ? UFieldTextures::kLCDRight
                                          : night       ? UFieldTextures::kLCDRightPopupNight
                                                        : UFieldTextures::kLCDRightPopup);
  if (left != nullptr && middle != nullptr && right != nullptr) {
    // The ends at their own widths, the middle stretched between them, at full height.
    const float top = frame.top, bottom = frame.bottom;
    const float leftEdge = frame.left + float(left->GetWidth());
    const float rightEdge = frame.right - float(right->GetWidth());
    left->Draw(FRect(top, frame.left, bottom, leftEdge), 1.0);
    if (rightEdge > leftEdge) middle->Draw(FRect(top, leftEdge, bottom, rightEdge), 1.0);
    right->Draw(FRect(top, rightEdge, bottom, frame.right), 1.0);
  }
  gGDI.RGBForeColor(&kBlack);
  DrawExtras();
}

// Called inside DrawSelf's origin (the view's local coordinates).
void TEditTimeView::DrawExtras() {
  if (!IsEditTextForm()) {
    if (fHourField == nullptr) return;
    TUITexture* colon = UFieldTextures::Get(TFieldServices::Get().UsesNightTextures() ? UFieldTextures::kLCDColonNight
                                                                                      : UFieldTextures::kLCDColon);
    if (colon == nullptr) return;
    // In the gap between the hour's last digit and the minute's first.
    Rect hour;
    fHourField->CalcLocalFrameRect(hour);
    const float left = float(hour.right), top = float(hour.top);
    colon->Draw(FRect(top, left, top + float(colon->GetHeight()), left + float(colon->GetWidth())), 1.0);
    return;
  }
  const bool usable = IsActive() && IsEnabled();
  const UInt32 state = usable ? kStateActive : kStateInactiveUnavailable;
  const UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  for (const Rect& r : fDateSeparatorRects) {
    if (r.right > r.left)
    {
      gGDI.RGBForeColor(&kGreyRamp6);
      gGDI.DrawThemeTextBox(intl.fDateSeparator, &r, TOstrelGDI::kThemeSystemFont, state, 0, false, 0);
    }
  }
  for (const Rect& r : fTimeSeparatorRects) {
    if (r.right > r.left)
    {
      gGDI.RGBForeColor(usable ? &kBlack : &kDimmed);
      gGDI.DrawThemeTextBox(intl.fTimeSeparator, &r, TOstrelGDI::kThemeSystemFont, state, 0, false, 0);
    }
  }
}

void TEditTimeView::ImmediatelyDrawChangedFields(bool all) {
  std::vector<TTimeField*> changedDigits;
  bool whole = all;
  if (!all) {
    for (LPane* pane : GetSubPanes()) {
      auto* field = dynamic_cast<TTimeField*>(pane);
      if (field == nullptr || !field->IsVisible() || !field->HasChangedSinceLastDraw()) continue;
      if (!field->IsLCDDigit()) {
        whole = true;
        break;
      }
      changedDigits.push_back(field);
    }
    if (!whole && changedDigits.empty()) return;
  }
  ++fDrawCounts.draws;
  // Drawn now only into a drawer that is drawing (an update, a frame, an off-screen pass);
  // otherwise the window's next update shows it.
  TOpenGLDrawer* drawer = GetViewOpenGLDrawer();
  const bool canDraw = drawer != nullptr && drawer->OpenGLAvailable() && drawer->IsDrawing();
  if (!canDraw) {
  } else if (whole) {
    // A text changed: the whole view, background first.
    ++fDrawCounts.wholeViews;
    if (FocusDraw()) {
      DrawSelf();
      for (LPane* pane : GetSubPanes()) {
        if (!pane->IsVisible()) continue;
        pane->Draw(nullptr);
        ++fDrawCounts.fieldsDrawn;
      }
    }
  } else {
    for (TTimeField* field : changedDigits) {
      field->Draw(nullptr);
      ++fDrawCounts.fieldsDrawn;
    }
  }
  // Flushed once: the window shows the view's new state at its next update.
  ++fDrawCounts.flushes;
  Rect port;
  if (LWindow* window = GetWindow(); window != nullptr && CalcPortFrameRect(port)) window->InvalPortRect(port);
}
