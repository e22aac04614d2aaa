// The custom catalogue file header: 4426 bytes, every field at its offset, the option group
// of 0 read as 4500, reserved bytes written as zeros, and text slots whose length byte lies
// never read past their slot.

#include "layers/CustomHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "tests/support/Text.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The size is taken from the stream and not from kLength, so a header that writes too many or too
// few bytes is noticed by the tests.
Bytes Written(CustomHeader& header) {
  TFastHandleStream stream(8192);
  header.WriteSelf(&stream);
  Bytes bytes(static_cast<std::size_t>(stream.GetLength()));
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadData(bytes.data(), static_cast<SInt32>(bytes.size()));
  return bytes;
}

// The bytes come by value because the stream needs a writable pointer, and the caller's copy stays
// as it was.
CustomHeader ReadBack(Bytes bytes) {
  LDataStream stream(bytes.data(), static_cast<SInt32>(bytes.size()));
  CustomHeader header(&stream);
  // The constructor must consume the header exactly, or stop at the end of a shorter stream: 2000
  // bytes leave the marker at 2000, not at 4426.
  EXPECT_EQ(stream.GetMarker(), std::min<SInt32>(CustomHeader::kLength, static_cast<SInt32>(bytes.size())));
  return header;
}

// Several arrays are filled at their first and last slots, so a wrong element size or count moves
// the last one away from its expected offset. The file type is not set here and comes from the
// default constructor.
CustomHeader Filled() {
  CustomHeader h;
  h.SetName(LStr255("Deep Sky"));
  h.fFlag = 1;
  h.fLayerID = 0x01020304;
  h.fDrawingOrder = 7100;
  h.fMagnitudeLimit = -1250;
  h.SetDescription(LStr255("Deep-sky objects"));
  h.SetFieldPrefix(0, LStr255("NGC "));
  h.SetFieldPrefix(7, LStr255("IC "));
  h.SetFieldLabel(3, LStr255("Web"));
  h.fTypeColours[0] = {0x1111, 0x2222, 0x3333};
  h.fTypeColours[49] = {0xFFFF, 0x0001, 0x8000};
  h.SetTypeName(0, LStr255("Galaxy"));
  h.SetTypeName(49, LStr255("Other"));
  h.fOptionGroup = 4600;
  h.fAuxSize = 1234;
  h.fAuxOffset = 99999;
  h.fDefaultSize = 0.001;
  h.fLargestSize = 0.05;
  h.SetTypeText(0, LStr255("Galaxies"));
  h.SetTypeText(49, LStr255("Anything else"));
  return h;
}

}  // namespace

// The blocks follow each other without gaps: prefixes 372 + 8 x 32 = 628, labels 628 + 8 x 32 =
// 884, colours 884 + 50 x 6 = 1184, type names 1190 + 50 x 32 = 2790, type texts 2826 + 50 x 32 =
// 4426.
TEST(CustomHeader, EveryFieldLiesAtItsOffsetAndReadsBack) {
  CustomHeader h = Filled();
  const Bytes bytes = Written(h);
  ASSERT_EQ(bytes.size(), 4426u);
  EXPECT_EQ(bytes[0], 11);
  EXPECT_EQ(bytes[104], 1);
  EXPECT_EQ(GetBigEndianS32(&bytes[106]), 0x01020304);
  EXPECT_EQ(GetBigEndianS32(&bytes[110]), 7100);
  EXPECT_EQ(GetBigEndianS16(&bytes[114]), -1250);
  EXPECT_EQ(bytes[116], 16);
  EXPECT_EQ(bytes[372], 4);
  // A text slot starts with its length byte, so the 3 here is the length of "IC " with its
  // trailing space.
  EXPECT_EQ(bytes[372 + 7 * 32], 3);
  EXPECT_EQ(bytes[628 + 3 * 32], 3);
  EXPECT_EQ(GetBigEndianU16(&bytes[884]), 0x1111);
  // Colour 49 starts at 884 + 294 = 1178 and its third component lies at 1182, the last two bytes
  // before the reserved gap.
  EXPECT_EQ(GetBigEndianU16(&bytes[884 + 49 * 6 + 4]), 0x8000);
  for (int i = 1184; i < 1190; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[1190], 6);
  EXPECT_EQ(bytes[1191], 'G');
  EXPECT_EQ(bytes[1190 + 49 * 32], 5);
  EXPECT_EQ(GetBigEndianU32(&bytes[2790]), 4600u);
  EXPECT_EQ(GetBigEndianS32(&bytes[2802]), 1234);
  EXPECT_EQ(GetBigEndianS32(&bytes[2806]), 99999);
  EXPECT_EQ(bytes[2826], 8);
  EXPECT_EQ(bytes[2826 + 49 * 32], 13);

  const CustomHeader r = ReadBack(bytes);
  LStr255 s;
  r.GetName(s);
  EXPECT_EQ(Text(s), "Deep Sky");
  EXPECT_EQ(r.fFlag, 1);
  EXPECT_EQ(r.fLayerID, 0x01020304);
  EXPECT_EQ(r.fDrawingOrder, 7100);
  EXPECT_EQ(r.fMagnitudeLimit, -1250);
  r.GetDescription(s);
  EXPECT_EQ(Text(s), "Deep-sky objects");
  r.GetFieldPrefix(7, s);
  EXPECT_EQ(Text(s), "IC ");
  r.GetFieldLabel(3, s);
  EXPECT_EQ(Text(s), "Web");
  // Label 2 was never set and must read as empty, which shows that label 3 did not spill into its
  // neighbour.
  r.GetFieldLabel(2, s);
  EXPECT_EQ(Text(s), "");
  EXPECT_EQ(r.fTypeColours[49].red, 0xFFFF);
  EXPECT_EQ(r.fTypeColours[49].green, 0x0001);
  r.GetTypeName(49, s);
  EXPECT_EQ(Text(s), "Other");
  EXPECT_EQ(r.fOptionGroup, 4600u);
  EXPECT_EQ(r.fAuxSize, 1234);
  EXPECT_EQ(r.fAuxOffset, 99999);
  // The sizes must keep double precision, since a value that passed through a float would fail
  // this comparison.
  EXPECT_DOUBLE_EQ(r.fDefaultSize, 0.001);
  EXPECT_DOUBLE_EQ(r.fLargestSize, 0.05);
  r.GetTypeText(49, s);
  EXPECT_EQ(Text(s), "Anything else");
}

TEST(CustomHeader, OptionGroupZeroReadsAs4500AndIsWrittenSo) {
  CustomHeader h = Filled();
  Bytes bytes = Written(h);
  // The zero is put into the bytes, not into the field, because the replacement happens while
  // reading. Writing the header again then stores 4500, so the round trip changes the file.
  PutBigEndianU32(&bytes[2790], 0);
  CustomHeader r = ReadBack(bytes);
  EXPECT_EQ(r.fOptionGroup, 4500u);
  EXPECT_EQ(GetBigEndianU32(&Written(r)[2790]), 4500u);
}

TEST(CustomHeader, ReservedBytesReadWithoutComplaintAndAreWrittenAsZeros) {
  CustomHeader h = Filled();
  const Bytes clean = Written(h);
  Bytes dirty = clean;
  // The reserved places are byte 105, bytes 1184 to 1189 and bytes 2794 to 2801.
  dirty[105] = 0x7F;
  for (int i = 1184; i < 1190; ++i) dirty[i] = 0xAB;
  for (int i = 2794; i < 2802; ++i) dirty[i] = 0xCD;
  CustomHeader r = ReadBack(dirty);
  // The field keeps what was read, yet the writer ignores it and puts zeros, so junk from one file
  // is not passed on to the next.
  EXPECT_EQ(r.fReserved1, 0xCDCDCDCDu);
  EXPECT_EQ(Written(r), clean);
}

TEST(CustomHeader, BytesAfterATextAreCarriedAndALyingLengthByteStaysInItsSlot) {
  CustomHeader h = Filled();
  Bytes bytes = Written(h);
  bytes[1190 + 20] = 'x';   // after "Galaxy" in the first type name
  bytes[1190 + 32] = 200;   // the second type name claims 200 characters
  bytes[116] = 255;         // the description fills its slot exactly
  CustomHeader r = ReadBack(bytes);
  // Slots are carried as raw bytes, bad length included. The length is limited when a text is
  // fetched, not when the header is read or written.
  EXPECT_EQ(Written(r), bytes);
  LStr255 s;
  r.GetTypeName(1, s);
  // The claimed 200 is cut to 31, the 32-byte slot less its length byte. Without the limit, the
  // text would run into the following type names.
  EXPECT_EQ(s.Length(), 31);
  r.GetDescription(s);
  EXPECT_EQ(s.Length(), 255);
  // Valid types are 0 to 49. The string still holds 255 characters from the call before, so a
  // length of 0 proves that it is cleared and not just left alone.
  r.GetTypeName(50, s);  // out of range: nothing
  EXPECT_EQ(s.Length(), 0);
  r.GetFieldLabel(-1, s);
  EXPECT_EQ(s.Length(), 0);
}

TEST(CustomHeader, AShortStreamReadsZerosAndTheAuxiliaryBlockIsCheckedAgainstTheFile) {
  CustomHeader h = Filled();
  Bytes bytes = Written(h);
  // The cut at 2000 falls inside the type names, so every field from 2790 on is missing.
  bytes.resize(2000);
  const CustomHeader r = ReadBack(bytes);
  EXPECT_EQ(r.fAuxSize, 0);
  // A missing option group reads as 0 and then gets the same replacement as a stored 0.
  EXPECT_EQ(r.fOptionGroup, 4500u);

  struct Case {
    SInt32 size, offset;
    SInt64 fileLength;
    bool fits;
  };
  // An empty block passes whatever its offset. Otherwise it must start behind the header and end
  // within the file: 5000 + 100 = 5100 fits in 5100 but not in 5099. In the last case a 32-bit sum
  // would wrap to -2 and seem to fit, so the addition needs 64 bits.
  const Case cases[] = {
      {0, 0, 4426, true},            // no block
      {100, 5000, 5100, true},       // ends at the file's end
      {100, 5000, 5099, false},      // one byte short
      {-1, 5000, 9000, false},       // negative size
      {100, 100, 9000, false},       // inside the header
      {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, false},  // no overflow
  };
  for (Case const& c : cases) {
    CustomHeader t;
    t.fAuxSize = c.size;
    t.fAuxOffset = c.offset;
    EXPECT_EQ(t.AuxBlockFits(c.fileLength), c.fits) << c.size << " at " << c.offset;
  }
}
