/*
 * Draws the galaxy catalogue for one frame and works out the limits that frame uses. DrawLayer
 * runs SetContext first, which sets the viewer's place, the gaze matrix, the fade and defer
 * distances and the label list that the later steps read. The store's traversal then calls
 * DrawChunk, where FindObjectWindowLocation fills fCurrent for one galaxy at a time. Distant
 * galaxies are drawn straight from fCurrent; near ones are copied into the deferred buffer,
 * sorted, and copied back into fCurrent for DrawCurrent.
 */
#include "layers/universe3d/layer/T3dLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TProduct.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/TSkyLimitSource.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dSceneHost.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "location/TLocation.h"
#include "location/TSpaceShipLocation.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "render/TStarDrawer.h"

namespace {

// Below this distance from the Sun (light-years) the magnitude offset is lowered.
constexpr double kNearSunDistance = 4000.0;
// Fainter than galaxies get, so a chunk within the near distance is read to its end and only the
// options' filter thins it.
constexpr double kNoMagnitudeLimit = 50.0;

}  // namespace

// A null handler is allowed: fStore stays null, and SetContext, DrawLayer and ShouldDisplay test
// for that. The options take fLayerID, so the base layer has to be constructed before them.
T3dLayer::T3dLayer(TSituation* situation, T3dLayerHandler* handler)
    : TLayer(situation, handler),
      f3dHandler(handler),
      fStore(handler != nullptr ? handler->GetDataInterface() : nullptr),
      f3dOptions(new T3dOptions(fLayerID)) {
  fOptions = f3dOptions;
  f3dOptions->UseFactoryDefaults();
  fMagnitudeOffsetNow = f3dOptions->fMagnitudeOffset;
  // Galaxies are drawn as particle galaxies when the data set has a particle folder.
  fParticleGalaxiesAvailable = false;
  TGalacticDrawingData* data = handler != nullptr ? handler->GetDrawingData() : nullptr;
  if (data != nullptr && TProduct::GetProduct(true)->Allow3DParticleGalaxies()) {
    LFile folder;
    fParticleGalaxiesAvailable =
        UOptions::CreateLFile(TFolderModel::kDataLocation, data->fName,
                              LStr255(TParticleSystem::kFileStrings, TParticleSystem::kFolderItem), folder,
                              false) == noErr;
  }
}

std::map<SInt32, TParticleSystem> T3dLayer::sParticleSystem;
T3dLayer::ParticleTexture T3dLayer::sStarTexture;
T3dLayer::ParticleTexture T3dLayer::sFuzzyTexture;
T3dLayer::ParticleTexture T3dLayer::sGasTexture;

// Detach comes before the delete, while the object still exists to forget its texture name. This
// also runs when LoadParticleTexture replaces a texture that did not load.
void T3dLayer::TextureRelease::operator()(TOpenGLTexture* texture) const {
  texture->Detach();
  delete texture;
}

// The list is still set here only if no scene took it: DrawLayer clears the pointer at the
// hand-over, and deleting null does nothing.
T3dLayer::~T3dLayer() { delete fNameList; }

// Null without a scene, and also when the scene's main projector is of another class, so callers
// test the result.
TProjector* T3dLayer::Projector() const {
  if (fScene == nullptr) return nullptr;
  return dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(fScene));
}

SInt32 T3dLayer::GetDeferredDrops() const { return fStore != nullptr ? fStore->GetDeferredDrops() : 0; }

// With a filter limit of 100 million light-years and an observer 80 million up, the result is 160
// million; at 30 million up the filter's limit stands.
double T3dLayer::GetMaximumDistance() const {
  double distance = f3dOptions->fFilter.fDistanceLimit;
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location != nullptr && dynamic_cast<TSpaceShipLocation*>(location) == nullptr)
    distance = std::max(distance, 2.0 * location->GetElevation() * kAUPerMetre * kLightYearsPerAU);
  return distance;
}

// Finds the absolute magnitude down to which chunks beyond fNearDistance are drawn; fNearDistance
// and fFarDistance must be set before. q is the share of the data's volume within the far
// distance, and wanted the galaxy count allowed over the whole data set. With a near distance of
// 100 million light-years and a far distance half the largest, q is 0.125 and wanted is 1000 /
// 0.125 = 8000.
void T3dLayer::ComputeFarMagnitudeLimit() {
  const std::vector<SInt32>& bins = fStore->GetHistogram();
  const double low = fStore->GetHistogramLower();
  const double high = fStore->GetHistogramUpper();
  const double largest = 1.4 * fStore->GetLargestDistance();
  const double far = 1.4 * fFarDistance;
  double q = largest > 0.0 ? (far * far * far) / (largest * largest * largest) : 1.0;
  q = std::clamp(q, 0.0, 1.0);
  // A zero share gives an infinite count, which exceeds the record count below and leaves the
  // limit at the histogram's upper end.
  const double wanted = q > 0.0 ? (fNearDistance / 100000.0) / q : HUGE_VAL;
  double limit = high;
  if (!(wanted > fStore->GetRecordCount()) && !bins.empty()) {
    // Counts up from the brightest bin and stops at the lower edge of the bin that passes the
    // wanted count. With 100 bins from -25 to -15, stopping at index 40 gives -21, and the 2 added
    // below makes it -19.
    double sum = 0.0;
    for (std::size_t i = 0; i < bins.size(); ++i) {
      sum += bins[i];
      if (sum > wanted) {
        limit = low + (high - low) / static_cast<double>(bins.size()) * static_cast<double>(i);
        break;
      }
    }
  }
  fFarMagnitudeLimit = limit + 2.0;
}

// The order matters: the distances come before ComputeFarMagnitudeLimit, and UpdateViewer before
// the fades, which use the viewer's distance. A name list left from an earlier frame is deleted
// here.
void T3dLayer::SetContext(TScene* scene, unsigned char flag) {
  TLayer::SetContext(scene, flag);
  fLabelsThisFrame = false;
  delete fNameList;
  fNameList = nullptr;
  if (fStore == nullptr) return;
  T3dOptions& options = *f3dOptions;

  fNearDistance = fStore->GetCubeSize() * 0.5 + options.fFilter.fDistanceLimit;
  fFarDistance = GetMaximumDistance();
  ComputeFarMagnitudeLimit();
  options.fFilter.SetHighlightColour(options.fFilter.fHighlightColour);

  TProjector* projector = Projector();
  UpdateViewer();
  if (projector != nullptr) {
    projector->GetCoord2GazeMatrixFloat(kSuperGalacticCoordinates, fGazeMatrix);
    fPixelsPerRadian = projector->GetPixelsPerRadian();
  }

  // depth is how far the data reach from the viewer, taken as a ball of radius r around the Sun.
  // With r at 400 million light-years, a viewer at 100 million has depth 500 million and nothing
  // beyond; one at 1000 million has depth 800 million and starts fading only after the 600 million
  // of empty space.
  const double v = fViewer.GetLength();
  const double r = 0.8 * fStore->GetLargestDistance();
  fViewerBeyondData = v > r ? v - r : 0.0;
  const double depth = v <= r ? v + r : 2.0 * r;
  fNearFadeRecip = 1.0 / std::min(fNearDistance, depth);
  fFarFadeRecip = 1.0 / std::min(fFarDistance, depth);
  fMagnitudeOffsetNow = options.fMagnitudeOffset;
  // Takes off up to 6 magnitudes at the Sun, 4.5 at 1000 light-years and none from 4000 on; a
  // lower offset makes every galaxy fainter.
  if (v < kNearSunDistance) fMagnitudeOffsetNow -= (kNearSunDistance - v) * 6.0 / kNearSunDistance;
  // The distance at which a galaxy 100,000 light-years across has an apparent radius of one pixel:
  // 50 million light-years at 1000 pixels per radian and size scale 1.
  fDeferDistance = fPixelsPerRadian * 100000.0 * 0.5 * options.fSizeScale;

  if (TFontFace* font = GetFont()) {
    font->UseFont(1.0);
    FontInfo info{};
    gGDI.GetFontInfo(&info);
    fLabelFontInfo.ascent = info.ascent;
    fLabelFontInfo.descent = info.descent;
    fLabelFontInfo.widMax = info.widMax;
    fLabelFontInfo.leading = info.leading;
  }

  // When the scene wants no new lists, fLabelsThisFrame stays false and DoMagnitudeAndLabels
  // offers no labels.
  if (scene != nullptr && TLabelServices::Get().NeedNewNameLists(scene)) {
    fLabelThreshold = kNoLabelThreshold;
    if (options.GetShouldDrawLabels()) {
      TLabelFont labelFont;
      if (TFontFace* face = GetFont()) {
        face->GetFontName(labelFont.fFontName);
        labelFont.fFontNumber = face->GetFontNumber();
        labelFont.fFontSize = face->GetFontSize();
        labelFont.fFontStyle = face->GetFontStyle();
      }
      fNameList = new TNameList(options.fMaxLabels, &labelFont, options.GetLabelColour(), true, fLayerID, 0);
      fLabelsThisFrame = true;
    }
  }
}

// Without a location the previous viewer position stays.
void T3dLayer::UpdateViewer() {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location == nullptr) return;
  TCartesian au;
  location->GetLocationXYZ(kSuperGalacticCoordinates, au);
  fViewer = TCartesian(au.x * kLightYearsPerAU, au.y * kLightYearsPerAU, au.z * kLightYearsPerAU);
}

bool T3dLayer::ShouldDisplay(unsigned char) {
  if (fStore == nullptr) return false;
  // Asked between frames too (the find panel's search): the viewer where the location is now.
  UpdateViewer();
  // In hundredths of a magnitude: a sky limit of 4.99 still hides the layer, 5.00 shows it.
  if (TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation) <= kDarkSkyLimit) return false;
  if (!f3dOptions->GetShouldDrawLayer()) return false;
  return fViewer.GetLength() >= TProduct::GetProduct(true)->Get3DGalaxyDataTurnOnDistance();
}

void T3dLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  const auto start = std::chrono::steady_clock::now();
  fDrawnCount = 0;
  fStarsDrawn = 0;
  fRendersDrawn = 0;
  SetContext(scene, flag);
  // Must come before the traversal, since DrawChunk appends to this buffer.
  if (fStore != nullptr) fStore->StartDeferredBuffer(static_cast<SInt32>(sizeof(T3dDrawingObject)), kDeferredCapacity);
  fViewScene = T3dSceneHost::Get().GetViewScene(scene);
  if (ShouldDisplay(flag) && Projector() != nullptr && fViewScene != nullptr) {
    T3dOptions& options = *f3dOptions;
    SetFont(TSceneServices::Get().GetScale(scene));
    // FindObjectWindowLocation and the star points test against this rectangle, so it is set
    // before any galaxy is looked at.
    fDrawTop = static_cast<float>(frame.top);
    fDrawLeft = static_cast<float>(frame.left);
    fDrawBottom = static_cast<float>(frame.bottom);
    fDrawRight = static_cast<float>(frame.right);

    DrawCubeAroundData();
    if (options.fDrawSetBoxes || options.fDrawSetNames) {
      const SInt32 mode = options.fFilter.fHighlightMode;
      if (mode >= T3dObjectArrayFilter::kHighlightFilaments && mode <= T3dObjectArrayFilter::kHighlightFilaments3)
        DrawBoxesAroundAttributeSet(options.fFilter.fFilamentList, T3dLayerHandler::sFilamentInfo);
      else if (mode == T3dObjectArrayFilter::kHighlightGroups)
        DrawBoxesAroundAttributeSet(options.fFilter.fGroupList, T3dLayerHandler::sGroupInfo);
    }

    // The cast turns DrawChunk into a pointer to a member of the mixin base; this is valid because
    // the object passed with it is a T3dLayer.
    fStore->TraverseVisibleChunks(fViewScene, frame, fViewer, GetMaximumDistance(), this,
                                  static_cast<T3dChunkAction>(&T3dLayer::DrawChunk));

    // The near galaxies, farthest first (Shell sort, gaps 3h + 1).
    void** items = fStore->GetDeferredItems();
    const SInt32 count = fStore->GetDeferredCount();
    if (!fStore->IsDeferredSorted()) {
      auto distance = [items](SInt32 i) { return static_cast<const T3dDrawingObject*>(items[i])->fDistance; };
      SInt32 gap = 1;
      while (gap < count / 3) gap = 3 * gap + 1;
      // For 100 galaxies the gaps are 40, 13, 4 and 1, and 1 / 3 = 0 ends the loop. Only pointers
      // move, so the larger drawing objects stay where they are.
      for (; gap >= 1; gap /= 3) {
        for (SInt32 i = gap; i < count; ++i) {
          void* item = items[i];
          const double d = static_cast<const T3dDrawingObject*>(item)->fDistance;
          SInt32 j = i;
          for (; j >= gap && distance(j - gap) < d; j -= gap) items[j] = items[j - gap];
          items[j] = item;
        }
      }
      fStore->SetDeferredSorted(true);
    }
    // Farthest first lets nearer galaxies cover those behind them. Each is copied into fCurrent
    // because the drawing methods read only that.
    for (SInt32 i = 0; i < count; ++i) {
      fCurrent = *static_cast<const T3dDrawingObject*>(items[i]);
      ++fDrawnCount;
      DrawCurrent();
    }

    TStarDrawer::DrawStars();
    if (fNameList != nullptr) {
      const double fade =
          options.GetLabelsOnSetting().GetFadeLevel() * options.GetBrightness() * options.GetLayerOnFadeLevel();
      // Once the scene takes the list, the pointer is cleared so that it is not deleted twice; a
      // refused list stays until the next SetContext or the destructor.
      if (TSkyDrawingServices::Get().HandOverNameList(scene, fNameList, fade)) fNameList = nullptr;
    }
  }
  fDrawTime = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  fTime = fDrawTime;
}

// A radius of exactly 2.5 pixels is rendered, as is a galaxy at the viewer's own place, whose
// radius is infinite.
void T3dLayer::DrawCurrent() {
  if (fCurrent.fRadius < kStarRadiusLimit)
    DrawObjectAsStar();
  else
    DrawObjectAs3dRender();
}

// Called by the store for one chunk. The records must be sorted brightest first, as the loop stops
// at the first one past the limit.
void T3dLayer::DrawChunk(const void* records, SInt32 count, double distance) {
  T3dOptions& options = *f3dOptions;
  if (options.fOutlineChunks) OutlineChunk(records, count, distance);
  const double limit = fNearDistance < distance ? fFarMagnitudeLimit : kNoMagnitudeLimit;
  const auto* galaxies = static_cast<const T3dObject*>(records);
  const bool collect = fSituation != nullptr && fSituation->GetCollectGalaxies();
  T3dSceneHost& host = T3dSceneHost::Get();
  for (SInt32 i = 0; i < count; ++i) {
    const T3dObject& galaxy = galaxies[i];
    if (galaxy.fAbsoluteMagnitude > limit) break;
    // A filtered galaxy is only skipped, because later ones may still pass. The second test also
    // fills fCurrent, which the rest of the loop body uses.
    if (!options.fFilter.IsMagnitudeDrawn(galaxy.fAbsoluteMagnitude) || !FindObjectWindowLocation(galaxy)) continue;
    if (collect) {
      TCartesian position;
      galaxy.GetPosition(position);
      // The lambda holds the galaxy by reference, so it may run only while the chunk's records are
      // in memory.
      fSituation->AddTullyTo3DSelectionList(galaxy.fAbsoluteMagnitude, position, [this, &galaxy]() -> TSelection* {
        return new T3dSelection(galaxy, fLayerID, f3dHandler->GetDrawingOrder());
      });
    }
    // Asking first avoids building a selection for a galaxy the host would not keep.
    if (fCurrent.fOnScreen && host.WouldKeepCloseSelection(fScene, fCurrent.fWindowPoint, fCurrent.fDistance))
      host.AddCloseSelection(fScene, fCurrent.fWindowPoint, fCurrent.fDistance,
                             new T3dSelection(galaxy, fLayerID, f3dHandler->GetDrawingOrder()));
    if (fCurrent.fDistance >= fDeferDistance) {
      ++fDrawnCount;
      DrawCurrent();
    } else {
      // The copy still points at the galaxy's record through fObject, so the chunk must stay
      // loaded until the deferred galaxies are drawn.
      fStore->AppendDeferred(&fCurrent);
    }
  }
}

// Relies on the viewer, gaze matrix, far distance and drawing rectangle of the current frame.
// After a false result fCurrent may be half filled and must not be drawn.
bool T3dLayer::FindObjectWindowLocation(const T3dObject& galaxy) {
  TCartesian position;
  galaxy.GetPosition(position);
  fCurrent.fRelative = TCartesian(position.x - fViewer.x, position.y - fViewer.y, position.z - fViewer.z);
  const TCartesian g = fGazeMatrix * fCurrent.fRelative;
  const double d = g.GetLength();
  // Written as a negated test so that a distance that is not a number is refused too.
  if (!(d <= fFarDistance)) return false;
  fCurrent.fGazeDirection = d > 0.0 ? TCartesian(g.x / d, g.y / d, g.z / d) : TCartesian(0, 0, 1);
  TProjector* projector = Projector();
  fCurrent.fOnScreen = projector != nullptr && projector->GazeSphere2Window(fCurrent.fGazeDirection, fCurrent.fWindowPoint);
  fCurrent.fDistance = d;
  fCurrent.fObject = &galaxy;
  const double scale = f3dOptions->fSizeScale;
  // A galaxy 100,000 light-years across at 10 million, with 1000 pixels per radian and scale 1,
  // has a radius of 5 pixels.
  fCurrent.fRadius = d > 0.0 ? scale * (galaxy.fDiameter / d) * fPixelsPerRadian * 0.5 : HUGE_VAL;

  // Closer than one scaled diameter the galaxy can fill the view wherever its centre lands, so the
  // window test is passed over.
  if (scale * galaxy.fDiameter > d) return true;
  const FPoint& p = fCurrent.fWindowPoint;
  if (p.v >= fDrawTop && p.h >= fDrawLeft && p.v < fDrawBottom && p.h < fDrawRight) return true;
  // A centre outside the rectangle still counts while the disc reaches in: with a radius of 5
  // pixels, up to 5 pixels beyond an edge.
  const auto r = static_cast<float>(fCurrent.fRadius);
  return p.v >= fDrawTop - r && p.h >= fDrawLeft - r && p.v < fDrawBottom + r && p.h < fDrawRight + r;
}

// ---------------------------------------------------------------- the debug floater

void T3dLayer::DrawDebugTitle() {
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr || fHandler == nullptr) return;
  LStr255 name;
  fHandler->GetLayerName(name);
  floater->DrawTitle(name);
}

// Shows the figures DrawLayer left: the count covers both directly drawn and deferred galaxies,
// and the total is in milliseconds.
void T3dLayer::DrawDebugInfo() {
  TLayer::DrawDebugInfo();
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr || !f3dOptions->GetShouldDrawLayer()) return;
  static constexpr RGBColor kBlack{0, 0, 0};
  floater->DrawSplitLine(LStr255("Number ->"), LStr255(static_cast<double>(fDrawnCount), 1, 0), false, kBlack);
  floater->DrawSplitLine(LStr255("Total ->"), LStr255(fDrawTime, 1, 0), false, kBlack);
  floater->DrawSplitLine(LStr255("Dropped ->"), LStr255(static_cast<double>(GetDeferredDrops()), 1, 0), false, kBlack);
}
