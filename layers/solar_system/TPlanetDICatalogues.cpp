// The supplemental catalogues of the data folder: asteroids and comets (fixed-column text
// lines) and Earth satellites (titled two-line element sets). Their bodies are catalogue
// bodies: never marked changed, so never written into the planet data files unless the
// user edits them.
//
// The files are outside input: every field is cut from the line's own bytes, a line is at
// most 300 bytes (asteroids) or 255 (comets, satellites), and a value that is no number is
// logged with its file and line.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "bodies/PlanetColours.h"
#include "bodies/TBodyNameIndex.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetComparator.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/LException.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TTime.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"

namespace {

constexpr long kMaxAsteroidLine = 300;   // bytes of one asteroid line, line feed included
constexpr long kAsteroidProbeBytes = 300;  // what the geometry of an asteroid file is read from
// The probe must deliver at least this many bytes, so a shorter file is turned away before a line
// feed is looked for.
constexpr long kShortestAsteroidFile = 267;
// Fields that start beyond byte 120 may be absent: ReadCStringDatum finds their offset past the
// end and leaves the default. A 120-byte line thus gets K = 10 from column 130 (offset 129) and an
// empty designation.
constexpr size_t kShortestCometLine = 120;
constexpr double kFarthestAsteroid = 5000.0;  // AU
constexpr double kRadiansPerTurn = 6.283185307179586;
constexpr double kISSRadius = 1.3369174248111588e-09;        // AU: 0.2 km
constexpr double kSatelliteRadius = 1.3369174248111587e-10;  // AU: 0.02 km
constexpr double kSatelliteUpdateInterval = 5.475701574264202e-07;  // Julian centuries: 0.02 day
// In hundredths, as HundredthsOf makes them: 2650 is magnitude 26.50.
constexpr SInt16 kSatelliteMagnitude = 2650;
constexpr SInt16 kSatelliteSecondMagnitude = 26;

// The whole stream from its start, in memory.
std::vector<char> ReadAll(LStream* stream, long limit) {
  // Rewinding matters because GetAsteroidFileLineLength has already moved the marker of the same
  // stream.
  stream->SetMarker(0, streamFrom_Start);
  const long length = std::min<long>(stream->GetLength(), limit);
  std::vector<char> bytes;
  if (length <= 0) return bytes;
  try {
    bytes.resize(size_t(length));
  } catch (const std::bad_alloc&) {
    // Turned into an LException so that callers need to catch one kind of error. The satellite
    // reader calls this inside its try block and notes the failure; the asteroid and comet readers
    // call it outside theirs, so there it reaches their caller.
    Throw_(memFullErr);
  }
  SInt32 count = SInt32(length);
  stream->GetBytes(bytes.data(), count);
  // GetBytes hands back in count what it really read, and the vector shrinks to that, so no filler
  // zeros are parsed as text.
  bytes.resize(size_t(std::max<SInt32>(count, 0)));
  return bytes;
}

// The body's kind-wide values for one new catalogue body.
void GiveColours(TStaticPlanet* body, const RGBColor& colour, const RGBColor& orbit, const RGBColor& chart) {
  body->fColour = colour;
  body->fOrbitColour = orbit;
  body->fChartOrbitColour = chart;
}

// Used for asteroids and comets; the satellite reader sets the same three fields itself.
void MarkAsCatalogueBody(TStaticPlanet* body) {
  body->fFromCatalogue = true;
  body->fHidden = false;
  body->fIsUserDefined = true;  // editable, like a body the user added
}

void MakeDistanceSpheresWhenFiled(TStaticPlanet* body) {
  LFile file;
  if (TPlanetServices::Get().GetDistanceSpheresFile(body, &file)) body->GetDistanceSpheresList();
}

// Sorts the new bodies and gives them to the parent; rotation -9999 when asked.
void AttachSorted(std::vector<TStaticPlanet*>& bodies, TStaticPlanet* parent, bool noRotation) {
  // Works on a copy, so the caller's list still names every body until the parent has them all.
  std::vector<TStaticPlanet*> sorted = bodies;
  // Stable, and relying on the comparator's sign alone.
  std::stable_sort(sorted.begin(), sorted.end(), [](TStaticPlanet* a, TStaticPlanet* b) {
    // The comparator takes the addresses of the two pointers, not the pointers themselves, hence
    // &a and &b.
    return TPlanetComparator::sPlanetComparator.Compare(&a, &b, sizeof(a), sizeof(b)) < 0;
  });
  for (TStaticPlanet* body : sorted) {
    body->SetParent(parent);  // leaves any parent it had; the parent's AddChild takes it
    if (noRotation) body->SetRotationRate(kNoRotationRate);
  }
  // The parent owns the bodies from here on; emptying the list keeps a later DeleteAll from
  // deleting them a second time.
  bodies.clear();
}

// For bodies not yet handed over by AttachSorted. The list is emptied as well, so no dangling
// pointer stays in it.
void DeleteAll(std::vector<TStaticPlanet*>& bodies) {
  for (TStaticPlanet* body : bodies) delete body;
  bodies.clear();
}

// Magnitudes are kept as whole hundredths, cut toward zero: 15.0 becomes 1500 and 3.349 becomes
// 334. The clamp comes before the cast because converting a double outside the range of SInt16 is
// undefined. NaN would pass through the clamp, so callers replace or reject it beforehand.
SInt16 HundredthsOf(double magnitude) {
  const double h = std::trunc(magnitude * 100.0);
  return SInt16(std::clamp(h, -32768.0, 32767.0));
}

// Copies the length byte and the text, hence Length() + 1 bytes. An empty text gives null instead
// of an empty string, so users of the field must test for null.
OwnedPString CopyText(const LStr255& text) {
  if (text.Length() == 0) return nullptr;
  OwnedPString copy(new unsigned char[text.Length() + 1]);
  std::memcpy(copy.get(), static_cast<ConstStringPtr>(text), text.Length() + 1);
  return copy;
}

// The computer's time in Julian centuries from J2000 (Julian date 2451545.0), negative before it.
double CurrentCenturies() {
  OstrelDateTimeRec now;
  UTimeUtilities::GetComputerCivil(now);
  return (UTimeUtilities::Civil2Julian(now) - 2451545.0) / kDaysPerCentury;
}

}  // namespace

void ReadCStringDatum(LStr255& out, const char* buffer, long bufferLength, long offset, long count,
                      double* value) {
  out.Assign("");
  // These exits leave out empty and value untouched. Callers rely on that: they load value with
  // the default first, and a blank or absent field keeps it.
  if (buffer == nullptr || offset < 0 || offset >= bufferLength || count <= 0) return;
  // 255 is the most a string with a one-byte length can hold, and it keeps the UInt8 cast below
  // from wrapping. The third term stops at the end of the buffer: offset 117 and count 11 in a
  // 120-byte line give 3 bytes.
  count = std::min({count, 255L, bufferLength - offset});
  out.Assign(buffer + offset, UInt8(count));
  // NULs go first so that blanks standing before them become trailing and are removed by the next
  // call.
  out.StripTrailingNULLs();
  out.StripTrailingSpaces();
  out.StripLeadingSpaces();
  if (value != nullptr && out.Length() > 0) *value = double(out);
}

// ---- asteroids

long TPlanetDI::GetAsteroidFileLineLength(LStream* stream, long& shift) {
  shift = 0;
  if (stream == nullptr) return 0;
  char probe[kAsteroidProbeBytes];
  stream->SetMarker(0, streamFrom_Start);
  SInt32 got = SInt32(kAsteroidProbeBytes);
  stream->GetBytes(probe, got);
  if (got < kShortestAsteroidFile) return 0;
  const void* feed = std::memchr(probe, '\n', size_t(got));
  if (feed == nullptr) return 0;
  // The line feed counts, so a feed at offset 266 gives a length of 267.
  const long length = static_cast<const char*>(feed) - probe + 1;
  for (long k = 0; k < length; ++k) {
    if (!std::isspace(static_cast<unsigned char>(probe[k]))) {
      // The layout expects the first visible character at offset 5. If it stands at offset 7,
      // shift is 2 and column 8 is read from offset 9; if at offset 0, shift is -5 and column 8 is
      // read from offset 2. A line of white space alone keeps shift 0.
      shift = k - 5;
      break;
    }
  }
  return length;
}

void TPlanetDI::ReadInSupplementalAsteroidsFile(TStaticPlanet* parent, LFileStream*& stream) {
  if (parent == nullptr || stream == nullptr) return;
  long s = 0;
  const long L = GetAsteroidFileLineLength(stream, s);
  if (L == 0) {
    NoteCatalogueProblem(stream, 0, "not read: no asteroid line within its first 300 bytes");
    return;
  }
  // Computed in long long so that a large limit cannot overflow, and a negative limit becomes 0.
  // With L = 267 and a limit of 600, 160200 bytes are read. Since a line must have at least L
  // bytes to be used, this also caps the number of lines, with those switched off by an x taking
  // their share.
  const long long wanted = std::max<long long>(0, (long long)L * fLimits.fMaxAsteroids);
  const std::vector<char> bytes = ReadAll(stream, long(std::min<long long>(wanted, 0x7FFFFFFF)));

  std::vector<TStaticPlanet*> created;
  // Room for the full limit up front, so that push_back below need not reallocate between making a
  // body and recording it.
  created.reserve(size_t(std::max<SInt32>(fLimits.fMaxAsteroids, 0)));
  const double parentRadius = parent->GetRealRadius();
  const double parentMass = parent->fMass;
  // The bodies created here join the family after the last look-up.
  const TBodyNameIndex known(*parent, {kAsteroidType, kDwarfPlanetType});
  try {
    long counted = 0;
    size_t at = 0;
    long lineNumber = 0;
    while (fLimits.fMaxAsteroids >= 0 && at < bytes.size()) {
      // The next line: up to and with its line feed, at most 300 bytes.
      const size_t limit = std::min(bytes.size(), at + size_t(kMaxAsteroidLine));
      size_t end = at;
      while (end < limit && bytes[end] != '\n') ++end;
      // Takes the line feed into the line, to match L, which includes it. A line cut at 300 bytes
      // has none, and its remainder is read as the next line.
      if (end < limit) ++end;
      const char* line = bytes.data() + at;
      const long length = long(end - at);
      at = end;
      ++lineNumber;
      // A line shorter than the first ends the reading instead of being skipped. This also stops
      // at a last line that the byte limit has cut in two.
      if (length < L) break;
      // An x in the column of the first line's first visible character switches a line off. The
      // index cannot be negative, as s is at least -5; the length test covers a short blank first
      // line, where s is 0.
      if (5 + s < length && line[5 + s] == 'x') continue;
      ++counted;

      // Column c (counted from 1 for s = 0) is at offset c - 1 + s.
      auto field = [&](long column, long width, double* value) {
        LStr255 text;
        ReadCStringDatum(text, line, length, column - 1 + s, width, value);
        return text;
      };
      // A value that is no number is logged and read as a blank field.
      auto number = [&](long column, long width, double blank, const char* what) {
        double value = blank;
        // The value starts as the blank default and is replaced only when the field holds text, so
        // an empty field raises no note.
        field(column, width, &value);
        if (std::isnan(value)) {
          NoteCatalogueProblem(stream, lineNumber, "the " + std::string(what) + " is no number");
          value = blank;
        }
        return value;
      };
      LStr255 name = field(8, 19, nullptr);
      const double H = number(42, 6, 15.0, "absolute magnitude");
      const double diameter = number(60, 5, 1.0, "diameter");
      const LStr255 epoch = field(107, 8, nullptr);
      const double M = number(116, 10, 0.0, "mean anomaly");
      const double w = number(127, 10, 0.0, "argument of perihelion");
      const double node = number(138, 10, 0.0, "ascending node");
      const double i = number(149, 9, 0.0, "inclination");
      const double e = number(159, 10, 0.0, "eccentricity");
      const double a = number(170, 12, 2.0, "semi-major axis");

      TStaticPlanet* body = known.Find(name, kAsteroidType);
      // An asteroid may be filed in the tree as a dwarf planet. Without this second look-up it
      // would be added again as a new body.
      if (body == nullptr) body = known.Find(name, kDwarfPlanetType);
      const bool isNew = body == nullptr;
      if (isNew) {
        body = new TStaticPlanet(parent);
        // Recorded before anything else can throw, so that the handler below can delete it.
        created.push_back(body);
        body->SetEnglishName(name);
        GiveColours(body, kDefaultAsteroidColour, kDefaultAsteroidOrbitColour, kDefaultAsteroidOrbitColourChart);
        MarkAsCatalogueBody(body);
        body->fPlanetType = kAsteroidType;
        body->fMagnitude = body->fMeanMagnitude = HundredthsOf(H);
        // The column is a diameter in kilometres, the field a radius in AU: the default of 1 gives
        // half a kilometre, about 3.34e-9 AU.
        body->fRadius = diameter * kAUPerKilometre * 0.5;
        MakeDistanceSpheresWhenFiled(body);
      }

      TKeplerianElements* elements = body->fElements.get();
      // A body already in the tree gets only new elements; its colours, magnitude and radius stay.
      // One without a set of elements is left as it is.
      if (elements != nullptr) {
        elements->SetReferenceFrame(TKeplerianElements::kEclipticJ2000);
        elements->SetEccentricity(e, parentRadius);
        elements->SetMeanDistance(a, parentMass, parentRadius, kFarthestAsteroid);
        elements->SetInclination(i * kRadiansPerDegree);
        elements->SetAscendingNode(node * kRadiansPerDegree);
        elements->SetArgumentOfPerihelion(w * kRadiansPerDegree);
        elements->SetMeanAnomaly(M * kRadiansPerDegree);
        // yyyymmdd, at 0 h.
        OstrelDateTimeRec date;
        // Built from pointer and length, because the string carries its length in front and need
        // not end in a NUL.
        const std::string digits(reinterpret_cast<const char*>(epoch.ConstTextPtr()), epoch.Length());
        date.year = SInt32(std::atol(digits.substr(0, 4).c_str()));
        // The size tests guard substr, which throws std::out_of_range for a start beyond the end;
        // the handler below catches only LException. "20250305" gives year 2025, month 3, day 5.
        date.month = SInt16(digits.size() > 4 ? std::atoi(digits.substr(4, 2).c_str()) : 1);
        date.day = SInt16(digits.size() > 6 ? std::atoi(digits.substr(6, 2).c_str()) : 1);
        // Without a usable date only SetEpochDate is passed over: the body is kept with its other
        // elements and the epoch it had.
        if (digits.size() != 8 || date.year == 0 || date.month < 1 || date.month > 12 || date.day < 1 ||
            date.day > 31)
          NoteCatalogueProblem(stream, lineNumber, "the epoch \"" + digits + "\" is no date");
        else
          elements->SetEpochDate(UTimeUtilities::Civil2Julian(date));
        // Called once, after the last setter, so that the body reacts to the complete set and not
        // to a mixture of old and new elements.
        body->OrbitalElementsChanged();
      }
      if (isNew) body->SetRotationRate(kNoRotationRate);
      if (counted > fLimits.fMaxAsteroids) break;
    }
  } catch (const LException& error) {
    // Only the new bodies are undone. Bodies of the tree that received elements before the error
    // keep them.
    DeleteAll(created);
    NoteCatalogueProblem(stream, 0, "reading stopped: error " + std::to_string(long(error.GetErrorCode())));
    return;
  }
  AttachSorted(created, parent, true);
  delete stream;
  // The parameter is a reference to the catalogue slot, so this empties the slot and the
  // destructor will not delete the stream again.
  stream = nullptr;
}

// ---- comets

void TPlanetDI::ReadInSupplementalCometsFile(TStaticPlanet* parent, LFileStream*& stream) {
  if (parent == nullptr || stream == nullptr) return;
  std::vector<char> bytes = ReadAll(stream, 0x7FFFFFFF);
  // The bytes are declared before the stream that reads them, so they are destroyed after it.
  LDataStream memory(bytes.data(), SInt32(bytes.size()));

  std::vector<TStaticPlanet*> created;
  created.reserve(size_t(std::max<SInt32>(fLimits.fMaxComets, 0)));
  const double parentMass = parent->fMass;
  const double today = CurrentCenturies();
  // The comets created here join the family after the last look-up.
  const TBodyNameIndex known(*parent, {kCometType});
  long newComets = 0;
  long lineNumber = 0;
  LStr255 line;
  // Only new comets count toward the limit; lines that update a comet already in the tree do not.
  // A negative limit reads nothing.
  while (fLimits.fMaxComets >= 0 && newComets <= fLimits.fMaxComets) {
    const bool complete = UFileUtilities::ReadLine(&memory, line);
    // A last line without a line end is still handled. An empty line in the middle is complete and
    // so does not end the loop.
    if (!complete && line.Length() == 0) break;
    ++lineNumber;
    const char* text = reinterpret_cast<const char*>(line.ConstTextPtr());
    const long length = line.Length();
    // The length is tested first, so text[4] exists. An x there, in the first column of the name,
    // switches the line off.
    if (size_t(length) < kShortestCometLine || text[4] == 'x') continue;

    // Cuts one field (column counted from 1); false when the line is to be rejected.
    bool rejected = false;
    // A blank field takes the default, which then passes the range test like any value. A missing
    // required field or a value out of range drops the line without a note.
    auto number = [&](long column, long width, double blank, bool required, double low, double high) {
      LStr255 field;
      double value = blank;
      ReadCStringDatum(field, text, length, column - 1, width, &value);
      if (field.Length() == 0 && required) rejected = true;
      // NaN needs its own test: both range comparisons are false for it, so it would otherwise
      // pass.
      if (std::isnan(value)) {
        NoteCatalogueProblem(stream, lineNumber, "dropped, column " + std::to_string(column) +
                                   " is no number");
        rejected = true;
      }
      if (value < low || value > high) rejected = true;
      return value;
    };
    // Infinity as a bound means no limit on that side.
    constexpr double kNone = HUGE_VAL;
    LStr255 name, designation, remark;
    ReadCStringDatum(name, text, length, 5, 28, nullptr);
    const double H = number(35, 5, 15.0, false, -20.0, 50.0);
    // The value is not kept. The field is read for its checks alone: text that is no number, or a
    // value above 5000, drops the line. Column 118 below is treated the same way.
    number(41, 6, 2.0, false, -kNone, 5000.0);
    // Required, and allowed up to 5, so parabolic (1) and hyperbolic (above 1) orbits are taken.
    const double e = number(49, 9, 0.0, true, 0.0, 5.0);
    double q = number(59, 11, 0.0, true, -kNone, 5000.0);
    const double node = number(71, 11, 0.0, false, -kNone, kNone);
    const double w = number(83, 9, 0.0, false, -kNone, kNone);
    const double i = number(93, 9, 0.0, false, -kNone, kNone);
    const double perihelion = number(103, 14, 2451545.0, false, -kNone, kNone);
    number(118, 11, 2451545.0, false, 1000.0, 100000000.0);
    const double K = number(130, 6, 10.0, false, -kNone, kNone);
    ReadCStringDatum(designation, text, length, 136, 13, nullptr);
    ReadCStringDatum(remark, text, length, 150, 14, nullptr);
    // Tested only after the last field, so that every unreadable number of the line has been
    // noted.
    if (rejected) continue;
    // Zero, negative and tiny distances do not drop the line but are replaced by 1.1, which is why
    // the field above has no lower bound.
    if (q < 0.0001) q = 1.1;

    // The name and designation together are both the look-up key and the English name: "Encke"
    // with "2P" gives "Encke (2P)". A comet in the tree is matched only under this combined form.
    LStr255 fullName = name;
    if (designation.Length() > 0) {
      fullName += " (";
      fullName += designation;
      fullName += ")";
    }
    // The try block covers one line, so an error there does not stop the lines after it.
    try {
      TStaticPlanet* body = known.Find(fullName, kCometType);
      if (body != nullptr) {
        body->fFromCatalogue = true;
      } else {
        ++newComets;
        body = new TStaticPlanet(parent);
        // Holds the body while it is being set up, so that an exception deletes it; release()
        // passes it to the list once that is done.
        std::unique_ptr<TStaticPlanet> owner(body);
        MarkAsCatalogueBody(body);
        body->fPlanetType = kCometType;
        body->SetEnglishName(fullName);
        GiveColours(body, kDefaultCometColour, kDefaultCometOrbitColour, kDefaultCometOrbitColourChart);
        body->fMagnitude = body->fMeanMagnitude = HundredthsOf(H);
        body->fCometK = K;
        body->fCatalogueRemark = CopyText(remark);
        body->fCatalogueLabel = CopyText(designation);
        MakeDistanceSpheresWhenFiled(body);
        created.push_back(owner.release());
      }
      if (TKeplerianElements* elements = body->fElements.get()) {
        elements->SetReferenceFrame(TKeplerianElements::kEclipticJ2000);
        elements->SetEccentricityComet(e, parentMass, today);
        elements->SetPerihelionDistanceComet(q, parentMass, today);
        elements->SetAscendingNode(node * kRadiansPerDegree);
        elements->SetArgumentOfPerihelionComet(w * kRadiansPerDegree);
        elements->SetInclination(i * kRadiansPerDegree);
        elements->SetPerihelionTimeComet(perihelion);
        body->OrbitalElementsChanged();
      }
    } catch (const LException& error) {
      NoteCatalogueProblem(stream, lineNumber, "dropped, error " +
                                 std::to_string(long(error.GetErrorCode())));
    }
  }
  AttachSorted(created, parent, true);
  delete stream;
  stream = nullptr;
}

// ---- satellites

void TPlanetDI::ReadInSupplementalSatellitesFile(TStaticPlanet* parent, LFileStream*& stream) {
  if (parent == nullptr || stream == nullptr) return;
  std::vector<TStaticPlanet*> created;
  try {
    // Inside the try block, unlike in the other two readers: a lack of memory is noted here and
    // the stream given up, and nothing is thrown.
    std::vector<char> bytes = ReadAll(stream, 0x7FFFFFFF);
    LDataStream memory(bytes.data(), SInt32(bytes.size()));

    TTime now;
    OstrelDateTimeRec civil;
    UTimeUtilities::GetComputerCivil(civil);
    now.SetJulianDate(UTimeUtilities::Civil2Julian(civil));

    created.reserve(size_t(std::max<SInt32>(fLimits.fMaxSatellites, 0)));
    const double parentRadius = parent->GetRealRadius();
    const double parentMass = parent->fMass;
    // The satellites created here join the family after the last look-up.
    const TBodyNameIndex known(*parent, {kSatelliteType});
    long handled = 0;
    long lineNumber = 0;
    bool haveTitle = false, haveLine1 = false, haveLine2 = false;
    LStr255 title, line1, line2;
    bool atEnd = false;
    // One line for a role, trimmed; false at the end of the file.
    auto readLine = [&](LStr255& out) {
      const bool complete = UFileUtilities::ReadLine(&memory, out);
      if (!complete && out.Length() == 0) {
        atEnd = true;
        return false;
      }
      ++lineNumber;
      out.StripTrailingNULLs();
      out.StripTrailingSpaces();
      out.StripLeadingSpaces();
      // Set as soon as the last line has been read, while still returning true, so that a set
      // completed by that line is handled before the loop ends.
      if (memory.GetMarker() >= memory.GetLength()) atEnd = true;
      return true;
    };
    // Expects a trimmed line. The string counts its characters from 1, so line[1] is the first
    // one, the line number of the element set.
    auto isElementLine = [](const LStr255& line, char number) {
      return line.Length() == cTle::kLineLength && line[1] == UInt8(number);
    };

    while (handled < fLimits.fMaxSatellites) {
      if (!haveTitle && readLine(title)) haveTitle = title.Length() > 1;
      if (!haveLine1) {
        if (readLine(line1)) haveLine1 = isElementLine(line1, '1');
      } else if (!haveLine2) {
        if (readLine(line2)) haveLine2 = isElementLine(line2, '2');
      }
      if (haveTitle && haveLine1 && haveLine2) {
        // Cleared before any continue below, so that the next set starts afresh whatever becomes
        // of this one.
        haveTitle = haveLine1 = haveLine2 = false;
        if (line1[2] == 'x') continue;  // the set is switched off
        const auto text = [](const LStr255& s) {
          return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length());
        };
        cTle tle(text(title), text(line1), text(line2));
        tle.Initialize();
        // Counts sets that turn out invalid as well, but not those switched off above. No more
        // bodies than the reserved number can therefore be made.
        ++handled;
        if (!tle.IsValid()) {
          // The line number is that of the set's second element line, the last one read.
          NoteCatalogueProblem(stream, lineNumber, "the set \"" + text(title) +
                                     "\" is left out: " + tle.GetErrorText());
          if (atEnd) break;
          continue;
        }

        TStaticPlanet* body = known.Find(title, kSatelliteType);
        const bool isNew = body == nullptr;
        if (isNew) {
          body = new TStaticPlanet(parent);
          created.push_back(body);
          body->fFromCatalogue = true;
          body->SetEnglishName(title);
          GiveColours(body, kDefaultSatelliteColour, kDefaultSatelliteOrbitColour, kDefaultSatelliteOrbitColourChart);
          body->fRadius = title.CompareTo("ISS") == 0 ? kISSRadius : kSatelliteRadius;
          body->SetRotationToFaceParent(&now);
          body->fMagnitude = kSatelliteMagnitude;
          body->fMeanMagnitude = kSatelliteSecondMagnitude;
          body->fPlanetType = kSatelliteType;
          body->fHidden = false;
          body->fIsUserDefined = true;
          MakeDistanceSpheresWhenFiled(body);
          body->fSatelliteOrbit = std::make_unique<cOrbit>(tle);
        } else {
          body->fFromCatalogue = true;
          // Either way the body has an orbit afterwards, which the reference below depends on.
          if (body->fSatelliteOrbit)
            body->fSatelliteOrbit->SetData(tle);
          else
            body->fSatelliteOrbit = std::make_unique<cOrbit>(tle);
        }

        const cOrbit& orbit = *body->fSatelliteOrbit;
        const bool ephemerisZero = std::trunc(tle.getField(cTle::kFieldEphemerisType)) == 0.0;
        const double nDot = tle.getField(cTle::kFieldMeanMotionDt);  // revolutions per day squared
        if (TKeplerianElements* elements = body->fElements.get()) {
          const auto radians = cTle::kUnitsRadians;
          elements->SetCatalogNumber(long(tle.getField(cTle::kFieldCatalogNumber)));
          elements->SetEpochDate(orbit.Epoch().Date());
          // From revolutions per day squared to radians per century squared: 0.0001 becomes 0.0001
          // x 6.2832 x 36525 x 36525, about 838224. With another ephemeris type the rate is set to
          // zero.
          elements->SetDecayRate(ephemerisZero ? nDot * kRadiansPerTurn * kDaysPerCentury * kDaysPerCentury : 0.0);
          elements->SetElementSet(long(tle.getField(cTle::kFieldElementSet)));
          elements->SetInclination(tle.getField(cTle::kFieldInclination, radians));
          elements->SetAscendingNode(tle.getField(cTle::kFieldNode, radians));
          elements->SetEccentricity(tle.getField(cTle::kFieldEccentricity), parentRadius);
          elements->SetArgumentOfPerihelion(tle.getField(cTle::kFieldArgumentOfPerigee, radians));
          elements->SetMeanAnomaly(tle.getField(cTle::kFieldMeanAnomaly, radians));
          // From revolutions per day to radians per century: 15.5 becomes about 3.557 million.
          elements->SetMeanMotionNASA(tle.getField(cTle::kFieldMeanMotion) * kRadiansPerTurn * kDaysPerCentury, parentMass,
                                      parentRadius, 1.0);
          elements->SetEpochRevolutionNumber(long(tle.getField(cTle::kFieldRevolutionNumber)));
          // Element sets refer to the equator, while the asteroid and comet readers use the
          // ecliptic of J2000.
          elements->SetReferenceFrame(TKeplerianElements::kEquatorOfDate);
          // The minimum keeps an interval that is already shorter. It applies to known satellites
          // too, but not to a set whose mean motion does not change.
          if (tle.getField(cTle::kFieldEphemerisType) == 0.0 && nDot != 0.0)
            body->fUpdateInterval = std::min(body->fUpdateInterval, kSatelliteUpdateInterval);
          // Repeats the call made at creation, now with the elements in place. A satellite already
          // in the tree keeps its rotation.
          if (isNew) body->SetRotationToFaceParent(&now);
          elements->SetCalculatedLaunchDate(orbit.LaunchDate());
          elements->SetLaunchYear(orbit.LaunchYear());
          body->OrbitalElementsChanged();
        }
      }
      // Tested at the bottom of the loop, after a set that ends with the file's last line has been
      // used.
      if (atEnd) break;
    }
  } catch (const LException& error) {
    // Satellites already in the tree keep the elements they received before the error. The slot is
    // emptied here, whereas the asteroid reader leaves its stream in place.
    DeleteAll(created);
    NoteCatalogueProblem(stream, 0, "reading stopped: error " + std::to_string(long(error.GetErrorCode())));
    delete stream;
    stream = nullptr;
    return;
  }
  // False, because these bodies were turned to face their parent and must keep that rotation.
  AttachSorted(created, parent, false);
  delete stream;
  stream = nullptr;
}

void TPlanetDI::ReadCatalogues() {
  if (fRootPlanet == nullptr) return;
  // The Earth: the root itself, or the first body of id 4 below it.
  TStaticPlanet* earth = fRootPlanet->GetPlanetID() == kEarthID
                             ? fRootPlanet
                             : dynamic_cast<TStaticPlanet*>(fRootPlanet->Find(kEarthID));
  // Each new body takes an identifier that no body of the tree holds.
  TStaticPlanet::IdentifierIndex identifiers;
  enum { kComet, kSatellite, kAsteroid };
  // One entry per slot, in the order of fCatalogueFiles; a change of order there has to be made
  // here too.
  constexpr int kKinds[kCatalogueSlots] = {kComet, kSatellite, kAsteroid, kComet, kSatellite, kAsteroid};
  for (int slot = 0; slot < kCatalogueSlots; ++slot) {
    // A reference, so that a reader that deletes its stream also empties the slot.
    LFileStream*& stream = fCatalogueFiles[slot];
    if (stream == nullptr) continue;
    switch (kKinds[slot]) {
      case kComet: ReadInSupplementalCometsFile(fRootPlanet, stream); break;
      // The Earth may not have been found; the reader then returns at once and the stream stays in
      // its slot. Comets and asteroids go below the root instead. Each call builds its own name
      // index, so a body of a second catalogue that the first one already added gets new elements
      // and no twin.
      case kSatellite: ReadInSupplementalSatellitesFile(earth, stream); break;
      case kAsteroid: ReadInSupplementalAsteroidsFile(fRootPlanet, stream); break;
    }
  }
}
