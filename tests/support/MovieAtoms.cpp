/*
 * Parses QuickTime movie bytes into trees of atoms and gathers a track's samples from its sample
 * tables. ReadMovieAtoms walks the ordinary atoms, ReadQTAtomContainer the container format with
 * IDs, and ReadTrackSamples takes a 'trak' atom from the first tree. Offsets in a tree count from
 * the start of the bytes it was read from, so ReadTrackSamples needs those same bytes. Samples are
 * handed out as subspans, not copies, so the bytes must outlive the results. On a fault the
 * readers return false and put the reason in error unless it is null.
 */
#include "MovieAtoms.h"

#include <algorithm>
#include <bit>

namespace testsupport {

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

// Big-endian: 00 00 01 00 gives 256. Bounds are not checked here, so callers make sure that four
// bytes are left.
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

bool IsContainer(std::uint32_t type) {
  constexpr std::uint32_t kContainers[] = {FourCharCode("moov"), FourCharCode("trak"), FourCharCode("edts"),
                                           FourCharCode("tref"), FourCharCode("mdia"), FourCharCode("minf"),
                                           FourCharCode("dinf"), FourCharCode("stbl"), FourCharCode("udta"),
                                           FourCharCode("gmhd")};
  return std::find(std::begin(kContainers), std::end(kContainers), type) != std::end(kContainers);
}

bool ReadAtoms(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t end, int depth,
               std::vector<MovieAtom>& atoms, std::string* error) {
  // Recursion follows the file's nesting, so the limit keeps a deeply nested file from using up
  // the stack.
  if (depth > kMaximumMovieAtomDepth) return Fail(error, "atoms nested too deep");
  std::size_t at = start;
  while (end - at >= 8) {
    // The size counts the header itself. 1 means that a 64-bit size follows the type, 0 that the
    // atom runs to the end of its parent.
    std::uint64_t size = Read32(bytes, at);
    std::size_t header = 8;
    if (size == 1) {
      if (end - at < 16) return Fail(error, "64-bit size cut off");
      size = (std::uint64_t(Read32(bytes, at + 8)) << 32) | Read32(bytes, at + 12);
      header = 16;
    } else if (size == 0) {
      size = end - at;
    }
    // A smaller size than the header would make the payload size wrap round. Past this check at
    // moves on by at least 8, so the loop ends.
    if (size < header || size > end - at) {
      return Fail(error, "atom '" + FourCharText(Read32(bytes, at + 4)) + "' at " + std::to_string(at) + " leaves its parent");
    }
    MovieAtom atom;
    atom.type = Read32(bytes, at + 4);
    atom.offset = at + header;
    atom.size = std::size_t(size) - header;
    if (IsContainer(atom.type) && !ReadAtoms(bytes, atom.offset, atom.offset + atom.size, depth + 1, atom.children, error)) {
      return false;
    }
    atoms.push_back(std::move(atom));
    at += std::size_t(size);
  }
  // A few bytes short of a header may end a user data list; anything else is a fault.
  if (at != end && end - at != 4) return Fail(error, "bytes left over at " + std::to_string(at));
  return true;
}

// Size at 0, type at 4, ID at 8 and a 16-bit child count at 14, from the atom's start; the payload
// or the first child follows at 20.
constexpr std::size_t kQTAtomHeader = 20;

bool ReadQTAtom(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end, int depth, QTAtomNode& node,
                std::size_t& next, std::string* error) {
  if (depth > kMaximumMovieAtomDepth) return Fail(error, "container atoms nested too deep");
  if (end - at < kQTAtomHeader) return Fail(error, "container atom header cut off");
  const std::uint32_t size = Read32(bytes, at);
  if (size < kQTAtomHeader || size > end - at) return Fail(error, "container atom leaves its parent");
  node.type = Read32(bytes, at + 4);
  node.id = std::int32_t(Read32(bytes, at + 8));
  const std::size_t childCount = (std::size_t(bytes[at + 14]) << 8) | bytes[at + 15];
  node.offset = at + kQTAtomHeader;
  node.size = size - kQTAtomHeader;
  next = at + size;
  if (childCount == 0) return true;
  // Each child takes at least a header: a count beyond that is refused before reading.
  if (childCount > node.size / kQTAtomHeader) return Fail(error, "more children claimed than the atom holds");
  std::size_t child = node.offset;
  for (std::size_t i = 0; i < childCount; ++i) {
    QTAtomNode c;
    // child is passed by value as the start and by reference as the output, so each call moves it
    // on to the next sibling; next is the end the children must stay within.
    if (!ReadQTAtom(bytes, child, next, depth + 1, c, child, error)) return false;
    node.children.push_back(std::move(c));
  }
  if (child != next) return Fail(error, "children do not fill their parent");
  // The payload was all children, so a node's size is non-zero only for a leaf with data.
  node.size = 0;
  return true;
}

}  // namespace

std::string FourCharText(std::uint32_t code) {
  std::string text;
  for (int i = 3; i >= 0; --i) {
    // The highest byte comes first: 0x6D6F6F76 reads "moov". Unprintable bytes become '?' so that
    // error texts stay readable.
    const char c = char((code >> (8 * i)) & 0xFF);
    text.push_back(c >= 32 && c < 127 ? c : '?');
  }
  return text;
}

const MovieAtom* MovieAtom::Child(const char (&t)[5], std::size_t index) const { return FindAtom(children, t, index); }

std::size_t MovieAtom::Count(const char (&t)[5]) const {
  return std::size_t(std::count_if(children.begin(), children.end(), [&](const MovieAtom& a) { return a.type == FourCharCode(t); }));
}

const MovieAtom* FindAtom(const std::vector<MovieAtom>& atoms, const char (&t)[5], std::size_t index) {
  for (const auto& a : atoms) {
    // The decrement is reached only when the type matches, so index counts atoms of that type: 1
    // gives the second. The pointer holds only while the vector is unchanged.
    if (a.type == FourCharCode(t) && index-- == 0) return &a;
  }
  return nullptr;
}

bool ReadMovieAtoms(std::span<const std::uint8_t> bytes, std::vector<MovieAtom>& atoms, std::string* error) {
  atoms.clear();
  return ReadAtoms(bytes, 0, bytes.size(), 0, atoms, error);
}

const QTAtomNode* QTAtomNode::Child(const char (&t)[5], std::int32_t childID) const {
  for (const auto& c : children) {
    if (c.type == FourCharCode(t) && c.id == childID) return &c;
  }
  return nullptr;
}

std::vector<const QTAtomNode*> QTAtomNode::All(const char (&t)[5]) const {
  std::vector<const QTAtomNode*> all;
  for (const auto& c : children) {
    if (c.type == FourCharCode(t)) all.push_back(&c);
  }
  return all;
}

bool ReadQTAtomContainer(std::span<const std::uint8_t> bytes, QTAtomNode& root, std::string* error) {
  root = QTAtomNode{};
  // The 12 bytes ahead of the root atom go unread; with the root's 20-byte header, 32 is the least
  // that can hold one.
  if (bytes.size() < 12 + kQTAtomHeader) return Fail(error, "container too short");
  std::size_t next = 0;
  if (!ReadQTAtom(bytes, 12, bytes.size(), 0, root, next, error)) return false;
  if (root.type != FourCharCode("sean") || root.id != 1) return Fail(error, "the root is not 'sean' 1");
  if (next != bytes.size()) return Fail(error, "bytes after the root atom");
  return true;
}

bool FieldReader::Have(std::size_t count) {
  // Failure sticks: after one read past the end, later ones fail too and give 0, so a caller can
  // read several fields and check once. Testing fAt first keeps the subtraction from wrapping.
  if (fFailed || fAt > fBytes.size() || fBytes.size() - fAt < count) {
    fFailed = true;
    return false;
  }
  return true;
}

std::uint16_t FieldReader::U16() {
  if (!Have(2)) return 0;
  const std::uint16_t v = std::uint16_t((fBytes[fAt] << 8) | fBytes[fAt + 1]);
  fAt += 2;
  return v;
}

std::uint32_t FieldReader::U32() {
  if (!Have(4)) return 0;
  const std::uint32_t v = Read32(fBytes, fAt);
  fAt += 4;
  return v;
}

float FieldReader::F32() { return std::bit_cast<float>(U32()); }

void FieldReader::Skip(std::size_t count) {
  if (Have(count)) fAt += count;
}

bool ReadTrackSamples(std::span<const std::uint8_t> bytes, const MovieAtom& trak, TrackSamples& out, std::string* error) {
  out = TrackSamples{};
  const MovieAtom* mdia = trak.Child("mdia");
  const MovieAtom* mdhd = mdia != nullptr ? mdia->Child("mdhd") : nullptr;
  const MovieAtom* hdlr = mdia != nullptr ? mdia->Child("hdlr") : nullptr;
  const MovieAtom* minf = mdia != nullptr ? mdia->Child("minf") : nullptr;
  const MovieAtom* stbl = minf != nullptr ? minf->Child("stbl") : nullptr;
  if (mdhd == nullptr || hdlr == nullptr || stbl == nullptr) return Fail(error, "track without mdhd, hdlr or stbl");
  const MovieAtom* stsd = stbl->Child("stsd");
  const MovieAtom* stts = stbl->Child("stts");
  const MovieAtom* stsc = stbl->Child("stsc");
  const MovieAtom* stsz = stbl->Child("stsz");
  const MovieAtom* stco = stbl->Child("stco");
  if (stsd == nullptr || stts == nullptr || stsc == nullptr || stsz == nullptr || stco == nullptr) {
    return Fail(error, "sample table incomplete");
  }
  auto payload = [&](const MovieAtom* a) { return bytes.subspan(a->offset, a->size); };
  FieldReader m(payload(mdhd), 12);
  out.timeScale = m.U32();
  FieldReader h(payload(hdlr), 8);
  out.handlerType = h.U32();

  FieldReader d(payload(stsd), 4);
  const std::uint32_t descriptions = d.U32();
  if (descriptions > stsd->size / 16) return Fail(error, "stsd claims more entries than it holds");
  for (std::uint32_t i = 0; i < descriptions; ++i) {
    const std::size_t at = d.Position();
    const std::uint32_t size = d.U32();
    if (d.Failed() || size < 16 || size > stsd->size - at) return Fail(error, "sample description leaves stsd");
    out.descriptions.push_back(payload(stsd).subspan(at, size));
    d.Skip(size - 4);
  }

  FieldReader t(payload(stts), 4);
  const std::uint32_t runs = t.U32();
  if (runs > stts->size / 8) return Fail(error, "stts claims more entries than it holds");
  FieldReader z(payload(stsz), 4);
  const std::uint32_t commonSize = z.U32(), count = z.U32();
  // A common size of 0 means a table with four bytes for each sample. Otherwise the samples share
  // one size and the file's length bounds count: at 100 bytes each, a file of 1000 can't hold more
  // than 10.
  if (commonSize == 0 && count > stsz->size / 4) return Fail(error, "stsz claims more entries than it holds");
  if (commonSize != 0 && count > bytes.size() / commonSize) return Fail(error, "stsz claims more data than the file holds");
  for (std::uint32_t i = 0; i < runs; ++i) {
    const std::uint32_t n = t.U32(), duration = t.U32();
    // Checked before the insert, so a huge run can't swell the vector. With count 10 and 8
    // durations held, a run of 3 is refused, as 3 > 2.
    if (n > count - std::min<std::size_t>(count, out.durations.size())) return Fail(error, "stts times more samples than stsz");
    out.durations.insert(out.durations.end(), n, duration);
  }
  if (out.durations.size() != count) return Fail(error, "stts and stsz disagree on the sample count");

  FieldReader c(payload(stco), 4);
  const std::uint32_t chunks = c.U32();
  if (chunks > stco->size / 4) return Fail(error, "stco claims more entries than it holds");
  std::vector<std::uint32_t> chunkOffsets;
  for (std::uint32_t i = 0; i < chunks; ++i) chunkOffsets.push_back(c.U32());
  FieldReader s(payload(stsc), 4);
  const std::uint32_t entries = s.U32();
  if (entries > stsc->size / 12) return Fail(error, "stsc claims more entries than it holds");
  struct Entry {
    std::uint32_t first, perChunk, description;
  };
  std::vector<Entry> table;
  // Braced initialisers are evaluated left to right, so the three reads fill the fields in file
  // order.
  for (std::uint32_t i = 0; i < entries; ++i) table.push_back({s.U32(), s.U32(), s.U32()});
  std::uint32_t sample = 0;
  for (std::size_t e = 0; e < table.size() && sample < count; ++e) {
    // An entry covers the chunks up to the next entry's first, the last entry those up to the end:
    // entries starting at 1 and 4 with 6 chunks cover 1 to 3 and 4 to 6. A next entry starting at
    // 0 wraps to a huge value and is refused below.
    const std::uint32_t last = e + 1 < table.size() ? table[e + 1].first - 1 : chunks;
    if (table[e].first < 1 || last > chunks || table[e].description < 1 || table[e].description > descriptions) {
      return Fail(error, "stsc entry out of range");
    }
    for (std::uint32_t chunk = table[e].first; chunk <= last && sample < count; ++chunk) {
      // Chunk numbers start at 1, the vector at 0. Samples in a chunk lie back to back, so offset
      // moves on by each size; 64 bits keep the sum from wrapping.
      std::uint64_t offset = chunkOffsets[chunk - 1];
      for (std::uint32_t k = 0; k < table[e].perChunk && sample < count; ++k, ++sample) {
        // The size table starts 12 bytes into stsz, so sample 3, counted from 0, has its size at
        // byte 24.
        const std::uint32_t size = commonSize != 0 ? commonSize : Read32(payload(stsz), 12 + 4 * std::size_t(sample));
        if (offset > bytes.size() || size > bytes.size() - offset) return Fail(error, "sample outside the file");
        out.data.push_back(bytes.subspan(std::size_t(offset), size));
        out.descriptionOfSample.push_back(table[e].description);
        offset += size;
      }
    }
  }
  // The loops stop once count is reached, so only too few samples are left to refuse here.
  if (sample != count) return Fail(error, "chunks hold fewer samples than stsz");
  return true;
}

}  // namespace testsupport
