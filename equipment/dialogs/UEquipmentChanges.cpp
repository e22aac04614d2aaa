/*
 * Keeps one process-wide announcer, replaced by each SetAnnouncer call and called directly by
 * ListsChanged.
 */
#include "equipment/dialogs/UEquipmentChanges.h"

namespace {
UEquipmentChanges::Announcer sAnnouncer = nullptr;
}  // namespace

namespace UEquipmentChanges {

void SetAnnouncer(Announcer announcer) { sAnnouncer = announcer; }

void ListsChanged() {
  if (sAnnouncer != nullptr) sAnnouncer();
}

}  // namespace UEquipmentChanges
