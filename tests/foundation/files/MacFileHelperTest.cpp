// The platform file helpers: exchanging, copying, unpacking archives, the trash, folder lookup
// and path standardization.
#include "foundation/files/MacFileHelper.h"

#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FilesTestSupport.h"
#include "foundation/files/LFile.h"
#include "tests/support/FileBytes.h"

namespace {

using testsupport::PathOf;

using namespace files_test;

// ---- a stored (uncompressed) zip archive, written by hand (PKWARE APPNOTE 4.3)

void Put16(std::string& out, unsigned value) {
  // Zip fields are little-endian, so the low byte goes first: 0x031E is appended as 1E 03. The
  // masks keep 16 bits, so a name length or entry count passed here has to stay below 65536.
  out.push_back(char(value & 0xFF));
  out.push_back(char((value >> 8) & 0xFF));
}

// The low half goes first, so the two calls together give four little-endian bytes: 0x04034b50
// comes out as 50 4B 03 04, the "PK" mark that opens a local header.
void Put32(std::string& out, unsigned long value) {
  Put16(out, unsigned(value & 0xFFFF));
  Put16(out, unsigned((value >> 16) & 0xFFFF));
}

// Builds the archive in memory from two strings that grow side by side: local takes the headers
// with their data, central takes the directory entries that point back at them. For "hello.txt"
// holding "Hello, sky" the local part is 4 + 26 + 9 + 10 = 49 bytes, so the next entry starts at
// offset 49.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string local;
  std::string central;
  for (const auto& [name, data] : entries) {
    // The unpacking tool checks this sum against the data it extracts, so it has to cover exactly
    // the stored bytes.
    unsigned long crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    // Taken before local grows, because the directory entry needs the position where this entry's
    // own header begins.
    unsigned long offset = local.size();
    // The 26 bytes that a local header and a directory entry have in common, from the version
    // needed to the extra length. Building them once keeps the two copies from disagreeing.
    std::string common;
    Put16(common, 10);  // version needed
    Put16(common, 0);   // flags
    Put16(common, 0);   // stored
    Put16(common, 0);   // time
    Put16(common, 0x21);  // date 1980-01-01
    Put32(common, crc);
    // Written twice on purpose: the compressed size and then the uncompressed size, which are
    // equal because the data is stored as it is.
    Put32(common, data.size());
    Put32(common, data.size());
    Put16(common, unsigned(name.size()));
    Put16(common, 0);  // extra length
    Put32(local, 0x04034b50);
    local += common + name + data;
    Put32(central, 0x02014b50);
    Put16(central, 0x031E);  // made by Unix, 3.0
    central += common;
    Put16(central, 0);  // comment length
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    // The Unix mode sits in the upper 16 bits: 0x81A4 is octal 100644. Readers look for it there
    // because the entry says it was made by Unix.
    Put32(central, 0x81A40000);  // external: regular file 0644
    Put32(central, offset);
    central += name;
  }
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  // The count on this disk and then the count in total; they agree because the archive has a
  // single part.
  Put16(end, unsigned(entries.size()));
  Put16(end, unsigned(entries.size()));
  Put32(end, central.size());
  // The directory follows directly after the local entries, so its offset is the length of local.
  Put32(end, local.size());
  Put16(end, 0);
  // The offsets count from the start of the archive, so local has to come first, and readers look
  // for the end record at the tail.
  return local + central + end;
}

class MacFileHelperTest : public ScratchFolderTest {};

// ---- exchanging

// Files written before they take another's place get names of their own, even when threads
// ask at once: hidden, beside the file, and used by nothing yet.
TEST_F(MacFileHelperTest, UniqueSiblingPathsAreNeverShared) {
  const std::string target = PathTo("cache.dat");
  WriteFileBytes(target, "kept");
  // One list for each thread, so the threads need no lock. The outer vector has its full size
  // before any thread takes a reference into it, and must not grow afterwards.
  std::vector<std::vector<std::string>> names(4);
  std::vector<std::thread> threads;
  for (auto& list : names)
    threads.emplace_back([&list, &target] {
      for (int i = 0; i < 50; ++i) list.push_back(MacFileHelper::UniqueSiblingPath(target, "new"));
    });
  // The lists may be read only after the joins, and a thread destroyed while still joinable would
  // end the process.
  for (auto& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& list : names) all.insert(list.begin(), list.end());
  // The set drops duplicates, so 4 threads times 50 names gives 200 only if no name came twice,
  // within a thread or across threads.
  EXPECT_EQ(all.size(), 200u);
  for (const std::string& name : all) {
    const std::filesystem::path path(name);
    // The spare file has to lie in the target's own folder so that a later rename into place does
    // not cross to another file system, where rename fails.
    EXPECT_EQ(path.parent_path(), std::filesystem::path(target).parent_path());
    EXPECT_TRUE(path.filename().string().starts_with(".cache.dat.new-")) << name;
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(ReadFileBytes(target), "kept");
}

// The two files differ in length and in mode, so an exchange that moved the bytes but left the
// attributes behind would show.
TEST_F(MacFileHelperTest, ExchangeSwapsContentsAndKeepsPaths) {
  WriteFileBytes(PathTo("a"), "contents of a");
  WriteFileBytes(PathTo("b"), "b");
  ::chmod(PathTo("a").c_str(), 0600);
  ::chmod(PathTo("b").c_str(), 0644);
  LFile a(PathTo("a"));
  LFile b(PathTo("b"));
  EXPECT_TRUE(MacFileHelper::ExchangeFiles(a, b));
  EXPECT_EQ(ReadFileBytes(PathTo("a")), "b");
  EXPECT_EQ(ReadFileBytes(PathTo("b")), "contents of a");
  struct stat st;
  ::stat(PathTo("b").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // attributes travel with the contents
  // An LFile names a place, not the contents: after the exchange the object still holds its old
  // path and now finds the other file's bytes there.
  EXPECT_EQ(PathOf(a), PathTo("a"));
}

// One missing side is accepted: the contents move to the missing name and the other name then
// reads as empty. With both sides missing, with no path at all, or with the same file on both
// sides, the call returns false.
TEST_F(MacFileHelperTest, ExchangeWithAMissingFileCreatesIt) {
  WriteFileBytes(PathTo("first"), "only one");
  LFile first(PathTo("first"));
  LFile second(PathTo("second"));
  EXPECT_TRUE(MacFileHelper::ExchangeFiles(first, second));
  EXPECT_EQ(ReadFileBytes(PathTo("first")), "");
  EXPECT_EQ(ReadFileBytes(PathTo("second")), "only one");

  LFile none1(PathTo("x"));
  LFile none2(PathTo("y"));
  EXPECT_FALSE(MacFileHelper::ExchangeFiles(none1, none2));
  // A refused exchange must not leave a newly made empty file behind.
  EXPECT_FALSE(fs::exists(PathTo("x")));
  LFile noPath;
  EXPECT_FALSE(MacFileHelper::ExchangeFiles(first, noPath));
  EXPECT_FALSE(MacFileHelper::ExchangeFiles(first, first));
}

// Where the file system cannot exchange two names, the fallback runs; the hook decides which of
// its steps fail. Whatever fails, both files keep complete contents, and no spare file remains.
int sFailExchange = 0;
// Like sFailExchange, an errno value to report at that step, with 0 letting it pass. The settings
// live at namespace scope because the hook is a plain function that can capture nothing.
int sFailLink = 0;
int sFailRenameCount = -1;  // fail the rename with this index (0 first), -1 never
// Counts the renames asked for since it was last set to 0; each case has to reset it or its index
// would run on from the case before.
int sRenames = 0;

// The result is an errno value that makes the step fail, or 0 to let it go ahead. Steps not named
// here always pass.
int FallbackFaults(EFileStep step, const char*) {
  if (step == EFileStep::kExchange) return sFailExchange;
  if (step == EFileStep::kLink) return sFailLink;
  // The index is compared before it is counted up. With sFailRenameCount at 1 the first call
  // compares 0 and passes, the second compares 1 and gives EIO, and later ones pass again, so a
  // rename that undoes the first one is not disturbed.
  if (step == EFileStep::kRename) return sRenames++ == sFailRenameCount ? EIO : 0;
  return 0;
}

TEST_F(MacFileHelperTest, ExchangeFallbackNeverLosesEitherFile) {
  struct Case {
    const char* what;
    // The errno for the link step; EPERM forces the fallback to keep its spare by copying instead
    // of linking.
    int link;
    // The index of the rename to fail, or -1 to let all of them pass.
    int failRename;
    bool succeeds;
  };
  const Case kCases[] = {
      {"hard links", 0, -1, true},
      {"copies where links fail", EPERM, -1, true},
      {"first rename fails", 0, 0, false},
      {"second rename fails, first undone", 0, 1, false},
      {"second rename fails with copies", EPERM, 1, false},
  };
  for (const Case& c : kCases) {
    // Starts from an empty folder, since the entry count at the end of the case would also see
    // leftovers from the previous one.
    fs::remove_all(PathTo("x"));
    WriteFileBytes(PathTo("x/target"), "old target");
    WriteFileBytes(PathTo("x/new"), "new contents");
    // EINVAL stands for a file system that cannot exchange names, which is what sends
    // ExchangeFiles into its fallback. EIO at the same step makes it give up instead, as
    // ExchangeFailureLeavesBoth shows.
    sFailExchange = EINVAL;
    sFailLink = c.link;
    sFailRenameCount = c.failRename;
    sRenames = 0;
    SetFileFaultHook(&FallbackFaults);
    LFile target(PathTo("x/target"));
    LFile fresh(PathTo("x/new"));
    EXPECT_EQ(MacFileHelper::ExchangeFiles(target, fresh), c.succeeds) << c.what;
    // Taken out before the contents are checked, so that no fault reaches the checks or the next
    // case.
    SetFileFaultHook(nullptr);
    if (c.succeeds) {
      EXPECT_EQ(ReadFileBytes(PathTo("x/target")), "new contents") << c.what;
      EXPECT_EQ(ReadFileBytes(PathTo("x/new")), "old target") << c.what;
    } else {
      EXPECT_EQ(ReadFileBytes(PathTo("x/target")), "old target") << c.what;
      EXPECT_EQ(ReadFileBytes(PathTo("x/new")), "new contents") << c.what;
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(PathTo("x"))) ++entries;
    // Just target and new may be left; a third entry would be a spare file that was not cleaned
    // up.
    EXPECT_EQ(entries, 2) << c.what;
  }
}

// A real I/O error, unlike a missing exchange feature, must end the call with false and both files
// untouched. The second step reuses the same files, so it also depends on the first failure having
// changed nothing.
TEST_F(MacFileHelperTest, ExchangeFailureLeavesBoth) {
  WriteFileBytes(PathTo("a"), "A");
  WriteFileBytes(PathTo("b"), "B");
  LFile a(PathTo("a"));
  LFile b(PathTo("b"));
  for (EFileStep failing : {EFileStep::kExchange, EFileStep::kSync}) {
    // Static so that the lambda can read it without a capture; it is set before the hook goes in.
    static EFileStep sStep;
    sStep = failing;
    SetFileFaultHook([](EFileStep step, const char*) { return step == sStep ? EIO : 0; });
    EXPECT_FALSE(MacFileHelper::ExchangeFiles(a, b));
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadFileBytes(PathTo("a")), "A");
    EXPECT_EQ(ReadFileBytes(PathTo("b")), "B");
  }
}

// ---- copying

TEST_F(MacFileHelperTest, CopyCreatesMissingParentsAndRespectsReplace) {
  // The same destination goes through three situations: absent with its parents missing, present
  // without leave to replace, and present with leave.
  WriteFileBytes(PathTo("src.txt"), "source");
  LFile source(PathTo("src.txt"));
  LFile destination(PathTo("deep/er/copy.txt"));
  EXPECT_TRUE(MacFileHelper::CopyObject(source, destination, false));
  EXPECT_EQ(ReadFileBytes(PathTo("deep/er/copy.txt")), "source");

  // New source contents tell a refused copy, which leaves "source", from one that was carried out,
  // which leaves "changed".
  WriteFileBytes(PathTo("src.txt"), "changed");
  EXPECT_FALSE(MacFileHelper::CopyObject(source, destination, false));
  EXPECT_EQ(ReadFileBytes(PathTo("deep/er/copy.txt")), "source");
  EXPECT_TRUE(MacFileHelper::CopyObject(source, destination, true));
  EXPECT_EQ(ReadFileBytes(PathTo("deep/er/copy.txt")), "changed");

  LFile missing(PathTo("missing"));
  EXPECT_FALSE(MacFileHelper::CopyObject(missing, destination, true));
  EXPECT_EQ(ReadFileBytes(PathTo("deep/er/copy.txt")), "changed");  // replace needs a source
}

// The destination must already be a folder; a plain file or a missing path is refused and not
// created. The copy keeps the item's own name, and a name already taken there needs the replace
// flag.
TEST_F(MacFileHelperTest, CopyToFolder) {
  WriteFileBytes(PathTo("item.txt"), "item");
  WriteFileBytes(PathTo("a-file"), "not a folder");
  fs::create_directories(PathTo("folder"));
  LFile item(PathTo("item.txt"));
  LFile notFolder(PathTo("a-file"));
  LFile missingFolder(PathTo("no-folder"));
  LFile folder(PathTo("folder"));
  EXPECT_FALSE(MacFileHelper::CopyObjectToFolder(item, notFolder, false));
  EXPECT_FALSE(MacFileHelper::CopyObjectToFolder(item, missingFolder, false));
  EXPECT_TRUE(MacFileHelper::CopyObjectToFolder(item, folder, false));
  EXPECT_EQ(ReadFileBytes(PathTo("folder/item.txt")), "item");
  EXPECT_FALSE(MacFileHelper::CopyObjectToFolder(item, folder, false));
  EXPECT_TRUE(MacFileHelper::CopyObjectToFolder(item, folder, true));
}

TEST_F(MacFileHelperTest, FolderCopyGoesOnPastItemsThatFail) {
  WriteFileBytes(PathTo("tree/a.txt"), "a");
  WriteFileBytes(PathTo("tree/sub/b.txt"), "b");
  WriteFileBytes(PathTo("tree/sub/bad.txt"), "bad");
  // The link holds the bare relative name, so that the checks below can see whether the text of
  // the link is carried over unchanged.
  fs::create_symlink("a.txt", PathTo("tree/link"));
  // Fails only the creation of the file named exactly bad.txt; the slash in the suffix keeps
  // longer names with the same ending from matching.
  SetFileFaultHook([](EFileStep step, const char* path) {
    return step == EFileStep::kCreate && std::string(path).ends_with("/bad.txt") ? EACCES : 0;
  });
  LFile source(PathTo("tree"));
  LFile destination(PathTo("copy"));
  // The result is true although one item failed, so a caller cannot take true to mean that every
  // item arrived.
  EXPECT_TRUE(MacFileHelper::CopyObject(source, destination, false));
  SetFileFaultHook(nullptr);
  EXPECT_EQ(ReadFileBytes(PathTo("copy/a.txt")), "a");
  EXPECT_EQ(ReadFileBytes(PathTo("copy/sub/b.txt")), "b");
  EXPECT_FALSE(fs::exists(PathTo("copy/sub/bad.txt")));
  // The link is copied as a link and not followed. With its relative text kept, copy/link leads to
  // copy/a.txt and no longer into the source tree.
  EXPECT_TRUE(fs::is_symlink(PathTo("copy/link")));
  EXPECT_EQ(fs::read_symlink(PathTo("copy/link")), "a.txt");
}

// A copy placed inside its own source would keep meeting the files it has just written, so it is
// refused before anything appears at the destination.
TEST_F(MacFileHelperTest, FolderIsNeverCopiedIntoItself) {
  WriteFileBytes(PathTo("tree/a.txt"), "a");
  LFile source(PathTo("tree"));
  LFile inside(PathTo("tree/sub/copy"));
  EXPECT_FALSE(MacFileHelper::CopyObject(source, inside, false));
  EXPECT_FALSE(fs::exists(PathTo("tree/sub/copy")));
}

// ---- archives

TEST_F(MacFileHelperTest, UnzipsBesideTheArchiveWithoutAShell) {
  // A folder name no shell quoting survives unharmed.
  std::string folder = "it's $(touch pwned) `x` ; folder";
  // If the path went through a shell, the quote, the command substitution, the backquotes and the
  // semicolon would all be interpreted, and the touch would leave a file named pwned.
  WriteFileBytes(PathTo(folder + "/a.zip"), StoredZip({{"hello.txt", "Hello, sky"},
                                                  {"sub/inner.txt", "inner"}}));
  WriteFileBytes(PathTo(folder + "/hello.txt"), "old");  // overwritten without a question
  LFile archive(PathTo(folder + "/a.zip"));
  EXPECT_TRUE(MacFileHelper::SynchronousUnzipFile(archive));
  EXPECT_EQ(ReadFileBytes(PathTo(folder + "/hello.txt")), "Hello, sky");
  EXPECT_EQ(ReadFileBytes(PathTo(folder + "/sub/inner.txt")), "inner");
  // A relative path, so this looks in the working directory of the test process; the next line
  // looks in the scratch folder.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(PathTo("pwned")));

  // Both a missing archive and one the tool cannot read have to come back as false.
  LFile missing(PathTo("none.zip"));
  EXPECT_FALSE(MacFileHelper::SynchronousUnzipFile(missing));
  WriteFileBytes(PathTo("broken.zip"), "this is no archive");
  LFile broken(PathTo("broken.zip"));
  EXPECT_FALSE(MacFileHelper::SynchronousUnzipFile(broken));
}

TEST_F(MacFileHelperTest, UnzipPassesArgumentsSeparately) {
  // A stand-in tool that records its arguments one a line.
  std::string tool = PathTo("record-args");
  // The script appends one line for each argument, so a path with a space that had been split
  // would fill two lines. It ends with status 0, which is why the call below succeeds although the
  // archive is not a real one.
  WriteFileBytes(tool, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + PathTo("args") +
                     "\"; done\n");
  ::chmod(tool.c_str(), 0755);
  MacFileHelper::SetUnzipToolPath(tool);
  WriteFileBytes(PathTo("x/y/a b.zip"), "zip");
  LFile archive(PathTo("x/y/a b.zip"));
  EXPECT_TRUE(MacFileHelper::SynchronousUnzipFile(archive));
  // The tool path is static and would outlive this test, so it must not stay pointed at the
  // script.
  MacFileHelper::SetUnzipToolPath("");
  // Four arguments are expected: -o to overwrite without asking, the archive, -d, and the
  // archive's own folder as the place to unpack into.
  EXPECT_EQ(ReadFileBytes(PathTo("args")), "-o\n" + PathTo("x/y/a b.zip") + "\n-d\n" + PathTo("x/y") + "\n");
}

// ---- trash

TEST_F(MacFileHelperTest, TrashFollowsTheFreedesktopLayout) {
  // Moves the trash into the scratch folder, so that the test does not touch the user's own.
  ScopedEnv dataHome("XDG_DATA_HOME", PathTo("share"));
  std::string name = "my \"report\" 100%.txt";
  WriteFileBytes(PathTo("docs/" + name), "first");
  ASSERT_TRUE(MoveItemsAtPathToTrash(PathTo("docs/" + name)));
  EXPECT_FALSE(fs::exists(PathTo("docs/" + name)));
  EXPECT_EQ(ReadFileBytes(PathTo("share/Trash/files/" + name)), "first");

  std::string info = ReadFileBytes(PathTo("share/Trash/info/" + name + ".trashinfo"));
  std::smatch match;
  // The whole file has to match. The dot does not match a newline, so the path must fit on one
  // line. It is an ASSERT because the captured group is used below.
  ASSERT_TRUE(std::regex_match(info, match, std::regex(
      "\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
      << info;
  // Escaped as in a URI: the quote, the space and the percent sign.
  EXPECT_EQ(match[1].str().find(' '), std::string::npos);
  // The file under files/ keeps its raw name, while the record escapes it: the space becomes %20,
  // the quote %22 and the percent sign %25.
  EXPECT_NE(match[1].str().find("my%20%22report%22%20100%25.txt"), std::string::npos);

  // A second item of the same name gets a name of its own.
  WriteFileBytes(PathTo("docs/" + name), "second");
  ASSERT_TRUE(MoveItemsAtPathToTrash(PathTo("docs/" + name)));
  EXPECT_EQ(ReadFileBytes(PathTo("share/Trash/files/" + name)), "first");
  // The number goes in front of the extension and starts at 2, and the record takes the same name,
  // so that the item and its record can still be paired.
  EXPECT_EQ(ReadFileBytes(PathTo("share/Trash/files/my \"report\" 100%.2.txt")), "second");
  EXPECT_TRUE(fs::exists(PathTo("share/Trash/info/my \"report\" 100%.2.txt.trashinfo")));

  // Folders go whole; nothing is left for what could not move.
  WriteFileBytes(PathTo("docs/folder/inner"), "i");
  EXPECT_TRUE(MoveItemsAtPathToTrash(PathTo("docs/folder")));
  EXPECT_EQ(ReadFileBytes(PathTo("share/Trash/files/folder/inner")), "i");
  EXPECT_FALSE(MoveItemsAtPathToTrash(PathTo("docs/nothing")));
  WriteFileBytes(PathTo("docs/stuck"), "s");
  // With the rename failing the item has to stay where it was, and no record may be left for it,
  // since that would describe an item the trash does not hold.
  SetFileFaultHook([](EFileStep step, const char*) { return step == EFileStep::kRename ? EIO : 0; });
  EXPECT_FALSE(MoveItemsAtPathToTrash(PathTo("docs/stuck")));
  SetFileFaultHook(nullptr);
  EXPECT_TRUE(fs::exists(PathTo("docs/stuck")));
  EXPECT_FALSE(fs::exists(PathTo("share/Trash/info/stuck.trashinfo")));
}

// ---- folders and paths

TEST_F(MacFileHelperTest, SystemFoldersFollowTheXDGVariables) {
  ScopedEnv home("HOME", PathTo("home"));
  ScopedEnv cache("XDG_CACHE_HOME", PathTo("cache"));
  ScopedEnv config("XDG_CONFIG_HOME", PathTo("config"));
  // Names the music folder alone. Pictures therefore falls back to its usual name under the home
  // folder, while $HOME in the music line has to be expanded.
  WriteFileBytes(PathTo("config/user-dirs.dirs"), "# comment\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
  struct Case {
    short type;
    const char* expected;
  };
  const Case kCases[] = {
      {MacFileHelper::kCachesDirectory, "cache"},
      {MacFileHelper::kPreferencesDirectory, "config"},
      {MacFileHelper::kUserDirectory, "home"},
      {MacFileHelper::kMusicDirectory, "home/Tunes"},
      {MacFileHelper::kPicturesDirectory, "home/Pictures"},
  };
  for (const Case& c : kCases) {
    LFile folder;
    EXPECT_TRUE(MacFileHelper::GetSystemDirectory(folder, MacFileHelper::kUserDomain, c.type));
    EXPECT_EQ(PathOf(folder), PathTo(c.expected));
    EXPECT_TRUE(folder.RepresentsFolder());  // created when missing
  }
  LFile folder;
  // An unknown folder type is refused.
  EXPECT_FALSE(MacFileHelper::GetSystemDirectory(folder, MacFileHelper::kUserDomain, 9999));
}

// Works on the text alone, so none of these paths need exist and no scratch folder is used.
TEST(MacFileHelperPaths, Standardize) {
  ScopedEnv home("HOME", "/home/sky");
  struct Case {
    const char* in;
    const char* out;
  };
  // In "/a/b/../../c" the two steps up take away b and then a, leaving "/c". In "a/../../b" the
  // first takes away a and the second has nothing left to remove, so it stays as "../b"; at the
  // root it is dropped instead. A tilde is expanded only when it stands alone or before a slash.
  const Case kCases[] = {
      {"/a/./b//c/", "/a/b/c"}, {"/a/b/../../c", "/c"}, {"/../a", "/a"}, {"~/docs", "/home/sky/docs"},
      {"~", "/home/sky"},       {"a/../../b", "../b"},   {"/", "/"},      {"~user/x", "~user/x"},
  };
  for (const Case& c : kCases) EXPECT_EQ(MacFileHelper::StandardizePath(c.in), c.out) << c.in;
}

TEST_F(MacFileHelperTest, CreatingAndResolvingPaths) {
  EXPECT_TRUE(CreateFullPathToFolder(PathTo("one/two/three")));
  EXPECT_TRUE(fs::is_directory(PathTo("one/two/three")));
  EXPECT_FALSE(CreateFullPathToFolder(""));
  WriteFileBytes(PathTo("file"), "f");
  // A plain file at the path is not accepted as the folder.
  EXPECT_FALSE(CreateFullPathToFolder(PathTo("file")));

  // Two links in a row: one call has to follow link2 through link1 to the real folder.
  fs::create_symlink(PathTo("one/two"), PathTo("link1"));
  fs::create_symlink(PathTo("link1"), PathTo("link2"));
  std::string path = PathTo("link2");
  EXPECT_TRUE(ResolveLastPathComponent(path));
  // Compared with the canonical form, because the scratch folder's own path may contain links.
  EXPECT_EQ(path, fs::canonical(PathTo("one/two")).string());
  std::string plain = PathTo("file");
  // False here means that there was no link to resolve; the string is left as it was.
  EXPECT_FALSE(ResolveLastPathComponent(plain));
  EXPECT_EQ(plain, PathTo("file"));
}

TEST_F(MacFileHelperTest, SizesAndTypes) {
  WriteFileBytes(PathTo("five.txt"), "12345");
  fs::create_directories(PathTo("dir"));
  // Starts at a value neither call produces, so both writes show: 5 for the file, then 0 for the
  // folder, where the call fails but still sets the size.
  unsigned long size = 99;
  LFile five(PathTo("five.txt"));
  LFile dir(PathTo("dir"));
  EXPECT_TRUE(MacFileHelper::GetFileSize(five, size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(MacFileHelper::GetFileSize(dir, size));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(MacFileHelper::GetFileType(five), OSType('TEXT'));
  EXPECT_EQ(five.GetFileType(), OSType('TEXT'));
  EXPECT_EQ(LFile().GetFileType(), 0u);
}

// Setup calls are not counted: a second one keeps the existing pool, and a single shutdown clears
// the global even after two setups.
TEST(MacFileHelperPool, SetupAndShutdown) {
  SetupAutoreleasePool();
  AutoreleasePool* pool = gAutoReleasePool;
  EXPECT_NE(pool, nullptr);
  SetupAutoreleasePool();
  EXPECT_EQ(gAutoReleasePool, pool);  // one pool per process
  ShutdownAutoreleasePool();
  EXPECT_EQ(gAutoReleasePool, nullptr);
}

}  // namespace
