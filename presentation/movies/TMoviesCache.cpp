/*
 * Lists the media files found on disk so that a name can be turned into an entry. GetMoviesCache
 * builds the one instance on first use by walking the named folders, AddMovies sorts after each
 * walk, and FindMovieWithNameAndPath resolves a name to a file on disk before matching it to the
 * list. Ownership is split: entries that are also in fOwnedElsewhere are listed but not deleted
 * here.
 */
#include "presentation/movies/TMoviesCache.h"

#include <algorithm>

#include "document/UOptions.h"
#include "foundation/system/TProduct.h"
#include "platform/TextUtils.h"
#include "presentation/movies/TSingleMovieCache.h"

TMoviesCache* TMoviesCache::sMoviesCache = nullptr;

namespace {

constexpr SInt16 kMostFolderDepth = 32;  // folder links that loop end here

std::string CachePathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

bool SkippedFileType(OSType type) {
  return type == FourCC("xDAT") || type == FourCC("xDOC") || type == FourCC("xOPT") || type == FourCC("TEXT");
}

// Walks depth first and returns the number of entries added, sub-folders included. Depth starts at
// 0, so level 32 is still read and level 33 gives 0.
SInt32 Scan(TMoviesCache& cache, const LFile& folder, unsigned char readNow, int depth) {
  if (depth > kMostFolderDepth) return 0;
  std::vector<LFile> children;
  folder.GetChildren(children);
  SInt32 count = 0;
  for (const LFile& child : children) {
    if (child.RepresentsFolder()) {
      count += Scan(cache, child, readNow, depth + 1);
      continue;
    }
    if (SkippedFileType(child.GetFileType()) || child.IsHidden()) continue;
    // AddMovie just appends; AddMovies sorts once after the whole walk.
    cache.AddMovie(new TSingleMovieCache(child, readNow));
    ++count;
  }
  return count;
}

}  // namespace

TMoviesCache* TMoviesCache::GetMoviesCache() {
  if (sMoviesCache != nullptr) return sMoviesCache;
  sMoviesCache = new TMoviesCache();
  std::vector<SInt16> items = {kMoviesFolderItem, kSecondMoviesFolderItem};
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->GetIsLumenvault()) items.push_back(kRenderMachineFolderItem);
  for (SInt16 item : items) {
    const LStr255 name(kFolderStrings, item);
    if (name.Length() == 0) continue;
    LFile folder;
    if (UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderStrings, item, false, folder))
      sMoviesCache->AddMovies(folder, 0);
  }
  return sMoviesCache;
}

TMoviesCache* TMoviesCache::RefreshMoviesCache() {
  // Entries of other owners stay listed; only the scanned ones are made again.
  std::vector<TSingleMovieCache*> kept;
  // Copied before Dispose, which destroys the vector along with the cache. Scanned entries are
  // deleted there too, so pointers to them from before a refresh are dead.
  if (sMoviesCache != nullptr) kept = sMoviesCache->fOwnedElsewhere;
  Dispose();
  TMoviesCache* cache = GetMoviesCache();
  for (TSingleMovieCache* movie : kept) cache->AddMovieOwnedElsewhere(movie);
  return cache;
}

void TMoviesCache::Dispose() {
  TMoviesCache* cache = sMoviesCache;
  // Cleared first, so code run by the delete finds no half-destroyed cache through Peek.
  sMoviesCache = nullptr;
  delete cache;
}

TMoviesCache::~TMoviesCache() {
  while (!fMovies.empty()) {
    TSingleMovieCache* movie = fMovies.back();
    fMovies.pop_back();
    if (std::find(fOwnedElsewhere.begin(), fOwnedElsewhere.end(), movie) == fOwnedElsewhere.end()) delete movie;
  }
}

SInt32 TMoviesCache::AddMovies(const LFile& folder, unsigned char readNow) {
  const SInt32 count = Scan(*this, folder, readNow, 0);
  Sort();
  return count;
}

void TMoviesCache::Sort() {
  // Stable, so entries with equal paths keep the order they had.
  std::stable_sort(fMovies.begin(), fMovies.end(), [](const TSingleMovieCache* a, const TSingleMovieCache* b) {
    return CachePathOf(a->GetFile()) < CachePathOf(b->GetFile());
  });
}

void TMoviesCache::AddMovie(TSingleMovieCache* movie) {
  if (movie != nullptr) fMovies.push_back(movie);
}

void TMoviesCache::RemoveMovie(TSingleMovieCache* movie) {
  if (movie == nullptr) return;
  auto found = std::find(fMovies.begin(), fMovies.end(), movie);
  if (found != fMovies.end()) fMovies.erase(found);
  auto elsewhere = std::find(fOwnedElsewhere.begin(), fOwnedElsewhere.end(), movie);
  if (elsewhere != fOwnedElsewhere.end()) fOwnedElsewhere.erase(elsewhere);
}

void TMoviesCache::AddMovieOwnedElsewhere(TSingleMovieCache* movie) {
  // An entry already listed is ignored, whoever owns it, so one the cache owns stays the cache's.
  if (movie == nullptr || std::find(fMovies.begin(), fMovies.end(), movie) != fMovies.end()) return;
  fMovies.push_back(movie);
  fOwnedElsewhere.push_back(movie);
}

TSingleMovieCache* TMoviesCache::FindMovieWithNameAndPath(const LStr255& name) const {
  std::string relative = MacRomanToUTF8(name.ConstTextPtr(), name.Length());
  // Names come from documents and the network: only paths below a folder are looked up.
  if (relative.empty() || relative.front() == '/') return nullptr;
  // Compares whole segments: "a/../b" gives "a", then "..", and is refused, while "my..clip"
  // passes. Past the last slash find returns npos, which min cuts to the size, so start becomes
  // size + 1 and the loop ends.
  for (std::size_t start = 0; start <= relative.size();) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    if (relative.compare(start, end - start, "..") == 0) return nullptr;
    start = end + 1;
  }
  LFile candidate;
  UOptions::GetDataFolder(candidate);
  candidate.AppendRelativePath(relative);
  // A favourite's medium is named from the preferences folder, where the user's favourites are.
  if (!candidate.FileOrFolderExists()) {
    LFile preferences;
    UOptions::GetOstrelPrefFolder(preferences);
    if (!preferences.IsPathEmpty()) {
      preferences.AppendRelativePath(relative);
      if (preferences.FileOrFolderExists()) candidate = preferences;
    }
  }
  if (!candidate.FileOrFolderExists()) {
    LFile folder;
    // The second movies folder is asked for only when the first can't be found, not when the file
    // is missing from the first.
    if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderStrings, kMoviesFolderItem, false, folder) &&
        !UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderStrings, kSecondMoviesFolderItem, false, folder))
      return nullptr;
    candidate = folder;
    candidate.AppendRelativePath(relative);
    if (!candidate.FileOrFolderExists()) return nullptr;
  }
  // Existing on disk isn't enough: a file the list doesn't hold gives null.
  for (TSingleMovieCache* movie : fMovies)
    if (LFile::EqualLFile(movie->GetFile(), candidate)) return movie;
  return nullptr;
}
