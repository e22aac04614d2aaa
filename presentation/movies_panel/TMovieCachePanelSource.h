#pragma once
// The movie cache as the movies panel reads it: each cached medium behind a
// TMoviesPanelEntry. An entry the cache has since dropped (a rebuild deletes them all) is
// never touched again: its row shows nothing and its controls do nothing.

#include <map>
#include <memory>

#include "presentation/movies_panel/TMoviesPanelEntry.h"

class TSingleMovieCache;

class TMovieCachePanelSource : public TMoviesPanelSource {
 public:
  std::vector<TMoviesPanelEntry*> GetEntries() override;
  // Installs the cache's source for the panel (start-up).
  static void Install();

 private:
  std::map<const TSingleMovieCache*, std::unique_ptr<TMoviesPanelEntry>> fEntries;
};
