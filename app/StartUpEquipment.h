#pragma once
// The user's equipment lists, one file a kind in the "Equipment" folder of the preferences
// folder: read at start-up (a kind without a file of its own takes the program's default
// list from the data folder's factory folder) and written with the preferences. A file that
// does not read is reported and left alone: its kind is not written over unless the user
// has put items into it since, and then the old file is kept aside first.

#include <string>

class LFile;

namespace startup_equipment {

// The lists, then the built-in catalogues of the data folder's "Equipment" folder.
void ReadEquipmentLists();
void WriteEquipmentLists();

// The list file of a kind in the preferences folder (the folder made with create); false
// when there is no preferences folder.
bool UserListFile(long kind, bool create, LFile& file);
// The built-in catalogue of a kind; false when there is none.
bool CatalogueFile(long kind, LFile& file);
void ReadEquipmentCatalogues();
// The program's default list of a kind; false when it has none.
bool DefaultListFile(long kind, LFile& file);

}  // namespace startup_equipment
