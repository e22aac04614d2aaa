#pragma once
// Themes for tests: a theme folder written into a data folder's Interface/Themes, and the
// theme manager made to read the themes afresh.

#include <string>

namespace testsupport {

// The text of a theme file (a value list) with the name, the identifier and the given entries
// (name = value lines of the value-list text form, as they stand).
std::string ThemeFileText(const std::string& name, int identifier, const std::string& moreEntries = "");

// Copies the committed interface pictures (data/interface) into <dataPath>/Interface.
void CopyInterfacePictures(const std::string& dataPath);

// Writes <dataPath>/Interface/Themes/<folder>: the committed interface pictures under the
// names a theme uses, and Theme.txt holding fileText. Answers the folder's path.
std::string WriteThemeFolder(const std::string& dataPath, const std::string& folder, const std::string& fileText);

// The theme manager forgets its themes, reads the themes folder of the current data folder
// and starts on the stored theme setting (0 unless the application says otherwise).
void ReloadThemes();

}  // namespace testsupport
