#pragma once
// The program's one movie cache: every movie, sound and still picture of its movies folders
// (and, on a render machine, of its stored-views folder), scanned without opening any file.
// Made by the first GetMoviesCache (the application's start-up), rebuilt by
// RefreshMoviesCache, deleted at quit (Dispose). Entries are kept in path order.

#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TSingleMovieCache;

class TMoviesCache {
 public:
  static TMoviesCache* GetMoviesCache();
  static TMoviesCache* RefreshMoviesCache();
  // Deletes the cache (at quit); the next GetMoviesCache scans again.
  static void Dispose();
  static TMoviesCache* Peek() { return sMoviesCache; }

  ~TMoviesCache();

  // Scans a folder and its sub-folders; the number of entries added.
  SInt32 AddMovies(const LFile& folder, unsigned char readNow);
  // The cache owns an added entry; a removed one is the caller's again. Null is ignored.
  void AddMovie(TSingleMovieCache* movie);
  void RemoveMovie(TSingleMovieCache* movie);
  // Lists an entry whose owner stays outside the cache (a media favourite's record): the
  // cache never deletes it, a refresh keeps it listed, and its owner removes it before
  // freeing it.
  void AddMovieOwnedElsewhere(TSingleMovieCache* movie);
  // The entry named by a path relative to the data folder or to the first movies folder;
  // null for none, and for an absolute name or one that climbs out with "..".
  TSingleMovieCache* FindMovieWithNameAndPath(const LStr255& name) const;
  const std::vector<TSingleMovieCache*>& GetMovies() const { return fMovies; }

  // The movies folders: items of string list 5001.
  static constexpr SInt16 kFolderStrings = 5001;
  static constexpr SInt16 kMoviesFolderItem = 15;
  static constexpr SInt16 kSecondMoviesFolderItem = 27;
  static constexpr SInt16 kRenderMachineFolderItem = 5;

 private:
  TMoviesCache() = default;
  void Sort();

  std::vector<TSingleMovieCache*> fMovies;
  std::vector<TSingleMovieCache*> fOwnedElsewhere;  // also in fMovies
  static TMoviesCache* sMoviesCache;
};
