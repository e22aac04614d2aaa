/*
 * Turns fixed-column lines of a galaxy catalogue into compact 3D objects and later fetches their
 * names. Within a line the order matters: position and magnitude feed the diameter, the axis and
 * the filament and group extents, and the type gives the thickness from which the inclination is
 * worked out. Filaments, groups and the axis-ratio histogram are shared state in T3dLayerHandler,
 * which each accepted line adds to. Names go to a separate stream, and the object keeps only the
 * offset that GetGalaxyName seeks to.
 */
#include "layers/universe3d/catalogue/T3dObject.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>
#include <limits>

#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "projection/TLocalizer.h"

namespace {

// A field of the line: `width` characters from column `column` (from 1), clipped at the end
// of the line, without leading and trailing spaces.
std::string_view Field(std::string_view line, size_t column, size_t width) {
  // A line that ends before the column gives an empty field, which then counts as blank. Column 86
  // with width 3 in a line of 87 characters gives the two that are there.
  if (column - 1 >= line.size()) return {};
  std::string_view f = line.substr(column - 1, width);
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
}

// Blank and unreadable are kept apart because the type, the axis ratio and the position angle each
// treat them differently.
enum class Number { kBlank, kUnreadable, kRead };

// The field read with "%lf". A field that is one plain decimal number throughout is read with
// from_chars, which rounds as the C library does; sscanf's stream set-up was most of the
// catalogue's reading time. Every other field (a number followed by more, a plus sign, a
// hexadecimal or infinite value) goes to sscanf, whose reading of it this keeps.
Number ReadNumber(std::string_view field, double& out) {
  if (field.empty()) return Number::kBlank;
  const char first = field.front();
  // The limit of 32 matches the buffer below, which holds 31 characters and a terminator; a longer
  // field is cut there. out is written only for kRead, so a default put in it by the caller
  // survives the other two results.
  if (field.size() < 32 && ((first >= '0' && first <= '9') || first == '-' || first == '.')) {
    double value = 0.0;
    const auto [stop, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::general);
    if (error == std::errc() && stop == field.data() + field.size()) {
      out = value;
      return Number::kRead;
    }
  }
  char text[32];
  const size_t n = std::min(field.size(), sizeof text - 1);
  std::memcpy(text, field.data(), n);
  text[n] = 0;
  double value = 0.0;
  if (std::sscanf(text, "%lf", &value) != 1) return Number::kUnreadable;
  out = value;
  return Number::kRead;
}

// A number, or the default when the field is blank or unreadable.
double NumberOr(std::string_view line, size_t column, size_t width, double fallback) {
  double value = fallback;
  return ReadNumber(Field(line, column, width), value) == Number::kRead ? value : fallback;
}

// A catalogue number as the seed of the generator: an unsigned 32-bit integer.
unsigned long Seed(double number) {
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. The
  // way through long long lets negative numbers wrap: -1 becomes 4294967295.
  if (!(number > -4294967296.0 && number < 4294967296.0)) return 0;
  return static_cast<UInt32>(static_cast<long long>(number));
}

LStr255 Text(std::string_view bytes) {
  LStr255 s;
  s.Assign(bytes.data(), static_cast<UInt8>(std::min<size_t>(bytes.size(), 255)));
  return s;
}

void Trim(LStr255& s) {
  s.StripLeadingSpaces();
  s.StripTrailingSpaces();
}

struct TypeEntry {
  SInt8 code;
  float thickness;
  OSType kind;
};
// FindType indexes this table by code + 6, so the rows must run from -6 to 19 in order and without
// gaps: code 3 is row 9, thickness 0.12. A new row also needs a new array size and new bounds in
// FindType.
constexpr std::array<TypeEntry, 26> kTypes = {{
    {-6, 0.75f, 'GEe-'}, {-5, 0.65f, 'GEe0'}, {-4, 0.55f, 'GEe+'}, {-3, 0.45f, 'GES-'}, {-2, 0.35f, 'GLS0'},
    {-1, 0.30f, 'GLS+'}, {0, 0.25f, 'GTS0'},  {1, 0.22f, 'GSSa'},  {2, 0.19f, 'GSSA'},  {3, 0.12f, 'GSSb'},
    {4, 0.11f, 'GSSB'},  {5, 0.10f, 'GSSc'},  {6, 0.075f, 'GSSC'}, {7, 0.07f, 'GSSd'},  {8, 0.07f, 'GISd'},
    {9, 0.07f, 'GISm'},  {10, 0.06f, 'GImx'}, {11, 0.06f, 'GI0x'}, {12, 0.22f, 'GBax'}, {13, 0.19f, 'GBab'},
    {14, 0.12f, 'GBbx'}, {15, 0.11f, 'GBbc'}, {16, 0.10f, 'GBcx'}, {17, 0.075f, 'GBcd'}, {18, 0.07f, 'GBdx'},
    {19, 0.07f, 'GBmx'},
}};

const TypeEntry* FindType(SInt8 code) {
  if (code < -6 || code > 19) return nullptr;
  return &kTypes[static_cast<size_t>(code + 6)];
}

// The attribute of that name in the array (ordered by name), made with the next index of
// the counter when there is none; the member is added to it. Answers its index.
SInt16 Register(TTullyAttributeArray& array, SInt16& counter, const LStr255& name, const TCartesian& position,
                double magnitude, const TValueList* properNames, const TLanguageTranslator* translator) {
  TTullyAttribute* attribute = array.FindByName(name);
  if (attribute == nullptr) {
    auto made = std::make_unique<TTullyAttribute>(counter++, &name);
    LStr255 proper;
    const bool hasProper = properNames != nullptr && properNames->Get(name, proper);
    if (hasProper) {
      // Starts as the untranslated name, which stands when there is no translator.
      LStr255 translated = proper;
      if (translator != nullptr)
        translator->TranslateName(LStr255(kGalaxyNameContextStrings, kGalaxyNameContextItem), proper, translated);
      made->SetProperName(translated);
    }
    // The handler takes over the attribute here; the arrays below hold only the plain pointer that
    // comes back.
    attribute = T3dLayerHandler::KeepAttribute(std::move(made));
    // Only attributes with a proper name enter this list. Groups are registered with null
    // properNames, so they stay out of it.
    if (hasProper) T3dLayerHandler::sFilamentByNameInfo.Add(attribute);
    array.Add(attribute);
  }
  // Done for new and existing attributes alike, so the extent takes in each member.
  attribute->Add3DPointForMaxMin(position, magnitude);
  return static_cast<SInt16>(attribute->GetIndex());
}

}  // namespace

// The match is on the whole string and on case, after trailing white space is dropped. The order
// of the strings follows the type codes from 12 on: "SBbc" is at index 3 and gives 15.
SInt8 T3dObject::GetTypeFromDeVaucouleursString(std::string_view type) {
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.remove_suffix(1);
  static constexpr std::array<std::string_view, 8> kStrings = {"SBa", "SBab", "SBb", "SBbc", "SBc", "SBcd", "SBd", "SBm"};
  for (size_t i = 0; i < kStrings.size(); ++i) {
    if (type == kStrings[i]) return static_cast<SInt8>(12 + i);
  }
  return kUnclassifiedGalaxyType;
}

float T3dObject::GetThickness(SInt8 type) {
  const TypeEntry* entry = FindType(type);
  return entry != nullptr ? entry->thickness : 0.2f;
}

OSType T3dObject::GetObjectKind(SInt8 type) {
  const TypeEntry* entry = FindType(type);
  return entry != nullptr ? entry->kind : 'Gxxx';
}

void T3dObject::GetPosition(TCartesian& out) const { out = TCartesian(fPosition[0], fPosition[1], fPosition[2]); }

// Takes the position in supergalactic coordinates, turns it to J2000, where the position angle is
// applied, and turns the finished axis back. Both angles are in radians. With inclination 0 the
// result is n itself; at 90 degrees it is a x n.
void T3dObject::CalculateGalacticAxis(const TCartesian& position, double inclination, double positionAngle,
                                      TCartesian& outAxis) {
  TMatrix toJ2000;
  TLocalizer::GetSuperGalacticTo2000Matrix(toJ2000);
  TCartesian d;
  d.MatrixTimesVector(toJ2000, position);
  if (!(d.GetLength() > 0.0)) d = TCartesian(1, 0, 0);  // a galaxy at the origin has no direction of its own
  d.Normalize();
  TCartesian a;
  TCartesian b;
  TSphereRect::GetPositionAngleVector(d, positionAngle, a, b);
  TCartesian n;
  n.AssignCrossProduct(a, b);
  n.Normalize();
  // n turned about a by the inclination (Rodrigues' formula; a is perpendicular to n).
  TCartesian axn;
  axn.AssignCrossProduct(a, n);
  const double c = std::cos(inclination);
  const double s = std::sin(inclination);
  const TCartesian turned(n.x * c + axn.x * s, n.y * c + axn.y * s, n.z * c + axn.z * s);
  outAxis.InverseMatrixTimesVector(toJ2000, turned);
  outAxis.Normalize();
}

// The rejections come before the first assignment, so a refused line changes neither the object
// nor the shared state nor the names stream. hubbleConstant must be above zero, as it is a divisor
// and goes into a logarithm.
bool T3dObject::ReadFromTullyRawLine(std::string_view line, double hubbleConstant, LStream* names,
                                     const TValueList* namesList, const TValueList* filamentNames,
                                     const TLanguageTranslator* translator) {
  if (line.size() < kShortestGalaxyLine || names == nullptr) return false;
  // The column heading line carries both words and is no galaxy.
  if (line.find("Diam") != std::string_view::npos && line.find("SGX") != std::string_view::npos) return false;
  const double h = hubbleConstant;

  // Position: supergalactic longitude and latitude, distance from the velocity.
  const double l = NumberOr(line, 45, 8, 0.0) * kRadiansPerDegree;
  const double b = NumberOr(line, 54, 8, 0.0) * kRadiansPerDegree;
  // Velocity over h is megaparsecs, then parsecs, then light years: 7500 at h = 75 is 100
  // megaparsecs. A blank velocity puts the galaxy at the origin.
  const double r = NumberOr(line, 97, 8, 0.0) / h * 1000000.0 * kLightYearsPerParsec;
  const TCartesian position(r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b));
  fPosition[0] = static_cast<float>(position.x);
  fPosition[1] = static_cast<float>(position.y);
  fPosition[2] = static_cast<float>(position.z);

  // The column is taken as valid for h = 100, where the correction is 0; at h = 50 it is about
  // -1.505.
  const double magnitude = NumberOr(line, 62, 7, 0.0) + 5.0 * std::log10(h / 100.0);
  fAbsoluteMagnitude = static_cast<float>(magnitude);

  // Type: the numeric column, nudged away from zero and truncated; a type string replaces it.
  double type = kUnclassifiedGalaxyType;
  // A blank field keeps the unclassified code set above, while an unreadable one becomes type 0.
  if (ReadNumber(Field(line, 86, 3), type) == Number::kUnreadable) type = 0.0;
  // Without the nudge a value just short of a whole number would be cut to the wrong type: 2.99999
  // becomes 3.00009 and then 3.
  type += type >= 0.0 ? 0.0001 : -0.0001;
  type = std::trunc(std::isnan(type) ? 0.0 : std::clamp(type, -1e9, 1e9));
  fType = static_cast<SInt8>(static_cast<long long>(type));
  if (const std::string_view typeString = Field(line, 167, 4); !typeString.empty()) {
    if (const SInt8 code = GetTypeFromDeVaucouleursString(typeString); code != kUnclassifiedGalaxyType) fType = code;
  }

  double diameter = 0.0;
  // Without a diameter the magnitude stands in: -20 gives 10 to the power 1.446, about 27.9.
  if (ReadNumber(Field(line, 69, 6), diameter) != Number::kRead) diameter = std::pow(10.0, -0.217 * magnitude - 2.894);
  fDiameter = static_cast<float>(diameter * 100.0 / h * 1000.0 * kLightYearsPerParsec);

  const double q = GetThickness(fType);
  fThickness = static_cast<float>(q);
  fReserved = 0;

  // Apparent axis ratio: counted in the handler's histogram, 1 when not measured.
  double ratio = 0.0;
  const Number ratioRead = ReadNumber(Field(line, 76, 4), ratio);
  if (ratioRead == Number::kUnreadable) ratio = std::numeric_limits<double>::quiet_NaN();
  ConstrainDouble_tToRange(ratio, 0.0, 1.0);
  // Counted before the default of 1 is put in, so blank ratios fall into slot 0. A ratio of 0.5
  // goes to slot 25 and 1.0 to slot 50, so the histogram needs 51 slots.
  ++T3dLayerHandler::sApparentAxisStats[static_cast<size_t>(ratio * 50.0)];
  const bool measured = ratioRead != Number::kBlank;
  if (!measured) ratio = 1.0;
  ConstrainDouble_tToRange(ratio, 0.02, 1.0);

  const double number = NumberOr(line, 1, 8, 99.0);
  double cosInclination = 1.0;
  // Keeps the divisor 1 - q * q below well away from zero.
  if (q < 0.98) {
    if (!measured) {
      // The seed depends on the catalogue number alone, not on the place of the line in the file.
      // For a draw between 0 and 1 the factor keeps the cosine just inside -1 to 1, the domain of
      // acos; 0.75 gives about 0.5, or 60 degrees.
      unsigned long seed = Seed(number);
      cosInclination = (GetRandomNormalFloat(seed) - 0.5) * 1.9999999;
    } else {
      // Inclination of a flattened spheroid from its apparent ratio and its true thickness q.
      // Ratio 0.5 with q = 0.11 gives 0.2379 / 0.9879 = 0.241, a cosine of 0.491 and about 60.6
      // degrees. A ratio below q is held at 0, which means edge-on.
      double c = std::max(ratio * ratio - q * q, 0.0) / (1.0 - q * q);
      ConstrainDouble_tToRange(c, 0.0, 100.0);
      cosInclination = std::sqrt(c);
      ConstrainDouble_tToRange(cosInclination, -1.0, 1.0);
    }
  }
  const double inclination = std::acos(cosInclination);

  double positionAngle = 0.0;
  switch (ReadNumber(Field(line, 81, 4), positionAngle)) {
    case Number::kBlank: {
      // The offset gives this draw another seed than the inclination's, so that the two angles of
      // a galaxy are not tied together.
      unsigned long seed = Seed(number + 10000.0);
      positionAngle = GetRandomNormalFloat(seed) * 2.0 * kPi;
      break;
    }
    case Number::kUnreadable:
      positionAngle = 0.0;
      break;
    case Number::kRead:
      positionAngle *= kRadiansPerDegree;
      break;
  }
  TCartesian axis;
  CalculateGalacticAxis(position, inclination, positionAngle, axis);
  fAxis[0] = static_cast<float>(axis.x);
  fAxis[1] = static_cast<float>(axis.y);
  fAxis[2] = static_cast<float>(axis.z);

  // -1 stands for no filament, and likewise below for no group.
  fFilament = -1;
  if (const std::string_view name = Field(line, 157, 9); !name.empty()) {
    fFilament = Register(T3dLayerHandler::sFilamentInfo, T3dLayerHandler::sLastFilamentIndex, Text(name), position,
                         magnitude, filamentNames, translator);
  }
  fGroup = -1;
  if (const std::string_view name = Field(line, 145, 5); !name.empty()) {
    fGroup = Register(T3dLayerHandler::sGroupInfo, T3dLayerHandler::sLastGroupIndex, Text(name), position, magnitude,
                      nullptr, translator);
  }
  fPadding1 = 0;
  fPadding2[0] = fPadding2[1] = 0;

  // Names: the common name (and perhaps the designation) from the names list, keyed by the
  // catalogue number as written.
  LStr255 key = Text(Field(line, 1, 8));
  key.CondenseSpaces();
  LStr255 commonName;
  LStr255 designation;
  bool haveDesignation = false;
  LStr255 entry;
  if (namesList != nullptr && key.Length() > 0 && namesList->Get(key, entry)) {
    // The entry reads common name, designation, then anything further, split at commas; Find
    // answers 0 when there is none. In "Sombrero,M 104,x" the commas are at 9 and 15, so the
    // designation is the 5 characters from position 10.
    const UInt8 comma = entry.Find(',');
    LStr255 first = comma != 0 ? entry(1, comma - 1) : entry;
    Trim(first);
    commonName = first;
    if (translator != nullptr)
      translator->TranslateName(LStr255(kGalaxyNameContextStrings, kGalaxyNameContextItem), first, commonName);
    if (comma != 0 && comma + 1 < entry.Length()) {
      const UInt8 next = entry.Find(',', comma + 1);
      designation = entry(comma + 1, next != 0 ? next - comma - 1 : entry.Length() - comma);
      Trim(designation);
      haveDesignation = true;
    }
  }
  if (!haveDesignation) {
    designation = Text(Field(line, 129, 13));
    designation.CondenseSpaces();
  }

  double kept = 0.0;
  if (ReadNumber(Field(line, 90, 7), kept) != Number::kRead) kept = 0.0;
  // The offset has to be taken before the first write. The order of the record, two floats and
  // then designation and common name, is the one GetGalaxyName reads back.
  fNamesOffset = names->GetMarker();
  names->WriteFloat(NumberOr(line, 1, 8, 0.0));
  names->WriteFloat(kept * 100.0 / h);
  names->WritePString(designation);
  names->WritePString(commonName);
  return true;
}

// Moves the marker of the names stream and does not put it back. A null stream or an unknown
// format leaves outName as it was.
void T3dObject::GetGalaxyName(LStream* names, LStr255& outName, UInt8& ioFormat, bool exact) const {
  if (names == nullptr) return;
  names->SetMarker(fNamesOffset, streamFrom_Start);
  const double number = names->ReadFloat();
  // Read only to step over the second float and reach the strings.
  names->ReadFloat();
  LStr255 designation;
  LStr255 commonName;
  try {
    names->ReadPString(designation);
    names->ReadPString(commonName);
  } catch (...) {
    // A names record cut short: what was read stands.
  }
  // Unless exact is set, an empty name falls back from common name to designation to catalogue
  // number, and ioFormat tells the caller which one was used. With exact, outName may come back
  // empty.
  if (!exact) {
    if (ioFormat == kCommonName && commonName.Length() == 0) ioFormat = kDesignation;
    if (ioFormat == kDesignation && designation.Length() == 0) ioFormat = kCatalogueNumber;
  }
  switch (ioFormat) {
    case kCommonName:
      outName = commonName;
      break;
    case kDesignation:
      outName = designation;
      break;
    case kCatalogueNumber: {
      LStr255 text(kGalaxyNumberPrefixStrings, kGalaxyNumberPrefixItem);
      // Whole numbers are written without decimals; the bound of 2e9 keeps the cast within even a
      // 32-bit long.
      if (number == std::trunc(number) && std::fabs(number) < 2e9) {
        text.Append(static_cast<long>(number));
      } else {
        text.Append(LStr255(number, 1, 1));
      }
      outName = text;
      break;
    }
    default:
      break;
  }
}
