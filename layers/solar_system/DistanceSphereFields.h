#pragma once
// The comma-separated fields of the distance spheres' value-list entries: split, read as
// numbers and flags, and joined. Entries may be longer than 255 bytes (a 255-byte name and
// its group's name), so they are read and written whole.

#include <string>
#include <vector>

class LStr255;
class TValueList;

namespace distancesphere {

// The entry's whole text; false when it is missing.
bool GetEntry(const TValueList* list, const LStr255& name, std::string& text);
// The fields between commas, blanks trimmed at both ends.
std::vector<std::string> SplitFields(const std::string& text);
// "Yes" is true, anything else false.
bool ReadFlag(const std::string& field);
const char* FlagText(bool value);
// What the number conversion gives (0 for text that is no number).
double ReadNumber(const std::string& field);
long ReadWhole(const std::string& field);
// Fixed notation with 15 decimals, and 15 significant digits.
std::string FixedText(double value);
std::string FloatingText(double value);
std::string Text(const LStr255& text);

}  // namespace distancesphere
