// Writes the faint-star catalogue's description into the data folder:
//
//   build_faint_star_data <stellarium stars folder> <data folder>
//
// No packaged catalogue holds stars fainter than those of the main star file: the
// stellarium-data package's zone files end at V 10.5 (its deeper levels are not packaged),
// and the main star file already holds every one of them. So the data folder gets no faint
// stars of its own, and none drawn twice: the USNO catalogue is described (folder "USNO",
// chunk folder "U"), and its chunk files come from the catalogue server while the user
// allows catalogue downloads, or are built by the converter's USNO command from a USNO
// distribution of one's own. The description's brightest magnitude is just past the main
// star file's limit, so a chunk built from a USNO distribution holds none of the stars that
// the main file holds to that limit (only the few fainter Hipparcos stars may be in both).
//
// What an earlier version of this tool wrote (raw zones, chunk files and a guide-star file
// rebuilt from the main file's own stars) is removed.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "StellariumStars.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/ChunkedHeader.h"
#include "layers/stars/TUSNOChunkedDI.h"

namespace fs = std::filesystem;

namespace {

// The main star file's zone files (build_star_data reads the same ones).
constexpr char const* kZoneFiles[] = {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat",
                                      "stars_3_1v0_4.cat"};
constexpr char const* kBaseName = "U";

int Fail(std::string const& why) {
  std::fprintf(stderr, "build_faint_star_data: %s\n", why.c_str());
  return 1;
}

void RemoveEarlierOutput(fs::path const& data, fs::path const& catalogue) {
  std::error_code ignored;
  fs::remove_all(data / "unsoa", ignored);
  fs::remove(data / "Guide Stars.cvdata", ignored);
  fs::remove(catalogue / "USNO (rebuilt).txt", ignored);
  // The chunk files there were built from the main file's own stars.
  fs::remove_all(catalogue / kBaseName, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_faint_star_data <stellarium stars folder> <data folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const fs::path data = argv[2];
  std::vector<StellariumStar> stars;
  for (char const* name : kZoneFiles) {
    StellariumZoneFile info;
    std::string error;
    if (!ReadStellariumZoneFile(folder + "/" + name, stars, info, error)) return Fail(error);
  }
  if (stars.empty()) return Fail("the main star file's zone files hold no star");
  // The main file holds every star to its deepest level's limit and, fainter than that, only
  // Hipparcos stars: the limit is its faintest star without a HIP number.
  double faintest = 0.0;
  for (StellariumStar const& s : stars)
    if (s.hip == 0) faintest = std::max(faintest, s.magnitude);

  const fs::path catalogue = data / "USNO";
  RemoveEarlierOutput(data, catalogue);
  fs::create_directories(catalogue);

  ChunkedHeader header;
  header.fFileType = 13;
  header.fIndexFormat = ChunkedHeader::kIndexFormat2000;
  // Hundredths: the first value fainter than the main file's limit.
  header.fBrightestMagnitude = static_cast<SInt16>(std::floor(faintest * 100.0 + 1e-6) + 1);
  header.fDimmestMagnitude = 2300;
  header.fDecStrips = 48;
  header.fRAChunks = 96;
  header.SetName(LStr255("USNO"));
  TValueList description(1, 2);
  header.WriteToValueList(&description);
  description.Set(LStr255(10171, 1), LStr255(kBaseName), 0);
  // The chunk folder with its layout marker, as the program makes them, so that a run
  // writes nothing into the data folder until a chunk is downloaded or built.
  { TUSNOChunkedDI usno(catalogue, kBaseName, &header, false); }
  LFile descriptionFile((catalogue / "USNO.txt").string(), LFile::kCreateFile);
  description.WriteToFile(descriptionFile);
  if (!fs::exists(catalogue / "USNO.txt")) return Fail("cannot write the USNO description");
  std::printf("build_faint_star_data: main star file to V %.2f; USNO described from %.2f, no chunk built\n", faintest,
              header.fBrightestMagnitude / 100.0);
  return 0;
}
