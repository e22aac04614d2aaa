// The file stream: a data fork as a stream, with the file manager's statuses and the
// stream operations that carry file objects and FSSpec records.
#include "foundation/files/LFileStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/files/LHandleStream.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ThrownCode.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ThrownCode;

// Runs file streams over real files in a scratch folder belonging to each test. WriteFile lays
// down the bytes, and OpenDataFork has to come before transfers and positioning. Byte transfers
// answer a status and correct the count, while block transfers and positioning throw, so
// ThrownCode turns the exception into a code to compare. The last two tests need no fork: one
// sends files through a handle stream as paths, the other builds FSSpec records from names.
class LFileStreamTest : public ::testing::Test {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) { return fFolder.Write(name, bytes); }

  testsupport::ScratchFolder fFolder{"filestream"};
};

}  // namespace

TEST_F(LFileStreamTest, TypedReadsComeFromTheFork) {
  const std::string path = WriteFile("typed", std::string("\x0B\xD1\x6A\x6D\xFF\xFE\x01\xAB\xCD", 9));
  LFileStream stream(LFile{path});
  stream.OpenDataFork(fsRdPerm);
  EXPECT_EQ(stream.GetLength(), 9);
  // Numbers are stored high byte first: 0B D1 6A 6D is 198273645, and FF FE is -2 as a signed
  // 16-bit value.
  EXPECT_EQ(stream.ReadInt32(), 198273645);
  EXPECT_EQ(stream.ReadInt16(), -2);
  EXPECT_TRUE(stream.ReadBoolean());
  // Four bytes, two and one have been read, which leaves AB CD.
  EXPECT_EQ(stream.GetMarker(), 7);
  EXPECT_EQ(stream.ReadUInt32(), 0xABCD0000u);  // only two bytes left: the rest is zero
  EXPECT_EQ(stream.GetMarker(), 9);

  char buffer[4];
  SInt32 count = 4;
  EXPECT_EQ(stream.GetBytes(buffer, count), eofErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ThrownCode([&] { stream.ReadBlock(buffer, 1); }), eofErr);
}

TEST_F(LFileStreamTest, PositioningFollowsTheFileManager) {
  const std::string path = WriteFile("marker", std::string(20, 'x'));
  LFileStream stream(LFile{path});
  stream.OpenDataFork(fsRdPerm);
  stream.SetMarker(-5, streamFrom_End);  // from the end the offset is added to the size
  EXPECT_EQ(stream.GetMarker(), 15);
  stream.SetMarker(3, streamFrom_Marker);
  EXPECT_EQ(stream.GetMarker(), 18);
  // The file has 20 bytes. Positioning past its end doesn't extend it, and a position before the
  // start has an error code of its own.
  EXPECT_EQ(ThrownCode([&] { stream.SetMarker(30, streamFrom_Start); }), eofErr);
  EXPECT_EQ(ThrownCode([&] { stream.SetMarker(-3, streamFrom_Start); }), posErr);
}

TEST_F(LFileStreamTest, WritesGrowAndSetLengthCutsTheFile) {
  const std::string path = WriteFile("write", "");
  {
    // The inner block destroys the stream before the file is measured and read back independently.
    LFileStream stream(LFile{path});
    stream.OpenDataFork(fsRdWrPerm);
    EXPECT_EQ(stream.WriteInt32(-2), noErr);
    EXPECT_EQ(stream.WriteDouble(0.5), noErr);
    stream.WriteBlock("tail", 4);
    // 4 bytes for the integer, 8 for the double and 4 for the block.
    EXPECT_EQ(stream.GetLength(), 16);
    // The cut falls below marker 16, so the marker has to come back to 6 with the end.
    stream.SetLength(6);
    EXPECT_EQ(stream.GetLength(), 6);
    EXPECT_EQ(stream.GetMarker(), 6);
  }
  EXPECT_EQ(fs::file_size(path), 6u);
  std::ifstream in(path, std::ios::binary);
  char bytes[6];
  in.read(bytes, 6);
  // What remains is -2 in four bytes and the first two bytes of 0.5, which is 3F E0 followed by
  // six zero bytes.
  EXPECT_EQ(0, std::memcmp(bytes, "\xFF\xFF\xFF\xFE\x3F\xE0", 6));
}

TEST_F(LFileStreamTest, FailuresAreReportedNotIgnored) {
  const std::string path = WriteFile("readonly", "abc");
  LFileStream stream(LFile{path});
  // No open fork: positioning and length throw, transfers answer an error.
  EXPECT_NE(ThrownCode([&] { stream.GetLength(); }), noErr);
  EXPECT_NE(ThrownCode([&] { stream.SetMarker(0, streamFrom_Start); }), noErr);
  char c = 0;
  SInt32 count = 1;
  EXPECT_NE(stream.GetBytes(&c, count), noErr);
  // The count is cleared on failure, so a caller adding up counts doesn't include a byte that
  // never moved.
  EXPECT_EQ(count, 0);

  stream.OpenDataFork(fsRdPerm);
  count = 1;
  EXPECT_NE(stream.PutBytes("z", count), noErr);  // a fork opened for reading only
  EXPECT_EQ(count, 0);
  // The same refusal comes back as a status from a typed write and as an exception from
  // WriteBlock.
  EXPECT_NE(stream.WriteInt32(1), noErr);
  EXPECT_NE(ThrownCode([&] { stream.WriteBlock("z", 1); }), noErr);
}

TEST_F(LFileStreamTest, FilesTravelAsTheirPaths) {
  LHandleStream s;
  s.WriteLFile(LFile{});
  EXPECT_EQ(s.GetLength(), 4);  // an empty path is the length 0 alone
  EXPECT_EQ(0, std::memcmp(*s.GetDataHandle(), "\0\0\0\0", 4));

  const std::string path = (fFolder / "not yet made.txt").string();
  s.WriteLFile(LFile{path});
  // Back to the start, because the two records must be read in the order they were written.
  s.SetMarker(0, streamFrom_Start);

  LFile kept{"/kept"};
  s.ReadLFile(kept);  // the empty path leaves the file as it was
  std::string read;
  kept.GetFileSystemPath(read);
  EXPECT_EQ(read, "/kept");
  s.ReadLFile(kept);
  kept.GetFileSystemPath(read);
  EXPECT_EQ(read, path);
  EXPECT_FALSE(fs::exists(path));  // reading a file creates nothing
}

TEST_F(LFileStreamTest, ConstructFSSpecKeepsTheLeafOfForeignPaths) {
  FSSpec fsSpec;
  // The length byte is a literal of its own because a hex escape takes in every hex digit after
  // it, and the D and e of the name are hex digits.
  LStream::ConstructFSSpec(-100, 345, reinterpret_cast<const unsigned char*>("\x08" "Deneb.db"), fsSpec);
  EXPECT_EQ(fsSpec.vRefNum, -100);
  EXPECT_EQ(fsSpec.parID, 345);
  EXPECT_EQ(0, std::memcmp(fsSpec.name, "\x08" "Deneb.db", 9));

  const std::string longName(80, 'n');
  unsigned char pascal[256];
  pascal[0] = 80;
  std::memcpy(pascal + 1, longName.data(), 80);
  LStream::ConstructFSSpec(-100, 2, pascal, fsSpec);
  // A name in an FSSpec holds at most 63 characters, so 80 are cut to fit.
  EXPECT_EQ(fsSpec.name[0], 63);

  // 0x12 counts the 18 characters of the whole path; the 6 after the last backslash are kept, with
  // a new length byte.
  LStream::ConstructFSSpec(-100, 2, reinterpret_cast<const unsigned char*>("\x12" "C:\\Sky\\Data\\m31.db"), fsSpec);
  EXPECT_EQ(0, std::memcmp(fsSpec.name, "\x06m31.db", 7));
}
