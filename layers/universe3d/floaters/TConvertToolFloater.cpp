/*
 * Turns two typed sexagesimal angles into radians and degrees. The 'Conv' message starts
 * DoConversion, which fetches the six texts by pane ID, has Sexagesimal combine each group of
 * three through ReadPart, and writes the four results into their fields. A part that is no number
 * becomes NaN, which runs through the arithmetic into both results of its angle and leaves the
 * other angle alone.
 */
#include "layers/universe3d/floaters/TConvertToolFloater.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LDialogBox.h"
#include "framework/UReanimator.h"
#include "ui/fields/TFloatField.h"

TConvertToolFloater* TConvertToolFloater::sSingleInstance = nullptr;

namespace {

constexpr double kRadiansPerHour = 0.2617993877991494;     // pi / 12

std::string Trimmed(const LStr255& text) {
  // An LStr255 is a Pascal string: its characters start at index 1 and its length is kept apart.
  std::string s(reinterpret_cast<const char*>(&text[1]), size_t(text.Length()));
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

LStr255 PaneText(LView* window, PaneIDT id) {
  LStr255 text;
  if (LPane* pane = window->FindPaneByID(id)) pane->GetDescriptor(text);
  return text;
}

void SetResult(LView* window, PaneIDT id, double value) {
  if (auto* field = dynamic_cast<TFloatField*>(window->FindPaneByID(id))) field->SetDoubleValue(value);
}

}  // namespace

TConvertToolFloater::TConvertToolFloater(LStream* stream) : LWindow(stream) { sSingleInstance = this; }

TConvertToolFloater::~TConvertToolFloater() {
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

void TConvertToolFloater::FinishCreateSelf() {
  // The controls draw into an OpenGL view filling the window (a window of the screen only).
  if (sMakeSystemWindows) LDialogBox::PutPanesOnAFace(this, false);
  LWindow::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
}

void TConvertToolFloater::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == kConvertMessage) DoConversion();
}

double TConvertToolFloater::ReadPart(const LStr255& text) {
  const std::string s = Trimmed(text);
  if (s.empty()) return 0.0;
  double value = 0.0;
  // The blank in the format skips trailing white space and %c catches whatever follows, so sscanf
  // returns 1 for a lone number, 2 for "12x" and 0 for "x".
  char rest = 0;
  // The whole text must be the number: "12x" is no more a number than "x".
  if (std::sscanf(s.c_str(), "%lf %c", &value, &rest) != 1) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

double TConvertToolFloater::Sexagesimal(const LStr255& first, const LStr255& second, const LStr255& third) {
  const double a = ReadPart(first), b = ReadPart(second), c = ReadPart(third);
  // The sign is taken off before the sum and put back after it: "-10", "30", "0" gives 10 + 0.5,
  // then -10.5. Adding signed parts would give -9.5.
  const bool negative = std::signbit(a) || std::signbit(b) || std::signbit(c) || Trimmed(first).starts_with('-');
  const double magnitude = std::fabs(a) + std::fabs(b) / 60.0 + std::fabs(c) / 3600.0;
  return negative ? -magnitude : magnitude;
}

void TConvertToolFloater::DoConversion() {
  const double hours = Sexagesimal(PaneText(this, 'RtA1'), PaneText(this, 'RtA2'), PaneText(this, 'RtA3'));
  const double raRadians = hours * kRadiansPerHour;
  const double degrees = Sexagesimal(PaneText(this, 'Dec1'), PaneText(this, 'Dec2'), PaneText(this, 'Dec3'));
  const double decRadians = degrees * kRadiansPerDegree;
  SetResult(this, 'RArd', raRadians);
  SetResult(this, 'DCrd', decRadians);
  // Hours reach degrees by way of radians: 12 30 0 is 12.5 hours, hence 187.5 degrees.
  SetResult(this, 'RAdg', raRadians * 180.0 / kPi);
  SetResult(this, 'DCdg', decRadians * 180.0 / kPi);
  Refresh();
}
