#pragma once
// UMeteorShowerText: the text of a shower file: its lines (a line ends at CR, LF, CR LF or
// LF CR; only its first 255 bytes count, and a longer one is said in the log with the file's
// name and its line number; blank lines and lines that begin with "//" are passed over) and
// the twelve tab-separated fields of a line.

#include <cstddef>
#include <functional>
#include <string>

#include "events/MeteorShowerEvent.h"

class UMeteorShowerText {
 public:
  static constexpr int kLongestLine = 255;

  // Each shower line of the bytes, in order.
  static void ForEachLine(const char* bytes, std::size_t length, const std::string& fileName,
                          const std::function<void(const LStr255& line)>& visit);
  // The fields of the line into the record, up to the first empty one or a date whose Julian
  // date is not a number or lies outside 0 to 400000000; the rest stay as they were.
  static void FillRecord(MeteorShowerEvent* record, const LStr255& line);
};
