#pragma once
// Registers the equipment dialog ('Equi'), the catalogue sheet ('Eqdb') and the equipment
// editors ('EGEq', and the eyepieces', lenses' and finders' 'EyEq', 'BaEq', 'FrEq', 'FinS') for their layouts.

namespace URegistrarEquipmentDialogs {
void RegisterClasses();
}
