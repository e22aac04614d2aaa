/*
 * Draws the control rows below a media favourite and turns mouse presses on them into changes of
 * its record. The rows look the record up through their parent at each use instead of keeping a
 * pointer, so they cope with a record that is missing or has gone. The sliders share their drawing
 * and tracking and work on a fraction from 0 to 1, which each subclass maps to its own setting.
 * The projection row opens a popup whose command comes back to the row, which stores the mode and
 * updates itself.
 */
#include "observing/favourites/TGoMediaControlItems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "observing/favourites/TGoMediaItem.h"
#include "observing/favourites/TFavouriteMovieRecord.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The control rows' texts: string list 10211.
constexpr SInt16 kMediaStrings = 10211;
constexpr SInt16 kDurationItem = 3, kAzimuthItem = 17, kAltitudeItem = 18, kWidthItem = 19, kVolumeItem = 20,
                 kProjectionItem = 23, kOnDomeItem = 24, kFillItem = 25, kFitItem = 26, kOpacityItem = 27;
constexpr SInt16 kPictureNames = 10174, kPopupIndicatorItem = 53;
constexpr SInt16 kSmallFont = 2, kRightJustified = -1;
constexpr SInt32 kFirstModeCommand = 1200;

// The value is a fraction: 0.256 becomes "26 %".
void Percent(LStr255& text, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f %%", value * 100.0);
  text.Assign(buffer);
}

// A row without a browser counts as active, which spares the drawing code a null check.
bool BrowserIsActive(const TDataBrowser* browser) { return browser == nullptr || browser->IsActive(); }

}  // namespace

// ---------------------------------------------------------------- the base

TGoMediaControlBaseItem::TGoMediaControlBaseItem() : TDataBrowserItem(true) { fEditable = false; }

// Stops these three here, so the base class's own handling of them doesn't run for a control row;
// the rest pass through.
void TGoMediaControlBaseItem::HandleNotification(SInt32 notification) {
  if (notification == kNotifyDoubleClicked || notification == kNotifyDeleteKey || notification == kNotifySelected)
    return;
  TDataBrowserItem::HandleNotification(notification);
}

// The dynamic cast gives null for a row without a parent and for a parent of another class.
TGoMediaItem* TGoMediaControlBaseItem::GetMediaRow() const { return dynamic_cast<TGoMediaItem*>(fParent); }

// Callers must test the result: it is null without a media row and also while that row has no
// record, for example before loading.
TFavouriteMovieRecord* TGoMediaControlBaseItem::GetMovie() const {
  TGoMediaItem* row = GetMediaRow();
  return row != nullptr ? row->GetMovie() : nullptr;
}

// ---------------------------------------------------------------- sliders

OSStatus TGoMediaSliderItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                               SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column != TGoItem::kNameColumn)
    return TGoMediaControlBaseItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  font = kSmallFont;
  justification = kRightJustified;
  GetSliderItemTitle(text);
  return kSupplied;
}

// The name column carries the title and the buttons column the control, the same split as in
// GetItemDescriptor and DrawItem.
bool TGoMediaSliderItem::UsesColumn(DataBrowserPropertyID column) const {
  return column == TGoItem::kNameColumn || column == TGoMediaItem::kButtonsColumn;
}

// A cell from 10 to 300 gives a track from 10 to 160; a cell that ends at 100 gives a track that
// ends there too. DrawItem and FollowPointer both take the track from here, so the drawn slider
// and the one the pointer works on agree.
FRect TGoMediaSliderItem::SliderRect(const FRect& cell) {
  FRect slider = cell;
  slider.top += 3.0f;
  slider.right = std::min(cell.right, cell.left + 150.0f);
  return slider;
}

// With a track from 100 to 250 and a cell from 20 to 40, a pointer at height 65 is 25 away, so the
// ends move to 75 and 275. At 125 across this gives 50 / 200 = 0.25, while inside the cell it
// would give 25 / 150, about 0.17.
double TGoMediaSliderItem::ValueAt(const FRect& slider, const FRect& cell, double pointerV, double pointerH) {
  double away = 0.0;
  if (pointerV < cell.top) away = cell.top - pointerV;
  if (pointerV > cell.bottom) away = pointerV - cell.bottom;
  const double left = slider.left - away, right = slider.right + away;
  // Leaving here for an empty track keeps the division below from a width of zero.
  if (right <= left || pointerH <= left) return 0.0;
  if (pointerH >= right) return 1.0;
  return (pointerH - left) / (right - left);
}

void TGoMediaSliderItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TGoMediaItem::kButtonsColumn) {
    TGoMediaControlBaseItem::DrawItem(column, selected, rect);
    return;
  }
  if (GetMovie() == nullptr) return;
  const FRect slider = SliderRect(rect);
  const Rect track{SInt16(slider.top), SInt16(slider.left), SInt16(slider.bottom), SInt16(slider.right)};
  // Clamping covers a record value beyond the track: a width of 120 degrees would be 1.33 and draw
  // as a full slider, while the text beside it is made from the unclamped value.
  TNeoSlider::DrawMiniSlider(&track, std::clamp(GetValueScaledToOne(), 0.0, 1.0));
  LStr255 text;
  GetDescriptionTextForValue(text, kCurrentValue);
  const Rect box{SInt16(rect.top), SInt16(slider.right + 2), SInt16(rect.bottom), SInt16(rect.right)};
  gGDI.DrawThemeTextBox(text, &box, TOstrelGDI::kThemeSmallSystemFont,
                        BrowserIsActive(fDataBrowser) ? TOstrelGDI::kThemeStateActive
                                               : TOstrelGDI::kThemeStateUnavailableInactive,
                        0, false, 0);
}

// Each point overwrites the value, so only the last one counts, and an empty path leaves the start
// value. The setter is skipped only on exact equality with the start.
double TGoMediaSliderItem::FollowPointer(const FRect& cell, const std::vector<Point>& path) {
  const double start = GetValueScaledToOne();
  double value = start;
  const FRect slider = SliderRect(cell);
  for (const Point& point : path) value = ValueAt(slider, cell, point.v, point.h);
  if (value != start) SetValueScaledToOne(value);
  return value;
}

// Gathers the pointer's path while the button is down and applies it once at the end, so the
// record changes on release and not during the drag.
SInt32 TGoMediaSliderItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                          UInt16 modifiers) {
  if (column != TGoMediaItem::kButtonsColumn)
    return TGoMediaControlBaseItem::TrackingResult(column, textRect, point, modifiers);
  if (GetMovie() == nullptr) return kHandledByRow;
  // The press itself starts the path, so a click without any movement still sets a value.
  std::vector<Point> path{point};
  TDataBrowser* browser = fDataBrowser;
  while (browser != nullptr && gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(browser, &where, &result);  // port coordinates
    // The cell and the press point are in image coordinates, so each tracked point must be
    // converted before it joins the path.
    const VPoint image = browser->PortToImagePoint(where);
    path.push_back(Point{SInt16(image.v), SInt16(image.h)});
    // The point is stored before this test, so the place of the release counts too.
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
  FollowPointer(textRect, path);
  UpdateItem(0);
  return kHandledByRow;
}

// Volume passes through unscaled in both directions; without a record the slider stands at 0 and
// the setter does nothing.
double TGoMediaVolumeItem::GetValueScaledToOne() const { return GetMovie() != nullptr ? GetMovie()->GetVolume() : 0.0; }
void TGoMediaVolumeItem::SetValueScaledToOne(double value) {
  if (GetMovie() != nullptr) GetMovie()->SetVolume(value);
}
void TGoMediaVolumeItem::GetSliderItemTitle(LStr255& title) const { title = LStr255(kMediaStrings, kVolumeItem); }
void TGoMediaVolumeItem::GetDescriptionTextForValue(LStr255& text, double value) const {
  // kCurrentValue lies far outside 0 to 1, so it can't be taken for a real fraction, and the exact
  // comparison works because DrawItem passes the constant itself.
  Percent(text, value == kCurrentValue ? GetValueScaledToOne() : value);
}

double TGoMediaOpacityItem::GetValueScaledToOne() const {
  return GetMovie() != nullptr ? GetMovie()->GetOpacity() : 0.0;
}
void TGoMediaOpacityItem::SetValueScaledToOne(double value) {
  if (GetMovie() != nullptr) GetMovie()->SetOpacity(value);
}
void TGoMediaOpacityItem::GetSliderItemTitle(LStr255& title) const { title = LStr255(kMediaStrings, kOpacityItem); }
void TGoMediaOpacityItem::GetDescriptionTextForValue(LStr255& text, double value) const {
  Percent(text, value == kCurrentValue ? GetValueScaledToOne() : value);
}

// The record works in degrees: 90 reads as 0.25, and the setter turns 0.25 back into 90.
double TGoMediaAzimuthItem::GetValueScaledToOne() const {
  return GetMovie() != nullptr ? GetMovie()->GetAzimuth() / 360.0 : 0.0;
}
void TGoMediaAzimuthItem::SetValueScaledToOne(double value) {
  if (GetMovie() != nullptr) GetMovie()->SetAzimuth(value * 360.0);
}
void TGoMediaAzimuthItem::GetSliderItemTitle(LStr255& title) const { title = LStr255(kMediaStrings, kAzimuthItem); }
void TGoMediaAzimuthItem::GetDescriptionTextForValue(LStr255& text, double value) const {
  // Goes from fraction to degrees to radians: 0.25 becomes 90 degrees and then about 1.571.
  UStrings::Azimuth2String((value == kCurrentValue ? GetValueScaledToOne() : value) * 360.0 * kRadiansPerDegree, text,
                           1);
}

// The full track stands for 90 degrees, so an altitude of 45 reads as 0.5.
double TGoMediaAltitudeItem::GetValueScaledToOne() const {
  return GetMovie() != nullptr ? GetMovie()->GetAltitude() / 90.0 : 0.0;
}
void TGoMediaAltitudeItem::SetValueScaledToOne(double value) {
  if (GetMovie() != nullptr) GetMovie()->SetAltitude(value * 90.0);
}
void TGoMediaAltitudeItem::GetSliderItemTitle(LStr255& title) const {
  title = LStr255(kMediaStrings, kAltitudeItem);
}
void TGoMediaAltitudeItem::GetDescriptionTextForValue(LStr255& text, double value) const {
  UStrings::Altitude2String((value == kCurrentValue ? GetValueScaledToOne() : value) * 90.0 * kRadiansPerDegree, text,
                            1, 4);
}

// The scale ends at 90 degrees, so a width of 30 reads as about 0.33 and the slider can't set more
// than 90.
double TGoMediaWidthItem::GetValueScaledToOne() const { return GetMovie() != nullptr ? GetMovie()->GetWidth() / 90.0 : 0.0; }
void TGoMediaWidthItem::SetValueScaledToOne(double value) {
  if (GetMovie() != nullptr) GetMovie()->SetWidth(value * 90.0);
}
void TGoMediaWidthItem::GetSliderItemTitle(LStr255& title) const { title = LStr255(kMediaStrings, kWidthItem); }
void TGoMediaWidthItem::GetDescriptionTextForValue(LStr255& text, double value) const {
  // Width borrows the azimuth format, but with the factor 90 instead of 360, to match the getter.
  UStrings::Azimuth2String((value == kCurrentValue ? GetValueScaledToOne() : value) * 90.0 * kRadiansPerDegree, text, 1);
}

// ---------------------------------------------------------------- duration

OSStatus TGoMediaDurationItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                 SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TGoMediaItem::kButtonsColumn) {
    font = kSmallFont;
    // Cleared first, so the cell stays empty when there is no record to ask.
    text.Assign("");
    if (TFavouriteMovieRecord* movie = GetMovie()) movie->GetMovieDurationStringFromFile(text);
    return kSupplied;
  }
  if (column == TGoItem::kNameColumn) {
    font = kSmallFont;
    justification = kRightJustified;
    text = LStr255(kMediaStrings, kDurationItem);
    return kSupplied;
  }
  return TGoMediaControlBaseItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

bool TGoMediaDurationItem::UsesColumn(DataBrowserPropertyID column) const {
  return column == TGoItem::kNameColumn || column == TGoMediaItem::kButtonsColumn;
}

// ---------------------------------------------------------------- projection

OSStatus TGoMediaProjectionModeItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                       SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column != TGoItem::kNameColumn)
    return TGoMediaControlBaseItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  font = kSmallFont;
  justification = kRightJustified;
  text = LStr255(kMediaStrings, kProjectionItem);
  return kSupplied;
}

bool TGoMediaProjectionModeItem::UsesColumn(DataBrowserPropertyID column) const {
  return column == TGoItem::kNameColumn || column == TGoMediaItem::kButtonsColumn;
}

// The default covers the dome mode and any value the cases don't name, so a text always comes
// back. The popup and the row's cell both take their wording from here.
LStr255 TGoMediaProjectionModeItem::ModeText(SInt32 mode) {
  switch (mode) {
    case TFavouriteMovieRecord::kCentred: return LStr255(kMediaStrings, kFillItem);
    case TFavouriteMovieRecord::kFullViewFlat: return LStr255(kMediaStrings, kFitItem);
    default: return LStr255(kMediaStrings, kOnDomeItem);
  }
}

void TGoMediaProjectionModeItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TGoMediaItem::kButtonsColumn) {
    TGoMediaControlBaseItem::DrawItem(column, selected, rect);
    return;
  }
  TFavouriteMovieRecord* movie = GetMovie();
  if (movie == nullptr) return;
  const LStr255 text = ModeText(movie->GetProjectionMode());
  // The text is dimmed when either the row or its browser is inactive.
  const SInt16 state = IsActive() && BrowserIsActive(fDataBrowser) ? TOstrelGDI::kThemeStateActive
                                                            : TOstrelGDI::kThemeStateUnavailableInactive;
  const Rect box{SInt16(rect.top), SInt16(rect.left), SInt16(rect.bottom), SInt16(rect.right)};
  gGDI.DrawThemeTextBox(text, &box, TOstrelGDI::kThemeSmallSystemFont, state, 0, false, 0);
  // Goes in as the cell's size; after the call its h serves as the width of the text, which places
  // the indicator.
  Point bounds{SInt16(rect.bottom - rect.top), SInt16(rect.right - rect.left)};
  SInt16 baseline = 0;
  gGDI.GetThemeTextDimensions(text, TOstrelGDI::kThemeSmallSystemFont, state, false, bounds, baseline);
  // Shared by the projection rows: the load is tried once, and if it fails the rows show their
  // text without the indicator.
  static TUITexture sIndicator;
  static bool tried = false;
  if (!tried) {
    tried = true;
    sIndicator.Load(LStr255(kPictureNames, kPopupIndicatorItem));
  }
  if (!sIndicator.IsLoaded()) return;
  const float left = rect.left + float(bounds.h) + 3.0f, top = rect.top + 3.0f;
  sIndicator.Draw(FRect(top, left, top + float(sIndicator.GetHeight()), left + float(sIndicator.GetWidth())), 1.0);
}

// Command 1201 gives mode 1; a command outside 1200 to 1202 keeps the current mode, which is then
// stored again.
bool TGoMediaProjectionModeItem::ChooseMode(SInt32 command) {
  TFavouriteMovieRecord* movie = GetMovie();
  if (movie == nullptr) return true;
  SInt32 mode = movie->GetProjectionMode();
  if (command >= kFirstModeCommand && command <= kFirstModeCommand + 2) mode = command - kFirstModeCommand;
  movie->SetProjectionMode(mode);
  UpdateItem(0);
  return true;
}

SInt32 TGoMediaProjectionModeItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                                  UInt16 modifiers) {
  if (column != TGoMediaItem::kButtonsColumn)
    return TGoMediaControlBaseItem::TrackingResult(column, textRect, point, modifiers);
  if (fDataBrowser == nullptr) return kHandledByRow;
  TGoMediaProjectionModePopupHelper popup(this);
  // Adding the image's location turns the cell's image coordinates into port coordinates, and
  // PortToLocalPoint then makes them local to the browser. With the cell's top at 40 and the image
  // at -30, v is 40 + 4 - 30 = 14 before that last step.
  const SPoint32 image = fDataBrowser->GetImageLocation();
  Point port{SInt16(textRect.top + 4.0f + float(image.v)), SInt16(textRect.left + float(image.h))};
  fDataBrowser->PortToLocalPoint(port);
  popup.ShowAndTrack(fDataBrowser, port);
  return kHandledByRow;
}

TGoMediaProjectionModePopupHelper::TGoMediaProjectionModePopupHelper(TGoMediaProjectionModeItem* row)
    : TPopupHelper(kMenuID, false, nullptr), fRow(row) {}

void TGoMediaProjectionModePopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fRow == nullptr) return;
  const TProduct* edition = TProduct::GetProduct(false);
  const bool dome = edition != nullptr && edition->HasSphericalScreen();
  // Mode 0 is offered only on a product with a spherical screen, so the loop adds three items
  // there and two elsewhere.
  for (SInt32 mode = dome ? 0 : 1; mode <= 2; ++mode)
    menu->InsertCommand(TGoMediaProjectionModeItem::ModeText(mode), kFirstModeCommand + mode, menu->CountItems());
  TFavouriteMovieRecord* movie = fRow->GetMovie();
  // Without a record, -1 leads to command 1199, which none of the mode items has, so none of them
  // is marked.
  const SInt32 current = movie != nullptr ? movie->GetProjectionMode() : -1;
  // Marks go by command and not by position, because the first mode item is 0 or 1 depending on
  // the product. Menu items count from 1.
  for (SInt16 item = 1; item <= menu->CountItems(); ++item)
    menu->SetItemMark(item, menu->CommandFromIndex(item) == kFirstModeCommand + current ? checkMark : noMark);
}

bool TGoMediaProjectionModePopupHelper::DoPopup(SInt32 command) {
  return fRow != nullptr && fRow->ChooseMode(command);
}
