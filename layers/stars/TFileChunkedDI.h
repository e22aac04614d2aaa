#pragma once
// A chunked catalogue kept as one small file per chunk of its sky grid, in a folder of its
// own (the chunk folder, named after the catalogue's base name inside the catalogue folder
// of the data folder). Chunk files are loaded when a layer first touches them, freed again
// after 300 s without use (looked for at most every 600 s), and a missing one may be fetched
// in the background when catalogue downloads are allowed (TChunkDownloads).
//
// Files: chunk i of strip j is "<base>_<i mod R>_<j>.dat" (R chunks per strip, S strips;
// strips 0 and S - 1 are the polar caps, chunk 0 only). The empty file
// "0<base>_<R>_<S>.totals" marks the grid the folder's chunks were made for: without it the
// folder's chunk files of this base name are wiped before the marker is made.
//
// The state of a chunk: >= 0 loaded (bytes in memory); -1 not loaded, tried on next use;
// -3 not on disk, a download may be requested; -4 a download is running; -2 the download
// failed, not tried again in this run.
//
// Chunk files are outside input: a file the subclass cannot convert is deleted and the chunk
// counts as missing.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/TChunkedDI.h"

class TLHList;
class TTimer;

class TFileChunkedDI : public TChunkedDI {
 public:
  enum : SInt32 { kLoaded = 0, kNotLoaded = -1, kDownloadFailed = -2, kMissing = -3, kDownloading = -4 };
  static constexpr double kPurgeAfterSeconds = 300.0;
  static constexpr double kPurgeEverySeconds = 600.0;
  static constexpr std::size_t kPathCapacity = 1024;
  // The description keys (string list 10171): base name, the chunk server's address
  // template, the name prefix of USNO stars, the purgeable switch.
  static constexpr short kDescriptionStrings = 10171;
  static constexpr short kBaseNameKey = 1;
  static constexpr short kURLTemplateItem = 2;
  static constexpr short kPurgeableKey = 4;
  // The catalogue folder of the data folder (string list 10170 item 10).
  static constexpr short kFolderStrings = 10170;
  static constexpr short kFolderItem = 10;

  // Over the catalogue folder (a full path), the base name, the description's header (its
  // grid and magnitude range) and the purgeable switch. Makes the chunk folder when it is
  // missing, wipes and marks it for a new grid, starts the clock.
  TFileChunkedDI(const std::filesystem::path& catalogueFolder, const std::string& baseName, ChunkedHeader* header,
                 bool purgeable);
  ~TFileChunkedDI() override;

  // Every description file of the catalogue folder of that name in the data folder becomes
  // a USNO catalogue of the registry's star handler (made and registered when missing).
  static void LoadTFileChunkedDIFolder(TLHList& registry, const LStr255& folderName);
  // The same over a folder given by its full path; the number of catalogues added.
  static int LoadFolder(TLHList& registry, const std::filesystem::path& folder);

  void TraverseChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                      TChunkActionMixin* target) override;
  // Nothing to load: the chunks are separate files.
  std::unique_ptr<unsigned char[]> LoadIndex(LStream* stream, long size, long offset) override;
  // Offset 0, the chunk's size or state (0 outside the grid), the catalogue's brightest
  // magnitude.
  void GetChunkInfo(long ra, long strip, TChunkedLayer* layer, long& offset, long& length, short& magnitude) override;

  // Builds chunk (i, j) at `path` from the raw catalogue in `rawFolder`.
  virtual void MakeDataFile(long ra, long strip, const std::string& path, const std::filesystem::path& rawFolder) = 0;
  // The file's bytes turned into the records kept in memory; false rejects the file. Here
  // the bytes stay as they are.
  virtual bool ConvertFromFileRepresentation(std::vector<unsigned char>& buffer);

  // "<base>_<i mod R>_<j>.dat".
  std::string GetChunkFileName(long ra, long strip) const;
  // The chunk file's full path into a buffer of `capacity` bytes (a C string); empty when
  // the path does not fit (its length is not below the capacity).
  void GetChunkPathName(long ra, long strip, char* buffer, std::size_t capacity) const;
  std::string GetMarkerFileName() const;
  // The chunk's memory records, read from its file; false when there is no file or it was
  // rejected (and deleted).
  bool LoadFileIntoPointer(long ra, long strip, std::vector<unsigned char>& out);
  // Asks the downloader for the missing chunk.
  void TryInternetDownLoad(long ra, long strip, long entry);
  void FileDownloadComplete(OSErr status, long entry);
  // Wipes the chunk folder's files of this catalogue (its chunk files and grid markers)
  // when the catalogue is purgeable.
  void DeletePurgeableLocalFiles();
  // Builds every chunk file that is missing, from the raw catalogue folder.
  void MakeDataFiles(const std::filesystem::path& rawFolder);

  // Frees the chunks not used for more than 300 s and sets the next purge.
  void Purge(double now);

  // The clock of the chunk bookkeeping (tests give one of their own).
  void SetTimer(std::unique_ptr<TTimer> timer);
  double Now() const;

  SInt32 GetChunkState(long ra, long strip) const;
  std::size_t GetLoadedBytes() const;
  long GetLoadedChunks() const;
  const std::filesystem::path& GetChunkFolder() const { return fChunkFolder; }
  const std::string& GetBaseName() const { return fBaseName; }
  bool IsPurgeable() const { return fPurgeable; }

 protected:
  struct ChunkEntry {
    float fLastUse = 0.0f;  // seconds of the clock
    std::vector<unsigned char> fData;
    std::atomic<SInt32> fState{kNotLoaded};
  };
  // The table entry of chunk (ra, strip), or -1 outside the grid.
  long EntryIndex(long ra, long strip) const;
  void UseChunk(long ra, long strip, float now, TChunkedLayer* layer, ChunkAction action, TChunkActionMixin* target);

  std::filesystem::path fChunkFolder;
  std::string fBaseName;
  bool fPurgeable = false;
  std::unique_ptr<TTimer> fTimer;
  float fNextPurge = static_cast<float>(kPurgeEverySeconds);
  std::unique_ptr<ChunkEntry[]> fChunks;
  long fChunkCount = 0;
};
