#pragma once
// The sky background of one situation (layer identifier and drawing order 1000, the first
// layer drawn). Each frame DrawLayer works out the colour of the sky, the colour of the
// halo around the Sun and the faintest magnitude the sky lets through, from the daylight
// model of the observer's location (TLocation::GetSky) and the local light pollution, and
// clears or fills the view. The daylight sky itself is painted later in the frame by
// DrawSky, over everything drawn since, so that a bright sky washes out the stars, planets
// and guides instead of hiding them: the no-person's-land layer calls it, and so may the
// planet-horizon drawing; the first call of a frame paints, later ones do nothing.
//
// Colours are 16-bit a component; magnitudes are hundredths of a magnitude, 32767 for no
// limit (a dark sky).

#include <memory>

#include "foundation/geometry/QDRect.h"
#include "layers/TBackgroundLayerInterface.h"
#include "layers/TLayer.h"
#include "platform/MacTypes.h"

class TBackgroundLH;
class TAmbientAudioOptions;
class TBackgroundOptions;
class TProjector;
class TAmbientSoundMedia;

class TBackgroundLayer : public TLayer, public TBackgroundLayerInterface {
 public:
  static constexpr SInt16 kNoLimit = 32767;

  // Fill state 6 (opaque); a background option set of the layer's own.
  TBackgroundLayer(TSituation* situation, TLayerHandler* handler);
  ~TBackgroundLayer() override;

  // Works out the sky, then clears or fills the view (below the other layers).
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // Paints the daylight sky once a frame, over what is drawn already; stencilOn tells that
  // the caller has the stencil test enabled (it is off while the sky is painted).
  void DrawSky(TScene* scene, bool stencilOn);
  // The colour sky is to be painted: daylight on or fading, an atmosphere, the observer
  // outside the body and a sky that is not black.
  bool NeedColourSkyDrawn() override;
  // The same for every point.
  void GetSkyColour(TScene* scene, RGBColor& colour, FPoint where) const;

  const RGBColor& GetSkyColour() const { return fSkyColour; }
  const RGBColor& GetHaloColour() const { return fHaloColour; }
  SInt16 GetSkyMagnitude() const { return fSkyMagnitude; }
  double GetEclipse() const { return fEclipse; }
  double GetAtmosphere() const { return fAtmosphere; }
  bool IsSkyPending() const { return fSkyPending; }
  TBackgroundOptions* GetBackgroundOptions() const;

  // ---- commands, to the background options with the layer's situation
  void FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         unsigned char* outName) override;
  bool ObeyCommand(SInt32 command) override;

  // ---- the ambient sound (TBackgroundLayerAudio.cpp)
  // The layer's ambient-audio set and player.
  TAmbientAudioOptions* GetAmbientAudioOptions() const { return fAmbientAudioOptions.get(); }
  TAmbientSoundMedia* GetSceneMedia() const { return fSceneMedia.get(); }
  bool IsAmbientAudioPlaying() const { return fPlaying; }
  // Switch on: loads the sound when none is (the list's first file when none is chosen; a
  // file that does not load switches the sound off at once), then plays it looping while the
  // front sky window shows this situation and pauses it otherwise. Switch off: unloads it.
  void CheckAmbientAudio(TSituation* situation);
  // Forgets the loaded sound (a new file is chosen).
  void ResetAmbientAudio();
  // Appends the background options, then the ambient-audio options.
  void AddOptionsToList(TOptionsList* list) override;

  void DrawDebugTitle() override;
  void DrawDebugInfo() override;

  // ---- TBackgroundLayerInterface
  void GetDaylight(bool& on, double& fadeLevel) const override;

  // ---- the arithmetic of the sky magnitude
  // The faintest magnitude that local light pollution lets through: (6.5 - 3.5 x level x
  // fade) magnitudes, truncated to hundredths.
  static SInt16 LightPollutionLimit(double level, double fadeLevel);
  // A limit corrected for the zoom: zooming in (viewRatio, the field of view over the
  // standard one, below 1) lets fainter stars through, less so the brighter the sky;
  // kNoLimit stays.
  static SInt16 ZoomCorrectedLimit(SInt16 magnitude, double viewRatio, const RGBColor& sky);

 private:
  // Step 4 of the frame: the sky colour, halo and magnitude.
  void WorkOutSky(TScene* scene);
  void FillView(TScene* scene);
  void DrawOpenGLColourSky(TScene* scene);
  // The shaded sky; false when it could not be painted (the plain fill then follows).
  bool DrawShadedSky(TScene* scene, TProjector* projector, const QDRect& fill);
  void DrawPlainSky(const QDRect& fill);
  void SetDark();

  RGBColor fSkyColour{0, 0, 0};
  RGBColor fHaloColour{0, 0, 0};
  SInt16 fSkyMagnitude = kNoLimit;
  bool fSkyPending = false;
  QDRect fSkyRect{};
  SInt32 fFillState = 6;  // TOpenGLDrawer state of the plain fill: 6 opaque, 12 added
  double fEclipse = 0.0;     // fraction of the Sun hidden by the Moon
  double fAtmosphere = 1.0;  // 1 on the ground, falling to 0 with elevation

  // The ambient sound: the set, its player, and whether it plays.
  std::unique_ptr<TAmbientAudioOptions> fAmbientAudioOptions;
  std::unique_ptr<TAmbientSoundMedia> fSceneMedia;
  bool fPlaying = false;
};
