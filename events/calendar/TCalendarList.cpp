/*
 * Holds one calendar's events and turns them to and from iCalendar text. Incoming text is made
 * UTF-8 first, then ParseBuffer reads the properties and makes one owned event from each event
 * record; GetVCalendar goes the other way and asks each event for its own text. The calendar's
 * name is read by the constructor and not by ParseBuffer, which is why a reload cannot rename a
 * calendar. Changes are tracked in two places, fChanged for the list and fModified in each event,
 * and HasChanged joins them.
 */
#include "events/calendar/TCalendarList.h"

#include <algorithm>
#include <string>

#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/iCalendarUtils.h"
#include "foundation/strings/LString.h"

namespace {

// Only the value is escaped, before the property name is put in front of it; name must bring its
// own colon.
void AppendEscaped(TCVString& out, const char* name, const TCVString& value) {
  TCVString escaped(value);
  iCalendarUtils::EncodeDescriptionBuffer(escaped, nullptr);
  iCalendarUtils::AppendContentLine(out, std::string(name) + iCalendarUtils::ToFileText(escaped));
}

}  // namespace

TCalendarList::TCalendarList() : fName(TCalendarEvent::kCalendarDefaultStrings, 1) {}

TCalendarList::TCalendarList(bool user)
    : fStoredInFolder(true), fName(TCalendarEvent::kCalendarDefaultStrings, 1), fUserCalendar(user), fChanged(true) {}

TCalendarList::TCalendarList(const TCVString& name, const TCVString& description)
    : fStoredInFolder(true), fName(name), fDescription(description), fUserCalendar(true) {}

// The user flag is a starting value: ParseBuffer replaces it when the text has an X-CVUSERCALENDAR
// line it recognises. With neither a name line nor a file, fName stays empty and GetFileName falls
// back to the default name.
TCalendarList::TCalendarList(const TCVString& fileText, const LFile* file, bool user) : fUserCalendar(user) {
  const TCVString text = iCalendarUtils::FileTextAsUTF8(fileText);
  if (file != nullptr) {
    fFile = *file;
    fHasFile = true;
  } else {
    fChanged = true;
  }
  TCVString name;
  if (text.GetLineWithString("X-WR-CALNAME:", name, true, true)) {
    iCalendarUtils::DecodeLine(name, nullptr);
    iCalendarUtils::FromFileText(name, fName);
  } else if (file != nullptr) {
    fName.Assign(file->GetFileName(true));
  }
  ParseBuffer(text);
}

TCalendarList::~TCalendarList() { DeleteAllEvents(); }

// The same event must not be added twice, since DeleteAllEvents would then free it twice.
void TCalendarList::AddEvent(TCalendarEvent* event) {
  if (event == nullptr) return;
  fEvents.push_back(event);
  fChanged = true;
}

// An event this calendar does not hold is neither freed nor counted as a change.
void TCalendarList::DeleteEvent(TCalendarEvent* event) {
  const auto found = std::find(fEvents.begin(), fEvents.end(), event);
  if (found == fEvents.end()) return;
  fEvents.erase(found);
  delete event;
  fChanged = true;
}

void TCalendarList::DeleteAllEvents() {
  for (TCalendarEvent* event : fEvents) delete event;
  fEvents.clear();
}

bool TCalendarList::HoldsEvent(const TCalendarEvent* event) const {
  return event != nullptr && std::find(fEvents.begin(), fEvents.end(), event) != fEvents.end();
}

bool TCalendarList::HasChanged() const {
  return fChanged || std::any_of(fEvents.begin(), fEvents.end(), [](const TCalendarEvent* e) { return e->fModified; });
}

bool TCalendarList::GetFile(LFile& out) const {
  if (!fHasFile) return false;
  out = fFile;
  return true;
}

void TCalendarList::GetFileName(TCVString& out) const {
  if (fHasFile) {
    out.Assign(fFile.GetFileName(false));
    return;
  }
  TCVString name(fName);
  if (name.IsEmpty()) name.Assign(LStr255(TCalendarEvent::kCalendarDefaultStrings, 1));
  iCalendarUtils::GetProperFileName(name, &out);
}

bool TCalendarList::GetVCalendar(TCVString& out) const {
  out.ClearBuffer();
  out.SetLineEnding(TCVString::kCRLF);
  out.AppendLine("BEGIN:VCALENDAR");
  out.AppendLine("VERSION:2.0");
  AppendEscaped(out, "X-WR-CALNAME:", fName);
  out.AppendLine("X-WR-TIMEZONE:GMT");
  out.AppendLine("PRODID:CORVANTIS");
  out.AppendLine("CALSCALE:GREGORIAN");
  if (!fDescription.IsEmpty()) AppendEscaped(out, "X-WR-CALDESC:", fDescription);
  if (!fURL.IsEmpty()) AppendEscaped(out, "X-CVURL:", fURL);
  if (!fReloadURL.IsEmpty()) AppendEscaped(out, "X-CVRELOADURL:", fReloadURL);
  if (fUserCalendar) out.AppendLine("X-CVUSERCALENDAR:TRUE");
  TCVString event;
  for (const TCalendarEvent* item : fEvents) {
    item->GetVEvent(event);
    out.Append(event);
  }
  out.AppendLine("END:VCALENDAR");
  out.SetLineEnding(TCVString::kCR);
  return true;
}

// A property missing from the text leaves its field as it was, so an old description or address
// outlasts a reload whose text does not name one.
void TCalendarList::ParseBuffer(const TCVString& text) {
  TCVString value;
  auto read = [&](const char* key, TCVString& field) {
    if (!text.GetLineWithString(key, value, true, true)) return;
    iCalendarUtils::DecodeDescriptionBuffer(value, nullptr);
    iCalendarUtils::FromFileText(value, field);
  };
  read("X-WR-CALDESC:", fDescription);
  read("X-CVURL:", fURL);
  read("X-CVRELOADURL:", fReloadURL);
  if (text.GetLineWithString("X-CVUSERCALENDAR:", value, true, true) && !value.IsEmpty()) {
    if (value.StartsWith("true")) fUserCalendar = true;
    else if (value.StartsWith("false")) fUserCalendar = false;
  }
  TCVString records(text);
  records.SetRecordDelimiters("BEGIN:VEVENT", "END:VEVENT");
  TCVString record;
  for (bool more = records.GetFirstRecord(&record); more; more = records.GetNextRecord(&record))
    fEvents.push_back(new TCalendarEvent(record));
}

// The file is read before any event is deleted, so a read that throws leaves the calendar as it
// was.
void TCalendarList::Reload(LFile& file, bool keepReloadURL) {
  const TCVString text(file);
  ReloadFromText(text, keepReloadURL);
}

void TCalendarList::ReloadFromText(const TCVString& fileText, bool keepReloadURL) {
  // ParseBuffer only appends, so the old events must go first. An empty text therefore leaves a
  // calendar without events.
  DeleteAllEvents();
  // Saved before parsing, because an X-CVRELOADURL line in the text overwrites the field.
  const TCVString reloadURL(fReloadURL);
  if (fileText.IsEmpty()) return;
  const TCVString text = iCalendarUtils::FileTextAsUTF8(fileText);
  ParseBuffer(text);
  if (keepReloadURL) fReloadURL = reloadURL;
}
