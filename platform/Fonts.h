#pragma once
// Fonts by the names the program uses ("Verdana", "Lucida Grande", "Monaco", ...),
// drawn with FreeType from the DejaVu families that stand in for them, and the
// font numbers of the older font manager. Text is UTF-8 at this boundary; sizes are
// pixels (one point is one pixel, as on a 72-dpi screen). Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MacTypes.h"

// The style bits of QuickDraw text. Only bold and italic change the glyphs here;
// the others are accepted and ignored.
constexpr SInt16 kFontStyleNormal = 0;
constexpr SInt16 kFontStyleBold = 1;
constexpr SInt16 kFontStyleItalic = 2;
constexpr SInt16 kFontStyleUnderline = 4;
constexpr SInt16 kFontStyleOutline = 8;
constexpr SInt16 kFontStyleShadow = 16;
constexpr SInt16 kFontStyleCondense = 32;
constexpr SInt16 kFontStyleExtend = 64;

// Font numbers 0 and 1 are the system and application fonts.
constexpr SInt16 kSystemFontNumber = 0;
constexpr SInt16 kApplicationFontNumber = 1;

// The font file for a name and style, and what must be faked because the family
// lacks that face (bold and oblique faces are separate packages on some systems).
struct FontFileChoice {
  std::string path;  // empty when no font file at all is installed
  bool syntheticBold = false;
  bool syntheticOblique = false;
};

// Unknown names fall back to the sans-serif family (as an uninstalled font falls
// back to the system font). Names are matched ignoring case, spaces and hyphens; a
// trailing "Bold", "Italic" or "Oblique" in the name adds that style.
FontFileChoice FindFontFile(std::string_view fontName, SInt16 style);

// The family whose face is drawn for the name ("DejaVu Sans" for "Verdana" and for any
// unknown name), as the installed families name it; empty when no font file is installed.
std::string DrawnFamilyName(std::string_view fontName);

// The number of a font family known by name (0, the system font, for unknown
// names), and the name of a number (empty for unknown numbers).
SInt16 GetFontNumber(std::string_view fontName);
std::string GetFontName(SInt16 fontNumber);

// Vertical measures of a face at one size, in whole pixels.
struct FontMetrics {
  int ascent = 0;   // above the baseline
  int descent = 0;  // below the baseline, positive
  int leading = 0;  // extra space between lines
};

// Coverage of rendered text: one byte a pixel (0 empty, 255 covered), top row first.
// The baseline runs along row `baseline`; the pen starts at column `originX`.
struct TextBitmap {
  int width = 0;
  int height = 0;
  int baseline = 0;   // rows above the baseline
  int originX = 0;    // columns left of the pen's start (glyphs that overhang to the left)
  int ascent = 0;     // the face's ascent and descent at this size, in pixels
  int descent = 0;
  float advance = 0;  // how far the pen moved, in pixels
  std::vector<UInt8> coverage;

  UInt8 At(int x, int y) const { return coverage[std::size_t(y) * width + x]; }
};

class FontFace {
 public:
  // Null when no font file can be opened; the reason goes to error when given.
  static std::unique_ptr<FontFace> Open(std::string_view fontName, SInt16 style, int pixelSize,
                                        std::string* error = nullptr);
  // A given font file, faking bold or oblique as the choice says.
  static std::unique_ptr<FontFace> OpenFile(const FontFileChoice& choice, int pixelSize,
                                            std::string* error = nullptr);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& GetFilePath() const { return fChoice.path; }
  int GetPixelSize() const { return fPixelSize; }
  FontMetrics GetMetrics() const;

  // Pen advance of the text in pixels (no kerning, as with the program's bitmap fonts).
  float MeasureText(std::string_view utf8) const;
  // Renders the text; an empty text gives an empty bitmap with the face's metrics.
  // Characters the face lacks draw as its missing-glyph box. False on a FreeType error.
  bool RenderText(std::string_view utf8, TextBitmap& bitmap) const;
  bool RenderGlyph(char32_t codePoint, TextBitmap& bitmap) const;
  // One bit a pixel, hinted for it (coverage 0 or 255), as bitmap fonts are drawn.
  bool RenderGlyphMonochrome(char32_t codePoint, TextBitmap& bitmap) const;

 private:
  FontFace() = default;
  bool Render(const std::u32string& text, TextBitmap* bitmap, float* advance, bool monochrome = false) const;
  // One character's pen advance in 26.6 pixels; false when FreeType cannot load its glyph.
  bool LoadAdvance(char32_t character, long& advance) const;

  FontFileChoice fChoice;
  int fPixelSize = 0;
  void* fFace = nullptr;  // FT_Face, shared by every FontFace of the same file
};

// One-call form: renders UTF-8 text in the named font, style and pixel size.
bool RasterizeText(std::string_view fontName, SInt16 style, int pixelSize, std::string_view utf8,
                   TextBitmap& bitmap, std::string* error = nullptr);
