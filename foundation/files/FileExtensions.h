#pragma once
// The system knows files by the extensions of their names, not by stored type codes. This
// table maps a name's ending to the four-character type code the rest of the system switches
// on. It stands apart from both of its readers, the file finder (which fills the program's
// own extensions) and the platform file helper (which types a file by its path).

#include "platform/MacTypes.h"

class LStr255;

// The extensions of the program's own kinds (with their dots, upper case), filled by
// TFileFinder::Init; empty until then.
extern LStr255 gCorvantisExtension;  // documents ('xDOC')
extern LStr255 gOptionsExtension;    // option sets ('xOPT')
extern LStr255 gDataFileExtension;   // data files ('xDAT')
extern LStr255 gOldFileExtension;    // files of old versions ('????')

// The extension that sky documents are saved with (with its dot, as written): string list
// 10063 item 3, or ".corvantis" while that item is empty.
LStr255 DocumentExtension();

// The type code of a (Mac Roman) file name by its ending, letter case ignored; 0 for none.
// The program's own kinds are tested first, then the fixed endings in their order; the first
// ending that fits wins.
OSType FileTypeForFilename(const LStr255& fileName);
