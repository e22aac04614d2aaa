// Spaceship mode and the total reset. In spaceship mode the observer flies a
// TSpaceShipLocation; the option sets in force are saved on entering and, when the
// spaceship option file exists, replaced by its sets while the mode lasts; leaving puts the
// saved sets back. The total reset returns a situation to the start state of a new document.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "document/TDocumentSceneServices.h"
#include "document/TFlightSceneServices.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document/TSituationDocument.h"
#include "document/TUberAction.h"
#include "document/UOptions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/TPlanetLayerInterface.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "projection/TLocalizer.h"
#include "render/LWindow.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"

namespace {

// The option sets saved on entering are written as the whole-document undo writes them.
constexpr long kSavedOptionsVersion = 33;
constexpr SInt32 kSavedOptionsBytes = 1000;
// The spaceship option file's name: string list 10040, item 2.
constexpr SInt16 kSpaceShipOptionsStrings = 10040;
constexpr SInt16 kSpaceShipOptionsItem = 2;
constexpr OSType kOlderDocumentType = 'xDOC';
// Entering on a body lower than this many radii lifts the observer to it.
constexpr double kLiftRadii = 2.0;
constexpr double kShortestCrossFade = 0.01;  // seconds
// The layer a total reset switches on, and the localizer's orientation after it.
constexpr SInt32 kResetLayerID = 10001;
constexpr long kResetOrientation = 4805;
// The stream class of a body's selection.
constexpr OSType kPlanetSelectionClass = 'PSel';

// Messages of the switch.
constexpr SInt32 msg_SpaceShipModeEntered = 21400;
constexpr SInt32 msg_SpaceShipModeLeft = 21401;

void CrossFade(TScene* scene, bool crossFade) {
  const double seconds = gXApplication != nullptr ? gXApplication->fCrossFadeDuration : 0.0;
  if (crossFade && seconds > kShortestCrossFade) TFlightSceneServices::Get().CrossFadeSetup(scene, seconds);
}

// The orientation of a view pointed along the direction (local horizon frame) from the
// present one: the location's rotation turned by the gaze's turn.
TMatrix PointedRotation(TScene* scene, TLocation* location, const TCartesian& direction) {
  TMatrix rotation;
  if (location != nullptr) location->GetRotationMatrixJ2000ToAltAz(rotation);
  TMatrix before, after;
  TFlightSceneServices::Get().PointGazeAlong(scene, direction, before, after);
  TMatrix afterInverse;
  afterInverse.AssignTranspose(after);
  return afterInverse * before * rotation;
}

// The option file is outside input: only a file that is an older document (whose version
// the reader checks) or holds value-list entries is read; anything else would be read as an
// empty list and put every set back to its defaults.
bool LooksLikeOptionFile(const LFile& file) {
  if (file.GetFileType() == kOlderDocumentType) return true;
  std::string path;
  if (!file.GetFileSystemPath(path)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return false;
  LDataStream stream(bytes.data(), static_cast<SInt32>(bytes.size()));
  return TValueList::PassedStreamLooksLikeValueList(&stream);
}

}  // namespace

bool TSituation::SetSpaceShipMode(bool on, bool crossFade) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(this);
  if (scene == nullptr) return false;
  const bool inMode = dynamic_cast<TSpaceShipLocation*>(fLocation) != nullptr;
  if (inMode == on) return false;
  TFlightSceneServices& flight = TFlightSceneServices::Get();

  if (on) {
    fResumeSpaceShip = false;
    if (gOptions != nullptr) {
      auto saved = std::make_unique<TFastHandleStream>(kSavedOptionsBytes);
      gOptions->Situation2Scrap(this);
      gOptions->Scrap2Stream(*saved, kSavedOptionsVersion);
      saved->SetMarker(0, streamFrom_Start);
      fSavedOptions = std::move(saved);

      // The spaceship's own sets, when its file exists and can be read; a file that cannot
      // be read leaves the sets in force.
      LFile file;
      const LStr255 name(kSpaceShipOptionsStrings, kSpaceShipOptionsItem);
      if (name.Length() > 0 && UOptions::LocatePreferenceFile(name, file, false) == noErr &&
          file.FileOrFolderExists() && LooksLikeOptionFile(file) && gOptions->File2Scrap(file, true))
        gOptions->Scrap2Situation(this, true);
    }

    if (auto* surface = dynamic_cast<TPlanetLocation*>(fLocation)) {
      TDynamicPlanet* body = FindPlanet(surface->GetPlanetID());
      const double lift = body != nullptr ? kLiftRadii * body->GetRealRadius() * kMetresPerAU : 0.0;
      if (lift > 0.0 && surface->GetElevation() < lift)
        surface->AnimateSpaceshipElevationChange(flight.GetLocationScene(scene), lift);
    }

    fSpaceShipMode = true;
    flight.SetGeocentreMode(scene, true);
    TCartesian position;
    if (fLocation != nullptr) fLocation->GetLocationXYZ(kJNowCoordinates, position);
    CrossFade(scene, crossFade);

    if (fTime != nullptr) {
      TTimeStep realTime;
      realTime.SetRealtime(1.0);
      fTime->SetTimeStep(realTime);
    }

    const TMatrix rotation = PointedRotation(scene, fLocation, kSpaceShipViewDirection);
    auto* ship = new TSpaceShipLocation;
    SetLocation(ship, false, false);
    ship->SetHelio(kJNowCoordinates, position);
    ship->SetRotationMatrix(rotation);
    scenes.SetLocked(scene, nullptr);
    ship->SetSpeed(0.0);
    // A small Moon is not drawn larger from a spaceship: the setting waits in the ship.
    if (auto* planets = dynamic_cast<TPlanetLayerInterface*>(fPlanetLayer))
      ship->KeepMoonEnlargement(planets->SwitchMoonEnlargement(0));
    BroadcastMessage(TMessage(msg_SpaceShipModeEntered));
    return true;
  }

  fSpaceShipMode = false;
  TCartesian position;
  if (fLocation != nullptr) fLocation->GetLocationXYZ(kJNowCoordinates, position);
  if (fSavedOptions && gOptions != nullptr) {
    fSavedOptions->SetMarker(0, streamFrom_Start);
    gOptions->Stream2Scrap(*fSavedOptions, kSavedOptionsVersion);
    gOptions->Scrap2Situation(this, true);
  }
  fSavedOptions.reset();
  if (const auto* ship = dynamic_cast<const TSpaceShipLocation*>(fLocation); ship != nullptr &&
      ship->GetKeptMoonEnlargement() >= 0) {
    if (auto* planets = dynamic_cast<TPlanetLayerInterface*>(fPlanetLayer))
      planets->SwitchMoonEnlargement(ship->GetKeptMoonEnlargement());
  }
  CrossFade(scene, crossFade);

  // The view keeps turning about what it was locked on, else about the Sun (the origin of
  // the heliocentric frame).
  TCartesian centre;
  std::unique_ptr<TSelection> lock;
  if (TSelection* locked = scenes.GetLockedSelection(scene)) lock.reset(locked->Clone());
  if (!lock) {
    TPlanetLocation sun(kSunID);
    lock.reset(sun.MakeSelection());
  }
  if (lock) {
    lock->Get3DLocation(centre, this);
    scenes.SetLocked(scene, lock.get());
  }
  const TMatrix rotation = PointedRotation(scene, fLocation, TCartesian(1.0, 0.0, 0.0));
  auto* fixed = new TStationaryLocation;
  SetLocation(fixed, false, false);
  fixed->SetHelio(kJNowCoordinates, position);
  fixed->SetRotationCentre(kJ2000Coordinates, centre);
  fixed->SetRotationMatrix(rotation);

  if (fTime != nullptr) fTime->SetFlowState(kFlowForward);
  BroadcastMessage(TLocationMessage(msg_LocationMoved, fLocation));
  BroadcastMessage(TLocationMessage(msg_SituationLocationChanged, fLocation));
  BroadcastMessage(TMessage(msg_SpaceShipModeLeft));
  return true;
}

void SpaceShipButtonClicked(TSituation& situation);

// The button switches the mode over and then shows the mode the situation is in.
void SpaceShipButtonClicked(TSituation& situation) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(&situation);
  LWindow* window = scene != nullptr ? scenes.GetSceneWindow(scene) : nullptr;
  if (window == nullptr || window->GetSubPanes().empty()) return;
  situation.SetSpaceShipMode(!situation.IsSpaceShipMode(), true);
  // The button inside the window (the spaceship's window carries the same identifier itself).
  constexpr PaneIDT kSpaceShipButton = 'Spac';
  LPane* button = nullptr;
  for (LPane* pane : window->GetSubPanes()) {
    if ((button = pane->FindPaneByID(kSpaceShipButton)) != nullptr) break;
  }
  if (button == nullptr) return;
  // Shown quietly, even when the mode could not change: a click does not leave the button
  // pressed over a mode the situation is not in.
  auto* broadcaster = dynamic_cast<LBroadcaster*>(button);
  const bool wasBroadcasting = broadcaster != nullptr && broadcaster->IsBroadcasting();
  if (broadcaster != nullptr) broadcaster->StopBroadcasting();
  button->SetValue(situation.IsSpaceShipMode() ? 1 : 0);
  if (wasBroadcasting) broadcaster->StartBroadcasting();
}

bool TSituation::SetSpaceShipModeWithUndo(bool on, SInt16 list, SInt16 item) {
  std::unique_ptr<LStream> snapshot;
  TSituationDocument* document = TSituationDocument::Of(this);
  if (document != nullptr) {
    snapshot = std::make_unique<TFastHandleStream>(kSavedOptionsBytes);
    document->WriteToOlderStream(*snapshot, kDocumentSnapshotVersion);
    snapshot->SetMarker(0, streamFrom_Start);
  }
  if (!SetSpaceShipMode(on, true)) return false;
  if (snapshot)
    PostAction(new TUberAction(snapshot.release(), document, LStr255(list, item),
                               LStr255(static_cast<SInt16>(list + 1), item), true));
  return true;
}

void TSituation::ResetSpaceShipMatrix() {
  auto* ship = dynamic_cast<TSpaceShipLocation*>(fLocation);
  if (ship == nullptr) return;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(this);
  if (TSelection* locked = scenes.GetLockedSelection(scene)) {
    // A lock on a body would turn the ship back toward the body.
    if (locked->GetClassID() == kPlanetSelectionClass) scenes.SetLocked(scene, nullptr);
  }
  TFlightSceneServices::Get().SetGeocentreMode(scene, true);
  TCartesian position;
  ship->GetLocationXYZ(kJNowCoordinates, position);
  const TMatrix rotation = PointedRotation(scene, ship, kSpaceShipViewDirection);
  ship->SetHelio(kJNowCoordinates, position);
  ship->SetRotationMatrix(rotation);
}

void TSituation::DoTotalReset(double crossFadeSeconds) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(this);
  if (scene != nullptr && crossFadeSeconds > kShortestCrossFade)
    TFlightSceneServices::Get().CrossFadeSetup(scene, crossFadeSeconds);

  FinalizeAllAgents();
  SetSpaceShipMode(false, true);
  // A change of place under way is dropped: the home location replaces it at once.
  CancelAnimations();
  // Without a home location (none was ever set up) the observer stays where they are.
  if (TPlanetLocation::GetHomeLocation() != nullptr) SetLocation(TPlanetLocation::CloneSystemLocation(), false, false);

  if (TLayer* layer = FindLayer(kResetLayerID))
    if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) options->SetLayerOnImmediate(true);
  if (fLocalizer != nullptr) fLocalizer->SetOrientation(kResetOrientation);

  if (fPlanets != nullptr) {
    fPlanets->SetOrbitImmediate(false, true, kAnyPlanetType);
    fPlanets->SetLocalPathImmediate(false, true, kAnyPlanetType);
    fPlanets->SetCelestialPathImmediate(false, true, kAnyPlanetType);
    fPlanets->SetShadowConesImmediate(false, true);
    fPlanets->SetPlanetDiskSizeOverride(0.0, true);
    fPlanets->SetPlanetHidingOverride(false, true);
    fPlanets->ResetPlanetSurfacesToDefault(true, false);
    for (TPlanetDelegate* items : {fPlanets->fLocationMarkers, fPlanets->fFeatureOutlines, fPlanets->fDistanceSpheres})
      if (items != nullptr) items->RemoveAllItems(true);
  }

  SetSelected(nullptr);
  RemoveAllHourAngleSelections();
  if (fTime != nullptr) fTime->SetToSystemTime(true);

  if (gOptions != nullptr) {
    gOptions->Default2Scrap();
    const TProduct* edition = TProduct::GetProduct(true);
    const bool dome = edition != nullptr && edition->GetIsADomeProduct();
    if (gXApplication != nullptr && gXApplication->fUseDefaultOptionFile != 0 && !dome)
      gOptions->DefaultFile2Scrap(UOptions::kAppearanceGroup);
    gOptions->Scrap2Situation(this, true);
  }
  FinalizeAllAgents();
  if (scene != nullptr) TFlightSceneServices::Get().ResetView(scene);
}
