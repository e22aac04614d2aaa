// The calendar reader over subscribed and imported files: the input read as a calendar, its
// events' text written again and that text read back.

#include <string>

#include "FuzzSupport.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "foundation/files/TCVString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  TCVString text;
  text.AssignBuffer(data, UInt32(size));
  TCalendarList list(text, nullptr, false);
  // As read (the records written back), then as edited (written from their fields).
  TCVString written;
  list.GetVCalendar(written);
  TCalendarList asRead(written, nullptr, false);
  for (TCalendarEvent* event : list.GetEvents()) event->SetModified();
  list.GetVCalendar(written);
  TCalendarList asEdited(written, nullptr, false);
  return int(asRead.CountEvents() + asEdited.CountEvents()) < 0 ? 1 : 0;
}
