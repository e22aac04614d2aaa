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
// Main thread only.

#include "platform/MacTypes.h"
#include "render/TOpenGLDrawer.h"

class TOpenGLColour;
struct FPoint;

struct TStarVertex {
  float s, t;
  UInt8 red, green, blue, alpha;
  float x, y, z;
};
static_assert(sizeof(TStarVertex) == 24, "GL_T2F_C4UB_V3F has no gaps");

class TStarVertexArray {
 public:
  // Room for capacity + 40 vertices (the largest star adds 20 past the capacity).
  explicit TStarVertexArray(SInt32 capacity);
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

  SInt32 GetCount() const { return fCount; }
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

 private:
  void WaitForGL();
};

// The colour shaping shared by immediate and batched star drawing: stars of half-size
// r >= 0.75 pixel are brightened by 1.8; fainter ones keep a 1.5-pixel square (r becomes
// 0.75) and are dimmed by r x 2.4 instead. Colour components unclamped.
void ShapeStarColour(float& halfSize, float& red, float& green, float& blue);
// Whether a shaped colour is drawn as several offset copies.
inline bool IsBrightStar(float red, float green, float blue) { return red + green + blue >= 0.703125f; }
