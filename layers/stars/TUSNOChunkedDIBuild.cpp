// Building the USNO chunk files from the raw catalogue: 24 declination zones of 7.5
// degrees, each a star file of raw records (".cat") and a text accelerator (".acc") that
// tells where each quarter hour of right ascension starts in it. A chunk reads only the
// bins that overlap it, keeps the stars inside it within the catalogue's magnitude range,
// sorts them brightest first and writes them unchanged.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TUSNOChunkedDI.h"

namespace fs = std::filesystem;

namespace {

constexpr short kNoStrings = 0;
// The converter's texts: the build's failure when its source folder is not there ('*' is the
// folder's name).
constexpr short kConverterStrings = 10053;
constexpr short kNoRawFolderText = 34;
constexpr short kNoRawFolderExplanation = 35;

void Tell(const std::string& text, const std::string& explanation) {
  UAskUser::AskUser(0, kNoStrings, LStr255(text.c_str()), LStr255(explanation.c_str()), UAskUser::kStandardButton,
                    UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

SInt32 MagnitudeOfRaw(unsigned char const* record) { return TUSNOStar::MagnitudeOf(TRAW_UNSOStar::PackedWord(record)); }

}  // namespace

std::vector<TUSNOAccelerator> TUSNOChunkedDI::sRawAccelleratorTable;
fs::path TUSNOChunkedDI::sRawAcceleratorFolder;

void TUSNOChunkedDI::LoadRawAcceleratorTables(const fs::path& rawFolder) {
  sRawAccelleratorTable.assign(static_cast<std::size_t>(sNumberAcceleratorEntries), TUSNOAccelerator());
  sRawAcceleratorFolder = rawFolder;
  std::size_t next = 0;
  for (long zone = 0; zone < kZones * kZoneStep; zone += kZoneStep) {
    const std::string name = TUSNOAccelerator::ZoneName(zone);
    std::ifstream acc(rawFolder / (name + ".acc"), std::ios::binary);
    if (!acc) continue;
    std::string line;
    long lines = 0;
    while (std::getline(acc, line)) {
      if (line.size() > TUSNOAccelerator::kLongestLine) line.resize(TUSNOAccelerator::kLongestLine);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      // A zone has 96 quarter hours; more lines than that are not the catalogue's.
      if (++lines > kBinsPerZone || next >= sRawAccelleratorTable.size()) break;
      sRawAccelleratorTable[next++].LoadFromLine(name + ".cat", zone, line);
    }
  }
}

void TUSNOChunkedDI::SortStars(unsigned char* records, std::size_t count) {
  if (records == nullptr || count < 2) return;
  std::size_t h = 1;
  while (h <= count) h = 3 * h + 1;
  h /= 3;
  unsigned char held[TRAW_UNSOStar::kLength];
  constexpr std::size_t L = TRAW_UNSOStar::kLength;
  for (; h > 0; h /= 3) {
    for (std::size_t i = h; i < count; ++i) {
      std::memcpy(held, records + i * L, L);
      const double m = MagnitudeOfRaw(held);
      std::size_t j = i;
      while (j >= h && MagnitudeOfRaw(records + (j - h) * L) > m) {
        std::memcpy(records + j * L, records + (j - h) * L, L);
        j -= h;
      }
      std::memcpy(records + j * L, held, L);
    }
  }
}

void TUSNOChunkedDI::MakeDataFile(long ra, long strip, const std::string& path, const fs::path& rawFolder) {
  const long S = fDecStrips, R = fRAChunks;
  const bool cap = strip == 0 || strip == S - 1;
  if (cap && ra >= 1) return;
  if (strip < 0 || strip >= S || ra < 0 || ra >= R) return;
  if (sRawAccelleratorTable.empty() || sRawAcceleratorFolder != rawFolder) LoadRawAcceleratorTables(rawFolder);

  const double decHigh = M_PI / 2.0 - strip * M_PI / S;
  const double decLow = decHigh - M_PI / S;
  double raLow = ra * 2.0 * M_PI / R;
  double raHigh = raLow + 2.0 * M_PI / R;
  if (cap) {
    raLow = 0.0;
    raHigh = 2.0 * M_PI;
  }
  // The caps reach the poles themselves: a star at -90 degrees belongs to the south cap.
  const ERect box(strip == S - 1 ? -M_PI / 2.0 - 1e-12 : decLow, raLow, strip == 0 ? M_PI / 2.0 + 1e-12 : decHigh,
                  raHigh);

  std::vector<unsigned char> kept;
  std::vector<unsigned char> records;
  bool full = false;
  for (std::size_t k = 0; k < sRawAccelleratorTable.size() && !full; ++k) {
    TUSNOAccelerator const& entry = sRawAccelleratorTable[k];
    if (!entry.fRect.Intersects(box)) continue;
    if (!entry.LoadStars(rawFolder, records)) {
      Tell("Something went wrong in chunking could not find file " + std::to_string(ra) + " " + std::to_string(strip) +
               " " + std::to_string(k),
           "");
      continue;
    }
    for (std::size_t at = 0; at + TRAW_UNSOStar::kLength <= records.size(); at += TRAW_UNSOStar::kLength) {
      unsigned char const* record = records.data() + at;
      const EPoint where(TRAW_UNSOStar::RARadians(record), TRAW_UNSOStar::DecRadians(record));
      const SInt32 m = MagnitudeOfRaw(record);
      if (!box.Contains(where) || m < fBrightestMagnitude || m >= fDimmestMagnitude) continue;
      if (kept.size() / TRAW_UNSOStar::kLength >= kWorkRecords) {
        // The grid is too coarse for this catalogue: the brightest million are not known
        // before sorting, so the chunk keeps the first million and says so.
        std::fprintf(stderr, "USNO chunk %ld %ld holds more than %zu stars; the rest are left out\n", ra, strip,
                     kWorkRecords);
        full = true;
        break;
      }
      kept.insert(kept.end(), record, record + TRAW_UNSOStar::kLength);
    }
  }
  if (kept.empty()) return;
  SortStars(kept.data(), kept.size() / TRAW_UNSOStar::kLength);
  std::FILE* out = path.size() < kPathCapacity ? std::fopen(path.c_str(), "wb+") : nullptr;
  if (out == nullptr) {
    Tell("Could not create dest file", path);
    return;
  }
  const bool written = std::fwrite(kept.data(), 1, kept.size(), out) == kept.size();
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    // A short chunk would be taken for a whole one: it goes, and is built again next time.
    std::remove(path.c_str());
    Tell("Could not create dest file", path);
  }
}

bool TUSNOChunkedDI::ConvertFromFileRepresentation(std::vector<unsigned char>& buffer) {
  if (buffer.size() % TRAW_UNSOStar::kLength != 0) return false;
  const std::size_t count = buffer.size() / TRAW_UNSOStar::kLength;
  std::vector<unsigned char> memory(count * sizeof(TUSNOStar));
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char const* raw = buffer.data() + i * TRAW_UNSOStar::kLength;
    TCartesian v(TPolar(TRAW_UNSOStar::RARadians(raw), TRAW_UNSOStar::DecRadians(raw), 1.0));
    TUSNOStar star;
    star.x = static_cast<float>(v.x);
    star.y = static_cast<float>(v.y);
    star.z = static_cast<float>(v.z);
    star.fPackedWord = TRAW_UNSOStar::PackedWord(raw);
    std::memcpy(memory.data() + i * sizeof(TUSNOStar), &star, sizeof star);
  }
  buffer.swap(memory);
  return true;
}

void TUSNOChunkedDI::MakeUSNODataFiles(const LStr255& rawFolder) {
  LFile data;
  UOptions::GetDataFolder(data);
  std::string dataPath;
  if (!data.GetFileSystemPath(dataPath)) return;
  std::string relative(reinterpret_cast<char const*>(rawFolder.ConstTextPtr()), static_cast<std::size_t>(rawFolder.Length()));
  // The source folder lies inside the data folder: a name that is absolute or climbs out of
  // it (whoever gave it) is refused.
  const fs::path name(relative);
  bool inside = !relative.empty() && !name.is_absolute() && !name.has_root_name();
  for (const fs::path& part : name) inside = inside && part != "..";
  const fs::path raw = fs::path(dataPath) / name;
  std::error_code error;
  if (!inside || !fs::is_directory(raw, error)) {
    // Without its zone files nothing would be built: the user learns why.
    LStr255 explanation(kConverterStrings, kNoRawFolderExplanation);
    if (const UInt8 star = explanation.Find('*'); star != 0)
      explanation.Replace(star, 1, rawFolder.ConstTextPtr(), rawFolder.Length());
    UAskUser::AskUser(0, kConverterStrings, LStr255(kConverterStrings, kNoRawFolderText), explanation,
                      UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
    return;
  }
  TLHList* registry = TLHList::GetApplicationRegistry();
  auto* handler = registry != nullptr ? dynamic_cast<TStarLH*>(registry->FindLayerHandler(TStarLH::kStarHandlerID))
                                      : nullptr;
  if (handler == nullptr) return;
  for (TChunkedDI* di : handler->GetDataInterfaces())
    if (auto* usno = dynamic_cast<TUSNOChunkedDI*>(di)) usno->MakeDataFiles(raw);
}
