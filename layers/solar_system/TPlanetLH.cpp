/*
 * Keeps the application-wide state of the solar system: the preference values, a current and a
 * default copy of each option set, and the body tree with its files. Construction publishes the
 * handler through sSingleInstance and installs the service objects other code calls; destruction
 * withdraws those that are still its own. Reading and writing preferences walk the same table, so
 * both use the same keys. The catalogue limits among them reach the data interface only when the
 * planets are read from disk. New layers copy their settings from the scrap sets that the getters
 * hand out.
 */
#include "layers/solar_system/TPlanetLH.h"

#include <variant>

#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TStaticPlanet.h"
#include "document/TExtraPlanetDataServices.h"
#include "document/TLabelOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TDistanceSpheresPlanetServices.h"
#include "layers/solar_system/TExtraPlanetDataDocument.h"
#include "layers/solar_system/TPlanetDrawerPainter.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetPath.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "render/TPixelInterpolatorFloat.h"

namespace {

// These are static objects, so their addresses stay valid for any handler's lifetime, and the
// destructor can recognise its own installation by comparing addresses.
TPlanetPathServices sPathServices;
TDistanceSpheresPlanetServices sSphereServices;

// The Driftmark edition reads fewer catalogue bodies.
constexpr char kDriftmarkEdition = 'd';

// One preference: list and item together form its key, and the type of the pointer held in the
// variant decides how the value is stored. The pointer leads into a live handler, so the table is
// built anew for each pass and must not outlive that handler.
struct Pref {
  SInt16 list;
  SInt16 item;
  std::variant<SInt32*, bool*, double*> field;
};

// The preferences in the order they are written and read (the dark-side brightness apart).
std::vector<Pref> Prefs(TPlanetLH& h) {
  // An item number alone is not unique: item 18 of kPlanetPrefStrings is fKeptDouble18, while item
  // 18 of kPlanetOrbitPrefStrings is fSpecularLighting. A new preference needs a row here to be
  // read and written, and a line in FactoryDefaultPrefs to be reset.
  return {
      {kPlanetPrefStrings, 30, &h.fKeptInt30},
      {kPlanetPrefStrings, 31, &h.fKeptInt31},
      {kPlanetPrefStrings, 32, &h.fLensFlareStyle},
      {kPlanetPrefStrings, 38, &h.fLensFlare},
      {kPlanetPrefStrings, 13, &h.fMaxPlanetLabels},
      {kPlanetPrefStrings, 21, &h.fMaxSatellites},
      {kPlanetPrefStrings, 22, &h.fMaxAsteroids},
      {kPlanetPrefStrings, 23, &h.fMaxComets},
      {kPlanetPrefStrings, 42, &h.fKeptInt42},
      {kPlanetPrefStrings, 17, &h.fRollerBallFactor},
      {kPlanetPrefStrings, 20, &h.fEnlargeMoon},
      {kPlanetPrefStrings, 18, &h.fKeptDouble18},
      {kPlanetPrefStrings, 19, &h.fKeptDouble19},
      {kPlanetPrefStrings, 5, &h.fSurfaceAngularSize},
      {kPlanetPrefStrings, 6, &h.fFancyAngularSize},
      {kPlanetPrefStrings, 33, &h.fPathPointCount},
      {kPlanetPrefStrings, 34, &h.fDrawNamesWithLayer},
      {kPlanetPrefStrings, 35, &h.fLiftOffHeight},
      {kPlanetOrbitPrefStrings, 14, &h.fMarkPericentre},
      {kPlanetOrbitPrefStrings, 15, &h.fMarkAscendingNode},
      {kPlanetOrbitPrefStrings, 16, &h.fMarkDescendingNode},
      {kPlanetOrbitPrefStrings, 17, &h.fOrbitBrightness},
      {kPlanetPrefStrings, 40, &h.fMaxSurfaceDetail},
      {kPlanetOrbitPrefStrings, 18, &h.fSpecularLighting},
      {kPlanetPrefStrings, 41, &h.fPanoramaBrightness},
      {kPlanetPrefStrings, 50, &h.fTintPanoramaWithSky},
  };
}

// Gives both halves of a pair the factory values, so the current and the default set start out
// equal and either can be the source of the first copy.
template <class Options>
void MakePair(std::unique_ptr<Options>& scrap, std::unique_ptr<Options>& defaults) {
  scrap = std::make_unique<Options>();
  defaults = std::make_unique<Options>();
  scrap->UseFactoryDefaults();
  defaults->UseFactoryDefaults();
}

}  // namespace

TPlanetLH* TPlanetLH::sSingleInstance = nullptr;

TPlanetLH::TPlanetLH() : TLayerHandler(kPlanetLayerID, kPlanetLayerID) {
  // The two hooks below capture nothing and look the handler up through this pointer at every
  // call. They therefore stay callable after the handler is gone, and then answer a height of 0 km
  // and a detail level of 8.
  sSingleInstance = this;
  // The situation lifts an observer who leaves a body for a point in space by this height.
  TSituation::sLiftHeightKm = [] { return sSingleInstance != nullptr ? sSingleInstance->fLiftOffHeight : 0.0; };
  // Surface maps are drawn no finer than the user's surface-detail level.
  TMipMappedTiledImage::sHighestAllowedLevel = [] {
    // The fallback level equals the factory value of fMaxSurfaceDetail.
    return sSingleInstance != nullptr ? sSingleInstance->fMaxSurfaceDetail : SInt32(8);
  };
  fName = LStr255(kPlanetHandlerNameStrings, kPlanetHandlerNameItem);
  // The planets' pair goes into the base handler's plain pointers, unlike the four pairs after it,
  // which this class holds in unique pointers. GetPlanetSettings casts the two back to their real
  // type.
  auto* scrap = new TPlanetOptions;
  fScrapOptions = scrap;
  auto* defaults = new TPlanetOptions;
  fDefaultOptions = defaults;
  scrap->UseFactoryDefaults();
  defaults->UseFactoryDefaults();
  MakePair(fCometScrap, fCometDefault);
  MakePair(fAsteroidScrap, fAsteroidDefault);
  MakePair(fSatelliteScrap, fSatelliteDefault);
  MakePair(fMissionScrap, fMissionDefault);
  TPlanetDrawingServices::Install(&sPathServices);
  TExtraPlanetDataServices::Install(&TExtraPlanetDataDocument::GetServices());
  TPlanetServices::Install(&sSphereServices);
  // The constructor is still running here, which is fine because the painter only stores the
  // handler's pointer. The installation below registers a bare pointer; ownership stays with
  // fBodyPainter.
  fBodyPainter = std::make_unique<TPlanetDrawerPainter>(this);
  TPlanetBodyPainter::Install(fBodyPainter.get());
}

// Each service is withdrawn only if it is still the one installed by the constructor, so another
// object installed since then is left in place. This body runs before the members are destroyed,
// so the painter is uninstalled while it still exists.
TPlanetLH::~TPlanetLH() {
  // A handler made later has taken this pointer over in its constructor; the test keeps the end of
  // the earlier one from clearing it.
  if (sSingleInstance == this) sSingleInstance = nullptr;
  if (&TPlanetDrawingServices::Get() == &sPathServices) TPlanetDrawingServices::Install(nullptr);
  if (&TExtraPlanetDataServices::Get() == &TExtraPlanetDataDocument::GetServices())
    TExtraPlanetDataServices::Install(nullptr);
  if (&TPlanetServices::Get() == &sSphereServices) TPlanetServices::Install(nullptr);
  if (&TPlanetBodyPainter::Get() == fBodyPainter.get()) TPlanetBodyPainter::Install(nullptr);
}

TLayerHandler* TPlanetLH::Create() { return new TPlanetLH(); }

// ---------------------------------------------------------------- preferences

void TPlanetLH::WritePrefsToValueList(TValueList* prefs) {
  if (prefs == nullptr) return;
  for (const Pref& p : Prefs(*this)) {
    // The variant holds one of three pointer types, so one branch runs for each row. get_if
    // returns a pointer to the stored pointer, hence the double dereference to reach the handler's
    // field.
    if (auto* i = std::get_if<SInt32*>(&p.field)) prefs->SetInt32(p.list, p.item, **i, false);
    else if (auto* b = std::get_if<bool*>(&p.field)) prefs->SetBoolean(p.list, p.item, **b, false);
    else if (auto* d = std::get_if<double*>(&p.field)) prefs->SetDouble(p.list, p.item, **d, 1, 18, false);
  }
  prefs->SetDouble(kDarkSidePrefStrings, kDarkSidePrefItem, TPixelInterpolatorFloat::sDarkSideBrightness, 1, 5, false);
}

void TPlanetLH::ReadPrefsFromValueList(TValueList* prefs) {
  if (prefs == nullptr) return;
  for (const Pref& p : Prefs(*this)) {
    if (auto* i = std::get_if<SInt32*>(&p.field)) {
      prefs->GetInt32(p.list, p.item, **i);
    } else if (auto* b = std::get_if<bool*>(&p.field)) {
      // GetBoolean fills an unsigned char, so the value goes through a local one. The field is
      // changed only when the call returns true; otherwise the switch keeps the value it had.
      unsigned char on = false;
      if (prefs->GetBoolean(p.list, p.item, on)) **b = on != 0;
    } else if (auto* d = std::get_if<double*>(&p.field)) {
      prefs->GetDouble(p.list, p.item, **d);
    }
  }
  // A missing dark-side brightness is the factory one, whatever it was.
  double darkSide = 1.0 / 31.0;
  prefs->GetDouble(kDarkSidePrefStrings, kDarkSidePrefItem, darkSide);
  TPixelInterpolatorFloat::SetDarkSideBrightness(darkSide);
}

// Repeats the initial values given to the fields in the class, so a factory value must be changed
// in both places or a fresh handler and a reset one will differ. New catalogue limits act only at
// the next ReadPlanetsFromDisk.
void TPlanetLH::FactoryDefaultPrefs() {
  fKeptInt30 = 1;
  fKeptInt31 = 1;
  fLensFlareStyle = 2;
  fLensFlare = true;
  fMaxPlanetLabels = 20;
  fMaxSatellites = 600;
  fMaxAsteroids = 600;
  fMaxComets = 600;
  fKeptInt42 = 20;
  fRollerBallFactor = 2.5;
  fEnlargeMoon = true;
  fKeptDouble18 = 5.0;
  fKeptDouble19 = 1.0;
  fSurfaceAngularSize = 0.0018;
  fFancyAngularSize = 0.0018;
  fPathPointCount = 500;
  fDrawNamesWithLayer = false;
  fLiftOffHeight = 250.0;
  fMarkPericentre = true;
  fMarkAscendingNode = true;
  fMarkDescendingNode = true;
  // 49152 of 65535 is about 0.75.
  fOrbitBrightness = 49152;
  fMaxSurfaceDetail = 8;
  fSpecularLighting = true;
  fPanoramaBrightness = 0.5;
  fTintPanoramaWithSky = true;
  // This has to follow the general limits above, which would otherwise overwrite the smaller ones.
  // With no product present the limits of 600 stand.
  if (TProduct* product = TProduct::GetProduct(false);
      product != nullptr && product->GetProductChar() == kDriftmarkEdition) {
    fMaxSatellites = 20;
    fMaxComets = 10;
    fMaxAsteroids = 10;
  }
  // The tree has no root until planets have been read, so colours are reset only when there are
  // bodies to carry them.
  if (TStaticPlanet* root = fDataInterface.GetRootPlanet()) root->SetPlanetColours();
  // About 0.032, the same value ReadPrefsFromValueList falls back on; the two must agree.
  TPixelInterpolatorFloat::SetDarkSideBrightness(1.0 / 31.0);
}

// ---------------------------------------------------------------- layers and files

TLayer* TPlanetLH::CreateNewLayer(TSituation* situation) { return new TPlanetLayer(situation, this); }

bool TPlanetLH::ReadInTextFile(LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  LStr255 name;
  stream->GetFileName(name, false);
  // The answer comes from the data interface, which gets the file's name along with the stream to
  // decide by.
  return fDataInterface.TakeCatalogueFile(stream, name);
}

void TPlanetLH::AddAvailableTypes() {
  TLayerHandler::AddAvailableTypes();
  if (TStaticPlanet* root = fDataInterface.GetRootPlanet()) root->AddAvailableTypes();
}

// ---------------------------------------------------------------- option sets

void TPlanetLH::Default2Scrap() {
  // Held until the function returns, so all the copies and the final broadcast run with it in
  // force.
  StFadeSwitchOff noFades;
  if (fScrapOptions != nullptr && fDefaultOptions != nullptr) fScrapOptions->CopySettings(nullptr, *fDefaultOptions);
  fCometScrap->CopySettings(nullptr, *fCometDefault);
  fAsteroidScrap->CopySettings(nullptr, *fAsteroidDefault);
  fSatelliteScrap->CopySettings(nullptr, *fSatelliteDefault);
  fMissionScrap->CopySettings(nullptr, *fMissionDefault);
  TLabelOptions* horizonScrap = nullptr;
  TLabelOptions* horizonDefault = nullptr;
  GetHorizonSettings(&horizonScrap, &horizonDefault);
  // GetHorizonSettings hands out both sets or neither, so testing one pointer covers the other.
  if (horizonScrap != nullptr) horizonScrap->CopySettings(nullptr, *horizonDefault);
  // Sent after the last copy, so a listener that looks at any of the sets finds it already
  // updated.
  if (fScrapOptions != nullptr) fScrapOptions->BroadcastOptionsChanged();
}

// The mirror of Default2Scrap: source and target change places in each pair, and the broadcast
// comes from the default planet set, as that is the one that received.
void TPlanetLH::Scrap2Default() {
  StFadeSwitchOff noFades;
  if (fScrapOptions != nullptr && fDefaultOptions != nullptr) fDefaultOptions->CopySettings(nullptr, *fScrapOptions);
  fCometDefault->CopySettings(nullptr, *fCometScrap);
  fAsteroidDefault->CopySettings(nullptr, *fAsteroidScrap);
  fSatelliteDefault->CopySettings(nullptr, *fSatelliteScrap);
  fMissionDefault->CopySettings(nullptr, *fMissionScrap);
  TLabelOptions* horizonScrap = nullptr;
  TLabelOptions* horizonDefault = nullptr;
  GetHorizonSettings(&horizonScrap, &horizonDefault);
  if (horizonScrap != nullptr) horizonDefault->CopySettings(nullptr, *horizonScrap);
  if (fDefaultOptions != nullptr) fDefaultOptions->BroadcastOptionsChanged();
}

// The pairs carry bare pointers into the handler, which keeps ownership, so they must not be used
// after it is gone. The planets' own pair is not added here.
void TPlanetLH::AddMoreSettings(std::vector<std::pair<TLayerOptions*, TLayerOptions*>>& pairs) {
  pairs.emplace_back(fCometScrap.get(), fCometDefault.get());
  pairs.emplace_back(fAsteroidScrap.get(), fAsteroidDefault.get());
  pairs.emplace_back(fSatelliteScrap.get(), fSatelliteDefault.get());
  pairs.emplace_back(fMissionScrap.get(), fMissionDefault.get());
  TLabelOptions* horizonScrap = nullptr;
  TLabelOptions* horizonDefault = nullptr;
  GetHorizonSettings(&horizonScrap, &horizonDefault);
  if (horizonScrap != nullptr) pairs.emplace_back(horizonScrap, horizonDefault);
}

// The casts are checked: a set that is missing or of another class comes out as null, so callers
// must be ready for that.
void TPlanetLH::GetPlanetSettings(TPlanetOptions** outScrap, TPlanetOptions** outDefault) {
  if (outScrap != nullptr) *outScrap = dynamic_cast<TPlanetOptions*>(fScrapOptions);
  if (outDefault != nullptr) *outDefault = dynamic_cast<TPlanetOptions*>(fDefaultOptions);
}

// Here and in the three getters below the sets remain the handler's own. A null argument skips
// that half, which is how TPlanetLayer asks for the current set alone.
void TPlanetLH::GetCometSettings(TCometOptions** outScrap, TCometOptions** outDefault) {
  if (outScrap != nullptr) *outScrap = fCometScrap.get();
  if (outDefault != nullptr) *outDefault = fCometDefault.get();
}

void TPlanetLH::GetAsteroidSettings(TAsteroidOptions** outScrap, TAsteroidOptions** outDefault) {
  if (outScrap != nullptr) *outScrap = fAsteroidScrap.get();
  if (outDefault != nullptr) *outDefault = fAsteroidDefault.get();
}

void TPlanetLH::GetSatelliteSettings(TSatelliteOptions** outScrap, TSatelliteOptions** outDefault) {
  if (outScrap != nullptr) *outScrap = fSatelliteScrap.get();
  if (outDefault != nullptr) *outDefault = fSatelliteDefault.get();
}

void TPlanetLH::GetSpaceMissionSettings(TSpaceMissionOptions** outScrap, TSpaceMissionOptions** outDefault) {
  if (outScrap != nullptr) *outScrap = fMissionScrap.get();
  if (outDefault != nullptr) *outDefault = fMissionDefault.get();
}

// ---------------------------------------------------------------- planet data

void TPlanetLH::AddFile(LFileStream* stream) { fDataInterface.AddFile(stream); }

bool TPlanetLH::HasPlanetFiles() const { return !fDataInterface.GetPlanetFiles().empty(); }

void TPlanetLH::ReadPlanetsFromDisk() {
  // The limits are passed at every read, so a changed preference takes effect with the next one.
  // The values go by position, satellites, asteroids, comets, and share one type, so a swapped
  // pair would still compile.
  fDataInterface.SetCatalogueLimits({fMaxSatellites, fMaxAsteroids, fMaxComets});
  fDataInterface.ReadPlanetsFromDisk();
}

bool TPlanetLH::HasPlanets() const { return fDataInterface.GetRootPlanet() != nullptr; }

// The data interface answers with a value that is compared with zero; anything else counts as yes.
bool TPlanetLH::PlanetFilesNeedUpdating() const { return fDataInterface.PlanetFilesNeedUpdating() != 0; }

void TPlanetLH::UpdatePlanetFilesStates() { fDataInterface.UpdatePlanetFilesStates(); }

TDynamicPlanet* TPlanetLH::CreateDynamicPlanets(TSituation* situation) {
  return fDataInterface.CreateDynamicPlanets(situation);
}
