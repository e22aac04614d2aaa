#pragma once
// The developers' command that writes the data file of the built-in bodies ("Planets.ssd")
// from the two VSOP87 input files: the index table and the term data, each chosen in an open
// panel, then the output in a save panel.

// Asks for the files and writes the data file. A cancelled panel ends the command with
// nothing written; a file that cannot be read or written is reported in an alert (the
// output is then not replaced).
void BuildPlanetDataFile();
