#include "app/StartUpEquipment.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/TXApplication.h"
#include "document/UOptions.h"
#include "equipment/TEquipmentPreferences.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"

namespace startup_equipment {

namespace {
constexpr SInt16 kEquipmentFileItem = 7;
}

void ReadEquipmentLists() {
  LFile file;
  if (UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kEquipmentFileItem), file, false) != noErr) return;
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(file, true));
  } catch (...) {
    std::string path;
    file.GetFileSystemPath(path);
    std::fprintf(stderr, "Equipment: %s is not a readable value list; no equipment read\n", path.c_str());
    return;
  }
  if (list != nullptr) TEquipmentPreferences::ReadFromValueList(*list);
}

}  // namespace startup_equipment
