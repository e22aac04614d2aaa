// File utilities: the text readers of data files, the small writers, copying, sizes and dates,
// and saving safely.
#include "foundation/files/UFileUtilities.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "FilesTestSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UPicture.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/UPasteboard.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"
#include "tests/support/Text.h"

namespace {

using namespace files_test;


// The alerts the readers raise (their texts and explanations), captured instead of shown.
std::vector<std::string> sAlerts;
// Runs parallel to sAlerts: one alert adds one entry to each, so the same index gives the text and
// the explanation of the same alert.
std::vector<std::string> sExplanations;

// Installed as a plain function pointer, which has no object to write to; that is why the texts go
// into globals. It answers like the standard button, so the reader that raised the alert carries
// on.
SInt32 CaptureAlert(SInt16, SInt16, const LStr255& message, const LStr255& explanation, SInt16,
                    SInt16, SInt16, LWindow*) {
  sAlerts.push_back(Text(message));
  sExplanations.push_back(Text(explanation));
  return UAskUser::kStandardButtonAnswer;
}

// Captures alerts for as long as the object lives. The lists are emptied at the start and not at
// the end, so a test sees its own alerts only. The destructor installs no procedure rather than an
// earlier one, so these objects must not be nested.
class CapturedAlerts {
 public:
  CapturedAlerts() {
    sAlerts.clear();
    sExplanations.clear();
    UAskUser::SetAskUserProc(&CaptureAlert);
  }
  ~CapturedAlerts() { UAskUser::SetAskUserProc(nullptr); }
};

// A memory stream over the bytes (kept alive by the object).
class TextStream {
 public:
  explicit TextStream(std::string bytes) : fBytes(std::move(bytes)), fStream(fBytes.data(), SInt32(fBytes.size())) {}
  LStream* operator->() { return &fStream; }
  LStream* get() { return &fStream; }

 private:
  // Must be declared before fStream, which is built on the address of these characters. For the
  // same reason the object has to stay where it was made: a moved string may keep its characters
  // elsewhere.
  std::string fBytes;
  LDataStream fStream;
};

TEST(UFileUtilitiesReadLine, LineEndsOfEveryKind) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;  // each call's line, all answered true
  };
  // A CR and an LF side by side are one end in either order, while the same character twice is two
  // ends with an empty line between. An end at the very end of the data starts no further line, so
  // "last\n" gives one line.
  const Case kCases[] = {
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"LF CR", "a\n\rb", {"a", "b"}},
      {"CR CR is two ends", "a\r\rb", {"a", "", "b"}},
      {"LF LF is two ends", "a\n\nb", {"a", "", "b"}},
      {"lone ends", "one\rtwo\nthree", {"one", "two", "three"}},
      {"the nearer end, whichever kind", "one\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
      {"final end", "last\n", {"last"}},
  };
  for (const Case& c : kCases) {
    TextStream stream(c.bytes);
    LStr255 line;
    for (const std::string& expected : c.lines) {
      EXPECT_TRUE(UFileUtilities::ReadLine(stream.get(), line)) << c.what;
      EXPECT_EQ(Text(line), expected) << c.what;
    }
    // At the end of the data the answer is false and the line is emptied, so the previous line's
    // text cannot be used twice.
    EXPECT_FALSE(UFileUtilities::ReadLine(stream.get(), line)) << c.what;
    EXPECT_EQ(line.Length(), 0) << c.what;
  }
}

TEST(UFileUtilitiesReadLine, LongLinesAreCutAt255Bytes) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(char('a' + i % 26));
  TextStream stream(bytes);
  LStr255 line;
  // False has a second meaning here: the line was cut. A caller tells the two apart by the length,
  // 255 here against 0 at the end of the data.
  EXPECT_FALSE(UFileUtilities::ReadLine(stream.get(), line));  // more follows
  EXPECT_EQ(Text(line), bytes.substr(0, 255));
  EXPECT_TRUE(UFileUtilities::ReadLine(stream.get(), line));  // reaches the end
  // The next call goes on where the cut was made and gives the other 45 of the 300 bytes.
  EXPECT_EQ(Text(line), bytes.substr(255));

  // A line end just past the 255 bytes read: a CR LF pair at 255 and 256 is one end.
  TextStream split(std::string(254, 'x') + "\r\nnext");
  EXPECT_TRUE(UFileUtilities::ReadLine(split.get(), line));
  EXPECT_EQ(line.Length(), 254);
  // Had the LF been left in the stream, this call would return an empty line instead of "next".
  EXPECT_TRUE(UFileUtilities::ReadLine(split.get(), line));
  EXPECT_EQ(Text(line), "next");
}

TEST(UFileUtilitiesReadLine, SkipsBlankAndCommentLinesAndCountsThem) {
  CapturedAlerts alerts;
  TextStream stream("   \t\n// a comment\r\nfirst\n\n  second  \n// last comment");
  LStr255 line;
  // The counter is added to and never reset by the reader, so the caller starts it at 0 for a new
  // file.
  long counter = 0;
  EXPECT_TRUE(UFileUtilities::ReadLineFromStream(stream.get(), line, counter));
  EXPECT_EQ(Text(line), "first");
  // The line of white space and the comment count too, so the number is the one a text editor
  // shows for "first".
  EXPECT_EQ(counter, 3);
  EXPECT_TRUE(UFileUtilities::ReadLineFromStream(stream.get(), line, counter));
  // Spaces around the text are kept; they are looked at only to decide whether the line is blank.
  EXPECT_EQ(Text(line), "  second  ");
  EXPECT_EQ(counter, 5);
  EXPECT_FALSE(UFileUtilities::ReadLineFromStream(stream.get(), line, counter));
  EXPECT_EQ(counter, 6);
  EXPECT_TRUE(sAlerts.empty());
}

class UFileUtilitiesTest : public ScratchFolderTest {};

TEST_F(UFileUtilitiesTest, LongLineInAFileIsReportedWithItsNameAndNumber) {
  CapturedAlerts alerts;
  WriteFileBytes(PathTo("catalogue.txt"), "short\n" + std::string(300, 'L') + "\nafter\n");
  // A file stream and not a memory stream, since the alert takes the file's name from it.
  LFileStream stream{LFile(PathTo("catalogue.txt"))};
  stream.OpenDataFork(fsRdPerm);
  LStr255 line;
  long counter = 0;
  ASSERT_TRUE(UFileUtilities::ReadLineFromStream(&stream, line, counter));
  // Unlike ReadLine, this call answers true for a cut line; the alert is the only sign that
  // something was lost.
  ASSERT_TRUE(UFileUtilities::ReadLineFromStream(&stream, line, counter));
  EXPECT_EQ(line.Length(), 255);  // used as cut
  ASSERT_EQ(sAlerts.size(), 1u);
  // The alert's texts are those of the program's alert strings (Mac Roman curly quotes).
  EXPECT_EQ(sAlerts[0], "Line 2 of the file \xD2" "catalogue.txt\xD3 is longer than 255 characters.");
  EXPECT_EQ(sExplanations[0], "Only its first 255 characters were read.");

  // A memory stream has no name to give.
  TextStream memory(std::string(300, 'M'));
  // The counter still runs on from the file above, but the message for a nameless stream gives no
  // line number either.
  UFileUtilities::ReadLineFromStream(memory.get(), line, counter);
  ASSERT_EQ(sAlerts.size(), 2u);
  EXPECT_EQ(sAlerts[1], "A line is longer than 255 characters.");
  EXPECT_EQ(sExplanations[1], "Only its first 255 characters were read.");
}

TEST(UFileUtilitiesReadTag, ValuesOnOneOrTwoLines) {
  CapturedAlerts alerts;
  struct Case {
    const char* what;
    std::string bytes;
    bool result;
    const char* value;
    long lines;
  };
  const Case kCases[] = {
      {"on one line", "x\n<NAME=  Vega  >\n", true, "Vega", 2},
      {"skips lines without the tag", "<OTHER=1>\n<NAME=Deneb>", true, "Deneb", 2},
      {"continued on the next line", "<NAME=Alpha\n Centauri> rest\n", true, "Alpha Centauri", 2},
      {"a '>' before the tag ends nothing", "<b> <NAME=Altair>\n", true, "Altair", 1},
      {"no more lines", "nothing here\n", false, "", 1},
      {"tag without an end at the end of the data", "<NAME=cut", false, "", 1},
  };
  for (const Case& c : kCases) {
    TextStream stream(c.bytes);
    LStr255 value;
    long counter = 0;
    EXPECT_EQ(UFileUtilities::ReadTag(stream.get(), LStr255("<NAME="), value, counter), c.result) << c.what;
    // For the rows that fail, only the answer is checked; their value and line count are not
    // compared.
    if (c.result) {
      EXPECT_EQ(Text(value), c.value) << c.what;
      EXPECT_EQ(counter, c.lines) << c.what;
    }
  }
  EXPECT_TRUE(sAlerts.empty());
}

TEST(UFileUtilitiesReadTag, ContinuationOnABlankLineIsReported) {
  CapturedAlerts alerts;
  TextStream stream("<NAME=Sirius A \n\t\nmore\n");
  LStr255 value;
  long counter = 0;
  // A blank continuation line is reported but does not make the call fail: the value read so far
  // is returned, without its trailing space.
  EXPECT_TRUE(UFileUtilities::ReadTag(stream.get(), LStr255("<NAME="), value, counter));
  EXPECT_EQ(Text(value), "Sirius A");
  EXPECT_EQ(counter, 2);
  ASSERT_EQ(sAlerts.size(), 1u);
  EXPECT_EQ(sAlerts[0], "The value that begins before line 2 continues on a blank or too short line.");
  EXPECT_EQ(sExplanations[0], "The value ends with the line before it.");
}

TEST(UFileUtilitiesText, WritersAndCleaners) {
  LHandleStream stream;
  // Each writer adds a tab after its value, so a row also ends in a tab.
  UFileUtilities::WriteStringToTextStream(&stream, LStr255("RA"));
  UFileUtilities::WriteDoubleToTextStream(&stream, 1.0, 1, 2);
  stream.SetMarker(0, streamFrom_Start);
  char bytes[16] = {};
  // 16 bytes are asked for and 8 are there: 2 for "RA", 4 for "1.00" and 2 tabs. The string is
  // built from the returned count, not from a closing zero.
  SInt32 count = stream.ReadData(bytes, sizeof bytes);
  EXPECT_EQ(std::string(bytes, std::size_t(count)), "RA\t1.00\t");

  LStr255 name("a/b\\c:d");
  // Slash, backslash and colon are removed and not replaced, so different names can become the
  // same one.
  UFileUtilities::StripPossibleFolderDelimiters(name);
  EXPECT_EQ(Text(name), "abcd");
  LStr255 spaced(" a\tb\r\nc ");
  UFileUtilities::StripDelimitersAndSpaces(spaced);
  // White space inside the text goes as well, not only that at its ends.
  EXPECT_EQ(Text(spaced), "abc");
  EXPECT_TRUE(UFileUtilities::IsLineBlank(LStr255(" \t\r\n")));
  EXPECT_TRUE(UFileUtilities::IsLineBlank(LStr255("")));
  EXPECT_FALSE(UFileUtilities::IsLineBlank(LStr255("  .")));
}


TEST_F(UFileUtilitiesTest, ExchangeWhenOnlyTheFirstExists) {
  WriteFileBytes(PathTo("first"), "contents");
  LFile first(PathTo("first"));
  LFile second(PathTo("second"));
  // With nothing at the second path the exchange amounts to a move and still counts as a success.
  EXPECT_EQ(UFileUtilities::ExchangeFiles(first, second), noErr);
  EXPECT_EQ(ReadFileBytes(PathTo("first")), "");
  EXPECT_EQ(ReadFileBytes(PathTo("second")), "contents");
  LFile noPath;
  EXPECT_EQ(UFileUtilities::ExchangeFiles(first, noPath), fnfErr);
}

TEST_F(UFileUtilitiesTest, DuplicateNeverOverwrites) {
  WriteFileBytes(PathTo("source.dat"), "new");
  WriteFileBytes(PathTo("existing.dat"), "keep me");
  LFile source(PathTo("source.dat"));
  LFile existing(PathTo("existing.dat"));
  // An occupied destination is refused with fnfErr, the same code that stands for other failures
  // here, so the code alone does not tell the reason.
  EXPECT_EQ(UFileUtilities::DuplicateFile(source, existing), fnfErr);
  EXPECT_EQ(ReadFileBytes(PathTo("existing.dat")), "keep me");
  LFile fresh(PathTo("made/for/it/copy.dat"));
  // The folders "made/for/it" do not exist beforehand; the copy creates them.
  EXPECT_EQ(UFileUtilities::DuplicateFile(source, fresh), noErr);
  EXPECT_EQ(ReadFileBytes(PathTo("made/for/it/copy.dat")), "new");

  // A copy that fails half-way leaves nothing behind.
  SetFileFaultHook([](EFileStep step, const char*) { return step == EFileStep::kWrite ? ENOSPC : 0; });
  LFile partial(PathTo("partial.dat"));
  // Here a full disk comes back as fnfErr, whereas SafeSaveData below passes it on as dskFulErr.
  EXPECT_EQ(UFileUtilities::DuplicateFile(source, partial), fnfErr);
  // The hook is global and would make later writes fail too, so it is removed before anything else
  // is done.
  SetFileFaultHook(nullptr);
  EXPECT_FALSE(fs::exists(PathTo("partial.dat")));
}

TEST_F(UFileUtilitiesTest, FolderTreeCopyReplacesNothing) {
  WriteFileBytes(PathTo("src/a.txt"), "a");
  WriteFileBytes(PathTo("src/sub/b.txt"), "b");
  WriteFileBytes(PathTo("src/clash.txt"), "from source");
  WriteFileBytes(PathTo("dst/clash.txt"), "already there");
  LFile source(PathTo("src"));
  LFile destination(PathTo("dst"));
  // One item that cannot be copied makes the whole answer false but does not stop the copying, so
  // false does not mean that nothing was copied.
  EXPECT_FALSE(UFileUtilities::CopyEntireFolderTree(source, destination));  // one clash
  EXPECT_EQ(ReadFileBytes(PathTo("dst/a.txt")), "a");  // the rest still copied
  EXPECT_EQ(ReadFileBytes(PathTo("dst/sub/b.txt")), "b");
  EXPECT_EQ(ReadFileBytes(PathTo("dst/clash.txt")), "already there");

  fs::create_directories(PathTo("empty"));
  LFile empty(PathTo("empty"));
  LFile made(PathTo("made/here"));
  // An empty source still counts as copied: the destination folder and its parent are made.
  EXPECT_TRUE(UFileUtilities::CopyEntireFolderTree(empty, made));
  EXPECT_TRUE(fs::is_directory(PathTo("made/here")));

  // The destination lies inside the source, so a copy that listed folders while filling them would
  // meet its own output again and again.
  LFile inside(PathTo("src/sub/inner"));
  EXPECT_FALSE(UFileUtilities::CopyEntireFolderTree(source, inside));  // ends, copies no loop
  EXPECT_FALSE(fs::exists(PathTo("src/sub/inner/sub/inner")));
}

TEST_F(UFileUtilitiesTest, SizesAndTemporaryFile) {
  WriteFileBytes(PathTo("seven"), "1234567");
  fs::create_directories(PathTo("folder"));
  // Both start at 1, so the zeros expected below must have been written by the call.
  unsigned long data = 1;
  unsigned long second = 1;
  LFile seven(PathTo("seven"));
  LFile folder(PathTo("folder"));
  LFile missing(PathTo("missing"));
  EXPECT_EQ(UFileUtilities::GetFileSize(seven, data, second), noErr);
  EXPECT_EQ(data, 7u);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(UFileUtilities::GetFileSize(folder, data, second), fnfErr);
  // The size is set to 0 on failure as well; the 7 from the file before does not remain.
  EXPECT_EQ(data, 0u);
  EXPECT_EQ(UFileUtilities::GetFileSize(missing, data, second), fnfErr);

  // Sends the cache folder into scratch space, so the test neither finds nor deletes a temporary
  // file of the real user.
  ScopedEnv cache("XDG_CACHE_HOME", PathTo("cache"));
  LFile temp;
  ASSERT_TRUE(UFileUtilities::GetTempFile(temp));
  std::string path;
  temp.GetFileSystemPath(path);
  EXPECT_TRUE(path.ends_with("/temp/CVTemp0"));
  EXPECT_FALSE(temp.FileOrFolderExists());
  // Leaves a file at the temporary path, as an interrupted run would; the next request has to hand
  // out a path with nothing at it.
  WriteFileBytes(path, "stale");
  ASSERT_TRUE(UFileUtilities::GetTempFile(temp));
  EXPECT_FALSE(temp.FileOrFolderExists());  // deleted
}

// GetFileModificationDate fills this type although it is declared only here, so the names, order
// and widths of the fields are best left as they are. Days of the week run from 1 for Sunday to 7
// for Saturday.
struct DateRecord {  // the fields of the calendar date-time record
  SInt32 year = 0;
  SInt16 month = 0, day = 0, hour = 0, minute = 0, second = 0, dayOfWeek = 0;
};

TEST_F(UFileUtilitiesTest, ModificationDateInTheLocalTimeZone) {
  WriteFileBytes(PathTo("dated"), "d");
  // 2000-01-01 12:00:00 UTC, a Saturday: Unix time 946728000.
  struct timespec times[2] = {{946728000, 0}, {946728000, 0}};
  // The two entries set the access time and the modification time.
  ASSERT_EQ(::utimensat(AT_FDCWD, PathTo("dated").c_str(), times, 0), 0);
  struct Case {
    const char* zone;
    SInt32 year;
    SInt16 month, day, hour, dayOfWeek;
  };
  // In a TZ text the number is what must be added to local time to get UTC, so its sign is the
  // reverse of the usual one. "EST5" turns 12:00 into 7:00 on the same Saturday; "XYZ-13" turns it
  // into 25:00, which is 1:00 on Sunday, January 2.
  const Case kCases[] = {{"UTC0", 2000, 1, 1, 12, 7}, {"EST5", 2000, 1, 1, 7, 7},
                         {"XYZ-13", 2000, 1, 2, 1, 1}};
  for (const Case& c : kCases) {
    // The old value returns at the end of each turn, but the C library notices a change of TZ for
    // certain only after tzset. That is why it is called here and once more after the loop.
    ScopedEnv zone("TZ", c.zone);
    ::tzset();
    DateRecord date;
    LFile file(PathTo("dated"));
    EXPECT_EQ(UFileUtilities::GetFileModificationDate(file, date), noErr);
    EXPECT_EQ(date.year, c.year) << c.zone;
    EXPECT_EQ(date.month, c.month) << c.zone;
    EXPECT_EQ(date.day, c.day) << c.zone;
    EXPECT_EQ(date.hour, c.hour) << c.zone;
    EXPECT_EQ(date.minute, 0) << c.zone;
    EXPECT_EQ(date.dayOfWeek, c.dayOfWeek) << c.zone;
  }
  ::tzset();
  DateRecord date;
  LFile missing(PathTo("missing"));
  LFile noPath;
  EXPECT_EQ(UFileUtilities::GetFileModificationDate(missing, date), fnfErr);
  EXPECT_EQ(UFileUtilities::GetFileModificationDate(noPath, date), fnfErr);
}

// ---- saving safely

class SafeSaveTest : public ScratchFolderTest {
 protected:
  // Each test starts with exactly one file in the folder, which the later counts of 1 rely on.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    WriteFileBytes(PathTo("doc.corvantis"), "the old document");
  }
  // Saves over the fixture's document and hands back the error code unchanged, so tests can
  // compare both the code and what is left on disk.
  OSErr Save(const std::string& contents) {
    LFile target(PathTo("doc.corvantis"));
    return UFileUtilities::SafeSaveData(target, contents.data(), long(contents.size()));
  }
  int EntriesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(fFolder)) ++n;
    return n;
  }
};

TEST_F(SafeSaveTest, ReplacesTheContentsAndCleansUp) {
  EXPECT_EQ(Save("the new document"), noErr);
  EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "the new document");
  EXPECT_EQ(EntriesInFolder(), 1);  // no temporary file left
  // Saving no bytes is a valid save that leaves an empty file, not an error that keeps the old
  // contents.
  EXPECT_EQ(Save(""), noErr);
  EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "");

  LFile fresh(PathTo("new/place.corvantis"));  // a target that did not exist yet
  // The parent folder is made by the test; only the file itself is new to the save.
  fs::create_directories(PathTo("new"));
  EXPECT_EQ(UFileUtilities::SafeSaveData(fresh, "x", 1), noErr);
  EXPECT_EQ(ReadFileBytes(PathTo("new/place.corvantis")), "x");
}

TEST_F(SafeSaveTest, AnyFailingStepLeavesTheOriginal) {
  struct Case {
    const char* what;
    EFileStep step;
    int error;
    OSErr expected;
  };
  const Case kCases[] = {
      {"disk full while writing", EFileStep::kWrite, ENOSPC, dskFulErr},
      {"data cannot reach the disk", EFileStep::kSync, EIO, ioErr},
      // The step's own error, so that the user can be told why.
      {"temporary file cannot be made", EFileStep::kCreate, EROFS, wPrErr},
      {"no room for the temporary file", EFileStep::kCreate, ENOSPC, dskFulErr},
      {"exchange fails", EFileStep::kExchange, EIO, ioErr},
  };
  for (const Case& c : kCases) {
    // The hook is a lambda without captures, and such a lambda can use static locals but not
    // ordinary ones. The step and the error are therefore copied from the case before the hook is
    // set.
    static EFileStep sStep;
    static int sError;
    sStep = c.step;
    sError = c.error;
    // Only the chosen step fails and the others run normally, so each row stops the save at a
    // different point.
    SetFileFaultHook([](EFileStep step, const char*) { return step == sStep ? sError : 0; });
    EXPECT_EQ(Save("half-written new document"), c.expected) << c.what;
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "the old document") << c.what;
    // One entry means that the temporary file was removed on the way out, also where the failure
    // came after it had been written.
    EXPECT_EQ(EntriesInFolder(), 1) << c.what;
  }
}

TEST_F(SafeSaveTest, WorksWhereNamesCannotBeExchangedAtomically) {
  // EINVAL from the exchange says that the file system does not offer it, and the save takes
  // another way. EIO at the same step, tested above, is a real failure and ends the save.
  SetFileFaultHook([](EFileStep step, const char*) { return step == EFileStep::kExchange ? EINVAL : 0; });
  EXPECT_EQ(Save("saved through the fallback"), noErr);
  SetFileFaultHook(nullptr);
  EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "saved through the fallback");
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(SafeSaveTest, ReadOnlyFolder) {
  // The temporary file cannot be made beside the target: nothing changes. (Where the tests run
  // with the rights to write anyway, the save simply succeeds.)
  fs::permissions(fFolder, fs::perms::owner_read | fs::perms::owner_exec);
  OSErr err = Save("new");
  // The rights come back before the checks, so that the folder can be written to and removed
  // whatever the outcome.
  fs::permissions(fFolder, fs::perms::owner_all);
  if (err != noErr) {
    EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "the old document");
    EXPECT_EQ(EntriesInFolder(), 1);
  } else {
    EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "new");
  }
}

TEST_F(SafeSaveTest, AFolderInTheTemporaryFilesPlaceIsLeftAlone) {
  // The folder bears the name that the save would use for its temporary file, and it is not empty,
  // so clearing the name would destroy something that is not the save's own.
  fs::create_directories(PathTo("doc.corvantis") + LFile::GetTempExtension() + "/inside");
  EXPECT_EQ(Save("new"), fnfErr);
  EXPECT_TRUE(fs::exists(PathTo("doc.corvantis") + LFile::GetTempExtension() + "/inside"));
  EXPECT_EQ(ReadFileBytes(PathTo("doc.corvantis")), "the old document");
}

}  // namespace

// ---- pictures

namespace {

using namespace files_test;

// Red alternates in squares of 4 pixels, while green follows x and blue follows y, so a picture
// that was flipped, shifted or had its colours exchanged would not compare equal.
RGBAImage Checkers(int width, int height) {
  RGBAImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool dark = (x / 4 + y / 4) % 2 == 0;
      // At x = 5, y = 2 the squares add up to 1 + 0, which is odd, so the pixel is 240, 45, 18,
      // 255. The cast makes the products wrap: x = 29 gives 261, stored as 5.
      image.pixels.insert(image.pixels.end(), {UInt8(dark ? 10 : 240), UInt8(x * 9), UInt8(y * 9), 255});
    }
  }
  return image;
}

TEST_F(UFileUtilitiesTest, PictureFilesCarryA512ByteHeader) {
  Picture** picture = UPicture::NewPictureFromImage(Checkers(12, 9));
  // The size has to be taken now, because the next call disposes of the picture.
  Size pictureSize = GetHandleSize(reinterpret_cast<Handle>(picture));
  Handle file = UFileUtilities::MakePictFileHandle(picture);
  EXPECT_EQ(picture, nullptr);  // released
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetHandleSize(file), 512 + pictureSize);
  EXPECT_EQ(std::string(*file, 512), std::string(512, '\0'));
  // The new handle belongs to the caller.
  DisposeHandle(file);
  Picture** none = nullptr;
  // A null picture is accepted and gives a null handle.
  EXPECT_EQ(UFileUtilities::MakePictFileHandle(none), nullptr);
}

TEST_F(UFileUtilitiesTest, PicturesBetweenPNGAndPictureFiles) {
  RGBAImage original = Checkers(33, 17);
  ASSERT_TRUE(WritePNG(PathTo("in.png"), original));
  LFile png(PathTo("in.png"));
  Picture** picture = UFileUtilities::MakePictHandleFromFile(png);
  ASSERT_NE(picture, nullptr);
  // A Rect lists top, left, bottom and right, so an image 33 wide and 17 high ends in 17, 33.
  EXPECT_EQ(UPicture::GetPictureFrame(picture), (Rect{0, 0, 17, 33}));

  LFile pict(PathTo("out.pct"));
  EXPECT_TRUE(UFileUtilities::MakePictureFileFromPicHandleNoUI(pict, picture, 768, 'PICT'));
  // The call takes the picture by reference, releases it and clears the caller's pointer, so it
  // must not be disposed of again.
  EXPECT_EQ(picture, nullptr);
  EXPECT_EQ(pict.GetFileType(), OSType('PICT'));

  Picture** again = UFileUtilities::MakePictHandleFromFile(pict);
  LFile outPNG(PathTo("out.png"));
  WriteFileBytes(PathTo("out.png"), "an older file, replaced");
  // An existing destination is overwritten here, unlike with DuplicateFile.
  EXPECT_TRUE(UFileUtilities::MakePictureFileFromPicHandleNoUI(outPNG, again, 768, 'PNGf'));
  RGBAImage back;
  ASSERT_TRUE(ReadPNG(PathTo("out.png"), back));
  // The pixels went from PNG to picture, to a picture file and back to PNG, and none of these
  // steps may change a value.
  EXPECT_EQ(back.pixels, original.pixels);

  // Types that are not written, and files that are no pictures.
  Picture** another = UPicture::NewPictureFromImage(original);
  LFile jpeg(PathTo("out.jpg"));
  EXPECT_EQ(ThrownCode([&] { UFileUtilities::MakePictureFileFromPicHandleNoUI(jpeg, another, 768, 'JPEG'); }),
            err_AssertFailed);
  // The release happens although the call ends in an exception, so a caller's handler has nothing
  // to dispose of.
  EXPECT_EQ(another, nullptr);  // released all the same
  WriteFileBytes(PathTo("notes.txt"), "no picture");
  LFile text(PathTo("notes.txt"));
  EXPECT_EQ(ThrownCode([&] { UFileUtilities::MakePictHandleFromFile(text); }), err_AssertFailed);
  LFile missing(PathTo("missing.png"));
  EXPECT_EQ(ThrownCode([&] { UFileUtilities::MakePictHandleFromFile(missing); }), err_AssertFailed);

  Picture** packed = UPicture::NewPictureFromImage(original);
  // Takes over its argument and returns a picture that the caller must dispose of.
  Picture** compressed = UFileUtilities::CompressPictureToJPeg(packed);
  EXPECT_EQ(packed, nullptr);
  RGBAImage same;
  ASSERT_TRUE(UPicture::PictureToImage(compressed, same));
  // Exact equality, which lossy compression would hardly give: the returned picture keeps the
  // pixels as they were.
  EXPECT_EQ(same.pixels, original.pixels);
  UPicture::DisposePicture(compressed);
}

// The images the solar-weather servers publish are JPEG files: read whole into a picture of
// their size and colour; one cut short is no picture.
TEST_F(UFileUtilitiesTest, AJpegFileBecomesAPictureAndACutOneIsRefused) {
  std::vector<UInt8> argb(40 * 20 * 4);
  // The encoder wants alpha first: each pixel is 255, then red 200, green 40 and blue 10.
  for (std::size_t i = 0; i < argb.size(); i += 4) argb[i] = 255, argb[i + 1] = 200, argb[i + 2] = 40, argb[i + 3] = 10;
  std::vector<UInt8> jpeg;
  ASSERT_TRUE(EncodeARGBAsJPEG(argb.data(), 40, 20, 40 * 4, 95, jpeg));
  WriteFileBytes(PathTo("sun.jpg"), std::string(jpeg.begin(), jpeg.end()));
  LFile file(PathTo("sun.jpg"));
  Picture** picture = UFileUtilities::MakePictHandleFromFile(file);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(UPicture::GetPictureFrame(picture), (Rect{0, 0, 20, 40}));
  RGBAImage image;
  ASSERT_TRUE(UPicture::PictureToImage(picture, image));
  // The decoded image has red first and alpha last, so the colours stand at 0 to 2 here and not at
  // 1 to 3.
  const UInt8* middle = image.PixelAt(20, 10);
  // JPEG is lossy, so each colour may be off by up to 4; one even colour keeps the error small.
  EXPECT_NEAR(middle[0], 200, 4);
  EXPECT_NEAR(middle[1], 40, 4);
  EXPECT_NEAR(middle[2], 10, 4);
  EXPECT_EQ(middle[3], 255);
  UPicture::DisposePicture(picture);

  // The first third of the file still has the start of a JPEG, so the refusal must come from
  // reading it through and not from looking at its first bytes.
  WriteFileBytes(PathTo("cut.jpg"), std::string(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 3)));
  LFile cut(PathTo("cut.jpg"));
  EXPECT_EQ(ThrownCode([&] { UFileUtilities::MakePictHandleFromFile(cut); }), err_AssertFailed);
}

TEST_F(UFileUtilitiesTest, TranslatingImageFiles) {
  RGBAImage original = Checkers(8, 8);
  ASSERT_TRUE(WritePNG(PathTo("a.png"), original));
  LFile png(PathTo("a.png"));
  LFile samePNG(PathTo("b.png"));
  EXPECT_TRUE(UFileUtilities::TranslateGraphicsFile(png, samePNG, 512, 'PNGf'));
  EXPECT_EQ(ReadFileBytes(PathTo("b.png")), ReadFileBytes(PathTo("a.png")));  // not recompressed

  LFile pict(PathTo("c.pct"));
  EXPECT_TRUE(UFileUtilities::TranslateGraphicsFile(png, pict, 512, 'PICT'));
  LFile backPNG(PathTo("d.png"));
  // The picture file just written is the source now, which tests both directions with one image.
  EXPECT_TRUE(UFileUtilities::TranslateGraphicsFile(pict, backPNG, 512, 'PNGf'));
  RGBAImage back;
  ASSERT_TRUE(ReadPNG(PathTo("d.png"), back));
  EXPECT_EQ(back.pixels, original.pixels);

  WriteFileBytes(PathTo("text.txt"), "not an image");
  LFile text(PathTo("text.txt"));
  LFile nowhere(PathTo("e.png"));
  // A source that cannot be read is answered with false, whereas an output type that is not
  // supported throws, as the last check shows.
  EXPECT_FALSE(UFileUtilities::TranslateGraphicsFile(text, nowhere, 512, 'PNGf'));
  EXPECT_FALSE(fs::exists(PathTo("e.png")));
  EXPECT_EQ(ThrownCode([&] { UFileUtilities::TranslateGraphicsFile(png, nowhere, 512, 'TIFF'); }),
            err_AssertFailed);
}

TEST_F(UFileUtilitiesTest, ClipboardPictures) {
  // The clipboard is shared by the whole program, so it is emptied before the test and again after
  // use.
  UPasteboard::ClearData();
  EXPECT_EQ(UFileUtilities::MakePictHandleFromClipboard(), nullptr);
  LFile destination(PathTo("clip.png"));
  EXPECT_FALSE(UFileUtilities::MakePictureFileFromClipboard(destination, false));

  Picture** picture = UPicture::NewPictureFromImage(Checkers(6, 3));
  Handle block = reinterpret_cast<Handle>(picture);
  ASSERT_EQ(UPasteboard::SetData('PICT', *block, GetHandleSize(block)), noErr);
  // The picture is gone before the clipboard is read, so the clipboard's data must not depend on
  // the caller's handle.
  UPicture::DisposePicture(picture);
  EXPECT_TRUE(UFileUtilities::MakePictureFileFromClipboard(destination, false));
  RGBAImage back;
  ASSERT_TRUE(ReadPNG(PathTo("clip.png"), back));
  EXPECT_EQ(back.pixels, Checkers(6, 3).pixels);
  UPasteboard::ClearData();

  // Without the interface's texture services nothing reaches the clipboard.
  LFile png(PathTo("clip.png"));
  EXPECT_FALSE(UFileUtilities::PutPictFileOnClipboard(png));
}

}  // namespace
