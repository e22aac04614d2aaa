/*
 * Checks a translator that reads its names from a text file in the data location's Translations
 * folder and writes additions back when it is destroyed. The fixture points the shared folder
 * model at a scratch folder, so a translator made for "Names" works on Names.txt there. An entry's
 * key is the context, an underscore and the name. Because the write happens in the destructor,
 * tests that look at the file afterwards keep the translator in an inner scope.
 */
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TLanguageTranslator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {


// A data folder of its own, with an empty translations folder, installed as the stand-in
// folder model's data location for the length of a test.
class TLanguageTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fScratch.MakeFolder("Translations");
    // The old location is saved before it is replaced, because the folder model is shared by the
    // whole process and TearDown has to put it back.
    TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, fSavedFolder);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fRoot.string()));
  }
  void TearDown() override {
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, fSavedFolder);
  }
  std::filesystem::path File(const char* name) const { return fRoot / "Translations" / name; }
  // A value-list text with the given entry lines, CR line ends as the program writes them.
  void Write(const char* name, const std::string& entries) const {
    // Binary mode keeps the CR line ends as they are. The stream is a temporary that closes at the
    // end of the statement, so the file is complete when a translator opens it.
    std::ofstream(File(name), std::ios::binary)
        << "<CorvantisValueList>\r<!-- name and value list -->\r" << entries
        << "</CorvantisValueList>\r";
  }
  std::string Read(const char* name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testsupport::ScratchFolder fScratch{"translator"};
  // Initialised from fScratch, so it must stay declared after it.
  const std::filesystem::path fRoot = fScratch.Path();
  LFile fSavedFolder;
};

}  // namespace

TEST_F(TLanguageTranslatorTest, TranslatesNamesThatHaveANonEmptyEntry) {
  Write("Names.txt",
        "<Entry name=\"Planet_Mars\" value=\"Marte\">\r"
        "<Entry name=\"Planet_Venus\" value=\"\">\r");
  TLanguageTranslator translator(LStr255("Names"));
  EXPECT_TRUE(translator.fLoaded);

  struct Case { const char* context; const char* name; const char* result; bool translated; };
  const Case cases[] = {
      {"Planet", "Mars", "Marte", true},
      {"Planet", "Venus", "Venus", false},   // empty value
      {"Planet", "Pluto", "Pluto", false},   // no entry
      {"Moon", "Mars", "Mars", false},       // other context
  };
  for (const Case& c : cases) {
    // The result starts with other text, so a failed translation is seen to replace it with the
    // plain name.
    LStr255 result("left over");
    EXPECT_EQ(translator.TranslateName(LStr255(c.context), LStr255(c.name), result), c.translated)
        << c.name;
    EXPECT_EQ(Text(result), c.result);
  }
  // The name and the result may be one string.
  LStr255 inPlace("Mars");
  // With one string for both, the name has to be used up before the result is written over it.
  EXPECT_TRUE(translator.TranslateName(LStr255("Planet"), inPlace, inPlace));
  EXPECT_EQ(Text(inPlace), "Marte");
}

TEST_F(TLanguageTranslatorTest, AMissingFileTranslatesNothingAndReceivesWhatWasAdded) {
  {
    TLanguageTranslator translator(LStr255("Missing"));
    EXPECT_FALSE(translator.fLoaded);
    EXPECT_TRUE(translator.AddTranslation(LStr255("Planet"), LStr255("Mars"), LStr255("Marte")));
    EXPECT_TRUE(translator.fChanged);
    EXPECT_FALSE(translator.fRecording);  // set only during the write
    LStr255 result;
    // An added translation goes to the file only; the translator that took it does not use it
    // itself. The one made below, after the write, does.
    EXPECT_FALSE(translator.TranslateName(LStr255("Planet"), LStr255("Mars"), result));
    EXPECT_EQ(Text(result), "Mars");
  }
  ASSERT_TRUE(std::filesystem::exists(File("Missing.txt")));
  TLanguageTranslator reread(LStr255("Missing"));
  EXPECT_TRUE(reread.fLoaded);
  LStr255 result;
  EXPECT_TRUE(reread.TranslateName(LStr255("Planet"), LStr255("Mars"), result));
  EXPECT_EQ(Text(result), "Marte");
}

TEST_F(TLanguageTranslatorTest, AnUnchangedTranslatorLeavesItsFileAlone) {
  Write("Names.txt", "<Entry name=\"Planet_Mars\" value=\"Marte\">\r");
  const std::string before = Read("Names.txt");
  { TLanguageTranslator translator(LStr255("Names")); }
  EXPECT_EQ(Read("Names.txt"), before);
}

TEST_F(TLanguageTranslatorTest, AnUnreadableFileIsNeitherUsedNorOverwritten) {
  // An entry without a name makes the value-list reader throw. The translator must survive that
  // and also remember it: a missing file is created on destruction, while this one must keep its
  // bytes although something was added.
  Write("Broken.txt", "<Entry value=\"no name\">\r");
  const std::string before = Read("Broken.txt");
  {
    TLanguageTranslator translator(LStr255("Broken"));
    EXPECT_FALSE(translator.fLoaded);
    translator.AddTranslation(LStr255("Planet"), LStr255("Mars"), LStr255("Marte"));
  }
  EXPECT_EQ(Read("Broken.txt"), before);
}

TEST_F(TLanguageTranslatorTest, KeysLongerThan255BytesAreCut) {
  const std::string context(252, 'c');
  LStr255 key;
  // 252 bytes of context, the underscore and the 4 of "Mars" make 257, so the last two letters are
  // lost. Names that differ only past the cut share a key.
  TLanguageTranslator::MakeKey(LStr255(context.c_str()), LStr255("Mars"), key);
  EXPECT_EQ(key.Length(), 255);
  EXPECT_EQ(Text(key), context + "_Ma");
}
