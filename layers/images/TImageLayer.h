#pragma once
// The layer of one image handler in one situation: draws the handler's images as pictures,
// outline and fill ellipses or pixel symbols as its option set says, queues their labels,
// picks the image nearest a window point, lists the images near one and answers the find
// panel's searches by name.
//
// An image whose centre lies outside the view grown by 178 arcminutes on every side is
// skipped before any texture work; a picture larger than the largest on-screen size is not
// drawn; an image that could not be drawn counts as not drawn. The layer is hidden when the
// sky's limiting magnitude is 2.00 or brighter, or farther than about 20 light years from the
// Sun; it fades with wide fields (above 30 degrees) and bright skies (below magnitude 10).

#include "foundation/geometry/FRect.h"
#include "layers/TLayer.h"

class TCartesian;
class TImageLH;
class TImageObject;
class TImageOptions;
class TSearchQuery;
class TSelectionList;

class TImageLayer : public TLayer {
 public:
  static constexpr SInt32 kSearchOrder = 3000;
  static constexpr double kCullMargin = 0.051778101142498444;  // radians: 178 arcminutes
  static constexpr float kLargestGLPictureSize = 600000.0f;   // pixels
  static constexpr float kLargestPlainPictureSize = 30000.0f;  // pixels, drawing without OpenGL
  static constexpr double kWideField = 0.5235987755982988;     // radians: 30 degrees
  static constexpr double kFarthestFromSun = 1264794.69793906;  // astronomical units

  TImageLayer(TSituation* situation, TImageLH* handler);
  ~TImageLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  bool ShouldDisplay(unsigned char flag) override;
  TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char flag) override;
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double tolerance) override;
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  bool SupportsSelections() override { return true; }
  // The debug floater's title (the layers' name list, item 9) and the base lines with the
  // frame's draw time ("Total ->", milliseconds).
  void DrawDebugTitle() override;
  void DrawDebugInfo() override;

  TImageOptions* GetImageOptions() const { return fImageOptions; }
  TImageLH* GetImageHandler() const;
  // The picture opacity (units of 1/65536) of the options' opacity for the larger field of
  // view (radians) and the sky's limiting magnitude (hundredths).
  static long Opacity(long optionOpacity, double largerField, SInt16 skyLimit);
  UInt32 GetDrawTime() const { return fDrawTime; }
  // Of the last frame: images drawn as pictures, and images in the grown view.
  long GetPicturesDrawn() const { return fPicturesDrawn; }
  long GetImagesInView() const { return fImagesInView; }
  // The plug-ins' one-line description of an image: name, right ascension and declination in
  // degrees, magnitude, number, type, size in arcminutes, common and other names.
  void GetMoreInfo(const TImageObject& image, LStr255& text) const;

 private:
  SInt16 SkyLimit() const;
  // Hands an image whose label point lies in the view to the plug-ins' draw-time functions,
  // when this frame has any.
  void OfferToPlugins(TScene* scene, const TImageObject& image, const TCartesian& direction, FPoint point) const;

  TImageOptions* fImageOptions;  // the base's option set
  UInt32 fDrawTime = 0;
  long fPicturesDrawn = 0;
  long fImagesInView = 0;
};
