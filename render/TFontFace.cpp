/*
 * Holds a font as both a name and a number and passes both to gGDI when the font is made current.
 * SetUpFontNames has to run before faces are built or reset to the application or system font,
 * since those take the static names, which start empty. Setters change just the face; nothing
 * reaches gGDI until UseFont or UseSymbolFont is called.
 */
#include "render/TFontFace.h"

#include <cmath>

#include "platform/QuickDraw.h"
#include "render/TOstrelGDI.h"

LStr255 TFontFace::sSymbolFontName("Symbol");
LStr255 TFontFace::sApplicationFontName;
LStr255 TFontFace::sSystemFontName;
LStr255 TFontFace::sTimesFontName("Times");
short TFontFace::sSymbolFontNumber = -1;

namespace {

constexpr long kDefaultSize = 9;  // pixels
constexpr short kSystemFont = 0;
constexpr short kApplicationFont = 1;

// Truncates rather than rounds: size 9 at scale 1.5 gives 13.
SInt16 ScaledSize(long size, double scale) { return SInt16(std::trunc(double(size) * scale)); }

}  // namespace

TFontFace::TFontFace() : fFontName(sApplicationFontName) {}

TFontFace::~TFontFace() = default;

void TFontFace::SetFontName(LStr255 const& name) {
  fFontName = name;
  if (name.Length() == 0) return;
  SInt16 number = 0;
  ::GetFNum(static_cast<ConstStringPtr>(name), &number);
  fFontNumber = number;
}

void TFontFace::SetToSystemFont() {
  fFontName = sSystemFontName;
  fFontNumber = kSystemFont;
}

void TFontFace::SetToApplicationFont() {
  fFontName = sApplicationFontName;
  fFontNumber = kApplicationFont;
}

void TFontFace::UseDefaults() {
  fFontName = sApplicationFontName;
  fFontSize = kDefaultSize;
  fFontNumber = kApplicationFont;
  fFontStyle = 0;
}

void TFontFace::CopySettings(TFontFace const* other) {
  if (other == nullptr) return;
  fFontName = other->fFontName;
  fFontSize = other->fFontSize;
  fFontNumber = other->fFontNumber;
  fFontStyle = other->fFontStyle;
}

void TFontFace::UseFont(double scale) {
  gGDI.TextFont(fFontNumber);
  gGDI.TextSize(ScaledSize(fFontSize, scale));
  gGDI.TextName(fFontName);
  gGDI.TextFace(Style(fFontStyle));
}

void TFontFace::UseSymbolFont(double scale) {
  // The lookup runs once and its result serves later calls, even if it is 0; a later change of
  // sSymbolFontName would not renew the number.
  if (sSymbolFontNumber == -1) {
    SInt16 number = 0;
    ::GetFNum(static_cast<ConstStringPtr>(sSymbolFontName), &number);
    sSymbolFontNumber = number;
  }
  gGDI.TextFont(sSymbolFontNumber);
  gGDI.TextSize(ScaledSize(fFontSize, scale));
  gGDI.TextName(sSymbolFontName);
}

void TFontFace::SetUpFontNames() {
  Str255 name;
  ::GetFontName(kApplicationFont, name);
  // One buffer serves both lookups, so this name is taken out before the next call overwrites it.
  sApplicationFontName = LStr255(static_cast<ConstStringPtr>(name));
  ::GetFontName(kSystemFont, name);
  sSystemFontName = LStr255(static_cast<ConstStringPtr>(name));
  sSymbolFontName = "Symbol";
  sTimesFontName = "Times";
}
