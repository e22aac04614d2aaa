// The find operations of the Hipparcos/Tycho data interface: by proper name and criteria
// over the named stars, and by catalogue name: Hipparcos numbers ("HIP 32349"), Tycho
// numbers ("TYC 4800-1234-1", also written as guide-star region numbers "GSC 4800-1234"),
// Bayer designations ("alpha CMa", "Alp CMa", "α CMa") and Flamsteed designations
// ("9 CMa").
//
// What is typed and what the finder files and auxiliary records hold is outside input:
// a number is read only from digits, every record number is checked against its file or
// chunk before anything is read there.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VPoint.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THTStarsDI.h"
#include "layers/stars/THipparcosFinderHelper.h"
#include "layers/stars/THubbleFinderHelper.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/TStarOptions.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "selection/TSearchQuery.h"

namespace {

constexpr SInt16 kCataloguePrefixes = 10065;
constexpr SInt16 kHipparcosPrefixItem = 1;
constexpr SInt16 kTychoPrefixItem = 2;
constexpr SInt16 kCatalogueSeparators = 10060;
constexpr SInt16 kGuideStarPrefixItem = 1;
constexpr SInt16 kConstellationNames = 10056;
constexpr SInt16 kLetterNames = 10051;
constexpr SInt16 kTranslationContexts = 10107;
constexpr SInt16 kStarNameContextItem = 54;
constexpr long kSpinEvery = 100;
constexpr int kConstellations = 88;
constexpr int kConstellationBase = 99;
constexpr std::size_t kMaxNumberDigits = 9;

std::string Bytes(LStr255 const& text) {
  return ToStdString(text);
}

LStr255 ToStr(std::string const& s) {
  LStr255 out;
  out.Assign(s.substr(0, 255).c_str());
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string const& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool StartsWith(std::string const& text, std::string const& prefix) {
  return !prefix.empty() && text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool AllDigits(std::string const& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first run of digits of the text and where it lies; false without one, or when it is
// too long to be a catalogue number.
bool FirstNumber(std::string const& s, long& value, std::size_t& at, std::size_t& length) {
  at = s.find_first_of("0123456789");
  if (at == std::string::npos) return false;
  length = s.find_first_not_of("0123456789", at);
  length = (length == std::string::npos ? s.size() : length) - at;
  if (length > kMaxNumberDigits) return false;
  value = std::stol(s.substr(at, length));
  return true;
}

// The tab-delimited fields of an auxiliary text: proper name, Bayer, Flamsteed,
// constellation character (0 for none).
struct NameFields {
  std::string proper, bayer, flamsteed;
  int constellation = 0;
};

NameFields FieldsOf(LStr255 const& text) {
  NameFields fields;
  std::string* targets[] = {&fields.proper, &fields.bayer, &fields.flamsteed};
  int field = 0;
  for (long i = 1; i <= text.Length(); ++i) {
    const char c = static_cast<char>(text[i]);
    if (c == '\t') {
      if (++field > 3) break;
      continue;
    }
    if (field < 3)
      targets[field]->push_back(c);
    else if (fields.constellation == 0)
      fields.constellation = static_cast<unsigned char>(c);
  }
  return fields;
}

// The letter names as typed in other forms: the Greek letters themselves (UTF-8) and the
// three-letter abbreviations of the catalogues ("Alp", "Bet", ...), each turned into the
// letter's name (string list 10051) so that the name parser finds it.
constexpr char const* kAbbreviations[24] = {"ALP", "BET", "GAM", "DEL", "EPS", "ZET", "ETA", "THE",
                                            "IOT", "KAP", "LAM", "MU",  "NU",  "XI",  "OMI", "PI",
                                            "RHO", "SIG", "TAU", "UPS", "PHI", "CHI", "PSI", "OME"};

std::string SpellLetters(std::string text) {
  // UTF-8 Greek small letters alpha to omega: U+03B1-U+03C9, final sigma U+03C2 as sigma.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(text[i]);
    const unsigned char b = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const unsigned code = (a == 0xCE || a == 0xCF) && (b & 0xC0) == 0x80 ? ((a & 0x1F) << 6) | (b & 0x3F) : 0;
    if (code >= 0x3B1 && code <= 0x3C9) {
      int letter = static_cast<int>(code - 0x3B1);  // 0 alpha
      if (code == 0x3C2) letter = 17;               // final sigma
      else if (code > 0x3C2) letter -= 1;           // the letters after the final sigma
      out += Bytes(LStr255(kLetterNames, static_cast<SInt16>(letter + 1)));
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  text = out;
  // Abbreviations as whole words at the start of the text, a digit (a component) allowed
  // after them.
  const std::string upper = Upper(text);
  for (int i = 0; i < 24; ++i) {
    const std::string abbreviation = kAbbreviations[i];
    if (!StartsWith(upper, abbreviation)) continue;
    const std::size_t end = abbreviation.size();
    if (end < upper.size() && upper[end] != ' ' && !std::isdigit(static_cast<unsigned char>(upper[end]))) continue;
    const std::string name = Bytes(LStr255(kLetterNames, static_cast<SInt16>(i + 1)));
    if (StartsWith(upper, Upper(name))) break;  // already the full name
    return name + text.substr(end);
  }
  return text;
}

// The J2000 direction of a position designation ("J230115.1+201759": right ascension in
// hours, minutes and seconds to the tenth, the declination's sign, degrees, arcminutes and
// arcseconds; blanks ignored), and the designation without blanks in upper case; false for
// any other text.
bool PositionDesignation(std::string const& typed, TCartesian& direction, std::string& designation) {
  designation.clear();
  for (char c : typed)
    if (c != ' ') designation += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (designation.size() != 16 || designation[0] != 'J' || designation[7] != '.' ||
      (designation[9] != '+' && designation[9] != '-'))
    return false;
  for (std::size_t i : {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15})
    if (!std::isdigit(static_cast<unsigned char>(designation[i]))) return false;
  auto number = [&](std::size_t at, std::size_t count) { return std::stod(designation.substr(at, count)); };
  const double hours = number(1, 2) + number(3, 2) / 60.0 + number(5, 4) / 3600.0;
  const double degrees = number(10, 2) + number(12, 2) / 60.0 + number(14, 2) / 3600.0;
  if (hours >= 24.0 || degrees > 90.0) return false;
  const double ra = hours * 15.0 * kRadiansPerDegree;
  const double dec = (designation[9] == '-' ? -degrees : degrees) * kRadiansPerDegree;
  direction = TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  return true;
}

}  // namespace

// ---------------------------------------------------------------- reaching records

TChunkerBase* THTStarsDI::FinderChunker() {
  if (!fFinderChunker) {
    LookupTables tables;
    GetLookupTables(&tables);
    fFinderChunker = std::make_unique<TChunker>(kJ2000Coordinates, GetNumberOfRAChunks(), GetNumberOfStrips(), &tables,
                                                this);
  }
  return fFinderChunker.get();
}

bool THTStarsDI::RecordOfAuxHead(AuxillaryRecord2 const& head, THTStar& out) {
  const long ra = head.fRAChunk;
  const long strip = head.fStrip;
  if (strip < 0 || strip >= GetNumberOfStrips() || ra < 0 || ra >= GetNumberOfRAChunks()) return false;
  long offset = 0, length = 0;
  short magnitude = 0;
  GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
  const long at = head.fOffset;
  if (at < 0 || at % kRecordLength != 0 || at + kRecordLength > length) return false;
  char* base = LoadMetaChunk(WhichMetaChunk(ra, strip), nullptr);
  if (base == nullptr) return false;
  std::memcpy(&out, base + offset + at, kRecordLength);
  return true;
}

bool THTStarsDI::AppendFound(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation) {
  if (static_cast<long>(results->size()) >= query.fMaxResults) return false;
  THTStar const& star = THTStar::At(fFoundRecord.data());
  std::unique_ptr<THTSelection> selection(static_cast<THTSelection*>(CreateSelection(star)));
  if (!query.GetDoObjectTypesMatch(selection->GetObjectTypeID())) return true;
  if (!query.GetDoCriteriaMatch(selection.get(), situation)) return true;
  LStr255 name;
  selection->GetCatalogName(name);
  if (name.Length() > 0) selection->SetName(static_cast<ConstStringPtr>(name));
  results->push_back(selection.release());
  return static_cast<long>(results->size()) < query.fMaxResults;
}

// ---------------------------------------------------------------- by criteria

void THTStarsDI::SearchFor(TStarLayer*, TSearchQuery const& query, std::vector<TSelection*>* results,
                           TSituation* situation) {
  if (results == nullptr || static_cast<long>(results->size()) >= query.fMaxResults || !fAuxillaryData) return;
  fFound = false;
  fAuxillaryData->ResetToStart();
  if (fAuxillaryData->LoadAuxillaryData() != 0) return;
  const bool byName = query.fQueryString.Length() > 0;
  const LStr255 context(kTranslationContexts, kStarNameContextItem);
  LStr255 text;
  AuxillaryRecord2 head;
  for (long n = 0; !fAuxillaryData->IsFinished(); ++n) {
    if (n % kSpinEvery == 0) query.SpinChasingArrows();
    if (fAuxillaryData->NextRecord(text, head) != 0) break;
    if (text.Length() == 0) continue;
    if (byName) {
      const NameFields fields = FieldsOf(text);
      if (fields.proper.empty()) continue;
      LStr255 name = ToStr(fields.proper);
      if (gUniversalTranslator != nullptr) {
        const LStr255 untranslated(name);
        gUniversalTranslator->TranslateName(context, untranslated, name);
      }
      if (!query.IsNameMatchesCriteria(ToStr(Upper(Bytes(name))))) continue;
    }
    THTStar& star = THTStar::At(fFoundRecord.data());
    if (!RecordOfAuxHead(head, star)) continue;
    std::unique_ptr<THTSelection> selection(new THTSelection(star, text));
    if (!query.GetDoObjectTypesMatch(selection->GetObjectTypeID())) continue;
    if (!query.GetDoCriteriaMatch(selection.get(), situation)) continue;
    results->push_back(selection.release());
    if (static_cast<long>(results->size()) >= query.fMaxResults) return;
  }
}

// ---------------------------------------------------------------- by catalogue name

void THTStarsDI::SearchForCatalogue(TStarLayer*, TSearchQuery const& query, std::vector<TSelection*>* results,
                                    TSituation* situation) {
  if (results == nullptr || static_cast<long>(results->size()) >= query.fMaxResults ||
      query.fQueryStringAsTyped.Length() == 0)
    return;
  SearchForHipTyc(query, results, situation);
  if (static_cast<long>(results->size()) < query.fMaxResults) SearchForBayerFlamsteed(query, results, situation);
}

void THTStarsDI::FindHTInChunk(void* records, long length, TChunkedLayer*) {
  auto* bytes = static_cast<unsigned char*>(records);
  LStr255 aux;
  for (long at = 0; at + kRecordLength <= length; at += kRecordLength) {
    THTStar const& star = THTStar::At(bytes + at);
    star.GetAuxillaryRecord(aux, fAuxillaryData.get());
    long hip = 0, tyc1 = 0, tyc2 = 0, tyc3 = 0;
    star.GetCatalogueNumbers(aux, hip, tyc1, tyc2, tyc3);
    fFound = hip == fSearchHIP;
    if (fFound) {
      std::memcpy(fFoundRecord.data(), bytes + at, kRecordLength);
      if (fFinderChunker) fFinderChunker->ClearAllChunks();
      return;
    }
  }
}

void THTStarsDI::FindTYCInChunk(void* records, long length, TChunkedLayer*) {
  if (fFound) return;  // a match already ended the walk
  auto* bytes = static_cast<unsigned char*>(records);
  LStr255 aux;
  for (long at = 0; at + kRecordLength <= length; at += kRecordLength) {
    THTStar const& star = THTStar::At(bytes + at);
    star.GetAuxillaryRecord(aux, fAuxillaryData.get());
    long hip = 0, tyc1 = 0, tyc2 = 0, tyc3 = 0;
    star.GetCatalogueNumbers(aux, hip, tyc1, tyc2, tyc3);
    if (tyc1 == fSearchTYC1 && tyc2 == fSearchTYC2) {
      fFound = tyc3 == fSearchTYC3;
      if (fFound) {
        std::memcpy(fFoundRecord.data(), bytes + at, kRecordLength);
        if (fFinderChunker) fFinderChunker->ClearAllChunks();
        return;
      }
    } else {
      fFound = false;
    }
  }
}

void THTStarsDI::FindPositionInChunk(void* records, long length, TChunkedLayer*) {
  if (fFound) return;  // a match already ended the walk
  auto* bytes = static_cast<unsigned char*>(records);
  LStr255 aux, designation;
  for (long at = 0; at + kRecordLength <= length; at += kRecordLength) {
    THTStar const& star = THTStar::At(bytes + at);
    star.GetAuxillaryRecord(aux, fAuxillaryData.get());
    star.GetCatalogueDesignation(aux, designation);
    if (Bytes(designation) != fSearchDesignation) continue;
    fFound = true;
    std::memcpy(fFoundRecord.data(), bytes + at, kRecordLength);
    if (fFinderChunker) fFinderChunker->ClearAllChunks();
    return;
  }
}

void THTStarsDI::SearchForHipTyc(TSearchQuery const& query, std::vector<TSelection*>* results,
                                 TSituation* situation) {
  const std::string typed = Trim(Bytes(query.fQueryStringAsTyped));
  const std::string hipPrefix = Bytes(LStr255(kCataloguePrefixes, kHipparcosPrefixItem));
  const std::string tycPrefix = Bytes(LStr255(kCataloguePrefixes, kTychoPrefixItem));
  const std::string gscPrefix = Bytes(LStr255(kCatalogueSeparators, kGuideStarPrefixItem));
  const std::string upper = Upper(typed);

  // Hipparcos: "HIP n", or a bare number, which names its one Hipparcos star.
  const bool hip = StartsWith(upper, Upper(hipPrefix));
  if (hip || AllDigits(typed)) {
    const std::string digits = hip ? Trim(typed.substr(hipPrefix.size())) : typed;
    if (!AllDigits(digits) || digits.size() > kMaxNumberDigits) return;
    const long n = std::stol(digits);
    if (n == 0) return;
    std::vector<long> candidates;
    const UInt8 mode = hip ? query.fQueryMode : kSearchEquals;
    THipparcosFinderHelper::GetAllHipNumbersForCriteria(
        n, mode, candidates, query.fMaxResults - static_cast<long>(results->size()));
    for (long candidate : candidates) {
      fFound = false;
      fSearchHIP = candidate;
      TCartesian direction;
      double distance = 0.0;
      if (!THipparcosFinderHelper::GetLocationFromHIP(candidate, direction, distance)) continue;
      VPoint chunk;
      FinderChunker()->XYZ2PickerPoint(direction, chunk);
      long offset = 0, length = 0;
      short magnitude = 0;
      if (chunk.v < 0 || chunk.v >= GetNumberOfStrips()) continue;
      const long ra = chunk.v == 0 || chunk.v == GetNumberOfStrips() - 1 ? 0 : chunk.h % GetNumberOfRAChunks();
      GetChunkInfo(ra, chunk.v, nullptr, offset, length, magnitude);
      char* base = LoadMetaChunk(WhichMetaChunk(ra, chunk.v), nullptr);
      if (base == nullptr || length <= 0) continue;
      FindHTInChunk(base + offset, length, nullptr);
      if (fFound && !AppendFound(query, results, situation)) return;
    }
    return;
  }

  // A star with neither number, by its position: the chunks within a few arcseconds of it
  // (the designation's parts are truncated, so the star lies up to 1.5 arcseconds past it).
  TCartesian position;
  if (PositionDesignation(typed, position, fSearchDesignation)) {
    const double dec = std::asin(std::clamp(position.z, -1.0, 1.0));
    double ra = std::atan2(position.y, position.x);
    if (ra < 0.0) ra += 2.0 * M_PI;
    const double margin = 10.0 / 3600.0 * kRadiansPerDegree;
    const double raMargin = std::cos(dec) > margin ? std::min(margin / std::cos(dec), M_PI) : M_PI;
    fFound = false;
    TChunkerBase* chunker = FinderChunker();
    chunker->ClearAllChunks();
    chunker->SelectRectangleOfChunks(std::min(dec + margin, M_PI / 2), std::max(dec - margin, -M_PI / 2),
                                     std::max(ra - raMargin, 0.0), std::min(ra + raMargin, 2.0 * M_PI));
    TraverseChunks(nullptr, chunker, static_cast<ChunkAction>(&THTStarsDI::FindPositionInChunk), this);
    if (fFound) AppendFound(query, results, situation);
    return;
  }

  // Tycho: "TYC a-b-c" or "GSC a-b".
  std::string rest;
  if (StartsWith(upper, Upper(tycPrefix)))
    rest = typed.substr(tycPrefix.size());
  else if (StartsWith(upper, Upper(gscPrefix)))
    rest = typed.substr(gscPrefix.size());
  else
    return;
  long region = 0, number = 0, component = 1;
  if (!THubbleFinderHelper::GetHubbleNumbersFromString(ToStr(rest), region, number, component)) return;
  double top = 0.0, bottom = 0.0, first = 0.0, last = 0.0;
  if (!THubbleFinderHelper::GetBoundsOfHubbleRegion(region, top, bottom, first, last)) return;
  fFound = false;
  fSearchTYC1 = region;
  fSearchTYC2 = number;
  fSearchTYC3 = component;
  TChunkerBase* chunker = FinderChunker();
  chunker->ClearAllChunks();
  chunker->SelectRectangleOfChunks(top, bottom, first, last);
  TraverseChunks(nullptr, chunker, static_cast<ChunkAction>(&THTStarsDI::FindTYCInChunk), this);
  if (fFound) AppendFound(query, results, situation);
}

void THTStarsDI::SearchForBayerFlamsteed(TSearchQuery const& query, std::vector<TSelection*>* results,
                                         TSituation* situation) {
  if (!fAuxillaryData) return;
  LStr255 text = ToStr(SpellLetters(Trim(Bytes(query.fQueryStringAsTyped))));
  LStr255 greek;
  short constellation = 0;
  ParseStringForSearch(text, greek, constellation);
  std::string rest = Bytes(text);
  const std::string letter = Bytes(greek);

  std::string flamsteedNumber;
  long value = 0;
  std::size_t at = 0, length = 0;
  const bool hasNumber = FirstNumber(rest, value, at, length);
  if (hasNumber) {
    // Digits written straight after letters ("M31", "NGC224") are another catalogue's
    // designation, never a Flamsteed number, which stands apart from its constellation.
    if (letter.empty() && at > 0 && std::isalpha(static_cast<unsigned char>(rest[at - 1]))) return;
    flamsteedNumber = rest.substr(at, length);
    rest = Trim(rest.erase(at, length));
    // A single letter beside a number ("M 31") is a catalogue's designation too; a
    // constellation is named by two letters or more.
    if (letter.empty() && constellation == 0 && rest.size() == 1) return;
  } else if (rest.find_first_of("0123456789") != std::string::npos) {
    return;  // a number too long for any catalogue
  }
  // Which constellations the rest of the text names in the query's mode, worked out once
  // rather than for every name record.
  const LStr255 restMatch = ToStr(Upper(rest));
  std::array<bool, kConstellations + 1> namedByRest{};
  bool anyConstellationName = false;
  for (int i = 1; i <= kConstellations && !rest.empty(); ++i) {
    namedByRest[static_cast<std::size_t>(i)] = TSearchQuery::Matches(
        restMatch, ToStr(Upper(Bytes(LStr255(kConstellationNames, static_cast<SInt16>(i))))), query.fQueryMode,
        nullptr, false);
    anyConstellationName = anyConstellationName || namedByRest[static_cast<std::size_t>(i)];
  }

  if (letter.empty() && constellation == 0 && !hasNumber && !anyConstellationName) return;
  // A number with words beside it that name no constellation can match no star.
  if (letter.empty() && constellation == 0 && hasNumber && !rest.empty() && !anyConstellationName) return;
  if (fAuxillaryData->LoadAuxillaryData() != 0) return;
  fFound = false;
  fAuxillaryData->ResetToStart();
  LStr255 aux;
  AuxillaryRecord2 head;
  std::string letterLower = letter;
  for (char& c : letterLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  for (long n = 0; !fAuxillaryData->IsFinished(); ++n) {
    if (n % kSpinEvery == 0) query.SpinChasingArrows();
    if (fAuxillaryData->NextRecord(aux, head) != 0) break;
    if (aux.Length() == 0) continue;
    const NameFields fields = FieldsOf(aux);
    const bool bayer = !letter.empty() && !fields.bayer.empty() && StartsWith(fields.bayer, letterLower);
    const bool flam = hasNumber && letter.empty() && Upper(fields.flamsteed) == flamsteedNumber;
    bool cons;
    if (constellation != 0) {
      cons = fields.constellation == constellation;
    } else {
      const int index = fields.constellation - kConstellationBase;
      cons = index >= 1 && index <= kConstellations && namedByRest[static_cast<std::size_t>(index)];
    }
    bool candidate;
    if (!letter.empty())
      candidate = bayer && (constellation == 0 || cons);
    else if (constellation != 0)
      candidate = cons && (!hasNumber || flam);
    else if (hasNumber)
      candidate = flam && (rest.empty() || cons);
    else
      candidate = anyConstellationName && cons;
    if (!candidate) continue;

    THTStar& star = THTStar::At(fFoundRecord.data());
    if (!RecordOfAuxHead(head, star)) continue;
    std::unique_ptr<THTSelection> selection(new THTSelection(star, aux));
    if (!query.GetDoObjectTypesMatch(selection->GetObjectTypeID())) continue;
    if (!query.GetDoCriteriaMatch(selection.get(), situation)) continue;
    LStr255 name;
    if (flam) {
      selection->GetFormattedName(name, TStarOptions::kFlamsteedName, situation);
    } else {
      selection->GetFormattedName(name, TStarOptions::kBayerName, situation);
      // A letter and a constellation were both recognised and checked above, whatever
      // spelling of them was typed; otherwise the star's name must match what was typed.
      if (letter.empty() || constellation == 0) {
        LStr255 check = name;
        if (letter.empty()) selection->GetUserFormattedName(check, situation, true);
        if (!query.IsNameMatchesCriteria(ToStr(Upper(Bytes(check))))) continue;
      }
    }
    if (name.Length() > 0) selection->SetName(static_cast<ConstStringPtr>(name));
    results->push_back(selection.release());
    if (static_cast<long>(results->size()) >= query.fMaxResults) return;
  }
}
