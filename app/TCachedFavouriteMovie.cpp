#include "app/TCachedFavouriteMovie.h"

#include "presentation/movies/TMoviesCache.h"

std::unique_ptr<TFavouriteMovieRecord> TCachedFavouriteMovie::Make(const LFile& file) {
  return std::make_unique<TCachedFavouriteMovie>(file);
}

TCachedFavouriteMovie::TCachedFavouriteMovie(const LFile& file)
    : fEntry(std::make_unique<TSingleMovieCache>(file, 1)) {
  TMoviesCache::GetMoviesCache()->AddMovieOwnedElsewhere(fEntry.get());
}

TCachedFavouriteMovie::~TCachedFavouriteMovie() {
  // The entry leaves the cache before it goes (a cache disposed at quit lists nothing).
  if (TMoviesCache* cache = TMoviesCache::Peek()) cache->RemoveMovie(fEntry.get());
}
