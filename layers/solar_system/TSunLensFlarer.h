#pragma once
// The program's lens flarer: the images of the lens flare (a row of translucent images
// strung along the line from the Sun through the view's centre) read from their definition
// file in the flare folder of the data folder. Each file is a value list whose keys are the
// key prefix followed by 0, 1, 2 ... without gaps, each value one definition line
// (TFlareImage). Main thread only.

#include <memory>
#include <vector>

#include "bodies/TPlanetServices.h"

class LFile;
class TFlareImage;

class TSunLensFlarer : public TLensFlarer {
 public:
  TSunLensFlarer();
  ~TSunLensFlarer() override;

  // Deletes every image and reads both definition files again (a missing file leaves its
  // list empty).
  void ReadFromFile();
  // Reads the images of one definition file into a list.
  static void ReadList(LFile& file, std::vector<std::unique_ptr<TFlareImage>>& list);

  void FlareEffect(TScene* scene) override;
  // Each image of the Sun flare at the Sun, 10 deg x its size / distance wide for an image
  // 256 pixels wide.
  bool DrawSunFlare(TScene* scene, FPoint const& sun, double intensity, double distance) override;
  // A coloured glow (the corona, the diamond ring): the image of that name in the planet
  // image cache, white at the level times the planets layer's brightness.
  bool DrawFlareColour(TScene* scene, FPoint const& centre, float radius, LStr255 const& name, double level,
                       bool skyTint) override;
  // The level of a glow tinted by the sky: times the mean of the sky's green and blue
  // (0..1), kept within 0.3..1.
  static double SkyTintedLevel(double level, RGBColor const& sky);
  // The drawing scale of a Sun-flare image of that size at that distance (AU).
  static double SunFlareScale(double size, double pixelsPerRadian, double distance);

  // What decides whether the lens flare shows, gathered from the handler, the layers, the
  // Sun and the observer for one frame.
  struct Conditions {
    bool switchOn = true;
    SInt32 style = 2;          // 1 none, 2 flare, 3 only while the sky is lit
    bool skyLit = false;       // the background reports a sky-brightness limit
    bool layerShown = true;    // the planets layer
    bool sunInScene = false;
    double sunPixelDiameter = 0.0;
    double horizontalField = 0.0;  // radians
    double distanceFromSun = 1.0;  // AU
    bool hiddenByGround = false;   // night, or the Sun behind the body the observer is on
    bool inUmbra = false;          // a planet or moon's umbra: a total eclipse
  };
  // Whether the flare shows; `intensity` 1 - distance / 70 AU when it does.
  static bool ShouldFlare(Conditions const& c, double& intensity);

  std::vector<std::unique_ptr<TFlareImage>> fLensFlare;
  std::vector<std::unique_ptr<TFlareImage>> fSunFlare;
};
