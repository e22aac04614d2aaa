// Numbers, distances, speeds, masses, mission elapsed times and zoom factors as text.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TApplicationBase.h"

namespace {

// Turns metres, kilograms, AU per hour and centuries into display text, and reads distances back
// into metres. The distance, speed and mass formatters choose a unit by the size of the value,
// scale it and put the number into a label or template from a string list. Distance2String and
// String2Distance share the same unit codes, so their switches must stay in step; the item numbers
// in the string lists are a separate numbering. Nothing is kept between calls, but the automatic
// distance unit depends on the application's parsec setting.
constexpr short kDistanceLabels = 10156;  // "*" placeholder
constexpr short kDistanceWords = 10164;   // unit words for parsing, upper case
constexpr short kMassLabels = 10166;      // "*" placeholder
constexpr short kSpeedTemplates = 10001;  // "@1" placeholder
constexpr short kUnitSymbols = 10083;     // item 41: zoom-factor suffix

constexpr double kMetresPerMile = 1609.344;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPer10000AU = 1495978706600000.0;

constexpr double kSolarMass = 1.989e30;  // kilograms
constexpr double kJupiterMass = 1.9e27;
constexpr double kEarthMass = 5.9742e24;

constexpr double kSpeedOfLightAUPerHour = 7.214359735740139;
constexpr double kLightYearsPerAU = 1.581284301127236e-05;

// Fewer decimals for larger values: one less from 10 on, two less from 100 on.
short ReducedPlaces(double value, long places) {
  // With places 3, a value of 250 gets one decimal. With places 1 the count would reach -1, so it
  // is held at 0.
  if (value >= 10) --places;
  if (value >= 100) --places;
  return short(std::max(places, 0L));
}

// Whole units, truncated toward zero; beyond the range of a long the nearest end of it.
long WholeUnits(double value) {
  // The negated comparison is also true for NaN, which becomes 0. Both limits lie just inside the
  // 64-bit range of about 9.22e18, because casting a double outside the range of a long is
  // undefined.
  if (!(value > -9.2e18)) return value != value ? 0 : -9200000000000000000L;
  if (value > 9.2e18) return 9200000000000000000L;
  return static_cast<long>(value);
}

// The label with its first "*" replaced by the number.
LStr255 FillStarLabel(short list, short item, const LStr255& number) {
  LStr255 label(list, item);
  const unsigned char star[] = {1, '*'};
  // Find gives 0 when the label has no star, and the label then comes back without the number. The
  // array starts with a length byte, so star + 1 points at the character itself.
  if (const UInt8 p = label.Find(star + 1, 1)) label.Replace(p, 1, number.ConstTextPtr(), number.Length());
  return label;
}

}  // namespace

// Rounds to 1, 2, 5 or 10 times a power of ten and keeps the sign. 37 splits into p = 10 and f =
// 3.7, which gives 50, or 20 when lower is set, since that picks the largest step not above the
// magnitude. Zero leaves early because its logarithm is not finite.
double NiceNum(double value, unsigned char lower) {
  if (value == 0.0) return 0.0;
  const double a = std::fabs(value);
  const double p = std::pow(10.0, std::floor(std::log10(a)));
  const double f = a / p;
  double nice;
  if (!lower)
    nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
  else
    nice = f < 2 ? 1 : f < 5 ? 2 : 5;
  return std::copysign(nice * p, value);
}

void UStrings::Float2ZoomFactor(double factor, LStr255& out, short) {
  out.Assign(factor, 1, short(GetNumberOfDecimalPlaces(factor, 2)));
  out.Append(LStr255(kUnitSymbols, 41));
}

// Returns the unit actually used, so a caller that passes the automatic unit learns which one was
// chosen. The sign goes out first and all later steps work on the magnitude.
DistanceUnitT UStrings::Distance2String(double metres, long places, LStr255& out, DistanceUnitT unit,
                                        unsigned char withUnitLabel) {
  out.Assign("");
  if (metres < 0) {
    out.Append('-');
    metres = -metres;
  }
  if (unit == kAutomaticDistanceUnit) {
    // AU begin where the last decimal can first show something: with places 2 that is 0.01 AU,
    // about 1.5e9 m. From places 3 on the lower limit of 1e9 m, a million kilometres, takes over.
    const double threshold = std::max(1e9, kMetresPerAU * std::pow(10.0, double(-places)));
    const bool parsecs = gXApplication != nullptr && gXApplication->fUseParsecs;
    if (metres >= kMetresPer10000AU) {
      if (parsecs)
        unit = metres / kMetresPerParsec <= 100000 ? 5 : 6;
      else
        unit = metres / kMetresPerLightYear <= 100000 ? 7 : 8;
    } else if (metres >= threshold) {
      unit = 9;
    } else if (metres >= 10000) {
      unit = 2;
    } else {
      unit = 1;
    }
  }

  LStr255 number;
  short labelItem = 0;
  // The decimals depend on the scaled value, not on the metres. The item is the label's place in
  // its list and can differ from the unit code: unit 6 uses label 8.
  auto scaled = [&](double value, short item) {
    number.Assign(value, 1, ReducedPlaces(value, places));
    labelItem = item;
  };
  switch (unit) {
    case 1:
      number.Assign(WholeUnits(metres));
      labelItem = 1;
      break;
    case 2:
      number.Assign(metres / 1000.0, 1, 1);
      labelItem = 2;
      break;
    case 4:
      number.Assign(WholeUnits(metres / kMetresPerMile));
      labelItem = 4;
      break;
    case 5: scaled(metres / kMetresPerParsec, 5); break;
    case 6: scaled(metres / kMetresPerParsec * 1e-6, 8); break;
    case 7: scaled(metres / kMetresPerLightYear, 6); break;
    case 8: scaled(metres / kMetresPerLightYear * 1e-6, 9); break;
    case 9: scaled(metres * kAUPerMetre, 7); break;
    default: return unit;  // feet and unknown units: the sign only
  }
  if (withUnitLabel)
    out.Append(FillStarLabel(kDistanceLabels, labelItem, number));
  else
    out.Append(number);
  return unit;
}

double UStrings::String2Distance(const LStr255& text, unsigned char& success, DistanceUnitT defaultUnit) {
  success = true;
  LStr255 upper(text);
  upper.ToUppercaseFasterANSIonly();

  // Find accepts a word anywhere in the text and the first hit in this order wins, so the order
  // matters when one word is contained in another, as M is in KM. The metre words, items 1 to 3,
  // therefore come last.
  static constexpr short kSearchOrder[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 2, 3};
  double factor = 0;
  for (const short item : kSearchOrder) {
    const LStr255 word(kDistanceWords, item);
    if (word.Length() == 0 || upper.Find(word) == 0) continue;
    if (item <= 3)
      factor = 1.0;
    else if (item <= 6)
      factor = 1000.0;
    else if (item <= 8)
      factor = kMetresPerFoot;
    else if (item == 9)
      factor = kMetresPerMile;
    else if (item <= 11)
      factor = kMetresPerParsec;
    else if (item <= 13)
      factor = kMetresPerLightYear;
    else
      factor = kMetresPerAU;
    break;
  }
  // Zero means that no unit word was found, as none of the factors is zero.
  if (factor == 0) {
    switch (defaultUnit) {
      case 1: factor = 1.0; break;
      case 2: factor = 1000.0; break;
      case 3: factor = kMetresPerFoot; break;
      case 4: factor = kMetresPerMile; break;
      case 5: factor = kMetresPerParsec; break;
      case 7: factor = kMetresPerLightYear; break;
      case 9: factor = kMetresPerAU; break;
      default: return 0.0;
    }
  }
  return FindDouble(upper, success) * factor;
}

void UStrings::Speed2String(double auPerHour, LStr255& out, long places) {
  // Kilometres per second decide the two lowest ranges. For example, 0.0001 AU per hour is about
  // 4.16 km/s and uses item 20, while anything below 1 km/s is shown in metres per second.
  const double kmPerSecond = auPerHour * 149597870.66 / 3600.0;
  double value;
  short item;
  if (kmPerSecond < 1) {
    value = kmPerSecond * 1000.0;
    item = 19;
  } else if (kmPerSecond < 10000) {
    value = kmPerSecond;
    item = 20;
  } else if (const double c = auPerHour / kSpeedOfLightAUPerHour; c < 100) {
    value = c;
    item = 15;
  } else if (const double auPerSecond = auPerHour / 3600.0; auPerSecond < 1000) {
    value = auPerSecond;
    item = 21;
  } else if (const double lyPerSecond = auPerHour * kLightYearsPerAU / 3600.0; lyPerSecond < 1000000) {
    value = lyPerSecond;
    item = 22;
  } else {
    // A variable declared in an if condition stays in scope in the else branch, so the value
    // computed for the last test is reused here.
    value = lyPerSecond / 1000000.0;
    item = 23;
  }
  out.Assign(kSpeedTemplates, item);
  out.ReplaceArg(1, LStr255(value, 1, short(places)));
}

void UStrings::Mass2String(double kilograms, long places, LStr255& out, MassUnitT unit) {
  if (unit == kAutomaticMassUnit) {
    // 1.989e36 kg is a million solar masses, the divisor of unit 2. With places 3 that unit
    // already starts at a hundredth of this, a shown value of 0.01.
    const double threshold = places == 3 ? 1.989e34 : places > 3 ? 1.989e35 : 1.989e36;
    if (kilograms >= threshold)
      unit = 2;
    else if (kilograms >= 1.989e29)
      unit = 3;
    else if (kilograms >= 1.989e26)
      unit = 4;
    else if (kilograms >= 5.9742e21)
      unit = 5;
    else if (kilograms >= 7.3477e19)
      unit = 6;
    else
      unit = 7;
  }
  static constexpr double kDivisors[] = {1.989e36, kSolarMass, kJupiterMass, kEarthMass, kEarthMass};
  LStr255 number;
  short item;
  if (unit >= 2 && unit <= 6) {
    // Divisors are indexed from unit 2 and labels from item 1: for unit 4, 3.8e27 kg is divided by
    // 1.9e27, giving 2 with label 3.
    const double value = kilograms / kDivisors[unit - 2];
    number.Assign(value, 1, ReducedPlaces(value, places));
    item = short(unit - 1);
  } else if (unit == 7) {
    number.Assign(kilograms, 0, ReducedPlaces(kilograms, places));
    item = 6;
  } else {
    out.Assign("");
    return;
  }
  out.Assign(FillStarLabel(kMassLabels, item, number));
}

// Converts Julian centuries of 36525 days to seconds, then splits them using years of exactly 365
// days. One century therefore reads "+100y 25d 000:00:00". Zero counts as positive.
void UStrings::Float2NasaElapsedTime(double centuries, LStr255& out) {
  const char* sign = centuries >= 0 ? "+" : "-";
  // A microsecond more keeps a whole second that comes back from centuries a hair short
  // from losing one in the truncations below.
  const double s = std::fabs(centuries) * 3155760000.0 + 1e-6;
  const long years = static_cast<long>(s / 31536000.0);
  double r = s - double(years) * 86400.0 * 365.0;
  const long days = static_cast<long>(r / 86400.0);
  char text[96];
  // Spans under 14 days have no day field and let the hours run up to 335, so 90061 seconds become
  // "+025:01:01". Longer spans take the days out of r first, which keeps the hours below 24.
  if (years == 0 && days < 14) {
    const long hours = static_cast<long>(r / 3600.0);
    const long minutes = static_cast<long>((r - double(hours) * 3600.0) / 60.0);
    const long seconds = static_cast<long>(r - double(hours) * 3600.0 - double(minutes) * 60.0);
    std::snprintf(text, sizeof text, "%s%03d:%02d:%02d", sign, int(hours), int(minutes), int(seconds));
  } else {
    r -= double(days) * 86400.0;
    const long hours = static_cast<long>(r / 3600.0);
    const long minutes = static_cast<long>((r - double(hours) * 3600.0) / 60.0);
    const long seconds = static_cast<long>(r - double(hours) * 3600.0 - double(minutes) * 60.0);
    if (years > 0)
      std::snprintf(text, sizeof text, "%s%dy %dd %03d:%02d:%02d", sign, int(years), int(days), int(hours),
                    int(minutes), int(seconds));
    else
      std::snprintf(text, sizeof text, "%s%dd %03d:%02d:%02d", sign, int(days), int(hours), int(minutes),
                    int(seconds));
  }
  out.Assign(text);
}
