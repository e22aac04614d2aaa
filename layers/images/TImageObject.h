#pragma once
// One image placed on the sky: its file and three anchor points, each a pixel of the image
// and the J2000 direction it must show. The image is laid on the sphere by the linear map
// that takes (x, y, 1) of each anchor pixel to its direction, each point then normalised, so
// every anchor pixel lands exactly on its direction and the image bends with the sky.
//
// This is the least of the image subsystem's image object that the constellation
// illustrations need; the image layer's own objects (user images, descriptions, picking)
// grow from it.

#include <array>
#include <memory>
#include <string>

#include "foundation/geometry/TCartesian.h"
#include "platform/MacTypes.h"

class TImageLH;
class TOpenGLTexture;
class TScene;

class TImageObject {
 public:
  struct Anchor {
    double x = 0.0, y = 0.0;  // image pixels from the top-left corner
    TCartesian direction;      // J2000 equator, any length
  };

  TImageObject();
  ~TImageObject();
  TImageObject(const TImageObject&) = delete;
  TImageObject& operator=(const TImageObject&) = delete;

  // The image file and its size in pixels (the size the anchors are measured in).
  void SetImageFile(const std::string& path, int width, int height);
  // Places the image; false, and the image unplaced, when the anchor pixels lie on one line
  // or a direction is null.
  bool SetPlacement(const std::array<Anchor, 3>& anchors);
  bool IsPlaced() const { return fPlaced; }

  // The unit J2000 direction that the image pixel (x, y) shows.
  TCartesian DirectionOfPixel(double x, double y) const;

  // Draws the image on the scene's sky through a grid of cells, with the brightness
  // (0..65535 for black to full) and the fade level (0..1) as its opacity. Nothing is drawn,
  // and false answered, when the image is not placed or cannot be read, no part of it is in
  // view, or its drawn extent exceeds `largestExtent` pixels (an image seen from too close).
  bool DrawImage(TImageLH* handler, TScene* scene, long brightness, float largestExtent, double fade);

  const std::string& GetImagePath() const { return fPath; }

 private:
  std::string fPath;
  int fWidth = 0, fHeight = 0;
  double fMap[3][3] = {};  // (x, y, 1) to the J2000 direction
  bool fPlaced = false;
  std::unique_ptr<TOpenGLTexture> fTexture;
  bool fTextureFailed = false;
};
