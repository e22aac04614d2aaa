#pragma once
// The user's equipment lists at start-up: read from the equipment file of the preferences
// folder (string list 5000 item 7, a value list in the form of TEquipmentPreferences), when
// there is one.

namespace startup_equipment {

void ReadEquipmentLists();

}  // namespace startup_equipment
