// The headers of the chunked and meta-chunked catalogue files: their byte layouts, the
// value-list form, and the decoding of chunk-index entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/ChunkedHeader.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TChunkedDI.h"
#include "tests/support/FileBytes.h"

namespace {

// Each field gets its own nonzero value, so a swapped or dropped field shows up in the checks. The
// numbers also agree with each other: 60 strips x 120 chunks x 8 bytes per index entry = 57600.
// The negative magnitude tests sign handling, and 123456 does not fit in 16 bits.
ChunkedHeader SampleHeader() {
  ChunkedHeader header;
  header.fFileType = 10;
  header.fIndexFormat = 2000;
  header.fBrightestMagnitude = -146;
  header.fDimmestMagnitude = 1050;
  header.fDecStrips = 60;
  header.fRAChunks = 120;
  header.fIndexOffset = 123456;
  header.fIndexSize = 57600;
  header.SetName(LStr255("Test Stars"));
  return header;
}

// Raw offsets are checked before the read-back, because a layout mistake shared by the writer and
// the reader would survive a plain round trip.
TEST(ChunkedHeader, WritesEightySixBigEndianBytesAndReadsThemBack) {
  ChunkedHeader header = SampleHeader();
  LHandleStream stream;
  header.WriteSelf(&stream);
  const std::vector<unsigned char> bytes = testsupport::StreamBytes(stream);
  ASSERT_EQ(bytes.size(), 86u);
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[1], 0);                          // reserved
  // 2000 is 0x07D0, so the last byte of the 32-bit field at 2 to 5 must be 0xD0. A little-endian
  // writer would put 0 there.
  EXPECT_EQ(bytes[5], 2000 & 0xFF);                // index format, big-endian at 2
  EXPECT_EQ(bytes[6], 0xFF);                       // -146 = 0xFF6E at 6
  EXPECT_EQ(bytes[7], 0x6E);
  // The name is a Pascal string in the last 64 bytes, 22 to 85: one length byte and room for 63
  // characters.
  EXPECT_EQ(bytes[22], 10);                        // the name's length byte
  EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 33), "Test Stars");

  // Writing leaves the marker at the end, and the reading constructor starts at the marker, so the
  // stream has to be rewound first.
  stream.SetMarker(0, streamFrom_Start);
  ChunkedHeader read(&stream);
  EXPECT_EQ(read.fFileType, 10);
  EXPECT_EQ(read.fIndexFormat, 2000);
  EXPECT_EQ(read.fBrightestMagnitude, -146);
  EXPECT_EQ(read.fDimmestMagnitude, 1050);
  EXPECT_EQ(read.fDecStrips, 60);
  EXPECT_EQ(read.fRAChunks, 120);
  EXPECT_EQ(read.fIndexOffset, 123456);
  EXPECT_EQ(read.fIndexSize, 57600);
  LStr255 name;
  read.GetName(name);
  EXPECT_EQ(name, LStr255("Test Stars"));
}

// The 12 bytes stop right after the strip count at offset 10. Everything from the chunk count at
// 12 onwards must come out as zero, without an exception, so code that uses a header has to check
// the values itself.
TEST(ChunkedHeader, AShortFileReadsAsZeroFields) {
  unsigned char bytes[12] = {7, 0, 0, 0, 0x07, 0xD0, 0, 5, 0, 9, 0, 3};
  LDataStream stream(bytes, sizeof bytes);
  ChunkedHeader header(&stream);
  EXPECT_EQ(header.fFileType, 7);
  EXPECT_EQ(header.fIndexFormat, 2000);
  EXPECT_EQ(header.fDecStrips, 3);
  EXPECT_EQ(header.fRAChunks, 0);
  EXPECT_EQ(header.fIndexOffset, 0);
  EXPECT_EQ(header.fName[0], 0);
}

// The extension adds five 16-bit fields from offset 86 and two 32-bit fields from 96, which gives
// 86 + 10 + 8 = 104 bytes.
TEST(MetaChunkedHeader, WritesOneHundredAndFourBytesAndTheExtensionFollows) {
  MetaChunkedHeader header;
  // Assigning through the base reference replaces the shared 86-byte part and leaves the meta
  // fields alone.
  static_cast<ChunkedHeader&>(header) = SampleHeader();
  // The meta values fit the sample grid: (60 - 2 x 3) / 6 = 9 rows, 120 / 12 = 10 columns, and 9 x
  // 10 + 2 caps = 92 entries of 16 bytes = 1472.
  header.fStripsPerMeta = 6;
  header.fChunksPerMeta = 12;
  header.fCapStrips = 3;
  header.fMetaRows = 9;
  header.fMetaColumns = 10;
  header.fMetaIndexOffset = 777777;
  header.fMetaIndexSize = 1472;
  LHandleStream stream;
  header.WriteSelf(&stream);
  ASSERT_EQ(stream.GetLength(), 104);
  stream.WriteUInt32(0xCAFEF00D);  // a catalogue's own extension

  stream.SetMarker(0, streamFrom_Start);
  MetaChunkedHeader read(&stream);
  EXPECT_EQ(read.fStripsPerMeta, 6);
  EXPECT_EQ(read.fChunksPerMeta, 12);
  EXPECT_EQ(read.fCapStrips, 3);
  EXPECT_EQ(read.fMetaRows, 9);
  EXPECT_EQ(read.fMetaColumns, 10);
  EXPECT_EQ(read.fMetaIndexOffset, 777777);
  EXPECT_EQ(read.fMetaIndexSize, 1472);
  EXPECT_EQ(read.fRAChunks, 120);
  // Reading must stop exactly at 104. A catalogue with its own extension continues from the
  // marker, so a header that read too much or too little would shift all that follows.
  EXPECT_EQ(stream.GetMarker(), 104);
  EXPECT_EQ(stream.ReadUInt32(), 0xCAFEF00Du);
}

TEST(ChunkedHeader, ValueListFormKeepsTheFieldsAndCutsLongNames) {
  ChunkedHeader header = SampleHeader();
  TValueList list(1, 2);
  header.WriteToValueList(&list);
  ChunkedHeader read;
  EXPECT_TRUE(read.ReadFromValueList(&list));
  EXPECT_EQ(read.fFileType, 10);
  EXPECT_EQ(read.fIndexFormat, 2000);
  EXPECT_EQ(read.fDimmestMagnitude, 1050);
  EXPECT_EQ(read.fIndexSize, 57600);
  LStr255 name;
  read.GetName(name);
  EXPECT_EQ(name, LStr255("Test Stars"));

  // A name of 70 characters keeps its first 63.
  const std::string seventy(70, 'x');
  // Entry 9 of list 10170 holds the name. Replacing it in the list gets around any limit that
  // SetName might apply, so the cut is tested on the reading side. 63 is the 64-byte slot less its
  // length byte.
  list.Set(10170, 9, LStr255(seventy.c_str()), 0);
  read.ReadFromValueList(&list);
  read.GetName(name);
  EXPECT_EQ(name.Length(), 63);
}

// The header is filled beforehand so that a kept field can be told from one that was reset.
TEST(ChunkedHeader, AMissingEntryLeavesItsFieldButTheNameBecomesEmpty) {
  TValueList list(1, 2);
  list.SetInt16(10170, 5, 36, 0);  // strips only
  ChunkedHeader header = SampleHeader();
  // A false result does not mean the header is untouched: the strip count below has already been
  // taken from the list.
  EXPECT_FALSE(header.ReadFromValueList(&list));  // no file-type entry: no chunked catalogue
  EXPECT_EQ(header.fDecStrips, 36);
  EXPECT_EQ(header.fRAChunks, 120);  // kept
  EXPECT_EQ(header.fIndexOffset, 123456);
  // The name is the exception to keeping old values: without an entry it is emptied, so the old
  // name cannot stick to another catalogue.
  EXPECT_EQ(header.fName[0], 0);
}

TEST(ChunkIndexEntry, DecodesBothFormats) {
  // Format 2000: a magnitude code in the top 10 bits, the length in the low 22.
  const unsigned char format2000[8] = {0x00, 0xC0, 0x00, 0x30, 0x00, 0x00, 0x01, 0x00};  // 3 x 2^22 + 48, offset 256
  long offset = 0, length = 0;
  short magnitude = 0;
  // The first word is 0x00C00030. Shifted right by 22 bits it gives code 3, and its low 22 bits
  // give length 48.
  ASSERT_TRUE(TChunkedDI::DecodeIndexEntry(format2000, 2000, offset, length, magnitude));
  EXPECT_EQ(length, 48);
  // The code counts in steps of 4 hundredths from -400, so code 3 means -388, or magnitude -3.88.
  EXPECT_EQ(magnitude, 4 * 3 - 400);
  EXPECT_EQ(offset, 256);
  // Format 1000: 16-bit magnitude, 16-bit signed length, 32-bit offset.
  const unsigned char format1000[8] = {0xFF, 0x6E, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00};
  // The same 8-byte size is split differently here: 0xFF6E is -146, 0x0100 is 256 and 0x00010000
  // is 65536.
  ASSERT_TRUE(TChunkedDI::DecodeIndexEntry(format1000, 1000, offset, length, magnitude));
  EXPECT_EQ(magnitude, -146);
  EXPECT_EQ(length, 256);
  EXPECT_EQ(offset, 65536);
  // An unknown format is reported by the result alone, so callers must test it before they use the
  // outputs.
  EXPECT_FALSE(TChunkedDI::DecodeIndexEntry(format1000, 3000, offset, length, magnitude));
}

}  // namespace
