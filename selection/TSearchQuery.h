#pragma once
// The request that every search passes to the layers: the name pattern and how it is
// matched, the database it is aimed at, an object-type filter, a result limit and optional
// criteria (constellation, magnitude range). The layers fill an array of selections with
// the objects that satisfy it, and use its matching rules so that every layer matches
// names, kinds and criteria the same way.
//
// The criteria can also ask that the object be up during a time window above a horizon
// altitude; that test moves the clock of a hidden calculating situation that the queries
// share (set up by the caller: its location is the observer's), never the caller's. The
// busy indicators come with the find panel.

#include <string>

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

class TSituation;

// How a name is matched: 1 begins with, 2 equals, 3 contains, 4 ends with the query text;
// any other value matches nothing.
using SearchModeT = UInt8;
constexpr SearchModeT kSearchBeginsWith = 1;
constexpr SearchModeT kSearchEquals = 2;
constexpr SearchModeT kSearchContains = 3;
constexpr SearchModeT kSearchEndsWith = 4;

// Databases: every one, the stars, the solar system.
constexpr SInt32 kSearchAllDatabases = 1000;
constexpr SInt32 kSearchStarDatabase = 1008;
constexpr SInt32 kSearchSolarSystemDatabase = 1009;

constexpr UInt8 kAnyConstellation = 200;

class TSearchQuery {
 public:
  // A byte comparison: negative, 0 or positive.
  using CompareFunction = SInt16 (*)(const void* a, const void* b, UInt32 lengthA, UInt32 lengthB);

  TSearchQuery() = default;
  // The text, mode and database; the fourth number is not used. At most 50 results.
  TSearchQuery(const LStr255& text, SearchModeT mode, long kind, long unused = 0);
  virtual ~TSearchQuery() = default;

  // The text as typed, and its matching form (leading and trailing spaces removed,
  // upper-cased).
  virtual void SetQueryString(const LStr255& text);
  virtual void SetQueryKind(long kind) { fQueryKind = static_cast<SInt32>(kind); }
  virtual void SetQueryMode(SearchModeT mode) { fQueryMode = mode; }
  void SetObjectType(ObjectType type) { fObjectType = type; }

  // Whether the name matches the query text in the mode: an empty query matches every
  // name; with stripSpaces (and a mode other than equals) spaces do not count. The compare
  // function decides equality of bytes (plain byte order without one).
  static bool Matches(const LStr255& query, const LStr255& name, SearchModeT mode, CompareFunction compare,
                      bool stripSpaces);
  // Matches on the query's matching form; callers upper-case the name.
  bool IsNameMatchesCriteria(const LStr255& name, CompareFunction compare = nullptr, bool stripSpaces = false) const;
  // Whether the type is of the pattern's kind ('xxxx' any; an 'x' after the first
  // character stands for the rest); with exact, only equal codes.
  static bool CompareObjectTypes(ObjectType pattern, ObjectType type, bool exact);
  bool GetDoObjectTypesMatch(ObjectType type, bool exact = false) const {
    return CompareObjectTypes(fObjectType, type, exact);
  }
  // The constellation, magnitude and visibility criteria; the calculating situation's date
  // is the same afterwards.
  bool GetDoCriteriaMatch(TSelection* selection, TSituation* situation, bool unused = false) const;
  // The hidden situation of the visibility test, made on first use through the
  // selections' services and kept for the run (null while they cannot make one); on a thread
  // that installed one of its own (SetThreadCalculatingSituation), that one.
  static TSituation* GetCalculatingSituation();
  // A thread that searches beside the main thread gives its queries a hidden situation of
  // its own, made on the main thread; null removes it.
  static void SetThreadCalculatingSituation(TSituation* situation);
  // Deletes it (the tests' registries change between tests); the next use makes another.
  static void DisposeCalculatingSituation();
  // What shows that a search is running (the find panel's search field): turned now and
  // then by the layers' long catalogue walks, stopped by the searcher when it is done.
  class BusyIndicator {
   public:
    virtual ~BusyIndicator() = default;
    virtual void SpinChasingArrows() = 0;
    virtual void StopSpinningChasingArrows() = 0;
  };
  // Long searches call it now and then to keep the busy indicator turning.
  void SpinChasingArrows() const {
    if (fEditText != nullptr) fEditText->SpinChasingArrows();
  }
  // The searcher calls it when the search is over; nothing without an indicator.
  void StopSpinningChasingArrows() const {
    if (fEditText != nullptr) fEditText->StopSpinningChasingArrows();
  }

  // ---- the web search (TSearchQueryWeb.cpp)
  // The address template (string list 10067 item 3) with its first "_n_" replaced by the
  // query, percent-encoded as UTF-8 so that no character of it can end the query or add a
  // parameter; empty for an empty query or a template without "_n_".
  static std::string MakeWebSearchAddress(const std::string& addressTemplate, const LStr255& query);
  // Opens the address of the query as typed through the platform's address opener (no shell
  // sees it); false when there is nothing to open or the opener failed.
  bool SearchWeb() const;
  // The opener (the tests' own; null: the platform's).
  using AddressOpener = bool (*)(const std::string& address);
  static void SetAddressOpener(AddressOpener opener);

  UInt8 fConstellation = kAnyConstellation;
  UInt8 fUseMagnitude = 0;
  double fMinMagnitude = -9999.0;
  double fMaxMagnitude = -9999.0;
  UInt8 fUseVisibilityWindow = 0;
  double fWindowStartJD = 0.0;  // Julian dates (UT)
  double fWindowEndJD = 0.0;
  UInt8 fUseAltitude = 0;
  // Radians, as the rise and set computation takes it; -999999.9: the observer's horizon.
  double fAltitude = -999999.9;
  ObjectType fObjectType = kAnyObjectType;
  LStr255 fQueryString;
  LStr255 fQueryStringAsTyped;
  SInt32 fQueryKind = kSearchAllDatabases;
  SearchModeT fQueryMode = kSearchContains;
  SInt32 fMaxResults = 50;
  UInt8 fSearchHiddenLayers = 0;
  // The searcher's busy indicator (not owned); none by default.
  BusyIndicator* fEditText = nullptr;
};
