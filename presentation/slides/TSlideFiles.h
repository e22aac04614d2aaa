#pragma once
// Where the files that slide commands name are found. A slide or movie name arrives from
// documents and from the dome network; its first comma field is a path relative to the data
// folder. Only a relative name without ".." components is taken, and the file found must lie,
// after its links are resolved, inside the data folder or one of the movies folders (items 15
// and 27 of string list 5001 in the data folder). Anything else is refused, so a command
// cannot make the program open a file elsewhere on the disk.

#include "platform/MacTypes.h"

class LFile;
class LStr255;

class TSlideFiles {
 public:
  // A name that is not empty, not absolute and has no ".." component.
  static bool IsSafeRelativeName(LStr255 const& name);
  // The slide file: directly in the data folder, then in its sub-folders named by item 14 of
  // list 10214, item 27 and item 15 of list 5001. 0 with the file; -43 when there is none;
  // kRefused for an unsafe name or a file whose resolved path leaves the allowed folders.
  static OSErr FindSlideFile(LStr255 const& fileName, LFile& outFile);
  // The file's path with its links resolved lies inside the data folder or a movies folder.
  static bool LiesInAllowedFolders(LFile const& file);

  static constexpr OSErr kRefused = -37;  // bdNamErr
  static constexpr SInt16 kFolderNames = 5001, kMoviesFolderItem = 15, kMediaFolderItem = 27;
};
