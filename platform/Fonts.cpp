#include "platform/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Where Debian's fonts-dejavu-core (regular and bold) and fonts-dejavu-extra
// (oblique) put their files.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

enum class Family { Sans, Mono, Serif };

struct KnownFont {
  const char* name;
  SInt16 number;
  Family family;
};

// Classic font numbers where the family had one; the others get numbers of their own.
// None of these families is installed here: each is drawn with the DejaVu face of its kind.
// Geneva, the application font in which the controls, menus and panels draw, stands in as
// DejaVu Sans: like Geneva a wide sans with open shapes and a tall x-height, drawn for the
// screen at small sizes, and it holds every Mac Roman character (credited in the data
// folder's CREDITS).
constexpr KnownFont kKnownFonts[] = {
    {"New York", 2, Family::Serif},        {"Geneva", 3, Family::Sans},
    {"Monaco", 4, Family::Mono},           {"Times", 20, Family::Serif},
    {"Helvetica", 21, Family::Sans},       {"Courier", 22, Family::Mono},
    {"Symbol", 23, Family::Sans},          {"Lucida Grande", 1024, Family::Sans},
    {"Verdana", 1025, Family::Sans},       {"Arial", 1026, Family::Sans},
    {"Helvetica Neue", 1027, Family::Sans}, {"Lucida Sans", 1028, Family::Sans},
    {"Tahoma", 1029, Family::Sans},        {"Trebuchet MS", 1030, Family::Sans},
    {"Charcoal", 1031, Family::Sans},      {"Chicago", 1032, Family::Sans},
    {"Times New Roman", 1033, Family::Serif}, {"Georgia", 1034, Family::Serif},
    {"Palatino", 1035, Family::Serif},     {"Courier New", 1036, Family::Mono},
    {"Menlo", 1037, Family::Mono},         {"Andale Mono", 1038, Family::Mono},
    {"DejaVu Sans", 1039, Family::Sans},   {"DejaVu Sans Mono", 1040, Family::Mono},
    {"DejaVu Serif", 1041, Family::Serif},
};

constexpr const char* kSystemFontName = "Lucida Grande";
constexpr const char* kApplicationFontName = "Geneva";

// Lower case without spaces, hyphens and underscores: "Lucida-Grande" == "lucida grande".
std::string Squeeze(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  return out;
}

bool StripSuffix(std::string& s, std::string_view suffix) {
  if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) {
    s.resize(s.size() - suffix.size());
    return true;
  }
  return false;
}

const KnownFont* FindKnown(const std::string& squeezed) {
  for (const KnownFont& f : kKnownFonts) {
    if (Squeeze(f.name) == squeezed) return &f;
  }
  return nullptr;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// DejaVu file names of a family's four faces: regular, bold, oblique, bold oblique.
const char* FaceFile(Family family, bool bold, bool oblique) {
  static constexpr const char* kSans[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                          "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  static constexpr const char* kMono[] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                          "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"};
  static constexpr const char* kSerif[] = {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
                                           "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"};
  const char* const* files = family == Family::Mono ? kMono : family == Family::Serif ? kSerif : kSans;
  return files[(bold ? 1 : 0) + (oblique ? 2 : 0)];
}

// UTF-8 to code points; a malformed sequence gives U+FFFD and resumes at the next byte.
std::u32string DecodeUTF8(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    bool ok = i + std::size_t(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += cp;
    i += std::size_t(extra) + 1;
  }
  return out;
}

// One FreeType library and one face per file for the whole program; faces are set to
// the size of each request before use.
struct FaceCache {
  FT_Library library = nullptr;
  bool failed = false;
  std::map<std::string, FT_Face> faces;
  // The pixel size each face was last set to.
  std::unordered_map<FT_Face, int> sizes;

  ~FaceCache() {
    for (auto& [path, face] : faces) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  FT_Face Get(const std::string& path, std::string* error) {
    if (library == nullptr && !failed && FT_Init_FreeType(&library) != 0) {
      failed = true;
      library = nullptr;
    }
    if (library == nullptr) {
      if (error != nullptr) *error = "FreeType cannot start";
      return nullptr;
    }
    if (auto it = faces.find(path); it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
      if (error != nullptr) *error = "cannot open the font file " + path;
      return nullptr;
    }
    faces.emplace(path, face);
    return face;
  }
};

FaceCache& Faces() {
  static FaceCache cache;
  return cache;
}

// Sets the shared face to the size, unless it is at that size already. Setting the size of
// a TrueType face makes FreeType run the font's control-value program again before the next
// glyph, which costs many times the hinting of the glyph itself; the faces are shared by
// every FontFace of their file, so the size is set whenever another size was used between.
bool UseSize(FT_Face face, int pixels) {
  auto& sizes = Faces().sizes;
  if (const auto it = sizes.find(face); it != sizes.end() && it->second == pixels) return true;
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) {
    sizes.erase(face);
    return false;
  }
  sizes[face] = pixels;
  return true;
}

// Gives the face the slant of a missing oblique face (about 12 degrees) and answers the outline
// growth of a missing bold face, as FreeType's own emboldening does it; the face is at its
// size already.
FT_Pos SetSyntheticStyle(FT_Face face, const FontFileChoice& choice) {
  FT_Matrix shear{0x10000, choice.syntheticOblique ? 0x0366A : 0, 0, 0x10000};
  FT_Set_Transform(face, &shear, nullptr);
  return choice.syntheticBold ? FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24 : 0;
}

int CeilPixels(FT_Pos v) { return int((v + 63) >> 6); }

}  // namespace

FontFileChoice FindFontFile(std::string_view fontName, SInt16 style) {
  std::string key = Squeeze(fontName);
  bool bold = (style & kFontStyleBold) != 0;
  bool oblique = (style & kFontStyleItalic) != 0;
  const KnownFont* known = FindKnown(key);
  if (known == nullptr) {
    // "Verdana Bold", "Helvetica-BoldOblique", "Times Italic".
    for (bool stripped = true; stripped && known == nullptr;) {
      stripped = false;
      if (StripSuffix(key, "bold")) bold = stripped = true;
      if (StripSuffix(key, "italic") || StripSuffix(key, "oblique")) oblique = stripped = true;
      known = FindKnown(key);
    }
  }
  const Family family = known != nullptr ? known->family : Family::Sans;

  FontFileChoice choice;
  const std::string folder = kFontFolder;
  // Prefer the real face; otherwise fake the missing style from the nearest face.
  const struct {
    bool bold, oblique;
  } tries[] = {{bold, oblique}, {bold, false}, {false, oblique}, {false, false}};
  for (const auto& t : tries) {
    std::string path = folder + FaceFile(family, t.bold, t.oblique);
    if (FileExists(path)) {
      choice.path = std::move(path);
      choice.syntheticBold = bold && !t.bold;
      choice.syntheticOblique = oblique && !t.oblique;
      return choice;
    }
  }
  if (family != Family::Sans) return FindFontFile("DejaVu Sans", style & (kFontStyleBold | kFontStyleItalic));
  return choice;
}

std::string DrawnFamilyName(std::string_view fontName) {
  const std::string path = FindFontFile(fontName, 0).path;
  const std::string file = path.substr(path.find_last_of('/') + 1);
  if (file.rfind("DejaVuSansMono", 0) == 0) return "DejaVu Sans Mono";
  if (file.rfind("DejaVuSerif", 0) == 0) return "DejaVu Serif";
  if (file.rfind("DejaVuSans", 0) == 0) return "DejaVu Sans";
  return {};
}

SInt16 GetFontNumber(std::string_view fontName) {
  const KnownFont* known = FindKnown(Squeeze(fontName));
  return known != nullptr ? known->number : kSystemFontNumber;
}

std::string GetFontName(SInt16 fontNumber) {
  if (fontNumber == kSystemFontNumber) return kSystemFontName;
  if (fontNumber == kApplicationFontNumber) return kApplicationFontName;
  for (const KnownFont& f : kKnownFonts) {
    if (f.number == fontNumber) return f.name;
  }
  return {};
}

std::unique_ptr<FontFace> FontFace::Open(std::string_view fontName, SInt16 style, int pixelSize,
                                         std::string* error) {
  FontFileChoice choice = FindFontFile(fontName, style);
  if (choice.path.empty()) {
    if (error != nullptr) *error = std::string("no font file installed in ") + kFontFolder;
    return nullptr;
  }
  return OpenFile(choice, pixelSize, error);
}

std::unique_ptr<FontFace> FontFace::OpenFile(const FontFileChoice& choice, int pixelSize, std::string* error) {
  if (pixelSize <= 0) {
    if (error != nullptr) *error = "a font size must be at least one pixel";
    return nullptr;
  }
  FT_Face face = Faces().Get(choice.path, error);
  if (face == nullptr) return nullptr;
  std::unique_ptr<FontFace> result(new FontFace);
  result->fChoice = choice;
  result->fPixelSize = pixelSize;
  result->fFace = face;
  return result;
}

FontFace::~FontFace() = default;  // the face stays in the program-wide cache

FontMetrics FontFace::GetMetrics() const {
  FT_Face face = static_cast<FT_Face>(fFace);
  FontMetrics m;
  if (!UseSize(face, fPixelSize)) return m;
  const FT_Size_Metrics& sm = face->size->metrics;
  m.ascent = CeilPixels(sm.ascender);
  m.descent = CeilPixels(-sm.descender);
  m.leading = std::max(0, CeilPixels(sm.height) - m.ascent - m.descent);
  return m;
}

// The pen advances of single characters (26.6 pixels), kept once measured: menus, lists and
// dialogs measure the same few characters in every text they lay out, and loading a hinted
// glyph is the cost. An advance is known by the shared face, the faked styles, the pixel size
// and the character; the store is emptied when it grows past a bound.
namespace {
struct AdvanceKey {
  const void* face;
  int pixels;
  int synthetic;
  char32_t character;
  bool operator==(const AdvanceKey&) const = default;
};
struct AdvanceKeyHash {
  std::size_t operator()(const AdvanceKey& k) const {
    std::size_t h = std::hash<const void*>()(k.face);
    for (const std::size_t part : {std::size_t(k.pixels), std::size_t(k.synthetic), std::size_t(k.character)})
      h = h * 1000003u ^ part;
    return h;
  }
};
constexpr std::size_t kMostKeptAdvances = 65536;
std::mutex sKeptAdvancesLock;
std::unordered_map<AdvanceKey, long, AdvanceKeyHash>& KeptAdvances() {
  static std::unordered_map<AdvanceKey, long, AdvanceKeyHash> advances;
  return advances;
}
}  // namespace

float FontFace::MeasureText(std::string_view utf8) const {
  const std::u32string text = DecodeUTF8(utf8);
  const int synthetic = (fChoice.syntheticBold ? 1 : 0) + (fChoice.syntheticOblique ? 2 : 0);
  std::lock_guard<std::mutex> hold(sKeptAdvancesLock);
  auto& advances = KeptAdvances();
  long pen = 0;
  for (const char32_t character : text) {
    const AdvanceKey key{fFace, fPixelSize, synthetic, character};
    if (const auto found = advances.find(key); found != advances.end()) {
      pen += found->second;
      continue;
    }
    long advance = 0;
    if (!LoadAdvance(character, advance)) return 0.0f;  // as a text that cannot be rendered
    if (advances.size() >= kMostKeptAdvances) advances.clear();
    advances.emplace(key, advance);
    pen += advance;
  }
  return float(pen) / 64.0f;
}

// The advance as Render finds it: the glyph loaded hinted through the face's slant, widened
// by the fake bold's growth (the outline itself is not needed).
bool FontFace::LoadAdvance(char32_t character, long& advance) const {
  FT_Face face = static_cast<FT_Face>(fFace);
  if (!UseSize(face, fPixelSize)) return false;
  const FT_Pos embolden = SetSyntheticStyle(face, fChoice);
  const bool loaded = FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(character)), FT_LOAD_NO_BITMAP) == 0;
  if (loaded) {
    advance = face->glyph->advance.x;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) advance += embolden;
  }
  FT_Set_Transform(face, nullptr, nullptr);
  return loaded;
}

bool FontFace::RenderText(std::string_view utf8, TextBitmap& bitmap) const {
  return Render(DecodeUTF8(utf8), &bitmap, nullptr);
}

bool FontFace::RenderGlyph(char32_t codePoint, TextBitmap& bitmap) const {
  return Render(std::u32string(1, codePoint), &bitmap, nullptr);
}

// One-bit glyphs, kept once rendered: the bitmap font lists and the string images of the
// GL font machine both render the whole character set of every font they use, and FreeType's
// hinting is most of a start-up's text cost. A glyph is known by its file, the faked styles,
// the pixel size and the character; the store is emptied when it grows past a bound.
namespace {
constexpr std::size_t kMostKeptGlyphs = 16384;
std::mutex sKeptGlyphsLock;
std::unordered_map<std::string, TextBitmap>& KeptGlyphs() {
  static std::unordered_map<std::string, TextBitmap> glyphs;
  return glyphs;
}
}  // namespace

bool FontFace::RenderGlyphMonochrome(char32_t codePoint, TextBitmap& bitmap) const {
  std::string key = fChoice.path;
  key += '\0';
  key += char('0' + (fChoice.syntheticBold ? 1 : 0) + (fChoice.syntheticOblique ? 2 : 0));
  key.append(reinterpret_cast<const char*>(&fPixelSize), sizeof fPixelSize);
  key.append(reinterpret_cast<const char*>(&codePoint), sizeof codePoint);
  {
    std::lock_guard<std::mutex> hold(sKeptGlyphsLock);
    if (auto found = KeptGlyphs().find(key); found != KeptGlyphs().end()) {
      bitmap = found->second;
      return true;
    }
  }
  if (!Render(std::u32string(1, codePoint), &bitmap, nullptr, true)) return false;
  std::lock_guard<std::mutex> hold(sKeptGlyphsLock);
  auto& glyphs = KeptGlyphs();
  if (glyphs.size() >= kMostKeptGlyphs) glyphs.clear();
  glyphs.emplace(std::move(key), bitmap);
  return true;
}

// Two passes over the glyphs: the first measures the ink's extent, the second copies
// each glyph's coverage at its whole-pixel pen position.
bool FontFace::Render(const std::u32string& text, TextBitmap* bitmap, float* advanceOut, bool monochrome) const {
  FT_Face face = static_cast<FT_Face>(fFace);
  if (!UseSize(face, fPixelSize)) return false;

  const FT_Pos embolden = SetSyntheticStyle(face, fChoice);

  const FontMetrics metrics = GetMetrics();
  int top = metrics.ascent, bottom = metrics.descent;  // rows above / below the baseline
  int left = 0, right = 0;                              // columns from the pen's start
  FT_Pos pen = 0;                                       // 26.6 pixels

  struct Placed {
    int x, y;  // top-left of the glyph's bitmap, relative to the pen start and baseline
    int width, rows;
    std::vector<UInt8> pixels;
  };
  std::vector<Placed> glyphs;
  glyphs.reserve(text.size());

  for (char32_t cp : text) {
    const FT_Int32 load = FT_LOAD_NO_BITMAP | (monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(cp)), load) != 0) {
      FT_Set_Transform(face, nullptr, nullptr);
      return false;
    }
    FT_GlyphSlot slot = face->glyph;
    FT_Pos advance = slot->advance.x;
    if (embolden != 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline_Embolden(&slot->outline, embolden);
      advance += embolden;
    }
    if (bitmap != nullptr) {
      if (FT_Render_Glyph(slot, monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
        FT_Set_Transform(face, nullptr, nullptr);
        return false;
      }
      const FT_Bitmap& b = slot->bitmap;
      Placed g{int((pen + 32) >> 6) + slot->bitmap_left, -slot->bitmap_top, int(b.width), int(b.rows), {}};
      g.pixels.resize(std::size_t(g.width) * g.rows);
      for (int row = 0; row < g.rows; ++row) {
        const unsigned char* src = b.buffer + std::ptrdiff_t(row) * b.pitch;
        if (b.pixel_mode == FT_PIXEL_MODE_MONO) {
          for (int col = 0; col < g.width; ++col) {
            const bool set = (src[col / 8] >> (7 - col % 8)) & 1;
            g.pixels[std::size_t(row) * g.width + col] = set ? 255 : 0;
          }
        } else {
          std::copy(src, src + g.width, g.pixels.begin() + std::ptrdiff_t(row) * g.width);
        }
      }
      if (g.width > 0 && g.rows > 0) {
        top = std::max(top, -g.y);
        bottom = std::max(bottom, g.y + g.rows);
        left = std::min(left, g.x);
        right = std::max(right, g.x + g.width);
      }
      glyphs.push_back(std::move(g));
    }
    pen += advance;
  }
  FT_Set_Transform(face, nullptr, nullptr);

  const float advance = float(pen) / 64.0f;
  if (advanceOut != nullptr) *advanceOut = advance;
  if (bitmap == nullptr) return true;

  right = std::max(right, int(std::ceil(advance)));
  TextBitmap& out = *bitmap;
  out.width = right - left;
  out.height = top + bottom;
  out.baseline = top;
  out.originX = -left;
  out.ascent = metrics.ascent;
  out.descent = metrics.descent;
  out.advance = advance;
  out.coverage.assign(std::size_t(out.width) * out.height, 0);
  for (const Placed& g : glyphs) {
    for (int row = 0; row < g.rows; ++row) {
      const int y = out.baseline + g.y + row;
      for (int col = 0; col < g.width; ++col) {
        const int x = out.originX + g.x + col;
        UInt8& dst = out.coverage[std::size_t(y) * out.width + x];
        dst = std::max(dst, g.pixels[std::size_t(row) * g.width + col]);  // overlapping glyphs
      }
    }
  }
  return true;
}

bool RasterizeText(std::string_view fontName, SInt16 style, int pixelSize, std::string_view utf8,
                   TextBitmap& bitmap, std::string* error) {
  std::unique_ptr<FontFace> face = FontFace::Open(fontName, style, pixelSize, error);
  if (face == nullptr) return false;
  if (!face->RenderText(utf8, bitmap)) {
    if (error != nullptr) *error = "FreeType could not render the text";
    return false;
  }
  return true;
}
