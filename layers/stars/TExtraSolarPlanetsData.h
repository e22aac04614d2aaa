#pragma once
// The known planets of other stars: a tab-delimited text file of the data folder (string list
// 10065 item 7), read on first use. After three header lines each line names a host star
// (resolved among the Hipparcos/Tycho stars), the planet and six values. The star handler
// owns one list; the star layer draws a marker at every host while the extrasolar switch is
// on and offers the planets to picking.
//
// The file is outside input: lines are read up to 255 bytes, a line whose host is not found
// is skipped, and a value that does not read is kept as not-a-number (logged).

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "platform/MacTypes.h"

class LStr255;
class TScene;
class TSelection;
class TSelectionList;
class THTSelection;
class TExtraSolarPlanetSelection;
struct RGBColor;
class TOpenGLTexture;

class TExtraSolarPlanetsData {
 public:
  static constexpr short kFileStrings = 10065;
  static constexpr short kFileItem = 7;
  static constexpr long kLongestLine = 255;
  // The marker's half size (pixels, on screen; times the scene's drawing scale).
  static constexpr float kMarkerRadius = 4.0f;
  // The marker picture: the file of string list 10040 item 5 in the data folder's sub-folder
  // named by item 1.
  static constexpr short kMarkerStrings = 10040;
  static constexpr short kMarkerFolderItem = 1;
  static constexpr short kMarkerNameItem = 5;

  // The host star of a name (a selection owned by the caller), or null.
  using StarFinder = std::function<TSelection*(const LStr255& name)>;

  explicit TExtraSolarPlanetsData(StarFinder finder = nullptr);
  virtual ~TExtraSolarPlanetsData();

  // Reads the file of the data folder once.
  void Initialize();
  // Reads the given file (tests, and Initialize).
  void ReadFile(const std::filesystem::path& path);
  bool IsInitialized() const { return fInitialized; }
  // Empties the list; the next use reads the file again (a data folder that changed).
  void Forget();

  // A clone (owned by the caller) of the first planet whose host's catalogue name is the
  // name, or null.
  TExtraSolarPlanetSelection* SelectionFromName(const LStr255& name);
  // A clone of the planet nearest the window point, with its angular distance; null when no
  // planet lies in the window. The radius and flag are not used: the star layer weighs it
  // against the nearest star.
  virtual TSelection* GetClosest(TScene* scene, FPoint point, double radius, unsigned char flag);
  // Clones of the planets nearer the point than the radius (radians), with their distances.
  virtual void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius);
  // A marker (colour, opacity 0 to 1) and a one-pixel star at every host in the window.
  void DrawExtraSolarPlanets(TScene* scene, RGBColor const& colour, double opacity);

  long GetCount() const { return static_cast<long>(fPlanets.size()); }
  TExtraSolarPlanetSelection* GetPlanet(long index) const { return fPlanets[static_cast<std::size_t>(index)].get(); }
  void SetStarFinder(StarFinder finder) { fFinder = std::move(finder); }

 private:
  // The angular distance (radians) of a planet's window position from the point; false
  // when it has none in the window.
  static bool AngleFrom(TSelection const& planet, TScene* scene, FPoint point, double& angle);

  std::vector<std::unique_ptr<TExtraSolarPlanetSelection>> fPlanets;
  bool fInitialized = false;
  // The marker picture, loaded at the first frame that draws with OpenGL; a picture that is
  // not in the data folder is not looked for again.
  std::unique_ptr<TOpenGLTexture> fMarker;
  bool fMarkerMissing = false;
  StarFinder fFinder;
};
