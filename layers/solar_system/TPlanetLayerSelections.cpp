// The planets layer's answers about its bodies as selectable objects: which body lies
// under the pointer, which lie near a line of sight, which match a search of the find
// panel, and the layer's own commands.

#include <array>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TLabelOptions.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "location/TLocation.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"

namespace {

// A body is picked when the pointer lies within this many pixels of its drawn place.
constexpr double kPickPixels = 10.0;
// A click on the Moon from the Earth records the clicked point this high above it (metres).
constexpr double kClickedPointAltitude = 3.0;

// Collects the bodies of the line-of-sight search as selections.
class SelectionPickList final : public TPlanetPickList {
 public:
  explicit SelectionPickList(TSelectionList* list) : fList(list) {}
  void AddPlanet(TDynamicPlanet* planet, double sortValue) override {
    auto* selection = new TPlanetSelection(planet->GetPlanetID());
    selection->SetAngularDistance(sortValue);
    fList->AddItem(selection);
  }

 private:
  TSelectionList* fList;
};

}  // namespace

TPlanetLayer::HorizonNodeProc TPlanetLayer::sClosestHorizonNode = nullptr;

TSelection* TPlanetLayer::GetClosest(TScene* scene, FPoint point, double, unsigned char flag) {
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  TDynamicPlanet* root = fSituation != nullptr ? fSituation->GetRootPlanet() : nullptr;
  if (planetScene == nullptr || root == nullptr) return nullptr;
  double distance = 0.0;
  TDynamicPlanet* body = nullptr;
  TPlanetSituation* planets = planetScene->GetPlanetSituation();
  const SInt32 computed = planets != nullptr ? planets->GetComputationStamp() : 0;
  const std::uint64_t tree = fSituation->GetBodyTreeStamp();
  const ClosestBody& last = fClosestBody;
  // The pointer and the sky still since the last question: the walk would find the same.
  // The walk does not depend on the flag, so the heads-up display's question and the
  // cursor's, which differ only in it, share one answer.
  if (last.fValid && fListKept && planetScene == fPlanetScene && last.fScene == planetScene &&
      last.fPoint.v == point.v && last.fPoint.h == point.h &&
      last.fDrawListWalks == fDrawListWalks && last.fComputationStamp == computed && last.fTreeStamp == tree) {
    body = last.fBody;
    distance = last.fDistance;
  } else {
    ++fClosestBodyWalks;
    body = root->GetClosest(planetScene, point, distance, flag != 0);
    fClosestBody = ClosestBody{true, planetScene, point, fDrawListWalks, computed, tree, body, distance};
  }
  if (sClosestHorizonNode != nullptr) {
    double pixels = distance;
    if (TSelection* node = sClosestHorizonNode(scene, fSituation, point, pixels)) {
      const double pixelsPerRadian = planetScene->GetPixelsPerRadian();
      node->SetAngularDistance(pixelsPerRadian > 0.0 ? pixels / pixelsPerRadian : pixels);
      return node;
    }
  }
  if (body == nullptr || !(distance < kPickPixels)) return nullptr;

  auto selection = std::make_unique<TPlanetSelection>(body->GetPlanetID());
  TLocation* here = fSituation->GetLocation();
  if (body->GetPlanetID() == kMoonID && here != nullptr && here->IsEarth()) {
    TPolar clicked;
    if (selection->MakeSurfaceLatLong(scene, point, clicked))
      selection->SetSurfaceLocation(clicked, kClickedPointAltitude);
  }
  const double pixelsPerRadian = planetScene->GetPixelsPerRadian();
  selection->SetAngularDistance(pixelsPerRadian > 0.0 ? distance / pixelsPerRadian : distance);
  return selection.release();
}

void TPlanetLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) {
  TPlanetScene* planetScene = fPlanetScene != nullptr ? fPlanetScene : TSkyDrawingServices::Get().GetPlanetScene(scene);
  TDynamicPlanet* root = fSituation != nullptr ? fSituation->GetRootPlanet() : nullptr;
  if (list == nullptr || planetScene == nullptr || root == nullptr) return;
  TCartesian lineOfSight;
  if (!planetScene->Window2CoordSphere(kJNowCoordinates, point, lineOfSight)) return;
  SelectionPickList picks(list);
  root->AddToListOfClosestObjects(&picks, planetScene, lineOfSight, radius);
}

void TPlanetLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  if (found == nullptr || fPlanetList == nullptr) return;
  if (long(found->size()) >= query.fMaxResults) return;
  if (query.fQueryKind != kSearchAllDatabases && query.fQueryKind != kSolarSystemDatabase) return;
  for (TDynamicPlanet* body : *fPlanetList) {
    TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
    if (description == nullptr || description->fHidden) continue;
    if (!query.GetDoObjectTypesMatch(description->GetObjectTypeID(), 0)) continue;

    std::unique_ptr<TPlanetSelection> selection;
    Str255 name{0};
    description->GetTranslatedName(name);
    LStr255 upper(static_cast<ConstStringPtr>(name));
    upper.ToUppercase();
    if (query.IsNameMatchesCriteria(upper))
      selection = std::make_unique<TPlanetSelection>(body->GetPlanetID());
    // The Moon answers to its English name in every language, and is then named so.
    if (body->GetPlanetID() == kMoonID) {
      LStr255 english = description->GetEnglishName();
      LStr255 englishUpper(english);
      englishUpper.ToUppercase();
      if (query.IsNameMatchesCriteria(englishUpper)) {
        if (!selection) selection = std::make_unique<TPlanetSelection>(body->GetPlanetID());
        selection->SetName(static_cast<ConstStringPtr>(english));
      }
    }
    if (!selection || !query.GetDoCriteriaMatch(selection.get(), fSituation, 0)) continue;
    found->push_back(selection.release());
    if (query.fQueryKind == kSearchAllDatabases && long(found->size()) >= query.fMaxResults) return;
  }
}

namespace {
// The scene kind of the orbit editor's preview, where no new body is started.
constexpr UInt8 kOrbitEditorPreviewKind = 1;
// The name a new body starts with (string list 10263, item 3).
constexpr SInt16 kNewBodyStrings = 10263, kNewBodyNameItem = 3;
}  // namespace

std::array<TOptions*, 5> TPlanetLayer::CommandOptionSets() const {
  // The horizon's set comes first: it answers the horizon's own commands (show, edit and
  // save the horizon, its settings), which no other set knows.
  return {fHorizonOptions.get(), fCometOptions.get(), fAsteroidOptions.get(), fSatelliteOptions.get(),
          fMissionOptions.get()};
}

void TPlanetLayer::FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                     unsigned char* outName) {
  outEnabled = false;
  outUsesMark = false;
  for (TOptions* options : CommandOptionSets()) {
    if (options == nullptr) continue;
    options->FindCommandStatus(fSituation, command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) return;
  }
  if (command == cmd_ResetDiskSizes) {
    outEnabled = true;
    return;
  }
  if (command >= cmd_AddComet && command <= cmd_AddSatellite) {
    TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
    TScene* scene = fSituation != nullptr ? scenes.GetSceneOfSituation(fSituation) : nullptr;
    outEnabled = scene != nullptr && scenes.GetSceneKind(scene) != kOrbitEditorPreviewKind &&
                 TPlanetSelection::sAddPlanet != nullptr;
    return;
  }
  TLayer::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TPlanetLayer::ObeyCommand(SInt32 command) {
  for (TOptions* options : CommandOptionSets())
    if (options != nullptr && options->ObeyCommand(fSituation, command)) return true;
  if (command == cmd_ResetDiskSizes) {
    if (TDynamicPlanet* root = fSituation != nullptr ? fSituation->GetRootPlanet() : nullptr)
      root->SetPlanetDiskSizeOverride(0.0, true);
    if (fSituation != nullptr) fSituation->RefreshScenes(false);
    return true;
  }
  if (command >= cmd_AddComet && command <= cmd_AddSatellite) {
    struct NewBody {
      PlanetID parent;
      PlanetType kind;
    };
    constexpr NewBody kNewBodies[] = {{kSunID, kCometType}, {kSunID, kAsteroidType}, {kEarthID, kSatelliteType}};
    const NewBody& body = kNewBodies[command - cmd_AddComet];
    if (TPlanetSelection::sAddPlanet != nullptr)
      TPlanetSelection::sAddPlanet(body.parent, body.kind, LStr255(kNewBodyStrings, kNewBodyNameItem));
    return true;
  }
  return TLayer::ObeyCommand(command);
}
