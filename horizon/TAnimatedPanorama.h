#pragma once
// A horizon panorama whose picture is drawn anew every frame: the animated grass. Its
// description (key 17 true) names no photograph; the panorama whose name is the grass
// panorama's (string list 10095 item 11) draws the grass into the scene's pixel buffer and
// shows a band of it around the observer as eight chunks, the second four mirroring the
// first so that the band closes without a seam. When a frame cannot be drawn, the horizon
// falls back to the first photograph of the horizon list.

#include <memory>

#include "horizon/TPanorama.h"

class TAnimatedGrassTexture;

class TAnimatedPanorama : public TPanorama {
 public:
  static constexpr int kChunkCount = 8;
  // The band of the pixel buffer that is shown (t up the buffer, s across).
  static constexpr float kTopT = 0.37f;
  static constexpr float kBottomT = 0.6f;

  TAnimatedPanorama(TValueList* description, const LStr255& folderName);
  ~TAnimatedPanorama() override;

  bool PlotImage(TScene* scene, const FRect& clip, double brightnessOffset, double brightnessFactor,
                 const LStr255& folderName, const TCartesian* offset, const CRGBColor* tint, bool forceBlend,
                 bool skirt, bool opaqueGround = false) override;
  // Drops the pixel buffer from the scene's registry and the program from the factory; the
  // next plot initialises again.
  void ValuesChanged() override;

  // Builds the chunks over the pixel buffer once the grass is initialised.
  void InitWithScene(TScene* scene);
  // False without grass; true when it is usable, or while it has not been tried.
  bool IsUsable() const;
  TAnimatedGrassTexture* GetAnimatedTexture() const { return fAnimatedTexture.get(); }

  // Whether the horizon options may offer the grass: list 0 holds the grass panorama, it is
  // animated and usable, and the renderer can draw animated textures.
  static bool IsGrassAvailable();

 private:
  std::unique_ptr<TAnimatedGrassTexture> fAnimatedTexture;
};
