/*
 * Connects code that knows a scene only as a pointer to the TScene behind it. Install registers
 * one object under three service interfaces, and calls arriving through them are passed on to the
 * scene, its main or secondary projector, or the dome services. The methods keep no state of their
 * own between calls. Called with a null scene, a method does nothing, returns null, zero or false,
 * lets the base class answer, or passes the null on.
 */
#include "scene/TSceneRenderServices.h"

#include "scene/TSceneDomeServices.h"

#include "foundation/geometry/FRect.h"
#include "layers/background/TCCDIndicator.h"
#include "projection/TProjector.h"
#include "render/TOpenGLTexture.h"
#include "scene/TClosestSelection.h"
#include "scene/TScene.h"
#include "scene/TSceneViewServices.h"
#include "scene/TSceneGazeDirectionController.h"
#include "scene/TSceneFlightServices.h"
#include "selection/TSelection.h"

namespace {
// One object stands behind all three registrations. It has static storage, so the pointers Install
// hands out stay good until the program ends.
TSceneRenderServices sServices;
}  // namespace

void TSceneRenderServices::Install() {
  TSceneServices::Set(&sServices);
  TSkyDrawingServices::Set(&sServices);
  TDocumentSceneServices::Set(&sServices);
  TSceneFlightServices::Install();
  // Camera frames turn the mouse's global points into the view's own.
  TCCDIndicator::sGlobalToScene = &TScene::GlobalToScene;
}

// A null scene gives 0, so a caller cannot tell it from a scene whose kind is 0.
UInt8 TSceneRenderServices::GetSceneKind(TScene* scene) { return scene != nullptr ? scene->GetSceneKind() : 0; }
void TSceneRenderServices::KillAllSlides(TScene* scene) {
  if (scene != nullptr) scene->KillAllSlides();
}

// The active scene is tried first, so when several scenes show one situation the active one wins.
// Otherwise the first match in list order is returned, and null when no scene shows the situation.
TScene* TSceneRenderServices::GetSceneOfSituation(TSituation* situation) {
  TScene* active = TScene::GetActiveScene();
  if (active != nullptr && active->GetSituation() == situation) return active;
  for (TScene* scene : TScene::GetSceneList())
    if (scene->GetSituation() == situation) return scene;
  return nullptr;
}

TLocationScene* TSceneRenderServices::GetLocationSceneOfSituation(TSituation* situation) {
  TScene* scene = GetSceneOfSituation(situation);
  return scene != nullptr ? scene->AsLocationScene() : nullptr;
}

TSituation* TSceneRenderServices::GetSituationOfScene(TScene* scene) {
  return scene != nullptr ? scene->GetSituation() : nullptr;
}

// The recorded window wins over the one that now holds the scene. InitDocumentScene does the
// recording, and GetWindow answers only while nothing is recorded.
LWindow* TSceneRenderServices::GetSceneWindow(TScene* scene) {
  if (scene == nullptr) return nullptr;
  return scene->GetRecordedWindow() != nullptr ? scene->GetRecordedWindow() : scene->GetWindow();
}

bool TSceneRenderServices::IsSceneVisible(TScene* scene) { return scene != nullptr && scene->IsVisible(); }

TProjector* TSceneRenderServices::GetProjectorOfScene(TScene* scene) {
  return scene != nullptr ? scene->GetProjector() : nullptr;
}

TSelection* TSceneRenderServices::GetLockedSelection(TScene* scene) {
  return scene != nullptr ? scene->GetLockedSelection() : nullptr;
}

void TSceneRenderServices::SetLocked(TScene* scene, TSelection* selection) {
  // The scene gets a clone, so the caller's selection remains the caller's own. A null selection
  // is passed on as null, without cloning.
  if (scene != nullptr) scene->SetLocked(selection != nullptr ? selection->Clone() : nullptr, kZoomStateKeep, false, false);
}

void TSceneRenderServices::ReadSceneFromValueList(TScene* scene, TValueList* list) {
  if (scene != nullptr) scene->ReadFromValueList(list);
}

void TSceneRenderServices::WriteScenePresentValues(TScene* scene, TValueList* list) {
  if (scene != nullptr) scene->WriteViewPresentValues(list);
}

void TSceneRenderServices::CrossFadeSetup(TScene* scene, double seconds) {
  if (scene != nullptr) scene->CrossFadeSetup(seconds);
}

void TSceneRenderServices::SpaceBarPressed(TScene* scene) {
  if (scene != nullptr) scene->SpaceBarPressed();
}

void TSceneRenderServices::EscapeKeyPressed(TScene* scene) {
  if (scene != nullptr) scene->EscapeKeyPressed();
}

void TSceneRenderServices::RefreshSceneFrame(TScene* scene) {
  // A resize by zero keeps the frame's dimensions but still runs the resize code, with true asking
  // for a redraw.
  if (scene != nullptr) scene->ResizeFrameBy(0, 0, true);
}

// The scene is passed on unchecked, so a null reaches the dome services as it is.
void TSceneRenderServices::SendOptionsViaTCP(TScene* scene, const TValueList* list, bool fullReset) {
  TSceneDomeServices::Get().SendOptionsViaTCP(scene, list, fullReset);
}

bool TSceneRenderServices::AppearsToHaveConnectedToServer(TScene* scene) {
  return scene != nullptr && scene->AppearsToHaveConnectedToServer();
}

void TSceneRenderServices::SendFullFileViaTCP(TScene* scene) { TSceneDomeServices::Get().SendFullFileViaTCP(scene); }

TScene* TSceneRenderServices::InitDocumentScene(LPane* pane, TSituation* situation, double gazeAltitude,
                                                double gazeAzimuth) {
  // The cast gives null both for a null pane and for a pane that is not a TScene; nothing is
  // initialised then, and the caller gets null.
  auto* scene = dynamic_cast<TScene*>(pane);
  if (scene == nullptr) return nullptr;
  scene->InitScene(situation, gazeAltitude, gazeAzimuth, -1.0, -1.0);
  // Records the window holding the pane at this moment, which GetSceneWindow prefers from then on.
  scene->SetRecordedWindow(scene->GetWindow());
  return scene;
}

void TSceneRenderServices::WriteSceneToValueList(TScene* scene, TValueList* list) {
  if (scene != nullptr) scene->WriteToValueList(list);
}

void TSceneRenderServices::WriteSceneToStream(TScene* scene, LStream* stream, long version) {
  if (scene != nullptr) scene->WriteSelf(stream, version);
}

void TSceneRenderServices::RefreshSceneFromStream(TScene* scene, LStream* stream, long version) {
  if (scene != nullptr) scene->RefreshFromStream(stream, version);
}

void TSceneRenderServices::ResetScene(TScene* scene) {
  if (scene != nullptr) scene->DoTotalReset();
}

void TSceneRenderServices::FinishSceneAfterFullRead(TScene* scene) {
  if (scene == nullptr) return;
  scene->GetGazeZoomGoal().FinalizeAllAnimations();
  scene->RestartFrameCounter();
  TSceneGazeDirectionController::SetViewDirection(scene);
  // Done last, so the matrices take in whatever the steps above did to the gaze. A scene without a
  // projector skips only this step.
  if (TProjector* projector = scene->GetProjector()) projector->RecalculateGazeMatrices();
}

void TSceneRenderServices::MakeSceneActive(TScene* scene) {
  if (scene != nullptr) TScene::SwitchActiveScene(scene);
}

SInt32 TSceneRenderServices::GetTotalScenesMade() { return TScene::GetTotalScenesMade(); }

TScene* TSceneRenderServices::GetActiveScene() { return TScene::GetActiveScene(); }

double TSceneRenderServices::GetLabelScale(TScene* scene) {
  // The qualified call runs the base class's own version; an unqualified one would come straight
  // back here and never end.
  return scene != nullptr ? scene->GetLabelScale(scene) : TSceneServices::GetLabelScale(scene);
}

double TSceneRenderServices::GetScale(TScene* scene) {
  return scene != nullptr ? scene->GetDrawingScale() : TSceneServices::GetScale(scene);
}

double TSceneRenderServices::GetLineScale(TScene* scene) {
  // Lines use the same drawing scale as GetScale; only the fallback for a null scene is separate.
  return scene != nullptr ? scene->GetDrawingScale() : TSceneServices::GetLineScale(scene);
}

bool TSceneRenderServices::IsMakingPicture(TScene* scene) { return scene != nullptr && scene->IsMakingPicture(); }

void TSceneRenderServices::RequestAnotherFrame(TScene* scene) {
  if (scene != nullptr) scene->RequestAnotherFrame();
}

bool TSceneRenderServices::IsCrossFading(TScene* scene) { return scene != nullptr && scene->IsCrossFading(); }

bool TSceneRenderServices::IsDrawingOffScreen(TScene* scene) {
  return scene != nullptr ? scene->IsPrintingOrOffscreen() : TSceneServices::IsDrawingOffScreen(scene);
}

bool TSceneRenderServices::OpenGLAvailable(TScene* scene) {
  // A scene that has OpenGL still answers false while it prints or draws offscreen, so the answer
  // can change from one drawing to the next.
  return scene != nullptr ? scene->OpenGLAvailable() && !scene->IsPrintingOrOffscreen()
                          : TSceneServices::OpenGLAvailable(scene);
}

void TSceneRenderServices::GetFExtent(TScene* scene, FRect& extent) {
  if (scene != nullptr)
    scene->GetFExtent(extent);
  else
    TSceneServices::GetFExtent(scene, extent);
}

// The point is ignored: one colour, the last drawn for this scene, stands for the whole sky.
RGBColor TSceneRenderServices::GetSkyColour(TScene* scene, FPoint const&) {
  return TBackgroundColourSource::Get().GetLastDrawnColour(scene);
}

bool TSceneRenderServices::CurrentlyDrawingOverWhiteSky(TScene* scene) {
  return scene != nullptr && scene->CurrentlyDrawingOverWhiteSky();
}

TScreenEnvironment* TSceneRenderServices::GetScreenEnvironment(TScene* scene) {
  return scene != nullptr ? scene->GetScreenEnvironment() : nullptr;
}

TSphereWindowMapper* TSceneRenderServices::GetMainProjector(TScene* scene) {
  return scene != nullptr ? scene->GetProjector() : nullptr;
}

SInt32 TSceneRenderServices::GetProjection(TScene* scene) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  // The base class answers in two cases: no scene, or a scene that has no projector.
  return projector != nullptr ? projector->GetProjection() : TSkyDrawingServices::GetProjection(scene);
}

double TSceneRenderServices::GetSecondPixelsPerRadian(TScene* scene) {
  TProjector* second = scene != nullptr ? scene->GetSecondaryProjector() : nullptr;
  return second != nullptr ? second->GetPixelsPerRadian() : TSkyDrawingServices::GetSecondPixelsPerRadian(scene);
}

// Uses the secondary projector, not the one GetMainProjector returns. Without a second projector
// the base class is left to deal with the output.
void TSceneRenderServices::SecondWindow2GazeSphereGuaranteed(TScene* scene, FPoint const& where, TCartesian& out) {
  TProjector* second = scene != nullptr ? scene->GetSecondaryProjector() : nullptr;
  if (second != nullptr)
    second->Window2GazeSphereGuaranteed(where, out);
  else
    TSkyDrawingServices::SecondWindow2GazeSphereGuaranteed(scene, where, out);
}

// The inverse direction of SecondWindow2GazeSphereGuaranteed, with the same fallback. The result
// is the projector's own verdict, so callers should check it before using the point.
bool TSceneRenderServices::SecondGazeSphere2Window(TScene* scene, TCartesian const& direction, FPoint& out) {
  TProjector* second = scene != nullptr ? scene->GetSecondaryProjector() : nullptr;
  if (second == nullptr) return TSkyDrawingServices::SecondGazeSphere2Window(scene, direction, out);
  return second->GazeSphere2Window(direction, out);
}

// The implicit conversion to a base class needs TScene's full definition, and a null scene stays
// null.
TPlanetScene* TSceneRenderServices::GetPlanetScene(TScene* scene) { return scene; }

void TSceneRenderServices::DrawLayerNames(TScene* scene, long layerID) {
  if (scene != nullptr) scene->DrawLayerNames(layerID);
}

void TSceneRenderServices::DrawSingleName(TScene* scene, long layerID, long kind, unsigned long key) {
  if (scene != nullptr) scene->DrawSingleName(layerID, kind, key);
}

// True means the list has been passed to the scene. On false the scene never saw it, so it is
// still the caller's to deal with.
bool TSceneRenderServices::HandOverNameList(TScene* scene, TNameList* list, double fade) {
  if (scene == nullptr || list == nullptr || !scene->NeedNewNameLists()) return false;
  scene->AddNameList(list, fade);
  return true;
}

// Only asks and changes nothing; AddCloseSelection does the handing over. Outside a collecting
// pass the answer is false.
bool TSceneRenderServices::WouldKeepCloseSelection(TScene* scene, FPoint const& point, double lightYears) {
  if (scene == nullptr || !scene->IsCollectingCloseSelections()) return false;
  for (int which = 0; which < 2; ++which) {
    const TClosestSelection& probe = scene->GetClosestSelection(which);
    const FRect& r = probe.fRect;
    // The distance must be strictly smaller, and the rectangle excludes its bottom and right
    // edges. With a probe at distance 8 and a rectangle from 10 to 20 across, a candidate at
    // distance 5 and h 10 passes, while one at distance 8 or at h 20 fails.
    if (lightYears < probe.fDistance && point.v >= r.top && point.h >= r.left && point.v < r.bottom &&
        point.h < r.right)
      return true;
  }
  return false;
}

// True says that the scene was given the selection, not that it kept it. With no scene the
// selection is not passed on.
bool TSceneRenderServices::AddCloseSelection(TScene* scene, FPoint const& point, double lightYears,
                                             TSelection* selection) {
  if (scene == nullptr) return false;
  scene->AddCloseSelection(point, lightYears, selection);
  return true;
}

// Describes the view as recorded after drawing, not the projector's present state, which may have
// moved on since. On false the three outputs are left untouched, so callers must test the result
// first.
bool TSceneRenderServices::GetPostDrawView(TScene* scene, FRect& extent, TCartesian& centreJ2000,
                                           double& pixelsPerRadian) {
  if (scene == nullptr) return false;
  // A scene that has not finished a frame yet has recorded no centre.
  if (scene->GetPostDrawCentreDirection().GetLengthSquared() == 0.0) return false;
  extent = FRect(scene->GetPostDrawExtent());
  centreJ2000 = scene->GetPostDrawCentreDirection();
  pixelsPerRadian = scene->GetPostDrawPixelsPerRadian();
  return true;
}
