// Picking and finding galaxies: the galaxy nearest a window point by the drawing's own
// visibility rules (a click inside a large galaxy's disc counts as nearer the nearer it is
// to the centre), the galaxies within a radius of a point, and the find panel's search of
// every chunk by common name, designation and prefixed catalogue number.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSceneHost.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "foundation/geometry/FRect.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"

namespace {

constexpr double kLargestCore = 60.0;  // pixels
// Start value of the best angular distance. No two directions are more than pi apart, so it stands
// for "no candidate so far".
constexpr double kNoneYet = std::numbers::pi;
// Larger magnitudes are fainter. The value serves both as the start of the best magnitude and as
// the cut for chunks that are not beyond the far distance.
constexpr double kFaintest = 50.0;

// Upper case of ASCII letters only.
LStr255 UpperASCII(const LStr255& text) {
  LStr255 out = text;
  for (UInt8 i = 1; i <= out.Length(); ++i) {
    unsigned char& c = out[i];
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

// Galaxies are picked where they are drawn: in the scene's extent or reaching into it.
void T3dLayer::UseSceneExtent(TViewScene* view) {
  FRect extent;
  view->GetFExtent(extent);
  fDrawTop = extent.top;
  fDrawLeft = extent.left;
  fDrawBottom = extent.bottom;
  fDrawRight = extent.right;
}

// Sets up the search in the layer's members, because the store calls SearchChunk with nothing but
// records, count and distance. The traversal then leaves its winner in fBestObject, and the result
// is a new selection holding a copy of that record. A nonzero force searches even when the layer
// is not displayed.
TSelection* T3dLayer::GetClosest(TScene* scene, FPoint point, double radius, unsigned char force) {
  SetContext(scene, false);
  if ((!ShouldDisplay(false) && force == 0) || fStore == nullptr) return nullptr;
  TProjector* projector = Projector();
  TViewScene* view = T3dSceneHost::Get().GetViewScene(scene);
  if (projector == nullptr || view == nullptr) return nullptr;
  fSearchForClosest = true;
  fSearchList = nullptr;
  fSearchPoint = point;
  fSearchRadius = radius;
  fSearchScene = scene;
  fBestObject = nullptr;
  fBestDistance = kNoneYet;
  fBestMagnitude = kFaintest;
  // The radius is an angle in radians and the store wants a pixel rectangle: 0.01 at 1000 pixels
  // per radian gives 10, so a point at h = 200 covers 190 to 210.
  const double r = radius * projector->GetPixelsPerRadian();
  const VRect area(static_cast<SInt32>(std::trunc(point.v - r)), static_cast<SInt32>(std::trunc(point.h - r)),
                   static_cast<SInt32>(std::trunc(point.v + r)), static_cast<SInt32>(std::trunc(point.h + r)));
  UseSceneExtent(view);
  fStore->TraverseVisibleChunks(view, area, fViewer, GetMaximumDistance(), this,
                                static_cast<T3dChunkAction>(&T3dLayer::SearchChunk));
  // The rectangle only narrows down the chunks, so a winner may still lie outside the circle and
  // has to be tested against the radius itself.
  if (fBestObject == nullptr || fBestDistance > radius) return nullptr;
  auto* selection = new T3dSelection(*fBestObject, fLayerID, f3dHandler->GetDrawingOrder());
  selection->SetAngularDistance(fBestDistance);
  return selection;
}

void T3dLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) {
  SetContext(scene, false);
  if (!ShouldDisplay(false) || fStore == nullptr) return;
  TProjector* projector = Projector();
  TViewScene* view = T3dSceneHost::Get().GetViewScene(scene);
  if (projector == nullptr || view == nullptr) return;
  // With a list, SearchChunk adds each galaxy within the radius to it; without one, it only keeps
  // track of the closest in the members.
  fSearchForClosest = list == nullptr;
  fSearchList = list;
  fSearchPoint = point;
  fSearchRadius = radius;
  fSearchScene = scene;
  fBestObject = nullptr;
  fBestDistance = kNoneYet;
  fBestMagnitude = kFaintest;
  const double r = radius * projector->GetPixelsPerRadian();
  const VRect area(static_cast<SInt32>(std::trunc(point.v - r)), static_cast<SInt32>(std::trunc(point.h - r)),
                   static_cast<SInt32>(std::trunc(point.v + r)), static_cast<SInt32>(std::trunc(point.h + r)));
  UseSceneExtent(view);
  fStore->TraverseVisibleChunks(view, area, fViewer, GetMaximumDistance(), this,
                                static_cast<T3dChunkAction>(&T3dLayer::SearchChunk));
  // The list belongs to the caller, so the layer keeps no pointer to it after the traversal.
  fSearchList = nullptr;
}

void T3dLayer::SearchChunk(const void* records, SInt32 count, double distance) {
  TProjector* projector = Projector();
  if (projector == nullptr) return;
  // Chunks beyond the far distance are cut at the far magnitude limit, so that galaxies left out
  // there for faintness cannot be picked either.
  const double limit = fFarDistance < distance ? fFarMagnitudeLimit : kFaintest;
  const double radiansPerPixel = projector->GetRadiansPerPixel();
  const auto* galaxies = static_cast<const T3dObject*>(records);
  for (SInt32 i = 0; i < count; ++i) {
    const T3dObject& galaxy = galaxies[i];
    // Leaving the loop here is right only while the records of a chunk run from bright to faint;
    // in any other order, brighter galaxies further on would be missed.
    if (galaxy.fAbsoluteMagnitude > limit) break;
    if (!f3dOptions->fFilter.IsMagnitudeDrawn(galaxy.fAbsoluteMagnitude) || !FindObjectWindowLocation(galaxy)) continue;
    if (!fCurrent.fOnScreen) continue;
    const double d = DistanceTo10PerCentFloat(fSearchPoint.h, fSearchPoint.v, fCurrent.fWindowPoint.h,
                                              fCurrent.fWindowPoint.v);
    const double h = fCurrent.fRadius * 0.5;
    const double inner = h <= kLargestCore ? 2.0 * h : 2.0 * kLargestCore;
    const double core = h <= kLargestCore ? h : kLargestCore;
    // Shortens the pixel distance for galaxies with a visible disc. With h = 20, core is 20 and
    // inner is 40: a click 50 away counts as 30, one 20 away as (20/40)² · 20 = 5, and one at the
    // centre as 0. Both branches give core at d = inner, so there is no jump. With h = 0 the
    // distance stays as it is.
    double e = d >= inner ? d - core : (inner > 0.0 ? (d / inner) * (d / inner) * core : 0.0);
    e = std::max(e, 0.0);
    const double a = e * radiansPerPixel;
    if (!fSearchForClosest) {
      if (a < fSearchRadius && fSearchList != nullptr) {
        auto* selection = new T3dSelection(galaxy, fLayerID, f3dHandler->GetDrawingOrder());
        selection->SetAngularDistance(a);
        fSearchList->AddItem(selection);
      }
      continue;
    }
    const double m = ApparentMagnitude(galaxy, fCurrent.fDistance);
    // The decision weighs brightness as well as distance, so both values of the winner have to be
    // updated together.
    if (TSelection::IsCloserFloat(fBestDistance, fBestMagnitude, a, m, projector)) {
      fBestObject = &galaxy;
      fBestDistance = a;
      fBestMagnitude = m;
    }
  }
}

void T3dLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  if (found == nullptr || fStore == nullptr) return;
  // A layer that is switched off or not displayed answers only queries that ask for hidden layers
  // too.
  if (query.fSearchHiddenLayers == 0 && !(f3dOptions->GetLayerOnSetting().GetBoolean() && ShouldDisplay(false))) return;
  if (query.fQueryKind != kSearchAllDatabases && query.fQueryKind != f3dHandler->GetSearchCommand()) return;
  static constexpr ObjectType kNotGalaxies[] = {'sPxx', 'sCxx', 'sAxx', 'MSxx', 'MPxx', 'ssxx', 'sxxx', 'sSxx', 'sMxx',
                                                'sOxx', 'Mxxx', 'MSGx', 'MSAx', 'CAxx', 'CCxx', 'MMxx', 'sDxx'};
  // A query that matches one of these type codes is after something else, so the catalogue is not
  // walked at all.
  for (ObjectType kind : kNotGalaxies)
    if (query.GetDoObjectTypesMatch(kind, true)) return;
  bool full = false;
  for (SInt32 chunk = 0; chunk < fStore->GetCubeCount() && !full; ++chunk) {
    const SInt32 count = fStore->GetChunkCount(chunk);
    if (count <= 0) continue;
    SearchCube(query, found, fStore->GetChunkRecords(chunk), count, full);
    // The limit counts the whole vector, including whatever it held before this call. The caller
    // has to delete the selections.
    if (static_cast<SInt32>(found->size()) >= query.fMaxResults) break;
  }
}

void T3dLayer::SearchCube(const TSearchQuery& query, std::vector<TSelection*>* results, const void* records,
                          SInt32 count, bool& full) {
  LHandleStream* names = f3dHandler->GetNamesStream();
  if (names == nullptr) return;
  const TLanguageTranslator* translator = fStore->GetTranslator();
  const LStr255 context(kGalaxyNameContextStrings, kGalaxyNameContextItem);
  const SInt32 namesLength = names->GetLength();
  const auto* galaxies = static_cast<const T3dObject*>(records);
  for (SInt32 i = 0; i < count; ++i) {
    const T3dObject& galaxy = galaxies[i];
    if (!query.GetDoObjectTypesMatch(T3dObject::GetObjectKind(galaxy.fType), false)) continue;
    // The two numbers at the head of a names record take 8 bytes, so in a stream of 100 bytes the
    // last usable offset is 92. A galaxy without a usable offset cannot be found by name.
    if (galaxy.fNamesOffset < 0 || galaxy.fNamesOffset > namesLength - 8) continue;
    names->SetMarker(galaxy.fNamesOffset, streamFrom_Start);
    const double number = names->ReadFloat();
    // Read only to move the marker past the second number, to where the strings begin.
    names->ReadFloat();
    LStr255 designation, common;
    try {
      names->ReadPString(designation);
      names->ReadPString(common);
    } catch (...) {
      // A names record cut short: what was read stands.
    }
    // Common name, designation and number are tried in that order, and the first that matches
    // becomes the name of the result. The common name is translated before it is put in upper
    // case, so the search runs on the translated form.
    LStr255 match;
    if (common.Length() > 0) {
      LStr255 translated;
      if (translator != nullptr && translator->TranslateName(context, common, translated)) common = translated;
      common = UpperASCII(common);
      if (query.IsNameMatchesCriteria(common, nullptr, true)) match = common;
    }
    if (match.Length() == 0 && designation.Length() > 0) {
      designation = UpperASCII(designation);
      if (query.IsNameMatchesCriteria(designation, nullptr, true)) match = designation;
    }
    if (match.Length() == 0) {
      LStr255 text(kGalaxyNumberPrefixStrings, kGalaxyNumberPrefixItem);
      // Whole numbers are written without decimals, 253 rather than 253.0. The bound of 2e9 keeps
      // the cast within a 32-bit long.
      if (number == std::trunc(number) && std::fabs(number) < 2e9)
        text.Append(static_cast<long>(number));
      else
        text.Append(LStr255(number, 1, 1));
      if (query.IsNameMatchesCriteria(text, nullptr, true)) match = text;
    }
    if (match.Length() == 0) continue;
    auto* selection = new T3dSelection(galaxy, fLayerID, f3dHandler->GetDrawingOrder());
    // The criteria are tested on a finished selection, so one is built for each name match and
    // deleted again if it fails.
    if (query.GetDoCriteriaMatch(selection, fSituation)) {
      selection->SetName(static_cast<ConstStringPtr>(match));
      results->push_back(selection);
      if (static_cast<SInt32>(results->size()) >= query.fMaxResults) {
        full = true;
        return;
      }
    } else {
      delete selection;
    }
  }
}
