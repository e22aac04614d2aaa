// The readers of movie files: the input is a movie file. The tests' atom reader walks its
// atoms, every track's sample table, and the atom containers of its sample descriptions and
// samples (as QuickTime VR keeps its world, nodes and panoramas); the program's own reader
// (an object movie's source) reads the same bytes as a file. Neither may read outside the
// input, nest without end or make room for counts the input does not hold.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Movies.h"
#include "tests/support/MovieAtoms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  std::vector<testsupport::MovieAtom> top;
  std::string error;
  if (testsupport::ReadMovieAtoms(bytes, top, &error)) {
    if (const testsupport::MovieAtom* moov = testsupport::FindAtom(top, "moov")) {
      for (std::size_t i = 0; i < moov->Count("trak"); ++i) {
        testsupport::TrackSamples samples;
        if (!testsupport::ReadTrackSamples(bytes, *moov->Child("trak", i), samples, &error)) continue;
        testsupport::QTAtomNode node;
        for (const auto& description : samples.descriptions) {
          if (description.size() > 16) testsupport::ReadQTAtomContainer(description.subspan(16), node, &error);
        }
        for (const auto& sample : samples.data) testsupport::ReadQTAtomContainer(sample, node, &error);
      }
    }
  }
  // The whole input as an atom container too.
  testsupport::QTAtomNode root;
  testsupport::ReadQTAtomContainer(bytes, root, &error);

  const std::string path = fuzzsupport::WriteScratchFile("input.mov", data, size);
  Movie movie = nullptr;
  if (NewMovieFromFile(path, &movie) == noErr) DisposeMovie(movie);
  return 0;
}
