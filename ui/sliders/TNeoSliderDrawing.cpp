#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

constexpr RGBColor kBackground{0xEEEE, 0xEEEE, 0xEEEE};  // the dialogs' face
constexpr RGBColor kTick{0x7777, 0x7777, 0x7777};
constexpr RGBColor kGrooveFrame{0x5555, 0x5555, 0x5555};
constexpr RGBColor kGrooveFill{0xBBBB, 0xBBBB, 0xC4C4};
constexpr RGBColor kDisabledGrooveFrame{0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kDisabledGrooveFill{0xDDDD, 0xDDDD, 0xDDDD};
constexpr RGBColor kOurBackground{0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

constexpr SInt16 kMiniTrackImage = 51;
constexpr SInt16 kMiniThumbImage = 52;
constexpr float kMiniTrackCap = 10.0f;  // pixels of each end cap of the mini track

// The interface picture that item of string list 10174 names, read once.
void LoadOnce(TUITexture& texture, SInt16 item) {
  if (!texture.IsLoaded()) texture.Load(LStr255(TUITexture::kInterfaceStrings, item));
}

// A picture made of three parts side by side, each a third of its width: the first drawn as a
// cap `cap` pixels wide at the left end of rect, the third as a cap at the right end, the
// middle stretched between.
void DrawThreeParts(const TUITexture& texture, const FRect& rect, float cap) {
  const float width = float(texture.GetWidth()), height = float(texture.GetHeight());
  if (width <= 0.0f) return;
  const float c = std::min(cap, (rect.right - rect.left) / 2.0f);
  const float xs[4] = {rect.left, rect.left + c, rect.right - c, rect.right};
  for (int part = 0; part < 3; ++part) {
    const FRect source(0.0f, width * float(part) / 3.0f, height, width * float(part + 1) / 3.0f);
    texture.DrawScaled(FRect(rect.top, xs[part], rect.bottom, xs[part + 1]), source, 1.0);
  }
}

FRect ToFRect(const Rect& r) { return FRect(r.top, r.left, r.bottom, r.right); }

// "+" centred in the knob: the value lies beyond the end of the track.
void DrawPlus(const Rect& knob) {
  const LStr255 plus("+");
  const float top = knob.top + (knob.bottom - knob.top - UControlAppearance::kLineHeight) / 2.0f - 2.0f;
  UControlAppearance::DrawText(FRect(top, knob.left, knob.bottom, knob.right), plus, 1, true);
}

}  // namespace

void TNeoSlider::DrawNow() {
  Refresh();
  UpdatePort();
}

void TNeoSlider::EnableSelf() {
  if (fLeftField != nullptr) fLeftField->Enable();
  if (fRightField != nullptr) fRightField->Enable();
  DrawNow();
}

void TNeoSlider::DisableSelf() {
  if (fLeftField != nullptr) fLeftField->Disable();
  if (fRightField != nullptr) fRightField->Disable();
  DrawNow();
}

void TNeoSlider::EraseRect(const FRect& rect) {
  if (TThemeManager::OverrideBackground()) {
    const Rect area{SInt16(rect.top), SInt16(rect.left), SInt16(rect.bottom), SInt16(rect.right)};
    TThemeManager::SetBackground(&area);
    return;
  }
  gGDI.RGBForeColor(&kBackground);
  gGDI.PaintRect(rect);
}

void TNeoSlider::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  if (!TNeoSlider::SingleKnobTexture().IsLoaded()) LoadTextures();
  // Plain blending over whatever state the drawer was left in (the sky's additive one).
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparent);
  gGDI.PenNormal();
  Rect frame;
  CalcLocalFrameRect(frame);
  EraseRect(ToFRect(frame));
  DrawTrackAndThumbs(fLeftValue, fRightValue, false);
  DrawTicks();
}

void TNeoSlider::DrawTrackAndThumbs(double left, double right, bool unused) {
  DrawTrackAndThumbsUsingSystem(left, right, unused);
}

void TNeoSlider::DrawTrackAndThumbsUsingSystem(double left, double right, bool) {
  double shown = right;
  if (fUnbounded) ConstrainDouble_tToRange(shown, fMinimum, fMaximum);
  Rect frame;
  CalcLocalFrameRect(frame);
  const bool enabled = IsEnabled();
  // The groove: a medium slider's track, the frame less a pixel at each end, centred on the
  // knobs' bodies.
  const float grooveTop = frame.top + 6.0f;
  const FRect groove(grooveTop, frame.left + 1.0f, grooveTop + 5.0f, frame.right - 1.0f);
  gGDI.RGBForeColor(enabled ? &kGrooveFill : &kDisabledGrooveFill);
  gGDI.PaintRect(groove);
  gGDI.RGBForeColor(enabled ? &kGrooveFrame : &kDisabledGrooveFrame);
  gGDI.FrameRect(groove);
  Rect knob;
  if (fHasLeftKnob && fHasRightKnob) {
    DrawLeftKnob(left);
    DrawRightKnob(shown);
    GetRightKnobRect(shown, knob);
  } else {
    // One knob: the theme's thumb at the value's place in the range (NaN in the middle).
    const double fraction = RangeToNormal(shown, fMinimum, fMaximum);
    DrawRightKnob(fMinimum + fraction * (fMaximum - fMinimum));
    GetRightKnobRect(fMinimum + fraction * (fMaximum - fMinimum), knob);
  }
  if (right > fMaximum) DrawPlus(knob);
}

void TNeoSlider::DrawTrackAndThumbsOurWay(double left, double right, bool) {
  Rect frame;
  CalcLocalFrameRect(frame);
  EraseRect(ToFRect(frame));
  const RGBColor dark = IsEnabled() && IsActive() ? RGBColor{0x2222, 0x2222, 0x2222} : RGBColor{0x7777, 0x7777, 0x7777};
  const float l = frame.left + 1.0f, r = frame.right - 2.0f;
  const float top = frame.top + 8.0f, bottom = frame.top + 14.0f;
  // A bevelled groove: dark above and left, white below and right, background between.
  gGDI.RGBForeColor(&kOurBackground);
  gGDI.PaintRect(FRect(top + 1.0f, l + 1.0f, bottom - 1.0f, r - 1.0f));
  gGDI.RGBForeColor(&dark);
  gGDI.MoveTo(FPoint(top, l));
  gGDI.LineTo(FPoint(top, r));
  gGDI.MoveTo(FPoint(top, l));
  gGDI.LineTo(FPoint(bottom, l));
  gGDI.RGBForeColor(&kWhite);
  gGDI.MoveTo(FPoint(bottom, l + 1.0f));
  gGDI.LineTo(FPoint(bottom, r));
  gGDI.LineTo(FPoint(top + 1.0f, r));
  if (fHasRightKnob) DrawRightKnob(right);
  if (fHasLeftKnob) DrawLeftKnob(left);
}

void TNeoSlider::DrawLeftKnob(double value) const {
  Rect knob;
  GetLeftKnobRect(value, knob);
  LeftKnobTexture().Draw(ToFRect(knob), 1.0);
}

void TNeoSlider::DrawRightKnob(double value) const {
  Rect knob;
  GetRightKnobRect(value, knob);
  const TUITexture& texture =
      fHasLeftKnob ? RightKnobTexture() : (fTickCount > 0 ? SinglePointyKnobTexture() : SingleKnobTexture());
  texture.Draw(ToFRect(knob), 1.0);
}

void TNeoSlider::DrawTicks() {
  Rect frame;
  CalcLocalFrameRect(frame);
  for (SInt32 x : GetTickPositions()) DrawTick(Point{SInt16(frame.bottom - 5), SInt16(x)});
}

void TNeoSlider::DrawTick(Point where) {
  gGDI.RGBForeColor(&kTick);
  // A one-pixel column filled, so that it covers exactly its pixels.
  gGDI.PaintRect(FRect(where.v, where.h, where.v + 5.0f, where.h + 1.0f));
}

SInt32 TNeoSlider::MiniThumbLeft(const Rect& cell, double fraction, SInt32 thumbWidth) {
  const double half = thumbWidth / 2.0;
  return SInt32(std::trunc(cell.left + half + (cell.right - cell.left - 2.0 * half) * fraction - half));
}

void TNeoSlider::DrawMiniSlider(const Rect* cell, double fraction) {
  static TUITexture sMiniTrackTexture;
  static TUITexture sMiniThumbTexture;
  if (cell == nullptr) return;
  LoadOnce(sMiniTrackTexture, kMiniTrackImage);
  DrawThreeParts(sMiniTrackTexture, ToFRect(*cell), kMiniTrackCap);
  LoadOnce(sMiniThumbTexture, kMiniThumbImage);
  const SInt32 width = sMiniThumbTexture.GetWidth();
  const SInt32 left = MiniThumbLeft(*cell, fraction, width);
  const FRect thumb(cell->top, float(left), float(cell->top + sMiniThumbTexture.GetHeight()), float(left + width));
  sMiniThumbTexture.Draw(thumb, 1.0);
}
