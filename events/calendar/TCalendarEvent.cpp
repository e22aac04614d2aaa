#include "events/calendar/TCalendarEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TInterestingEvent.h"
#include "events/calendar/iCalendarUtils.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "observing/enclosures/TEnclosure.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "platform/TimeZones.h"
#include "time/TTimeServices.h"

namespace {

constexpr SInt16 kTimeKeys = 10090, kJulianDateKey = 1, kLocalJulianDateKey = 17;
// A log entry's file: its place (10089, 1: the kind of location), the length of the
// observation in days (10195, 2), the seeing and the transparency (10195, 3 and 4).
constexpr SInt16 kLocationKeys = 10089, kLocationKindKey = 1;
constexpr SInt16 kLogKeys = 10195, kLogLengthKey = 2, kLogSeeingKey = 3, kLogTransparencyKey = 4;
// Their words: the length in minutes at "@1" (10162, 21), seeing (10207) and transparency
// (10208, from "Not recorded" at item 1).
constexpr SInt16 kTimeTexts = 10162, kMinutesTemplateItem = 21, kSeeingTexts = 10207, kTransparencyTexts = 10208;
// The header line of a document's text (a recorded sky view is written as a document is).
constexpr SInt16 kDocumentHeaderStrings = 10093, kDocumentHeaderItem = 7;

std::string Lower(std::string text) {
  for (char& c : text) c = char(TCVString::LowerCase(UInt8(c)));
  return text;
}

// A property's value with its continuation lines, un-escaped and in Mac Roman.
bool ReadTextProperty(const TCVString& record, const char* key, TCVString& out) {
  TCVString value;
  if (!record.GetLineWithString(key, value, true, true)) return false;
  iCalendarUtils::DecodeDescriptionBuffer(value, nullptr);
  iCalendarUtils::FromFileText(value, out);
  return true;
}

std::string HashText(const char* bytes, std::size_t length) {
  UInt64 hash = 1469598103934665603ull;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= UInt8(bytes[i]);
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string RandomUID() {
  std::random_device device;
  char text[64];
  std::snprintf(text, sizeof text, "%08x-%08x-%08x-%08x@corvantis", device(), device(), device(), device());
  return text;
}

std::string StampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

int ReadNumber(const std::string& text, std::size_t at, std::size_t count) {
  // Non-digits read as the number reader makes of them: they end the number.
  int value = 0;
  for (std::size_t i = at; i < at + count && i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsUniversalZone(const std::string& zone) {
  const std::string lower = Lower(zone);
  return lower == "gmt" || lower == "utc" || lower == "z" || lower == "etc/utc" || lower == "etc/gmt" ||
         lower == "ut";
}

void AppendProperty(TCVString& out, const char* name, const TCVString& macRomanValue) {
  TCVString escaped(macRomanValue);
  iCalendarUtils::EncodeDescriptionBuffer(escaped, nullptr);
  iCalendarUtils::AppendContentLine(out, std::string(name) + iCalendarUtils::ToFileText(escaped));
}

// A line of the record starting with the property's name (followed by ":" or ";").
bool HasProperty(const std::string& lowerText, const char* lowerName) {
  const std::size_t length = std::strlen(lowerName);
  for (std::size_t at = lowerText.find(lowerName); at != std::string::npos; at = lowerText.find(lowerName, at + 1)) {
    const bool lineStart = at == 0 || lowerText[at - 1] == '\n';
    const char next = at + length < lowerText.size() ? lowerText[at + length] : 0;
    if (lineStart && (next == ':' || next == ';')) return true;
  }
  return false;
}

}  // namespace

TCalendarEvent::TCalendarEvent() : fSummary(kCalendarDefaultStrings, 2) {
  fStart.Now();
  fEnd.Now();
  fUID.Assign(RandomUID().c_str());
}

TCalendarEvent::TCalendarEvent(const TCVString& record) { ParseRecord(record); }

TCalendarEvent::TCalendarEvent(TValueList* state) : TCalendarEvent() {
  ParseValueList(state);
  // A view shows one moment: the event is at the view's instant (the moment it was added,
  // for a view that follows the clock), not a day without a time.
  fAllDay = false;
  fEnd = fStart;
  SetCVFFromValueList(state);
  fInformationStale = false;
  fCategory = kUserEvent;
}

void TCalendarEvent::SetCVFFromValueList(TValueList* list) {
  if (list == nullptr) return;
  LHandleStream text;
  list->WriteSelf(text, kDocumentHeaderStrings, kDocumentHeaderItem);
  const SInt32 length = text.GetLength();
  std::string bytes(static_cast<std::size_t>(length), '\0');
  text.SetMarker(0, streamFrom_Start);
  if (length > 0) text.ReadBlock(bytes.data(), length);
  fCommand.Assign(bytes.data(), UInt32(bytes.size()));
  fModified = true;
}

TCalendarEvent::TCalendarEvent(TInterestingEvent* event) {
  fCategory = kInterestingEvent;
  fModified = fInformationStale = true;
  if (event == nullptr) return;
  LStr255 descriptor;
  event->GetDescriptor(descriptor);
  fSummary.Assign(descriptor);
  fStart.SetJulianDate(event->fStartTime);
  if (event->fEndTime == kNoEventTime) {
    fAllDay = true;
    fEnd = fStart;
  } else {
    fEnd.SetJulianDate(event->fEndTime);
  }
  fInterestingEvent = event;
  fTarget = event->GetTarget();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d-%.5f-", int(event->fKind), event->fStartTime);
  fUID.Assign((std::string("event-") + stamp + HashText(fSummary.GetTextPtr(), fSummary.GetLength()) + "@corvantis").c_str());
}

TCalendarEvent::TCalendarEvent(TLogEnclosure* entry) {
  fCategory = kLogEvent;
  fModified = fInformationStale = true;
  fAllDay = true;
  if (entry == nullptr) return;
  LStr255 name;
  entry->GetReferenceName(name);
  fSummary.Assign(name);
  double jd = entry->GetDate();
  if (TPlanetLocation* home = TPlanetLocation::GetHomeLocation(); home != nullptr) jd -= home->GetLocalDelta();
  fStart.SetJulianDate(jd);
  fEnd = fStart;
  fLogEnclosure = entry;
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "log-%u-%.5f@corvantis", unsigned(entry->GetReferenceKey()), entry->GetDate());
  fUID.Assign(stamp);
}

TCalendarEvent::~TCalendarEvent() = default;

void TCalendarEvent::ParseRecord(const TCVString& record) {
  fRawText = record;
  fModified = false;
  ReadTextProperty(record, "SUMMARY:", fSummary);
  ReadTextProperty(record, "LOCATION:", fLocation);
  ReadTextProperty(record, "DESCRIPTION:", fDescription);
  ReadTextProperty(record, "X-CVFCOMMAND:", fCommand);
  if (record.Contains("X-CVCATEGORY:4")) fCategory = kStarPartyEvent;
  else if (record.Contains("X-CVCATEGORY:5")) fCategory = kOtherEvent;
  else fCategory = kUserEvent;

  fStart.Now();
  fEnd.Now();
  fAllDay = true;
  TCVString line;
  bool startTime = false, endTime = false;
  const bool hasStart = record.GetLineWithString("DTSTART", line, false, true);
  if (hasStart) ParseDateRecord(line, fStart, startTime);
  const bool hasEnd = record.GetLineWithString("DTEND", line, false, true);
  if (hasEnd) ParseDateRecord(line, fEnd, endTime);
  if (hasStart && hasEnd) {
    fAllDay = !startTime && !endTime;
    // A day's event ends at the start of the day after its last one; kept here is its last
    // day. An end on the start day (as earlier versions wrote it) is that day too.
    if (fAllDay && fEnd.GetJulianDate() > fStart.GetJulianDate()) fEnd.SetJulianDate(fEnd.GetJulianDate() - 1.0);
  } else if (hasEnd) {
    fStart = fEnd;
  } else if (hasStart) {
    // A DURATION is accepted and has no effect; a start with a time and no end is a moment.
    fEnd = fStart;
    fAllDay = !startTime;
  }

  TCVString address;
  if (!record.GetLineWithString("URL;VALUE=URI:", address, true, true) || address.IsEmpty())
    record.GetLineWithString("URL:", address, true, true);
  address.Replace("\\,", ",", true);
  iCalendarUtils::FromFileText(address, fURL);

  TCVString uid;
  if (record.GetLineWithString("UID:", uid, true, true) && !uid.IsEmpty()) {
    fUID = uid;
  } else {
    // Stable across saves: the same record gives the same identifier.
    fUID.Assign(("cv-" + HashText(record.GetTextPtr(), record.GetLength()) + "@corvantis").c_str());
  }
  fInformationStale = false;
}

void TCalendarEvent::GetDateAndTime(TCVString& out, const SLongDateRec& date, bool append) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", int(date.year), int(date.month), int(date.day),
                int(date.hour), int(date.minute), int(date.second));
  if (!append) out.ClearBuffer();
  out.Append(text);
}

void TCalendarEvent::ParseDateRecord(const TCVString& line, SLongDateRec& date, bool& hasTime) {
  date.Now();
  hasTime = false;
  const std::string text(line.GetTextPtr(), line.GetLength());
  // The name and its parameters end at the first ":" outside a quoted parameter value.
  std::size_t colon = std::string::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (text[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon == std::string::npos) return;
  std::string zone;
  const std::string parameters = text.substr(0, colon);
  const std::string lowerParameters = Lower(parameters);
  if (const std::size_t tzid = lowerParameters.find(";tzid="); tzid != std::string::npos) {
    std::size_t at = tzid + 6, end = at;
    if (at < parameters.size() && parameters[at] == '"') {
      end = parameters.find('"', ++at);
      if (end == std::string::npos) end = parameters.size();
    } else {
      end = parameters.find(';', at);
      if (end == std::string::npos) end = parameters.size();
    }
    zone = parameters.substr(at, end - at);
  }
  std::size_t start = colon + 1;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  const std::string value = text.substr(start);
  int year = ReadNumber(value, 0, 4), month = ReadNumber(value, 4, 2), day = ReadNumber(value, 6, 2);
  int hour = 12, minute = 0, second = 0;
  const std::size_t t = Lower(value).find('t');
  bool universal = true;
  if (t != std::string::npos) {
    hasTime = true;
    hour = ReadNumber(value, t + 1, 2);
    minute = ReadNumber(value, t + 3, 2);
    second = ReadNumber(value, t + 5, 2);
    const bool zulu = t + 7 < value.size() && (value[t + 7] == 'Z' || value[t + 7] == 'z');
    universal = zulu || zone.empty() || IsUniversalZone(zone);
  }
  if (!universal) {
    // Dates of the tz database's range only: beyond it a zone's offset means nothing.
    if (year < 1 || year > 9999 || !platform::ZoneTimeToUniversal(zone, year, month, day, hour, minute, second))
      std::fprintf(stderr, "Calendar: the time zone \"%s\" is not known; the time is taken as universal time\n",
                   zone.c_str());
  }
  date = SLongDateRec(short(year), short(month), short(day), short(hour), short(minute), short(second));
}

bool TCalendarEvent::GetVEvent(TCVString& out) const {
  out.ClearBuffer();
  if (!fModified) {
    // Written as read, with its lines ended by CR LF and the identifier and time stamp that
    // every event must carry added when the record lacks them.
    std::string text;
    const char* raw = fRawText.GetTextPtr();
    const std::size_t length = fRawText.GetLength();
    text.reserve(length + 64);
    for (std::size_t i = 0; i < length; ++i) {
      if (raw[i] == '\r') {
        if (i + 1 < length && raw[i + 1] == '\n') ++i;
        text += "\r\n";
      } else if (raw[i] == '\n') {
        text += "\r\n";
      } else {
        text.push_back(raw[i]);
      }
    }
    if (text.empty() || text.back() != '\n') text += "\r\n";
    std::string lower = Lower(text);
    if (lower.rfind("end:vevent") == std::string::npos) {
      // A record cut off before its end: what follows it in the file is not the event's.
      if (const std::size_t calendarEnd = lower.find("end:vcalendar"); calendarEnd != std::string::npos) {
        text.erase(calendarEnd);
        lower.erase(calendarEnd);
      }
      if (text.empty() || text.back() != '\n') {
        text += "\r\n";
        lower += "\r\n";
      }
    }
    std::string missing;
    if (!HasProperty(lower, "uid")) missing += "UID:" + std::string(fUID.GetTextPtr()) + "\r\n";
    if (!HasProperty(lower, "dtstamp")) missing += "DTSTAMP:" + StampNow() + "\r\n";
    const std::size_t end = lower.rfind("end:vevent");
    if (end == std::string::npos) {
      text += missing + "END:VEVENT\r\n";
    } else if (!missing.empty()) {
      text.insert(end, missing);
    }
    out.Append(text.data(), UInt32(text.size()));
    return true;
  }
  out.SetLineEnding(TCVString::kCRLF);
  out.AppendLine("BEGIN:VEVENT");
  iCalendarUtils::AppendContentLine(out, "UID:" + std::string(fUID.GetTextPtr()));
  out.AppendLine(("DTSTAMP:" + StampNow()).c_str());
  char text[128];
  if (fAllDay) {
    std::snprintf(text, sizeof text, "DTSTART;VALUE=DATE:%04d%02d%02d", int(fStart.year), int(fStart.month),
                  int(fStart.day));
    out.AppendLine(text);
    // iCalendar's end of a day's event is the day after its last (never before its start).
    SLongDateRec last = fEnd.GetJulianDate() < fStart.GetJulianDate() ? fStart : fEnd;
    SLongDateRec after;
    after.SetJulianDate(SLongDateRec(last.year, last.month, last.day, 12, 0, 0).GetJulianDate() + 1.0);
    std::snprintf(text, sizeof text, "DTEND;VALUE=DATE:%04d%02d%02d", int(after.year), int(after.month),
                  int(after.day));
    out.AppendLine(text);
  } else {
    TCVString date;
    GetDateAndTime(date, fStart, false);
    out.AppendLine((std::string("DTSTART:") + date.GetTextPtr() + "Z").c_str());
    // An event of one moment has no end: iCalendar's end must come after the start.
    if (fEnd.GetJulianDate() > fStart.GetJulianDate()) {
      GetDateAndTime(date, fEnd, false);
      out.AppendLine((std::string("DTEND:") + date.GetTextPtr() + "Z").c_str());
    }
  }
  AppendProperty(out, "SUMMARY:", fSummary);
  if (!fLocation.IsEmpty()) AppendProperty(out, "LOCATION:", fLocation);
  if (!fDescription.IsEmpty()) AppendProperty(out, "DESCRIPTION:", fDescription);
  if (!fURL.IsEmpty()) {
    TCVString address(fURL);
    iCalendarUtils::EncodeURL(address, nullptr);
    iCalendarUtils::AppendContentLine(out, "URL;VALUE=URI:" + iCalendarUtils::ToFileText(address));
  }
  if (fCategory == kStarPartyEvent) out.AppendLine("X-CVCATEGORY:4");
  if (fCategory == kOtherEvent) out.AppendLine("X-CVCATEGORY:5");
  if (!fCommand.IsEmpty()) AppendProperty(out, "X-CVFCOMMAND:", fCommand);
  out.AppendLine("END:VEVENT");
  out.SetLineEnding(TCVString::kCR);
  return true;
}

bool TCalendarEvent::ParseValueList(TValueList* list) {
  if (list == nullptr) return false;
  double jd = 0.0;
  LStr255 text;
  if (list->GetDouble(kTimeKeys, kJulianDateKey, jd) || list->GetDouble(kTimeKeys, kLocalJulianDateKey, jd)) {
    if (std::isfinite(jd)) {
      fStart.SetJulianDate(jd);
      fEnd = fStart;
      fAllDay = true;
    }
  } else if (list->Get(kTimeKeys, kJulianDateKey, text) && text == GetTimeListItem(kValueListKeywords, kNowKeyword)) {
    // A view that follows the clock records its date as the keyword for now: the event is
    // then a day's event on today's date (the moment it was made), as a dated view's is on
    // its date, where it was left a timed event that ends as it starts.
    fEnd = fStart;
    fAllDay = true;
  }
  if (list->Get(kLocationKeys, kLocationKindKey, text)) {
    // The entry's place is read into a situation of its own, so that no document's place
    // changes; one made for each reading, since a situation kept from an earlier one would
    // hold option sets that the program may have replaced since (the option sets' list is
    // read too).
    auto places = std::make_unique<TSituation>(nullptr, true);
    try {
      places->ReadFromValueList(list, false);
      if (TLocation* location = places->GetLocation(); location != nullptr) {
        LStr255 name;
        location->GetLocationName(name, 0);
        fLocation.Assign(name);
      }
    } catch (const LException&) {
      // A place that cannot be read leaves the event's place as it was.
    }
  }
  double days = 0.0;
  if (list->GetDouble(kLogKeys, kLogLengthKey, days) && std::isfinite(days)) {
    const double minutes = std::trunc(days * 1440.0);
    GetIndString(text, kTimeTexts, kMinutesTemplateItem);
    std::string words(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
    const std::size_t at = words.find("@1");
    if (at != std::string::npos) {
      char number[32];
      std::snprintf(number, sizeof number, "%.0f", std::clamp(minutes, -1e15, 1e15));
      words.replace(at, 2, number);
    }
    fDurationText.Assign(words.c_str());
  }
  SInt16 value = 0;
  if (list->GetInt16(kLogKeys, kLogSeeingKey, value)) {
    GetIndString(text, kSeeingTexts, value);
    fSeeingText.Assign(text);
  }
  if (list->GetInt16(kLogKeys, kLogTransparencyKey, value) && value < 32767) {
    GetIndString(text, kTransparencyTexts, SInt16(value + 1));
    fTransparencyText.Assign(text);
  }
  return true;
}

void TCalendarEvent::RefreshInformation(bool force) {
  if (!fInformationStale && !force) return;
  if (fLogEnclosure != nullptr) {
    // A missing or unreadable entry file leaves the details as they were.
    LFile file;
    if (fLogEnclosure->GetFile(file, 0) == 0 && !file.IsPathEmpty()) {
      try {
        std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, 1));
        ParseValueList(list.get());
      } catch (const LException& e) {
        std::fprintf(stderr, "Calendars: the log entry %s is damaged (error %ld); its details stay as they were\n",
                     file.GetPathPtr()->c_str(), long(e.GetErrorCode()));
      }
    }
  }
  fInformationStale = false;
}

bool TCalendarEvent::DateEqual(const SLongDateRec& day, bool local) const {
  SLongDateRec start(fStart);
  if (local) {
    if (TCorvantisDoc* document = TCorvantisDoc::GetTopDocument(); document != nullptr) {
      TSituation* situation = document->GetSituation();
      if (situation != nullptr && situation->GetLocation() != nullptr) {
        double jd = fStart.GetJulianDate();
        situation->GetLocation()->AdjustTimeToLocal(jd);
        start.SetJulianDate(jd);
      }
    }
  }
  return start.year == day.year && start.month == day.month && start.day == day.day;
}

bool TCalendarEvent::DateGreater(const SLongDateRec& day) const {
  if (fStart.year != day.year) return fStart.year > day.year;
  if (fStart.month != day.month) return fStart.month > day.month;
  return fStart.day > day.day;
}

bool TCalendarEvent::DateLesser(const SLongDateRec& day) const {
  if (fStart.year != day.year) return fStart.year < day.year;
  if (fStart.month != day.month) return fStart.month < day.month;
  return fStart.day < day.day;
}

bool TCalendarEvent::ContainsString(const char* text) const {
  return fSummary.Contains(text) || fDescription.Contains(text) || fLocation.Contains(text);
}
bool TCalendarEvent::StartsWithString(const char* text) const {
  return fSummary.StartsWith(text) || fDescription.StartsWith(text) || fLocation.StartsWith(text);
}
bool TCalendarEvent::EndsWithString(const char* text) const {
  return fSummary.EndsWith(text) || fDescription.EndsWith(text) || fLocation.EndsWith(text);
}
