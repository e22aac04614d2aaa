#pragma once
// Registers the entry fields made from layouts under their class identifiers.

void RegisterFieldClasses();
