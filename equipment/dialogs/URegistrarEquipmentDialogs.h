#pragma once
// Registers the equipment dialog ('Equi'), the catalogue sheet ('Eqdb') and the equipment
// editors ('EGEq', and the telescopes', eyepieces', lenses' and finders' 'EtEq', 'EyEq',
// 'BaEq', 'FrEq', 'FinS') for their layouts.

namespace URegistrarEquipmentDialogs {
void RegisterClasses();
}
