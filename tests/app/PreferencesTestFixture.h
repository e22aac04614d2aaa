#pragma once
// What the tests of the application's preferences share: the application fixture with the
// edition's preferences folder made, the paths of the preference files, and file helpers.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ApplicationTest.h"
#include "foundation/strings/LStringBytes.h"
#include "selection/TChooserAtom.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TKeyedDataFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Handles.h"
#include "projection/TProjectionPreferences.h"
#include "render/TStarDrawer.h"
#include "tests/support/Text.h"
#include "ui/controls/THelpButton.h"

namespace prefstest {

constexpr SInt16 kFileStrings = 5000;
constexpr SInt16 kMainFile = 3, kKeyedFile = 4, kFieldOfViewFile = 5, kSecondDocument = 6, kDefaultDocument = 8,
                 kLayoutFile = 10, kLaunchFile = 14;
constexpr SInt16 kGeneral = 10070, kFieldOfViewKey = 25, kRAFormatKey = 22, kDeltaTModeKey = 119;
constexpr SInt16 kAdvanced = 10108, kStarImageSetKey = 72, kDividerOneKey = 79, kLaunchCountKey = 121;


inline std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// The path of a file of the edition's preferences folder (item of the file names).
inline std::string PreferencePath(SInt16 item) {
  LFile file;
  UOptions::LocatePreferenceFile(LStr255(kFileStrings, item), file, false);
  return PathOf(file);
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline std::unique_ptr<TValueList> ReadList(const std::string& path) {
  LFile file(path);
  try {
    return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, true));
  } catch (...) {
    return nullptr;
  }
}

class AppPreferencesTest : public ApplicationTest {
 protected:
  AppPreferencesTest() : ApplicationTest("preferences") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The preferences folder of the edition, as the first start makes it.
    LFile made;
    UOptions::LocatePreferenceFile(LStr255(kFileStrings, kMainFile), made, true);
    made.Delete();
  }

  void TearDown() override {
    SetFileFaultHook(nullptr);
    ApplicationTest::TearDown();
  }

  // A value-list file at the path with one double key.
  void WriteListFile(const std::string& path, SInt16 list, SInt16 index, double value) {
    fFolders->Write(path, "");
    TValueList values(true, 2);
    values.SetDouble(list, index, value, 1, 18, false);
    values.WriteToFile(LFile(path));
  }

  std::string FactoryPath(const std::string& name) { return fFolders->DataPath("Factory/" + name); }
};

}  // namespace prefstest
