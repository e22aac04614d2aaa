#pragma once
// TStarSpriteProgram: draws a batch of stars with one point sprite a star, the same picture
// as the quads of the star batches. A bright star is drawn as five (or, when large, two)
// copies of its image, slightly offset and each at a fifth (a half) of its colour; on the
// software renderer the cost of a frame grows with the number of primitives, not with the
// pixels they cover, so the sprite's fragment program sums the offset copies itself: each
// copy's image is sampled where that copy's quad would have put it, and counts only for
// pixels whose centre that quad covers. Summing in the fragment and blending once adds as
// the copies' separate blends add, within a level of 8-bit colour.
//
// A star under a pixel samples only the last mipmap levels of its image, which a symmetric
// image makes one colour: every sample it would take is that colour, so the sprite takes
// none, uses the colour read from the image once, and counts the copies covering the pixel
// (the same picture). Most stars of a full catalogue are such stars.
//
// The sprite is the square that holds every copy (the star's half-size plus 0.4 pixel for
// five copies, 0.25 for two), so its centre may lie outside the frame while part of it is
// inside: the batch is drawn through a viewport enlarged around the frame, with the frame
// as the scissor, so that no sprite is lost to clipping of its centre (and no primitive
// takes the renderer's clipping path).
//
// One program for each kind of star (one, two or five copies, and one or five from the
// image's one colour) for every context (they share objects), made by Prepare the first
// time a context is current. Main thread only.

#include "platform/MacTypes.h"

// One star of a sprite batch: window point (horizontal, vertical pixels), half-size of its
// image square (pixels, after shaping), copies (1, 2 or 5) and each copy's colour (0..1,
// unclamped).
struct TStarSprite {
  float h, v;
  float halfSize;
  float copies;
  float red, green, blue;
};
static_assert(sizeof(TStarSprite) == 28, "seven floats, no gaps");

class TStarSpriteProgram {
 public:
  // Pixels a sprite may reach past its centre at most; larger stars are drawn as quads.
  static float MaxHalfSide();
  // Compiles and links the program once, with a GL context current; false when the
  // renderer cannot draw point sprites from a program (stars are then drawn as quads).
  static bool Prepare();
  // Made, and allowed.
  static bool IsReady() { return sReady && sAllowed; }
  // Forgets the program, so that the next Prepare makes it again.
  static void Forget();
  // Off: every star is drawn as its quads (the tests' and benchmarks' reference picture).
  static bool sAllowed;
  // Half the side of a star's sprite: the half-size plus the copies' reach.
  static float HalfSide(float halfSize, int copies);
  // Draws count sprites with the texture bound to unit 0 and the blending as it is; frame is
  // the frame's viewport (left, bottom, width, height in window pixels). oneColourBelow:
  // the texture is one colour wherever a star of kOneSampleHalfSize or less samples it
  // (IsOneColourBelow), colourBelow (red, green, blue, 0..1, as the sampler gives the
  // texel), so that such stars take no sample.
  static void Draw(const TStarSprite* sprites, SInt32 count, const int frame[4], bool oneColourBelow,
                   const float colourBelow[3]);
  // Whether a texture, sampled by a square of at most two pixels a side (a level of detail
  // of its side / 2 or more), gives the same colour everywhere: a square power-of-two
  // texture, mipmapped, not clamped to a border, whose 2 x 2 and 1 x 1 levels are all one
  // colour. So is every symmetric star image. Reads the two levels back: call once a
  // texture, not every frame.
  // colour, when given, receives that colour (red, green, blue, 0..1, as the sampler gives
  // the texel) where the answer is yes.
  static bool IsOneColourBelow(UInt32 texture, float colour[3] = nullptr);
  // The largest half-size whose copies take no sample from such a texture; under a pixel,
  // with room for the renderer's rounding of the level of detail.
  static constexpr float kOneSampleHalfSize = 0.9375f;
  // The kinds of star by copies (1, 2, 5, and 5 or 1 from the image's one colour), each
  // drawn by a program of its own.
  enum { kOne = 0, kTwo = 1, kFive = 2, kFiveFromOne = 3, kOneFromOne = 4 };
  static constexpr int kKinds = 5;
  // The kind a sprite is drawn as, from a texture that is or is not one colour below
  // kOneSampleHalfSize.
  static int KindOf(const TStarSprite& sprite, bool oneColourBelow);

 private:
  static bool sReady;
  static bool sTried;
  static UInt32 sPrograms[kKinds];  // one, two, five copies, five and one from one colour
  static float sMaxPointSize;
  static SInt32 sFrameLocations[kKinds];
  static SInt32 sColourLocations[kKinds];
};

// Runs drawing with the viewport enlarged around the current one and the current viewport
// as the scissor (intersected with a scissor already set): the picture stays pixel for pixel
// the same, primitives crossing the frame's edges stay inside the clip volume, and a point's
// centre may lie up to reach pixels outside the frame. The enlargement is a power of two, so
// every vertex lands where it would have landed. Restores viewport, projection and scissor.
// One made while another is in force changes nothing and answers the outer one's frame, so
// that several batches drawn in a row share one enlargement.
class TEnlargedViewport {
 public:
  explicit TEnlargedViewport(float reach);
  ~TEnlargedViewport();
  TEnlargedViewport(const TEnlargedViewport&) = delete;
  TEnlargedViewport& operator=(const TEnlargedViewport&) = delete;
  // False when the viewport could not be enlarged far enough (drawing goes on unchanged).
  bool IsEnlarged() const { return fEnlarged; }
  // The frame's own viewport: left, bottom, width, height (window pixels).
  const int* Frame() const { return fViewport; }
  // Off: drawing goes on through the frame's own viewport (to measure the difference).
  static bool sAllowed;

 private:
  static TEnlargedViewport* sInForce;
  bool fNested = false;
  bool fEnlarged = false;
  bool fScissorWasOn = false;
  int fViewport[4] = {0, 0, 0, 0};
  int fScissor[4] = {0, 0, 0, 0};
  float fProjection[16] = {};
  int fMatrixMode = 0;
};
