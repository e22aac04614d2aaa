#pragma once
// The all-sky image's option set ('AlSk'): whether the image layers are hidden while the
// image is on, whether it fades out when zoomed in, the resolution setting (which moves the
// first two level thresholds and sets the drawing grid's cell size), the grid's subdivision
// limit, the brightness (0.5 in the middle) and the texture quality (1 to 3).
//
// Forms, after the base's: the stream has hide image layers and hide when zoomed in
// (Booleans), resolution and subdivision limit (Int32), quality (UInt32) and brightness
// (Double); the value list keys are string list 10139 items 6, 9, 7, 8, 10 and 11, read
// without clamping (a field whose key is absent stays).

#include <functional>

#include "document/TOptions.h"
#include "platform/MacTypes.h"

constexpr OSType kAllSkyImageOptionsClassID = 'AlSk';
constexpr SInt32 kAllSkyImageID = 2100;
constexpr SInt32 kAllSkyImageCategory = 3000;

class TAllSkyImageOptions : public TOptions {
 public:
  static constexpr SInt16 kKeyStrings = 10139;
  // Beyond this distance from the Sun (AU) the image cannot be switched on.
  static constexpr double kMaximumSunDistance = 2000.0;

  TAllSkyImageOptions();
  explicit TAllSkyImageOptions(LStream* stream);
  ~TAllSkyImageOptions() override;

  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  SInt16 GetSettingsDialogID() override;

  // The settings dialog (1102): hide image layers (21600), hide when zoomed in (21602), the
  // resolution slider (21601, resolution - 20), brightness (21604) and the quality popup
  // (21603) without the items the hardware cannot take. OK (900) moves the data interface's
  // level thresholds to the resolution.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  // Switching on is refused, with the far-from-the-Sun alert, beyond kMaximumSunDistance,
  // and when the active scene is flipped and its flip check declines. With hide image
  // layers set, the situation's image layers go off while the image is on and back to their
  // own settings when it goes off.
  void SetLayerOnViaValueList(TSituation* situation, bool on) override;
  // The base copy and the six fields; a situation beyond kMaximumSunDistance gets the layer
  // switched off at once.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // On at once (off in dome editions), image layers hidden, hidden when zoomed in,
  // resolution 70, subdivision limit 3, brightness 0.5, quality 2 within the hardware's.
  void UseFactoryDefaults() override;

  // The best texture quality the machine takes: 1 without OpenGL; 3 with a largest texture
  // of at least 2048 and a texture budget of at least 96 MB; 2 with 1024 and more than
  // 32 MB; else 1.
  static UInt32 HardwareMaximumQuality();
  // The resolution slider (0 to 100): resolution v + 20 and subdivision limit v * 0.04 + 1.
  void SetFromResolutionSlider(double value);

  // The alert told when switching on far from the Sun; the program installs the real one.
  static std::function<void()> sFarFromSunAlert;
  // Whether the active scene lets the image go on (its flip check); none installed: yes.
  static std::function<bool()> sFlipCheck;

  UInt8 fHideImageLayers = 1;
  UInt8 fHideWhenZoomedIn = 1;
  SInt32 fResolution = 70;
  SInt32 fGridSubdivisionLimit = 3;
  double fAllSkyBrightness = 0.5;
  UInt32 fTextureQuality = 2;
};
