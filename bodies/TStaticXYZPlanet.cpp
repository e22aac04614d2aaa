/*
 * Builds a space mission's description from text files of key=value lines and position samples,
 * and answers queries about its times, segments, colours and events. The constructor sets
 * defaults, parses either a definition file that names trajectory files or a single trajectory
 * file, takes the start and end from the samples, and only then settles the model times, which
 * depend on them. The segments share one sample array, fSamples, and each records its index range
 * there. Positions are converted from kilometres to AU, and Julian dates to the centuries that
 * TimeOfJulianDate returns.
 */
#include "bodies/TStaticXYZPlanet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bodies/PlanetColours.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "time/TTime.h"

namespace {

constexpr double kMissionRadius = 3.342293562027897e-11;  // AU: 5 m
constexpr double kMissionMass = 1.0055304172951232e-28;   // solar masses: 200 kg
constexpr SInt16 kMissionMagnitude = 2650;
constexpr SInt16 kMissionSecondMagnitude = 26;
constexpr double kRadiansPerDegreeXYZ = 0.017453292519943295;
constexpr double kKilometresToAU = 6.68458712405579e-9;
constexpr int kLineBuffer = 256;  // a line longer than 255 bytes arrives in pieces

std::string Lowercase(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads lines of at most 255 bytes, skipping comments and blank lines, into `handle`.
template <typename Handle>
void ForEachLine(const char* path, Handle handle) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return;
  char line[kLineBuffer];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    // Looks at the first character only, so a # after leading blanks still reaches handle.
    if (line[0] == '#' || line[0] == '\n' || line[0] == '\r' || line[0] == '\0') continue;
    handle(line);
  }
  std::fclose(file);
}

// The trajectory's ends are not known until the samples are read, so the two words become markers
// here and ResolveModelTimes puts in the real times.
double StartOrEnd(const std::string& value) {
  if (value == "start") return kTrajectoryStartMarker;
  if (value == "end") return kTrajectoryEndMarker;
  return TStaticXYZPlanet::TimeOfJulianDate(std::atof(value.c_str()));
}

// Splits at any of the separators, dropping empty tokens.
std::vector<std::string> Tokens(const std::string& text, const char* separators) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(separators, at);
    if (start == std::string::npos) break;
    const size_t end = text.find_first_of(separators, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    at = end == std::string::npos ? text.size() : end;
  }
  return out;
}

}  // namespace

// The dates in the files are converted here, so samples, events, model times and the launch time
// can be compared with one another.
double TStaticXYZPlanet::TimeOfJulianDate(double jd) {
  TTime time;
  time.SetJulianDate(jd);
  return time.GetDynamicDecimalCenturies();
}

TStaticXYZPlanet::TStaticXYZPlanet(const char* path, LStr255 name, bool multiFile) : TStaticPlanet(0, 0) {
  // The parent starts as the Sun, but a coordinateReferencePlanet line may replace it during the
  // parsing below.
  SetIDs(NewPlanetID(GetRootPlanet()), kSunID);
  SetTranslatedName(name);
  SetEnglishName(name);
  SetPlanetType(kSpaceMissionType);
  fColour = kDefaultSpaceMissionColour;
  fOrbitColour = kDefaultSpaceMissionOrbitColour;
  fChartOrbitColour = kDefaultSpaceMissionOrbitColourChart;
  fRadius = kMissionRadius;
  fMass = kMissionMass;
  fMagnitude = kMissionMagnitude;
  fMeanMagnitude = kMissionSecondMagnitude;
  fPoleDec = M_PI / 2.0;
  fPoleRA = fPoleRARate = fPoleDecRate = fPrimeMeridian = fRotationRate = fOblateness = fMinLightTime = 0.0;
  fUpdateInterval = 100000.0;
  fFromCatalogue = true;
  fNeedsSaving = fHidden = fMarkedForDeletion = false;

  if (path != nullptr) {
    if (multiFile)
      ParseMultiFilePlanetDefinition(path);
    else
      ParseSingleFilePlanetDefinition(path, 1);
  }
  // Takes the first and last samples in reading order, without sorting or searching. The span is
  // right only if the samples ascend in time, across the trajectory files as well as within each.
  if (!fSamples.empty()) {
    fStartTime = fSamples.front().fTime;
    fEndTime = fSamples.back().fTime;
  }
  ResolveModelTimes();
  // Set last, because loading a single model in ResolveModelTimes may change fRadius.
  fFamilyExtent = fRadius;
}

TStaticXYZPlanet::~TStaticXYZPlanet() = default;

TDynamicPlanet* TStaticXYZPlanet::CreateDynamic(TSituation* situation) {
  return new TDynamicXYZPlanet(this, GetPlanetID(), GetParentID(), situation);
}

void TStaticXYZPlanet::ResolveModelTimes() {
  if (fModelDefinitions.size() == 1) {
    // A single model stands for the craft over the whole trajectory, as definition 1.
    TModelDefinition& only = fModelDefinitions[1];
    // A line such as modelOrientation can create the definition without naming a model; the
    // craft's English name then serves as the model's name.
    if (only.fModelName.empty()) {
      const LStr255 english = GetEnglishName();
      only.fModelName.assign(reinterpret_cast<const char*>(english.ConstTextPtr()), english.Length());
    }
    only.fStartTime = fStartTime;
    only.fEndTime = fEndTime;
    // The model's radius is the craft's from the start.
    Load3DSModelByDefinition(only, true);
    return;
  }
  const TModelDefinition* previous = nullptr;
  for (auto& [number, definition] : fModelDefinitions) {
    // Times are in centuries, so these limits lie 100,000 years from the epoch. A value beyond
    // them is taken for a marker and replaced by the trajectory's start or end.
    for (double* t : {&definition.fStartTime, &definition.fEndTime}) {
      if (*t < -1000.0) *t = fStartTime;
      else if (*t > 1000.0) *t = fEndTime;
    }
    // A model without a start of its own begins where the one before it ends (the first
    // one at the trajectory's start).
    if (!definition.fStartTimeGiven && number != 0)
      definition.fStartTime = previous != nullptr ? previous->fEndTime : fStartTime;
    // Set after this definition's times are settled, so the next model takes over a resolved end
    // time and not a marker.
    previous = &definition;
  }
}

// ---- the parser

void TStaticXYZPlanet::ParseMultiFilePlanetDefinition(const char* path) {
  // The path needs a slash, otherwise nothing is read. The folder keeps its final slash, /a/b/ for
  // /a/b/def.txt, so that trajectoryFile values can be appended directly.
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return;
  fDefinitionFolder.assign(path, size_t(slash - path + 1));
  ForEachLine(path, [this](char* line) { ParseNonOrbitData(line); });
}

void TStaticXYZPlanet::ParseSingleFilePlanetDefinition(const char* path, std::uint32_t segment) {
  TXYZOrbitSegment record;
  const char* slash = std::strrchr(path, '/');
  const char* dot = std::strrchr(path, '.');
  // The segment is named after the file without folder and extension: /a/leg1.txt gives leg1. The
  // slash has to come before the dot, or a dot in a folder's name would be taken for the
  // extension.
  if (slash != nullptr && dot != nullptr && slash < dot) record.fName.assign(slash + 1, size_t(dot - slash - 1));

  // A file that cannot be opened returns here and so gets no entry in fOrbitSegments, unlike a
  // readable file without samples, which gets an empty one.
  std::FILE* probe = std::fopen(path, "r");
  if (probe == nullptr) return;
  std::fclose(probe);
  // A file that names itself, or names a file that names it back, is not read again while
  // it is being read: it would be read until the stack ran out.
  std::error_code error;
  std::string key = std::filesystem::weakly_canonical(path, error).string();
  if (error) key = path;
  if (std::find(fFilesBeingRead.begin(), fFilesBeingRead.end(), key) != fFilesBeingRead.end()) return;
  fFilesBeingRead.push_back(key);
  // The destructor takes the entry off on every way out, exceptions included, so the same file can
  // be read again later for another segment.
  struct Done {
    std::vector<std::string>& files;
    ~Done() { files.pop_back(); }
  } done{fFilesBeingRead};
  bool first = true;
  ForEachLine(path, [&](char* line) {
    if (ParseNonOrbitData(line)) return;
    const std::vector<std::string> tokens = Tokens(line, " \t\r\n");
    if (tokens.empty()) return;
    // atof gives 0 for a token that does not begin with a number, which is how text lines are told
    // from samples. A sample line holds the date, then x, y and z.
    const double jd = std::atof(tokens[0].c_str());
    if (jd == 0.0) return;  // headers and other text
    if (tokens.size() < 4) return;
    // z may be followed by a comment.
    const std::vector<std::string> z = Tokens(tokens[3], "#\r\n");
    // A token such as 12.5#note splits into 12.5 and note, and the first part is z. For #note the
    // split would give note as z, so the leading # is tested separately and the line dropped.
    if (z.empty() || tokens[3][0] == '#') return;
    TSpacetimeValue sample;
    sample.fTime = TimeOfJulianDate(jd);
    sample.fX = std::atof(tokens[1].c_str()) * kKilometresToAU;
    sample.fY = std::atof(tokens[2].c_str()) * kKilometresToAU;
    sample.fZ = std::atof(z[0].c_str()) * kKilometresToAU;
    fSamples.push_back(sample);
    if (first) {
      // Samples of earlier files stay in front: after 500 of them this file's first index is 500.
      record.fFirstIndex = std::uint32_t(fSamples.size() - 1);
      first = false;
    }
  });
  // A file without samples leaves an empty segment after the last sample read before it.
  if (first) record.fFirstIndex = std::uint32_t(fSamples.size());
  // A file without samples, read after 500 others, gets first 500 and last 499, so a first index
  // above the last means an empty segment. When nothing has been sampled at all, both are 0.
  record.fLastIndex = fSamples.empty() ? 0 : std::uint32_t(fSamples.size() - 1);
  fOrbitSegments[segment] = record;
}

// The key is matched as a prefix and may be followed by a number: modelName2=x gives number 2 and
// value x, while modelName=x gives number 1. The value begins right after the first equals sign
// and keeps leading blanks, so "= start" does not yield the word start. White space at the end,
// line break included, is removed.
bool TStaticXYZPlanet::ParseLineForValue(const char* line, const char* key, std::string& value,
                                         std::uint32_t* number) {
  if (line == nullptr || key == nullptr) return false;
  const size_t keyLength = std::strlen(key);
  if (std::strncmp(line, key, keyLength) != 0) return false;
  if (number != nullptr) {
    std::uint32_t n = 0;
    const char* p = line + keyLength;
    bool digits = false;
    // The limit stops n at 999,999,999 at most, so it cannot overflow 32 bits.
    while (std::isdigit(static_cast<unsigned char>(*p)) && n < 100000000u) {
      n = n * 10 + std::uint32_t(*p - '0');
      ++p;
      digits = true;
    }
    *number = digits ? n : 1;
  }
  const char* equals = std::strchr(line, '=');
  if (equals == nullptr) return false;
  value.assign(equals + 1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
  return true;
}

// Returns true once a key is recognised, even if its value turns out unusable. On false the
// single-file parser tries the line as a sample, and the multi-file parser ignores it. Keys match
// as prefixes, so a new key that begins with an existing one, say eventColor beside event, has to
// be tested before it.
bool TStaticXYZPlanet::ParseNonOrbitData(char* line) {
  std::string value;
  std::uint32_t number = 1;
  if (ParseLineForValue(line, "trajectoryFile", value, &number)) {
    ParseSingleFilePlanetDefinition((fDefinitionFolder + value).c_str(), number);
  } else if (ParseLineForValue(line, "lifetime", value, nullptr)) {
    fInfiniteLifetime = value == "infinite";
  } else if (ParseLineForValue(line, "coordinateReferencePlanet", value, nullptr)) {
    ParseCoordinateReferencePlanet(value);
  } else if (ParseLineForValue(line, "preLaunchPlanet", value, nullptr)) {
    fPreLaunchPlanet = value;
  } else if (ParseLineForValue(line, "preLaunchCoords", value, nullptr)) {
    ParseLatLonValue(value, fPreLaunchCoords);
  } else if (ParseLineForValue(line, "postOrbitPlanet", value, nullptr)) {
    fPostOrbitPlanet = value;
  } else if (ParseLineForValue(line, "launchTime", value, nullptr)) {
    fLaunchTime = TimeOfJulianDate(std::atof(value.c_str()));
  } else if (ParseLineForValue(line, "orbitColor", value, nullptr)) {
    ParseOrbitColor(value);
  } else if (ParseLineForValue(line, "postOrbitCoords", value, nullptr)) {
    ParseLatLonValue(value, fPostOrbitCoords);
  } else if (ParseLineForValue(line, "modelName", value, &number)) {
    // Indexing creates the definition at the first line that mentions its number, so the model
    // keys of one number may come in any order.
    fModelDefinitions[std::int32_t(number)].fModelName = value;
  } else if (ParseLineForValue(line, "modelStartTime", value, &number)) {
    TModelDefinition& definition = fModelDefinitions[std::int32_t(number)];
    definition.fStartTimeGiven = true;
    definition.fStartTime = StartOrEnd(value);
  } else if (ParseLineForValue(line, "modelEndTime", value, &number)) {
    fModelDefinitions[std::int32_t(number)].fEndTime = StartOrEnd(value);
  } else if (ParseLineForValue(line, "modelOrientation", value, &number)) {
    ParseModelOrientation(value, fModelDefinitions[std::int32_t(number)]);
  } else if (ParseLineForValue(line, "event", value, nullptr)) {
    ParseEvent(value);
  } else {
    return false;
  }
  return true;
}

// Takes a value such as (1, 0.5, 0) 2451545.0, where the date after the closing bracket is the
// time from which the colour applies. Without a date the override is filed under time 0, and a
// second one for the same time changes the existing entry.
void TStaticXYZPlanet::ParseOrbitColor(const std::string& value) {
  double time = 0.0;
  const size_t close = value.find_first_of(")]}");
  if (close != std::string::npos) {
    const std::vector<std::string> rest = Tokens(value.substr(close + 1), ", \n");
    if (!rest.empty()) time = rest[0] == "start" ? kTrajectoryStartMarker : TimeOfJulianDate(std::atof(rest[0].c_str()));
  }
  const std::vector<std::string> parts = Tokens(value, "{}[](), \t");
  RGBColor& colour = fOrbitColorOverrides[time];  // inserted black when missing
  UInt16* channels[] = {&colour.red, &colour.green, &colour.blue};
  // Components the value does not give stay as they were (black for a new override).
  for (size_t k = 0; k < 3 && k < parts.size(); ++k) {
    // 0.5 gives 32767 and 1 gives 65535; 1.1 gives 72088, of which the low 16 bits are 6552.
    const double scaled = std::trunc(std::atof(parts[k].c_str()) * 65535.0);
    // The low 16 bits of the product: fractions outside 0 to 1 are not clamped.
    const long long whole = std::isfinite(scaled) && std::fabs(scaled) < 9e18 ? (long long)scaled : 0;
    *channels[k] = UInt16(std::uint64_t(whole) & 0xFFFFu);
  }
}

// Case does not matter, but geo has to follow the comma without a blank.
void TStaticXYZPlanet::ParseCoordinateReferencePlanet(std::string value) {
  value = Lowercase(value);
  const size_t comma = value.find(',');
  const std::string word = value.substr(0, comma);
  if (comma != std::string::npos && value.substr(comma + 1) == "geo") fGeoFrame = true;
  PlanetID parent = 0;
  if (word == "sun") {
    parent = kSunID;
  } else if (word == "earth") {
    parent = kEarthID;
    fPlanetCentric = true;
  } else if (word == "moon") {
    parent = kMoonID;
    fPlanetCentric = true;
  }
  // The craft keeps its identifier and only the parent changes. A word other than the three above
  // gives parent 0.
  SetIDs(GetPlanetID(), parent);
}

// A first word other than forward or backward is taken for a body's name: "Moon,up" gives code 5
// and, if the lookup finds it, the Moon as target.
void TStaticXYZPlanet::ParseModelOrientation(std::string value, TModelDefinition& definition) {
  definition.fOrientation = 0;
  const std::string lower = Lowercase(value);
  const size_t comma = lower.find(',');
  const std::string word = lower.substr(0, comma);
  const std::string qualifier = comma == std::string::npos ? std::string() : lower.substr(comma + 1);
  if (word == "forward") {
    definition.fOrientation = qualifier == "geo" ? 2 : 1;
  } else if (word == "backward") {
    definition.fOrientation = qualifier == "geo" ? 4 : 3;
  } else {
    definition.fOrientation = qualifier == "up" ? 5 : qualifier == "tangent" ? 7 : 6;
    // The lookup uses the name as written, not the lowercase copy. Names over 255 characters are
    // not looked up, and one that is not found leaves fTargetPlanet unchanged.
    const std::string asWritten = value.substr(0, value.find(','));
    if (TStaticPlanet* root = GetRootPlanet(); root != nullptr && asWritten.size() < 256) {
      if (TStaticPlanet* body = root->FindByNameEnglish(LStr255(asWritten.c_str()), true))
        definition.fTargetPlanet = body->GetPlanetID();
    }
  }
}

// Only the first comma separates, so the event's name may contain commas itself:
// "2451545.0,Launch, stage 1" is named "Launch, stage 1".
void TStaticXYZPlanet::ParseEvent(std::string value) {
  const size_t comma = value.find(',');
  if (comma == std::string::npos) return;
  const double jd = std::atof(value.substr(0, comma).c_str());
  // Written as a negated comparison so that NaN is refused together with zero, negative dates and
  // text.
  if (!(jd > 0.0)) return;
  // The time is the key, so a later line with the same date replaces the earlier event.
  fEvents[TimeOfJulianDate(jd)] = value.substr(comma + 1);
}

void TStaticXYZPlanet::ParseLatLonValue(std::string value, TPolar& out) {
  const std::vector<std::string> tokens = Tokens(value, " ,\t");
  if (tokens.size() > 0) out.theta = std::atof(tokens[0].c_str()) * kRadiansPerDegreeXYZ;
  if (tokens.size() > 1) out.phi = std::atof(tokens[1].c_str()) * kRadiansPerDegreeXYZ;
}

// ---- queries

bool TStaticXYZPlanet::IsTimeValid(double T) const {
  // Both ends of the span count as valid. NaN is tested for because it would pass the start
  // comparison; a NaN end fails the comparison below by itself.
  if (std::isnan(fStartTime) || std::isnan(T) || fStartTime > T) return false;
  return fEndTime >= T;
}

bool TStaticXYZPlanet::GetOrbitPointIndexExtents(std::uint32_t segment, std::uint32_t& first,
                                                 std::uint32_t& last) const {
  if (const auto found = fOrbitSegments.find(segment); found != fOrbitSegments.end()) {
    first = found->second.fFirstIndex;
    last = found->second.fLastIndex;
    return true;
  }
  // An unknown segment number stands for the whole trajectory, from the first sample of segment 1
  // to the last of segment n, n being the number of segments. This needs numbering from 1 without
  // gaps: with segments 1, 2 and 4, n is 3, which is not found, and the result is false.
  const auto one = fOrbitSegments.find(1);
  const auto n = fOrbitSegments.find(std::uint32_t(fOrbitSegments.size()));
  if (one == fOrbitSegments.end() || n == fOrbitSegments.end()) return false;
  first = one->second.fFirstIndex;
  last = n->second.fLastIndex;
  return true;
}

std::string TStaticXYZPlanet::GetOrbitSegmentName(std::uint32_t segment) const {
  const auto found = fOrbitSegments.find(segment);
  return found != fOrbitSegments.end() ? found->second.fName : std::string();
}

void TStaticXYZPlanet::GetOrbitSegmentName(std::uint32_t segment, LStr255& out) const {
  const std::string name = GetOrbitSegmentName(segment);
  // Stops at an embedded null character, and at 255 because the length is passed in one byte.
  const size_t length = std::min<size_t>(std::strlen(name.c_str()), 255);
  out.Assign(name.c_str(), UInt8(length));
}

// Returns 0 when no segment has the name; among equal names the first in the container's order
// wins.
std::uint32_t TStaticXYZPlanet::GetOrbitSegmentIndexFromName(const std::string& name) const {
  for (const auto& [number, segment] : fOrbitSegments)
    if (segment.fName == name) return number;
  return 0;
}

// Without overrides out is left untouched, so the caller has to put the default colour in it
// beforehand.
void TStaticXYZPlanet::GetOrbitColorOverride(double T, RGBColor& out) const {
  if (fOrbitColorOverrides.empty()) return;
  // A time before the first override still gets that override's colour. The early return also
  // ensures that upper_bound below is not the beginning, so std::prev has an element to step to.
  // With overrides at 0.1 and 0.2, T = 0.15 gives the first and T = 0.2 the second.
  if (fOrbitColorOverrides.size() == 1 || T < fOrbitColorOverrides.begin()->first) {
    out = fOrbitColorOverrides.begin()->second;
    return;
  }
  auto after = fOrbitColorOverrides.upper_bound(T);  // the first later than T
  out = std::prev(after)->second;
}

// An event exactly at T counts as the next one, so passing a returned eventTime back in finds the
// same event again; to move on, T has to be later.
bool TStaticXYZPlanet::GetNextEventAtTime(double T, std::string& name, double& eventTime) const {
  const auto found = fEvents.lower_bound(T);  // the earliest not earlier than T
  if (found == fEvents.end()) return false;
  name = found->second;
  eventTime = found->first;
  return true;
}

// Finds only events strictly before T, so passing the returned eventTime back in steps through
// them one by one until the result is false. Name and eventTime are then left as they were.
bool TStaticXYZPlanet::GetPreviousEventAtTime(double T, std::string& name, double& eventTime) const {
  auto found = fEvents.lower_bound(T);  // events before it are earlier than T
  if (found == fEvents.begin()) return false;
  --found;
  name = found->second;
  eventTime = found->first;
  return true;
}
