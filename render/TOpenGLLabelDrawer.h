#pragma once
// Labels drawn as textures: the text is rendered once, white on black, into an off-screen
// world, turned into a texture whose alpha is the text's coverage, kept in one of two
// small caches (100 small labels up to 256 x 32 pixels, 50 large ones up to 512 x 64), and
// drawn as a textured quad that may sit at a fraction of a pixel and be turned by any
// angle. The angled strings of the sky and the labels of selections are drawn this way.
//
// Labels are told apart by a 32-bit key of the font name, text, style and size alone.
// Main thread only; the caches are class-wide and unlocked.

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"

class LStr255;
class TOpenGLColour;
struct OpaqueGrafPtr;

struct TOpenGLLabelCacheEntry {
  SInt32 key = 0;            // 0 in an unused entry
  SInt32 size = 0;           // pixels
  SInt32 width = 0;          // the text's width in pixels, as the caller gave it
  float textureHeight = 0;   // pixels; 0 until first use
  float textureWidth = 0;
  UInt32 texture = 0;        // GL texture name; 0 until first use
  SInt32 lastUse = 0;        // the frame count at the last request
};

class TOpenGLLabelDrawer {
 public:
  static constexpr int kSmallLabelCount = 100;
  static constexpr int kLargeLabelCount = 50;
  // (height, width) of the two classes' textures, pixels.
  static constexpr FPoint kSmallOpenGLLabel{32.0f, 256.0f};
  static constexpr FPoint kLargeOpenGLLabel{64.0f, 512.0f};

  // The cache entry holding the label's texture, building it when it is not cached; none
  // without an active drawer or when it cannot be built. ascent and descent are the font's
  // and width the text's, in pixels.
  static TOpenGLLabelCacheEntry* GetLabel(LStr255 const& fontName, long size, long ascent, long descent, long style,
                                          LStr255 const& text, long width);
  // White text on black with its baseline on row baseline, the pen starting at column 0.
  static void DrawFontIntoGWorld(OpaqueGrafPtr* world, long style, long size, LStr255 const& fontName,
                                 long baseline, LStr255 const& text);
  // Draws the label starting at the anchor (window pixels), its baseline a third of the
  // ascent below it, turned by angle (radians, about the anchor; positive turns the text's
  // run downward on screen), in the colour (premultiplied by its alpha). True when drawn.
  static bool DrawOpenGLLabel(LStr255 const& fontName, long size, long ascent, long descent, long style,
                              LStr255 const& text, long width, FPoint anchor, TOpenGLColour& colour, double angle);

  static TOpenGLLabelCacheEntry sSmallLabels[kSmallLabelCount];
  static TOpenGLLabelCacheEntry sLargeLabels[kLargeLabelCount];
};
