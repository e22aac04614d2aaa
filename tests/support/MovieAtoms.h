#pragma once
// A reader of QuickTime movie files for the tests: the tree of atoms (type, payload), the
// atom containers that QuickTime VR keeps inside samples and sample descriptions ('sean' and
// its atoms, each with an ID and a count of children), every track's samples, and big-endian
// fields. It reads outside files too, so it is bounded: every atom lies inside its parent,
// nesting stops at kMaximumMovieAtomDepth, and a count that the bytes cannot hold is an
// error. Written apart from the program's own movie reader, so that each checks the other.
//
//   std::vector<MovieAtom> top;
//   ASSERT_TRUE(ReadMovieAtoms(bytes, top, &error)) << error;
//   const MovieAtom* moov = FindAtom(top, "moov");
//   const MovieAtom* hdlr = moov->Child("trak", 1)->Child("mdia")->Child("hdlr");  // the second track's

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

constexpr int kMaximumMovieAtomDepth = 12;

constexpr std::uint32_t FourCharCode(const char (&s)[5]) {
  return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
         (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}
std::string FourCharText(std::uint32_t code);

struct MovieAtom {
  std::uint32_t type = 0;
  std::size_t offset = 0;  // of the payload (after the header) in the file's bytes
  std::size_t size = 0;    // of the payload
  std::vector<MovieAtom> children;

  // The index-th child of the type; null when there is none.
  const MovieAtom* Child(const char (&type)[5], std::size_t index = 0) const;
  std::size_t Count(const char (&type)[5]) const;
};

const MovieAtom* FindAtom(const std::vector<MovieAtom>& atoms, const char (&type)[5], std::size_t index = 0);

// The atoms of the file, descending into the atoms that hold atoms (moov, trak, edts, tref,
// mdia, minf, dinf, stbl, udta, gmhd). False, with the reason, for a malformed file.
bool ReadMovieAtoms(std::span<const std::uint8_t> bytes, std::vector<MovieAtom>& atoms, std::string* error);

// An atom of an atom container: a leaf's data, or its children.
struct QTAtomNode {
  std::uint32_t type = 0;
  std::int32_t id = 0;
  std::size_t offset = 0, size = 0;  // a leaf's data within the container's bytes
  std::vector<QTAtomNode> children;

  const QTAtomNode* Child(const char (&type)[5], std::int32_t id) const;  // null when none
  std::vector<const QTAtomNode*> All(const char (&type)[5]) const;
};

// The container's 'sean' atom (the root, ID 1) and everything under it.
bool ReadQTAtomContainer(std::span<const std::uint8_t> bytes, QTAtomNode& root, std::string* error);

// Big-endian fields read one after another; reading past the end sets failed and gives 0.
class FieldReader {
 public:
  FieldReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0) : fBytes(bytes), fAt(offset) {}
  std::uint16_t U16();
  std::uint32_t U32();
  std::int32_t S32() { return std::int32_t(U32()); }
  float F32();
  void Skip(std::size_t count);
  std::size_t Position() const { return fAt; }
  bool Failed() const { return fFailed; }

 private:
  bool Have(std::size_t count);
  std::span<const std::uint8_t> fBytes;
  std::size_t fAt;
  bool fFailed = false;
};

// A track's media and samples as its sample table gives them.
struct TrackSamples {
  std::uint32_t handlerType = 0;  // 'vide', 'qtvr', 'pano', 'obje'
  std::uint32_t timeScale = 0;
  std::vector<std::span<const std::uint8_t>> descriptions;  // whole sample descriptions
  std::vector<std::uint32_t> descriptionOfSample;           // from 1
  std::vector<std::uint32_t> durations;
  std::vector<std::span<const std::uint8_t>> data;  // each sample's bytes in the file
};

bool ReadTrackSamples(std::span<const std::uint8_t> bytes, const MovieAtom& trak, TrackSamples& out, std::string* error);

}  // namespace testsupport
