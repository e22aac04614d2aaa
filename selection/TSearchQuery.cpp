/*
 * Holds a search request and decides whether a name, a kind or a whole selection satisfies it.
 * SetQueryString prepares the text that IsNameMatchesCriteria later hands to Matches, so names
 * have to arrive upper-cased too. GetDoCriteriaMatch runs the cheap constellation and magnitude
 * tests first and computes rise and set last. That last test borrows the clock of a calculating
 * situation, either the thread's own or the shared one made on demand, and puts the date back
 * afterwards.
 */
#include "selection/TSearchQuery.h"

#include "foundation/strings/LStringBytes.h"
#include "location/TLocationServices.h"
#include "selection/TSelectionSkyServices.h"
#include "time/TFlowingTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string Bytes(const LStr255& text) {
  return ToStdString(text);
}

bool Same(const std::string& a, const std::string& b, TSearchQuery::CompareFunction compare) {
  if (compare == nullptr) return a == b;
  return compare(a.data(), b.data(), static_cast<UInt32>(a.size()), static_cast<UInt32>(b.size())) == 0;
}

}  // namespace

TSearchQuery::TSearchQuery(const LStr255& text, SearchModeT mode, long kind, long) {
  // Inside a constructor this runs this class's SetQueryString, even when a derived class
  // overrides it.
  SetQueryString(text);
  fQueryMode = mode;
  fQueryKind = static_cast<SInt32>(kind);
}

void TSearchQuery::SetQueryString(const LStr255& text) {
  fQueryStringAsTyped = text;
  std::string s = Bytes(text);
  const std::size_t first = s.find_first_not_of(' ');
  const std::size_t last = s.find_last_not_of(' ');
  // Text of spaces alone becomes empty, and Matches accepts every name for an empty query.
  s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  fQueryString.Assign(s.c_str());
}

bool TSearchQuery::Matches(const LStr255& query, const LStr255& name, SearchModeT mode, CompareFunction compare,
                           bool stripSpaces) {
  if (query.Length() == 0) return true;
  std::string q = Bytes(query);
  std::string n = Bytes(name);
  // Equality is settled before spaces are stripped, so they count in this mode whatever the flag
  // says.
  if (mode == kSearchEquals) return Same(n, q, compare);
  if (stripSpaces) {
    q.erase(std::remove(q.begin(), q.end(), ' '), q.end());
    n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
  }
  // Has to precede the switch: with a longer query, the ends-with subtraction would wrap around,
  // as sizes are unsigned. Example with stripping: "M 3" becomes "M3" and begins "M31".
  if (q.size() > n.size()) return false;
  switch (mode) {
    case kSearchBeginsWith:
      return Same(n.substr(0, q.size()), q, compare);
    case kSearchEndsWith:
      return Same(n.substr(n.size() - q.size()), q, compare);
    case kSearchContains:
      for (std::size_t at = 0; at + q.size() <= n.size(); ++at)
        if (Same(n.substr(at, q.size()), q, compare)) return true;
      return false;
    default:
      return false;
  }
}

bool TSearchQuery::IsNameMatchesCriteria(const LStr255& name, CompareFunction compare, bool stripSpaces) const {
  return Matches(fQueryString, name, fQueryMode, compare, stripSpaces);
}

bool TSearchQuery::CompareObjectTypes(ObjectType pattern, ObjectType type, bool exact) {
  if (exact) return pattern == type;
  if (pattern == kAnyObjectType || pattern == type) return true;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned p = (pattern >> shift) & 0xFF;
    const unsigned t = (type >> shift) & 0xFF;
    // The first character is exempt, so an 'x' there is compared literally. Pattern 'Gxxx' against
    // 'Gabc' agrees on 'G', then meets 'x' and accepts.
    if (shift != 24 && p == 'x') return true;
    if (p != t) return false;
  }
  return true;
}

bool TSearchQuery::GetDoCriteriaMatch(TSelection* selection, TSituation* situation, bool) const {
  if (selection == nullptr) return false;
  // A selection without a direction answers -1, which no constellation number set here equals, so
  // it fails the filter.
  if (fConstellation != kAnyConstellation && selection->GetConstellation(situation) != fConstellation) return false;
  if (fUseMagnitude != 0) {
    const double magnitude = selection->GetMagnitude(situation);
    if (std::isnan(magnitude) || magnitude < fMinMagnitude || magnitude > fMaxMagnitude) return false;
  }
  if (fUseVisibilityWindow == 0) return true;

  const double altitude = fUseAltitude != 0 ? fAltitude : TSelection::kOwnHorizon;
  TSituation* calculating = GetCalculatingSituation();
  TLocationSituation* frames = TLocationSituation::From(calculating);
  TFlowingTime* clock = frames != nullptr ? frames->GetTime() : nullptr;
  // Without a clock the window cannot be tested, and the object is rejected rather than let
  // through.
  if (clock == nullptr) return false;
  const double saved = clock->GetJulianDate();
  // 1 passes, 0 fails, -1 undecided.
  auto upAt = [&](double jd) {
    clock->SetJulianDate(jd);
    double rise = 0.0, transit = 0.0, set = 0.0;
    switch (selection->GetRiseSetTransit(calculating, rise, transit, set, altitude, 1)) {
      case TSelection::kAlwaysUp:
        return 1;
      case TSelection::kNotComputed:
      case TSelection::kNeverRises:
        return 0;
      case TSelection::kRisesAndSets:
        return rise <= fWindowEndJD && set >= fWindowStartJD ? 1 : -1;
      case TSelection::kNoSet:
        return rise <= fWindowEndJD ? 1 : -1;
      case TSelection::kNoRise:
        return set >= fWindowStartJD ? 1 : -1;
    }
    return -1;
  };
  // The events found near the window's start may belong to an earlier pass, so an undecided answer
  // is retried from its end. For a window of 100.0 to 100.5, a pass from 99.2 to 99.8 is
  // undecided; one from 100.2 to 100.8, found at the end, passes.
  int answer = upAt(fWindowStartJD);
  if (answer < 0) answer = upAt(fWindowEndJD);
  clock->SetJulianDate(saved);
  return answer > 0;
}

namespace {

TSituation* gCalculatingSituation = nullptr;
thread_local TSituation* tThreadCalculatingSituation = nullptr;

}  // namespace

void TSearchQuery::SetThreadCalculatingSituation(TSituation* situation) { tThreadCalculatingSituation = situation; }

TSituation* TSearchQuery::GetCalculatingSituation() {
  if (tThreadCalculatingSituation != nullptr) return tThreadCalculatingSituation;
  // A failed attempt leaves the pointer null, so the next call tries again.
  if (gCalculatingSituation == nullptr) gCalculatingSituation = TSelectionSkyServices::Get().NewCalculatingSituation();
  return gCalculatingSituation;
}

void TSearchQuery::DisposeCalculatingSituation() {
  // Only the shared situation goes; those installed by threads stay with whoever made them.
  TSelectionSkyServices::Get().DeleteSituation(gCalculatingSituation);
  gCalculatingSituation = nullptr;
}
