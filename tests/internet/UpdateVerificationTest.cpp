// What makes an update trustworthy: descriptions read only when their Ed25519 signature holds
// (a key made by the test signs them), the envelope's form, version texts that are numbers
// and dots compared number by number, the names a description may give, and zip archives
// whose entries are checked before anything is unpacked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UUpdateArchive.h"
#include "internet/UUpdateDescription.h"
#include "internet/UUpdateSignature.h"
#include "internet/UUpdateVersion.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UpdateFixtures.h"

namespace fs = std::filesystem;

namespace {

using testsupport::MakeZip;
using testsupport::TestSigningKey;
using testsupport::ZipItem;
using Outcome = UUpdateDescription::Outcome;

// Builds a description in its stored form. The tests sign and read this same string, because a
// signature covers exact bytes and a list written a second time need not be assumed identical.
std::string ListText(const std::vector<std::pair<std::string, std::string>>& entries) {
  TValueList list(false, 2);
  // Lengths pass through UInt8, so names and values must stay within 255 bytes; a length of 256
  // would become 0.
  for (const auto& [name, value] : entries)
    list.Set(LStr255(name.data(), UInt8(name.size())), LStr255(value.data(), UInt8(value.size())), false);
  LHandleStream out;
  list.WriteSelf(out, 32767, 0);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

std::string Value(const TValueList& list, const char* name) {
  LStr255 value;
  // A marker instead of an empty string keeps an absent entry apart from one whose value is empty.
  if (!list.Get(LStr255(name), value)) return "(missing)";
  return std::string(reinterpret_cast<const char*>(value.ConstTextPtr()), value.Length());
}

// Verification depends on the key, the message and the signature together. The checks start from a
// combination that holds and then change the key or a single character of the message.
TEST(UpdateSignature, OnlyTheSigningKeysSignatureOfTheSameBytesVerifies) {
  TestSigningKey key, other;
  const std::string message = "LatestVersion 9.9";
  update_signature::Signature signature{};
  // An ASSERT, because the expected failures below would prove nothing with a signature that had
  // not been read.
  ASSERT_TRUE(update_signature::ParseEnvelope(key.Envelope(message), signature));
  EXPECT_TRUE(update_signature::Verify(key.PublicKey(), message, signature));
  EXPECT_FALSE(update_signature::Verify(other.PublicKey(), message, signature));
  EXPECT_FALSE(update_signature::Verify(key.PublicKey(), "LatestVersion 9.8", signature));
  // The built-in placeholder trusts nothing, and no test key is ever the release key.
  EXPECT_FALSE(update_signature::Verify(update_signature::PublicKey{}, message, signature));
  EXPECT_FALSE(update_signature::Verify(update_signature::ReleaseKey(), message, signature));
}

// An envelope is a header line naming the algorithm, then one line of base64. An Ed25519 signature
// has 64 bytes, which makes 22 groups of four, or 88 characters including the padding.
TEST(UpdateSignature, EnvelopesOfAnyOtherFormAreRefused) {
  TestSigningKey key;
  const std::string good = key.Envelope("x");
  const std::string base64 = good.substr(good.find('\n') + 1, 88);
  struct Case {
    std::string text;
    bool read;
  };
  // Tolerated are CRLF line ends, a blank after the header, empty lines at the end and a missing
  // last line end. Refused are a missing header, another algorithm and further text. Cutting to 84
  // characters leaves valid base64 of only 63 bytes, so the decoded length has to be checked as
  // well as the alphabet.
  const Case cases[] = {
      {good, true},
      {"corvantis-signature ed25519\r\n" + base64 + "\r\n\r\n", true},
      {"corvantis-signature ed25519 \n" + base64, true},
      {base64 + "\n", false},
      {"corvantis-signature rsa\n" + base64 + "\n", false},
      {"corvantis-signature ed25519\n" + base64 + "\nmore\n", false},
      {"corvantis-signature ed25519\n" + base64.substr(0, 84) + "\n", false},
      {"corvantis-signature ed25519\n" + base64.substr(0, 86) + "*=\n", false},
      {"corvantis-signature ed25519\n" + std::string(2000, 'A') + "\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    update_signature::Signature signature{};
    EXPECT_EQ(update_signature::ParseEnvelope(c.text, signature), c.read) << c.text;
  }
}

TEST(UpdateSignature, DigestsOfBytesAndFilesAgree) {
  // FIPS 180-2, appendix B.1.
  EXPECT_EQ(update_signature::SHA256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  testsupport::ScratchFolder folder("update_digest");
  const fs::path file = folder.Path() / "f";
  // The temporary stream is closed at the end of this statement, so all three bytes are on disk
  // before the file is hashed.
  std::ofstream(file, std::ios::binary) << "abc";
  std::string hex;
  std::uint64_t size = 0;
  ASSERT_TRUE(update_signature::SHA256OfFile(file.string(), hex, size));
  EXPECT_EQ(hex, update_signature::SHA256Hex("abc"));
  EXPECT_EQ(size, 3u);
  EXPECT_FALSE(update_signature::SHA256OfFile((folder.Path() / "none").string(), hex, size));
}

// Each number may have at most nine digits, which keeps it within 32 bits: 123456789 is read and
// 1234567890 is not. An empty part is refused wherever it stands, at the start, in the middle or
// at the end.
TEST(UpdateVersion, OnlyNumbersJoinedByDotsAreVersions) {
  struct Case {
    const char* text;
    bool read;
  };
  const Case cases[] = {{"6.4.3", true},          {"7", true},      {"7.0", true},         {"1.0';touch x'", false},
                        {"", false},              {".", false},     {"1..2", false},       {"1.2.", false},
                        {".1", false},            {"1.2a", false},  {"1 .2", false},       {"-1", false},
                        {"1234567890", false},    {"123456789", true}, {"1/../2", false}, {"6.4.3\n", false}};
  for (const Case& c : cases) {
    // Starts from a recognisable value so that the check below can show that a failed Parse leaves
    // the caller's parts untouched.
    update_version::Parts parts{42};
    EXPECT_EQ(update_version::Parse(c.text, parts), c.read) << c.text;
    if (!c.read) {
      EXPECT_EQ(parts, update_version::Parts{42}) << c.text;
    }
  }
}

// Missing parts count as zero, so 6.5 equals 6.5.0, while 6.4 is older than 6.4.3. Comparing
// numbers puts 6.4.10 after 6.4.9, where comparing text would put it before.
TEST(UpdateVersion, NewerIsDecidedNumberByNumber) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  const Case cases[] = {{"6.5", "6.4.3", 1},   {"7.0", "6.4.3", 1},   {"6.4.3", "6.4.3", 0}, {"6.4.10", "6.4.9", 1},
                        {"6.5", "6.5.0", 0},   {"6.4", "6.4.3", -1},  {"10", "9.9.9", 1},    {"6.4.2", "6.4.3", -1}};
  for (const Case& c : cases) {
    update_version::Parts a, b;
    ASSERT_TRUE(update_version::Parse(c.a, a));
    ASSERT_TRUE(update_version::Parse(c.b, b));
    const int order = update_version::Compare(a, b);
    // Reduces the result to -1, 0 or 1, so that Compare is held to its sign and not to a
    // particular size.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " against " << c.b;
  }
  // Each decimal digit becomes one part, so 643 gives 6, 4 and 3.
  EXPECT_EQ(update_version::ToText(update_version::FromDigits(643)), "6.4.3");
}

// The outcomes show the order of work in Read: the signature is checked before the body is
// decoded. An altered body therefore gives kBadSignature, and kUnreadable appears only for a body
// that was properly signed.
TEST(UpdateDescription, IsReadOnlyWhenItsSignatureHolds) {
  TestSigningKey key, stranger;
  const std::string body = ListText({{"LatestVersion", "9.9"}, {"ArchiveURL", "http://127.0.0.1/u.zip"}});
  std::unique_ptr<TValueList> list;
  ASSERT_EQ(UUpdateDescription::Read(body, key.Envelope(body), key.PublicKey(), list), Outcome::kVerified);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Value(*list, "LatestVersion"), "9.9");

  std::string tampered = body;
  // The replacement has the same length, so the list remains well formed and only the signature
  // can reveal the change.
  tampered.replace(tampered.find("9.9"), 3, "9.8");
  // The list still holds the verified description from the first Read. A failed Read must empty
  // it, or a caller could go on using the earlier contents as though they belonged to this body.
  EXPECT_EQ(UUpdateDescription::Read(tampered, key.Envelope(body), key.PublicKey(), list), Outcome::kBadSignature);
  EXPECT_EQ(list, nullptr);
  // This envelope is well formed and matches the body, but another key made it. It gives the same
  // outcome as an empty envelope, so callers cannot tell the two apart by the result.
  EXPECT_EQ(UUpdateDescription::Read(body, stranger.Envelope(body), key.PublicKey(), list), Outcome::kBadSignature);
  EXPECT_EQ(UUpdateDescription::Read(body, "", key.PublicKey(), list), Outcome::kBadSignature);
  EXPECT_EQ(UUpdateDescription::Read(body, key.Envelope(body), update_signature::PublicKey{}, list), Outcome::kNoKey);
  // Signed with the expected key, so the signature holds and the failure comes from decoding.
  const std::string garbage = "not a value list";
  EXPECT_EQ(UUpdateDescription::Read(garbage, key.Envelope(garbage), key.PublicKey(), list), Outcome::kUnreadable);
  EXPECT_EQ(list, nullptr);
}

// A folder path is a row of names joined by single slashes, and it may be empty, which a name may
// not. Parts that are "." or ".." are refused, while "..." is an ordinary name. A slash at the
// start or end, or a doubled one, leaves an empty part and is refused.
TEST(UpdateDescription, NamesAndFoldersAreOfTheSafeCharactersOnly) {
  struct Case {
    const char* text;
    bool name, folder;
  };
  const Case cases[] = {
      {"Stars.dat", true, true},    {"My data_2-b", true, true}, {"a/b", false, true},    {"", false, true},
      {".", false, false},          {"..", false, false},        {"../../x", false, false}, {"a/../b", false, false},
      {"/etc", false, false},       {"a//b", false, false},      {"a/", false, false},    {"a\\b", false, false},
      {"caf\xE9", false, false},    {"x;rm", false, false},      {"...", true, true},     {"Plug-ins", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UUpdateDescription::IsSafeName(c.text), c.name) << c.text;
    EXPECT_EQ(UUpdateDescription::IsSafeFolderPath(c.text), c.folder) << c.text;
  }
}

TEST(UpdateArchive, EntryNamesAndLinksAreReadFromTheCentralDirectory) {
  // The items cover the three kinds of entry: a folder marked by its trailing slash, a file with a
  // Unix mode, and a symbolic link whose content is its target.
  const std::string zip = MakeZip({{"U.app/", ""}, {"U.app/run", "#!", false, 0755}, {"U.app/l", "/etc/passwd", true}});
  std::vector<update_archive::Entry> entries;
  std::string why;
  ASSERT_TRUE(update_archive::ReadEntries(zip, entries, why)) << why;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[1].name, "U.app/run");
  EXPECT_FALSE(entries[1].isLink);
  EXPECT_TRUE(entries[2].isLink);
  // Cut short anywhere, the archive is refused rather than misread.
  for (std::size_t cut : {std::size_t(0), std::size_t(10), zip.size() / 2, zip.size() - 1})
    EXPECT_FALSE(update_archive::ReadEntries(std::string_view(zip).substr(0, cut), entries, why)) << cut;
}

// Unlike IsSafeFolderPath, this accepts a slash at the end, because that is how a zip archive
// names a folder.
TEST(UpdateArchive, UnsafeEntryNamesAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {{"U.app/run", true},   {"U.app/", true},      {"../x", false},   {"U.app/../../x", false},
                        {"/etc/passwd", false}, {"U.app/./x", false}, {"a\\..\\b", false}, {"", false},
                        {"a//b", false},        {"a/\x01", false}};
  for (const Case& c : cases) EXPECT_EQ(update_archive::IsSafeEntryName(c.name), c.safe) << c.name;
}

// Each test gets a new fixture object and with it a new scratch folder, so nothing unpacked by one
// test is seen by another.
class UpdateArchiveUnpacking : public ::testing::Test {
 protected:
  // The archive has the same path each time, so a later call replaces the earlier archive and the
  // folder listing stays comparable between cases. The stream is closed within its statement, so
  // the file is complete when the path is returned.
  std::string Write(const std::string& zip) {
    const fs::path path = fFolder.Path() / "Updaters" / "U.zip";
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << zip;
    return path.string();
  }
  std::string Updaters() const { return (fFolder.Path() / "Updaters").string(); }
  // Lists everything below the scratch folder and not just Updaters, so that an entry written one
  // level too high would show up as well.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(fFolder.Path()))
      names.push_back(fs::relative(e.path(), fFolder.Path()).string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
  testsupport::ScratchFolder fFolder{"update_archive"};
};

int gRuns = 0;
// Takes the place of running unzip: it reports success but unpacks nothing, so the count tells
// whether unpacking was attempted.
int CountingRunner(const std::vector<std::string>&) {
  ++gRuns;
  return 0;
}

TEST_F(UpdateArchiveUnpacking, RefusedArchivesUnpackNothing) {
  // Each archive starts with a good entry and has the bad one second, so checking entries while
  // unpacking them would already have written U.app/run. The last case has a harmless name that
  // lies outside the one expected bundle.
  const std::vector<std::vector<ZipItem>> refused = {
      {{"U.app/run", "x"}, {"../escaped", "x"}},
      {{"U.app/run", "x"}, {"U.app/../../escaped", "x"}},
      {{"U.app/run", "x"}, {"U.app/link", "/etc", true}},
      {{"U.app/run", "x"}, {"/tmp/absolute", "x"}},
      {{"U.app/run", "x"}, {"Other.app/run", "x"}},
  };
  gRuns = 0;
  for (const auto& items : refused) {
    const std::string archive = Write(MakeZip(items));
    std::string why;
    EXPECT_FALSE(update_archive::UnpackBundle(archive, Updaters(), "U.app", why, &CountingRunner));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Updaters", "Updaters/U.zip"})) << why;
  }
  EXPECT_EQ(gRuns, 0);  // unzip never ran
}

// No runner is passed here, so the default one starts the real unzip; the test is skipped where
// that program is not installed.
TEST_F(UpdateArchiveUnpacking, TheOneBundleIsUnpackedIntoPlaceThroughUnzip) {
  if (!fs::exists("/usr/bin/unzip")) GTEST_SKIP() << "no unzip";
  // A folder left from an earlier bundle. It is absent from the listing below, which shows that
  // the new bundle replaces the old one and is not merged into it.
  fs::create_directories(fFolder.Path() / "Updaters" / "U.app" / "old");
  const std::string archive =
      Write(MakeZip({{"U.app/", ""}, {"U.app/corvantis-updater", "#!/bin/false\n", false, 0755}, {"U.app/version.txt", "9.9\n"}}));
  std::string why;
  ASSERT_TRUE(update_archive::UnpackBundle(archive, Updaters(), "U.app", why)) << why;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Updaters", "Updaters/U.app", "Updaters/U.app/corvantis-updater",
                                               "Updaters/U.app/version.txt", "Updaters/U.zip"}));
  // Masking leaves the owner's execute bit alone, so the check does not depend on how the umask
  // affects the other bits of 0755.
  EXPECT_EQ(fs::status(fFolder.Path() / "Updaters/U.app/corvantis-updater").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
}

// A non-zero exit status, which UnpackBundle has to treat as failure.
int FailingRunner(const std::vector<std::string>&) { return 9; }

TEST_F(UpdateArchiveUnpacking, AFailedUnzipLeavesTheOldBundleAndNoStaging) {
  fs::create_directories(fFolder.Path() / "Updaters" / "U.app");
  const std::string archive = Write(MakeZip({{"U.app/run", "x"}}));
  std::string why;
  EXPECT_FALSE(update_archive::UnpackBundle(archive, Updaters(), "U.app", why, &FailingRunner));
  // The earlier bundle is still there and no temporary folder remains, so the old bundle may be
  // removed only after unzip has succeeded, and the failure path has to clean up after itself.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Updaters", "Updaters/U.app", "Updaters/U.zip"}));
  // An archive outside the updaters folder is not unpacked at all.
  EXPECT_FALSE(update_archive::UnpackBundle((fFolder.Path() / "U.zip").string(), Updaters(), "U.app", why, &CountingRunner));
}

}  // namespace
