/*
 * Serves catalogue chunks to a layer through a table with one entry per grid cell, holding the
 * chunk's bytes, its state and the time of its last use. TraverseChunks picks the cells the
 * chunker has set and passes each to UseChunk, which reads the file on first touch and runs the
 * action on the bytes, or asks for a download when there is no file. A finished download only
 * changes the state, so a later traversal reads the file. Idle entries are freed at the end of a
 * traversal. The constructor settles the folder and its grid marker before a chunk can be looked
 * up.
 */
#include "layers/stars/TFileChunkedDI.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>

#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "foundation/system/UStandardURLArgs.h"
#include "layers/ChunkedHeader.h"
#include "layers/stars/TChunkDownloads.h"
#include "projection/TChunkerBase.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(LStr255 const& text) {
  return std::string(reinterpret_cast<char const*>(text.ConstTextPtr()), static_cast<std::size_t>(text.Length()));
}

// The replacement of a placeholder in an address: everything but unreserved characters is
// percent-encoded, so that a name cannot change the address's structure.
std::string EncodeForURL(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte is unsigned because isalnum is undefined for negative values and a negative c >> 4
  // would index before the table. A space (0x20) becomes %20 and the byte 0xE9 becomes %E9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Only the first occurrence is replaced, and a text without the placeholder stays as it is, so an
// address template may leave one out.
void ReplaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

TFileChunkedDI::TFileChunkedDI(const fs::path& catalogueFolder, const std::string& baseName, ChunkedHeader* header,
                               bool purgeable)
    : TChunkedDI(header), fChunkFolder(catalogueFolder / baseName), fBaseName(baseName), fPurgeable(purgeable) {
  std::error_code error;
  fs::create_directories(fChunkFolder, error);
  // The marker's name carries both grid numbers, so a catalogue that goes from 360 to 720 chunks
  // per strip finds no marker of its new grid and enters this branch.
  if (!fs::exists(fChunkFolder / GetMarkerFileName(), error)) {
    // A new grid: the chunks of the old one no longer fit.
    const bool purgeableAsSet = fPurgeable;
    // DeletePurgeableLocalFiles does nothing for a catalogue that is not purgeable, so the switch
    // is forced on for this one call: chunks of another grid have to go even where files are
    // otherwise kept.
    fPurgeable = true;
    DeletePurgeableLocalFiles();
    fPurgeable = purgeableAsSet;
    // Opening the stream is enough to create the empty file. This must follow the wipe, whose
    // pattern matches markers too.
    std::ofstream marker(fChunkFolder / GetMarkerFileName(), std::ios::binary);
  }
  fTimer = std::make_unique<TTimer>();
  fNextPurge = static_cast<float>(kPurgeEverySeconds);
  // The polar strips get a full row of entries although they use chunk 0 only; that keeps one
  // index formula for the whole grid.
  fChunkCount = static_cast<long>(fDecStrips) * fRAChunks;
  fChunks = std::make_unique<ChunkEntry[]>(static_cast<std::size_t>(fChunkCount));
}

TFileChunkedDI::~TFileChunkedDI() = default;

// A null timer leaves the current one in place, so Now() can rely on having a clock. Times already
// held in fLastUse and fNextPurge are not converted to the new clock.
void TFileChunkedDI::SetTimer(std::unique_ptr<TTimer> timer) {
  if (timer != nullptr) fTimer = std::move(timer);
}

double TFileChunkedDI::Now() const { return fTimer->ElapsedSeconds(); }

std::unique_ptr<unsigned char[]> TFileChunkedDI::LoadIndex(LStream*, long, long) { return nullptr; }

bool TFileChunkedDI::ConvertFromFileRepresentation(std::vector<unsigned char>&) { return true; }

// Right ascension wraps, declination does not: with 360 chunks per strip, ra -1 gives column 359
// and ra 360 gives column 0. The second modulo is needed because % keeps the sign of its left
// operand. A strip outside the grid gives -1, which callers must test before they index the table.
long TFileChunkedDI::EntryIndex(long ra, long strip) const {
  if (strip < 0 || fRAChunks <= 0) return -1;
  const long column = ((ra % fRAChunks) + fRAChunks) % fRAChunks;
  const long index = strip * fRAChunks + column;
  return index < fChunkCount ? index : -1;
}

void TFileChunkedDI::GetChunkInfo(long ra, long strip, TChunkedLayer*, long& offset, long& length, short& magnitude) {
  offset = 0;
  const long index = EntryIndex(ra, strip);
  length = index < 0 ? 0 : fChunks[static_cast<std::size_t>(index)].fState.load();
  magnitude = fBrightestMagnitude;
}

SInt32 TFileChunkedDI::GetChunkState(long ra, long strip) const {
  const long index = EntryIndex(ra, strip);
  return index < 0 ? 0 : fChunks[static_cast<std::size_t>(index)].fState.load();
}

std::size_t TFileChunkedDI::GetLoadedBytes() const {
  std::size_t total = 0;
  // Capacity is summed instead of size, since it is the memory the vector really holds and may
  // exceed the bytes in use.
  for (long i = 0; i < fChunkCount; ++i) total += fChunks[static_cast<std::size_t>(i)].fData.capacity();
  return total;
}

long TFileChunkedDI::GetLoadedChunks() const {
  long count = 0;
  for (long i = 0; i < fChunkCount; ++i) count += fChunks[static_cast<std::size_t>(i)].fData.empty() ? 0 : 1;
  return count;
}

// ---------------------------------------------------------------- names

std::string TFileChunkedDI::GetChunkFileName(long ra, long strip) const {
  const long column = fRAChunks > 0 ? ra % fRAChunks : ra;
  return fBaseName + "_" + std::to_string(column) + "_" + std::to_string(strip) + ".dat";
}

void TFileChunkedDI::GetChunkPathName(long ra, long strip, char* buffer, std::size_t capacity) const {
  if (buffer == nullptr || capacity == 0) return;
  const std::string path = (fChunkFolder / GetChunkFileName(ra, strip)).string();
  // The closing zero has to fit too, so 1023 bytes is the longest path for a buffer of 1024. A
  // longer path gives an empty string, because a cut one could name a different file; callers test
  // the first byte.
  if (path.size() >= capacity) {
    buffer[0] = '\0';
    return;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
}

std::string TFileChunkedDI::GetMarkerFileName() const {
  return "0" + fBaseName + "_" + std::to_string(fRAChunks) + "_" + std::to_string(fDecStrips) + ".totals";
}

void TFileChunkedDI::DeletePurgeableLocalFiles() {
  if (!fPurgeable) return;
  // Only what this catalogue wrote there: its chunk files and its grid markers, named by the
  // base name exactly; any other file of the folder stays.
  const std::string base = std::regex_replace(fBaseName, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  // The whole file name has to match, so a catalogue named "ab" does not claim "abc_1_2.dat". Any
  // grid numbers are accepted, which lets a wipe remove the chunks and markers of former grids.
  const std::regex ours("(" + base + R"(_\d+_\d+\.dat)|(0)" + base + R"(_\d+_\d+\.totals))");
  std::error_code error;
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(fChunkFolder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (std::regex_match(it->path().filename().string(), ours)) doomed.push_back(it->path());
  }
  // Removal waits until the walk is over, because it is unspecified whether a directory iterator
  // notices files deleted while it runs.
  for (const fs::path& path : doomed) fs::remove(path, error);
}

// ---------------------------------------------------------------- loading

bool TFileChunkedDI::LoadFileIntoPointer(long ra, long strip, std::vector<unsigned char>& out) {
  // Cleared first, so that a false return leaves no bytes behind.
  out.clear();
  char path[kPathCapacity];
  GetChunkPathName(ra, strip, path, sizeof path);
  if (path[0] == '\0') return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Closed before the conversion, since a rejected file is removed below and some platforms refuse
  // to delete an open file.
  file.close();
  if (!ConvertFromFileRepresentation(out)) {
    // A damaged chunk goes, so that a fresh copy can be built or fetched.
    std::fprintf(stderr, "Chunk file %s is damaged and was removed\n", path);
    std::remove(path);
    out.clear();
    return false;
  }
  return true;
}

// Bytes in memory go straight to the action. Otherwise the state decides: kNotLoaded tries the
// disk, and kMissing, even when set a moment earlier in the same call, may lead to a download
// request. With kDownloading or kDownloadFailed the call ends without running the action.
void TFileChunkedDI::UseChunk(long ra, long strip, float now, TChunkedLayer* layer, ChunkAction action,
                              TChunkActionMixin* target) {
  const long index = EntryIndex(ra, strip);
  if (index < 0) return;
  ChunkEntry& entry = fChunks[static_cast<std::size_t>(index)];
  if (entry.fData.empty()) {
    if (entry.fState.load() == kNotLoaded) {
      if (LoadFileIntoPointer(ra, strip, entry.fData)) {
        entry.fState = static_cast<SInt32>(entry.fData.size());
      } else {
        entry.fData.clear();
        entry.fState = kMissing;
      }
    }
    if (entry.fData.empty()) {
      TChunkDownloads* downloads = TChunkDownloads::Get();
      if (downloads != nullptr && downloads->DownloadsAllowed() && entry.fState.load() == kMissing) {
        // Set before the request, because TryInternetDownLoad writes its own outcome into the
        // state and a later assignment would overwrite a refusal.
        entry.fState = kDownloading;
        TryInternetDownLoad(ra, strip, index);
      }
      if (entry.fData.empty()) return;
    }
  }
  entry.fLastUse = now;
  // The callback gets a pointer straight into the entry's vector, valid until the chunk is purged,
  // and no length.
  DoCallback(target, action, ra, strip, reinterpret_cast<char*>(entry.fData.data()), layer);
}

void TFileChunkedDI::TraverseChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                    TChunkActionMixin* target) {
  if (chunker == nullptr || action == nullptr) return;
  const float now = static_cast<float>(Now());
  VRect rect = chunker->GetChunkBounds();
  // Each cap is used once through chunk 0, then its row is taken off the rectangle so the loop
  // does not visit it again. With 180 strips and bounds from 170 to 180, the south cap is strip
  // 179 and the loop runs from 170 to 178.
  if (chunker->IsSouthPoleSet()) {
    UseChunk(0, chunker->GetNumberOfDec() - 1, now, layer, action, target);
    --rect.bottom;
  }
  if (chunker->IsNorthPoleSet()) {
    UseChunk(0, 0, now, layer, action, target);
    ++rect.top;
  }
  if (rect.top < rect.bottom && rect.left < rect.right) {
    for (long strip = rect.top; strip < rect.bottom; ++strip)
      for (long ra = rect.left; ra < rect.right; ++ra)
        if (chunker->IsChunkSet(ra, strip)) UseChunk(ra, strip, now, layer, action, target);
  }
  // Purging waits until the walk is done; the chunks just used carry the time now and therefore
  // stay.
  if (now > fNextPurge) Purge(now);
}

void TFileChunkedDI::Purge(double now) {
  for (long i = 0; i < fChunkCount; ++i) {
    ChunkEntry& entry = fChunks[static_cast<std::size_t>(i)];
    // At 1000 s a chunk last used at 699 s goes and one used at 700 s stays. Entries without bytes
    // are passed over, which preserves states such as kDownloading and kDownloadFailed.
    if (!entry.fData.empty() && entry.fLastUse < now - kPurgeAfterSeconds) {
      // Swapping with an empty vector gives the memory back, whereas clear() would keep the
      // capacity.
      std::vector<unsigned char>().swap(entry.fData);
      entry.fLastUse = 0.0f;
      entry.fState = kNotLoaded;
    }
  }
  fNextPurge = static_cast<float>(now + kPurgeEverySeconds);
}

// ---------------------------------------------------------------- downloads

void TFileChunkedDI::TryInternetDownLoad(long ra, long strip, long index) {
  TChunkDownloads* downloads = TChunkDownloads::Get();
  if (downloads == nullptr || !downloads->HasConnection() || index < 0 || index >= fChunkCount) return;
  ChunkEntry& entry = fChunks[static_cast<std::size_t>(index)];
  // UseChunk never retries kDownloadFailed, so that state is for a downloader that does not work;
  // one that is merely busy puts the chunk back to kMissing.
  if (!downloads->BackgroundDownloadingAppearsToBeWorking()) {
    entry.fState = kDownloadFailed;
    return;
  }
  if (downloads->BackgroundDownLoadBusy()) {
    entry.fState = kMissing;  // asked again on a later traversal
    return;
  }
  char path[kPathCapacity];
  GetChunkPathName(ra, strip, path, sizeof path);
  if (path[0] == '\0') {
    entry.fState = kDownloadFailed;
    return;
  }
  std::string url = Bytes(LStr255(kDescriptionStrings, kURLTemplateItem));
  ReplaceFirst(url, "_dir_", EncodeForURL(fBaseName));
  ReplaceFirst(url, "_fn_", EncodeForURL(GetChunkFileName(ra, strip)));
  // Then the program's standard placeholders (edition, version, the user's level), as in
  // every address the program asks for.
  if (url.size() <= 255) {
    LStr255 filled(url.c_str());
    UStandardURLArgs::Replace(filled);
    url = Bytes(filled);
  }
  if (!downloads->URLAsyncDownLoadToFile(url, path, [this, index](OSErr status) { FileDownloadComplete(status, index); }))
    entry.fState = kDownloadFailed;
}

// Nothing is loaded here: kNotLoaded sends the next UseChunk to the disk. A busy file gets the
// same state, so the disk is tried before another download is requested.
void TFileChunkedDI::FileDownloadComplete(OSErr status, long index) {
  if (index < 0 || index >= fChunkCount) return;
  fChunks[static_cast<std::size_t>(index)].fState =
      status == 0 || status == TChunkDownloads::kFileBusyStatus ? kNotLoaded : kDownloadFailed;
}

// ---------------------------------------------------------------- building

void TFileChunkedDI::MakeDataFiles(const fs::path& rawFolder) {
  for (long strip = 0; strip < fDecStrips; ++strip) {
    for (long ra = 0; ra < fRAChunks; ++ra) {
      char path[kPathCapacity];
      GetChunkPathName(ra, strip, path, sizeof path);
      if (path[0] == '\0') continue;
      // Mode "rb+" neither creates nor truncates a file, so this only tests for existence, and a
      // repeated run builds just the chunks that are still absent.
      if (std::FILE* existing = std::fopen(path, "rb+")) {
        std::fclose(existing);
        continue;
      }
      MakeDataFile(ra, strip, path, rawFolder);
    }
  }
}
