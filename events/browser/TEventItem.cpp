/*
 * Supplies the cells of an event's row and answers the user's clicks on it. The texts are worked
 * out from the event on request; only the name and the type are stored in the row. Times travel as
 * Julian dates in UT, with kNoEventTime for a missing one, and are turned into text by
 * GetTimeAsString or, for the date and time together, in GetItemDescriptor. Double-clicks and the
 * popup menu act on the scene that SceneFor picks. The row owns neither its event nor its
 * situation, so it must go before they do.
 */
#include "events/browser/TEventItem.h"

#include <cmath>

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItemPopupHelper.h"
#include "events/browser/TEventsBrowser.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "location/TLocation.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeUtilities.h"

TScene* TEventItem::sSceneForRows = nullptr;

namespace {

constexpr SInt16 kNoTimeItem = 1;
constexpr SInt16 kRowTypeItem = 2;
constexpr SInt32 kNotificationSelected = 5;
constexpr SInt32 kNotificationDoubleClicked = 7;

TScene* SceneFor(TSituation* situation) {
  // The scene set for all rows wins, then the situation's own scene, and the active scene is the
  // last resort.
  if (TEventItem::sSceneForRows != nullptr) return TEventItem::sSceneForRows;
  TScene* scene = situation != nullptr ? dynamic_cast<TScene*>(situation->GetScene()) : nullptr;
  return scene != nullptr ? scene : TScene::GetActiveScene();
}

}  // namespace

// A null event is allowed: the row then has no target and an empty name, and its times read as
// kNoEventTime.
TEventItem::TEventItem(TSituation* situation, TInterestingEvent* event)
    : TSelectionItem(event != nullptr ? event->GetTarget() : nullptr, false, true),
      fSituation(situation),
      fDescription(kEventRowStrings, kRowTypeItem),
      fEvent(event) {
  if (event != nullptr) event->GetDescriptor(fName);
}

TEventItem::~TEventItem() = default;

double TEventItem::GetEventStartTime() const { return fEvent != nullptr ? fEvent->fStartTime : kNoEventTime; }
double TEventItem::GetEventIdealTime() const { return fEvent != nullptr ? fEvent->fIdealTime : kNoEventTime; }
double TEventItem::GetEventEndTime() const { return fEvent != nullptr ? fEvent->fEndTime : kNoEventTime; }

bool TEventItem::HasAlternateLocation() const { return fEvent != nullptr && fEvent->HasBestView(); }

void TEventItem::GetOtherLocationName(LStr255& out) const {
  // The call to HasAlternateLocation comes first, since it also makes sure that fEvent is not
  // null. A latitude and longitude of exactly 0 and 0 count as no place; with only one of them 0
  // the place is still written.
  if (!HasAlternateLocation() || (fEvent->fBestViewLatitude == 0.0 && fEvent->fBestViewLongitude == 0.0)) {
    out.Assign(kEventRowStrings, kNoTimeItem);
    return;
  }
  LStr255 longitude;
  UStrings::Latitude2String(fEvent->fBestViewLatitude, out, true, 0);
  // The event's longitude counts eastwards, as the observer's does; the text helper counts
  // westwards, so that 33° E (a positive longitude) would read 33° W.
  UStrings::Longitude2String(-fEvent->fBestViewLongitude, longitude, true, 0);
  out += ", ";
  out += longitude;
}

void TEventItem::GetTimeAsString(double jd, LStr255& date, LStr255& time, bool seconds) {
  // The comparison is exact, so the missing-time value must arrive here unchanged; a caller that
  // shifts a time has to test for it first.
  if (jd == kNoEventTime) {
    date.Assign(kEventRowStrings, kNoTimeItem);
    time.Assign(kEventRowStrings, kNoTimeItem);
    return;
  }
  OstrelDateTimeRec civil;
  UTimeUtilities::Julian2Civil(jd, civil);
  UTimeUtilities::Civil2String(civil, date, time, seconds ? 1 : 0, UTimeFormatting::kLocalTimeFormat);
}

OSStatus TEventItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                       SInt16& truncation, FRect& textRect, SInt16& justification) {
  LStr255 date, time;
  switch (column) {
    case kColumnName:
      text = fName;
      return kSupplied;
    case kColumnType:
      text = fDescription;
      return kSupplied;
    case kColumnEventStartDate:
    case kColumnEventStartTime:
      // Date and time are always made together; the column decides which of the two is kept.
      GetTimeAsString(GetEventStartTime(), date, time);
      text = column == kColumnEventStartDate ? date : time;
      return kSupplied;
    case kColumnEventIdealDate: {
      double jd = GetEventIdealTime();
      // A missing time must not be shifted to local time: it would no longer equal kNoEventTime,
      // and GetTimeAsString would print it as a real date. The shift works on the local copy, so
      // the event keeps its UT.
      if (jd != kNoEventTime && fSituation != nullptr && fSituation->GetLocation() != nullptr)
        fSituation->GetLocation()->AdjustTimeToLocalAt(jd);
      GetTimeAsString(jd, date, time);
      text = date;
      return kSupplied;
    }
    case kColumnEventIdealLocal: {
      double jd = GetEventIdealTime();
      // GetTimeAsString is not used for this column, so the missing time needs its own test here.
      if (jd == kNoEventTime) {
        text.Assign(kEventRowStrings, kNoTimeItem);
        return kSupplied;
      }
      if (fSituation != nullptr && fSituation->GetLocation() != nullptr)
        fSituation->GetLocation()->AdjustTimeToLocalAt(jd);
      OstrelDateTimeRec civil;
      UTimeUtilities::Julian2Civil(jd, civil);
      UTimeUtilities::Civil2String(civil, text, 0, UTimeFormatting::kLocalTimeFormat);
      return kSupplied;
    }
    case kColumnEventIdealTime:
      GetTimeAsString(GetEventIdealTime(), date, time);
      text = time;
      return kSupplied;
    case kColumnEventEndDate:
    case kColumnEventEndTime:
      GetTimeAsString(GetEventEndTime(), date, time);
      text = column == kColumnEventEndDate ? date : time;
      return kSupplied;
    default:
      // This goes straight to TDataBrowserItem, past the direct base class, in step with
      // UsesColumn.
      return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  }
}

void TEventItem::HandleNotification(SInt32 notification) {
  // Returning here keeps the double-click from the base class, so its own action does not follow.
  // A row without an event does nothing.
  if (notification == kNotificationDoubleClicked) {
    if (fEvent != nullptr) fEvent->GoToEvent(SceneFor(fSituation), false);
    return;
  }
  if (notification == kNotificationSelected) {
    // The interesting-events dialog (the browser's top view) hears of the new selection.
    if (auto* browser = dynamic_cast<TEventsBrowser*>(GetDataBrowser())) browser->RowSelected(this);
  }
  TDataBrowserItem::HandleNotification(notification);
}

void TEventItem::ListenToMessage(const TMessage* message) {
  // The message stops here, so TSelectionItem does not hear that a selection is dying. All others,
  // a null one included, are passed on.
  if (message != nullptr && message->GetMessage() == msg_SelectionDying) return;
  TSelectionItem::ListenToMessage(message);
}

void TEventItem::DoRightClickItem(Point localPoint, UInt16) {
  TEventItemPopupHelper popup(this, SceneFor(fSituation));
  popup.ShowAndTrack(GetDataBrowser(), localPoint);
}
