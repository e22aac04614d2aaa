#pragma once
// The system knows files by the extensions of their names, not by stored type codes.
// TFileFinder maps a name to the four-character type code the rest of the system switches on,
// and moves items into the program's hidden folder.

#include "platform/MacTypes.h"

class LFile;
class LStr255;

// The extensions of the program's own kinds (with their dots, upper case), filled by
// TFileFinder::Init; empty until then.
extern LStr255 gCorvantisExtension;  // documents ('xDOC')
extern LStr255 gOptionsExtension;    // option sets ('xOPT')
extern LStr255 gDataFileExtension;   // data files ('xDAT')
extern LStr255 gOldFileExtension;    // files of old versions ('????')

class TFileFinder {
 public:
  // Fills the four extensions; called once while the application initialises.
  static void Init();
  // The type code of a (Mac Roman) file name by its ending, letter case ignored; 0 for none.
  static OSType GetFileTypeForFilename(const LStr255& fileName);
  static OSType GetFileType(LFile& file);
  // Moves a file or folder into the hidden folder of the data folder: the item is copied there
  // and then deleted. 0 on success (and when there is no hidden folder), fnfErr on failure.
  static OSErr MoveToHidden(LFile& item);
};
