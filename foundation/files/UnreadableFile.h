#pragma once
// A user's file that the program cannot read is never overwritten or deleted: it is moved out
// of the way, beside where it was, so that a fresh one can take its name and the user's data
// stays on disk for a later look.

#include <string>

class LFile;

// Renames the file to the first free name of "name (unreadable)", "name (unreadable) 2", ...
// in its folder. The new name (UTF-8), or empty when the file could not be moved.
std::string KeepUnreadableFileAside(const LFile& file);
