// TOpenGLFontMachine: strings drawn from a bounded cache of textures, one a string.
//
// Drawing a string as the font's bitmap display lists costs one glBitmap a character, and a
// software renderer turns each into a texture upload of its own; a list of thirty rows is
// then mostly bitmap traffic. Here the glyph bitmaps of the font (the same monochrome
// glyphs, at the same whole-pixel places, that the display lists draw) are put together
// once per string into one alpha texture, and later draws of the string are one textured
// quad in window pixels. Pixels come out as the bitmaps make them: a glyph pixel is set or
// clear, in the raster colour. The colour is applied when the quad is drawn, and glBitmap
// draws at one texel a window pixel whatever the view's scale, so a string is keyed by its
// font (name, pixel size, style), its bytes, and the raster position's fraction of a pixel
// (which decides where each following glyph falls).

#include "foundation/strings/LStringBytes.h"
#include "render/TOpenGLFontMachine.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/strings/LString.h"
#include "platform/Fonts.h"
#include "platform/QuickDraw.h"
#include "platform/TextUtils.h"

namespace {

// How glBitmap places a bitmap: the raster position plus this, less the origin, rounded down.
constexpr float kBitmapEpsilon = 0.0001f;

// One glyph as its display list draws it: a monochrome bitmap (rows from the top) with its
// origin, and the raster advance; none for the codes the lists leave empty.
struct Glyph {
  bool drawn = false;
  int width = 0, height = 0;
  int originX = 0;  // columns left of the raster position
  int originY = 0;  // rows below the raster position (glBitmap's yorig)
  float advance = 0.0f;
  std::vector<UInt8> set;  // width x height, 1 where the bitmap has a bit
};

struct FontGlyphs {
  bool ok = false;
  std::array<Glyph, 256> glyphs;
};

struct StringEntry {
  GLuint texture = 0;
  int left = 0, bottom = 0;  // the texture's lower-left corner from the raster pixel
  int width = 0, height = 0;
  float advance = 0.0f;
  std::list<std::string>::iterator age;
};

// The cache keeps the strings drawn last; a list's worth of rows and column titles fits.
constexpr std::size_t kMostStrings = 1024;

std::map<std::string, std::unique_ptr<FontGlyphs>>& Fonts() {
  static std::map<std::string, std::unique_ptr<FontGlyphs>> fonts;
  return fonts;
}

std::unordered_map<std::string, StringEntry>& Strings() {
  static std::unordered_map<std::string, StringEntry> strings;
  return strings;
}

std::list<std::string>& Ages() {  // most recently drawn first
  static std::list<std::string> ages;
  return ages;
}

std::string FontKey(LStr255 const& name, long size, long style) {
  std::string key = ToStdString(name);
  key += '\0';
  key += std::to_string(size);
  key += '/';
  key += std::to_string(style);
  return key;
}

// The glyphs exactly as the font's display lists are built (TOpenGLFontMachine::BuildFontGL).
const FontGlyphs& GlyphsOf(LStr255 const& name, long size, long style, const std::string& fontKey) {
  auto& slot = Fonts()[fontKey];
  if (slot != nullptr) return *slot;
  slot = std::make_unique<FontGlyphs>();
  SInt16 number = 0;
  ::GetFNum(static_cast<ConstStringPtr>(name), &number);
  std::unique_ptr<FontFace> face = FontFace::Open(GetFontName(number), static_cast<UInt8>(style), int(size));
  if (face == nullptr) return *slot;
  for (int code = 32; code <= 255; ++code) {
    if (code == 127) continue;
    TextBitmap bitmap;
    if (!face->RenderGlyphMonochrome(MacRomanToUnicode(static_cast<unsigned char>(code)), bitmap)) return *slot;
    Glyph& g = slot->glyphs[std::size_t(code)];
    g.drawn = true;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.originX = bitmap.originX;
    g.originY = bitmap.height - bitmap.baseline;
    g.advance = bitmap.advance;
    g.set.resize(std::size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) g.set[std::size_t(y) * g.width + x] = bitmap.At(x, y) >= 128 ? 1 : 0;
  }
  slot->ok = true;
  return *slot;
}

// Lays the glyphs out as successive glBitmap calls do from a raster position whose fraction
// of a pixel is fraction, and uploads the result.
StringEntry MakeString(const FontGlyphs& font, const unsigned char* text, long count, float fraction) {
  struct Placed {
    const Glyph* glyph;
    int x, y;  // lower-left corner from the raster pixel
  };
  std::vector<Placed> placed;
  StringEntry entry;
  float pen = fraction;
  int left = 0, bottom = 0, right = 0, top = 0;
  bool any = false;
  for (long i = 0; i < count; ++i) {
    const Glyph& g = font.glyphs[text[i]];
    if (!g.drawn) continue;
    const int x = int(std::floor(pen + kBitmapEpsilon)) - g.originX;
    const int y = -g.originY;
    pen += g.advance;
    if (g.width == 0 || g.height == 0) continue;
    placed.push_back({&g, x, y});
    if (!any) {
      left = x, bottom = y, right = x + g.width, top = y + g.height;
      any = true;
    } else {
      left = std::min(left, x), bottom = std::min(bottom, y);
      right = std::max(right, x + g.width), top = std::max(top, y + g.height);
    }
  }
  entry.advance = pen - fraction;
  if (!any) return entry;
  entry.left = left;
  entry.bottom = bottom;
  entry.width = right - left;
  entry.height = top - bottom;
  // Rows from the bottom, as the quad's texture coordinates run.
  std::vector<GLubyte> alpha(std::size_t(entry.width) * entry.height, 0);
  for (const Placed& p : placed) {
    const Glyph& g = *p.glyph;
    for (int row = 0; row < g.height; ++row) {
      // Glyph rows run from the top; the bitmap's bottom row is the glyph's last.
      const int y = p.y - bottom + (g.height - 1 - row);
      for (int col = 0; col < g.width; ++col)
        if (g.set[std::size_t(row) * g.width + col] != 0)
          alpha[std::size_t(y) * entry.width + std::size_t(p.x - left + col)] = 255;
    }
  }
  glGenTextures(1, &entry.texture);
  glPushAttrib(GL_TEXTURE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, entry.width, entry.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
  glPopClientAttrib();
  glPopAttrib();
  return entry;
}

const StringEntry& CachedString(LStr255 const& name, long size, long style, const unsigned char* text, long count,
                                float fraction, bool& ok) {
  const std::string fontKey = FontKey(name, size, style);
  std::string key = fontKey;
  key += '\0';
  key.append(reinterpret_cast<const char*>(&fraction), sizeof fraction);
  key.append(reinterpret_cast<const char*>(text), std::size_t(count));
  auto& strings = Strings();
  auto& ages = Ages();
  if (auto found = strings.find(key); found != strings.end()) {
    ages.splice(ages.begin(), ages, found->second.age);
    ok = true;
    return found->second;
  }
  static const StringEntry kNone{};
  const FontGlyphs& font = GlyphsOf(name, size, style, fontKey);
  ok = font.ok;
  if (!ok) return kNone;
  while (strings.size() >= kMostStrings && !ages.empty()) {
    auto oldest = strings.find(ages.back());
    if (oldest != strings.end()) {
      if (oldest->second.texture != 0) glDeleteTextures(1, &oldest->second.texture);
      strings.erase(oldest);
    }
    ages.pop_back();
  }
  ages.push_front(key);
  StringEntry& entry = strings[key] = MakeString(font, text, count, fraction);
  entry.age = ages.begin();
  return entry;
}

}  // namespace

bool TOpenGLFontMachine::MeasureString(LStr255 const& name, long size, long style, char const* text, long count,
                                       float& advance) {
  advance = 0.0f;
  const FontGlyphs& font = GlyphsOf(name, size, style, FontKey(name, size, style));
  if (!font.ok) return false;
  for (long i = 0; i < count; ++i) {
    const Glyph& g = font.glyphs[static_cast<unsigned char>(text[i])];
    if (g.drawn) advance += g.advance;
  }
  return true;
}

bool TOpenGLFontMachine::DrawCachedString(LStr255 const& name, long size, long style, char const* text, long count) {
  if (count <= 0 || text == nullptr) return true;
  GLboolean valid = GL_FALSE;
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  // An invalid raster position draws nothing and moves nowhere, as the bitmaps would.
  if (!valid) return true;
  GLfloat raster[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  const float column = std::floor(raster[0]);
  const float row = std::floor(raster[1] + kBitmapEpsilon);
  bool ok = false;
  const StringEntry& entry = CachedString(name, size, style, reinterpret_cast<const unsigned char*>(text), count,
                                          raster[0] - column, ok);
  if (!ok) return false;
  if (entry.texture != 0) {
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (program != 0) glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    // Window pixels, as the bitmaps are drawn.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_1D);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Clear texels draw nothing; set texels draw the raster colour, blended as a bitmap's
    // fragments are.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glColor4fv(colour);
    const float x0 = column + float(entry.left), y0 = row + float(entry.bottom);
    const float x1 = x0 + float(entry.width), y1 = y0 + float(entry.height);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    if (program != 0) glUseProgram(GLuint(program));
  }
  // The raster position moves on as the string's bitmaps would have moved it.
  glBitmap(0, 0, 0.0f, 0.0f, entry.advance, 0.0f, nullptr);
  return true;
}

std::size_t TOpenGLFontMachine::CachedStringCount() { return Strings().size(); }
