#pragma once
// The drawing constants of one morphological type of galaxy in one data set: the shape of
// its surface, the size limits of its three size classes, its textures by resolution and
// size class (with their fall-backs, looked up once), a star colour per size class, and a
// fixed cloud of halo points in units of the galaxy's radius.
//
// Value-list keys are the decimal type followed by a suffix of string list 10130. Numbers
// read from a data set that are not finite or out of their range keep their defaults.
// Textures are the files "<list 10131 item 8><prefix><side>[_<class>]" (any image
// extension) in the data set's folder of the data folder. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class LFile;
class TOpenGLTexture;
class TValueList;

class TGalacticParameterSet {
 public:
  static constexpr int kResolutions = 8;  // texture sides 16 << index: 16 to 2048 pixels
  static constexpr int kSizeClasses = 3;  // 0 small, 1 medium, 2 large
  static constexpr int kMaxHaloPoints = 3000;
  static constexpr int kMinHaloPoints = 10;

  TGalacticParameterSet(TValueList* list, SInt32 type, LStr255 const& dataSetName);
  ~TGalacticParameterSet();
  TGalacticParameterSet(const TGalacticParameterSet&) = delete;
  TGalacticParameterSet& operator=(const TGalacticParameterSet&) = delete;

  // Types below -2 are ellipticals; every other type (99 included) is a spiral.
  static bool IsElliptical(SInt32 type) { return type < -2; }

  void SetToDefaults();
  void ReadFromValueList(TValueList* list);
  void WriteToValueList(TValueList* list) const;

  // 2 above the large-size limit, 1 from the small-size limit on, else 0.
  int SizeClass(double size) const;

  // The texture of a resolution (0..7) and size class, or the next smaller resolution, or
  // class 0; none when no file is found, which is then never looked for again.
  TOpenGLTexture* FindTexture(int resolution, int sizeClass, bool averageCollection);
  TOpenGLTexture* FindTextureFileAndLoad(int resolution, int sizeClass, bool averageCollection);
  bool FindTextureFile(int resolution, int sizeClass, LFile& file) const;
  // Where the textures are looked for: the data set's folder of the data folder, unless a
  // folder is given here.
  void SetTextureFolder(std::string const& folder) { fTextureFolder = folder; }

  // The star colour of a galaxy of that size at a saturation (0..1); none without a screen.
  TOpenGLColour const* GetColour(double size, double saturation, bool haveScreen = true);
  void SumColoursForSize(int sizeClass);

  // The halo cloud (made on first use, the same every time).
  void CreateHaloPoints(int count, double unused = 0);
  std::vector<TCartesian> const& GetHaloPoints() const { return fHaloPoints; }
  // Releases the images of the textures of 512 pixels and more (a galaxy seen very large
  // loaded them); the next use of one loads it again.
  void PurgeLargeTextures();
  static constexpr int kFirstLargeResolution = 5;

  SInt32 fType;
  double fBulgeFraction = 0.3;
  double fDiscHeightFraction = 0.2;
  double fDiscBodyFraction = 0.7;
  double fSmallSizeLimit = 20000;
  double fLargeSizeLimit = 120000;
  double fThirdSizeComponent = 0;
  double fFirstShapeExtra = 0;
  double fCentralAreaFraction = 0.5;
  double fSecondShapeExtra = 1.0;
  LStr255 fTexturePrefix;
  LStr255 fDataSetName;
  double fHaloPointCount = 3000;
  double fHaloSpareValue = 0.2;
  double fLargestHaloPointSize = 2.0;

 private:
  void ValidateNumbers();

  bool fColoursComputed = false;
  double fCachedSaturation = 1.0;
  std::array<TOpenGLColour, kSizeClasses> fStarColours;
  std::array<std::array<TOpenGLTexture*, kSizeClasses>, kResolutions> fLoaded{};
  std::array<std::array<TOpenGLTexture*, kSizeClasses>, kResolutions> fChosen{};
  std::array<std::array<bool, kSizeClasses>, kResolutions> fLookedUp{};
  std::vector<std::unique_ptr<TOpenGLTexture>> fTextures;
  std::vector<TCartesian> fHaloPoints;
  std::string fTextureFolder;
};

// The centre-weighted random number of the halo: a normal deviate of standard deviation 0.4
// by the polar method, from the seed, which it advances.
double GetCentreWeightedRandom(unsigned long& seed);
