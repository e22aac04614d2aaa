// Angles (radians) as sexagesimal, decimal-minute and decimal texts, coordinates in the
// formats of the preferences, compass points and label texts.

#include <cmath>
#include <cstdlib>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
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

}  // namespace

void UStrings::Float2HH_MM_SS(double angle, LStr255& out, unsigned char compact) {
  long hours = 0, minutes = 0, seconds = 0, tenths = 0;
  Radians2HMS(angle, &hours, &minutes, &seconds, &tenths);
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
  const long h = static_cast<long>(hours);
  double m = (hours - double(h)) * 60.0;
  if (h == 0 && m < 0) {
    out.Assign("-0");
    m = -m;
  } else {
    out.Assign(h);
  }
  out.Append(HoursSymbol());
  out.Append(' ');
  LStr255 minutes;
  if (!compact) {
    minutes.Assign(m, 1, 3);
  } else if (const int decimals = CompactMinuteDecimals(m); decimals >= 0) {
    minutes.Assign(m, 1, short(decimals));
  }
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
  const long d = static_cast<long>(angle > 0 ? degrees + 1e-5 : degrees - 1e-5);
  double m = (degrees - double(d)) * 60.0;
  if (d < 0) {
    m = -m;
    out.Assign(d);
  } else if (d == 0 && m < 0) {
    out.Assign("-0");
    m = -m;
  } else {
    out.Assign(d);
  }
  // Degrees rounded up to the next whole one leave a minute count a hair below zero,
  // which would show as "-0.000".
  if (m < 0) m = 0;
  out.Append(DegreeSign());
  out.Append(' ');
  LStr255 minutes;
  if (!compact) {
    minutes.Assign(m, 1, places);
  } else if (const int decimals = CompactMinuteDecimals(m); decimals >= 0) {
    minutes.Assign(m, 1, short(std::min<int>(decimals, places)));
  }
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
  double value;
  int unit;
  if (degrees != 0) {
    value = angle * 57.29577951308232;
    unit = 0;
  } else if (minutes != 0) {
    value = angle * 3437.746770784939;
    unit = 1;
  } else {
    value = angle * 206264.80624709636;
    unit = 2;
  }
  out.Assign(value, 1, short(GetNumberOfDecimalPlaces(value, places)));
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
