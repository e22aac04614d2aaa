// The sub-panes of the date and time display: where the LCD form and the edit-text form put
// the fields, the check box and the separators.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/system/TProduct.h"
#include "framework/LTabGroup.h"
#include "panels/time/TAMPMField.h"
#include "panels/time/TBCADField.h"
#include "panels/time/TDayField.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/THourField.h"
#include "panels/time/TMinuteField.h"
#include "panels/time/TMonthField.h"
#include "panels/time/TSecondField.h"
#include "panels/time/TYearField.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "ui/buttons/TTextureCheckbox.h"

namespace {

constexpr UInt16 kBigFontID = TOstrelGDI::kThemeSystemFont;
// The one time cycle in which the AM/PM field is shown; under other values both layouts hide and
// disable it.
constexpr UInt8 kTwelveFromTwelve = 255;

constexpr short kEraTexts = 10021;
constexpr short kBCText = 1, kADText = 2, kUniversalTimeText = 3;
constexpr short kInterfaceStrings = 10174;
constexpr short kCheckboxOff = 15, kCheckboxOn = 16;

constexpr SInt16 kPopupWidth = 15;   // pixels, the pop-up arrow at the right end
constexpr SInt16 kRightMargin = 13;  // pixels right of the last field
constexpr SInt16 kFieldGap = 5;      // pixels between the date fields of the LCD form

// The LCD form's field sizes, pixels.
constexpr SInt16 kLargeWidth = 33, kLargeHeight = 23;
constexpr SInt16 kSmallWidth = 23, kSmallHeight = 16;

const TProduct& Edition() { return *TProduct::GetProduct(true); }

}  // namespace

// Returns the width in h and the height in v and drops the baseline. It measures in the same font
// that MakeField hands to the fields, so a changed font has to change in both places.
Point TEditTimeView::Measure(const LStr255& text) {
  SInt16 baseline = 0;
  return gGDI.GetThemeTextDimensions(text, baseline, kBigFontID, TOstrelGDI::kThemeStateActive);
}

// Makes one field at a position in the view's local coordinates but does not finish it. Callers
// first set leading zeros and links between fields, then call FinishCreate themselves.
// StartCreation must have run, because the field is given fTabGroup.
template <class Field>
Field* TEditTimeView::MakeField(PaneIDT id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, bool lcd,
                                bool small) {
  SPaneInfo info;
  info.paneID = id;
  info.left = left;
  info.top = top;
  // A narrow view can leave a negative remainder, as for the month field of the LCD form; such a
  // field gets width 0.
  info.width = SInt16(std::max<SInt32>(width, 0));
  info.height = SInt16(std::max<SInt32>(height, 0));
  info.visible = info.enabled = true;
  auto* field = new Field(info, fTabGroup, kBigFontID, lcd, small, this);
  return field;
}

// The part both forms share, to be called before any field is made: it creates the tab group,
// subscribes the view to the master time if there is one, and returns the size the year field
// needs.
void TEditTimeView::StartCreation(Point& yearSize) {
  UInternationalDateAndTime::Get();
  fTabGroup = new LTabGroup(this);
  if (TFlowingTime* master = TSituation::GetMasterTime()) master->AddListener(this);
  // As many digits as the edition's widest year needs (its first and last dates; the era
  // field carries the sign), never fewer than four.
  OstrelDateTimeRec first, last;
  jd_to_cal2(Edition().GetMinJulianDate(), first);
  jd_to_cal2(Edition().GetMaxJulianDate(), last);
  // Years before the era are negative, so the sizes are compared without their sign.
  const SInt32 widest = std::max(std::abs(first.year), std::abs(last.year));
  fYearDigits = 4;
  // A widest year of 9999 keeps four digits, 10000 makes five and 100000 makes six.
  for (SInt32 limit = 10000; widest >= limit && fYearDigits < 10; limit *= 10) ++fYearDigits;
  // A row of nines stands for any year with that many digits, so the field keeps its width while
  // the year changes.
  yearSize = Measure(LStr255(std::string(std::size_t(fYearDigits), '9').c_str()));
}

// Used by both forms. The LCD form takes its size from the "off" image, which is loaded here just
// to be measured; the edit-text form has a fixed 15 by 18 pixels.
void TEditTimeView::MakeDSTCheckbox(SInt32 left, SInt32 top, bool editText) {
  const LStr255 offName(kInterfaceStrings, kCheckboxOff), onName(kInterfaceStrings, kCheckboxOn);
  TUITexture image;
  image.Load(offName);
  SPaneInfo info;
  info.paneID = msg_DSTCheckbox;
  info.left = left;
  info.top = top;
  info.width = SInt16(editText ? 15 : image.GetWidth());
  info.height = SInt16(editText ? 18 : image.GetHeight());
  info.visible = info.enabled = true;
  fDSTCheckbox = new TTextureCheckbox(info, msg_DSTCheckbox, 0, onName, offName, false);
  fDSTCheckbox->PutInside(this);
  fDSTCheckbox->FinishCreate();
  fDSTCheckbox->AddListener(this);
}

// Places the time from the left and the date's era, year and day from the right; the month name
// gets the width that remains between them.
void TEditTimeView::FinishCreateSelfLCD() {
  Point yearSize;
  StartCreation(yearSize);
  const UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  Rect r;
  CalcLocalFrameRect(r);
  const Point daySize = Measure(LStr255("29"));
  SInt32 x = 0;
  if (fShowDSTCheckbox) {
    TUITexture image;
    image.Load(LStr255(kInterfaceStrings, kCheckboxOff));
    MakeDSTCheckbox(r.left + 4, r.top + 8, false);
    // x is an offset from r.left: with an image 16 pixels wide it is 20, and the hour starts
    // there.
    x = 4 + image.GetWidth();
  }
  // Distance from r.left to the end of the time block. It stays 0 without a time, so the month
  // then starts at the left edge.
  SInt32 timeRight = 0;
  if (fShowTime) {
    const SInt32 top = r.top + Edition().GetLCDDigitsTop();
    const SInt32 left = r.left + x;
    // The digit fields touch each other. With left at 20, the hour spans 20 to 53, the minute 53
    // to 86 and the small seconds 86 to 109, where the AM/PM field begins.
    auto* hour = MakeField<THourField>(THourField::kPaneID, left, top, kLargeWidth, kLargeHeight, true, false);
    auto* minute = MakeField<TMinuteField>(TMinuteField::kPaneID, left + kLargeWidth, top, kLargeWidth, kLargeHeight,
                                           true, false);
    auto* second = MakeField<TSecondField>(TSecondField::kPaneID, left + 2 * kLargeWidth, top + 2, kSmallWidth,
                                           kSmallHeight, true, true);
    const Point am = Measure(intl.fMorningString), pm = Measure(intl.fEveningString);
    const Point ut = Measure(LStr255(kEraTexts, kUniversalTimeText));
    // One field has to hold any of the three texts, so the widest decides and the layout does not
    // move when the text changes.
    const SInt32 ampmWidth = std::max({am.h, pm.h, ut.h});
    fAMPMField = MakeField<TAMPMField>(TAMPMField::kPaneID, left + 2 * kLargeWidth + kSmallWidth, top, ampmWidth, am.v,
                                       false, false);
    hour->SetLeadingZero(intl.fHourLeadingZero != 0);
    minute->SetLeadingZero(intl.fMinuteLeadingZero != 0);
    second->SetLeadingZero(intl.fSecondLeadingZero != 0);
    // The field is still created when it isn't wanted, so fAMPMField is set whenever the time is
    // shown. Its width stays reserved too, as timeRight below counts it in.
    if (intl.fTimeCycle != kTwelveFromTwelve) {
      fAMPMField->Hide();
      fAMPMField->Disable();
    }
    for (LPane* field : {static_cast<LPane*>(hour), static_cast<LPane*>(minute), static_cast<LPane*>(second),
                         static_cast<LPane*>(fAMPMField)})
      field->FinishCreate();
    // DrawExtras places the colon by this field and draws none while the pointer is null.
    fHourField = hour;
    timeRight = left + 2 * kLargeWidth + kSmallWidth + ampmWidth - r.left;
  }
  if (fShowDate) {
    const SInt32 top = r.top + Edition().GetLCDTextTop();
    const Point bc = Measure(LStr255(kEraTexts, kBCText)), ad = Measure(LStr255(kEraTexts, kADText));
    const SInt32 eraWidth = std::max(bc.h, ad.h);
    // From here the positions run leftwards, and the pop-up's width is taken off whether or not
    // there is one. With r.right 300 and widths of 20 for the era, 36 for the year and 18 for the
    // day, the lefts are 252, 211 and 188. If r.left is 0 and timeRight 130, the month gets 53
    // pixels and ends 5 before the day.
    const SInt32 eraLeft = r.right - kPopupWidth - kRightMargin - eraWidth;
    const SInt32 yearLeft = eraLeft - kFieldGap - yearSize.h;
    const SInt32 dayLeft = yearLeft - kFieldGap - daySize.h;
    const SInt32 monthLeft = r.left + timeRight;
    // Tab order: month, day, year, era.
    auto* month = MakeField<TMonthField>(TMonthField::kPaneID, monthLeft, top, dayLeft - timeRight - kFieldGap - r.left,
                                         daySize.v, false, false);
    auto* day = MakeField<TDayField>(TDayField::kPaneID, dayLeft, top, daySize.h, daySize.v, false, false);
    auto* year = MakeField<TYearField>(TYearField::kPaneID, yearLeft, top, yearSize.h, yearSize.v, false, false);
    auto* era = MakeField<TBCADField>(TBCADField::kPaneID, eraLeft, top, eraWidth, bc.v, false, false);
    day->SetLeadingZero(intl.fDayLeadingZero != 0);
    // The month needs the day field to redraw it when a shorter month changes the day.
    month->SetDayField(day);
    month->SetMonthLeadingZero(intl.fMonthLeadingZero != 0);
    for (LPane* field : {static_cast<LPane*>(month), static_cast<LPane*>(day), static_cast<LPane*>(year),
                         static_cast<LPane*>(era)})
      field->FinishCreate();
  }
}

// Lays everything out from right to left: AM/PM, seconds, minutes and hours, then the date items
// in the order of the system's date format. x is the right edge of the space still free, and each
// block moves it left. Fields and separators share one bottom line.
void TEditTimeView::FinishCreateSelfEditText() {
  Point yearSize;
  StartCreation(yearSize);
  const UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  Rect r;
  CalcLocalFrameRect(r);
  // A pane lower than a line of text (the sky's scroll-bar strip is 15 pixels high) gets fields
  // of its own height, so that none reaches out of it and is cut off.
  const SInt16 paneHeight = SInt16(std::max(0, r.bottom - r.top));
  // Caps only the height; a text keeps its full width.
  auto measure = [&](const LStr255& text) {
    Point size = Measure(text);
    size.v = std::min(size.v, paneHeight);
    return size;
  };
  const Point month = measure(LStr255("12")), day = measure(LStr255("29")), hour = measure(LStr255("24")),
              minute = measure(LStr255("59"));
  const Point timeSep = measure(intl.fTimeSeparator), dateSep = measure(intl.fDateSeparator);
  const Point am = measure(intl.fMorningString), pm = measure(intl.fEveningString);
  const Point bc = measure(LStr255(kEraTexts, kBCText)), ad = measure(LStr255(kEraTexts, kADText));
  const Point ut = measure(LStr255(kEraTexts, kUniversalTimeText));
  // This size came from StartCreation, which does not cap it, so the cap is applied here.
  yearSize.v = std::min(yearSize.v, paneHeight);
  const SInt32 popup = GetHasPopup() ? kPopupWidth : 0;
  SInt32 x = r.right - popup - kRightMargin;
  // The fields stand 5 pixels above the bottom edge; a pane too low for that centres them.
  const SInt32 tallest = std::max({SInt32(hour.v), SInt32(minute.v), SInt32(am.v), SInt32(pm.v), SInt32(ut.v),
                                   SInt32(month.v), SInt32(day.v), SInt32(yearSize.v), SInt32(bc.v), SInt32(ad.v)});
  // With a tallest text of 16 pixels, a pane of 30 would give 7 and is held to 5, while a pane of
  // 18 gives 1. Text as high as the pane gives 0.
  const SInt32 bottomMargin = std::clamp<SInt32>((r.bottom - r.top - tallest) / 2, 0, 5);
  const SInt32 bottom = r.bottom - bottomMargin;
  // Aligns a box of the given size to the common bottom line. Rect takes its members in the order
  // top, left, bottom, right.
  auto rectAt = [bottom](SInt32 left, Point size) {
    return Rect{SInt16(bottom - size.v), SInt16(left), SInt16(bottom), SInt16(left + size.h)};
  };
  if (fShowDSTCheckbox) MakeDSTCheckbox(r.left + 4, r.top + 4, true);
  if (fShowTime) {
    const SInt32 ampmWidth = std::max({am.h, pm.h, ut.h});
    const SInt32 ampmLeft = x - ampmWidth;
    // The seconds have no measurement of their own and use the minute's size, here and when the
    // field is made.
    const SInt32 secondLeft = ampmLeft - 2 - minute.h;
    // Index 1 is the separator between minutes and seconds, index 0 the one between hours and
    // minutes. With x at 200 and widths of 25 for AM/PM, 16 for the digits and 4 for a separator,
    // the seconds start at 157, the minutes at 137 and the hours at 117.
    fTimeSeparatorRects[1] = rectAt(secondLeft - timeSep.h, timeSep);
    const SInt32 minuteLeft = fTimeSeparatorRects[1].left - minute.h;
    fTimeSeparatorRects[0] = rectAt(minuteLeft - timeSep.h, timeSep);
    const SInt32 hourLeft = fTimeSeparatorRects[0].left - hour.h;
    auto* hourField = MakeField<THourField>(THourField::kPaneID, hourLeft, bottom - hour.v, hour.h, hour.v, false, false);
    auto* minuteField = MakeField<TMinuteField>(TMinuteField::kPaneID, minuteLeft, bottom - minute.v, minute.h,
                                                minute.v, false, false);
    auto* secondField = MakeField<TSecondField>(TSecondField::kPaneID, secondLeft, bottom - minute.v, minute.h,
                                                minute.v, false, false);
    fAMPMField = MakeField<TAMPMField>(TAMPMField::kPaneID, ampmLeft, bottom - am.v, ampmWidth, am.v, false, false);
    hourField->SetLeadingZero(intl.fHourLeadingZero != 0);
    minuteField->SetLeadingZero(intl.fMinuteLeadingZero != 0);
    secondField->SetLeadingZero(intl.fSecondLeadingZero != 0);
    // Hiding the field does not close the gap: the seconds were already placed to the left of its
    // width.
    if (intl.fTimeCycle != kTwelveFromTwelve) {
      fAMPMField->Hide();
      fAMPMField->Disable();
    }
    for (LPane* field : {static_cast<LPane*>(hourField), static_cast<LPane*>(minuteField),
                         static_cast<LPane*>(secondField), static_cast<LPane*>(fAMPMField)})
      field->FinishCreate();
    fHourField = hourField;
    // Leaves 8 pixels between the time and the date; without a time the date starts from the right
    // margin instead.
    x = hourLeft - 8;
  }
  if (fShowDate) {
    // The values also serve as indexes into lefts, so they must stay 0 to 2.
    enum Item { kMonthItem, kDayItem, kYearItem };
    // One row for each date order, read from left to right; order 2, for example, is year, month,
    // day. Each row must hold each item exactly once, since the pointers set in the switch below
    // are used unchecked.
    static constexpr Item kReadingOrders[6][3] = {
        {kMonthItem, kDayItem, kYearItem}, {kDayItem, kMonthItem, kYearItem}, {kYearItem, kMonthItem, kDayItem},
        {kMonthItem, kYearItem, kDayItem}, {kDayItem, kYearItem, kMonthItem}, {kYearItem, kDayItem, kMonthItem}};
    // Another date order (the system gives 0 to 5 only) reads month, day, year.
    const UInt32 order = intl.fDateOrder < 6 ? intl.fDateOrder : 0;
    const Item* reading = kReadingOrders[order];
    const SInt32 eraWidth = std::max(bc.h, ad.h);
    // The year and its era count as one item, with 2 pixels between them, so no separator can fall
    // between the two.
    auto widthOf = [&](Item item) -> SInt32 {
      return item == kMonthItem ? month.h : item == kDayItem ? day.h : yearSize.h + 2 + eraWidth;
    };
    // Indexed by item, whereas made below is indexed by position in the reading order.
    SInt32 lefts[3] = {0, 0, 0};
    // From the right: the last item of the reading order first, a separator between items.
    for (int i = 2; i >= 0; --i) {
      // For order 0 with x at 109, a year item 58 wide starts at 51. A separator 5 wide takes 46
      // to 51, a day 16 wide starts at 30, the next separator takes 25 to 30, and the month starts
      // at 9.
      lefts[reading[i]] = x - widthOf(reading[i]);
      x = lefts[reading[i]];
      if (i > 0) {
        // The first separator is the one next to the last item, the second next to the
        // middle one.
        fDateSeparatorRects[2 - i] = rectAt(x - dateSep.h, dateSep);
        x -= dateSep.h;
      }
    }
    TTimeField* made[3] = {nullptr, nullptr, nullptr};
    TBCADField* era = nullptr;
    TDayField* dayField = nullptr;
    TMonthField* monthField = nullptr;
    // Creates the fields in reading order, not in the right-to-left order of the placement, so
    // that the Tab order follows what the user reads.
    for (int i = 0; i < 3; ++i) {
      switch (reading[i]) {
        case kMonthItem:
          made[i] = monthField = MakeField<TMonthField>(TMonthField::kPaneID, lefts[kMonthItem], bottom - month.v,
                                                        month.h, month.v, false, false);
          break;
        case kDayItem:
          made[i] = dayField =
              MakeField<TDayField>(TDayField::kPaneID, lefts[kDayItem], bottom - day.v, day.h, day.v, false, false);
          break;
        case kYearItem:
          made[i] = MakeField<TYearField>(TYearField::kPaneID, lefts[kYearItem], bottom - yearSize.v, yearSize.h,
                                          yearSize.v, false, false);
          // The era directly after the year, in place and in the Tab order.
          era = MakeField<TBCADField>(TBCADField::kPaneID, lefts[kYearItem] + yearSize.h + 2, bottom - bc.v, eraWidth,
                                      bc.v, false, false);
          break;
      }
    }
    dayField->SetLeadingZero(intl.fDayLeadingZero != 0);
    monthField->SetDayField(dayField);
    monthField->SetMonthLeadingZero(intl.fMonthLeadingZero != 0);
    // Finishing waits until the leading zeros and the link from month to day are set.
    for (TTimeField* field : made) field->FinishCreate();
    era->FinishCreate();
  }
  // The base class finishes last, when the sub-panes exist.
  TFieldView::FinishCreateSelf();
}
