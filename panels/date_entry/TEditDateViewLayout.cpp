// The fields of the date entry, laid from the view's right edge leftwards along its bottom:
// the time (hour, minute, second, AM/PM), 8 pixels, then the date in the locale's order.
// The keyboard goes through them in that order from the hour on, the era after the year.

#include <algorithm>

#include "foundation/files/LStream.h"
#include "framework/LTabGroup.h"
#include "panels/date_entry/TEditDateField.h"
#include "panels/date_entry/TEditDateString.h"
#include "panels/date_entry/TEditDateView.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr short kEraTexts = 10021;
constexpr short kBCText = 1, kADText = 2;

constexpr SInt16 kRightMargin = 13;  // pixels right of the last field
constexpr SInt16 kBottomMargin = 5;  // pixels below the fields
constexpr SInt16 kMarkerGap = 2;     // pixels between a number and its AM/PM or era
constexpr SInt16 kTimeDateGap = 8;   // pixels between the date and the time

constexpr SInt32 kLatestYear = 9999;

// The text's width (h) and line height (v) in the fields' font.
Point Measure(const LStr255& text) {
  SInt16 baseline = 0;
  return gGDI.GetThemeTextDimensions(text, baseline, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive);
}

Rect RectAt(SInt32 left, SInt32 bottom, Point size) {
  return Rect{SInt16(bottom - size.v), SInt16(left), SInt16(bottom), SInt16(left + size.h)};
}

enum Item { kMonthItem, kDayItem, kYearItem };

// The date items in reading order, for each date order.
constexpr Item kReadingOrders[6][3] = {
    {kMonthItem, kDayItem, kYearItem}, {kDayItem, kMonthItem, kYearItem}, {kYearItem, kMonthItem, kDayItem},
    {kMonthItem, kYearItem, kDayItem}, {kDayItem, kYearItem, kMonthItem}, {kYearItem, kDayItem, kMonthItem}};

}  // namespace

SPaneInfo TEditDateView::FieldInfo(PaneIDT id, const Rect& frame) const {
  SPaneInfo info;
  info.paneID = id;
  info.left = frame.left;
  info.top = frame.top;
  info.width = SInt16(std::max(frame.right - frame.left, 0));
  info.height = SInt16(std::max(frame.bottom - frame.top, 0));
  info.visible = info.enabled = true;
  info.userCon = 0;
  return info;
}

TEditDateField* TEditDateView::AddField(TEditDateField* field) {
  field->PutInside(this);
  field->FinishCreate();
  field->AddListener(this);
  return field;
}

void TEditDateView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  const bool wasListening = IsListening();
  StopListening();
  fTabGroup = new LTabGroup(this);

  Rect r;
  CalcLocalFrameRect(r);
  SInt32 x = r.right - kRightMargin;
  const SInt32 bottom = r.bottom - kBottomMargin;

  if (fParts.showTime) {
    const Point number = Measure(LStr255("59")), hourSize = Measure(LStr255("24"));
    const Point separator = Measure(fTimeSeparator);
    Rect ampm{};
    if (fParts.twelveHour) {
      const Point am = Measure(fMorning), pm = Measure(fEvening);
      const SInt32 width = std::max(am.h, pm.h);
      ampm = RectAt(x - width, bottom, Point{am.v, SInt16(width)});
      x = ampm.left - kMarkerGap;
    }
    const Rect second = RectAt(x - number.h, bottom, number);
    fTimeSeparatorRects[1] = RectAt(second.left - separator.h, bottom, separator);
    const Rect minute = RectAt(fTimeSeparatorRects[1].left - number.h, bottom, number);
    fTimeSeparatorRects[0] = RectAt(minute.left - separator.h, bottom, separator);
    const Rect hour = RectAt(fTimeSeparatorRects[0].left - hourSize.h, bottom, hourSize);
    // In the Tab order: hour, minute, second, AM/PM.
    if (fParts.twelveHour)
      fHourField = AddField(new TEditDateField(FieldInfo(kHourPaneID, hour), fTabGroup, 1, 12, 1, 2, false, msg_Hour));
    else
      fHourField = AddField(new TEditDateField(FieldInfo(kHourPaneID, hour), fTabGroup, 0, 24, 1, 2, false, msg_Hour));
    fMinuteField = AddField(new TEditDateField(FieldInfo(kMinutePaneID, minute), fTabGroup, 0, 59, 0, 2, true, msg_Minute));
    fSecondField = AddField(new TEditDateField(FieldInfo(kSecondPaneID, second), fTabGroup, 0, 59, 0, 2, true, msg_Second));
    if (fParts.twelveHour) {
      fAMPMField = new TEditDateString(FieldInfo(kAMPMPaneID, ampm), fTabGroup, fMorning, fEvening, 0, msg_AMPM);
      AddField(fAMPMField);
    }
    x = hour.left - kTimeDateGap;
  }

  if (fParts.showDate) {
    const LStr255 bcText(kEraTexts, kBCText), adText(kEraTexts, kADText);
    const Point bc = Measure(bcText), ad = Measure(adText);
    const SInt32 eraWidth = fParts.showEra ? std::max(bc.h, ad.h) : 0;
    const Point month = Measure(LStr255("12")), day = Measure(LStr255("29"));
    const Point year = Measure(LStr255(fYearDigits == 5 ? "-9999" : "9999"));
    const Point separator = Measure(fDateSeparator);
    const Item* reading = kReadingOrders[fDateOrder];
    auto widthOf = [&](Item item) -> SInt32 {
      switch (item) {
        case kMonthItem: return month.h;
        case kDayItem: return day.h;
        case kYearItem: return year.h + (fParts.showEra ? kMarkerGap + eraWidth : 0);
      }
      return 0;
    };
    SInt32 lefts[3] = {};
    for (int i = 2; i >= 0; --i) {
      lefts[reading[i]] = x - widthOf(reading[i]);
      x = lefts[reading[i]];
      if (i > 0) {
        // The first separator is the one next to the last item, the second the one after
        // the first item.
        fDateSeparatorRects[2 - i] = RectAt(x - separator.h, bottom, separator);
        x -= separator.h;
      }
    }
    for (int i = 0; i < 3; ++i) {
      const SInt32 left = lefts[reading[i]];
      switch (reading[i]) {
        case kMonthItem:
          fMonthField = AddField(new TEditDateField(FieldInfo(kMonthPaneID, RectAt(left, bottom, month)), fTabGroup, 1,
                                                    12, 1, 2, false, msg_Month));
          break;
        case kDayItem:
          fDayField = AddField(new TEditDateField(FieldInfo(kDayPaneID, RectAt(left, bottom, day)), fTabGroup, 1, 31, 1,
                                                  2, false, msg_Day));
          break;
        case kYearItem: {
          const Rect yearRect = RectAt(left, bottom, year);
          // The year has no 0 in the historical numbering; the era gives the years before 1.
          fYearField = AddField(new TEditDateField(FieldInfo(kYearPaneID, yearRect), fTabGroup, 1, kLatestYear, 1,
                                                   UInt8(fYearDigits), false, msg_Year));
          if (fParts.showEra) {
            const Rect era = RectAt(yearRect.right + kMarkerGap, bottom, Point{bc.v, SInt16(eraWidth)});
            fEraField = new TEditDateString(FieldInfo(kEraPaneID, era), fTabGroup, bcText, adText, 1, msg_Era);
            AddField(fEraField);
          }
          break;
        }
      }
    }
  }
  if (wasListening) StartListening();
}
