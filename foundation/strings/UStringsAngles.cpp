// Angles (radians) as sexagesimal, decimal-minute and decimal texts, coordinates in the
// formats of the preferences, compass points and label texts.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TApplicationBase.h"

namespace {

constexpr short kSymbolsList = 10001;
constexpr short kUnitsList = 10083;
constexpr short kFixedLabelsList = 10014;

LStr255 DegreeSign() { return LStr255(kSymbolsList, 16); }
LStr255 TenthsSeparator() { return LStr255(kSymbolsList, 3); }
LStr255 HoursSymbol() { return LStr255(kUnitsList, 26); }
LStr255 MinutesOfTimeSymbol() { return LStr255(kUnitsList, 30); }
LStr255 SecondsOfTimeSymbol() { return LStr255(kUnitsList, 33); }
LStr255 ArcminuteSymbol() { return LStr255(kUnitsList, 31); }
LStr255 ArcsecondSymbol() { return LStr255(kUnitsList, 34); }
// unit 0 degrees, 1 arcminutes, 2 arcseconds
LStr255 UnitWord(int unit, bool singular) { return LStr255(kUnitsList, short((singular ? 38 : 35) + unit)); }

void AppendTwoDigits(LStr255& out, long value) {
  if (value < 10) out.Append('0');
  out.Append(value);
}

const TApplicationBase& Preferences() {
  static const TApplicationBase sFactory;
  return gXApplication ? *gXApplication : sFactory;
}

// Decimals of a compact minutes text: up to 3, fewer when the thousandths end in zeros;
// -1 when the minutes have no thousandths at all (nothing is written).
int CompactMinuteDecimals(double minutes) {
  if (static_cast<long>(minutes * 1000.0) == 0) return -1;
  const long k = static_cast<long>((minutes < 0 ? minutes - 1e-7 : minutes + 1e-7) * 1000.0);
  if (k % 1000 == 0) return 0;
  if (k % 100 == 0) return 1;
  if (k % 10 == 0) return 2;
  return 3;
}

// Whether a number text shows zero ("0", "0.000", "-0.00"): a negative angle that rounds to
// it is written without the sign.
bool IsZeroText(const LStr255& text) {
  for (UInt8 i = 1; i <= text.Length(); ++i) {
    const unsigned char c = text[i];
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

// The value a number text shows (its digits as written, after rounding).
double ShownValue(const LStr255& text) {
  std::string digits = ToStdString(text);
  return std::strtod(digits.c_str(), nullptr);
}

// The minutes text of the decimal-minute forms: fixed with the places, or compact with at
// most them (empty when the minutes have no thousandths).
LStr255 MinutesText(double minutes, bool compact, short places) {
  LStr255 text;
  if (!compact) {
    text.Assign(minutes, 1, places);
  } else if (const int decimals = CompactMinuteDecimals(minutes); decimals >= 0) {
    text.Assign(minutes, 1, short(std::min<int>(decimals, places)));
  }
  return text;
}

}  // namespace

void UStrings::Float2HH_MM_SS(double angle, LStr255& out, unsigned char compact) {
  long hours = 0, minutes = 0, seconds = 0, tenths = 0;
  Radians2HMS(angle, &hours, &minutes, &seconds, &tenths);
  // The split lets a value a hair below a whole unit count as that unit, which can leave a
  // count at its unit's full size (60 s, 60 m, 24 h): carry it on, so that 359.99999 degrees
  // reads 0h 00m 00.0s and never 23h 59m 60.0s. The angle is reduced to one turn, so 24 h
  // is 0 h.
  if (tenths >= 10) {
    tenths -= 10;
    ++seconds;
  }
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++hours;
  }
  if (hours >= 24) hours -= 24;
  if ((hours == 0 && minutes < 0) || seconds < 0) {
    out.Assign("-0");
    minutes = std::labs(minutes);
    seconds = std::labs(seconds);
  } else {
    out.Assign(hours);
  }
  out.Append(HoursSymbol());
  out.Append(' ');
  if (!(compact && minutes == 0 && seconds == 0)) {
    AppendTwoDigits(out, minutes);
    out.Append(MinutesOfTimeSymbol());
    out.Append(' ');
  }
  if (!(compact && seconds == 0)) {
    AppendTwoDigits(out, seconds);
    if (!compact) {
      out.Append(TenthsSeparator());
      out.Append(std::labs(tenths));
    }
    out.Append(SecondsOfTimeSymbol());
  }
}

void UStrings::HourAngle2String(double angle, LStr255& out, unsigned char compact) {
  Float2HH_MM_SS(modpi2(angle), out, compact);
}

void UStrings::Float2HH_MM_MMM(double angle, LStr255& out, unsigned char compact) {
  const double hours = modpi2(angle) * 180.0 / kPi / 15.0 + 1e-7;
  long h = static_cast<long>(hours);
  double m = (hours - double(h)) * 60.0;
  LStr255 minutes = MinutesText(m, compact, 3);
  // Minutes that round to 60.000 belong to the next hour, and 24 h (an angle within a
  // rounding of a full turn) is 0 h.
  if (ShownValue(minutes) >= 60.0) {
    ++h;
    m = 0.0;
    minutes = MinutesText(m, compact, 3);
  }
  if (h >= 24) h -= 24;
  if (h == 0 && m < 0) {
    out.Assign("-0");
    m = -m;
  } else {
    out.Assign(h);
  }
  out.Append(HoursSymbol());
  out.Append(' ');
  if (minutes.Length()) {
    out.Append(minutes);
    out.Append(MinutesOfTimeSymbol());
  }
}

void UStrings::Float2DecimalHoursString(double angle, LStr255& out, short places) {
  out.Assign(angle * kDegreesPerRadian / 15.0, 1, places);
  out.Append(HoursSymbol());
}

void UStrings::Float2DD_MM_SS(double angle, LStr255& out, unsigned char compact) {
  long degrees = 0, minutes = 0, seconds = 0;
  Radians2DMS(angle, &degrees, &minutes, &seconds);
  if ((degrees == 0 && minutes < 0) || seconds < 0) {
    out.Assign("-0");
    minutes = std::labs(minutes);
    seconds = std::labs(seconds);
  } else {
    out.Assign(degrees);
  }
  out.Append(DegreeSign());
  out.Append(' ');
  if (!(compact && minutes == 0 && seconds == 0)) {
    AppendTwoDigits(out, minutes);
    out.Append(ArcminuteSymbol());
    out.Append(' ');
  }
  if (!(compact && seconds == 0)) {
    AppendTwoDigits(out, seconds);
    out.Append(ArcsecondSymbol());
  }
}

void UStrings::Float2DD_MM_MMM(double angle, LStr255& out, unsigned char compact, short places) {
  const double degrees = angle * kDegreesPerRadian;
  long d = static_cast<long>(angle > 0 ? degrees + 1e-5 : degrees - 1e-5);
  double m = (degrees - double(d)) * 60.0;
  bool negative = d < 0 || (d == 0 && m < 0);
  m = std::fabs(m);
  // Degrees rounded up to the next whole one leave a minute count a hair the other side of
  // zero, which would show as "-0.000".
  if (d != 0 && (degrees - double(d)) * double(d) < 0) m = 0;
  LStr255 minutes = MinutesText(m, compact, places);
  // Minutes that round to 60 belong to the next degree.
  if (ShownValue(minutes) >= 60.0) {
    d += negative ? -1 : 1;
    m = 0;
    minutes = MinutesText(m, compact, places);
  }
  // A negative angle that shows as zero is written as zero.
  if (d == 0 && negative && IsZeroText(minutes)) negative = false;
  if (d != 0) {
    out.Assign(d);
  } else {
    out.Assign(negative ? "-0" : "0");
  }
  out.Append(DegreeSign());
  out.Append(' ');
  if (minutes.Length()) {
    out.Append(minutes);
    out.Append(ArcminuteSymbol());
  }
}

void UStrings::Float2DegreesString(double angle, LStr255& out, short places) {
  out.Assign(angle * kDegreesPerRadian, 1, places);
  out.Append(DegreeSign());
}

void UStrings::RA2String(double angle, LStr255& out, unsigned char compact) {
  switch (Preferences().fRAFormat) {
    case 1: Float2HH_MM_SS(angle, out, compact); break;
    case 2: Float2HH_MM_MMM(angle, out, compact); break;
    case 3: Float2DecimalHoursString(angle, out, 4); break;
    default: break;
  }
}

namespace {
void DeclinationForm(SInt32 format, double angle, LStr255& out, unsigned char compact, short decimalPlaces) {
  switch (format) {
    case 1: UStrings::Float2DD_MM_SS(angle, out, compact); break;
    case 2: UStrings::Float2DD_MM_MMM(angle, out, compact, 3); break;
    case 3: UStrings::Float2DegreesString(angle, out, decimalPlaces); break;
    default: break;
  }
}
}  // namespace

void UStrings::Dec2String(double angle, LStr255& out, unsigned char compact) {
  DeclinationForm(Preferences().fDecFormat, angle, out, compact, 4);
}

void UStrings::Altitude2String(double angle, LStr255& out, unsigned char compact, short places) {
  DeclinationForm(Preferences().fAltFormat, angle, out, compact, places);
}

void UStrings::Azimuth2String(double angle, LStr255& out, unsigned char compact) {
  const SInt32 format = Preferences().fAzimuthFormat;
  double fromSouth = angle - kPi;
  if (fromSouth < 0) fromSouth += k2Pi;
  switch (format) {
    case 1: Float2HH_MM_SS(angle, out, compact); break;
    case 2: Float2HH_MM_MMM(angle, out, compact); break;
    case 3: Float2DecimalHoursString(angle, out, 4); break;
    case 5: Float2DD_MM_MMM(angle, out, compact, 3); break;
    case 6: Float2DegreesString(angle, out, 4); break;
    case 8: Float2DD_MM_MMM(fromSouth, out, compact, 3); break;
    case 9: Float2DegreesString(fromSouth, out, 4); break;
    default: break;
  }
}

void UStrings::Longitude2String(double angle, LStr255& out, unsigned char compact, short places) {
  Float2DD_MM_MMM(std::fabs(angle), out, compact, places);
  out.Append(LStr255(kUnitsList, angle >= 0 ? 16 : 15));
}

void UStrings::Latitude2String(double angle, LStr255& out, unsigned char compact, short places) {
  Float2DD_MM_MMM(std::fabs(angle), out, compact, places);
  out.Append(LStr255(kUnitsList, angle >= 0 ? 17 : 18));
}

void UStrings::Angle2String(double angle, LStr255& out, unsigned char useSymbols) {
  long parts[3] = {0, 0, 0};
  Radians2DMS(angle, &parts[0], &parts[1], &parts[2]);
  const LStr255 symbols[3] = {DegreeSign(), ArcminuteSymbol(), ArcsecondSymbol()};
  for (int unit = 0; unit < 3; ++unit) {
    if (parts[unit] == 0) continue;
    out.Assign(parts[unit]);
    out.Append(useSymbols ? symbols[unit] : UnitWord(unit, std::labs(parts[unit]) == 1));
    return;
  }
  if (angle == 0.0) {
    out.Assign("0");
    out.Append(useSymbols ? symbols[0] : UnitWord(0, false));
  } else {
    out.Assign("<1");
    out.Append(useSymbols ? symbols[2] : UnitWord(2, false));
  }
}

void UStrings::Angle2StringAccurate(double angle, LStr255& out, long places, unsigned char useSymbols) {
  if (std::fabs(angle) < 1e-8 || std::fabs(angle - k2Pi) < 1e-8) angle = 0.0;
  long degrees = 0, minutes = 0, seconds = 0;
  Radians2DMS(angle, &degrees, &minutes, &seconds);
  constexpr double kPerRadian[3] = {57.29577951308232, 3437.746770784939, 206264.80624709636};
  int unit = degrees != 0 ? 0 : minutes != 0 ? 1 : 2;
  auto write = [&] {
    const double value = angle * kPerRadian[unit];
    out.Assign(value, 1, short(GetNumberOfDecimalPlaces(value, places)));
  };
  write();
  // 59.7 arcseconds with no decimals would read 60": the rounding carries into the next unit.
  while (unit > 0 && std::fabs(ShownValue(out)) >= 60.0) {
    --unit;
    write();
  }
  if (IsZeroText(out) && out.Length() > 0 && out[1] == '-') out.Assign(out(2, out.Length() - 1));
  if (useSymbols) {
    const LStr255 symbols[3] = {DegreeSign(), ArcminuteSymbol(), ArcsecondSymbol()};
    out.Append(symbols[unit]);
  } else {
    out.Append(UnitWord(unit, false));
  }
}

void UStrings::Angle2Label(AngleLabelType kind, double angle, LStr255& out, unsigned char compact) {
  if (kind == 0) {
    out.Assign("");
  } else if (kind == 1) {
    RA2String(angle, out, compact);
  } else if (kind == 2) {
    Dec2String(angle, out, compact);
  } else if (kind == 3) {
    DeclinationForm(Preferences().fAltFormat, angle, out, compact, 4);
  } else if (kind == 4) {
    Azimuth2String(angle, out, compact);
  } else if (kind >= 5 && kind <= 14) {
    out.Assign(kFixedLabelsList, short(kind + 16));
  } else if (kind >= 15 && kind <= 21) {
    out.Assign(kFixedLabelsList, short(kind + 17));
  } else if (kind == 22 || kind == 23) {
    Float2HH_MM_SS(modpi2(angle), out, false);
  }
}

void UStrings::AzimuthToCompassDirection(double azimuth, LStr255& out, unsigned char fromList10128) {
  const long i = static_cast<long>((modpi2(azimuth) * kDegreesPerRadian + 22.5) / 45.0);
  out.Assign(fromList10128 ? short(10128) : short(10129), short(i == 8 ? 1 : i + 1));
}

void UStrings::AltAzTemplate2String(double azimuth, double altitude, const LStr255& templ, LStr255& out) {
  out.Assign(templ);
  LStr255 part;
  if (out.Find("@1", 2)) {
    AzimuthToCompassDirection(k2Pi - azimuth, part, true);
    out.ReplaceArg(1, part);
  }
  if (out.Find("@2", 2)) {
    Angle2StringAccurate(k2Pi - azimuth, part, 0, true);
    out.ReplaceArg(2, part);
  }
  if (out.Find("@3", 2)) {
    Angle2String(altitude, part, true);
    out.ReplaceArg(3, part);
  }
  if (out.Find("@4", 2)) {
    Angle2StringAccurate(altitude, part, 0, true);
    out.ReplaceArg(4, part);
  }
}

namespace {
void CoordinateMax(SInt32 format, const LStr255& firstUnit, LStr255& out) {
  LStr255 firstPart(firstUnit);
  firstPart.Append(' ');
  LStr255 minutesPart(MinutesOfTimeSymbol());
  minutesPart.Append(' ');
  switch (format) {
    case 1:
      out.Assign("-00");
      out += firstPart;
      out += "00";
      out += minutesPart;
      out += "00.0";
      out += SecondsOfTimeSymbol();
      break;
    case 2:
      out.Assign("-00");
      out += firstPart;
      out += "00.000";
      out += minutesPart;
      break;
    case 3:
      out.Assign("-00.0000");
      out += firstPart;
      break;
    default: break;
  }
}
}  // namespace

void UStrings::RA2StringMax(LStr255& out) { CoordinateMax(Preferences().fRAFormat, HoursSymbol(), out); }

void UStrings::Dec2StringMax(LStr255& out) { CoordinateMax(Preferences().fDecFormat, DegreeSign(), out); }
