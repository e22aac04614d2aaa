// Catalogue files are outside input: a file whose header, meta index or chunk indexes do not
// fit its length is refused with kDamagedFileErr, and the caller keeps the stream it passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LFileStream.h"
#include "layers/ChunkedHeader.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TChunkedDI.h"
#include "layers/TMetaChunkedDI.h"
#include "platform/LException.h"
#include "tests/layers/CatalogueTestFixture.h"

using namespace catalogue_test;

namespace {

using Bytes = std::vector<unsigned char>;

// The header passed to apply is read from the good file, because the place of the meta index
// depends on the catalogue.
struct Damage {
  const char* what;
  std::function<void(Bytes&, MetaChunkedHeader const&)> apply;
};

void PutS16(Bytes& b, long at, SInt16 v) { PutBigEndianS16(b.data() + at, v); }
void PutS32(Bytes& b, long at, SInt32 v) { PutBigEndianS32(b.data() + at, v); }

// The damages are set against a good grid of 12 chunks x 10 strips, caps of 1 and meta chunks of 4
// x 2. That makes 4 rows, 3 columns and 14 index entries of 16 bytes, 224 in all. Caps of 6 need
// 12 strips, 3 rows cover just 3 x 2 + 2 = 8 strips, and 9 columns need 38 entries. In an entry,
// the offset lies at 6 and the length at 10.
const Damage kDamages[] = {
    {"shorter than its header", [](Bytes& b, auto&) { b.resize(50); }},
    {"the header alone", [](Bytes& b, auto&) { b.resize(104); }},
    {"the last byte lost", [](Bytes& b, auto&) { b.pop_back(); }},
    {"no strips", [](Bytes& b, auto&) { PutS16(b, 10, 0); }},
    {"negative chunks", [](Bytes& b, auto&) { PutS16(b, 12, -12); }},
    {"unknown index format", [](Bytes& b, auto&) { PutS32(b, 2, 3000); }},
    {"caps wider than the grid", [](Bytes& b, auto&) { PutS16(b, 90, 6); }},
    {"no strips per meta chunk", [](Bytes& b, auto&) { PutS16(b, 86, 0); }},
    {"rows that do not cover the grid", [](Bytes& b, auto&) { PutS16(b, 92, 3); }},
    {"columns beyond the index", [](Bytes& b, auto&) { PutS16(b, 94, 9); }},
    {"meta index past the end", [](Bytes& b, auto&) { PutS32(b, 96, static_cast<SInt32>(b.size()) - 10); }},
    {"meta index too small", [](Bytes& b, auto&) { PutS32(b, 100, 16); }},
    {"meta chunk longer than the file",
     [](Bytes& b, MetaChunkedHeader const& h) { PutS32(b, h.fMetaIndexOffset + 2 * 16 + 10, 0x7FFFFFFF); }},
    {"meta chunk at a negative offset",
     [](Bytes& b, MetaChunkedHeader const& h) { PutS32(b, h.fMetaIndexOffset + 3 * 16 + 6, -4); }},
    {"meta chunk shorter than its index",
     [](Bytes& b, MetaChunkedHeader const& h) { PutS32(b, h.fMetaIndexOffset + 4 * 16 + 10, 8); }},
    {"chunk past the end of its meta chunk",
     [](Bytes& b, MetaChunkedHeader const& h) {
       // A meta chunk begins with its own chunk index, so its offset is also the address of the
       // first chunk's entry.
       const long block = GetBigEndianS32(b.data() + h.fMetaIndexOffset + 2 * 16 + 6);
       // All 22 length bits are set, which claims 4194303 bytes, while the meta chunk's own entry
       // stays valid. The damage is found only by looking inside the block.
       PutBigEndianU32(b.data() + block, 0x003FFFFF);  // the first chunk's length, 22 bits
     }},
};

TEST(DamagedCatalogueFile, IsRefusedAndTheStreamStaysWithTheCaller) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("good.cvdata"), RandomStars(1500, 6), {12, 10, 1, 4, 2});
  const Bytes good = ReadFileBytes(folder.Path("good.cvdata"));
  // Mapped and read files are opened in different ways, and both have to refuse the same damage.
  for (bool mapped : {true, false}) {
    for (Damage const& damage : kDamages) {
      SCOPED_TRACE(std::string(damage.what) + (mapped ? ", mapped" : ", read"));
      // Each case starts from a fresh copy, so damages do not add up and a refusal belongs to the
      // one named in the trace.
      Bytes bytes = good;
      {
        auto stream = OpenForReading(folder.Path("good.cvdata"));
        MetaChunkedHeader header(stream.get());
        damage.apply(bytes, header);
      }
      WriteFileBytes(folder.Path("bad.cvdata"), bytes);
      std::unique_ptr<LFileStream> stream = OpenForReading(folder.Path("bad.cvdata"));
      MetaChunkedHeader header(stream.get());
      try {
        // The stream is lent with get() because the constructor is expected to throw. An interface
        // takes over its stream only once it has been built.
        TMetaChunkedDI di(stream.get(), &header, mapped);
        ADD_FAILURE() << "accepted";
      } catch (LException const& e) {
        EXPECT_EQ(e.GetErrorCode(), TChunkedDI::kDamagedFileErr);
      }
      // Had the constructor deleted the stream before throwing, this call would touch freed memory
      // and the unique_ptr would delete it a second time.
      EXPECT_EQ(stream->GetLength(), static_cast<SInt32>(bytes.size()));  // still open, still ours
    }
  }
  // The undamaged file is accepted.
  EXPECT_NO_THROW(OpenCatalogue(folder.Path("good.cvdata")));
}

// A chunked interface over a whole-file index (format 1000); the records are read from the
// file's bytes.
class WholeFileDI : public TChunkedDI {
 public:
  WholeFileDI(LStream* stream, ChunkedHeader* header) : TChunkedDI(stream, header) {}
  void TraverseChunks(TChunkedLayer*, TChunkerBase*, ChunkAction, TChunkActionMixin*) override {}
};

// The file has 86 bytes of header, an index of 3 x 2 x 8 = 48 bytes and 40 bytes of records.
// indexSize changes what the header claims, not the bytes that are there.
Bytes Format1000File(SInt16 headerBrightest, SInt32 indexSize) {
  ChunkedHeader header;
  header.fFileType = 5;
  header.fIndexFormat = 1000;
  header.fBrightestMagnitude = headerBrightest;
  header.fDimmestMagnitude = 900;
  header.fDecStrips = 2;
  header.fRAChunks = 3;
  header.fIndexOffset = ChunkedHeader::kLength;
  header.fIndexSize = indexSize;
  Bytes bytes(ChunkedHeader::kLength + 48 + 40, 0);
  unsigned char head[ChunkedHeader::kLength];
  {
    // A minimal stream that copies into a plain array. It has to advance the marker and the length
    // itself, or each field would overwrite the one before.
    struct Out : LStream {
      unsigned char* to;
      ExceptionCode PutBytes(const void* b, SInt32& n) override {
        std::memcpy(to + fMarker, b, static_cast<std::size_t>(n));
        fMarker += n;
        fLength = std::max(fLength, fMarker);
        return 0;
      }
    } out;
    out.to = head;
    header.WriteSelf(&out);
  }
  std::copy(head, head + ChunkedHeader::kLength, bytes.begin());
  // Chunk (ra 1, strip 1): entry 1 x 2 + 1 = 3, magnitude 250, 40 bytes at byte 134.
  unsigned char* entry = bytes.data() + ChunkedHeader::kLength + 3 * 8;
  PutBigEndianS16(entry, 250);
  PutBigEndianS16(entry + 2, 40);
  PutBigEndianS32(entry + 4, ChunkedHeader::kLength + 48);
  return bytes;
}

TEST(TChunkedDI, AWholeFileIndexGivesEachChunkAndTheWidestMagnitudeRange) {
  ScratchFolder folder;
  WriteFileBytes(folder.Path("f.cvdata"), Format1000File(-300, 48));
  std::unique_ptr<LFileStream> stream = OpenForReading(folder.Path("f.cvdata"));
  ChunkedHeader header(stream.get());
  // Ownership passes to the interface here, as construction is expected to succeed.
  WholeFileDI di(stream.release(), &header);
  EXPECT_EQ(di.GetBrightestMagnitude(), -9999);  // whatever the header says
  // The header says 900, but for this format the limit is the largest 16-bit value, so no chunk is
  // ruled out by the header's range.
  EXPECT_EQ(di.GetDimmestMagnitude(), 32767);
  long offset = 0, length = 0;
  short magnitude = 0;
  di.GetChunkInfo(1, 1, nullptr, offset, length, magnitude);
  EXPECT_EQ(offset, ChunkedHeader::kLength + 48);
  EXPECT_EQ(length, 40);
  EXPECT_EQ(magnitude, 250);
  // This entry was left as zeros. A length of 0 means an empty chunk and is not an error.
  di.GetChunkInfo(0, 0, nullptr, offset, length, magnitude);
  EXPECT_EQ(length, 0);
}

// 40 bytes hold five entries, but the grid of 3 x 2 needs six, so the last chunk's entry would lie
// outside the index.
TEST(TChunkedDI, AWholeFileIndexSmallerThanTheGridIsRefused) {
  ScratchFolder folder;
  WriteFileBytes(folder.Path("f.cvdata"), Format1000File(-300, 40));
  std::unique_ptr<LFileStream> stream = OpenForReading(folder.Path("f.cvdata"));
  ChunkedHeader header(stream.get());
  // get() keeps the stream with the test, since a constructor that throws must not take it.
  EXPECT_THROW(WholeFileDI(stream.get(), &header), LException);
}

}  // namespace
