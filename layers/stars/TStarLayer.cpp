/*
 * Draws a situation's catalogue stars and answers picking on them. SetContext fixes the frame's
 * magnitude limits, proper-motion threshold and name list. DrawLayer holds the scene's projector
 * while the chunks are walked, then passes the labels on and draws the extrasolar markers.
 * CalcStarPosition, NeedName and AddNameToList serve the data interfaces during the walk and share
 * the layer's per-frame fields. Picking runs through PickInChunks, which places its search state
 * in the stellar interface before traversing it.
 */
#include "layers/stars/TStarLayer.h"

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/TSkyLimitSource.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TStellarDIMixIn.h"
#include "location/TLocation.h"
#include "projection/TChunkerBase.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "time/TFlowingTime.h"

namespace {

// Five times the milliarcseconds in a radian: radians per pixel times this, divided by the
// years since J2000, is the proper motion (mas a year) that moves a star by 5 pixels.
constexpr double kFiveMasPerRadian = 1031324031.2354819;
// In the raw unit this caps the threshold just below 25000.
constexpr double kNoMotionBelow = 10000.0;  // mas a year: faster thresholds move nothing
// One raw unit is 0.4 mas a year, so 1 mas is 2.5 raw units.
constexpr double kRawProperMotionPerMas = 2.5;

double DistanceFromSunParsecs(TSituation* situation) {
  if (situation == nullptr || situation->GetLocation() == nullptr) return 0.0;
  return situation->GetLocation()->GetDistanceFromSun() * TStarLayer::kParsecsPerAU;
}

}  // namespace

SInt16 TStarLayer::sDimmestReference = 500;

// fOptions and fStarOptions name the same object, the first for the base class and the second with
// its full type. Chunkers are made for the interfaces the handler holds at this moment; the
// constructor sees none that are added later.
TStarLayer::TStarLayer(TSituation* situation, TStarLH* handler)
    : TChunkedLayer(situation, handler, kJ2000Coordinates, 1), fStarOptions(new TStarOptions()) {
  fSearchOrder = kStarSearchOrder;
  fOptions = fStarOptions;
  fStarOptions->UseFactoryDefaults();
  if (handler != nullptr)
    for (TChunkedDI* di : handler->GetDataInterfaces()) AddChunkerFor(di);
}

// A list the scene has taken was set to null in DrawLayer, so only one still owned by the layer is
// deleted.
TStarLayer::~TStarLayer() { delete fNameList; }

// The cast rests on the constructor accepting only a TStarLH. The result can be null, which
// callers test before use.
TStarLH* TStarLayer::GetStarHandler() const { return static_cast<TStarLH*>(fHandler); }

bool TStarLayer::In3DStarDomain() const { return DistanceFromSunParsecs(fSituation) > k3DDomainParsecs; }

bool TStarLayer::ShouldDisplay(unsigned char) {
  return fStarOptions->GetShouldDrawLayer() && DistanceFromSunParsecs(fSituation) < kFarthestParsecs;
}

// Both magnitudes go from hundredths to whole magnitudes, 650 becoming 6.5. The size depends on
// fDimmestReference, so the same star can change diameter after SetContext.
double TStarLayer::Magnitude2PixelDiameter(TScene* scene, SInt16 magnitude) {
  return TStarColours::Current().Magnitude2PixelDiameter(TSkyDrawingServices::Get().GetPrintInfo(scene), nullptr,
                                                         magnitude * 0.01, fDimmestReference * 0.01);
}

// ---------------------------------------------------------------- the frame

void TStarLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  // The scene and counters are set before the display test, so a frame that draws nothing reports
  // zero stars and not the previous frame's counts.
  fScene = scene;
  fStarsDrawn = 0;
  fStarsOutside = 0;
  if (!ShouldDisplay(flag)) return;
  fDrawRect = FRect(frame);
  {
    // Forgotten however the walk ends: the projector may go with its scene.
    struct FrameProjector {
      // The members are references, so the destructor resets the layer's own fields, also when the
      // walk throws.
      TProjector*& slot;
      bool& walking;
      FramePainting& painting;
      ~FrameProjector() {
        slot = nullptr;
        walking = false;
        painting.valid = false;
      }
    } forget{fFrameProjector, fWalking, fFramePainting};
    fFrameProjector = GetSceneProjector(scene);
    fWalking = true;
    fFramePainting.valid = false;
    TChunkedLayer::DrawLayer(scene, frame, flag);
  }

  // The three levels multiply: labels at 0.5, brightness 0.8 and a fully shown layer give a fade
  // of 0.4.
  if (fNameList != nullptr) {
    const double fade = fStarOptions->GetLabelsOnSetting().GetFadeLevel() * fStarOptions->GetBrightness() *
                        fStarOptions->GetLayerOnFadeLevel();
    // The scene owns a list it takes; one it does not take goes at the next set-up.
    if (TSkyDrawingServices::Get().HandOverNameList(scene, fNameList, fade)) fNameList = nullptr;
  }
  if (TStarOptions::IsActive(fStarOptions->fMarkExtraSolar) && GetStarHandler() != nullptr) {
    const double fade = fStarOptions->fMarkExtraSolar.GetFadeLevel() * fStarOptions->GetBrightness() *
                        fStarOptions->GetLayerOnFadeLevel();
    GetStarHandler()->GetExtraSolarPlanets().DrawExtraSolarPlanets(scene, fStarOptions->fExtraSolarColour, fade);
  }
}

// Each later step can only lower the limiting magnitude set from the options: first the sky's
// limit, then the motion limit. The name list is settled before the display test, while a hidden
// layer keeps its earlier magnitudes and motion settings.
void TStarLayer::SetContext(TScene* scene, unsigned char flag) {
  TLayer::SetContext(scene, flag);
  fQuick = flag != 0;
  delete fNameList;
  fNameList = nullptr;
  fNameListMade = false;

  // When no new lists are needed, fNameListMade stays false, so NeedName refuses every star and no
  // labels are gathered in this frame.
  if (TLabelServices::Get().NeedNewNameLists(scene)) {
    fNameCutoff = kNoNameCutoff;
    if (fStarOptions->GetShouldDrawLabels()) {
      TLabelFont font;
      // Without a font face the list gets the TLabelFont as it was constructed.
      if (TFontFace* face = GetFont()) {
        face->GetFontName(font.fFontName);
        font.fFontNumber = face->GetFontNumber();
        font.fFontSize = face->GetFontSize();
        font.fFontStyle = face->GetFontStyle();
      }
      fNameList = new TNameList(fStarOptions->fMaxStarLabels, &font, fStarOptions->GetLabelColour(), true,
                                kStarLayerID, 0);
      fNameListMade = true;
    }
  }
  if (!ShouldDisplay(flag)) return;

  // Magnitudes: the dimmest to draw (in quick drawing never fainter than the view's
  // default) and the reference the size curve measures from.
  SInt16 viewDefault = 0, lower = 0;
  // The call also fills viewDefault and lower, which the next lines use, so it has to come first.
  const SInt16 dimmest = fStarOptions->GetDimmest(scene, viewDefault, lower);
  fLimitingMagnitude = fQuick ? lower : dimmest;
  const SInt32 offset = fStarOptions->GetMagnitudeOffset();
  // An eighth of a positive offset moves the reference fainter: with a view default of 500 and an
  // offset of 80 it becomes 510. A zero or negative offset leaves it at the view default.
  fDimmestReference = static_cast<SInt16>(viewDefault + (offset > 0 ? offset >> 3 : 0));
  sDimmestReference = fDimmestReference;

  // The three-dimensional domain and the proper motion.
  fIn3DStarDomain = In3DStarDomain();
  fApplyProperMotion = false;
  fProperMotionThreshold = 0;
  TFlowingTime* time = fSituation != nullptr ? fSituation->GetTime() : nullptr;
  // The sign is dropped because motion grows equally before and after J2000: -0.5 centuries gives
  // 50 years. Zero years is excluded below, which also keeps it out of the division.
  const double years = time != nullptr ? std::fabs(time->GetDecimalCenturies() * 100.0) : 0.0;
  TProjector* projector = GetSceneProjector(scene);
  if (years != 0.0 && fStarOptions->fMoveByProperMotion && !fIn3DStarDomain && projector != nullptr) {
    // At 0.0001 radian per pixel and 100 years this gives about 1031 mas a year, stored as 2578
    // raw units. At 0.001 radian per pixel it gives about 10313, above the cutoff, so no star is
    // moved.
    const double d = projector->GetRadiansPerPixel() * kFiveMasPerRadian / years;
    if (d < kNoMotionBelow) {
      fApplyProperMotion = true;
      fProperMotionThreshold = static_cast<SInt32>(d * kRawProperMotionPerMas);
    }
  }

  // A bright sky hides what is fainter than a magnitude below its own limit.
  const SInt32 skyLimit = TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation);
  // A sky limit of 300 caps the stars at 400. The sum is formed in 32 bits and narrowed only when
  // it is below the present 16-bit limit.
  if (fLimitingMagnitude > skyLimit + 100) fLimitingMagnitude = static_cast<SInt16>(skyLimit + 100);

  const bool timeFlows = time != nullptr && (time->GetFlowState() == kFlowBackward ||
                                             time->GetFlowState() == kFlowForward);
  // LimitInMotion assigns kMotionLimit without comparing, so this test is what stops it from
  // raising a limit that is already brighter than 8.99.
  if ((timeFlows || TSkyDrawingServices::Get().IsLocationBeingDragged(scene)) && fLimitingMagnitude > kMotionLimit)
    LimitInMotion(scene);
}

// While the view moves by more than its own extent from one frame to the next, nothing
// fainter than 8.99 is drawn, so that no faint chunks are loaded in motion.
void TStarLayer::LimitInMotion(TScene* scene) {
  // Each early return leaves the limit as it was, so a missing projector, an unusable centre
  // direction or the lack of a previous view never hides stars.
  TProjector* projector = GetSceneProjector(scene);
  if (projector == nullptr) return;
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  // FPoint takes the vertical coordinate first.
  const FPoint centre((extent.top + extent.bottom) / 2.0f, (extent.left + extent.right) / 2.0f);
  TCartesian direction;
  projector->Window2CoordSphere(kJ2000Coordinates, centre, direction);
  if (direction.GetLengthSquared() == 0.0) return;
  FRect previous;
  TCartesian previousCentre;
  double previousPixelsPerRadian = 0.0;
  if (!TSkyDrawingServices::Get().GetPostDrawView(scene, previous, previousCentre, previousPixelsPerRadian)) return;
  // The extent is width plus height, taken from whichever of the two frames is larger.
  const double span =
      std::max(std::fabs(extent.right - extent.left) + std::fabs(extent.bottom - extent.top),
               std::fabs(previous.right - previous.left) + std::fabs(previous.bottom - previous.top));
  const double angle = TCartesian::AngleBetweenPoints(previousCentre, direction, 0);
  // The smaller scale gives the lower estimate of the movement in pixels. For an 800 by 600 frame
  // the span is 1400; at 1000 pixels per radian a turn of 1.5 radians is 1500 pixels and sets the
  // limit, while 1.3 radians does not. Zooming about a fixed centre has angle 0 and never does.
  if (span < angle * std::min(projector->GetPixelsPerRadian(), previousPixelsPerRadian))
    fLimitingMagnitude = kMotionLimit;
}

// Besides choosing the chunk routine, printing resets the pen and sets black as the drawing
// colour. The result may be null, and the callers then skip the traversal.
ChunkAction TStarLayer::ChooseAction(TChunkedDI* dataInterface, TScene* scene) {
  if (TLabelServices::Get().IsPrinting(scene)) {
    gGDI.PenNormal();
    const RGBColor black{0, 0, 0};
    gGDI.RGBForeColor(&black);
    return dataInterface->GetPrintChunk();
  }
  return dataInterface->GetDrawChunkAA();
}

void TStarLayer::DrawChunks(TChunkerBase* chunker, TScene* scene) {
  if (fIn3DStarDomain && !fStarOptions->fShowCatalogueStarsIn3D) return;
  TChunkedDI* di = chunker->GetDataInterface();
  if (di == nullptr) return;
  const ChunkAction action = ChooseAction(di, scene);
  if (action == nullptr) return;
  TraverseForDrawing(chunker, action, di);
}

// Deals with what DrawChunks leaves over for a TMetaChunkedDI: its deferred chunks and its stars
// held outside chunks. The 3D option guards only the deferred chunks, so the non-chunked data is
// walked even while catalogue stars are hidden in 3D.
void TStarLayer::DrawMoreChunks(TChunkerBase* chunker, TScene* scene) {
  auto* meta = dynamic_cast<TMetaChunkedDI*>(chunker->GetDataInterface());
  if (meta == nullptr) return;
  const ChunkAction action = ChooseAction(meta, scene);
  if (action == nullptr) return;
  if (!fIn3DStarDomain || fStarOptions->fShowCatalogueStarsIn3D) TraverseDeferred(chunker, action, meta);
  if (auto* stellar = dynamic_cast<TStellarDIMixIn*>(meta)) stellar->TraverseNonChunkedData(this, chunker, action, meta);
}

// ---------------------------------------------------------------- labels

bool TStarLayer::CalcStarPosition(TCartesian const& direction, FPoint& out) {
  // Calls from outside DrawLayer find no held projector and look one up from fScene.
  TProjector* projector = fFrameProjector != nullptr ? fFrameProjector : GetSceneProjector(fScene);
  if (projector != nullptr && projector->CoordSphere2WindowIntersection(kJ2000Coordinates, direction, fDrawRect, out) &&
      out.h >= fDrawRect.left && out.h < fDrawRect.right && out.v >= fDrawRect.top && out.v < fDrawRect.bottom)
    return true;
  // A missing projector and a failed projection count as outside too, not just points beyond the
  // rectangle.
  ++fStarsOutside;
  return false;
}

// The 100 added here matches the 100 AddNameToList adds, so both sides of the comparison are on
// the list's scale. With a cutoff of 700, magnitude 599 asks for a label and 600 does not. The
// reference flag is set whatever the answer.
bool TStarLayer::NeedName(SInt32 magnitude, bool& atOrBeyondReference) const {
  atOrBeyondReference = fDimmestReference <= magnitude;
  return fNameListMade && magnitude + 100 < fNameCutoff;
}

void TStarLayer::AddNameToList(TCartesian direction, unsigned char const* name, SInt32 magnitude, UInt32 key,
                               bool flag) {
  TProjector* projector = GetSceneProjector(fScene);
  if (projector == nullptr || fNameList == nullptr) return;
  FPoint where;
  projector->CoordSphere2Window(kJ2000Coordinates, direction, where);
  const double diameter = Magnitude2PixelDiameter(fScene, static_cast<SInt16>(magnitude));
  // The list returns the cutoff for the stars that follow, and NeedName reads it to spare them a
  // useless request.
  fNameCutoff = fNameList->Add(where, name, magnitude + 100, flag, static_cast<float>(diameter), key, 0, true, -1.0,
                               1.0);
}

// ---------------------------------------------------------------- picking

TSelection* TStarLayer::PickInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius,
                                     bool single) {
  TChunkedDI* di = chunker->GetDataInterface();
  auto* stellar = dynamic_cast<TStellarDIMixIn*>(di);
  TProjector* projector = GetSceneProjector(fScene);
  if (stellar == nullptr || projector == nullptr) return nullptr;
  TCartesian target;
  projector->Window2CoordSphere(kJ2000Coordinates, point, target);
  // The interface holds the target, radius and results during the traversal, so this must come
  // before the search routine runs.
  stellar->SetSearchState(target, radius, fScene, single, list);
  const ChunkAction action = di->GetSearchChunk();
  if (action != nullptr) {
    if (auto* meta = dynamic_cast<TMetaChunkedDI*>(di))
      meta->TraverseCachedChunks(this, chunker, action, di);
    else
      di->TraverseChunks(this, chunker, action, di);
    stellar->TraverseNonChunkedData(this, chunker, action, di);
  }
  // With a list the finds go there and the return value is null; only a single search returns a
  // selection.
  TSelection* found = single ? stellar->ReturnClosestSingleObject() : nullptr;
  // The list belongs to the caller, so the interface must not keep pointing at it after the
  // search.
  stellar->fSearchList = nullptr;
  return found;
}

// Both searches can yield a selection; the one not chosen is deleted here, so the caller gets at
// most one.
TSelection* TStarLayer::GetClosest(TScene* scene, FPoint point, double radius, unsigned char force) {
  TSelection* star = TChunkedLayer::GetClosest(scene, point, radius, force);
  if (!fStarOptions->fMarkExtraSolar.GetBoolean() || GetStarHandler() == nullptr) return star;
  TSelection* planet = GetStarHandler()->GetExtraSolarPlanets().GetClosest(scene, point, radius, force);
  if (planet == nullptr) return star;
  if (star == nullptr) return planet;
  // A planet's marker wins over a star unless the star is more than two pixels nearer.
  const double starMagnitude = star->GetMagnitude(GetSituation());
  const double planetMagnitude = planet->GetMagnitude(GetSituation()) - 200.0;
  if (TSelection::IsCloserFloat(star->GetAngularDistance(), starMagnitude, planet->GetAngularDistance(),
                                planetMagnitude, GetSceneProjector(scene))) {
    delete star;
    return planet;
  }
  delete planet;
  return star;
}

// Stars and planets both go into the list, without the contest that GetClosest holds between them.
void TStarLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) {
  TChunkedLayer::GetListOfClosestObjects(list, scene, point, radius);
  if (fStarOptions->fMarkExtraSolar.GetBoolean() && GetStarHandler() != nullptr)
    GetStarHandler()->GetExtraSolarPlanets().GetListOfClosestObjects(list, scene, point, radius);
}

TSelection* TStarLayer::GetClosestInChunks(TChunkerBase* chunker, FPoint point, double radius) {
  return PickInChunks(nullptr, chunker, point, radius, true);
}

void TStarLayer::GetClosestObjectsInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius) {
  PickInChunks(list, chunker, point, radius, list == nullptr);
}

// Magnitudes are reported in whole units: a THTSelection at 650 hundredths gives 6.5. A candidate
// that cannot tell its magnitude is given 0.0, so the output is set in every case.
void TStarLayer::DescribeCandidate(TSelection* candidate, TScene*, double& distance, double& magnitude) {
  distance = candidate->GetAngularDistance();
  if (auto* star = dynamic_cast<THTSelection*>(candidate))
    magnitude = star->GetMagnitudeHundredths() * 0.01;
  else if (!candidate->GetMagnitude(GetSituation(), magnitude))
    magnitude = 0.0;
}

void TStarLayer::DisposeCandidate(TSelection* candidate) { delete candidate; }

// ---------------------------------------------------------------- debugging

void TStarLayer::DrawDebugTitle() { TChunkedLayer::DrawDebugTitle(); }

// The framework's lines, then how many stars the last frame drew and how many it found
// outside the drawing.
void TStarLayer::DrawDebugInfo() {
  TChunkedLayer::DrawDebugInfo();
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  // The base class's lines are drawn first; the star counts are left out when there is no floater
  // or the layer is switched off.
  if (floater == nullptr || !fStarOptions->GetShouldDrawLayer()) return;
  constexpr RGBColor kBlack{0, 0, 0};
  LStr255 drawn, outside;
  drawn.Append(static_cast<long>(fStarsDrawn));
  outside.Append(static_cast<long>(fStarsOutside));
  floater->DrawSplitLine(LStr255("# Drawn"), drawn, false, kBlack);
  floater->DrawSplitLine(LStr255("# Drawn (outside)"), outside, false, kBlack);
}
