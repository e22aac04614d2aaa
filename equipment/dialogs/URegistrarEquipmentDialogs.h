#pragma once
// Registers the equipment dialog ('Equi'), the catalogue sheet ('Eqdb') and the equipment
// editors ('EGEq', and the telescopes', eyepieces', lenses', finders', binoculars' and
// cameras' 'EtEq', 'EyEq', 'BaEq', 'FrEq', 'FinS', 'BiEq', 'ccEq') for their layouts.

namespace URegistrarEquipmentDialogs {
void RegisterClasses();
}
