/*
 * Turns the text of a sectioned key=value file into moons on fixed Kepler orbits. ReadKeplerMoons
 * splits the text with ReadIniSections, keeps the sections that describe a complete moon and
 * copies the pole of the parent, found by name in the same text, into each record. NewKeplerMoon
 * later takes one such record, has ConvertToEquatorJ2000 re-express the orbit from the parent's
 * equator to the Earth's J2000.0 equator, and fills in a body with its elements, brightness and
 * rotation.
 */
#include "bodies/MoonElementsSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bodies/TStaticUserPlanet.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

struct Vector {
  double x, y, z;
};
Vector operator*(double f, const Vector& v) { return {f * v.x, f * v.y, f * v.z}; }
Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The direction of v; the x axis for a vector too short to have one (the node of an
// equator that is the Earth's own).
Vector Unit(const Vector& v) {
  const double length = std::sqrt(Dot(v, v));
  return length > 1e-12 ? (1.0 / length) * v : Vector{1.0, 0.0, 0.0};
}

Vector FromRADec(double raDegrees, double decDegrees) {
  const double a = raDegrees * kRadiansPerDegree, d = decDegrees * kRadiansPerDegree;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(start, end - start));
}

// The whole text has to be one finite number, with only white space allowed after it: "12 "
// passes, while "12 km", "inf" and an empty text fail. On failure value keeps what it held, so
// callers can preset a default.
bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(v)) return false;
  while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (*end != '\0') return false;
  value = v;
  return true;
}

UInt16 ColourComponent(double fraction) {
  // Clamping comes first so that a fraction outside 0 to 1 cannot wrap round in 16 bits; 0.75
  // gives 49151.
  return UInt16(std::lround(std::clamp(fraction, 0.0, 1.0) * 65535.0));
}

// "1., 0.9, 0.75"
bool ParseColour(const std::string& text, RGBColor& colour) {
  double parts[3];
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',', start);
    const std::string field = Trim(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!ParseNumber(field, parts[i])) return false;
    if (comma == std::string::npos && i < 2) return false;
    start = comma + 1;
  }
  // Written only once all three parts have parsed, so a bad text leaves the caller's colour as it
  // was. Anything after a third comma is ignored.
  colour = {ColourComponent(parts[0]), ColourComponent(parts[1]), ColourComponent(parts[2])};
  return true;
}

// The match is exact, case included, and the first section of that name wins. The result points
// into the vector and lasts only as long as it does.
const TIniSection* FindSectionByName(const std::vector<TIniSection>& sections, const std::string& bodyName) {
  for (const TIniSection& s : sections) {
    const std::string* name = s.Find("name");
    if (name != nullptr && *name == bodyName) return &s;
  }
  return nullptr;
}

}  // namespace

// Keys are compared without regard to case, and the first of several equal keys wins. The pointer
// refers to the section's own storage.
const std::string* TIniSection::Find(std::string_view key) const {
  const std::string wanted = Lower(key);
  for (const auto& [k, v] : fValues)
    if (Lower(k) == wanted) return &v;
  return nullptr;
}

bool TIniSection::GetNumber(std::string_view key, double& value) const {
  const std::string* text = Find(key);
  return text != nullptr && ParseNumber(*text, value);
}

std::vector<TIniSection> ReadIniSections(std::string_view text) {
  std::vector<TIniSection> sections;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(at, end - at));
    at = end + 1;
    // Comments are recognised only at the start of a line; a # or ; after a value stays part of
    // that value.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      sections.push_back({Trim(std::string_view(line).substr(1, line.size() - 2)), {}});
      continue;
    }
    const size_t equals = line.find('=');
    // A line without an equals sign, or one that comes before the first section heading, is
    // dropped silently.
    if (equals == std::string::npos || sections.empty()) continue;
    sections.back().fValues.emplace_back(Trim(std::string_view(line).substr(0, equals)),
                                         Trim(std::string_view(line).substr(equals + 1)));
  }
  return sections;
}

// Moons come back in the order of the text. A moon section that lacks data or has unusable values
// is left out and its name, or failing that its heading, is added to skipped when the caller
// passes a list.
std::vector<TKeplerMoon> ReadKeplerMoons(std::string_view text, std::vector<std::string>* skipped) {
  const std::vector<TIniSection> sections = ReadIniSections(text);
  std::vector<TKeplerMoon> moons;
  auto skip = [&](const TIniSection& s) {
    const std::string* name = s.Find("name");
    if (skipped != nullptr) skipped->push_back(name != nullptr ? *name : s.fName);
  };
  for (const TIniSection& s : sections) {
    const std::string* type = s.Find("type");
    // Sections of another type are passed over without being reported as skipped; they still serve
    // as parents below.
    if (type == nullptr || Lower(*type) != "moon") continue;
    TKeplerMoon moon;
    const std::string* name = s.Find("name");
    const std::string* parentName = s.Find("parent");
    if (name == nullptr || parentName == nullptr) {
      skip(s);
      continue;
    }
    moon.fName = *name;
    moon.fParentName = *parentName;
    const bool complete = s.GetNumber("orbit_SemiMajorAxis", moon.fSemiMajorAxisKm) &&
                          s.GetNumber("orbit_Eccentricity", moon.fEccentricity) &&
                          s.GetNumber("orbit_Inclination", moon.fInclination) &&
                          s.GetNumber("orbit_AscendingNode", moon.fAscendingNode) &&
                          s.GetNumber("orbit_LongOfPericenter", moon.fLongitudeOfPericentre) &&
                          s.GetNumber("orbit_MeanLongitude", moon.fMeanLongitude) &&
                          s.GetNumber("orbit_Epoch", moon.fEpochJD) && s.GetNumber("orbit_Period", moon.fPeriodDays) &&
                          s.GetNumber("radius", moon.fRadiusKm);
    const TIniSection* parent = FindSectionByName(sections, moon.fParentName);
    // These limits protect later arithmetic: the period is a divisor, and the radius goes into a
    // logarithm. The period may be negative, which marks motion in the opposite sense. The
    // parent's pole is required because the elements are referred to its equator.
    const bool sound = complete && moon.fSemiMajorAxisKm > 0.0 && moon.fEccentricity >= 0.0 &&
                       moon.fEccentricity < 1.0 && moon.fPeriodDays != 0.0 && moon.fRadiusKm > 0.0 &&
                       parent != nullptr && parent->GetNumber("rot_pole_ra", moon.fParentPoleRA) &&
                       parent->GetNumber("rot_pole_de", moon.fParentPoleDec);
    if (!sound) {
      skip(s);
      continue;
    }
    double w1 = 0.0;
    // A parent whose prime meridian angle decreases with time spins backwards about its listed
    // pole; without a rate the preset sign stays.
    if (parent->GetNumber("rot_pole_w1", w1) && w1 < 0.0) moon.fParentRotationSign = -1.0;

    moon.fHasAbsoluteMagnitude = s.GetNumber("absolute_magnitude", moon.fAbsoluteMagnitude);
    // The result is ignored on purpose of the default: a missing or malformed albedo leaves the
    // preset value, as does a bad colour.
    s.GetNumber("albedo", moon.fAlbedo);
    if (const std::string* colour = s.Find("color")) ParseColour(*colour, moon.fColour);
    // All four values are needed before the moon's own rotation counts as known; the pole's rates
    // are optional extras.
    moon.fHasRotation = s.GetNumber("rot_pole_ra", moon.fPoleRA) && s.GetNumber("rot_pole_de", moon.fPoleDec) &&
                        s.GetNumber("rot_pole_w0", moon.fW0) && s.GetNumber("rot_pole_w1", moon.fW1);
    if (moon.fHasRotation) {
      s.GetNumber("rot_pole_ra1", moon.fPoleRARate);
      s.GetNumber("rot_pole_de1", moon.fPoleDecRate);
    }
    double hours = 0.0;
    if (s.GetNumber("rot_periode", hours) && hours > 0.0) moon.fRotationPeriodHours = hours;
    moons.push_back(moon);
  }
  return moons;
}

// Builds the orbit's pole and pericentre as vectors in the parent's frame, rotates both to the
// Earth's equator and reads the new angles off them. The size, shape and epoch of the orbit change
// only in their units.
TFixedElements ConvertToEquatorJ2000(const TKeplerMoon& moon) {
  // The parent's equatorial frame: z its pole, x the ascending node of its equator on the
  // Earth's J2000.0 equator. The opposite pole when the period's sign says the moon would
  // go against its planet's spin.
  Vector pole = FromRADec(moon.fParentPoleRA, moon.fParentPoleDec);
  const double motion = moon.fPeriodDays < 0.0 ? -1.0 : 1.0;
  // The pole is flipped when exactly one of the two signs is negative. With both negative, or both
  // positive, the listed pole stands.
  if (motion != moon.fParentRotationSign) pole = -1.0 * pole;
  const Vector x = Unit(Cross({0.0, 0.0, 1.0}, pole));
  const Vector y = Cross(pole, x);
  auto toEquator = [&](const Vector& v) { return v.x * x + v.y * y + v.z * pole; };

  const double i = moon.fInclination * kRadiansPerDegree;
  const double node = moon.fAscendingNode * kRadiansPerDegree;
  // The input gives longitudes, so the argument of pericentre and the mean anomaly are
  // differences: node 40, pericentre 100 and mean longitude 130 degrees give 60 and 30.
  const double omega = (moon.fLongitudeOfPericentre - moon.fAscendingNode) * kRadiansPerDegree;
  const double meanAnomaly = (moon.fMeanLongitude - moon.fLongitudeOfPericentre) * kRadiansPerDegree;

  // The orbit's pole (in the sense of motion) and the direction of the pericentre.
  const Vector nodeDirection{std::cos(node), std::sin(node), 0.0};
  const Vector normal{std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i)};
  const Vector pericentre = std::cos(omega) * nodeDirection + std::sin(omega) * Cross(normal, nodeDirection);
  // Reversing the normal for a negative period makes the motion direct about w, so the mean motion
  // below can be positive.
  const Vector w = motion * toEquator(normal);
  const Vector p = toEquator(pericentre);

  // Against the pole the anomaly counts backwards: the same place is -M about -w.
  TFixedElements out;
  out.fEpoch = (moon.fEpochJD - kJ2000) / kDaysPerCentury;
  out.fSemiMajorAxisAU = moon.fSemiMajorAxisKm * kAUPerKilometre;
  out.fEccentricity = moon.fEccentricity;
  // Rounding can push w.z just past 1, where acos would return NaN.
  out.fInclination = std::acos(std::clamp(w.z, -1.0, 1.0));
  // An orbit pole is (sin i sin node, -sin i cos node, cos i), hence these two arguments. When the
  // inclination is 0 the node is arbitrary, but the pericentre is measured from whichever node
  // results, so the orbit's direction is kept.
  out.fAscendingNode = modpi2(std::atan2(w.x, -w.y));
  const Vector newNode{std::cos(out.fAscendingNode), std::sin(out.fAscendingNode), 0.0};
  // Cross(w, newNode) lies 90 degrees ahead of the node in the direction of motion.
  const double newOmega = std::atan2(Dot(p, Cross(w, newNode)), Dot(p, newNode));
  out.fLongitudeOfPericentre = modpi2(out.fAscendingNode + newOmega);
  out.fMeanLongitude = modpi2(out.fLongitudeOfPericentre + motion * meanAnomaly);
  // Radians per century: a period of 10 or -10 days gives about 22949.
  out.fMeanMotion = k2Pi / std::fabs(moon.fPeriodDays) * kDaysPerCentury;
  return out;
}

// Expects a record that meets the checks of ReadKeplerMoons, above all a nonzero period and a
// positive radius. The body is created with new and handed over as a plain pointer, so the caller
// has to take charge of it.
TStaticPlanet* NewKeplerMoon(const TKeplerMoon& moon, PlanetID planetID, const TStaticPlanet& parent) {
  auto* body = new TStaticUserPlanet(planetID, parent.GetPlanetID());
  body->fPlanetType = kMoonType;
  const std::string macName = UTF8ToMacRoman(moon.fName);
  // A Pascal string keeps its length in one byte, so longer names are cut at 255.
  const LStr255 name(macName.data(), UInt8(std::min<size_t>(macName.size(), 255)));
  body->fEnglishName.reset(LString::MakePString(name));
  body->fColour = moon.fColour;
  body->fOrbitColour = parent.fOrbitColour;

  const TFixedElements e = ConvertToEquatorJ2000(moon);
  // The elements reach their class as a stream record, so the order and width of these writes are
  // a format and must not be rearranged. The marker goes back to the start so that reading begins
  // at the epoch.
  LHandleStream record;
  record.WriteDouble(e.fEpoch);
  record.WriteInt8(TKeplerianElements::kEquatorJ2000);
  for (double v : {e.fSemiMajorAxisAU, e.fEccentricity, e.fMeanLongitude, e.fMeanMotion, 0.0, e.fInclination,
                   e.fAscendingNode, 0.0, e.fLongitudeOfPericentre})
    record.WriteDouble(v);
  record.WriteInt32(0);  // catalogue number
  record.WriteInt32(0);  // revolution number
  record.WriteInt16(0);  // element set number
  record.SetMarker(0, streamFrom_Start);
  body->fElements = std::make_unique<TSimpleSingleStageElements>(&record);

  // Size (with a mass of the Sun's density) and brightness: the absolute magnitude, or the
  // one that the albedo gives a body of that diameter, D = 1329 km / sqrt(p) 10^(-H/5).
  body->SetRadius(moon.fRadiusKm * kAUPerKilometre);
  double h = moon.fAbsoluteMagnitude;
  if (!moon.fHasAbsoluteMagnitude) {
    const double albedo = moon.fAlbedo > 0.0 ? moon.fAlbedo : 0.25;
    // The formula above solved for H: a radius of 10 km and an albedo of 0.25 give 5 log10(132.9),
    // about 10.62, stored below in hundredths as 1062.
    h = 5.0 * std::log10(1329.0 / (2.0 * moon.fRadiusKm * std::sqrt(albedo)));
  }
  body->fMagnitude = SInt16(std::lround(std::clamp(h * 100.0, -32768.0, 32767.0)));
  // At the parent's closest distance from the Earth, about its mean distance less 1 AU.
  double d = 1.0;
  // The floor of 0.01 keeps the logarithm finite for a parent near 1 AU. A parent at 5.2 AU gives
  // d = 4.2, which adds about 312 hundredths; without elements d stays 1 and adds nothing.
  if (parent.fElements) d = std::max(std::fabs(parent.fElements->GetMeanDistance() - 1.0), 0.01);
  body->fMeanMagnitude = SInt16(std::trunc(std::clamp(body->fMagnitude + 500.0 * std::log10(d), -32768.0, 32767.0)));

  constexpr double kDegreesPerDayToRadiansPerCentury = kRadiansPerDegree * kDaysPerCentury;
  if (moon.fHasRotation) {
    body->fPoleRA = moon.fPoleRA * kRadiansPerDegree;
    body->fPoleDec = moon.fPoleDec * kRadiansPerDegree;
    // The pole's rates change only from degrees to radians, whereas W1 is per day and is also
    // scaled to a century.
    body->fPoleRARate = moon.fPoleRARate * kRadiansPerDegree;
    body->fPoleDecRate = moon.fPoleDecRate * kRadiansPerDegree;
    body->fPrimeMeridian = moon.fW0 * kRadiansPerDegree;
    body->fRotationRate = moon.fW1 * kDegreesPerDayToRadiansPerCentury;
  } else {
    body->fPoleRA = moon.fParentPoleRA * kRadiansPerDegree;
    body->fPoleDec = moon.fParentPoleDec * kRadiansPerDegree;
    // Without a stated rotation period the moon turns once per orbit, about its parent's pole.
    const double days = moon.fRotationPeriodHours > 0.0 ? moon.fRotationPeriodHours / 24.0 : std::fabs(moon.fPeriodDays);
    body->fRotationRate = 360.0 / days * kDegreesPerDayToRadiansPerCentury;
  }
  // Fixed elements: the orbit's orientation never needs recomputing.
  body->fUpdateInterval = 100000.0;
  body->OrbitalElementsChanged();
  return body;
}
