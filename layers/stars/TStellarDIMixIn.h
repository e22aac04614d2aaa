#pragma once
// The second base of every star catalogue's data interface: it marks a chunked data
// interface as stellar for the star layer, which finds it by a dynamic cast and then uses it
// for picking, name search and the stars drawn outside the chunks (those with positions in
// three dimensions). It carries the state of one pick, which the layer fills and the data
// interface's search action reads, and it parses a star name typed by the user into a
// Bayer-style letter and a constellation.
//
// Directions are J2000 equatorial unit vectors; distances of candidates are sines of their
// angles from the target (at most 1, so 1.0 means "no candidate yet"); radii are radians.

#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "layers/TChunkActionMixin.h"

class LStr255;
class LStream;
class TChunkerBase;
class TScene;
class TSearchQuery;
class TSelection;
class TSelectionList;
class TSituation;
class TStarLayer;

class TStellarDIMixIn {
 public:
  // The string lists of the name parser: letter symbols (one character each, the catalogue's
  // letter codes), letter names, and three spellings of the 88 constellations.
  static constexpr short kLetterSymbolStrings = 10050;
  static constexpr short kLetterNameStrings = 10051;
  static constexpr short kConstellationSpellings[3] = {10056, 10055, 10058};
  static constexpr int kGreekLetters = 24;
  static constexpr int kConstellations = 88;
  static constexpr short kFirstConstellationCode = 100;  // item 1; item 88 is 187

  // The stream is not used; the scene pointer starts cleared.
  explicit TStellarDIMixIn(LStream* stream = nullptr);
  virtual ~TStellarDIMixIn();

  // A new selection for the best candidate of the last closest pick, owned by the caller, or
  // null when the best distance is still 1.0.
  virtual TSelection* ReturnClosestSingleObject() = 0;
  // Name and catalogue-number searches; nothing here.
  virtual void SearchFor(TStarLayer* layer, TSearchQuery const& query, std::vector<TSelection*>* results,
                         TSituation* situation);
  virtual void SearchForCatalogue(TStarLayer* layer, TSearchQuery const& query, std::vector<TSelection*>* results,
                                  TSituation* situation);
  // The largest proper motion of the catalogue, milliarcseconds a year; 0 here.
  virtual double GetMaximumProperMotion();
  // The stars kept outside the chunks, handed to the action; nothing here.
  virtual void TraverseNonChunkedData(TStarLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                      TChunkActionMixin* target);

  // Takes a Greek letter name (with a component number written after it) and a
  // constellation out of the text: `bayer` gets the letter's symbol and the number,
  // `constellation` the constellation's code (100 to 187, 0 none). The text keeps the rest,
  // without leading and trailing spaces. Letter names and constellations match whatever
  // their case.
  static void ParseStringForSearch(LStr255& text, LStr255& bayer, short& constellation);

  // ---- the state of one pick, filled by the star layer
  void SetSearchState(TCartesian const& target, double radius, TScene* scene, bool closestOnly,
                      TSelectionList* list);
  TSelectionList* fSearchList = nullptr;  // not owned; where a list pick adds its finds
  double fBestDistance = 1.0;             // sine of the best candidate's angle; 1.0 none
  TCartesian fSearchTarget;               // J2000 direction under the pointer
  double fSearchRadius = 0.0;             // radians
  bool fClosestOnly = true;
  TScene* fSearchScene = nullptr;         // not owned
};
