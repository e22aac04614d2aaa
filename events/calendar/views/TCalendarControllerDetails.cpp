// The calendar controller's detail viewer and the actions of its buttons: what a selected
// calendar, a selected event and the events of the chosen days show; opening an event's web
// address, going to an interesting event, running an event's recorded sky view and opening
// or centring the object of an observing-log entry.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarInfoButtonAtom.h"
#include "find/TFindPanel.h"
#include "foundation/files/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "info/TSpacerItem.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "observing/enclosures/TEnclosure.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSceneHost.h"
#include "internet/UWebAddresses.h"
#include "time/UTimeFormatting.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TSeparatorItem.h"
#include "ui/browser/TStatusItem.h"
#include "internet/UNetscape.h"

namespace {

constexpr SInt16 kTitles = 10221, kButtons = 10222, kAllDayStrings = 10278;
constexpr SInt16 kShowSkyItem = 2, kOpenLogItem = 5, kCentreItem = 7, kRefreshItem = 8, kPlaceItem = 9,
                 kRefusedTitle = 10, kRefusedExplanation = 11, kSkyViewUndoItem = 18;
constexpr SInt32 kStatusDivider = 3;
// Value-list keys a recorded sky view may never carry into the sky: the remote commands
// (list 10193, item 14), and the reports of the show-control program, whose keys all begin
// with its prefix.
constexpr SInt16 kRemoteKeys = 10193, kRemoteCommandsKey = 14;
constexpr const char* kShowControlPrefix = "VLGShow";

void DefaultReportRefusal(const LStr255& title, const LStr255& explanation) {
  UModalDialogs::AskUser(1, kButtons, title, explanation, UModalDialogs::kDefaultText, UModalDialogs::kNoButton,
                         UModalDialogs::kNoButton, nullptr);
}

// An LStr255 keeps its length in one byte, so longer text is clamped before the cast: 300 bytes
// become 255, where a bare UInt8(300) would give 44 and lose most of the text.
LStr255 Cut(const TCVString& text) {
  return LStr255(text.GetTextPtr(), UInt8(std::min<UInt32>(text.GetLength(), 255)));
}

// Fixed form with zero-padded fields, whatever the user's date settings: 5 March 2024, 7:09:02
// becomes 2024/03/05 at 07:09:02. The fields are printed as stored, with no shift to local time.
LStr255 FixedDate(const SLongDateRec& date) {
  char text[64];
  std::snprintf(text, sizeof text, "%04ld/%02d/%02d at %02d:%02d:%02d", long(date.year), int(date.month),
                int(date.day), int(date.hour), int(date.minute), int(date.second));
  return LStr255(text);
}

LStr255 DateText(const SLongDateRec& date) {
  LStr255 text;
  UTimeFormatting::Civil2String(date, text, 0, UTimeFormatting::kLocalTimeFormat);
  return text;
}

TSituation* SituationOf(TScene* scene) { return scene != nullptr ? scene->GetSituation() : nullptr; }

}  // namespace

void (*TCalendarController::sReportRefusal)(const LStr255& title, const LStr255& explanation) = &DefaultReportRefusal;

// ---------------------------------------------------------------- rows

void TCalendarController::AddViewerRow(TDataBrowserItem* row) {
  // Throws before the browser sees a null row. A null fViewerParent is legal and puts the row at
  // the top level, which is why ClearViewer has two ways of clearing.
  ThrowIfNil_(row);
  fViewer->InsertItem(row, fViewerParent);
}

// With onlyWhenShown an empty text adds no row at all, so callers test the same texts again before
// adding the gap that follows.
void TCalendarController::AddStatus(SInt16 title, const LStr255& text, bool onlyWhenShown) {
  if (onlyWhenShown && text.Length() == 0) return;
  AddViewerRow(new TStatusItem(LStr255(kTitles, title), text, kStatusDivider));
}

void TCalendarController::AddStatus(SInt16 title, const TCVString& text) {
  AddViewerRow(new TStatusItem(LStr255(kTitles, title), text, kStatusDivider));
}

void TCalendarController::AddButton(SInt16 title, const LStr255& text, SInt32 command, TCalendarEvent* event) {
  AddViewerRow(new TCalendarInfoButtonAtom(title != 0 ? LStr255(kTitles, title) : LStr255(), text, command, this,
                                           event));
}

void TCalendarController::AddSpacer(SInt16 height) { AddViewerRow(new TSpacerItem(height)); }

// Removes only the rows under fViewerParent when there is one, leaving the rest of the viewer
// alone. The count goes back to 0 with the rows, or the next event would start with a separator
// above it.
void TCalendarController::ClearViewer() {
  if (fViewerParent != nullptr) fViewer->RemoveChildren(fViewerParent);
  else fViewer->RemoveAllRows();
  fViewerEventCount = 0;
}

// Empty without a scene, situation or location, which makes the callers' local rows vanish.
// AdjustTimeToLocal changes jd in place, so the work is done on a Julian date and a copy, and the
// event's own date stays as it was.
LStr255 TCalendarController::LocalDateText(const SLongDateRec& date) const {
  TSituation* situation = SituationOf(GetScene());
  if (situation == nullptr || situation->GetLocation() == nullptr) return LStr255();
  double jd = date.GetJulianDate();
  situation->GetLocation()->AdjustTimeToLocal(jd);
  SLongDateRec local(date);
  local.SetJulianDate(jd);
  return DateText(local);
}

// ---------------------------------------------------------------- the viewer

void TCalendarController::TranslateString(unsigned long field, TCalendarEvent* event, LStr255& out) {
  // Cleared first, so a null event or a field number outside 1 to 9 yields empty text and not a
  // leftover from the caller's previous row.
  out = LStr255();
  if (event == nullptr) return;
  switch (field) {
    case 1: out = Cut(event->fSummary); break;
    case 2: out = FixedDate(event->fStart); break;
    case 3: out = event->fAllDay ? LStr255(kAllDayStrings, 1) : FixedDate(event->fEnd); break;
    case 4: out = Cut(event->fDurationText); break;
    case 5: out = Cut(event->fLocation); break;
    case 6: out = Cut(event->fURL); break;
    case 7: out = Cut(event->fDescription); break;
    case 8: out = Cut(event->fSeeingText); break;
    case 9: out = Cut(event->fTransparencyText); break;
    default: break;
  }
}

// Rebuilds the viewer for one event, or with append adds the event below those already shown. A
// null event without append just empties the viewer, which is how ShowChosenDays starts.
// Interesting events and log entries have their own layouts and return early; what follows them
// serves the remaining categories.
void TCalendarController::RedoViewerEvent(TCalendarEvent* event, bool append) {
  if (fViewer == nullptr) return;
  if (!append) ClearViewer();
  if (event == nullptr) return;
  ++fViewerEventCount;
  // The first event brings the count to 1 and gets no separator; the second brings it to 2 and is
  // set off from the one above.
  if (fViewerEventCount > 1) {
    AddSpacer(10);
    AddViewerRow(new TSeparatorItem(1, 5));
  }
  AddSpacer(10);
  LStr255 text;
  // Start and end in the local time of the sky; missing without one.
  const LStr255 localStart = LocalDateText(event->fStart), localEnd = LocalDateText(event->fEnd);
  auto localRows = [&] {
    AddStatus(24, localStart, true);
    AddStatus(25, localEnd, true);
    if (localStart.Length() > 0 || localEnd.Length() > 0) AddSpacer(10);
  };
  auto description = [&] {
    if (event->fDescription.IsEmpty()) return;
    AddStatus(6, event->fDescription);
    AddSpacer(10);
  };

  if (event->fCategory == TCalendarEvent::kInterestingEvent) {
    TranslateString(1, event, text);
    AddStatus(9, text, false);
    AddSpacer(10);
    localRows();
    TranslateString(2, event, text);
    AddStatus(2, text, false);
    // Whichever way this goes, a gap of 10 directly precedes the home button: timed events get it
    // after the end row, a best-view place brings its own, and all-day events without a place get
    // it from the else branch.
    if (!event->fAllDay) {
      TranslateString(3, event, text);
      AddStatus(3, text, false);
      AddSpacer(10);
    }
    TInterestingEvent* found = event->fInterestingEvent;
    if (found != nullptr && found->HasBestView()) {
      // The place's template is the details' own ("Lat @4  Lon @2"): the toolbar's gaze
      // template, with its own argument numbers, is not shared with this button.
      LStr255 place(kButtons, kPlaceItem), latitude, longitude;
      UStrings::Float2DegreesString(found->fBestViewLatitude, latitude, 1);
      UStrings::Float2DegreesString(found->fBestViewLongitude, longitude, 1);
      place.ReplaceArg(4, latitude);
      place.ReplaceArg(2, longitude);
      // Same command as the recorded sky view below; GoToCalendarEvent tells the two apart by
      // whether the event has an fInterestingEvent.
      AddButton(10, place, 'goTh', event);
      AddSpacer(10);
    } else if (event->fAllDay) {
      AddSpacer(10);
    }
    TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
    if (GetScene() != nullptr && home != nullptr) {
      LStr255 name;
      home->GetLocationName(name, true);
      if (name.Length() > 0) AddButton(11, name, 'HmVw', event);
    }
    return;
  }

  if (event->fCategory == TCalendarEvent::kLogEvent) {
    TranslateString(1, event, text);
    AddStatus(12, text, false);
    AddSpacer(10);
    const LStr255 duration = Cut(event->fDurationText);
    AddStatus(13, localStart, true);
    AddStatus(14, duration, true);
    if (localStart.Length() > 0 || duration.Length() > 0) AddSpacer(10);
    const LStr255 seeing = Cut(event->fSeeingText), transparency = Cut(event->fTransparencyText);
    AddStatus(15, seeing, true);
    AddStatus(16, transparency, true);
    if (seeing.Length() > 0 || transparency.Length() > 0) AddSpacer(10);
    AddButton(17, LStr255(kButtons, kOpenLogItem), 'goEd', event);
    AddSpacer(3);
    AddButton(18, LStr255(kButtons, kCentreItem), 'vTgt', event);
    AddSpacer(10);
    description();
    return;
  }

  TranslateString(1, event, text);
  AddStatus(1, text, false);
  AddSpacer(10);
  localRows();
  // The dates as the event stores them, next to the local ones above; they need no scene, so they
  // can show even when localRows added nothing.
  const LStr255 storedStart = DateText(event->fStart), storedEnd = DateText(event->fEnd);
  AddStatus(2, storedStart, true);
  AddStatus(3, storedEnd, true);
  if (storedStart.Length() > 0 || storedEnd.Length() > 0) AddSpacer(10);
  const LStr255 location = Cut(event->fLocation), address = Cut(event->fURL);
  AddStatus(4, location, true);
  if (address.Length() > 0) AddButton(5, address, 'goWb', event);
  if (location.Length() > 0 || address.Length() > 0) AddSpacer(10);
  // The recorded sky view shows as its button, never as its text.
  if (!event->fCommand.IsEmpty()) {
    AddButton(7, LStr255(kButtons, kShowSkyItem), 'goTh', event);
    AddSpacer(10);
  }
  description();
}

void TCalendarController::RedoViewerList(TCalendarList* list) {
  if (fViewer == nullptr) return;
  StDataBrowserDeferAdjustment defer(fViewer);
  ClearViewer();
  if (list == nullptr) return;
  // Counts the calendar's own rows as the first entry, so an event appended afterwards gets a
  // separator above it.
  fViewerEventCount = 1;
  AddSpacer(10);
  AddStatus(19, Cut(list->fName), false);
  AddSpacer(10);
  if (!list->fDescription.IsEmpty()) {
    AddStatus(20, list->fDescription);
    AddSpacer(10);
  }
  if (!list->fURL.IsEmpty()) {
    // With a null event OpenAddress falls back to the address of the list.
    AddButton(21, Cut(list->fURL), 'goWb', nullptr);
    AddSpacer(10);
  }
  if (!list->fReloadURL.IsEmpty()) {
    AddStatus(22, Cut(list->fReloadURL), false);
    AddSpacer(5);
    // DoDetailAction has no case for this command and answers false, so its caller sees the
    // refresh as not handled there.
    AddButton(0, LStr255(kButtons, kRefreshItem), 'RfrC', nullptr);
    AddSpacer(10);
  }
}

void TCalendarController::ShowChosenDays() {
  if (fViewer == nullptr) return;
  StDataBrowserDeferAdjustment defer(fViewer);
  // Clears once before the loop; the calls inside append, or each event would wipe out the one
  // before.
  RedoViewerEvent(nullptr, false);
  for (const SLongDateRec& date : fSelectedDates) {
    std::vector<TCalendarEvent*> events;
    TCalendarManager::GetEvents(&events, &date, TCalendarManager::kAllCategories, true);
    for (TCalendarEvent* event : events) {
      TCalendarList* list = TCalendarManager::FindList(event);
      // A missing browser, calendar or row counts as shown: only a row that exists and is
      // unchecked hides its events.
      TDataBrowserItem* row = fBrowser != nullptr && list != nullptr ? fBrowser->FindListItem(list) : nullptr;
      if (row != nullptr && !row->GetCheckboxValue(TCalendarEventBrowser::kCheckColumn)) continue;
      RedoViewerEvent(event, true);
    }
  }
}

// ---------------------------------------------------------------- actions

TValueList* TCalendarController::MakeCommandList(const TCVString& command) {
  // Parses the command's bytes into a value list that the caller must delete. The const_cast is
  // there because the stream takes a plain char pointer.
  LDataStream stream(const_cast<char*>(command.GetTextPtr()), SInt32(command.GetLength()));
  auto* list = new TValueList(&stream, true, &TFastValuePairComparator::sValuePairComparator, true);
  // A calendar's text is anyone's: it may set the time, the place, the view and the options,
  // never ask for remote commands or speak for the show-control program.
  list->DeleteEntry(kRemoteKeys, kRemoteCommandsKey);
  // Names are gathered first and deleted afterwards, because deleting an entry inside the loop
  // would change the list being walked.
  std::vector<LStr255> showControl;
  for (const TValuePair* pair : list->GetPairs()) {
    LStr255 name;
    pair->GetLabel(name);
    const std::string key(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
    // rfind with position 0 can match only at the start, so this is a prefix test: a key
    // VLGShowStart is caught, MyVLGShow is not.
    if (key.rfind(kShowControlPrefix, 0) == 0) showControl.push_back(name);
  }
  for (const LStr255& name : showControl) list->DeleteEntry(name);
  return list;
}

void TCalendarController::ExecuteCVFCommand(TCVString& command) {
  if (command.IsEmpty()) return;
  // The controller's own scene comes first, the active one is the fallback. The list is made only
  // after a situation is found, so the early returns have nothing to free.
  TSituation* situation = SituationOf(GetScene());
  if (situation == nullptr) situation = SituationOf(TScene::GetActiveScene());
  if (situation == nullptr) return;
  TValueList* list = MakeCommandList(command);
  const LStr255 text(kButtons, kSkyViewUndoItem);
  situation->ExecuteValueListWithUndo(list, text, text, true, true);
  delete list;
}

// Returns what OpenURL answers; no connection, no address and a refusal all give false. An event
// takes precedence over the list: if the event's address is empty, the calendar's is not tried.
bool TCalendarController::OpenAddress(TCalendarEvent* event, TCalendarList* list) {
  if (gInternetConnection == nullptr) return false;
  const TCVString* address = event != nullptr ? &event->fURL : list != nullptr ? &list->fURL : nullptr;
  if (address == nullptr || address->IsEmpty()) return false;
  const std::string utf8 = MacRomanToUTF8(address->GetTextPtr(), address->GetLength());
  // An address from a calendar is outside input: web pages and mail open, a file only after
  // a question, anything else never.
  if (UWebAddresses::Decide(utf8) == UWebAddresses::Decision::kRefuse) {
    LStr255 explanation(kButtons, kRefusedExplanation);
    explanation.ReplaceArg(1, Cut(*address));
    if (sReportRefusal != nullptr) sReportRefusal(LStr255(kButtons, kRefusedTitle), explanation);
    return false;
  }
  return TSelectionSceneHost::Get().OpenURL(Cut(*address));
}

// An interesting event is reached through its own GoToEvent in the active scene; the recorded
// command is used only when there is no such event or no active scene. fromBestPlace has no effect
// on a recorded command.
void TCalendarController::GoToCalendarEvent(TCalendarEvent* event, bool fromBestPlace) {
  if (event == nullptr) return;
  TScene* active = TScene::GetActiveScene();
  if (event->fInterestingEvent != nullptr && active != nullptr) {
    event->fInterestingEvent->GoToEvent(active, fromBestPlace);
    return;
  }
  if (!event->fCommand.IsEmpty()) ExecuteCVFCommand(event->fCommand);
}

// Finds the logged object again by name and key in the controller's scene, then opens the entry or
// centres the object. Other categories, a missing enclosure and an object that cannot be found end
// it silently.
void TCalendarController::ActOnLogEntry(TCalendarEvent* event, bool open) {
  if (event == nullptr || event->fCategory != TCalendarEvent::kLogEvent || event->fLogEnclosure == nullptr) return;
  TScene* scene = GetScene();
  TSituation* situation = SituationOf(scene);
  if (situation == nullptr) return;
  LStr255 name;
  event->fLogEnclosure->GetReferenceName(name);
  TSelection* selection =
      TFindPanel::MakeSelectionByNameAndKey(situation, name, event->fLogEnclosure->GetReferenceKey());
  if (selection == nullptr) return;
  if (open) event->fLogEnclosure->OpenEnclosure(selection);
  else selection->DoCentre(scene, true);
  delete selection;
}

// One place for the viewer's button codes and the menu's cmd_ numbers. True means the number was
// recognised, not that anything happened: a null event still gives true.
bool TCalendarController::DoDetailAction(SInt32 number, TCalendarEvent* event, TCalendarList* list) {
  switch (number) {
    case 'goTh':
    case cmd_ShowSkyView:
    case cmd_GoFromBestPlace:
      GoToCalendarEvent(event, true);
      return true;
    case 'HmVw':
    case cmd_GoFromHere:
      // Going from here passes false for the best place and, unlike goTh, does not fall back to a
      // recorded command.
      if (event != nullptr && event->fInterestingEvent != nullptr && TScene::GetActiveScene() != nullptr)
        event->fInterestingEvent->GoToEvent(TScene::GetActiveScene(), false);
      return true;
    case 'goWb':
    case cmd_OpenAddress:
      OpenAddress(event, list);
      return true;
    case 'goEd':
    case cmd_OpenLogEntry:
      ActOnLogEntry(event, true);
      return true;
    case 'vTgt':
    case cmd_CentreLogged:
      ActOnLogEntry(event, false);
      return true;
    default:
      return false;
  }
}
