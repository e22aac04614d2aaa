#pragma once
// Strings in OpenGL views drawn with bitmap fonts: for every font name, size and style in
// use, 256 display lists (one a Mac Roman character code) are built once in the root
// context, which every context shares, and kept in a table sorted by size, style and name.
// The drawing layer and the graph pane draw their strings this way; the pixels of each
// string are drawn from a bounded cache of one texture a string (TOpenGLFontMachineStrings).
//
// Main thread only; the table is class-wide and unlocked.

#include <cstddef>
#include <vector>

#include "foundation/containers/LComparator.h"
#include "platform/MacTypes.h"

class GLContext;
class LStr255;

struct TOpenGLFontTableEntry {
  unsigned char name[256];  // length-prefixed font name
  SInt32 style;             // text style bits
  SInt32 size;              // pixels
  UInt32 listBase;          // the first of 256 display lists; 0 while not built
};

// Orders font entries by size, then style (smaller first), then name bytes.
class TOpenGLFontComparator : public LComparator {
 public:
  ~TOpenGLFontComparator() override;
  // 1 when the item sizes differ.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  bool IsEqualTo(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is an entry.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static TOpenGLFontComparator* sFontTableComparator;  // made on first need
};

class TOpenGLFontMachine {
 public:
  // The display lists of the font name, size and style: true and their base when they exist
  // or were built now; false (base 0) when the font cannot be built.
  static bool GetOpenGLFont(LStr255 const& name, long size, long style, unsigned int& listBase);
  // 256 display lists of the font number built in the context's share group: their base, or
  // 0 on failure.
  static unsigned int BuildFontGL(GLContext* context, int fontNumber, unsigned char style, int size);
  // Draws the characters at the current raster position; false when the font cannot be had.
  static bool DrawOpenGLString(LStr255 const& name, long size, long style, char const* text, long count);
  static bool DrawOpenGLString(LStr255 const& name, long size, long style, LStr255 const& text);
  // The same pixels from a bounded cache of one texture a string (font, size, style, bytes
  // and the raster position's fraction of a pixel); the raster position moves on as the
  // display lists move it. False when the font cannot be had.
  static bool DrawCachedString(LStr255 const& name, long size, long style, char const* text, long count);
  // How far the characters move the raster position, in pixels, as the two above draw them
  // (their hinted one-bit glyphs); false when the font cannot be had.
  static bool MeasureString(LStr255 const& name, long size, long style, char const* text, long count,
                            float& advance);
  // How many strings the cache holds (at most 1024).
  static std::size_t CachedStringCount();

  static std::vector<TOpenGLFontTableEntry> sFontTable;
  static TOpenGLFontTableEntry sCachedFont;
};
