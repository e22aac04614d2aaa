#pragma once
// The contents of an observing-log entry: a value list in the entry's own file (its place
// follows from the entry's date and key, TLogEnclosure::GetFile). Keys are items of string
// list 10195: the date (6), the duration in days (2), the seeing (3, a position from 1 in the
// seeing scale), the transparency (4, from 0), the notes (5, raw bytes), the attachments
// (7 followed by a number from 1); then the observed object under number 1, the place, and
// the equipment the observer had, each item with its check mark for what was used.
//
// The log window that shows and edits an entry is not part of the program yet; these are the
// parts of it that make a new entry and read and write the fields it shows.

#include "platform/MacTypes.h"

class LFile;
class TLogEnclosure;
class TScene;
class TSelection;
class TValueList;

class TLogView {
 public:
  // Keys of an entry (string list 10195).
  static constexpr SInt16 kLogStrings = 10195, kDurationItem = 2, kSeeingItem = 3, kTransparencyItem = 4,
                          kNotesItem = 5, kDateItem = 6, kAttachmentItem = 7;
  // A new entry: 20 minutes, seeing 3, transparency 4 (stored).
  static constexpr double kNewDuration = 1.0 / 72.0;
  static constexpr SInt16 kNewSeeing = 3, kNewTransparency = 4;
  // What an entry without those keys reads as.
  static constexpr SInt16 kMissingSeeing = 3, kMissingTransparency = 5;

  // A new entry's list (the caller's) for the object in the scene: the object, the date,
  // the place, the defaults, and the user's equipment, every eyepiece and camera once for
  // every telescope, linked to it.
  static TValueList* CreateNewLogValueList(TLogEnclosure* entry, TScene* scene, TSelection* object);

  // Writes the list into the file through a temporary file exchanged with it, so that the
  // old contents stay whole when writing fails. False when nothing was replaced.
  static bool WriteEntryFile(TValueList& list, LFile& file);

  // The duration as the log window shows it: whole minutes, truncated; and the days it
  // saves for the minutes shown.
  static long DurationMinutes(double days);
  static double DurationDays(long minutes);
  // The fields of an entry as the window reads them, with the defaults of missing keys.
  struct Fields {
    long minutes = 0;
    SInt16 seeing = kMissingSeeing;
    SInt16 transparency = kMissingTransparency;
  };
  static Fields ReadFields(const TValueList& list);
  // Writes the fields back as the window saves them (the duration through its minutes).
  static void WriteFields(TValueList& list, const Fields& fields);
};
