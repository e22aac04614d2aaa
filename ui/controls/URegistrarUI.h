#pragma once
// Registers the toolkit's view classes under their class identifiers, after the class
// library's own (RegisterAllPPClasses).

void RegisterUIClasses();
