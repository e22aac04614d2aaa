#pragma once
// The layer handler of the solar system (identifier and drawing order 10000): it owns the
// planet data interface (the body tree and the planet data files), the current (scrap) and
// default option sets of the planets, comets, asteroids, satellites and space missions, and
// the application preferences of the solar system that other parts read from it; it makes
// every situation's planets layer. While it lives, bodies keep their path trails through it
// and its layers draw their bodies through the body drawing.
// The registry makes it among the automatic handlers, or
// when it meets a planet data file while no planets handler exists yet.
//
// The horizon's option pair and the two panorama lists come with the horizon.

#include <memory>

#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/solar_system/TPlanetDI.h"

class TAsteroidOptions;
class TPlanetBodyPainter;
class TCometOptions;
class TLabelOptions;
class TPlanetOptions;
class TSatelliteOptions;
class TSpaceMissionOptions;

// String list 10010 item 7: the handler's name.
constexpr SInt16 kPlanetHandlerNameStrings = 10010;
constexpr SInt16 kPlanetHandlerNameItem = 7;
// The planets' option sets: their group in menus and panels.
constexpr SInt32 kSolarSystemCategory = 2000;
// The keys of the handler's preferences (string lists 10122, 10105 and 10108).
constexpr SInt16 kPlanetPrefStrings = 10122;
constexpr SInt16 kPlanetOrbitPrefStrings = 10105;
constexpr SInt16 kDarkSidePrefStrings = 10108;
constexpr SInt16 kDarkSidePrefItem = 24;

class TPlanetLH : public TLayerHandler, public TPlanetDataInterface {
 public:
  TPlanetLH();
  ~TPlanetLH() override;

  // The registry's factory of the automatic planets handler.
  static TLayerHandler* Create();

  // ---- preferences, in the order they are written and read
  void ReadPrefsFromValueList(TValueList* prefs) override;
  void WritePrefsToValueList(TValueList* prefs) override;
  // The factory values; the Driftmark edition ('d') reads fewer catalogue bodies.
  void FactoryDefaultPrefs() override;

  TLayer* CreateNewLayer(TSituation* situation) override;
  // The find panel's databases this handler offers (TPlanetLHDatabases.cpp).
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) override;
  // Takes the text files whose names are those of the supplemental catalogues.
  bool ReadInTextFile(LFileStream* stream, LWindow* window) override;

  // Every pair, planets first, with the fade switch off; then the planets' receiving set
  // broadcasts 13000.
  void Default2Scrap() override;
  void Scrap2Default() override;
  // The comet, asteroid, satellite and space-mission pairs, in this order, then the
  // horizon's when the horizon is installed.
  void AddMoreSettings(std::vector<std::pair<TLayerOptions*, TLayerOptions*>>& pairs) override;
  // The wildcard kind, then the kinds of every body of the tree.
  void AddAvailableTypes() override;

  // Current and default sets (either pointer may be null).
  void GetPlanetSettings(TPlanetOptions** outScrap, TPlanetOptions** outDefault);
  void GetCometSettings(TCometOptions** outScrap, TCometOptions** outDefault);
  void GetAsteroidSettings(TAsteroidOptions** outScrap, TAsteroidOptions** outDefault);
  void GetSatelliteSettings(TSatelliteOptions** outScrap, TSatelliteOptions** outDefault);
  void GetSpaceMissionSettings(TSpaceMissionOptions** outScrap, TSpaceMissionOptions** outDefault);
  // The horizon's current and default sets (TPlanetLHHorizonSettings.cpp), made on the first
  // question through the factory the horizon installs; both null while none is installed.
  void GetHorizonSettings(TLabelOptions** outScrap, TLabelOptions** outDefault);

  TPlanetDI& GetDataInterface() { return fDataInterface; }

  // ---- TPlanetDataInterface, over the planet data interface
  void AddFile(LFileStream* stream) override;
  bool HasPlanetFiles() const override;
  void ReadPlanetsFromDisk() override;
  bool HasPlanets() const override;
  TDynamicPlanet* CreateDynamicPlanets(TSituation* situation) override;
  bool PlanetFilesNeedUpdating() const override;
  void UpdatePlanetFilesStates() override;

  // The one planets handler, null while there is none.
  static TPlanetLH* sSingleInstance;

  // ---- preferences (factory values)
  // The dark side's brightness is stored with these but kept by the image blits
  // (TPixelInterpolatorFloat), which draw with it.
  SInt32 fKeptInt30 = 1;           // kept and written back only
  SInt32 fKeptInt31 = 1;           // kept and written back only
  SInt32 fLensFlareStyle = 2;      // 1 none, 2 flare, 3 only while the sky is lit
  bool fLensFlare = true;
  SInt32 fMaxPlanetLabels = 20;    // capacity of the planets' label list
  SInt32 fMaxSatellites = 600;     // catalogue limits
  SInt32 fMaxAsteroids = 600;
  SInt32 fMaxComets = 600;
  SInt32 fKeptInt42 = 20;          // kept and written back only
  double fRollerBallFactor = 2.5;
  bool fEnlargeMoon = true;
  double fKeptDouble18 = 5.0;      // how much larger a small Moon is drawn, up to 20 pixels
  double fKeptDouble19 = 1.0;      // how much larger every body is drawn (1: true size)
  double fSurfaceAngularSize = 0.0018;  // radians (radius over distance): drawn with its surface
  double fFancyAngularSize = 0.0018;    // height over the surface in radii: below it no surface map
  SInt32 fPathPointCount = 500;    // positions of a new path
  bool fDrawNamesWithLayer = false;
  double fLiftOffHeight = 250.0;   // kilometres
  bool fMarkPericentre = true;
  bool fMarkAscendingNode = true;
  bool fMarkDescendingNode = true;
  SInt32 fOrbitBrightness = 49152;  // orbit colours' dimming, of 65535
  SInt32 fMaxSurfaceDetail = 8;
  bool fSpecularLighting = true;
  double fPanoramaBrightness = 0.5;
  bool fTintPanoramaWithSky = true;

 private:
  TPlanetDI fDataInterface;
  std::unique_ptr<TCometOptions> fCometScrap, fCometDefault;
  std::unique_ptr<TAsteroidOptions> fAsteroidScrap, fAsteroidDefault;
  std::unique_ptr<TSatelliteOptions> fSatelliteScrap, fSatelliteDefault;
  std::unique_ptr<TSpaceMissionOptions> fMissionScrap, fMissionDefault;
  std::unique_ptr<TPlanetBodyPainter> fBodyPainter;  // installed while the handler lives
  std::unique_ptr<TLabelOptions> fHorizonScrap, fHorizonDefault;
};
