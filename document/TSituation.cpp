/*
 * Builds, connects and tears down everything one sky: layers, option sets, clock, body tree,
 * location and selection lists. Construction goes in stages that depend on each other:
 * InitSituation lists the object and makes the layers, then come the clock, the bodies, the frames
 * and the starting place, and last the options, which travel through the scrap sets. While it
 * lives, the situation listens to its clock and location, raises its change counter where bodies
 * must compute again, and passes the messages on to its own listeners. Statics hold the list of
 * live situations, the shared calculating one and the scrap and default settings.
 */
#include "document/TSituation.h"

#include <algorithm>
#include <cstdlib>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TFamilyObject.h"
#include "bodies/TPlanetDisplay.h"
#include "document/TAgent.h"
#include "document/TLocationObserver.h"
#include "document/TOptionsList.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TSituationLocalizer.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "document/TMultiUndoer.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/TBackgroundLayerInterface.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetLayerInterface.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/TLocalizer.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"
#include "selection/TSelectionList.h"

std::vector<TSituation*>* TSituation::sSituationList = nullptr;
// Made on demand by GetCalculatingSituation and reset by the destructor, so a request after its
// deletion makes a fresh one.
TSituation* TSituation::sCalculatingSituation = nullptr;
TSituation* TSituation::sSituationBeingRead = nullptr;
// Both sets stay null until SetupToolboxStatics runs, which is why the transfers at the end test
// the scrap set.
TSituationOptions* TSituation::sScrapSettings = nullptr;
TSituationOptions* TSituation::sDefaultSettings = nullptr;

namespace {

// The lower subsystems find the situation's interfaces through these.
TLocationSituation* ResolveLocationSituation(TSituation* situation) { return situation; }
// The conversion needs the full class: with several base classes the interface's address can
// differ from the situation's, so code that only knows the name TSituation cannot cast it
// correctly.
TPlanetSituation* ResolvePlanetSituation(TSituation* situation) { return situation; }

void InstallResolvers() {
  // Once for the run: a situation made while a search computes on a worker thread must not
  // write the hooks that worker reads.
  static const bool installed = [] {
    TLocationSituation::SetResolver(&ResolveLocationSituation);
    TPlanetSituation::SetResolver(&ResolvePlanetSituation);
    return true;
  }();
  (void)installed;
}

// The starting place: the home location, or, before the program knows one, the place the
// computer's clock and zone suggest.
TLocation* StartLocation() {
  // Either way the result carries a reference that the constructor hands on to SetLocation.
  if (TPlanetLocation::GetHomeLocation() != nullptr) return TPlanetLocation::CloneSystemLocation();
  return TPlanetLocation::CreateDefaultHomeLocationFromSystem();
}

}  // namespace

// The toolbar's spaceship button ('Spac'), whose message the situation hears.
constexpr SInt32 kSpaceShipButtonMessage = 'Spac';
void SpaceShipButtonClicked(TSituation& situation);  // with the spaceship's switch

// ---------------------------------------------------------------- construction

TSituation::TSituation(LCommander* superCommander, bool calculating) : fSuperCommander(superCommander) {
  // Must precede everything below, since layers and bodies made there may look up the situation's
  // interfaces.
  InstallResolvers();
  InitSituation(calculating);
  if (!calculating) fUndoer = new TMultiUndoer();

  fOwnTime = new TFlowingTime();
  fOwnTime->AddListener(this);
  fTime = fOwnTime;
  if (TFlowingTime::sSynchronizeTime) {
    // SyncTime takes the listener off whatever fTime names, so fTime has to be fOwnTime by now.
    // Afterwards the master clock reports here and fOwnTime does not.
    SyncTime(true);
    // fTime is the shared master clock here. Setting it moves every situation that follows it, so
    // this happens only while no scene is active.
    if (TTimeServices::Get().GetActiveScene() == nullptr) fTime->SetToSystemTime(true);
  } else {
    fOwnTime->SetToSystemTime(true);
  }

  TLHList* registry = TLHList::GetApplicationRegistry();
  TPlanetDataInterface* planetData = registry != nullptr ? registry->GetPlanetDataInterface() : nullptr;
  TLocation* start = nullptr;
  if (planetData != nullptr && planetData->HasPlanets()) {
    fPlanets = planetData->CreateDynamicPlanets(this);
    // The cast gives null for a missing planet layer as well as for one without the interface. The
    // list is built from fPlanets, so the tree must be assigned first.
    if (auto* planetLayer = dynamic_cast<TPlanetLayerInterface*>(fPlanetLayer))
      planetLayer->SetPlanetList(CreateDynamicPlanetList());
    start = StartLocation();
  } else {
    // Without planet data fPlanets stays null, and the body lookups then answer null.
    start = new TStationaryLocation();
  }

  fLocalizer = new TLocalizer(this);
  fObserver = new TLocationObserver(this);
  // Wraps fLocalizer, which therefore has to be made first.
  fPlanetLocalizer = new TSituationLocalizer(fLocalizer);
  SetLocation(start, false, false);
  if (fPlanets != nullptr) fPlanets->CacheSituationFields();

  if (gOptions != nullptr) {
    // The order decides which value wins: the defaults fill the scrap, the option file's
    // appearance group may then overwrite its part, and the result goes to this situation. Dome
    // products skip the file.
    gOptions->Default2Scrap();
    const TProduct* product = TProduct::GetProduct(true);
    if (gXApplication->fUseDefaultOptionFile && !(product != nullptr && product->GetIsADomeProduct()))
      gOptions->DefaultFile2Scrap(UOptions::kAppearanceGroup);
    // No document exists before the document model's documents do.
    gOptions->Scrap2Situation(this, true);
  }
}

// A calculating situation goes through the same steps, so it has layers too and appears in
// sSituationList beside those of the windows.
void TSituation::InitSituation(bool) {
  if (sSituationList == nullptr) sSituationList = new std::vector<TSituation*>();
  sSituationList->push_back(this);
  fChangeCount = 0;
  fSelections = std::make_unique<TSelectionList>();
  fFadingSelections = std::make_unique<TSelectionList>();
  fHourAngleSelections = std::make_unique<TSelectionList>();
  fFadingHourAngleSelections = std::make_unique<TSelectionList>();
  fHourAngleOptions = std::make_unique<TSelectionHourAngleOptions>();
  fHourAngleOptions->SetOwner(this);

  TLHList* registry = TLHList::GetApplicationRegistry();
  // Leaves the layers empty and the options list and shortcuts null. The selection lists above are
  // made first so that they exist in this case too.
  if (registry == nullptr) return;
  registry->CreateLayerList(this, fLayers);
  fOptionsList = new TOptionsList();
  fOptionsList->Append(&fSettings);
  fOptionsList->Append(fHourAngleOptions.get());
  for (TLayer* layer : fLayers) {
    fLayerSearchOrder.push_back(layer);
    layer->AddOptionsToList(fOptionsList);
  }
  // Stability keeps drawing order among equals: layers A, B, C with search orders 20, 10, 20 end
  // up as B, A, C.
  std::stable_sort(fLayerSearchOrder.begin(), fLayerSearchOrder.end(),
                   [](const TLayer* a, const TLayer* b) { return a->GetSearchOrder() < b->GetSearchOrder(); });

  fConstellationLayer = FindLayer(kConstellationLayerID);
  fBackgroundLayer = FindLayer(kBackgroundLayerID);
  fPlanetLayer = FindLayer(kPlanetLayerID);
  fPlanetDisplay = dynamic_cast<TPlanetDisplay*>(fPlanetLayer);
  fStarLayer = FindLayer(kStarLayerID);
}

void TSituation::AdoptOptions(TOptions* options) {
  if (options == nullptr) return;
  fOptionsList->Append(options);
  fAdoptedOptions.emplace_back(options);
}

TSituation::~TSituation() {
  // A pending change of place ends with the situation: its goal and trip go.
  CancelAnimations();
  // The undo actions go first: they may refer to the situation's layers and option sets.
  delete fUndoer;
  fUndoer = nullptr;
  // Agents can refer to switches and selection clones held here, so they go while those still
  // exist.
  for (TAgent* agent : fAgents) delete agent;
  fAgents.clear();
  DeleteDocumentNotes();

  if (sSituationList != nullptr) {
    // Whoever empties the list also frees it, so a null list means that no situation is alive.
    std::erase(*sSituationList, this);
    if (sSituationList->empty()) {
      delete sSituationList;
      sSituationList = nullptr;
    }
  }
  if (sCalculatingSituation == this) sCalculatingSituation = nullptr;
  if (sSituationBeingRead == this) sSituationBeingRead = nullptr;

  // Each set leaves the options list before it is deleted, so the list never points at a dead set.
  for (const auto& options : fAdoptedOptions) fOptionsList->Remove(options.get());
  fAdoptedOptions.clear();
  for (TLayer* layer : fLayers) delete layer;
  fLayers.clear();
  fLayerSearchOrder.clear();
  // These point into the layers just deleted. Cleared, they give null to anything that asks during
  // the rest of the teardown.
  fPlanetLayer = fBackgroundLayer = fConstellationLayer = fStarLayer = nullptr;
  fPlanetDisplay = nullptr;
  delete fOptionsList;
  fOptionsList = nullptr;

  delete fLocalizer;
  fLocalizer = nullptr;
  delete fPlanetLocalizer;
  fPlanetLocalizer = nullptr;
  // fTime may be the master clock, which outlives this object and must not keep it as a listener.
  // Only fOwnTime is deleted.
  if (fTime != nullptr) fTime->RemoveListener(this);
  fTime = nullptr;
  delete fOwnTime;
  fOwnTime = nullptr;
  if (TLocation* location = fLocation) {
    // Cleared before the calls on the location, so that code they reach finds no location instead
    // of one being given up.
    fLocation = nullptr;
    location->RemoveListener(this);
    location->SetSituation(nullptr);
    location->Release();
  }
  delete fObserver;
  fObserver = nullptr;
  // The root's destructor clears fPlanets through SetRootPlanet.
  delete fPlanets;
  fPlanets = nullptr;
}

// ---------------------------------------------------------------- statics

void TSituation::SetupToolboxStatics() {
  if (sScrapSettings == nullptr) sScrapSettings = new TSituationOptions();
  if (sDefaultSettings == nullptr) sDefaultSettings = new TSituationOptions();
}

void TSituation::GetSettings(TSituationOptions** outScrap, TSituationOptions** outDefault) {
  if (outScrap != nullptr) *outScrap = sScrapSettings;
  if (outDefault != nullptr) *outDefault = sDefaultSettings;
}

TFlowingTime* TSituation::GetMasterTime() { return TTimeServices::Get().GetMasterTime(); }

namespace {
thread_local TSituation* tThreadCalculatingSituation = nullptr;
}

// The pointer is borrowed and the destructor does not reset it: the installing thread passes null
// before its situation is deleted.
void TSituation::SetThreadCalculatingSituation(TSituation* situation) { tThreadCalculatingSituation = situation; }

TSituation* TSituation::NewStoppedCalculatingSituation(TSituation* like) {
  TSituation* situation = TSelectionSkyServices::Get().NewCalculatingSituation();
  if (situation == nullptr) return nullptr;
  // Must come before the flow is stopped. A new situation may follow the master clock, and
  // stopping that would freeze every window sharing it. The date copied from `like` likewise lands
  // on the private clock.
  situation->SyncTime(false);
  if (TFlowingTime* time = situation->GetTime()) time->SetFlowState(kFlowStopped);
  if (like != nullptr) situation->SynchronizeWith(like);
  return situation;
}

TSituation* TSituation::GetCalculatingSituation() {
  if (tThreadCalculatingSituation != nullptr) return tThreadCalculatingSituation;
  // Created without a lock, so a worker thread installs its own situation before it asks.
  if (sCalculatingSituation == nullptr) sCalculatingSituation = new TSituation(nullptr, true);
  return sCalculatingSituation;
}

// ---------------------------------------------------------------- bodies and layers

std::vector<TDynamicPlanet*>* TSituation::CreateDynamicPlanetList() {
  if (fPlanets == nullptr) return nullptr;
  std::vector<TFamilyObject*> family;
  // Only a size hint. Without the clamp a negative count would turn into a huge unsigned size and
  // reserve would throw.
  family.reserve(static_cast<std::size_t>(std::max<SInt32>(gNumPlanets, 0)));
  fPlanets->AddFamilyToList(family);
  auto* list = new std::vector<TDynamicPlanet*>();
  list->reserve(family.size());
  for (TFamilyObject* member : family) {
    // Family members of other classes are dropped, so the list can be shorter than the family; the
    // order is kept.
    if (auto* planet = dynamic_cast<TDynamicPlanet*>(member)) list->push_back(planet);
  }
  return list;
}

TDynamicPlanet* TSituation::FindPlanet(PlanetID planetID) {
  return fPlanets != nullptr ? dynamic_cast<TDynamicPlanet*>(fPlanets->Find(planetID)) : nullptr;
}

TDynamicPlanet* TSituation::FindPlanetByNameAndType(const LStr255& name, PlanetType type) {
  return fPlanets != nullptr ? fPlanets->FindByNameAndType(name, type) : nullptr;
}

TLayer* TSituation::FindLayer(SInt32 layerID) const {
  if (layerID == 0) return nullptr;
  for (TLayer* layer : fLayers) {
    if (layer->GetLayerID() == layerID) return layer;
  }
  return nullptr;
}

bool TSituation::GetDaylight(bool& on, double& fadeLevel) {
  // Without a background layer the cast gives null and both outputs keep the caller's values.
  const auto* background = dynamic_cast<const TBackgroundLayerInterface*>(fBackgroundLayer);
  if (background == nullptr) return false;
  background->GetDaylight(on, fadeLevel);
  return true;
}

TLayer* TSituation::FindLayerByName(const LStr255& text) const {
  for (TLayer* layer : fLayers) {
    if (layer->GetHandler() == nullptr) continue;
    LStr255 name;
    layer->GetHandler()->GetLayerName(name);
    // Set on each fresh name before the search, so that case counts: "star" does not match a layer
    // called "Stars". Find answers 0 when the text is absent.
    name.SetCompareFunc(&LString::CompareBytes);
    if (name.Find(text) != 0) return layer;
  }
  return nullptr;
}

// ---------------------------------------------------------------- time

void TSituation::SyncTime(unsigned char on) {
  // The listener moves with fTime, so only the clock in use reports here. No date is carried over:
  // the situation takes on whatever the other clock shows.
  if (fTime != nullptr) fTime->RemoveListener(this);
  fTime = on ? GetMasterTime() : fOwnTime;
  if (fTime != nullptr) fTime->AddListener(this);
}

void TSituation::SynchronizeWith(TSituation* other) {
  if (other == nullptr || other == this) return;
  // The clone keeps the two situations from sharing one location object, and SetLocation takes
  // over its reference.
  if (TLocation* location = other->GetLocation()) SetLocation(location->Clone(), false, false);
  // Copies the date but not the flow. If this situation follows the master clock, the shared date
  // moves for all its followers.
  if (fTime != nullptr && other->GetTime() != nullptr) fTime->SetJulianDate(other->GetTime()->GetJulianDate());
}

// ---------------------------------------------------------------- messages and state

void TSituation::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_LocationMoved:
    case msg_LocationLatLongChanged:
    case msg_LocationElevationChanged:
    case msg_DateWillBeAnnounced:
    case msg_LocationDSTChanged:
      // Raised before the broadcast, so that a scene reacting at once finds the bodies due for
      // computation.
      ++fChangeCount;
      BroadcastMessage(*message);
      break;
    case msg_DateWasSet:
    case msg_LocationTimeZoneChanged:
    case msg_FlowStateChanged:
    case msg_LocationMovedWithDate:
    case msg_SceneDrewFrame:
      // Passed on with the counter unchanged, so these messages alone make no body compute again.
      BroadcastMessage(*message);
      break;
    case kSpaceShipButtonMessage:
      SpaceShipButtonClicked(*this);
      break;
    case msg_LocationDying: {
      const auto* dying = dynamic_cast<const TLocationMessage*>(message);
      // The location is already going, so the pointer is dropped without a Release. News of any
      // other location is ignored.
      if (dying != nullptr && dying->fLocation == fLocation && fLocation != nullptr) fLocation = nullptr;
      break;
    }
    default:
      break;
  }
}

void TSituation::RefreshScenes(bool full) {
  BroadcastMessage(TMessage(full ? msg_SituationFullRefresh : msg_SituationRefresh));
}

void TSituation::SetModified(bool modified) {
  if (fModified == modified) return;
  // The window's modified mark belongs to the document's window, which marks itself from
  // IsModified.
  fModified = modified;
}

void TSituation::DeleteDocumentNotes() {
  // The notes come from the C allocator, hence free rather than delete; with no notes the call
  // does nothing. Pointer and length are reset together.
  std::free(fDocumentNotes);
  fDocumentNotes = nullptr;
  fDocumentNotesLength = 0;
}

void TSituation::Settings2Scrap() {
  // Has to stay a named local: it is in force until the function returns and so covers both
  // copies.
  StFadeSwitchOff noFades;
  if (sScrapSettings != nullptr) sScrapSettings->CopySettings(this, fSettings);
  if (fHourAngleOptions) fHourAngleOptions->Settings2Scrap(this);
}

void TSituation::Scrap2Settings() {
  if (sScrapSettings != nullptr) {
    // CopySettings reads from its argument into the object it is called on, the reverse of
    // Settings2Scrap. The broadcast follows the copy so that listeners read the new values.
    fSettings.CopySettings(this, *sScrapSettings);
    fSettings.BroadcastOptionsChanged();
  }
  if (fHourAngleOptions) fHourAngleOptions->Scrap2Settings(this, true);
}
