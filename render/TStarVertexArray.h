#pragma once
// TStarVertexArray: a batch of star quads in one interleaved vertex array, drawn with a
// single array draw of GL_QUADS through the batch's star image and GL state set. The
// buffer is allocated once, when the batcher is made, and kept for the program's life:
// adding a star writes into it and never allocates.
//
// Vertex layout GL_T2F_C4UB_V3F (24 bytes, no gaps): s, t; red, green, blue, alpha bytes;
// x (horizontal window pixels), y (vertical window pixels), z = 0.
//
// With "GL_APPLE_vertex_array_range" the buffer is handed to GL as a vertex-array range
// and each refill waits for GL to finish reading it; with "GL_EXT_compiled_vertex_array"
// the vertices are locked around the draw.
//
// Where the renderer can draw point sprites from a program (TStarSpriteProgram), a star of
// a batch drawn with the ordinary star state is one sprite instead of its one, two or five
// quads: the same picture with one primitive a star. A sprite takes the room of one quad
// (four vertices) of the capacity. Over a white sky the copies darken the sky each by
// itself, which one sum cannot do, and without a star image the quads are plain squares:
// there the quads stay.
//
// Main thread only.

#include "platform/MacTypes.h"
#include "render/TOpenGLDrawer.h"

class TOpenGLColour;
struct FPoint;
struct TStarSprite;

struct TStarVertex {
  float s, t;
  UInt8 red, green, blue, alpha;
  float x, y, z;
};
static_assert(sizeof(TStarVertex) == 24, "GL_T2F_C4UB_V3F has no gaps");

class TStarVertexArray {
 public:
  // Room for capacity + 40 vertices (the largest star adds 20 past the capacity), and for
  // capacity / 4 + 10 sprites.
  explicit TStarVertexArray(SInt32 capacity);
  // Pixels a star's quad reaches past its centre, for all but unusually large stars.
  static constexpr float kLargestQuadReach = 64.0f;
  virtual ~TStarVertexArray();

  TStarVertexArray(const TStarVertexArray&) = delete;
  TStarVertexArray& operator=(const TStarVertexArray&) = delete;

  // Readies the arrays before a batch is drawn.
  void StartDrawing();
  // Adds one star at the window point, of pixel diameter, shaping the colour in place;
  // false when the batch reached its capacity and was drawn (or, with no drawer to draw
  // it, dropped).
  bool AddStar(FPoint const& point, float diameter, TOpenGLColour& colour);
  // Draws the batch through the active drawer and empties it.
  void DrawStars();

  // Quad vertices stored.
  SInt32 GetCount() const { return fCount; }
  // Sprites stored.
  SInt32 GetSpriteCount() const { return fSpriteCount; }
  // Capacity taken: the vertices, and four for each sprite.
  SInt32 GetFill() const { return fCount + 4 * fSpriteCount; }
  const TStarSprite* GetSprites() const { return fSprites; }
  SInt32 GetCapacity() const { return fCapacity; }
  const TStarVertex* GetBuffer() const { return fBuffer; }
  UInt32 GetBufferBytes() const { return fBufferBytes; }

  // ---- Fields
  TStarVertex* fBuffer = nullptr;
  SInt32 fCount = 0;
  bool fInitialised = false;
  UInt32 fArrayObject = 0;
  bool fDrawn = false;
  bool fHasVertexArrayRange = false;
  bool fHasCompiledArrays = false;
  UInt32 fBufferBytes = 0;
  SInt32 fCapacity = 0;
  UInt32 fTexture = 0;
  TOpenGLDrawer::OpenGLState fState = TOpenGLDrawer::kStars;

  TStarSprite* fSprites = nullptr;
  SInt32 fSpriteCount = 0;
  // The star image is one colour for stars under a pixel, whose copies then take no sample
  // (TStarSpriteProgram::IsOneColourBelow), and that colour (red, green, blue, 0..1).
  bool fOneColourBelow = false;
  float fColourBelow[3] = {0.0f, 0.0f, 0.0f};

 private:
  void WaitForGL();
  void DrawQuads();
};

// The colour shaping shared by immediate and batched star drawing: stars of half-size
// r >= 0.75 pixel are brightened by 1.8; fainter ones keep a 1.5-pixel square (r becomes
// 0.75) and are dimmed by r x 2.4 instead. Colour components unclamped.
void ShapeStarColour(float& halfSize, float& red, float& green, float& blue);
// Whether a shaped colour is drawn as several offset copies.
inline bool IsBrightStar(float red, float green, float blue) { return red + green + blue >= 0.703125f; }
