// The keyed data file: records under two keys, written in memory and saved by exchanging
// a complete new file for the old one.
#include "foundation/files/TKeyedDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ThrownCode.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ThrownCode;

using Bytes = std::vector<unsigned char>;

// Checks the keyed data file byte by byte: a 20-byte header of five big-endian words, then a
// 28-byte entry for each record, then the records' data. Tests write through the stream from
// GetStreamForWrite and let the container go out of scope, after which the file on disk is
// complete. Reopening it and asking for a key pair gives the container itself as stream, with the
// record's offset and length. Expected files are built here from words, highest byte first, so
// they do not depend on the machine's byte order.
Bytes BigEndian(std::initializer_list<SInt32> words) {
  Bytes bytes;
  for (SInt32 w : words)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(UInt32(w) >> shift));
  return bytes;
}

// Each test gets a fresh scratch folder with no file at fPath, so a container opened there starts
// out new unless WriteBytes was called first.
class TKeyedDataFileTest : public ::testing::Test {
 protected:
  Bytes FileBytes() const {
    std::ifstream in(fPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void WriteBytes(const Bytes& bytes) const {
    std::ofstream(fPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Counts what lies directly in the folder, so a temporary file left behind by a save shows as a
  // second entry.
  size_t EntriesInFolder() const {
    return size_t(std::distance(fs::directory_iterator(fFolder.Path()), fs::directory_iterator()));
  }

  // Has to stay declared before fPath, whose initializer calls it; members are initialized in the
  // order of declaration.
  testsupport::ScratchFolder fFolder{"keyeddata"};
  const std::string fPath = fFolder.PathTo("Page Format.dat");
};

}  // namespace

TEST_F(TKeyedDataFileTest, NewContainerIsTheBareHeader) {
  { TKeyedDataFile container{LFile{fPath}}; }
  // The last word is the record count, 0 here, so the file is 20 bytes long.
  EXPECT_EQ(FileBytes(), BigEndian({0x0BD16A6D, 1, 0, 0, 0}));
}

TEST_F(TKeyedDataFileTest, OneRecordMakesThe52ByteFile) {
  {
    TKeyedDataFile container{LFile{fPath}};
    // The stream belongs to the container and is not deleted here. The closing brace matters: the
    // file is compared only after the container is gone.
    container.GetStreamForWrite('gPRF', 134)->WriteInt32(0x01020304);
  }
  // The data starts at 20 + 28 = 48, which is the offset stored in the entry, and 4 more bytes
  // make 52.
  EXPECT_EQ(FileBytes(), BigEndian({0x0BD16A6D, 1, 0, 0, 1,  // header, count 1
                                    'gPRF', 134, 48, 4, 0, 0, 0,  // entry: offset 48, length 4
                                    0x01020304}));
  EXPECT_EQ(EntriesInFolder(), 1u);  // the temporary file is gone

  TKeyedDataFile reopened{LFile{fPath}};
  SInt32 offset = -1, length = -1;
  LStream* stream = reopened.GetStreamForRead('gPRF', 134, offset, length);
  // A record read from disk has no stream of its own: the caller gets the container, and must move
  // the marker to the offset before reading.
  EXPECT_EQ(stream, static_cast<LStream*>(&reopened));
  EXPECT_EQ(offset, 48);
  EXPECT_EQ(length, 4);
  SInt32 value = 0;
  EXPECT_TRUE(reopened.GetInt32('gPRF', 134, value));
  EXPECT_EQ(value, 0x01020304);
  EXPECT_FALSE(reopened.GetInt32('gPRF', 135, value));
  // An unknown key pair gives a null stream and sets offset and length to 0, so values from an
  // earlier call do not linger.
  EXPECT_EQ(reopened.GetStreamForRead('gPRF', 135, offset, length), nullptr);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(length, 0);
}

TEST_F(TKeyedDataFileTest, RecordsWrittenSinceOpeningReadFromMemory) {
  TKeyedDataFile container{LFile{fPath}};
  LStream* written = container.GetStreamForWrite('gPRF', 134);
  written->WriteInt32(77);
  SInt32 offset = -1, length = 0;
  EXPECT_EQ(container.GetStreamForRead('gPRF', 134, offset, length), written);
  EXPECT_EQ(offset, 0);
  // The length of a record still in memory is not given; -9999 marks this case, so the value must
  // not be used as a byte count.
  EXPECT_EQ(length, -9999);
  SInt32 value = 0;
  EXPECT_TRUE(container.GetInt32('gPRF', 134, value));
  EXPECT_EQ(value, 77);
}

TEST_F(TKeyedDataFileTest, SavingKeepsOtherRecordsAndTheLastWrite) {
  {
    TKeyedDataFile container{LFile{fPath}};
    container.GetStreamForWrite('aaaa', 1)->WriteBlock("first record", 12);
    container.GetStreamForWrite('bbbb', 2)->WriteInt32(1);
    // Asking again for the same keys starts the record afresh rather than appending, so 2 is read
    // back and not 1.
    container.GetStreamForWrite('bbbb', 2)->WriteInt32(2);  // replaces the first write
  }
  {
    TKeyedDataFile container{LFile{fPath}};
    SInt32 value = 0;
    EXPECT_TRUE(container.GetInt32('bbbb', 2, value));
    EXPECT_EQ(value, 2);
    // Rewrite one record; the other is copied over from the old file.
    container.GetStreamForWrite('bbbb', 2)->WriteDouble(2.5);
    container.GetStreamForWrite('cccc', 3);  // an empty record
  }
  TKeyedDataFile container{LFile{fPath}};
  SInt32 offset, length;
  LStream* s = container.GetStreamForRead('aaaa', 1, offset, length);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(length, 12);
  std::string text(12, '\0');
  s->SetMarker(offset, streamFrom_Start);
  s->ReadBlock(text.data(), 12);
  EXPECT_EQ(text, "first record");
  s = container.GetStreamForRead('bbbb', 2, offset, length);
  ASSERT_EQ(length, 8);
  s->SetMarker(offset, streamFrom_Start);
  EXPECT_EQ(s->ReadDouble(), 2.5);
  // A record of length 0 still exists: the stream is not null, unlike the answer for unknown keys.
  ASSERT_NE(container.GetStreamForRead('cccc', 3, offset, length), nullptr);
  EXPECT_EQ(length, 0);
  // Three entries and their data: 20 + 84 + 12 + 8 = 124 bytes. The empty record costs only its
  // entry, and the replaced 4-byte value leaves no gap.
  EXPECT_EQ(fs::file_size(fPath), 20u + 3 * 28 + 12 + 8);
}

TEST_F(TKeyedDataFileTest, FileOfAnotherKindReadsEmptyAndIsReplacedOnWrite) {
  WriteBytes({'n', 'o', 't', ' ', 'a', ' ', 'c', 'o', 'n', 't', 'a', 'i', 'n', 'e', 'r'});
  {
    TKeyedDataFile container{LFile{fPath}};
    SInt32 offset, length;
    EXPECT_EQ(container.GetStreamForRead('not ', 0x61206363, offset, length), nullptr);
  }
  EXPECT_EQ(FileBytes().size(), 15u);  // untouched without writes
  {
    TKeyedDataFile container{LFile{fPath}};
    container.GetStreamForWrite(1, 2)->WriteInt8(9);
  }
  // Nothing of the 15 old bytes survives: header, one entry with offset 48 and length 1, then the
  // single byte 9.
  EXPECT_EQ(FileBytes(), [] {
    Bytes b = BigEndian({0x0BD16A6D, 1, 0, 0, 1, 1, 2, 48, 1, 0, 0, 0});
    b.push_back(9);
    return b;
  }());
}

// Damaged tables: every count and record reference is checked against the file.
TEST_F(TKeyedDataFileTest, DamagedTablesStopWithAnError) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // A whole file with one entry and one data word has 13 words, or 52 bytes. Offset 48 with length
  // 100 would end at 148, and an entry cut short has 3 of its 7 words. The count 0x7FFFFFFF times
  // 28 does not fit in 32 bits.
  const Case cases[] = {
      {"count beyond the file", BigEndian({0x0BD16A6D, 1, 0, 0, 0x7FFFFFFF})},
      {"negative count", BigEndian({0x0BD16A6D, 1, 0, 0, -1})},
      {"entry cut short", BigEndian({0x0BD16A6D, 1, 0, 0, 1, 'k', 1, 48})},
      {"record past the end", BigEndian({0x0BD16A6D, 1, 0, 0, 1, 'k', 1, 48, 100, 0, 0, 0, 7})},
      {"negative length", BigEndian({0x0BD16A6D, 1, 0, 0, 1, 'k', 1, 48, -4, 0, 0, 0, 7})},
      {"negative offset", BigEndian({0x0BD16A6D, 1, 0, 0, 1, 'k', 1, -8, 4, 0, 0, 0, 7})},
  };
  for (const auto& c : cases) {
    WriteBytes(c.bytes);
    // The table is checked while the container is being constructed, so damage is found before a
    // record is asked for.
    EXPECT_EQ(ThrownCode([&] { TKeyedDataFile container{LFile{fPath}}; }), eofErr) << c.what;
    EXPECT_EQ(FileBytes(), c.bytes) << c.what;  // a damaged file is not rewritten
  }
}

TEST_F(TKeyedDataFileTest, HeaderAndEntriesRoundTrip) {
  TKeyedDataFile container{LFile{fPath}};
  LHandleStream s;
  container.WriteHeader(&s);
  EXPECT_EQ(s.GetLength(), 20);
  s.SetMarker(0, streamFrom_Start);
  EXPECT_TRUE(container.ReadHeader(&s));

  TDataReference entry;
  entry.fKey1 = 'gPRF';
  entry.fKey2 = 134;
  entry.fOffset = 48;
  entry.fLength = 4;
  // Set to something other than 0 to show that WriteSelf does not pass reserved words on.
  entry.fReserved[1] = 55;  // written as 0
  LHandleStream e;
  entry.WriteSelf(&e);
  EXPECT_EQ(e.GetLength(), 28);
  e.SetMarker(0, streamFrom_Start);
  TDataReference read;
  read.ReadSelf(&e);
  EXPECT_EQ(read.fKey1, SInt32('gPRF'));
  EXPECT_EQ(read.fKey2, 134);
  EXPECT_EQ(read.fOffset, 48);
  EXPECT_EQ(read.fLength, 4);
  EXPECT_EQ(read.fReserved[1], 0);
  // An entry remembers the stream it was read from, so that stream has to outlive its use through
  // the entry.
  EXPECT_EQ(read.fStream, static_cast<LStream*>(&e));

  LHandleStream wrong;
  wrong.WriteInt32(12345);
  wrong.SetMarker(0, streamFrom_Start);
  // A wrong first word is answered with false and no exception, even though the stream ends after
  // 4 bytes.
  EXPECT_FALSE(container.ReadHeader(&wrong));
}
