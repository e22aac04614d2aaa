/*
 * Turns published series and the program's own term tables into planet descriptions that need no
 * planet data file. For a VSOP87 planet the source text is found, parsed, flattened into terms
 * with an index, given stop-term tables and cached; a description then receives copies of the
 * index, tables and bytes. Pluto and the Moon skip the search and cache: their bytes come from the
 * program's own writers. Both paths end in AttachSeriesData.
 */
#include "EphemerisSeries.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bodies/ChaprontGoffinTerms.h"
#include "bodies/CreatePlanetDI.h"
#include "bodies/GoffinPluto.h"
#include "bodies/StopTermLookUpTable.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87DSource.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFileHandleStream.h"
#include "platform/Handles.h"

namespace fs = std::filesystem;

namespace testsupport {

std::string AstronomiaDataFolder() {
  // The test executable lives in <build>/tests.
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  // Climbs from the executable's folder towards the root, so the depth of the build folder does
  // not matter. The root itself is not tried.
  for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    const fs::path data = dir / "sources" / "astronomia" / "package" / "data";
    // One known file stands for the whole package. Passing the error code makes a failed check
    // count as absent instead of throwing.
    if (fs::exists(data / "vsop87Dearth.js", error)) return data.string();
  }
  return "";
}

namespace {

// Mean distances (AU) that scale the radius series' truncation errors into angles.
constexpr double kMeanDistances[8] = {0.387, 0.723, 1.0, 1.524, 5.203, 9.537, 19.19, 30.07};

// Gives null when the folder is not found or the text does not parse. The planet number indexes
// the file names and mean distances unchecked, so it must be 0 to 7.
std::unique_ptr<VSOP87TestSeries> Load(int planet) {
  const std::string folder = AstronomiaDataFolder();
  if (folder.empty()) return nullptr;
  std::ifstream in(fs::path(folder) / kVSOP87DSourceFileNames[planet]);
  std::stringstream text;
  text << in.rdbuf();
  VSOP87DSeriesSet set;
  std::string message;
  if (!ParseVSOP87DSource(text.str(), set, message)) return nullptr;

  auto out = std::make_unique<VSOP87TestSeries>();
  for (int c = 0; c < 3; ++c) {
    for (int p = 0; p < 6; ++p) {
      // Counted in terms, not doubles: if the first series has 2 terms, fTerms then holds 6
      // doubles and the next series starts at 2. An empty series still gets an entry, with count
      // 0.
      out->fSeriesIndex[c][p][0] = SInt32(out->fTerms.size() / 3);
      out->fSeriesIndex[c][p][1] = set.Count(c, p);
      for (const VSOP87DTerm& t : set.fSeries[c][p]) {
        for (double v : {t.fA, t.fB, t.fC}) {
          out->fTerms.push_back(v);
          unsigned char bytes[8];
          std::memcpy(bytes, &v, 8);
          // Reversing the bytes gives big-endian order on a little-endian machine: 1.0 lies in
          // memory as six zero bytes, F0, 3F and is stored as 3F, F0 and six zeros.
          for (int i = 7; i >= 0; --i) out->fBigEndianTerms.push_back(bytes[i]);
        }
      }
    }
  }
  TStaticVSOP87Planet::InitializeVSOPUnit();
  // Needs the finished index and bytes, so it comes after the loops. The length passed is in
  // bytes, 24 for each term.
  ComputeStopTermLookUpTable(out->fSeriesIndex, out->fBigEndianTerms.data(), SInt32(out->fBigEndianTerms.size()),
                             kMeanDistances[planet], out->fStopTerms);
  return out;
}

}  // namespace

// A failed load is cached as null too, so the folder is searched at most once for each planet. The
// cache keeps ownership, and the pointer stays good until the program ends.
const VSOP87TestSeries* VSOP87TestPlanet(int planet) {
  static std::map<int, std::unique_ptr<VSOP87TestSeries>> cache;
  auto it = cache.find(planet);
  if (it == cache.end()) it = cache.emplace(planet, Load(planet)).first;
  // Repeated outside Load so that a cached or null result also leaves the unit's tables set.
  TStaticVSOP87Planet::InitializeVSOPUnit();
  return it->second.get();
}

void AttachSeriesData(TStaticDataPlanet& description, const std::vector<unsigned char>& bigEndianBytes) {
  description.fDataLength = SInt32(bigEndianBytes.size());
  // The stream gets a null file, so its handle is filled here by hand and marked as loaded. The
  // bytes are copied, and the caller's vector may go away afterwards.
  description.fDataStream = std::make_unique<TFileHandleStream>(nullptr, 0, description.fDataLength);
  description.fDataStream->fData = NewHandle(long(bigEndianBytes.size()));
  std::memcpy(*description.fDataStream->fData, bigEndianBytes.data(), bigEndianBytes.size());
  description.fDataStream->fLoaded = true;
}

std::unique_ptr<TStaticVSOP87Planet> MakeVSOP87Description(int planet) {
  const VSOP87TestSeries* series = VSOP87TestPlanet(planet);
  if (series == nullptr) return nullptr;
  using Fill = void (TStaticVSOP87Planet::*)(long, PlanetIndicies*);
  // The last three entries are null because Saturn, Uranus and Neptune have classes of their own,
  // handled in the branches below. A planet number outside 0 to 7 would index past this table.
  constexpr Fill kFills[8] = {&TStaticVSOP87Planet::FillAsMercury, &TStaticVSOP87Planet::FillAsVenus,
                              &TStaticVSOP87Planet::FillAsEarth,   &TStaticVSOP87Planet::FillAsMars,
                              &TStaticVSOP87Planet::FillAsJupiter, nullptr,
                              nullptr,                             nullptr};
  std::unique_ptr<TStaticVSOP87Planet> body;
  if (planet == 5) {
    auto saturn = std::make_unique<TStaticSaturn>(0, 0);
    saturn->FillAsSaturn(0, nullptr);
    body = std::move(saturn);
  } else if (planet == 6) {
    auto uranus = std::make_unique<TStaticUranus>(0, 0);
    uranus->FillAsUranus(0, nullptr);
    body = std::move(uranus);
  } else if (planet == 7) {
    auto neptune = std::make_unique<TStaticNeptune>(0, 0);
    neptune->FillAsNeptune(0, nullptr);
    body = std::move(neptune);
  } else {
    body = std::make_unique<TStaticVSOP87Planet>(0, 0);
    ((*body).*kFills[planet])(0, nullptr);
  }
  // The copy's size is that of the description's array, so the arrays in VSOP87TestSeries must
  // keep the same dimensions and element type.
  std::memcpy(body->fSeriesIndex, series->fSeriesIndex, sizeof body->fSeriesIndex);
  std::memcpy(body->fStopTerms, series->fStopTerms, sizeof body->fStopTerms);
  AttachSeriesData(*body, series->fBigEndianTerms);
  return body;
}

namespace {

// Runs a writer against a stream in memory and copies out what it wrote, so the result does not
// depend on the stream, which ends with this function.
std::vector<unsigned char> StreamedBytes(void (*write)(LStream*)) {
  LHandleStream stream;
  write(&stream);
  const long size = stream.GetLength();
  const auto* bytes = reinterpret_cast<const unsigned char*>(*stream.GetDataHandle());
  return std::vector<unsigned char>(bytes, bytes + size);
}

}  // namespace

std::unique_ptr<TStaticGoffinPlanet> MakePlutoDescription() {
  auto body = std::make_unique<TStaticGoffinPlanet>(0, 0);
  body->FillAsPluto(0);
  const SInt32 counts[4] = {6, 14, 22, 43};
  std::copy(std::begin(counts), std::end(counts), body->fTermCounts);
  // AttachSeriesData expects big-endian bytes, so the order in which the writer streams its
  // numbers matters here.
  AttachSeriesData(*body, StreamedBytes(&WriteGoffinData));
  return body;
}

std::unique_ptr<TStaticChaprontPlanet> MakeMoonDescription() {
  auto body = std::make_unique<TStaticChaprontPlanet>(0, 0);
  body->FillAsMoon(0);
  const SInt32 counts[4] = {10, 21, 35, 60};
  std::copy(std::begin(counts), std::end(counts), body->fTermCounts);
  AttachSeriesData(*body, StreamedBytes(&WriteChaprontData));
  return body;
}

// Two tables in one block: 6 bytes of integers for each term from the start, and 48 bytes of
// coefficients for each from kGoffinCoefficientOffset. Term 2 has its integers at byte 12 and its
// coefficients 96 bytes past that offset. Bytes not written stay zero.
std::vector<unsigned char> PlutoDataBlock() {
  std::vector<unsigned char> block(kGoffinDataBytes);
  for (int k = 0; k < kGoffinTerms; ++k) {
    const TPlutoTerm& t = kPlutoTerms[k];
    const SInt16 m[3] = {t.fJ, t.fS, t.fP};
    std::memcpy(block.data() + 6 * k, m, sizeof m);
    const double c[6] = {double(t.fLongitudeA), double(t.fLongitudeB), double(t.fLatitudeA),
                         double(t.fLatitudeB),  double(t.fRadiusA),    double(t.fRadiusB)};
    std::memcpy(block.data() + kGoffinCoefficientOffset + 48 * k, c, sizeof c);
  }
  return block;
}

}  // namespace testsupport
