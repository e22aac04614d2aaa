#pragma once
// TFontFace: a font by name, number, size (pixels) and style, which makes itself current
// both for the current port and for the drawing layer's OpenGL text (drawn by name). Label
// options, name lists, grids and panels each own one.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TFontFace {
 public:
  // The application font, 9 pixels, plain.
  TFontFace();
  virtual ~TFontFace();

  void GetFontName(LStr255& name) const { name = fFontName; }
  long GetFontNumber() const { return fFontNumber; }
  long GetFontSize() const { return fFontSize; }
  long GetFontStyle() const { return fFontStyle; }
  void SetFontNumber(short number) { fFontNumber = number; }
  void SetFontSize(long size) { fFontSize = size; }
  void SetFontStyle(long style) { fFontStyle = style; }
  // Also looks the number up, unless the name is empty (the old number stays then).
  void SetFontName(LStr255 const& name);
  void SetToSystemFont();
  void SetToApplicationFont();
  void UseDefaults();
  // Copies name, size, number and style; null changes nothing.
  void CopySettings(TFontFace const* other);
  // Makes the font current at size x scale (truncated).
  void UseFont(double scale);
  // Makes the symbol font current at size x scale; the style is left as it is.
  void UseSymbolFont(double scale);

  // The names of the symbol, application (1), system (0) and Times fonts, set at start.
  static void SetUpFontNames();
  static LStr255 sSymbolFontName;
  static LStr255 sApplicationFontName;
  static LStr255 sSystemFontName;
  static LStr255 sTimesFontName;
  static short sSymbolFontNumber;  // -1 until first looked up

 private:
  LStr255 fFontName;
  long fFontSize = 9;
  long fFontNumber = 1;
  long fFontStyle = 0;
};
