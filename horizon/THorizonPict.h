#pragma once
// A picture standing upright in a 3D scenery: a tree, a house, a rock, or, raised above the
// ground, a cloud. It stands at an azimuth (degrees) and a distance (metres) with its foot at
// an elevation and a height (metres). Its image is the file of the scenery folder named like
// the picture, loaded once through the texture cache: pictures of one name share it.
// Flags: bit 0 casts a shadow; bit 1 a sky element, drawn additively and fading with the
// Sun; the other bits are kept and written back.

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "horizon/TFileBuiderMixin.h"
#include "horizon/THorizonElement.h"

class TOpenGLTexture;
struct VRect;

class THorizonPict : public THorizonElement, public TFileBuiderMixin, public LBroadcaster {
 public:
  static constexpr double kMinimumDistance = 4.0;
  static constexpr double kMaximumDistance = 10000.0;
  // Pictures drawn taller than this (pixels) are neither drawn nor picked.
  static constexpr double kTallestImage = 3000.0;
  static constexpr SInt32 kPickMargin = 20;
  static constexpr SInt32 kHitDistance = 5;
  // Shadows fall only from pictures whose foot is this high or lower (metres).
  static constexpr double kHighestShadowElevation = 2.0;
  // Sines of -10 and 4 degrees and their sum: clouds fade while the Sun sinks between them.
  static constexpr double kNightLimit = -0.173648177667;
  static constexpr double kFadeStart = 0.0697564737441;
  static constexpr double kFadeSpan = 0.24340465141110001;
  static constexpr UInt32 kCastsShadow = 1;
  static constexpr UInt32 kSkyElement = 2;
  // Sent to the picture's selections as it is destroyed.
  static constexpr SInt32 msg_PictureDying = 4100;

  THorizonPict(const LStr255& name, double azimuth, double distance, double height, double elevation, UInt32 flags);
  ~THorizonPict() override;

  void WriteToStream(LStream* stream) const override;
  void DrawEditMarks(T3DHorizonDrawer* drawer, TSelection* selected) override;
  void DrawShadow(T3DHorizonDrawer* drawer, TTextureCache* cache) override;
  void DrawForeground(T3DHorizonDrawer* drawer, TTextureCache* cache) override;
  // Held in 4..10000 m.
  void SetDistance(double metres) override;
  SInt32 GetDistanceFromPoint(T3DHorizonDrawer* drawer, FPoint where, TTextureCache* cache) override;
  SInt32 BuildLFileFromKey(UInt32 key, LFile& outFile, UInt8 flag, void* data, UInt8 cacheFlag) override;

  // Casts a shadow: flag bit 0, and the foot no higher than 2 m.
  bool CastsShadow() const { return (fFlags & kCastsShadow) != 0 && fElevation <= kHighestShadowElevation; }
  // The foot and the top of the picture in the window; false when it is not on the view.
  bool GetWindowLocation(T3DHorizonDrawer* drawer, FPoint& foot, FPoint& top);
  // The image's rectangle in the window; false when it is not drawn.
  bool GetWindowRect(T3DHorizonDrawer* drawer, TOpenGLTexture* texture, VRect& out);
  // The texture, asked of the cache with the picture as its file maker.
  TOpenGLTexture* GetTexture(TTextureCache* cache);
  // The strength (0..1) a sky element is drawn with at the drawer's Sun altitude.
  // (1 for everything else, and while clouds are kept at night).
  double GetFade(const T3DHorizonDrawer* drawer) const;

  const LStr255& GetName() const { return fName; }
  SInt16 GetFileError() const { return fFileError; }
  UInt32 GetFlags() const { return fFlags; }
  double fAzimuth;    // degrees
  double fHeight;     // metres
  double fElevation;  // metres

 private:
  LStr255 fName;
  LFile fImageFile;
  SInt16 fFileError = 0;
  UInt32 fFlags;
};
