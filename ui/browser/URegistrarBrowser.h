#pragma once
// Registers the data browser's view classes with the class registry, so that layouts can make
// them by their class identifiers ('Tdbr').
void RegisterDataBrowserClasses();
