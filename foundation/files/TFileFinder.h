#pragma once
// The system knows files by the extensions of their names, not by stored type codes.
// TFileFinder fills the program's own extensions, maps a name to the four-character type code
// the rest of the system switches on (the table of FileExtensions.h), and moves items into the
// program's hidden folder.

#include "foundation/files/FileExtensions.h"  // the extensions Init fills
#include "platform/MacTypes.h"

class LFile;
class LStr255;

class TFileFinder {
 public:
  // Fills the four extensions; called once while the application initialises.
  static void Init();
  // The type code of a (Mac Roman) file name by its ending, letter case ignored; 0 for none.
  static OSType GetFileTypeForFilename(const LStr255& fileName);
  static OSType GetFileType(LFile& file);
  // Moves a file or folder into the hidden folder of the data folder (made when missing): the
  // item is copied there and then deleted. 0 on success; fnfErr or the copy's error on
  // failure, the item left where it was, as when the hidden folder can't be made.
  static OSErr MoveToHidden(LFile& item);
};
