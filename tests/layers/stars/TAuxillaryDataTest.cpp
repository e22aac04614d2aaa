// The auxiliary name block of a catalogue file: loading once, reading records by index,
// walking them, and refusing records that do not fit the block.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/strings/LString.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "layers/stars/TAuxillaryData.h"

namespace {

// A memory stream that counts the reads made of it.
class CountingStream : public LDataStream {
 public:
  using LDataStream::LDataStream;
  // Counts calls, not bytes, then leaves the reading to the base class. A test can therefore tell
  // a call that went to the stream from one answered out of memory already loaded.
  ExceptionCode GetBytes(void* buffer, SInt32& count) override {
    ++fReads;
    return LDataStream::GetBytes(buffer, count);
  }
  int fReads = 0;
};

// A version-2 record: offset, RA chunk, strip, text.
void AddRecord(std::vector<unsigned char>& block, SInt32 offset, UInt16 ra, UInt16 strip, std::string const& text,
               UInt16 lengthWord = 0xFFFF) {
  // The head is ten big-endian bytes: four of offset, then two each for RA chunk, strip and text
  // length. A lengthWord of 0xFFFF stands for the real size of the text; another value is written
  // as it is, which lets a test make a record that lies about its length.
  unsigned char head[10];
  PutBigEndianS32(head, offset);
  PutBigEndianU16(head + 4, ra);
  PutBigEndianU16(head + 6, strip);
  PutBigEndianU16(head + 8, lengthWord == 0xFFFF ? static_cast<UInt16>(text.size()) : lengthWord);
  block.insert(block.end(), head, head + 10);
  block.insert(block.end(), text.begin(), text.end());
}

TEST(TAuxillaryData, ABlockOfNoSizeNeverTouchesTheStream) {
  // The size comes first and the file offset second. With a null stream, an attempt to read would
  // go through a null pointer, so the size has to be checked before the stream is used.
  TAuxillaryData aux(0, 100, nullptr, 2);
  EXPECT_EQ(aux.LoadAuxillaryData(), TAuxillaryData::kNoBlockErr);
  // The text starts out filled so that the length of 0 below proves the failing call emptied it.
  LStr255 text("x");
  EXPECT_EQ(aux.GetAuxillaryRecordFromIndex(0, text), TAuxillaryData::kNoBlockErr);
  EXPECT_EQ(text.Length(), 0);
}

TEST(TAuxillaryData, AFailedLoadIsNotTriedAgain) {
  std::vector<unsigned char> file(20, 0);
  CountingStream stream(file.data(), static_cast<SInt32>(file.size()));
  TAuxillaryData aux(100, 10, &stream, 2);  // runs past the end of the file
  EXPECT_EQ(aux.LoadAuxillaryData(), TAuxillaryData::kLoadFailedErr);
  // The count is compared with itself rather than with a fixed number, so the test does not depend
  // on how many reads one load takes.
  const int reads = stream.fReads;
  EXPECT_EQ(aux.LoadAuxillaryData(), TAuxillaryData::kLoadFailedErr);
  EXPECT_EQ(stream.fReads, reads);
}

TEST(TAuxillaryData, ReadsRecordsByIndexAndWalksThemInOrder) {
  std::vector<unsigned char> block;
  AddRecord(block, 56, 3, 7, "Sirius\ta\t9\tq");
  // An index is a byte offset into the block, not a record number. The first record takes 10 head
  // bytes and 12 of text, so the second begins at 22.
  const long second = static_cast<long>(block.size());
  AddRecord(block, 28, 100, 30, "\t\t61\tw");
  // Forty bytes stand before the block, so indices must be counted from the block's start and not
  // from the file's.
  std::vector<unsigned char> file(40, 0);
  file.insert(file.end(), block.begin(), block.end());
  CountingStream stream(file.data(), static_cast<SInt32>(file.size()));
  TAuxillaryData aux(static_cast<long>(block.size()), 40, &stream, 2);

  LStr255 text;
  EXPECT_EQ(aux.GetAuxillaryRecordFromIndex(-1, text), noErr);  // no record, no loading
  EXPECT_EQ(stream.fReads, 0);
  EXPECT_EQ(aux.GetAuxillaryRecordFromIndex(second, text), noErr);
  EXPECT_EQ(text, LStr255("\t\t61\tw"));
  LStr255 field;
  EXPECT_TRUE(aux.GetFirstFieldFromIndex(0, field));
  EXPECT_EQ(field, LStr255("Sirius"));
  EXPECT_FALSE(aux.GetFirstFieldFromIndex(second, field));  // an empty first field
  EXPECT_FALSE(aux.GetFirstFieldFromIndex(-1, field));

  // The second round shows that ResetToStart rewinds a walk that has already finished.
  for (int walk = 0; walk < 2; ++walk) {
    aux.ResetToStart();
    AuxillaryRecord2 head;
    EXPECT_EQ(aux.NextRecord(text, head), noErr);
    EXPECT_EQ(text, LStr255("Sirius\ta\t9\tq"));
    EXPECT_EQ(head.fOffset, 56);
    EXPECT_EQ(head.fRAChunk, 3);
    EXPECT_EQ(head.fStrip, 7);
    EXPECT_FALSE(aux.IsFinished());
    EXPECT_EQ(aux.NextRecord(text, head), noErr);
    EXPECT_EQ(head.fRAChunk, 100);
    EXPECT_TRUE(aux.IsFinished());
  }
}

TEST(TAuxillaryData, AVersionOneHeadHasASignExtendedOffset) {
  // A version-1 head has eight bytes, its offset being only two: FF FF becomes -1, then come chunk
  // 2, strip 5 and length 3.
  std::vector<unsigned char> block = {0xFF, 0xFF, 0, 2, 0, 5, 0, 3, 'a', 'b', 'c'};
  LDataStream stream(block.data(), static_cast<SInt32>(block.size()));
  TAuxillaryData aux(static_cast<long>(block.size()), 0, &stream, 1);
  LStr255 text;
  AuxillaryRecord2 head;
  EXPECT_EQ(aux.NextRecord(text, head), noErr);
  EXPECT_EQ(head.fOffset, -1);
  EXPECT_EQ(head.fRAChunk, 2);
  EXPECT_EQ(head.fStrip, 5);
  EXPECT_EQ(text, LStr255("abc"));
  EXPECT_TRUE(aux.IsFinished());
}

TEST(TAuxillaryData, RecordsThatDoNotFitTheBlockReadEmptyAndEndTheWalk) {
  std::vector<unsigned char> block;
  AddRecord(block, 0, 0, 0, "ok");
  const long lying = static_cast<long>(block.size());
  // This record starts at 12 in a block of 24 bytes; its claimed text would end at 12 + 10 + 200 =
  // 222.
  AddRecord(block, 0, 0, 0, "xy", 200);  // claims 200 characters
  LDataStream stream(block.data(), static_cast<SInt32>(block.size()));
  TAuxillaryData aux(static_cast<long>(block.size()), 0, &stream, 2);
  LStr255 text;
  EXPECT_EQ(aux.GetAuxillaryRecordFromIndex(lying, text), eofErr);
  EXPECT_EQ(text.Length(), 0);
  // Only three bytes remain from here, too few even for the ten-byte head.
  EXPECT_EQ(aux.GetAuxillaryRecordFromIndex(static_cast<long>(block.size()) - 3, text), eofErr);
  EXPECT_EQ(aux.GetAuxillaryRecordFromIndex(1 << 30, text), eofErr);

  // A negative length would walk backwards: the walk ends there instead.
  std::vector<unsigned char> looping;
  // Read as a signed word, 0xFFF0 is -16; with the ten-byte head the next record would lie six
  // bytes before this one.
  AddRecord(looping, 0, 0, 0, "", 0xFFF0);
  AddRecord(looping, 0, 0, 0, "never");
  LDataStream loopStream(looping.data(), static_cast<SInt32>(looping.size()));
  TAuxillaryData loop(static_cast<long>(looping.size()), 0, &loopStream, 2);
  AuxillaryRecord2 head;
  int records = 0;
  loop.ResetToStart();
  // The limit of ten keeps a walk that never finishes from hanging the test; the check of
  // IsFinished after the loop then fails instead.
  while (!loop.IsFinished() && records < 10) {
    loop.NextRecord(text, head);
    ++records;
  }
  EXPECT_TRUE(loop.IsFinished());
  EXPECT_LE(records, 2);
}

}  // namespace
