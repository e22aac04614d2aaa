#pragma once
// How the user's system writes dates and times: AM and PM strings, separators, 12- or
// 24-hour clock, leading zeros and the order of day, month and year. Read once from the
// system's international settings into one shared record that lives until the process
// ends; whatever the system does not supply keeps an English default.
//
// Users read the fields directly. One may override the five leading-zero flags for the
// length of one piece of formatting, provided it puts the saved values back.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class UInternationalDateAndTime {
 public:
  // From the system's settings ('itl0' of platform/IntlSettings.h), defaults without them.
  UInternationalDateAndTime();
  // From an 'itl0' record of size bytes; null, or a record too short to hold the bytes
  // read, keeps every default.
  UInternationalDateAndTime(const UInt8* itl0, long size);

  // The shared record, made on first use from the system's settings.
  static UInternationalDateAndTime& Get();

  LStr255 fMorningString;  // after a time before noon; "AM"
  LStr255 fEveningString;  // after a time from noon on; "PM"
  LStr255 fDateSeparator;  // "/"
  LStr255 fTimeSeparator;  // ":"
  // A date template of the formatter (fields "MM", "DD", "YYYY"), e.g. "MM/DD/YYYY"; empty
  // for a date order outside 0-5.
  LStr255 fDateTemplate;
  // 0 = 24-hour clock; 1 = 12-hour clock counting 0-11; 255 (-1 signed) = 12-hour clock
  // counting 12, 1-11.
  UInt8 fTimeCycle = 255;
  // 0 M D Y, 1 D M Y, 2 Y M D, 3 M Y D, 4 D Y M, 5 Y D M.
  UInt32 fDateOrder = 0;
  // Non-zero: the part is written with a leading zero. Values read from the system keep
  // their bit (0x20, 0x40 or 0x80).
  UInt8 fDayLeadingZero = 0;
  UInt8 fMonthLeadingZero = 0;
  UInt8 fSecondLeadingZero = 0;
  UInt8 fMinuteLeadingZero = 1;
  UInt8 fHourLeadingZero = 1;

  // The shared record; null until first use, never deleted.
  static UInternationalDateAndTime* sInternationalDateAndTime;

 private:
  void SetDefaults();
  void ReadSystemRecord(const UInt8* itl0, long size);
  void MakeDateTemplate();
};
