#pragma once
// Registers the equipment dialog ('Equi'), the catalogue sheet ('Eqdb') and the equipment
// editor ('EGEq') for their layouts.

namespace URegistrarEquipmentDialogs {
void RegisterClasses();
}
