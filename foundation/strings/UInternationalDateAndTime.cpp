#include "foundation/strings/UInternationalDateAndTime.h"

#include <vector>

#include "platform/IntlSettings.h"
#include "platform/LocaleDateOrder.h"

UInternationalDateAndTime* UInternationalDateAndTime::sInternationalDateAndTime = nullptr;

namespace {

// The last byte of the 'itl0' record that is read (the evening suffix of a 24-hour clock).
constexpr long kBytesRead = 29;

// A 4-byte marker field: a leading space is skipped, a zero byte ends the text.
void ReadMarker(const UInt8* field, LStr255& out) {
  const UInt8* start = field;
  long count = 4;
  if (field[0] == ' ') {
    ++start;
    count = 3;
  }
  long length = 0;
  while (length < count && start[length] != 0) ++length;
  out.Assign(start, UInt8(length));
}

}  // namespace

UInternationalDateAndTime::UInternationalDateAndTime() {
  SetDefaults();
  std::vector<UInt8> itl0;
  if (GetIntlResource(kIntlFormatsResource, itl0)) {
    ReadSystemRecord(itl0.data(), long(itl0.size()));
  } else if (const int order = GetUserDateOrder(); order >= 0) {
    // A locale whose date format the record cannot hold (words between the fields, as in
    // Japanese and Korean) still gives its order of day, month and year.
    fDateOrder = UInt32(order);
  }
  MakeDateTemplate();
}

UInternationalDateAndTime::UInternationalDateAndTime(const UInt8* itl0, long size) {
  SetDefaults();
  ReadSystemRecord(itl0, size);
  MakeDateTemplate();
}

UInternationalDateAndTime& UInternationalDateAndTime::Get() {
  if (sInternationalDateAndTime == nullptr) {
    sInternationalDateAndTime = new UInternationalDateAndTime();
  }
  return *sInternationalDateAndTime;
}

void UInternationalDateAndTime::SetDefaults() {
  fDateSeparator = "/";
  fTimeSeparator = ":";
  fTimeCycle = 255;
  fDayLeadingZero = 0;
  fMonthLeadingZero = 0;
  fSecondLeadingZero = 1;  // "1:05:03", never "1:05:3"
  fMinuteLeadingZero = 1;
  fHourLeadingZero = 1;
  fMorningString = "AM";
  fEveningString = "PM";
  fDateOrder = 0;
}

void UInternationalDateAndTime::ReadSystemRecord(const UInt8* itl0, long size) {
  if (itl0 == nullptr || size < kBytesRead) return;
  fDateSeparator.Assign(itl0[9]);
  fTimeSeparator.Assign(itl0[20]);
  fTimeCycle = itl0[10];
  fDayLeadingZero = itl0[8] & 0x20;
  fMonthLeadingZero = itl0[8] & 0x40;
  fSecondLeadingZero = itl0[11] & 0x80;
  fMinuteLeadingZero = itl0[11] & 0x40;
  fHourLeadingZero = itl0[11] & 0x20;
  // A 24-hour clock writes its own suffixes in place of the morning and evening markers.
  const bool twelveHour = fTimeCycle != 0;
  ReadMarker(itl0 + (twelveHour ? 12 : 21), fMorningString);
  ReadMarker(itl0 + (twelveHour ? 16 : 25), fEveningString);
  fDateOrder = itl0[7];
}

void UInternationalDateAndTime::MakeDateTemplate() {
  static constexpr const char* kFields[6][3] = {
      {"MM", "DD", "YYYY"}, {"DD", "MM", "YYYY"}, {"YYYY", "MM", "DD"},
      {"MM", "YYYY", "DD"}, {"DD", "YYYY", "MM"}, {"YYYY", "DD", "MM"},
  };
  fDateTemplate = "";
  if (fDateOrder > 5) return;
  const auto& fields = kFields[fDateOrder];
  fDateTemplate.Append(fields[0]);
  fDateTemplate.Append(fDateSeparator);
  fDateTemplate.Append(fields[1]);
  fDateTemplate.Append(fDateSeparator);
  fDateTemplate.Append(fields[2]);
}
