#include "presentation/movies_panel/TSliderMovieItem.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/UStrings.h"
#include "framework/LTrackingSource.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "presentation/movies_panel/MoviesPanelGeometry.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

double Resolve(TSliderMovieItem* item, double value) {
  return value == TSliderMovieItem::kCurrentValue ? item->GetValueScaledToOne() : value;
}

FRect TextArea(const FRect& cell) {
  const FRect slider = movies_panel::SliderRect(cell);
  return FRect(cell.top, slider.right + 2.0f, cell.bottom, cell.right);
}

}  // namespace

void TSliderMovieItem::GetDescriptionTextForValue(LStr255& text, double value) {
  value = Resolve(this, value);
  text = LStr255(long(std::lround(value * 100.0)));
  text.Append(" %");
}

void TSliderMovieItem::DrawSlider(const FRect& cell, double value) {
  const FRect slider = movies_panel::SliderRect(cell);
  const Rect rect{SInt16(slider.top), SInt16(slider.left), SInt16(slider.bottom), SInt16(slider.right)};
  TNeoSlider::DrawMiniSlider(&rect, std::clamp(value, 0.0, 1.0));
  LStr255 text;
  GetDescriptionTextForValue(text, value);
  const bool active = fDataBrowser == nullptr || fDataBrowser->IsActive();
  RGBColor ink{0, 0, 0};
  UThemeDrawing::GetListTextColour(false, active, ink);
  UThemeDrawing::DrawTextBox(text, TextArea(cell), 0, UThemeDrawing::kTruncateEnd, ink);
}

void TSliderMovieItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TMovieBrowser::kValueColumn) {
    TMovieItem::DrawItem(column, selected, rect);
    return;
  }
  DrawSlider(rect, GetValueScaledToOne());
}

bool TSliderMovieItem::TrackDrag(const FRect& cell, const std::function<Point()>& where,
                                 const std::function<bool()>& stillDown, const std::function<void()>& waitTick) {
  const FRect slider = movies_panel::SliderRect(cell);
  double shown = GetValueScaledToOne();
  bool taken = false;
  while (stillDown()) {
    const Point at = where();
    float left = 0.0f, right = 0.0f;
    movies_panel::TrackFor(slider, cell, float(at.v), left, right);
    const double value = movies_panel::ValueAt(float(at.h), left, right);
    taken = true;
    if (value != shown) {
      shown = value;
      // Only the slider and its text change while the button is held.
      ++fDragRedraws;
      if (fDataBrowser != nullptr && fDataBrowser->FocusDraw()) {
        StPaneGLOrigin origin(fDataBrowser);
        fDataBrowser->DrawBackground(TextArea(cell), 0);
        DrawSlider(cell, value);
        if (LWindow* window = fDataBrowser->GetWindow()) window->UpdatePort();
      }
    }
    waitTick();
  }
  if (!taken) return false;
  SetValueScaledToOne(shown);
  UpdateItem(0);
  return true;
}

SInt32 TSliderMovieItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                        UInt16 modifiers) {
  if (column != TMovieBrowser::kValueColumn || fDataBrowser == nullptr)
    return TMovieItem::TrackingResult(column, textRect, point, modifiers);
  VRect cell;
  const TColumnInfo* info = fDataBrowser->FindColumn(column);
  if (info == nullptr || !fDataBrowser->GetColumnRect(this, info, cell)) return kHandledByRow;
  LTrackingSource& mouse = LTrackingSource::Get();
  TDataBrowser* browser = fDataBrowser;
  TrackDrag(
      FRect(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right)),
      [&] {
        const VPoint at = browser->PortToImagePoint(mouse.MouseInPort(browser));
        return Point{SInt16(at.v), SInt16(at.h)};
      },
      [&] { return mouse.StillDown(); }, [&] { mouse.WaitNextTick(); });
  return kHandledByRow;
}

// ---------------------------------------------------------------- the six sliders

double TMovieAltitudeItem::GetValueScaledToOne() { return fCacheEntry != nullptr ? fCacheEntry->GetAltitude() / 90.0 : 0.0; }
void TMovieAltitudeItem::SetValueScaledToOne(double value) {
  if (fCacheEntry != nullptr) fCacheEntry->SetAltitude(std::clamp(value * 90.0, 0.0, 90.0));
}
void TMovieAltitudeItem::GetDescriptionTextForValue(LStr255& text, double value) {
  UStrings::Altitude2String(Resolve(this, value) * 90.0 * kRadiansPerDegree, text, 1, 4);
}

double TMovieAzimuthItem::GetValueScaledToOne() { return fCacheEntry != nullptr ? fCacheEntry->GetAzimuth() / 360.0 : 0.0; }
void TMovieAzimuthItem::SetValueScaledToOne(double value) {
  if (fCacheEntry != nullptr) fCacheEntry->SetAzimuth(std::clamp(value * 360.0, 0.0, 360.0));
}
void TMovieAzimuthItem::GetDescriptionTextForValue(LStr255& text, double value) {
  UStrings::Azimuth2String(Resolve(this, value) * 360.0 * kRadiansPerDegree, text, 1);
}

double TMovieWidthItem::GetValueScaledToOne() { return fCacheEntry != nullptr ? fCacheEntry->GetWidth() / 90.0 : 0.0; }
void TMovieWidthItem::SetValueScaledToOne(double value) {
  if (fCacheEntry != nullptr) fCacheEntry->SetWidth(std::clamp(value * 90.0, 0.0, 90.0));
}
void TMovieWidthItem::GetDescriptionTextForValue(LStr255& text, double value) {
  UStrings::Azimuth2String(Resolve(this, value) * 90.0 * kRadiansPerDegree, text, 1);
}

double TMovieBrightnessItem::GetValueScaledToOne() { return fCacheEntry != nullptr ? fCacheEntry->GetBrightness() : 0.0; }
void TMovieBrightnessItem::SetValueScaledToOne(double value) {
  if (fCacheEntry != nullptr) fCacheEntry->SetBrightness(value);
}

double TMovieOpacityItem::GetValueScaledToOne() { return fCacheEntry != nullptr ? fCacheEntry->GetOpacity() : 0.0; }
void TMovieOpacityItem::SetValueScaledToOne(double value) {
  if (fCacheEntry != nullptr) fCacheEntry->SetOpacity(value);
}

double TMovieVolumeItem::GetValueScaledToOne() { return fCacheEntry != nullptr ? fCacheEntry->GetVolume() : 0.0; }
void TMovieVolumeItem::SetValueScaledToOne(double value) {
  if (fCacheEntry != nullptr) fCacheEntry->SetVolume(std::clamp(value, 0.0, 1.0));
}
