// The file object: path arithmetic, names, creation, deletion, renaming, the data fork and
// the FSSpec mode of objects that never received a path.
#include "foundation/files/LFile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "FilesTestSupport.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Handles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Text.h"

namespace {

using testsupport::PathOf;

using namespace files_test;


// Exercises file objects first as path text and then on real files in a scratch folder for each
// test. A file object carries a path or an FSSpec, perhaps an open data fork, and a remembered
// media answer; the tests follow these through copying, moving, renaming and deletion. Disk
// changes are mostly checked from outside, through std::filesystem or ReadFileBytes, and not
// through the object that made them. Failures come as false, as a returned status or as an
// exception, which ThrownCode turns into a code.
TEST(LFilePaths, ParentFolder) {
  struct Case {
    const char* path;
    const char* parent;
    bool result;
  };
  // A trailing separator is no level of its own: the parent of "/a/b/" is "/a", not "/a/b".
  const Case kCases[] = {
      {"/a/b/c", "/a/b", true},
      {"/a/b/", "/a", true},
      {"/a", "", false},  // nothing above a top-level item
  };
  for (const Case& c : kCases) {
    LFile file(c.path);
    // The starting path shows that a failed call empties the output instead of leaving it as it
    // was.
    LFile parent("/unchanged");
    EXPECT_EQ(file.GetParentFolder(parent), c.result) << c.path;
    EXPECT_EQ(PathOf(parent), c.parent) << c.path;
  }
  LFile none;
  LFile parent;
  EXPECT_FALSE(none.GetParentFolder(parent));
}

TEST(LFilePaths, AppendingNamesAndFolders) {
  struct Case {
    const char* base;
    const char* added;
    const char* expected;
  };
  const Case kFileNames[] = {{"/a", "x.txt", "/a/x.txt"}, {"/a/", "x.txt", "/a/x.txt"}};
  for (const Case& c : kFileNames) {
    LFile file(c.base);
    EXPECT_TRUE(file.AppendFilename(c.added));
    EXPECT_EQ(PathOf(file), c.expected) << c.base;
  }
  // Exactly one separator joins the parts, whether the base, the added path, both or neither
  // brings one.
  const Case kFolders[] = {{"/a", "/b", "/a/b"}, {"/a", "b/c", "/a/b/c"}, {"/a/", "/b", "/a/b"}};
  for (const Case& c : kFolders) {
    LFile file(c.base);
    EXPECT_TRUE(file.AppendRelativeFolderPath(c.added));
    EXPECT_EQ(PathOf(file), c.expected) << c.base << " + " << c.added;
  }
  LFile none;
  // A name or a separator needs a base to be added to, while a relative path can start from
  // nothing.
  EXPECT_FALSE(none.AppendFilename("x"));
  EXPECT_FALSE(none.AppendFolderSeparator());
  EXPECT_TRUE(none.AppendRelativePath("/rel/path"));  // becomes the path
  EXPECT_EQ(PathOf(none), "/rel/path");

  LFile withExtension("/a/sky");
  EXPECT_TRUE(withExtension.AppendFileExtension(".png"));
  EXPECT_EQ(PathOf(withExtension), "/a/sky.png");

  std::string text = "/x";
  LFile::AddFolderSeparator(text);
  // The second call finds the separator in place and adds none.
  LFile::AddFolderSeparator(text);
  EXPECT_EQ(text, "/x/");
  LStr255 macText("/y");
  LFile::AddFolderSeparator(macText);
  EXPECT_EQ(Text(macText), "/y/");
}

TEST(LFilePaths, EqualityNeedsTwoEqualPaths) {
  // Two files without a path are not equal, so a caller can't take two unset objects for the same
  // file.
  EXPECT_FALSE(LFile::EqualLFile(LFile(), LFile()));
  EXPECT_FALSE(LFile::EqualLFile(LFile(""), LFile("")));
  EXPECT_TRUE(LFile::EqualLFile(LFile("/a/b"), LFile("/a/b")));
  // The path text is compared, so a trailing separator makes a difference even if both paths would
  // lead to the same folder.
  EXPECT_FALSE(LFile::EqualLFile(LFile("/a/b"), LFile("/a/b/")));
}

TEST(LFilePaths, FileURLs) {
  LFile file;
  // Escapes are decoded byte by byte: %20 is a space, and %C3%A9 gives the two UTF-8 bytes of é.
  EXPECT_TRUE(LFile::GetLFileFromURL("file:///tmp/My%20Sky/a%C3%A9.txt", file));
  EXPECT_EQ(PathOf(file), "/tmp/My Sky/a\xC3\xA9.txt");
  // The host part may be empty or localhost; another host is refused, as its path would mean
  // nothing on this machine.
  EXPECT_TRUE(LFile::GetLFileFromURL("file://localhost/etc/hosts", file));
  EXPECT_EQ(PathOf(file), "/etc/hosts");
  EXPECT_FALSE(LFile::GetLFileFromURL("http://example.org/a", file));
  EXPECT_FALSE(LFile::GetLFileFromURL("file://otherhost/a", file));
  EXPECT_FALSE(LFile::GetLFileFromURL("file:///a%00b", file));  // no NUL smuggled into a path
}

// Adds nothing to the scratch folder fixture; it gives the tests below a suite name of their own.
class LFileTest : public ScratchFolderTest {};

TEST_F(LFileTest, ExtensionsAndNames) {
  // This one has to exist, because its name alone looks like a file with the extension ".d". The
  // other names in the table are never created.
  fs::create_directories(PathTo("folder.d"));
  struct Case {
    const char* name;
    bool result;
    const char* extension;
  };
  // The answer includes the dot, so a file without an extension succeeds with "." alone. Of
  // several extensions the last counts: "a.tar.gz" gives ".gz".
  const Case kCases[] = {
      {"readme", true, "."}, {"img.JPG", true, ".JPG"}, {"a.tar.gz", true, ".gz"},
      {".profile", true, "."},  // a leading dot starts no extension
      {"folder.d", false, ""},
  };
  for (const Case& c : kCases) {
    LFile file(PathTo(c.name));
    std::string extension;
    EXPECT_EQ(file.GetFileExtension(extension), c.result) << c.name;
    if (c.result) {
      EXPECT_EQ(extension, c.extension) << c.name;
    }
  }

  LFile file(PathTo("sky.map.png"));
  std::string name;
  EXPECT_TRUE(file.GetFileName(name, false));
  EXPECT_EQ(name, "sky.map.png");
  // With true just the last extension is dropped, so "sky.map.png" keeps its ".map".
  EXPECT_TRUE(file.GetFileName(name, true));
  EXPECT_EQ(name, "sky.map");
  LStr255 pretty;
  EXPECT_TRUE(file.GetPrettyFileName(pretty));
  EXPECT_EQ(Text(pretty), "sky.map");
  EXPECT_FALSE(file.IsHidden());
  EXPECT_TRUE(LFile(PathTo(".hidden")).IsHidden());
}

TEST_F(LFileTest, NamesCrossToMacRomanOrFail) {
  LFile accented(PathTo("caf\xC3\xA9.txt"));  // café in UTF-8
  LStr255 name;
  EXPECT_TRUE(accented.GetFileName(name, false));
  EXPECT_EQ(Text(name), "caf\x8E.txt");  // é is 0x8E in Mac Roman

  LFile foreign(PathTo("\xE6\x97\xA5.txt"));  // a CJK character Mac Roman lacks
  EXPECT_FALSE(foreign.GetFileName(name, false));

  // 250 characters and the 10 of ".extension" make 260, more than the 255 that the length byte of
  // an LStr255 can count.
  LFile tooLong(PathTo(std::string(250, 'x') + ".extension"));
  EXPECT_FALSE(tooLong.GetFileName(name, false));
  std::string utf8;
  EXPECT_TRUE(tooLong.GetFileName(utf8, false));  // the UTF-8 form has no such limit

  // Renaming takes a Mac Roman name and makes a UTF-8 one.
  WriteFileBytes(PathTo("old.txt"), "x");
  LFile renamed(PathTo("old.txt"));
  EXPECT_EQ(renamed.RenameFile(LStr255("caf\x8E 2.txt")), noErr);
  EXPECT_TRUE(fs::exists(PathTo("caf\xC3\xA9 2.txt")));
}

TEST_F(LFileTest, SetPathCreatesWhatTheFlagAsks) {
  LFile file;
  // The folders x, y and z don't exist yet and are made along with the file.
  EXPECT_TRUE(file.SetPath(PathTo("x/y/z/empty.txt"), LFile::kCreateFile));
  EXPECT_TRUE(fs::is_regular_file(PathTo("x/y/z/empty.txt")));
  EXPECT_EQ(fs::file_size(PathTo("x/y/z/empty.txt")), 0u);

  EXPECT_TRUE(file.SetPath(PathTo("p/q/r"), LFile::kCreateFolder));
  EXPECT_TRUE(fs::is_directory(PathTo("p/q/r")));
  EXPECT_TRUE(file.RepresentsFolder());

  // An unknown flag makes the call fail, but the path has been set all the same.
  EXPECT_FALSE(file.SetPath(PathTo("other"), LFile::LFileFlag(7)));
  EXPECT_EQ(PathOf(file), PathTo("other"));

  // A file in the way of a folder, and a folder path made of "." and "..".
  WriteFileBytes(PathTo("blocker"), "data");
  EXPECT_FALSE(file.SetPath(PathTo("blocker"), LFile::kCreateFolder));
  // Here the file stands in the middle of the path, where a folder would be needed.
  EXPECT_FALSE(file.SetPath(PathTo("blocker/sub"), LFile::kCreateFolder));
  // The path is reduced before anything is made: "." drops out, ".." cancels n, and the double
  // separator counts once, which leaves m/o/p. Making the folders one by one as written would
  // leave an m/n behind.
  EXPECT_TRUE(file.SetPath(PathTo("m/./n/../o//p"), LFile::kCreateFolder));
  EXPECT_TRUE(fs::is_directory(PathTo("m/o/p")));
  EXPECT_FALSE(fs::exists(PathTo("m/n")));

  // An existing file counts as created and keeps its contents.
  EXPECT_TRUE(file.SetPath(PathTo("blocker"), LFile::kCreateFile));
  EXPECT_EQ(ReadFileBytes(PathTo("blocker")), "data");
}

TEST_F(LFileTest, CreateNewDataFileThrowsWhenItCannot) {
  WriteFileBytes(PathTo("plain"), "x");
  // The parent "plain" is a regular file, so nothing can be created inside it.
  LFile impossible(PathTo("plain/inside.dat"));
  EXPECT_EQ(ThrownCode([&] { impossible.CreateNewDataFile('vURU', 'TEXT'); }), fnfErr);
  // The folder "new" is missing and is made on the way.
  LFile possible(PathTo("new/inside.dat"));
  EXPECT_EQ(ThrownCode([&] { possible.CreateNewDataFile('vURU', 'TEXT'); }), noErr);
  EXPECT_TRUE(possible.FileOrFolderExists());
}

TEST_F(LFileTest, ForkWritesReadsAndCutsToWhatWasWritten) {
  LFile file(PathTo("data.bin"), LFile::kCreateFile);
  // -1 stands for no open fork; an open one has a positive number.
  EXPECT_EQ(file.GetDataForkRefNum(), -1);
  SInt16 ref = file.OpenDataFork(fsRdWrPerm);
  EXPECT_GT(ref, 0);
  EXPECT_EQ(file.WriteDataFork("0123456789", 10), 10);
  // Ten bytes are there from the write before. Without the return to the start and the cut, the
  // file would end up longer than these three bytes.
  EXPECT_EQ(file.WriteDataFork("abc", 3), 3);  // from the start, then cut
  file.CloseDataFork();
  EXPECT_EQ(file.GetDataForkRefNum(), -1);
  EXPECT_EQ(ReadFileBytes(PathTo("data.bin")), "abc");

  // The fork was closed above, so the read has to open it by itself.
  Handle block = file.ReadDataFork();
  ASSERT_NE(block, nullptr);
  // The handle's size is 3, with no terminator counted, so the string is built with an explicit
  // length.
  EXPECT_EQ(std::string(*block, std::size_t(GetHandleSize(block))), "abc");
  // The conversion uses up the handle and sets the caller's variable to null, so the block can't
  // be used or disposed of a second time. The text belongs to the caller, who releases it with
  // delete[].
  char* text = LFile::HandleToNullTerminatedString(block);
  EXPECT_EQ(block, nullptr);
  EXPECT_STREQ(text, "abc");
  delete[] text;
  Handle none = nullptr;
  EXPECT_EQ(LFile::HandleToNullTerminatedString(none), nullptr);

  unsigned long size = 0;
  Ptr data = file.ReadDataForkAsPtr(size);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(data, "abc", 3), 0);
  // This block is released with free, unlike the C strings from the same class, which need
  // delete[].
  std::free(data);

  char* whole = file.LoadIntoCString();
  EXPECT_STREQ(whole, "abc");
  EXPECT_GT(file.GetDataForkRefNum(), 0);  // stays open
  delete[] whole;
}

TEST_F(LFileTest, ForkErrorsAreThrown) {
  LFile missing(PathTo("missing.bin"));
  // Opening doesn't create a file; that takes a creation flag or CreateNewDataFile.
  EXPECT_EQ(ThrownCode([&] { missing.OpenDataFork(fsRdPerm); }), fnfErr);
  // A failed open must leave the object as closed, or a later close would act on a fork that was
  // never opened.
  EXPECT_EQ(missing.GetDataForkRefNum(), -1);
  EXPECT_EQ(ThrownCode([&] { missing.ReadDataFork(); }), fnfErr);

  fs::create_directories(PathTo("folder"));
  LFile folder(PathTo("folder"));
  EXPECT_NE(ThrownCode([&] { folder.OpenDataFork(fsRdPerm); }), noErr);

  LFile noPath;
  EXPECT_EQ(ThrownCode([&] { noPath.OpenDataFork(fsRdPerm); }), fnfErr);

  // A disk that fills up while the fork is written.
  LFile file(PathTo("full.bin"), LFile::kCreateFile);
  file.OpenDataFork(fsRdWrPerm);
  // The hook answers an errno value for the write step and 0, no fault, for the others. ENOSPC has
  // to reach the caller as the file manager's dskFulErr.
  SetFileFaultHook([](EFileStep step, const char*) { return step == EFileStep::kWrite ? ENOSPC : 0; });
  EXPECT_EQ(ThrownCode([&] { file.WriteDataFork("abc", 3); }), dskFulErr);
}

TEST_F(LFileTest, CopiesShareNoFork) {
  WriteFileBytes(PathTo("a.txt"), "hello");
  LFile original(PathTo("a.txt"));
  original.OpenDataFork(fsRdPerm);
  {
    LFile copy(original);
    // A copy takes the path but not the fork. With a shared number, the first object destroyed
    // would close the fork under the other.
    EXPECT_EQ(copy.GetDataForkRefNum(), -1);
    EXPECT_TRUE(LFile::EqualLFile(copy, original));
    LFile assigned;
    assigned = original;
    EXPECT_EQ(assigned.GetDataForkRefNum(), -1);
  }
  // The copies' destruction left the original's fork open and usable.
  long count = 5;
  char buffer[5];
  // Reading from the first byte also shows that the copies didn't move the original's position.
  EXPECT_EQ(FSRead(original.GetDataForkRefNum(), &count, buffer), noErr);
  EXPECT_EQ(std::string(buffer, 5), "hello");

  LFile moved(std::move(original));
  // Moving hands the fork over and leaves -1 in the source, so just one object is left to close
  // it.
  EXPECT_GT(moved.GetDataForkRefNum(), 0);
  EXPECT_EQ(original.GetDataForkRefNum(), -1);
}

TEST_F(LFileTest, DeletingRemovesFoldersWithoutFollowingLinks) {
  WriteFileBytes(PathTo("keep/precious.txt"), "precious");
  WriteFileBytes(PathTo("tree/a/b/c.txt"), "c");
  WriteFileBytes(PathTo("tree/.hidden"), "h");
  // The link leads out of the tree. Deletion has to remove the link itself; following it would
  // take precious.txt along.
  fs::create_directory_symlink(PathTo("keep"), PathTo("tree/a/link-to-keep"));

  LFile tree(PathTo("tree"));
  // The hidden file has to go too, since a folder that still holds something can't be removed.
  EXPECT_EQ(tree.Delete(), noErr);
  EXPECT_FALSE(fs::exists(PathTo("tree")));
  EXPECT_EQ(ReadFileBytes(PathTo("keep/precious.txt")), "precious");

  EXPECT_EQ(tree.Delete(), fnfErr);  // nothing there any more
  LFile file(PathTo("keep/precious.txt"));
  file.OpenDataFork(fsRdPerm);
  EXPECT_EQ(file.DeleteFile(), noErr);  // closes the fork first
  EXPECT_EQ(file.GetDataForkRefNum(), -1);
  EXPECT_FALSE(fs::exists(PathTo("keep/precious.txt")));
}

TEST_F(LFileTest, RenamingNeverReplacesOrMoves) {
  WriteFileBytes(PathTo("a.txt"), "a");
  WriteFileBytes(PathTo("b.txt"), "b");
  fs::create_directories(PathTo("sub"));
  LFile file(PathTo("a.txt"));
  // A plain POSIX rename would silently replace b.txt, so an existing target has to be refused
  // beforehand.
  EXPECT_EQ(file.RenameFile(LStr255("b.txt")), fnfErr);
  EXPECT_EQ(ReadFileBytes(PathTo("b.txt")), "b");
  // A separator in the name would turn the rename into a move to another folder. ".." and the
  // empty string aren't usable names either, and each refusal answers fnfErr.
  EXPECT_EQ(file.RenameFile(LStr255("sub/a.txt")), fnfErr);
  EXPECT_EQ(file.RenameFile(LStr255("..")), fnfErr);
  EXPECT_EQ(file.RenameFile(LStr255("")), fnfErr);
  // The refusals leave the object's path as it was; a successful rename moves it on to the new
  // name.
  EXPECT_EQ(PathOf(file), PathTo("a.txt"));

  EXPECT_EQ(file.RenameFile(LStr255("c.txt")), noErr);
  EXPECT_EQ(PathOf(file), PathTo("c.txt"));
  EXPECT_EQ(ReadFileBytes(PathTo("c.txt")), "a");
  EXPECT_FALSE(fs::exists(PathTo("a.txt")));

  LFile noPath;
  EXPECT_EQ(noPath.RenameFile(LStr255("x")), fnfErr);
}

TEST_F(LFileTest, ChildrenIncludeHiddenEntries) {
  WriteFileBytes(PathTo("dir/one"), "1");
  WriteFileBytes(PathTo("dir/.two"), "2");
  fs::create_directories(PathTo("dir/three"));
  fs::create_directories(PathTo("empty"));

  std::vector<LFile> children;
  EXPECT_TRUE(LFile(PathTo("dir")).GetChildren(children));
  // A set is compared because a folder lists its entries in no fixed order.
  std::set<std::string> paths;
  for (const LFile& child : children) paths.insert(PathOf(child));
  EXPECT_EQ(paths, (std::set<std::string>{PathTo("dir/one"), PathTo("dir/.two"), PathTo("dir/three")}));

  // An empty folder answers false just like a missing one, so the result alone doesn't tell them
  // apart. The list still holds the three children from above and has to be cleared.
  EXPECT_FALSE(LFile(PathTo("empty")).GetChildren(children));
  EXPECT_TRUE(children.empty());
  EXPECT_FALSE(LFile(PathTo("nowhere")).GetChildren(children));
}

TEST_F(LFileTest, TemporaryFiles) {
  WriteFileBytes(PathTo("doc.corvantis"), "doc");
  LFile document(PathTo("doc.corvantis"));
  LFile temp;
  EXPECT_TRUE(document.CreateTempFile(temp));
  // The extension is added behind the full name and replaces nothing, so ".corvantis" stays in the
  // path.
  EXPECT_EQ(PathOf(temp), PathTo("doc.corvantis") + LFile::GetTempExtension());
  EXPECT_TRUE(temp.FileOrFolderExists());
  EXPECT_FALSE(LFile::GetTempExtension().empty());

  fs::create_directories(PathTo("elsewhere"));
  LFile inFolder;
  EXPECT_TRUE(document.CreateTempFileInFolder(inFolder, LFile(PathTo("elsewhere"))));
  // The name comes from the document and the folder from the second argument.
  EXPECT_EQ(PathOf(inFolder), PathTo("elsewhere/doc.corvantis") + LFile::GetTempExtension());
  EXPECT_TRUE(inFolder.FileOrFolderExists());

  // Points the user's cache folder into the scratch folder, so the temporary folder is made there
  // and not in the real cache.
  ScopedEnv cache("XDG_CACHE_HOME", PathTo("cache"));
  LFile folder;
  EXPECT_TRUE(LFile::GetTempFolder(folder));
  EXPECT_TRUE(folder.RepresentsFolder());
  // Searching backward from position 0 can match at the very start and nowhere else, so this tests
  // for a prefix.
  EXPECT_EQ(PathOf(folder).rfind(PathTo("cache/"), 0), 0u);
  EXPECT_EQ(PathOf(folder).substr(PathOf(folder).size() - 5), "/temp");
  EXPECT_EQ(PathOf(folder).find("@CV"), std::string::npos);
}

TEST_F(LFileTest, MediaAnswerIsKeptUntilThePathChanges) {
  LFile file(PathTo("picture.PNG"));
  // No file by this name exists, so the answer rests on the path, and the capital letters in
  // ".PNG" don't matter.
  EXPECT_TRUE(file.GetCanQuicktimeOpenMediaFile());
  file.SetPath(PathTo("notes.txt"));
  // The remembered yes for the picture has to be dropped with the old path, or the text file would
  // inherit it.
  EXPECT_FALSE(file.GetCanQuicktimeOpenMediaFile());
  file.SetPath(PathTo("clip.mov"));
  LFile copy(file);
  // The original was never asked about clip.mov, so the copy must work out the answer and not
  // carry over the no given for notes.txt.
  EXPECT_TRUE(copy.GetCanQuicktimeOpenMediaFile());
}

TEST_F(LFileTest, FSSpecModeWithoutAPath) {
  fs::create_directories(PathTo("records"));
  SInt32 folderID = 0;
  // An FSSpec names its folder by number, so the folder has to exist before its ID can be asked
  // for.
  ASSERT_EQ(FSGetDirID(PathTo("records"), &folderID), noErr);

  struct Case {
    const char* name;
    const char* pretty;
  };
  // Without a path the pretty name drops ".jpg" and ".txt" but keeps a longer ending such as
  // ".longext" and one with a space in it.
  const Case kCases[] = {{"sky.jpg", "sky"}, {"notes.longext", "notes.longext"},
                         {"my file.txt", "my file"}, {"a.b c", "a.b c"}};
  for (const Case& c : kCases) {
    FSSpec fsSpec;
    LStr255 name(c.name);
    // fnfErr here says that the item is missing while its folder exists. The record is filled in
    // all the same and can be used to create the file.
    EXPECT_EQ(FSMakeFSSpec(kRootVolumeRefNum, folderID, name, &fsSpec), fnfErr) << c.name;
    LFile file(fsSpec);  // names nothing yet: no path
    EXPECT_TRUE(file.IsPathEmpty());
    LStr255 pretty;
    EXPECT_TRUE(file.GetPrettyFileName(pretty));
    EXPECT_EQ(Text(pretty), c.pretty);
  }

  FSSpec fsSpec;
  ASSERT_EQ(FSMakeFSSpec(kRootVolumeRefNum, folderID, LStr255("made.dat"), &fsSpec), fnfErr);
  LFile file(fsSpec);
  EXPECT_FALSE(file.FileOrFolderExists());
  file.CreateNewDataFile('vURU', 'TEXT');
  EXPECT_TRUE(file.FileOrFolderExists());
  EXPECT_TRUE(fs::exists(PathTo("records/made.dat")));
  // Opening, writing and deleting work on the object made from the FSSpec, with no path ever
  // handed to it by the test.
  file.OpenDataFork(fsRdWrPerm);
  file.WriteDataFork("data", 4);
  file.CloseDataFork();
  EXPECT_EQ(ReadFileBytes(PathTo("records/made.dat")), "data");
  EXPECT_EQ(file.Delete(), noErr);
  EXPECT_FALSE(fs::exists(PathTo("records/made.dat")));

  // The FSSpec of an existing file gives a path; the path gives the FSSpec back.
  WriteFileBytes(PathTo("records/there.txt"), "t");
  // This time the file exists, so the answer is noErr and the object can find its path.
  ASSERT_EQ(FSMakeFSSpec(kRootVolumeRefNum, folderID, LStr255("there.txt"), &fsSpec), noErr);
  LFile there(fsSpec);
  EXPECT_EQ(PathOf(there), PathTo("records/there.txt"));
  FSSpec back;
  EXPECT_EQ(there.GetSpecifier(back), noErr);
  EXPECT_EQ(back.parID, folderID);
  EXPECT_EQ(Text(LStr255(back.name)), "there.txt");

  LFile fresh(PathTo("records/not-yet.txt"));
  EXPECT_EQ(fresh.GetSpecifier(back), noErr);  // made and removed again to learn it
  EXPECT_FALSE(fs::exists(PathTo("records/not-yet.txt")));
  // With false as the last argument nothing is made to learn the record, so a missing file answers
  // fnfErr.
  EXPECT_EQ(LFile::GetFSSpecFromPath(PathTo("records/not-yet.txt").c_str(), back, false), fnfErr);
}

TEST_F(LFileTest, ReferencesAndCLibraryStreams) {
  WriteFileBytes(PathTo("r.txt"), "ref");
  LFile file(PathTo("r.txt"));
  FSRef ref;
  EXPECT_TRUE(file.GetFSRef(ref));
  LFile fromRef(ref, LFile::kJustSetPath);
  EXPECT_TRUE(LFile::EqualLFile(file, fromRef));
  // A reference needs an existing file; there is none to be had from a path alone.
  EXPECT_FALSE(LFile(PathTo("none")).GetFSRef(ref));

  FILE* stream = file.GetCRTFileHandle("rb");
  ASSERT_NE(stream, nullptr);
  // Four zeroed bytes for three read, so the last one ends the string for the comparison below.
  char buffer[4] = {};
  EXPECT_EQ(std::fread(buffer, 1, 3, stream), 3u);
  // The stream belongs to the caller, who has to close it.
  std::fclose(stream);
  EXPECT_STREQ(buffer, "ref");
  // The mode "rb" doesn't create a file, so a missing one gives null.
  EXPECT_EQ(LFile(PathTo("none")).GetCRTFileHandle("rb"), nullptr);
}

}  // namespace
