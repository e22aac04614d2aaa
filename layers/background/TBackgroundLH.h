#pragma once
// The program-wide handler of the sky background (identifier and drawing order 1000, the
// first automatic handler): it owns the scrap and default background option sets, the
// clear-sky textures of the bodies and the "Sky" GLSL program (vertex shader "FixedFunc",
// fragment shader "Sky"), and makes every situation's background layer.
//
// While it lives it answers, for the layers and the drawing code below the sky view, what
// the background layer of a scene's situation last worked out: the sky's limiting
// magnitude (TSkyLimitSource) and the colour the sky was drawn with (TBackgroundColourSource,
// which the sky view's TSceneServices::GetSkyColour passes on).
//
// It keeps the distant light-pollution sources (towns whose glow the sky shows) in the
// preferences; the factory list is empty. The ambient sound is none: no ambient-audio option
// sets.

#include <map>
#include <memory>
#include <string>

#include "foundation/system/LBroadcaster.h"
#include "layers/TLayerHandler.h"
#include "layers/TSkyLimitSource.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "render/TOpenGLTexture.h"

class TGLSLProgram;
class TStaticPlanet;

// String list 10167 item 12: the handler's name.
constexpr SInt16 kBackgroundHandlerNameStrings = 10167;
constexpr SInt16 kBackgroundHandlerNameItem = 12;

class TBackgroundLH : public TLayerHandler,
                      public TSkyLimitSource,
                      public TBackgroundColourSource,
                      public LBroadcaster {
 public:
  TBackgroundLH();
  ~TBackgroundLH() override;

  // The registry's factory of the automatic background handler.
  static TLayerHandler* Create();

  TLayer* CreateNewLayer(TSituation* situation) override;

  // Obtains the sky program from the program factory when the hardware runs GLSL and the
  // application's shader switch is on; otherwise leaves it as it is (null at first).
  void InitShaders();
  TGLSLProgram* GetSkyProgram() const { return fSkyProgram; }

  // The body's clear-sky texture ("<English name>_ClearSky" in the planet-image folder of
  // the data folder), loaded on first use without mipmaps and kept; null when the body has
  // none. DeleteClearSkyTexture forgets it, so that it is loaded again next time.
  TOpenGLTexture* GetClearSkyTexture(TStaticPlanet* body);
  void DeleteClearSkyTexture(TStaticPlanet* body);

  // Whether the application allows shaders (its shader switch).
  static bool ShadersAllowed();

  // ---- TSkyLimitSource: the situation's background layer's sky magnitude, hundredths of
  // a magnitude (kNoLimit without a background layer).
  SInt16 GetSkyLimitingMagnitude(TSituation* situation) override;
  // ---- TBackgroundColourSource: the sky colour the scene's situation's background layer
  // last worked out (black without one).
  RGBColor GetLastDrawnColour(TViewScene* scene) override;

  // The one background handler, null while there is none.
  static TBackgroundLH* sSingleInstance;

  // ---- the distant light-pollution sources (TBackgroundLHSources.cpp), a preference
  void ReadPrefsFromValueList(TValueList* prefs) override;
  void WritePrefsToValueList(TValueList* prefs) override;
  void FactoryDefaultPrefs() override;
  TDistantLightPollutionSource::List& GetDistantSources() { return fDistantSources; }
  // The list was replaced (factory settings, preferences read), or an editor added, removed
  // or confirmed a source. Broadcasts 14010, which makes the options tree rebuild its source
  // rows and the open settings panel drop the rows of sources that went.
  static constexpr SInt32 kSourcesChangedMessage = 14010;
  void BroadcastSourcesChanged();
  // Whether the source is one of the list (an editor's pointer may outlive its source).
  bool HasDistantSource(const TDistantLightPollutionSource* source) const;
  // Takes the source out of the list and deletes it; false when it is not in the list.
  bool RemoveDistantSource(const TDistantLightPollutionSource* source);

 private:
  TGLSLProgram* fSkyProgram = nullptr;  // belongs to the program factory
  // Keyed by the body's English name; a null entry remembers a texture that did not load.
  std::map<std::string, std::unique_ptr<TOpenGLTexture>> fClearSkyTextures;
  TDistantLightPollutionSource::List fDistantSources;
};
