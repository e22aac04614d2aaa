#pragma once
// The options tree's classes: the panel 'LaPl' and its browser 'DBRl' in the class
// registry, and the row makers of the option sets that add rows of their own (the stars and
// the constellations).

void RegisterOptionsTreeClasses();
