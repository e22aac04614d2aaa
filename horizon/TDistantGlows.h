#pragma once
// The glows of distant towns (the background handler's distant light-pollution sources),
// painted over the sky just before the ground: for each source that is on or fading, the
// light-dome panorama centred at the source's direction, dimmer the higher the observer
// stands above 300 m and the brighter the sky.

class TScene;
class TPanoramaList;

class TDistantGlows {
 public:
  // The light-dome panoramas (string list 10094 item 9), read by the horizon's Install.
  static TPanoramaList* GetLightDomes();
  static void MakeLightDomes();
  static void DisposeLightDomes();

  // Answers how many glows were plotted.
  static int DrawDistantLightPollution(TScene* scene);

  // 1 up to 300 m, falling to 0 at 1800 m (metres).
  static double HeightFactor(double elevationMetres);
  // 1 - (blue of the halo colour, 0..1)^(1/4): a bright sky hides the glows.
  static double DarknessFactor(double haloBlue);
  // The brightness offset of a glow's plot (the panorama's brightness then adds 1).
  static double BrightnessOffset(double elevationMetres, double intensity, double haloBlue);
};
