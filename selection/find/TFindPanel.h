#pragma once
// TFindPanel: the find panel's class-wide services that the searches share, here the alias
// file (the cross-identification file). The file maps the common names users type to the
// catalogue designations the layers know: one entry a line, "alias<delimiter>designation",
// lines ended by CR or LF (or a pair of them), sorted by alias name in alias order (spaces
// and ASCII letter case do not count, then byte order). It lives in the data folder under
// the name of string-list item (10059, 3), whose '*' stands for the language of (5022, 1),
// and its delimiter is the one character of (10059, 4).
//
// The file is outside input and is never read whole: a lookup bisects over byte positions
// and reads a 512-byte window around each one, so a file without line ends, with lines
// longer than the window or out of order gives some answer or none, always in about
// log2(length) reads.
//
// The panel itself (its fields, lists and typing trigger) belongs to the user interface.

#include "platform/MacTypes.h"

class LFile;
class LFileStream;
class LStr255;
class LStream;

class TFindPanel {
 public:
  // The alias line whose name matches (whole-field: equals in alias order; else begins
  // with); the target text after the first delimiter and the alias name before it. False
  // for an empty name, without the file (opened on first use, tried again next time) or
  // without a matching line that holds the delimiter.
  static bool FindAliasName(const LStr255& name, LStr255& target, bool wholeField, LStr255& aliasName);
  // Bisection of a sorted file for the line whose key field (the part before the first
  // delimiter) matches the key; the whole line, or an empty one and false.
  static bool BinarySearchFileForLineStartingWith(LStream* file, const LStr255& key, unsigned char delimiter,
                                                  LStr255& line, bool wholeField);
  // The line around the byte offset (0-based), read from a window of 512 bytes starting 256
  // before it; an offset on a line end reads the line it ends; at most 255 bytes.
  static void GetStringAt(LStream* file, SInt32 offset, LStr255& line);
  // Sorts the file's lines into alias order by their part before the delimiter, each
  // written back ended by a CR; blank lines are dropped. The sorted lines go to a
  // temporary file beside it that then takes its place, so a failure leaves the old file
  // whole. False when the file cannot be read, holds a line longer than 255 bytes, or the
  // new file cannot be written or put in place.
  static bool SortFile(LFile& file, unsigned char delimiter);
  // Alias order: both strings stripped of spaces at the ends, every space removed,
  // upper-cased, then compared byte by byte (negative, 0 or positive).
  static SInt16 CompareStrings(const LStr255& a, const LStr255& b);

  // The alias file, opened by the first lookup that finds it and kept open.
  static LFileStream* sCrossIDFile;
  // Closes the alias file; the next lookup opens it again.
  static void CloseCrossIDFile();
};
