// The typed encoding and the block, string and copy operations of the stream base,
// exercised through the memory streams.
#include "foundation/files/LStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "platform/LException.h"
#include "tests/support/ThrownCode.h"

namespace {

using testsupport::ThrownCode;

using Bytes = std::vector<unsigned char>;

// Takes a copy through the handle without touching the marker, so a test can still check the
// marker afterwards. The copy also stays valid when later writes move the block.
Bytes Contents(const LHandleStream& stream) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*stream.GetDataHandle());
  return Bytes(p, p + stream.GetLength());
}

// A read-only stream over a copy of the bytes, kept alive with the stream.
struct ByteStream {
  // Members are initialised in declaration order, so bytes must stay declared before stream: the
  // stream is given the address of the member's data, not of the parameter that was moved from.
  explicit ByteStream(Bytes b) : bytes(std::move(b)), stream(bytes.data(), SInt32(bytes.size())) {}
  Bytes bytes;
  LDataStream stream;
};

}  // namespace

// Expected IEEE bytes from Python: struct.pack('>f', 1.5), struct.pack('>d', math.pi),
// struct.pack('>f', -0.1).
TEST(LStreamTypedWrites, EncodeBigEndian) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    ExceptionCode (*write)(LStream&);
    Bytes expected;
  };
  // The most significant byte comes first: 198273645 is 0x0BD16A6D and is stored as 0B D1 6A 6D.
  // Signed and unsigned values with the same bits give the same bytes, as -2 and 65534 do with FF
  // FE. A colour is three 16-bit parts, six bytes with no padding.
  const Case cases[] = {
      {"Int32 198273645", [](LStream& s) { return s.WriteInt32(198273645); }, {0x0B, 0xD1, 0x6A, 0x6D}},
      {"Int32 -1", [](LStream& s) { return s.WriteInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"UInt32 max", [](LStream& s) { return s.WriteUInt32(0xFEDCBA98u); }, {0xFE, 0xDC, 0xBA, 0x98}},
      {"Int16 -2", [](LStream& s) { return s.WriteInt16(-2); }, {0xFF, 0xFE}},
      {"UInt16 65534", [](LStream& s) { return s.WriteUInt16(65534); }, {0xFF, 0xFE}},
      {"Int8 -128", [](LStream& s) { return s.WriteInt8(-128); }, {0x80}},
      {"UInt8 200", [](LStream& s) { return s.WriteUInt8(200); }, {0xC8}},
      {"Boolean true", [](LStream& s) { return s.WriteBoolean(true); }, {0x01}},
      {"Boolean false", [](LStream& s) { return s.WriteBoolean(false); }, {0x00}},
      {"Float 1.5", [](LStream& s) { return s.WriteFloat(1.5); }, {0x3F, 0xC0, 0x00, 0x00}},
      {"Float -0.1 narrowed", [](LStream& s) { return s.WriteFloat(-0.1); }, {0xBD, 0xCC, 0xCC, 0xCD}},
      {"Double pi", [](LStream& s) { return s.WriteDouble(M_PI); },
       {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}},
      {"Colour", [](LStream& s) { return s.WriteColour(RGBColor{0xFFFF, 0x0102, 0x8000}); },
       {0xFF, 0xFF, 0x01, 0x02, 0x80, 0x00}},
  };
  for (const auto& c : cases) {
    LHandleStream stream;
    EXPECT_EQ(c.write(stream), noErr) << c.what;
    EXPECT_EQ(Contents(stream), c.expected) << c.what;
    // A write has to advance the marker by exactly the encoded size, or the next field would land
    // in the wrong place.
    EXPECT_EQ(stream.GetMarker(), SInt32(c.expected.size())) << c.what;
  }
}

TEST(LStreamTypedReads, DecodeBigEndian) {
  // The 27 bytes are laid out in the order of the reads below: 2, 2, 1, 1, 1, 4, 8, 4 and 4. Each
  // read starts where the one before stopped, so a wrong width would upset all that follow.
  ByteStream s({0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x7F, 0x00, 0x3F, 0xC0, 0x00, 0x00,
                0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18, 0x0B, 0xD1, 0x6A, 0x6D,
                0xFF, 0xFF, 0xFF, 0xFE});
  EXPECT_EQ(s.stream.ReadInt16(), -2);
  EXPECT_EQ(s.stream.ReadUInt16(), 65534);
  EXPECT_EQ(s.stream.ReadInt8(), -128);
  EXPECT_TRUE(s.stream.ReadBoolean());  // any non-zero byte is true
  EXPECT_FALSE(s.stream.ReadBoolean());
  EXPECT_EQ(s.stream.ReadFloat(), 1.5);
  EXPECT_EQ(s.stream.ReadDouble(), M_PI);
  EXPECT_EQ(s.stream.ReadInt32(), 198273645);
  EXPECT_EQ(s.stream.ReadUInt32(), 0xFFFFFFFEu);
  EXPECT_EQ(s.stream.GetMarker(), s.stream.GetLength());
}

TEST(LStreamTypedReads, ShortReadFillsFromTheHighEndAndLeavesZeros) {
  ByteStream s({0xAB, 0xCD});
  // The two bytes present become the high half, AB CD, and the missing low half stays zero. The
  // marker moves by the two bytes there were, not by four.
  EXPECT_EQ(s.stream.ReadUInt32(), 0xABCD0000u);
  EXPECT_EQ(s.stream.GetMarker(), 2);

  // At the end every typed read is zero, whatever the destination held before.
  EXPECT_EQ(s.stream.ReadInt32(), 0);
  EXPECT_EQ(s.stream.ReadInt16(), 0);
  EXPECT_EQ(s.stream.ReadDouble(), 0.0);
  EXPECT_FALSE(s.stream.ReadBoolean());

  ByteStream one({0x80});
  // The single byte 0x80 becomes 0x80000000, which is the smallest int32.
  EXPECT_EQ(one.stream.ReadInt32(), INT32_MIN);
  RGBColor colour{1, 2, 3};
  ByteStream partial({0x12, 0x34, 0x56});
  partial.stream.ReadColour(colour);
  // Three bytes fill the first part and the high byte of the second. The third part becomes 0, so
  // nothing of the earlier 1, 2, 3 survives.
  EXPECT_EQ(colour, (RGBColor{0x1234, 0x5600, 0}));
}

TEST(LStreamMarker, SetMarkerClampsToTheStream) {
  struct Case {
    SInt32 start;
    SInt32 offset;
    EStreamFrom from;
    SInt32 expected;
  };
  // An offset from the end counts backwards: 5 gives 20 - 5 = 15, and 30 gives -10, held at 0. An
  // unknown origin such as 7 leaves the marker at 10. The two extreme offsets would overflow
  // 32-bit arithmetic, as 10 + INT32_MAX and 20 - INT32_MIN do, and still have to end at 20.
  const Case cases[] = {
      {0, 5, streamFrom_End, 15},       {0, -3, streamFrom_Start, 0},
      {0, 30, streamFrom_Start, 20},    {10, -4, streamFrom_Marker, 6},
      {10, 50, streamFrom_Marker, 20},  {10, -50, streamFrom_Marker, 0},
      {10, 30, streamFrom_End, 0},      {10, 3, EStreamFrom(7), 10},
      {10, INT32_MAX, streamFrom_Marker, 20},  {10, INT32_MIN, streamFrom_End, 20},
  };
  char block[20] = {};
  for (const auto& c : cases) {
    LDataStream stream(block, 20);
    stream.SetMarker(c.start, streamFrom_Start);
    stream.SetMarker(c.offset, c.from);
    EXPECT_EQ(stream.GetMarker(), c.expected) << c.start << " " << c.offset << " " << c.from;
  }
}

TEST(LStreamBase, MovesNothingAndReportsShortTransfers) {
  // The base class on its own stores no bytes, so both transfers return their error and set the
  // count to 0. ReadData reports the same as a plain 0 without throwing.
  LStream stream;
  char buffer[4] = {};
  SInt32 count = 4;
  EXPECT_EQ(stream.PutBytes(buffer, count), -20);
  EXPECT_EQ(count, 0);
  count = 4;
  EXPECT_EQ(stream.GetBytes(buffer, count), -19);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(stream.ReadData(buffer, 4), 0);

  stream.SetLength(10);
  stream.SetMarker(8, streamFrom_Start);
  // Length and marker work even without storage. Cutting the length to 5 must pull the marker back
  // from 8, since it may not lie beyond the end.
  stream.SetLength(5);
  EXPECT_EQ(stream.GetMarker(), 5);
  EXPECT_EQ(stream.GetLength(), 5);
}

TEST(LStreamBlocks, ShortBlockTransfersThrowTheStatus) {
  ByteStream s({1, 2, 3});
  char buffer[8];
  EXPECT_EQ(ThrownCode([&] { s.stream.ReadBlock(buffer, 4); }), -19);

  char block[3];
  // The stream cannot grow past the three bytes it was given, so a fourth byte fails with -20.
  LDataStream full(block, 3);
  EXPECT_EQ(ThrownCode([&] { full.WriteBlock("abcd", 4); }), -20);

  // The counted forms report how much moved instead of throwing.
  LDataStream partial(block, 3);
  EXPECT_EQ(partial.WriteData("xy", 2), 2);
  // After "xy" one byte is free, so only one of the three is taken and the block holds "xyz".
  EXPECT_EQ(partial.WriteData("zzz", 3), 1);
  partial.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(partial.ReadData(buffer, 8), 3);
  EXPECT_EQ(0, std::memcmp(buffer, "xyz", 3));
}

TEST(LStreamStrings, PStringRoundTrip) {
  LHandleStream stream;
  // The first byte is the length, 5, followed by the text. The literal's closing zero is not part
  // of the string, so six bytes are written.
  const unsigned char text[] = "\x05Vega!";
  EXPECT_EQ(stream.WritePString(text), 6);
  EXPECT_EQ(stream.GetLength(), 6);

  stream.SetMarker(0, streamFrom_Start);
  // The largest Pascal string needs 256 bytes: the length byte and up to 255 characters.
  unsigned char read[256];
  EXPECT_EQ(stream.ReadPString(read), 6);
  EXPECT_EQ(0, std::memcmp(read, "\x05Vega", 5));

  stream.SetMarker(0, streamFrom_Start);
  // The caller owns the result and releases it with delete[].
  unsigned char* made = stream.MakePString();
  EXPECT_EQ(0, std::memcmp(made, "\x05Vega", 5));
  delete[] made;
}

TEST(LStreamStrings, TruncatedPStringIsAnError) {
  // The length byte promises 10 bytes, 3 are there.
  ByteStream s({10, 'a', 'b', 'c'});
  unsigned char read[256];
  // Filling with a non-zero value shows that the failed read itself sets the length byte to 0,
  // leaving an empty string instead of a length of 10 with missing text.
  std::memset(read, 0xEE, sizeof read);
  EXPECT_EQ(ThrownCode([&] { s.stream.ReadPString(read); }), -19);
  EXPECT_EQ(read[0], 0);

  // MakePString does not throw: its length says what was actually there.
  s.stream.SetMarker(0, streamFrom_Start);
  unsigned char* made = s.stream.MakePString();
  EXPECT_EQ(made[0], 3);
  EXPECT_EQ(0, std::memcmp(made + 1, "abc", 3));
  delete[] made;

  ByteStream empty({});
  made = empty.stream.MakePString();
  EXPECT_EQ(made[0], 0);
  delete[] made;
}

TEST(LStreamStrings, LongStringEndsAtTheFirstZero) {
  // The length says 3, so the string owns 'a', 0 and 'b', and 'z' belongs to whatever follows. All
  // three are consumed, 4 + 3 = 7 bytes, although the text ends at the zero.
  ByteStream s({0, 0, 0, 3, 'a', 0, 'b', 'z'});
  std::string text = "old";
  EXPECT_EQ(s.stream.ReadSTLString(text), 7);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(s.stream.GetMarker(), 7);

  LHandleStream out;
  EXPECT_EQ(out.WriteSTLString("Sirius"), 10);
  out.SetMarker(0, streamFrom_Start);
  EXPECT_EQ(out.ReadSTLString(text), 10);
  EXPECT_EQ(text, "Sirius");
}

TEST(LStreamStrings, CorruptLongStringLengthsStopWithAnError) {
  // The last case needs its own check in the reader: a short typed read gives zeros, and a length
  // of 0 would otherwise pass for a valid empty string.
  const Bytes cases[] = {
      {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'},  // negative
      {0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b'},  // far beyond the stream
      {0x00, 0x00, 0x00, 0x03, 'a', 'b'},  // one byte short
      {0x00, 0x00},                        // no room for the length itself
  };
  for (const auto& bytes : cases) {
    ByteStream s(bytes);
    std::string text = "kept";
    EXPECT_EQ(ThrownCode([&] { s.stream.ReadSTLString(text); }), -19) << bytes.size();
    // The destination may change only after the whole string has been read, so a failure leaves
    // the caller's text as it was.
    EXPECT_EQ(text, "kept");
  }
}

TEST(LStreamRecords, ViewDescriptionsReadFieldByField) {
  // The writes follow the field order of the four records read below: 30 bytes for the pane, 12
  // for the scroller, 16 for the control and 26 for the view, 84 in all. Adding or moving a field
  // means changing both sides.
  LHandleStream s;
  s.WriteInt32('PANE');
  s.WriteInt16(320);
  s.WriteInt16(-20);
  // Alternating values, true first, show up any flag that is read one place too early or too late.
  for (int i = 0; i < 6; ++i) s.WriteBoolean(i % 2 == 0);
  s.WriteInt32(-7);
  s.WriteInt32(9);
  s.WriteInt32(0x12345678);
  s.WriteInt32(-1);
  s.WriteInt16(1), s.WriteInt16(2), s.WriteInt16(3), s.WriteInt16(4);
  s.WriteInt32('SCRL');
  for (SInt32 v : {1000, -5, 0, 99}) s.WriteInt32(v);
  for (SInt32 v : {640, 480, -10, 20, 16, 32}) s.WriteInt32(v);
  s.WriteInt16(1);
  s.SetMarker(0, streamFrom_Start);

  SPaneInfo pane;
  s.ReadPaneInfo(pane);
  EXPECT_EQ(pane.paneID, SInt32('PANE'));
  EXPECT_EQ(pane.width, 320);
  EXPECT_EQ(pane.height, -20);
  EXPECT_TRUE(pane.visible && pane.bindLeft && pane.bindRight);
  EXPECT_FALSE(pane.enabled || pane.bindTop || pane.bindBottom);
  EXPECT_EQ(pane.left, -7);
  EXPECT_EQ(pane.top, 9);
  EXPECT_EQ(pane.userCon, 0x12345678);
  EXPECT_EQ(pane.superView, -1);
  // 4 + 2 + 2 for the id and size, 6 flags and four int32 values make 30, so the next record
  // starts here.
  EXPECT_EQ(s.GetMarker(), 30);

  SScrollerViewInfo scroller;
  s.ReadScrollerViewInfo(scroller);
  EXPECT_EQ(scroller.leftIndent, 1);
  EXPECT_EQ(scroller.bottomIndent, 4);
  EXPECT_EQ(scroller.scrollingViewID, SInt32('SCRL'));

  SControlInfo control;
  s.ReadControlInfo(control);
  EXPECT_EQ(control.valueMessage, 1000);
  EXPECT_EQ(control.value, -5);
  EXPECT_EQ(control.maxValue, 99);

  SViewInfo view;
  s.ReadViewInfo(view);
  EXPECT_EQ(view.imageWidth, 640);
  EXPECT_EQ(view.scrollPosH, -10);
  EXPECT_EQ(view.scrollUnitV, 32);
  EXPECT_EQ(view.reconcileOverhang, 1);
  EXPECT_EQ(s.GetMarker(), s.GetLength());

  Point point{5, 5};
  ByteStream p({0xFF, 0xFF, 0x00, 0x10});
  p.stream.ReadPoint(point);
  EXPECT_EQ(point, (Point{-1, 16}));
}

TEST(LStreamCopy, AddBytesFromStreamCopiesWhatIsLeftInChunks) {
  Bytes source(10000);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned char>(i * 7);
  ByteStream in(source);
  in.stream.SetMarker(100, streamFrom_Start);

  LHandleStream out;
  out.WriteInt8(42);
  // Asking for more than is left is no error: 10000 - 100 = 9900 bytes are copied and the result
  // is still noErr.
  EXPECT_EQ(out.AddBytesFromStream(&in.stream, 20000), noErr);
  EXPECT_EQ(out.GetLength(), 1 + 9900);
  EXPECT_EQ(in.stream.GetMarker(), 10000);
  const Bytes copied = Contents(out);
  // The byte written first stays at offset 0, so the copy starts at offset 1 and matches the
  // source from its marker at 100.
  EXPECT_TRUE(std::equal(copied.begin() + 1, copied.end(), source.begin() + 100));

  EXPECT_EQ(out.AddBytesFromStream(nullptr, 10), paramErr);
}

TEST(LStreamCopy, AddBytesIntoAFullStreamReportsTheFailure) {
  ByteStream in(Bytes(100, 1));
  char block[10];
  LDataStream out(block, 10);
  // Unlike WriteBlock, the copy returns the failure instead of throwing it. The ten bytes that
  // fitted stay in the stream.
  EXPECT_EQ(out.AddBytesFromStream(&in.stream, 100), -20);
  EXPECT_EQ(out.GetMarker(), 10);
}

TEST(LStreamCopy, ReadAllDataPutsTheMarkerBack) {
  ByteStream s({'M', '3', '1'});
  SInt32 size = -1;
  void* block = s.stream.ReadAllDataIntoNewBlock(size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(0, std::memcmp(block, "M31", 3));
  // Both calls read from the start and restore the marker, which is why the second one below needs
  // no rewind. The blocks belong to the caller and are released with free.
  EXPECT_EQ(s.stream.GetMarker(), 0);
  std::free(block);

  char* text = s.stream.ReadAllDataIntoNullTerminatedBlock(size);
  ASSERT_NE(text, nullptr);
  // This size includes the closing zero, 3 + 1, unlike the size from the plain form.
  EXPECT_EQ(size, 4);
  EXPECT_STREQ(text, "M31");
  std::free(text);

  ByteStream empty({});
  block = empty.stream.ReadAllDataIntoNewBlock(size);
  EXPECT_NE(block, nullptr);  // a valid block even for no bytes
  EXPECT_EQ(size, 0);
  std::free(block);
}

// Little-endian bytes from Python: struct.pack('<d', 1.0), struct.pack('<f', -2.5).
TEST(LStreamEndian, LittleEndianValuesReadBigEndianAreRestored) {
  ByteStream d({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  // Reading takes the bytes in the wrong order, so the double is meaningless until the swap
  // reverses its eight bytes to 3F F0 and six zeros, which is 1.0.
  EXPECT_EQ(LStream::EndianD64_LtoN(d.stream.ReadDouble()), 1.0);
  ByteStream f({0, 0, 0x20, 0xC0});
  // The cast to float comes first because the swap has to work on the four-byte form, giving C0 20
  // 00 00.
  EXPECT_EQ(LStream::EndianF32_LtoN(static_cast<float>(f.stream.ReadFloat())), -2.5f);
}
