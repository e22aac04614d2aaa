#pragma once
// One named figure of lines between catalogue stars: a constellation's stick figure (its
// number 0 to 88) or a figure of no constellation (100). Centre and size are in the star
// catalogue's J2000 equatorial frame; the size is an angular radius in radians.

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "layers/constellations/Constellation.h"
#include "layers/constellations/TAsterismLine.h"
#include "platform/MacTypes.h"

class LStr255;
class TConstellationLayer;
class TScene;
class TValueList;

// Default colours of the figures (16-bit components).
inline constexpr RGBColor Colour_AsterismDefault = {0x0444, 0x4444, 0x8888};
inline constexpr RGBColor Colour_AsterismDefaultChart = {0x7444, 0x9444, 0x0888};

class TAsterism {
 public:
  TAsterism() = default;
  virtual ~TAsterism() = default;

  // Reads asterism number n; resolvedByName is set when a line end was found by star name.
  void ReadFromValueList(TValueList* list, long n, unsigned char& resolvedByName);
  void WriteToValueList(TValueList* list, long n) const;
  void AutoSetCentre();
  void AutoSetSize();
  void SetupTranslatedNames();

  void GetEnglishName(LStr255& name) const;
  void GetTranslatedName(LStr255& name) const;
  void GetTranslatedCommonName(LStr255& name) const;

  // ---- drawing (TAsterismDrawing.cpp)
  // The lines, seen by an observer at viewer (J2000 equatorial, parsecs from the Sun, of
  // length viewerDistance), at a fade level (0..1).
  void DrawAsterism(TCartesian const& viewer, double viewerDistance, TScene* scene, TConstellationLayer* layer,
                    double fade) const;
  // The label at the centre; a non-empty name (Pascal string) replaces the asterism's name.
  void DrawLabel(TScene* scene, TConstellationLayer* layer, unsigned char const* name, double fade) const;

  const std::vector<std::unique_ptr<TAsterismLine>>& GetLines() const { return fLines; }
  TCartesian const& GetCentre() const { return fCentre; }
  double GetSize() const { return fSize; }
  Constellation GetConstellation() const { return fConstellation; }
  const std::string& EnglishName() const { return fEnglishName; }
  const std::string& CommonName() const { return fCommonName; }
  RGBColor const& GetLineColour() const { return fLineColour; }

 private:
  std::vector<std::unique_ptr<TAsterismLine>> fLines;
  RGBColor fLineColour = Colour_AsterismDefault;
  RGBColor fChartColour = Colour_AsterismDefaultChart;
  TCartesian fCentre{0, 0, 1};
  double fSize = 0;  // radians
  Constellation fConstellation = kNoConstellation;
  // Mac Roman; empty for none.
  std::string fEnglishName;
  std::string fCommonName;
  std::string fTranslatedCommonName;
  std::string fTranslatedName;
};
