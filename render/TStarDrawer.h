#pragma once
// Star drawing of the OpenGL drawer: the three star images (small, medium, large), their
// loading and coverage factors, and the drawing of one star as tinted, additively blended
// squares, immediately or collected in double-buffered vertex-array batches.
//
// A star is given by its window point (vertical, horizontal pixels), its pixel diameter and
// its colour. Size classes by diameter d after enlargement: small d < 2.5, medium
// 2.5 <= d < 7, large d >= 7. Faint stars keep a 1.5-pixel square and lose brightness
// instead of size; bright ones are drawn as five slightly offset copies.
//
// The star images are files of the data folder: folder (string list 5001 item 17) / star
// image set (preference) / file (items 18, 19, 20). They are loaded once, by the first frame
// of a visible OpenGL scene, kept out of the texture garbage collector, and reloaded only
// after DumpStarImages (the star-image set preference changed).
//
// The class-wide state stands beside TOpenGLDrawer's own sCanImageStars and
// sCompiledVertexArrays, which it reads and sets. Main thread only.

#include <string>

#include "platform/MacTypes.h"
#include "render/TOpenGLDrawer.h"

class TOpenGLColour;
class TOpenGLTexture;
class TScene;
class TStarVertexArray;
struct FPoint;

// The application preferences star drawing reads (string list 10108: star batching item
// 179, star-image set name item 72). The application shell keeps them in step.
struct TStarDrawingPreferences {
  bool fStarBatching = true;
  std::string fStarImageSetName = "Standard";  // Mac Roman; a folder of the star-image folder
};
extern TStarDrawingPreferences gStarDrawingPreferences;

class TStarDrawer {
 public:
  enum StarSize { kSmallStar = 0, kMediumStar = 1, kLargeStar = 2 };

  static constexpr short kStarImageStrings = 5001;
  static constexpr short kStarFolderItem = 17;       // then 18 small, 19 medium, 20 large
  static constexpr SInt32 kSmallStarCapacity = 14000;  // vertices a batch
  static constexpr SInt32 kLargerStarCapacity = 4000;

  // Size class of a pixel diameter (already enlarged).
  static StarSize SizeClass(float diameter);

  // Loads the star images when they were not looked for yet and the drawer's pane is
  // visible; then, with images available, sets the batchers up for the scene (state 16 over
  // a white sky, else 2). The scene may be none.
  static void LoadStarImages(TOpenGLDrawer& drawer, TScene* scene);
  // Deletes the images so that the next LoadStarImages loads them again.
  static void DumpStarImages();
  // Sets the star-image set name; a different name dumps the images.
  static void SetStarImageSetName(std::string const& name);

  // One star: point, pixel diameter, colour (none: white), enlarge (x 1.5), plain (only the
  // low byte counts). Batched when the star-batching preference and
  // TOpenGLDrawer::sCompiledVertexArrays (set by the drawer's set-up) are both on, else
  // drawn at once. Batched stars appear at the next DrawStars.
  static void DrawStar(TOpenGLDrawer& drawer, FPoint const& point, float diameter, TOpenGLColour const* colour,
                       unsigned char enlarge, unsigned int plain);
  // Draws one star at once; texture 0 takes the star image of the size class (and its
  // coverage factor), another texture name is used as it is with state 2.
  static void DrawStarNow(TOpenGLDrawer& drawer, FPoint const& point, float diameter, TOpenGLColour const* colour,
                          unsigned char enlarge, unsigned char plain, unsigned int texture);
  // Draws every pending batch (after each layer and at other flush points).
  static void DrawStars();

  // The coverage factor of an image whose pixels average the colour: 1 / sqrt(mean of
  // red, green and blue limited to 0.1..1).
  static float CoverageFactor(TOpenGLColour const& average);

  // ---- Class-wide state
  static TOpenGLTexture* sStarTextureSmall;
  static TOpenGLTexture* sStarTextureMedium;
  static TOpenGLTexture* sStarTextureLarge;
  static float sStarTextureSmallPixelCoverageFactor;
  static float sStarTextureMediumPixelCoverageFactor;
  static float sStarTextureLargePixelCoverageFactor;
  static bool sStarTextureLoadAttempted;
  static TStarVertexArray sSmallStarDrawerA, sMedStarDrawerA, sLargeStarDrawerA;
  static TStarVertexArray sSmallStarDrawerB, sMedStarDrawerB, sLargeStarDrawerB;
  static TStarVertexArray* sSmallStarDrawer;
  static TStarVertexArray* sMedStarDrawer;
  static TStarVertexArray* sLargeStarDrawer;
};
