#pragma once
// Text utilities of the iCalendar files: calendar file names, escaping and un-escaping of
// property text, and content lines as other calendar programs read them (UTF-8, CR LF,
// folded at 75 octets). Texts held in the model are Mac Roman; file text is UTF-8.
//
// The operations that take an output answer false for an empty input and leave the output
// alone; with a null output the input is rewritten in place.

#include <string>

class TCVString;

class iCalendarUtils {
 public:
  // The file name of a calendar of that name (Mac Roman): "/", ":", "\", control characters
  // and a leading "." become their decimal character codes ("47", "58" ...), and ".ics" is
  // appended, so the name never leaves its folder; everything else stays as the name has it.
  static bool GetProperFileName(TCVString& name, TCVString* out);
  // Property text: "\" "\\", ";" "\;", "," "\,", a line break (CR LF, CR or LF) "\n".
  static bool EncodeDescriptionBuffer(TCVString& text, TCVString* out);
  // Back again; also understands "\N", "\r", "\t", "\:", "\'" and "\"" of older files.
  static bool DecodeDescriptionBuffer(TCVString& text, TCVString* out);
  // An address value is written as it stands (a URI is not escaped).
  static bool EncodeURL(TCVString& text, TCVString* out);
  // The calendar's name: the same un-escaping.
  static bool DecodeLine(TCVString& text, TCVString* out);

  // Appends one content line: name and value (UTF-8) folded at 75 octets without splitting a
  // character, continuation lines starting with one space, ended by CR LF.
  static void AppendContentLine(TCVString& out, const std::string& line);
  // Mac Roman to UTF-8 and back.
  static std::string ToFileText(const TCVString& macRoman);
  static void FromFileText(const TCVString& utf8, TCVString& macRoman);
  // A calendar file's text as UTF-8: a file this program's earlier versions wrote holds Mac
  // Roman bytes, turned into UTF-8 here; every other text is returned as it stands.
  static TCVString FileTextAsUTF8(const TCVString& text);
};
