// The ecliptic guide's month names: the hand-written file of the data folder maps each
// English abbreviation to a name; a month the file lacks keeps its abbreviation, and
// without the file every month does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/guides/TEclipticLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"

namespace {


const std::string kCommittedFile = testsupport::SourceFolder() + "/data/guides/MonthNames.txt";

class MonthNames : public ::testing::Test {
 protected:
  void TearDown() override {
    TEclipticLayer::ForgetMonthNames();
    UOptions::ForgetFolders();
  }
};

TEST_F(MonthNames, ComeFromTheDataFoldersFileWhereItNamesTheMonth) {
  testsupport::ScopedFolders folders("month_names");
  std::filesystem::create_directories(folders.DataPath(""));
  // The committed file, less March.
  std::string text;
  {
    std::ifstream in(kCommittedFile, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string march = "<Entry name=\"Mar\" value=\"March\">\r";
  ASSERT_NE(text.find(march), std::string::npos);
  text.erase(text.find(march), march.size());
  {
    std::ofstream out(folders.DataPath("MonthNames.txt"), std::ios::binary);
    out << text;
  }
  ASSERT_TRUE(UOptions::CacheFolders());
  TEclipticLayer::ForgetMonthNames();
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(0)), "January");
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(11)), "December");
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(2)), "Mar") << "a month the file lacks";
}

TEST_F(MonthNames, AreTheAbbreviationsWithoutTheFile) {
  testsupport::ScopedFolders folders("no_month_names");
  std::filesystem::create_directories(folders.DataPath(""));
  ASSERT_TRUE(UOptions::CacheFolders());
  TEclipticLayer::ForgetMonthNames();
  const char* kAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(Text(TEclipticLayer::GetMonthName(m)), kAbbreviations[m]);
  // The file is looked for once a run: one that appears later is not read.
  std::filesystem::copy_file(kCommittedFile, folders.DataPath("MonthNames.txt"));
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(0)), "Jan");
}

TEST_F(MonthNames, WithoutTheFileGoThroughTheUsersLanguageFile) {
  testsupport::ScopedFolders folders("translated_month_names");
  std::filesystem::create_directories(folders.DataPath("Translations"));
  {
    std::ofstream out(folders.DataPath("Translations/General-en.txt"), std::ios::binary);
    out << "<CorvantisValueList>\r<Entry name=\"TimeUnit_Jan\" value=\"janv.\">\r</CorvantisValueList>\r";
  }
  ASSERT_TRUE(UOptions::CacheFolders());
  TEclipticLayer::ForgetMonthNames();
  // The user's language file (English here, the base language).
  TLanguageTranslator translator(LStr255("General"));
  ASSERT_TRUE(translator.fLoaded);
  TLanguageTranslator* const savedTranslator = gUniversalTranslator;
  gUniversalTranslator = &translator;
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(0)), "janv.");
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(2)), "Mar") << "no translation";
  // With the file the file alone names the months.
  std::filesystem::copy_file(kCommittedFile, folders.DataPath("MonthNames.txt"));
  TEclipticLayer::ForgetMonthNames();
  EXPECT_EQ(Text(TEclipticLayer::GetMonthName(0)), "January");
  gUniversalTranslator = savedTranslator;
}

}  // namespace
