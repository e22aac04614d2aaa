// Text descriptions of objects, looked up by name in the data folder's descriptions: the
// encodings a file may hold, the long variant, the English-name fallback, the caching that
// asks the file system once per selection, and names that must not leave the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "selection/TSelection.h"
#include "tests/support/ScratchFolder.h"

namespace {

using testsupport::ScratchFolder;

// The folder model over a scratch data folder, counting the files it is asked for.
class CountingFolders : public TFolderModel {
 public:
  // Counts the request and then lets the real model answer it, so the tests see both the true
  // result and how often the file system was consulted.
  OSErr CreateLocalizedLFile(EFileLocation location, const LStr255& subFolder, const LStr255& baseName,
                             const LStr255& extension, LFile& outFile, unsigned char create,
                             unsigned char preferLanguage) override {
    ++fQueries;
    return TFolderModel::CreateLocalizedLFile(location, subFolder, baseName, extension, outFile, create,
                                              preferLanguage);
  }
  int fQueries = 0;
};

// An object known by a catalogue name and an English name.
class Described : public TSelection {
 public:
  Described(std::string catalogue, std::string english) : fCatalogue(std::move(catalogue)), fEnglish(std::move(english)) {}
  // The copy constructor is private, so outside code copies through Clone; the caller owns the
  // result.
  TSelection* Clone() const override { return new Described(*this); }
  bool AreEqual(const TSelection* other) const override { return other == this; }
  void GetCatalogName(LStr255& out) const override { out = LStr255(fCatalogue.c_str()); }
  void GetEnglishName(LStr255& out, const TSituation*) const override { out = LStr255(fEnglish.c_str()); }

 private:
  Described(const Described&) = default;
  std::string fCatalogue, fEnglish;
};

// Copies the text out at once and does not free the pointer. The length counts 16-bit units, not
// bytes. No text and an empty text both come back as an empty string, so a test that cares about
// the difference asks HasTextDescription.
std::u16string Units(TSelection& s, bool longForm = false) {
  UInt16* text = nullptr;
  UInt32 length = 0;
  s.GetTextDescriptionUnicode(nullptr, text, length, longForm);
  return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text), length) : std::u16string();
}

// High byte first: U+03B2 becomes 03 B2. The bytes go into a std::string, which keeps the zero
// high bytes of plain letters.
std::string BigEndian(const std::u16string& text, bool mark = true) {
  std::string bytes = mark ? std::string("\xFE\xFF", 2) : std::string();
  for (char16_t c : text) {
    bytes += char(c >> 8);
    bytes += char(c & 0xFF);
  }
  return bytes;
}

// Low byte first, so U+03B2 becomes B2 03 after the mark FF FE.
std::string LittleEndian(const std::u16string& text) {
  std::string bytes("\xFF\xFE", 2);
  for (char16_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  }
  return bytes;
}

class Descriptions : public ::testing::Test {
 protected:
  // The data location must point to the scratch folder before a description is looked up. Folder
  // name and extension come from string resources, so WriteDescription puts its files where the
  // lookup searches.
  void SetUp() override {
    fFolders = new CountingFolders;
    fFolders->SetLocationFolder(TFolderModel::kDataLocation, LFile(fData.String()));
    TFolderModel::Set(fFolders);
    fFolder = Text(LStr255(5001, 14));
    fExtension = Text(LStr255(5001, 2));
  }
  // The model owns the folders object, so fFolders must not be used after this.
  void TearDown() override { TFolderModel::Set(nullptr); }
  static std::string Text(const LStr255& s) { return ToStdString(s); }
  // The file name is taken as given, without escaping; a test for a name with a slash has to pass
  // the escaped form itself.
  void WriteDescription(const std::string& fileName, const std::string& bytes) {
    fData.Write(fFolder + "/" + fileName + fExtension, bytes);
  }

  ScratchFolder fData{"descriptions"};
  CountingFolders* fFolders = nullptr;  // owned by the folder model
  std::string fFolder, fExtension;
};

// Each file is read through a selection of its own, because a selection keeps the result of its
// first lookup. FE FF or FF FE selects UTF-16, a zero at the start yields no text, and 8-bit text
// without a mark is read as Mac Roman.
TEST_F(Descriptions, EncodingsByTheFirstTwoBytes) {
  const std::u16string text = u"A ring nebula in Lyra \u00B0 \u03B2";
  WriteDescription("M 57", BigEndian(text));
  WriteDescription("M 58", LittleEndian(text));
  WriteDescription("M 59", "\xEF\xBB\xBF" "UTF-8 with a mark");
  // The length is given because the zero bytes would otherwise end the string at once.
  WriteDescription("M 60", std::string("\0\0abc", 5));
  WriteDescription("M 61", "Mac Roman \xA1 text");            // 0xA1 is the degree sign
  WriteDescription("M 62", BigEndian(std::u16string(1, u'\0') + u"rest"));
  // The literal is split because A and B are hex digits and would be read as part of the escape.
  // Their bytes 41 42 form the single unit U+4142.
  WriteDescription("M 63", "\xFE\xFF" "AB");                   // 8-bit text that begins FE FF
  Described bigEndian("M 57", ""), littleEndian("M 58", ""), utf8("M 59", ""), zeros("M 60", ""),
      roman("M 61", ""), zeroUnit("M 62", ""), looksLikeUTF16("M 63", "");
  EXPECT_EQ(Units(bigEndian), text);
  EXPECT_EQ(Units(littleEndian), text) << "the same units as its big-endian twin";
  EXPECT_EQ(Units(utf8), u"") << "a UTF-8 file with a byte-order mark yields none";
  EXPECT_FALSE(utf8.HasTextDescription(nullptr));
  EXPECT_EQ(Units(zeros), u"");
  EXPECT_EQ(Units(roman), u"Mac Roman \u00B0 text");
  EXPECT_EQ(Units(zeroUnit), u"");
  EXPECT_EQ(Units(looksLikeUTF16), u"\u4142") << "read as UTF-16";
  unsigned char* bytes = nullptr;
  UInt32 length = 0;
  roman.GetTextDescriptionASCII(nullptr, bytes, length);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), length), "Mac Roman \xA1 text");
  bigEndian.GetTextDescriptionASCII(nullptr, bytes, length);
  // The degree sign has the Mac Roman code A1, but the Greek beta has none and becomes a question
  // mark.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), length), "A ring nebula in Lyra \xA1 ?");
}

// The long form looks for the name with "_Long" first and falls back to the plain file, as NGC
// 7000 shows. IC 5070 has no file under its catalogue name, so the English name is tried.
TEST_F(Descriptions, TheLongVariantAndTheEnglishName) {
  WriteDescription("NGC 6720", "short");
  WriteDescription("NGC 6720_Long", "long");
  WriteDescription("NGC 7000", "plain only");
  WriteDescription("North America Nebula", "by its English name");
  Described both("NGC 6720", ""), plainOnly("NGC 7000", ""), english("IC 5070", "North America Nebula");
  EXPECT_EQ(Units(both, true), u"long");
  EXPECT_EQ(Units(plainOnly, true), u"plain only");
  EXPECT_EQ(Units(english), u"by its English name");
  // A new object is needed here, since "both" has already settled on its long text.
  Described shortFirst("NGC 6720", "");
  EXPECT_EQ(Units(shortFirst, false), u"short");
  EXPECT_EQ(Units(shortFirst, true), u"short") << "the first call decides";
}

// A miss is remembered in the selection, so a file written later changes nothing for it. The clone
// does not take over that result and finds the file.
TEST_F(Descriptions, AFailedLookupAsksOnceAndACopyLooksAgain) {
  Described vega("", "Vega");
  fFolders->fQueries = 0;
  EXPECT_FALSE(vega.HasTextDescription(nullptr));
  EXPECT_EQ(fFolders->fQueries, 1) << "the same name is not asked for twice";
  WriteDescription("Vega", "now there is one");
  EXPECT_FALSE(vega.HasTextDescription(nullptr));
  EXPECT_EQ(fFolders->fQueries, 1) << "no further query for that selection";
  std::unique_ptr<TSelection> copy(vega.Clone());
  EXPECT_TRUE(copy->HasTextDescription(nullptr));
}

// A slash in a name becomes %2F, so the name stays one file name instead of a path. The percent
// sign becomes %25, which keeps "R/B" apart from a name spelled "R%2FB". The names "." and ".."
// contain nothing to escape and are refused, as is the empty name.
TEST_F(Descriptions, NamesCannotLeaveTheFolder) {
  // A file next to the descriptions folder that a traversing name would reach.
  fData.Write("secret" + fExtension, "outside");
  fData.Write("etc/passwd" + fExtension, "outside");
  const char* names[] = {"../secret", "..", ".", "/etc/passwd", "..\\secret", "R/B", "S/2003 J 1", ""};
  for (const char* name : names) {
    Described object(name, "");
    EXPECT_EQ(Units(object), u"") << name;
  }
  struct Case {
    const char* name;
    bool accepted;
    const char* fileName;
  };
  const Case cases[] = {
      {"S/2003 J 1", true, "S%2F2003 J 1.txt"}, {"R/B", true, "R%2FB.txt"}, {"../secret", true, "..%2Fsecret.txt"},
      {"100% sure", true, "100%25 sure.txt"},   {"..", false, ""},         {".", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string fileName;
    EXPECT_EQ(TSelection::MakeDescriptionFileName(LStr255(c.name), "", LStr255(".txt"), fileName), c.accepted)
        << c.name;
    // For a refused name only the return value counts; the empty third column is not compared.
    if (c.accepted) {
      EXPECT_EQ(fileName, c.fileName);
    }
  }
  // A name with a slash finds its own escaped file, inside the folder.
  WriteDescription("S%2F2003 J 1", "a small moon of Jupiter");
  Described moon("S/2003 J 1", "");
  EXPECT_EQ(Units(moon), u"a small moon of Jupiter");
  std::string longName(255, 'x');
  std::string fileName;
  // With suffix and extension the file name would need 255 + 5 + 4 = 264 characters, and it is
  // refused instead of being cut short.
  EXPECT_FALSE(TSelection::MakeDescriptionFileName(LStr255(longName.c_str()), "_Long", LStr255(".txt"), fileName));
}

// With both names empty no file can supply a text, so the result is just what was appended, the
// name before the text. Both lengths are passed in 16-bit units.
TEST_F(Descriptions, AppendingANameAndATextToNothing) {
  Described empty("", "");
  const std::u16string name = u"Vega: ", text = u"the fifth brightest star";
  empty.AppendTextDescriptionWithName(reinterpret_cast<const UInt16*>(text.data()), UInt32(text.size()),
                                      reinterpret_cast<const UInt16*>(name.data()), UInt32(name.size()));
  EXPECT_EQ(Units(empty), name + text);
}

// The object has a usable English name, so the two false answers do not come from a missing name.
TEST_F(Descriptions, NoAudioIsShipped) {
  Described vega("", "Vega");
  LFile file;
  EXPECT_FALSE(vega.HasAudio(nullptr));
  EXPECT_FALSE(vega.GetAudioFile(file, nullptr));
}

}  // namespace
