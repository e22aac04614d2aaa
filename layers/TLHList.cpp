/*
 * Keeps the layer handlers in two indexes, one by drawing order that owns them and one by
 * identifier for lookup. Initialize fills both from the built-in factories and then from the data
 * folder, applies defaults and preferences, and only then has the collected planet files read.
 * AddLayerHandler is the way into both indexes and also picks up the planet data interface. The
 * program-wide requests walk a copy of the ordered index and pass the call on.
 */
#include "layers/TLHList.h"

#include <exception>
#include <set>
#include <string>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/TLayerServices.h"
#include "layers/TPlanetDataInterface.h"

namespace {

constexpr SInt16 kStartupStatusItem = 6;
constexpr SInt16 kNoPlanetDataItem = 1;
constexpr SInt16 kQuitButtonItem = 25;
constexpr SInt16 kStarFolderItem = 10;
using UAskUser::kStopAlert;

}  // namespace

TLHList* TLHList::sApplicationRegistry = nullptr;

// The cursor starts at the end, so GetNextLayerHandler answers null until StartIterating is
// called. The ordered map is declared before the cursor and therefore exists when its end is taken
// here.
TLHList::TLHList() : fCursor(fHandlersByOrder.end()) {}

TLHList::~TLHList() {
  if (sApplicationRegistry == this) sApplicationRegistry = nullptr;
  // A handler registered twice is deleted once; the lookup by identifier holds only
  // handlers that are in the drawing order too.
  std::set<TLayerHandler*> deleted;
  for (auto& [order, handler] : fHandlersByOrder) {
    if (deleted.insert(handler).second) delete handler;
  }
  fHandlersByOrder.clear();
  fHandlersByID.clear();
  fPlanetDI = nullptr;
}

void TLHList::Initialize(TValueList* prefs, LWindow* window) {
  TLayerServices& services = TLayerServices::Get();
  services.ReportStartupStatus(LStr255(kStartupStatusStrings, kStartupStatusItem), window);
  CreateAutomaticLayerHandlers();
  CreateDiskLayerHandlers(window);
  for (TLayerHandler* handler : GetLayerHandlers()) {
    // Defaults go in before the preferences, so that the preferences have the last word.
    handler->FactoryDefaultPrefs();
    handler->ReadPrefsFromValueList(prefs);
  }

  // The planet files were only handed over while the data folder was walked; they are read
  // together here, once all of them are known.
  if (fPlanetDI != nullptr && fPlanetDI->HasPlanetFiles()) {
    try {
      fPlanetDI->ReadPlanetsFromDisk();
    } catch (const std::exception& error) {
      // An error while reading is noted but does not decide the start-up: the HasPlanets test
      // below does, so bodies read before the error can still be enough.
      fFileProblems.push_back(std::string("planet data: ") + error.what());
    } catch (...) {
      fFileProblems.push_back("planet data: unknown error");
    }
    // Files that were all refused while reading leave no bodies: as fatal as no file.
    if (fPlanetDI->HasPlanets()) {
      // The first pass ran before the planet files were read, so the preferences are applied again
      // with the bodies present. The defaults are not repeated.
      for (TLayerHandler* handler : GetLayerHandlers()) handler->ReadPrefsFromValueList(prefs);
      return;
    }
  }
  // Reached by three ways: no planet data interface, no planet files, or files that gave no
  // bodies.
  UAskUser::AskUser(kStopAlert, kStartupAlertStrings, LStr255(kStartupAlertStrings, kNoPlanetDataItem), LStr255(),
                    kQuitButtonItem, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
  services.PullThePlug(1);
}

void TLHList::AddLayerHandler(TLayerHandler* handler) {
  if (handler == nullptr) return;
  // The assignment overwrites an earlier handler under the same identifier, which stays owned by
  // the ordered index.
  fHandlersByID[handler->GetHandlerID()] = handler;
  // The planets handler's data interface is the registry's planet data, however the
  // handler came.
  if (handler->GetHandlerID() == kPlanetLayerID) KeepPlanetDataInterface(handler);
  // upper_bound keeps registration order among equal drawing orders.
  fHandlersByOrder.insert(fHandlersByOrder.upper_bound(handler->GetDrawingOrder()),
                          {handler->GetDrawingOrder(), handler});
}

TLayerHandler* TLHList::FindLayerHandler(SInt32 handlerID) const {
  // lower_bound gives the first identifier not below the one asked for, hence the equality test:
  // with 10000 and 10020 held, 10010 lands on 10020 and the answer is null.
  const auto found = fHandlersByID.lower_bound(handlerID);
  return found != fHandlersByID.end() && found->first == handlerID ? found->second : nullptr;
}

void TLHList::StartIterating() { fCursor = fHandlersByOrder.begin(); }

TLayerHandler* TLHList::GetNextLayerHandler() {
  while (fCursor != fHandlersByOrder.end()) {
    TLayerHandler* handler = fCursor->second;
    // The cursor moves on before the handler is handed out, so the next call resumes after it.
    ++fCursor;
    if (handler != nullptr) return handler;
  }
  return nullptr;
}

// Returns a copy, so a handler registered while a caller loops over the result does not disturb
// that loop; it is simply not visited. A handler registered twice appears twice.
std::vector<TLayerHandler*> TLHList::GetLayerHandlers() const {
  std::vector<TLayerHandler*> handlers;
  handlers.reserve(fHandlersByOrder.size());
  for (const auto& [order, handler] : fHandlersByOrder) {
    if (handler != nullptr) handlers.push_back(handler);
  }
  return handlers;
}

void TLHList::CreateLayerList(TSituation* situation, std::vector<TLayer*>& layers) {
  for (TLayerHandler* handler : GetLayerHandlers()) {
    // A handler that answers null has no layer for this situation and leaves no gap in the list.
    if (TLayer* layer = handler->CreateNewLayer(situation)) layers.push_back(layer);
  }
}

void TLHList::ReadPrefsFromValueList(TValueList* prefs) {
  for (TLayerHandler* handler : GetLayerHandlers()) handler->ReadPrefsFromValueList(prefs);
}

void TLHList::WritePrefsToValueList(TValueList* prefs) {
  for (TLayerHandler* handler : GetLayerHandlers()) handler->WritePrefsToValueList(prefs);
}

void TLHList::FactoryDefaultPrefs() {
  for (TLayerHandler* handler : GetLayerHandlers()) handler->FactoryDefaultPrefs();
}

void TLHList::Scrap2Default() {
  for (TLayerHandler* handler : GetLayerHandlers()) handler->Scrap2Default();
}

void TLHList::Default2Scrap() {
  for (TLayerHandler* handler : GetLayerHandlers()) handler->Default2Scrap();
}

void TLHList::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>* databases) {
  if (databases == nullptr) return;
  for (TLayerHandler* handler : GetLayerHandlers()) handler->AddSearchableDatabases(*databases);
}

void TLHList::AddAvailableTypes() {
  for (TLayerHandler* handler : GetLayerHandlers()) handler->AddAvailableTypes();
}

void TLHList::CreateLayerMenus() {}

void TLHList::CreateAutomaticLayerHandlers() {
  const TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
  for (int slot = 0; slot < TLayerHandlerFactories::kAutomaticHandlerCount; ++slot) {
    if (slot == TLayerHandlerFactories::kTelradLH && !TLayerServices::Get().AllowFOVIndicators()) continue;
    // A slot without a factory is passed over, so a built-in handler that is not installed does
    // not stop the others.
    if (factories.fAutomatic[slot] == nullptr) continue;
    TLayerHandler* handler = factories.fAutomatic[slot]();
    AddLayerHandler(handler);
    // AddLayerHandler looks for the interface only under kPlanetLayerID; this call covers the
    // planets slot whatever identifier its handler carries.
    if (slot == TLayerHandlerFactories::kPlanetLH) KeepPlanetDataInterface(handler);
  }
  if (factories.fFileChunkedStarFolder != nullptr)
    factories.fFileChunkedStarFolder(*this, LStr255(kStarFolderStrings, kStarFolderItem));
}

void TLHList::KeepPlanetDataInterface(TLayerHandler* handler) {
  // A null handler or one without the interface leaves the earlier pointer alone; otherwise the
  // latest planets handler wins.
  if (auto* planetData = dynamic_cast<TPlanetDataInterface*>(handler)) fPlanetDI = planetData;
}

TPlanetDataInterface* TLHList::FindOrMakePlanetHandler() {
  TLayerHandler* handler = FindLayerHandler(kPlanetLayerID);
  // The cast of a null pointer is null too, so one test covers both a missing handler and one of
  // the wrong type.
  if (dynamic_cast<TPlanetDataInterface*>(handler) == nullptr) {
    const auto factory = TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH];
    handler = factory != nullptr ? factory() : nullptr;
    // A null from a missing factory passes through here and the next call without effect, and the
    // method then answers null.
    AddLayerHandler(handler);
  }
  KeepPlanetDataInterface(handler);
  return dynamic_cast<TPlanetDataInterface*>(handler);
}
