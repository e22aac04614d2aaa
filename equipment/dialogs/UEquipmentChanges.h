#pragma once
// How the equipment dialogs tell the field-of-view indicators that a list of the user's
// equipment gained or lost an item (message 4551, value 0): through the announcer the
// application installs at start-up (the indicator layer handler's broadcaster). Without one
// the change is told to nobody.

namespace UEquipmentChanges {

using Announcer = void (*)();
void SetAnnouncer(Announcer announcer);
void ListsChanged();

}  // namespace UEquipmentChanges
