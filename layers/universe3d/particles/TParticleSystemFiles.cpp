// The particle files of a galaxy type, in the particle folder of its data set: the
// configuration (a value-list text) and the data file, a cache of the generated particles.
//
// Data file, little-endian, no signature: the system's mean colour (three floats), then
// sixteen set records in set order, each the density (double), the count N (unsigned
// 32-bit) and N particles of 44 bytes (x, y, z doubles; red, green, blue, alpha, size
// floats). Every count is checked against the bytes left before anything is allocated; a
// file that does not fit is not used and the galaxy is generated instead. Files are written
// beside their place and then exchanged for it, so a failed write leaves the old file.

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/particles/TParticleSystem.h"

namespace {

// Three doubles and five floats, 24 + 20 bytes, without padding. WriteData and both ReadData
// methods rely on this sum, so a field added to the record has to change all of them.
constexpr std::size_t kParticleBytes = 44;
constexpr std::size_t kSetHeaderBytes = 12;
// Checked against the file's size before a buffer of that size is allocated.
constexpr std::size_t kLargestDataFile = std::size_t(1) << 31;

// Callers name T explicitly, which fixes the width on disk whatever the type of the field passed
// in.
template <typename T>
void Put(std::vector<unsigned char>& out, T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  // Little-endian on disk.
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Makes no bounds check: the caller must know that sizeof(T) bytes remain. Moves p past the value,
// so the order of calls is the file's field order.
template <typename T>
T Take(const unsigned char*& p) {
  unsigned char bytes[sizeof(T)];
  // Copied, not cast, because values may lie unaligned: with particles in the first set, the first
  // starts at byte 24 and the second at 68, which is no multiple of 8.
  std::memcpy(bytes, p, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
  p += sizeof(T);
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// Writes the bytes beside the file and exchanges them for it.
bool WriteReplacing(const std::string& path, const std::vector<unsigned char>& bytes) {
  // A sibling lies in the same folder, so the rename below need not cross volumes.
  const std::string temporary = MacFileHelper::UniqueSiblingPath(path, "new");
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test after it also catches a disk that fills up
    // at the last moment.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

void TParticleSet::WriteData(std::vector<unsigned char>& out) const {
  // The count written never exceeds the particles held: with fNumParticles at 500 and 300 in the
  // array, 300 are written, and the count still matches the records that follow.
  const UInt32 count = std::min<UInt32>(fNumParticles, static_cast<UInt32>(fParticles.size()));
  Put<double>(out, fParticleDensity);
  Put<UInt32>(out, count);
  for (UInt32 i = 0; i < count; ++i) {
    const TParticle& p = fParticles[i];
    Put<double>(out, p.point.local.x);
    Put<double>(out, p.point.local.y);
    Put<double>(out, p.point.local.z);
    Put<float>(out, p.colour.red);
    Put<float>(out, p.colour.green);
    Put<float>(out, p.colour.blue);
    Put<float>(out, p.colour.alpha);
    Put<float>(out, p.size);
  }
}

// Lanes are written lane after lane, which is their index order.
void TLanesParticleSet::WriteData(std::vector<unsigned char>& out) const { TParticleSet::WriteData(out); }

// Reads through the copy q and moves p only on success, so a refused record leaves both the set
// and the caller's position as they were.
bool TParticleSet::ReadData(const unsigned char*& p, const unsigned char* end, eParticleTypes type) {
  if (static_cast<std::size_t>(end - p) < kSetHeaderBytes) return false;
  const unsigned char* q = p;
  const double density = Take<double>(q);
  const UInt32 count = Take<UInt32>(q);
  // Dividing the bytes left avoids a product that could overflow: 100 bytes hold 100 / 44 = 2
  // particles, so a count of 3 is refused.
  if (count > kMaxParticles || static_cast<std::size_t>(end - q) / kParticleBytes < count) return false;
  fParticleType = type;
  fParticleDensity = density;
  fNumParticles = count;
  // An empty set skips Allocate and keeps the array it had; fNumParticles alone says that it is
  // empty.
  if (count > 0) {
    Allocate(count);
    for (UInt32 i = 0; i < count; ++i) {
      TParticle& particle = fParticles[i];
      particle.point.local.x = Take<double>(q);
      particle.point.local.y = Take<double>(q);
      particle.point.local.z = Take<double>(q);
      particle.colour.red = Take<float>(q);
      particle.colour.green = Take<float>(q);
      particle.colour.blue = Take<float>(q);
      particle.colour.alpha = Take<float>(q);
      particle.size = Take<float>(q);
    }
  }
  p = q;
  return true;
}

LStr255 TParticleSystem::GetParticleFolderPath(TGalacticParameterSet* set) {
  LStr255 path;
  if (set != nullptr) path = set->fDataSetName;
  path += '/';
  path += LStr255(kFileStrings, kFolderItem);
  return path;
}

LStr255 TParticleSystem::GetFilePrefix(TGalacticParameterSet* set) const {
  // The flag goes before the set's prefix: the Milky Way borrows type 5's parameter set, and would
  // otherwise share that type's file names.
  if (fIsMilkyWay) return LStr255("MilkyWay_");
  LStr255 prefix(kFileStrings, kPrefixItem);
  if (set != nullptr) prefix += set->fTexturePrefix;
  return prefix;
}

OSErr TParticleSystem::GetConfigFile(TGalacticParameterSet* set, LFile& file) const {
  LStr255 name = GetFilePrefix(set);
  name += LStr255(kFileStrings, kConfigSuffixItem);
  return UOptions::CreateLFile(TFolderModel::kDataLocation, GetParticleFolderPath(set), name, file, false);
}

OSErr TParticleSystem::GetDataFile(TGalacticParameterSet* set, LFile& file, unsigned char create) const {
  LStr255 name = GetFilePrefix(set);
  name += LStr255(kFileStrings, kDataSuffixItem);
  return UOptions::CreateLFile(TFolderModel::kDataLocation, GetParticleFolderPath(set), name, file, create);
}

// Null stands both for a file that was not found and for one that could not be read; only the
// second leaves a message.
TValueList* TParticleSystem::GetConfigFromDisk(TGalacticParameterSet* set) {
  LFile file;
  if (GetConfigFile(set, file) != noErr) return nullptr;
  try {
    return TValueList::File2ValueList(file, false);
  } catch (...) {
    std::fprintf(stderr, "Particle configuration %s could not be read\n", PathOf(file).c_str());
    return nullptr;
  }
}

bool TParticleSystem::ReadData(const unsigned char* bytes, std::size_t length) {
  // The mean colour takes 12 bytes. With sixteen empty sets the smallest file accepted is 12 + 16
  // * 12 = 204 bytes; bytes after the last record are ignored.
  if (length < 12) return false;
  const unsigned char* end = bytes + length;
  // First every record is checked against the bytes left: a damaged file changes nothing.
  const unsigned char* p = bytes + 12;
  for (int i = 0; i < kSetCount; ++i) {
    if (static_cast<std::size_t>(end - p) < kSetHeaderBytes) return false;
    // Steps over the density to the count.
    const unsigned char* q = p + 8;
    const UInt32 count = Take<UInt32>(q);
    if (count > TParticleSet::kMaxParticles || static_cast<std::size_t>(end - q) / kParticleBytes < count)
      return false;
    p = q + std::size_t(count) * kParticleBytes;
  }
  p = bytes;
  fMeanColour.red = Take<float>(p);
  fMeanColour.green = Take<float>(p);
  fMeanColour.blue = Take<float>(p);
  fMeanColour.alpha = 1.0f;
  fTotalParticleCount = 0;
  for (int i = 0; i < kSetCount; ++i) {
    // Each call moves p to the next record, and the first pass has already checked the sizes. Four
    // sets share a type, so set 6 gets type 6 / 4 = 1.
    SetAt(i)->ReadData(p, end, static_cast<eParticleTypes>(i / 4));
    fTotalParticleCount += SetAt(i)->fNumParticles;
  }
  return true;
}

// False tells the caller to generate the particles; the settings from the list have been read by
// then in any case.
bool TParticleSystem::ReadDataFile(TGalacticParameterSet* set, TValueList* list) {
  ReadConfig(list);
  // Kept now because ReadData replaces the total with the file's own.
  const UInt32 configured = fTotalParticleCount;
  LFile file;
  if (GetDataFile(set, file, false) != noErr) return false;
  const std::string path = PathOf(file);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kLargestDataFile) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read sets the stream's fail state, so a partly filled buffer is not parsed.
  if (!in || !ReadData(bytes.data(), bytes.size())) {
    std::fprintf(stderr, "Particle data %s is damaged: the galaxy is generated instead\n", path.c_str());
    return false;
  }
  // Where the totals differ the data file wins: its counts go into the list and from there into
  // the configuration file.
  if (fTotalParticleCount != configured && list != nullptr) {
    LFile config;
    if (GetConfigFile(set, config) == noErr) {
      const Boolean recording = list->fRecording;
      list->fRecording = true;
      for (int i = 0; i < kSetCount; ++i)
        list->SetUInt32(SetAt(i)->GetConfigValueName("NumParticles"), SetAt(i)->fNumParticles, true);
      // The caller's list gets its own recording state back.
      list->fRecording = recording;
      const std::string configPath = PathOf(config);
      const std::string temporary = MacFileHelper::UniqueSiblingPath(configPath, "new");
      list->WriteToFile(LFile(temporary));
      // A failure here leaves the old configuration in place and does not change the result, since
      // the particles are already loaded.
      std::filesystem::rename(temporary, configPath, error);
      if (error) std::filesystem::remove(temporary, error);
    }
  }
  return true;
}

// The whole file is built in memory first, in the order ReadData expects.
bool TParticleSystem::WriteDataFile(TGalacticParameterSet* set) {
  LFile file;
  if (GetDataFile(set, file, true) != noErr) return false;
  std::vector<unsigned char> bytes;
  Put<float>(bytes, fMeanColour.red);
  Put<float>(bytes, fMeanColour.green);
  Put<float>(bytes, fMeanColour.blue);
  for (int i = 0; i < kSetCount; ++i) SetAt(i)->WriteData(bytes);
  return WriteReplacing(PathOf(file), bytes);
}

// The configuration is exchanged before the data file is written, so false can also mean that the
// new configuration is in place beside the old data.
bool TParticleSystem::Save(TGalacticParameterSet* set) {
  LFile file;
  if (GetConfigFile(set, file) != noErr) return false;
  // Nothing to write without a configuration.
  if (fConfiguration == nullptr) return false;
  const std::string path = PathOf(file);
  const std::string temporary = MacFileHelper::UniqueSiblingPath(path, "new");
  std::error_code error;
  fConfiguration->WriteToFile(LFile(temporary));
  if (!std::filesystem::exists(temporary, error)) return false;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return WriteDataFile(set);
}

// Gets the mean colour from the first 12 bytes without loading particles. The flag is set before
// the attempt, so a missing file is not tried again while it stands.
void TParticleSystem::ReadMetaData(TGalacticParameterSet* set) {
  if (fMetaDataRead) return;
  fMetaDataRead = true;
  LFile file;
  if (GetDataFile(set, file, false) != noErr) return;
  std::ifstream in(PathOf(file), std::ios::binary);
  unsigned char bytes[12];
  // Reading into a local buffer keeps the present colour when the file is too short.
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof(bytes))) return;
  const unsigned char* p = bytes;
  fMeanColour.red = Take<float>(p);
  fMeanColour.green = Take<float>(p);
  fMeanColour.blue = Take<float>(p);
  fMeanColour.alpha = 1.0f;
}
