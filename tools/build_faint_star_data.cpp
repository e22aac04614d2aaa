// Builds the faint catalogues of the data folder, rebuilt from the stellarium-data star
// catalogue (no USNO distribution and no guide-star catalogue is packaged):
//
//   build_faint_star_data <stellarium stars folder> <data folder>
//
// The stars of V 9.0 to 10.5 in a few sky regions (Cygnus, Orion, Pegasus about 51 Pegasi,
// Crux and Centaurus) become
// - USNO zone files in the raw folder "unsoa" (zoneNNNN.cat records and zoneNNNN.acc lines,
//   in the catalogue's own layout), a description of the catalogue in the folder "USNO",
//   and its chunk files, made from the zone files by the program's own builder as it would
//   make them from the real distribution;
// - a guide-star catalogue file "Guide Stars.cvdata" (file type 7), every star of class 0
//   (a star) numbered within its guide-star region in order of right ascension.
// Both are labelled as rebuilt: the catalogue names say so, and so does a note in the raw
// folder.
//
// Blue and red magnitudes (the USNO colours) come from V and B-V: B = V + (B-V), and
// R = V - 0.5 (B-V), a rough mean colour relation of dwarf stars (V-R about half of B-V).
// The USNO magnitude, the mean of blue and red, is therefore V + 0.25 (B-V), rounded to
// tenths in each colour. The guide-star magnitude is V.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "StellariumStars.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/ChunkedHeader.h"
#include "layers/stars/THubbleStar.h"
#include "layers/stars/THubbleStarConverter.h"
#include "layers/stars/TUSNOChunkedDI.h"

namespace fs = std::filesystem;

namespace {

constexpr char const* kZoneFiles[] = {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat",
                                      "stars_3_1v0_4.cat"};
constexpr double kFaintest = 10.5;
constexpr double kBrightest = 9.0;

struct Region {
  double raLow, raHigh, decLow, decHigh;  // degrees
};
constexpr Region kRegions[] = {
    {290.0, 320.0, 25.0, 55.0},   // Cygnus, along the galactic plane
    {75.0, 95.0, -10.0, 15.0},    // Orion
    {335.0, 350.0, 10.0, 30.0},   // Pegasus, about 51 Pegasi
    {180.0, 200.0, -65.0, -55.0}, // Crux and Centaurus
};

bool InRegions(StellariumStar const& s) {
  for (Region const& r : kRegions)
    if (s.ra >= r.raLow && s.ra < r.raHigh && s.dec >= r.decLow && s.dec < r.decHigh) return true;
  return false;
}

int Fail(std::string const& why) {
  std::fprintf(stderr, "build_faint_star_data: %s\n", why.c_str());
  return 1;
}

UInt32 Tenths(double magnitude) { return static_cast<UInt32>(std::clamp(std::lround(magnitude * 10.0), 0L, 250L)); }

// zoneNNNN.cat and zoneNNNN.acc of every zone (7.5 degrees of declination from the south
// pole): records in RA order, 96 accelerator lines of a quarter hour each.
bool WriteZones(fs::path const& raw, std::vector<StellariumStar> const& stars) {
  std::map<long, std::vector<StellariumStar const*>> zones;
  for (StellariumStar const& s : stars) zones[std::min(23L, static_cast<long>((s.dec + 90.0) / 7.5)) * 75].push_back(&s);
  for (auto& [zone, members] : zones) {
    std::sort(members.begin(), members.end(), [](auto a, auto b) { return a->ra < b->ra; });
    char name[16];
    std::snprintf(name, sizeof name, "zone%04ld", zone);
    std::ofstream cat(raw / (std::string(name) + ".cat"), std::ios::binary | std::ios::trunc);
    std::ofstream acc(raw / (std::string(name) + ".acc"), std::ios::binary | std::ios::trunc);
    std::size_t next = 0;
    for (int bin = 0; bin < 96; ++bin) {
      const std::size_t first = next;
      while (next < members.size() && members[next]->ra / 15.0 < (bin + 1) * 0.25) {
        StellariumStar const& s = *members[next];
        const double blue = s.magnitude + s.bv, red = s.magnitude - 0.5 * s.bv;
        unsigned char record[12];
        PutBigEndianU32(record, static_cast<UInt32>(std::llround(s.ra * 360000.0)) % 129600000u);
        PutBigEndianU32(record + 4, static_cast<UInt32>(std::llround((s.dec + 90.0) * 360000.0)));
        PutBigEndianU32(record + 8, Tenths(blue) * 1000 + Tenths(red));
        cat.write(reinterpret_cast<char const*>(record), sizeof record);
        ++next;
      }
      char line[64];
      std::snprintf(line, sizeof line, "%5.2f  %11zu %10zu\n", bin * 0.25, first + 1, next - first);
      acc << line;
    }
    if (!cat || !acc) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_faint_star_data <stellarium stars folder> <data folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const fs::path data = argv[2];
  std::vector<StellariumStar> all;
  for (char const* name : kZoneFiles) {
    StellariumZoneFile info;
    std::string error;
    if (!ReadStellariumZoneFile(folder + "/" + name, all, info, error)) return Fail(error);
  }
  std::vector<StellariumStar> stars;
  for (StellariumStar const& s : all)
    if (s.magnitude >= kBrightest && s.magnitude <= kFaintest && InRegions(s)) stars.push_back(s);
  std::sort(stars.begin(), stars.end(), [](auto const& a, auto const& b) { return a.dec < b.dec; });

  // ---- USNO: the raw zones, the description and the chunk files.
  const fs::path raw = data / "unsoa";
  fs::create_directories(raw);
  if (!WriteZones(raw, stars)) return Fail("cannot write the zone files");
  std::ofstream(raw / "README.txt")
      << "USNO zone files rebuilt from the stellarium-data star catalogue (V 9.0 to 10.5, a few sky regions);\n"
         "blue = V + (B-V), red = V - 0.5 (B-V). Not the USNO distribution.\n";
  ChunkedHeader header;
  header.fFileType = 13;
  header.fIndexFormat = ChunkedHeader::kIndexFormat2000;
  header.fBrightestMagnitude = 0;
  header.fDimmestMagnitude = 2300;
  header.fDecStrips = 48;
  header.fRAChunks = 96;
  header.SetName(LStr255("USNO (rebuilt from stellarium-data)"));
  const fs::path catalogue = data / "USNO";
  fs::create_directories(catalogue);
  {
    TUSNOChunkedDI usno(catalogue, "U", &header, false);
    usno.MakeDataFiles(raw);
  }
  TValueList description(1, 2);
  header.WriteToValueList(&description);
  description.Set(LStr255(10171, 1), LStr255("U"), 0);
  const fs::path descriptionPath = catalogue / "USNO (rebuilt).txt";
  LFile descriptionFile(descriptionPath.string(), LFile::kCreateFile);
  description.WriteToFile(descriptionFile);

  // ---- Guide stars.
  std::map<long, int> numbers;
  std::string source;
  for (StellariumStar const& s : stars) {
    const double ra = s.ra * M_PI / 180.0, dec = s.dec * M_PI / 180.0;
    const long region = THubbleStar::HubbleRegionOf(TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra),
                                                               std::sin(dec)));
    char line[128];
    std::snprintf(line, sizeof line, "%.7f\t%.7f\t%.2f\t0\t%d\n", s.dec, s.ra, s.magnitude, ++numbers[region]);
    source += line;
  }
  THubbleStarConverter converter(new LDataStream(source.data(), static_cast<SInt32>(source.size())),
                                 static_cast<long>(stars.size()));
  LFile guideStars((data / "Guide Stars.cvdata").string());
  if (!converter.DoConversion(&guideStars)) return Fail("cannot write the guide-star file");
  std::printf("build_faint_star_data: %zu stars; %ld guide stars written\n", stars.size(), converter.GetStarsWritten());
  return 0;
}
