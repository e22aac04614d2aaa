#pragma once
// Registers the classes of finding objects with the class registrar, for the layouts: the
// find panel 'Find', the find window 'FinD', its search field 'Ftxt' and the selection
// browser 'DBRw'.

namespace URegistrarFind {
void RegisterFindClasses();
}
