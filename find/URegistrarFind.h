#pragma once
// Registers the classes of finding objects with the class registrar, for the layouts: the
// find panel 'Find', the find window 'FinD', its search field 'Ftxt' and the selection
// browser 'DBRw'; the go-to dialog 'Goto' with its panels 'GoMu', 'PaGo', 'PaEq' and 'PaLo'
// (and the situation's go-to command).

namespace URegistrarFind {
void RegisterFindClasses();
}
