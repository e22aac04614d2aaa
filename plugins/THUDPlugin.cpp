/*
 * Decides whether the information box shows and for which object, then has that object draw it.
 * DoOperation is the entry. With OpenGL, DoDrawLayerGL draws the box anew in each frame and cursor
 * reports only ask for a refresh; without it, DoCursorPosition draws straight to the screen over a
 * saved patch, which HideHUD puts back. Both paths share the preferences, the hover timer and
 * hudScene, the scene last drawn in. On the dome, the controller writes a settled object to a
 * value list, and a render machine rebuilds it in ReadForwardedSelection and draws it in its own
 * frames.
 */
#include "plugins/THUDPlugin.h"

#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "plugins/THUDPluginServices.h"
#include "plugins/TPluginReferences.h"
#include "plugins/TTrackingPanel.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "render/TBlitter.h"
#include "render/UDrawingUtils.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"

THUDPlugin* gMouseInfo = nullptr;
TSelection* THUDPlugin::sLastMousedOver = nullptr;
bool THUDPlugin::sendSelectionToLumenvault = false;
bool THUDPlugin::sShowHUDOnRenderMachines = false;

namespace {

// The keys of the forwarding lists (string list 10087).
constexpr SInt16 kForwardKeys = kChangeKeys;
// Key 18 set means that an object follows in the list, key 19 set asks for removal, and key 21 is
// present only when a surface point was found.
constexpr SInt16 kSelectionFollowsKey = 18, kRemoveSelectionKey = 19, kSurfacePointKey = 21;

const TProduct& Edition() { return *TProduct::GetProduct(true); }
bool IsDomeEdition() { return Edition().GetIsADomeProduct(); }
bool IsRenderMachine() { return IsDomeEdition() && Edition().GetIsLumenvault(); }
bool IsController() { return IsDomeEdition() && Edition().GetIsADriftmarkProduct(); }

bool IsPlanet(const TSelection* object) { return dynamic_cast<const TPlanetSelection*>(object) != nullptr; }

bool ApplicationIsActive() { return LCommander::sTopCommander != nullptr && LCommander::sTopCommander->IsOnDuty(); }

// An object the opaque ground hides from the observer: no box tells of what the user cannot
// see. The bare spot under the pointer is the pointer's own place, ground or not.
bool HiddenByTheGround(TScene* scene, TSelection* object) {
  if (scene == nullptr || object == nullptr || dynamic_cast<TSpotSelection*>(object) != nullptr) return false;
  TSituation* situation = scene->GetSituation();
  return situation != nullptr && situation->IsSelectionObscured(object);
}

}  // namespace

THUDPlugin::THUDPlugin(TValueList* preferences)
    : blitter(std::make_unique<TBlitter>()),
      sendTimer(std::make_unique<TTimer>()),
      hoverTimer(std::make_unique<TTimer>()) {
  // Comes before the defaults, because FillFactorySet passes over a set whose font or row list is
  // null.
  prefs.MakeFontAndRows();
  if (IsDomeEdition()) lumenvaultPrefs.MakeFontAndRows();
  gMouseInfo = this;
  hoverTimer->Reset();
  FactoryDefaultPrefs();
  // Read last, so that stored values replace the defaults. In a constructor the virtual call stays
  // in this class; an override in a derived class is not run.
  if (preferences != nullptr) ReadPrefsFromValueList(preferences);
}

THUDPlugin::~THUDPlugin() {
  TTrackingPanel::SetGone(&prefs);
  TTrackingPanel::SetGone(&lumenvaultPrefs);
  DoOperation(kCVTerminateOp, nullptr);
  // A plug-in made later has put itself here, and its pointer must survive this one's end.
  if (gMouseInfo == this) gMouseInfo = nullptr;
  delete sLastMousedOver;
  sLastMousedOver = nullptr;
  sendSelectionToLumenvault = false;
}

// A null argument keeps the stopwatch in use, so neither member becomes null; the other methods
// use both unchecked.
void THUDPlugin::UseTimers(std::unique_ptr<TTimer> hover, std::unique_ptr<TTimer> send) {
  if (hover != nullptr) hoverTimer = std::move(hover);
  if (send != nullptr) sendTimer = std::move(send);
}

std::int32_t THUDPlugin::DoOperation(std::int32_t operation, void* record) {
  switch (operation) {
    case kCVInitializeOp: {
      auto* init = static_cast<PInitialize*>(record);
      if (init == nullptr) break;
      init->ok = 1;
      init->wantsSettingsItem = 0;
      init->wantsIdle = 0;
      init->wantsWindow = 0;
      init->layerDrawingOrder = kLayerDrawingOrder;
      break;
    }
    case kCVDrawLayerOp: {
      auto* draw = static_cast<PDraw*>(record);
      auto* scene = draw != nullptr ? static_cast<TScene*>(PluginReferences().Resolve(draw->scene, TPluginReferences::kScene))
                                    : nullptr;
      if (scene == nullptr) break;
      if (scene->OpenGLAvailable())
        DoDrawLayerGL(scene);
      else
        DoDrawLayer(scene);
      break;
    }
    case kCVObjectUnderCursorOp: {
      auto* under = static_cast<PCursorObject*>(record);
      TScene* scene = nullptr;
      TSelection* object = nullptr;
      if (under != nullptr) {
        scene = static_cast<TScene*>(PluginReferences().Resolve(under->object.scene, TPluginReferences::kScene));
        object = static_cast<TSelection*>(PluginReferences().Resolve(under->object.selection, TPluginReferences::kSelection));
      }
      // Without a record, or when its scene does not resolve, the scene last drawn in stands in so
      // that its box can go: DoCursorPosition gets a null scene and hides the box, while the
      // OpenGL path refreshes if the last frame drew one.
      const bool fallback = scene == nullptr;
      if (fallback) scene = hudScene;
      if (scene == nullptr) break;
      if (!scene->OpenGLAvailable()) {
        DoCursorPosition(fallback ? nullptr : scene, under != nullptr ? object : nullptr,
                         under != nullptr && under->moved != 0);
      } else if (under != nullptr && object != nullptr && !fallback) {
        // The box itself is drawn in the scene's next frame.
        scene->Refresh();
      } else if (fallback && fDrewLastFrame) {
        // The pointer left the sky view: the next frame goes without the box.
        scene->Refresh();
      }
      break;
    }
    case kCVFactoryDefaultsOp:
      FactoryDefaultPrefs();
      break;
    default:
      break;
  }
  return 0;
}

// ---------------------------------------------------------------- when the box shows

bool THUDPlugin::KeysHeld() const {
  if (!prefs.showWithKeys) return false;
  // Tells "all wanted keys are down" from "no key is wanted". With Control and Shift switched on,
  // Control alone fails at Shift; with no switch on, the loop finishes and any is still false.
  bool any = false;
  const std::pair<bool, bool (*)()> keys[] = {{prefs.withControl, &IsControlKeyDown},
                                              {prefs.withShift, &IsShiftKeyDown},
                                              {prefs.withOption, &IsOptionKeyDown},
                                              {prefs.withCommand, &IsCommandKeyDown}};
  for (const auto& [wanted, down] : keys) {
    if (!wanted) continue;
    if (!down()) return false;
    any = true;
  }
  return any;
}

bool THUDPlugin::SceneMayShow(TScene* scene) const {
  if (scene == nullptr) return false;
  LWindow* window = scene->GetWindow();
  if (window == nullptr || !window->IsOnDuty()) return false;
  // A printed view or the frames of an export are not the user's screen: no box in them.
  return prefs.showHUD && !scene->IsPrintingOrOffscreen() && !scene->IsDrawingForExport();
}

bool THUDPlugin::DoesUserWantInfoShowForThisObject(TScene* scene, TSelection* object, TSelection* previous) {
  if (!SceneMayShow(scene)) return false;
  // Held keys skip everything below: the delay, the selectable-only rule and the timer restart.
  if (KeysHeld()) return true;
  if (!prefs.showAfterDelay) return false;
  // Two bodies count as one object: moving from one to the next keeps the delay running.
  const bool same = (IsPlanet(object) && IsPlanet(previous)) ||
                    (object != nullptr && previous != nullptr && object->AreEqual(previous));
  // The restart needs both a moved mouse and another object, so an object that drifts under a
  // resting pointer keeps the time already run. With no previous object, same is false and a move
  // restarts the delay.
  if (THUDPluginServices::Get().MouseMovedSinceLastTick() && !same) hoverTimer->Reset();
  if (hoverTimer->ElapsedTicks() < prefs.delayTicks) return false;
  if (!prefs.selectableObjectsOnly) return true;
  if (object == nullptr || !object->ShowHUD(scene)) return false;
  return object->IsSelectable();
}

void THUDPlugin::DoDrawLayerGL(TScene* scene) {
  THUDPluginServices& services = THUDPluginServices::Get();
  TSelection* found = nullptr;
  bool drew = false;
  if (!Edition().GetIsLumenvault() && SceneMayShow(scene) && (KeysHeld() || prefs.showAfterDelay)) {
    Point mouse;
    LPane::GetGlobalMouse(mouse);
    scene->GlobalToPortPoint(mouse);
    // The frame test needs port coordinates, so it comes before the same point is converted to
    // local ones.
    const bool inFrame = scene->PointIsInFrame(mouse.h, mouse.v);
    scene->PortToLocalPoint(mouse);
    const FPoint point(float(mouse.v), float(mouse.h));
    TProjector* projector = scene->GetProjector();
    TCartesian direction;
    if (inFrame && projector != nullptr && projector->Window2CoordSphere(kJ2000Coordinates, point, direction)) {
      // GetClosestObject can answer without a new search, so the growth of the service's counter
      // is added and not the call: 41 before and 41 after adds nothing, 42 after adds one.
      const std::uint64_t searched = services.CountClosestObjectSearches();
      const bool different = services.GetClosestObject(found, scene, direction, point);
      fObjectSearches += services.CountClosestObjectSearches() - searched;
      // The order matters: an object hidden by the ground stops here and does not reach the hover
      // test, where it could restart the delay.
      const bool wanted = found != nullptr && !HiddenByTheGround(scene, found) &&
                          DoesUserWantInfoShowForThisObject(scene, found, sLastMousedOver);
      if (wanted) {
        hudScene = scene;
        drew = found->ShowHUD(scene) &&
               found->DrawHUD(scene, prefs.chooserAtoms.get(), services.GetTrackerMousePoint(), nullptr);
        // A box that has just appeared is new too: after the hover delay the object is the
        // one the pointer found frames before.
        if (drew && (different || sLastMousedOver == nullptr || !fDrewLastFrame)) {
          sendSelectionToLumenvault = true;
          // Each newly drawn object restarts the wait. A pointer that passes a new object every
          // 0.1 seconds stays below kSendDebounceSeconds, so only the one it rests on is
          // forwarded, and once, since sending clears the flag.
          sendTimer->Reset();
        }
      }

      // Forwarding: only where the pointer settles, a quarter of a second after a new object.
      if (IsController() && sShowHUDOnRenderMachines) {
        if (wanted) {
          if (sendSelectionToLumenvault && sendTimer->ElapsedSeconds() >= kSendDebounceSeconds) {
            SetLumenvaultHUDSelectionViaValueList(found);
            sendSelectionToLumenvault = false;
          }
        } else if (lumenvaultShowsSelection && found == nullptr) {
          RemoveHUDSelectionFromLumenvaultViaValueList();
          sendSelectionToLumenvault = false;
        }
      }
    }
  }

  // A render machine draws only the forwarded object, on the dome.
  if (IsRenderMachine() && lumenvaultSelection != nullptr) {
    FPoint where;
    if (FindLumenvaultWindowPoint(scene, where))
      lumenvaultSelection->DrawHUDForDome(scene, lumenvaultPrefs.chooserAtoms.get(), where);
  }

  // Set in every call, searched or not. A frame that did not search records no box and no object,
  // so the next box counts as newly shown.
  fDrewLastFrame = drew;
  delete sLastMousedOver;
  sLastMousedOver = found != nullptr ? found->Clone() : nullptr;
}

// The caller must have checked that lumenvaultSelection is set. A surface point pins the box to a
// place on the body; without one, the object's own window position is used.
bool THUDPlugin::FindLumenvaultWindowPoint(TScene* scene, FPoint& where) {
  if (lumenvaultSurfacePoint != nullptr) {
    auto* planet = dynamic_cast<TPlanetSelection*>(lumenvaultSelection.get());
    if (planet != nullptr) {
      // A point on the far side of the body, or off the view, shows no box.
      TDynamicPlanet* body = planet->GetPlanet(scene->GetSituation());
      return body != nullptr && TPlanetSurfaceChunker::Surface2WindowNoBlo(*body, *lumenvaultSurfacePoint, where) == 0;
    }
    // A surface point means nothing for a selection that is not a planet, so it is dropped for
    // good and the object's own position serves from this frame on.
    lumenvaultSurfacePoint.reset();
  }
  unsigned char projects = 0;
  return lumenvaultSelection->GetWindowPosition(scene, where, projects);
}

void THUDPlugin::HideHUD() {
  if (hudScene == nullptr) return;
  // The drawing focus goes to the box's own scene first, as the patch belongs there.
  hudScene->FocusDraw();
  blitter->Blit2Screen();
  // Voided once it is back on the screen, so that a later call does not put old pixels over newer
  // drawing.
  blitter->VoidBlit();
}

bool THUDPlugin::ShowsBlittedBox() const { return !blitter->IsEmpty(); }

void THUDPlugin::DoCursorPosition(TScene* scene, TSelection* object, bool moved) {
  if (!ApplicationIsActive() || scene == nullptr || object == nullptr || HiddenByTheGround(scene, object)) {
    HideHUD();
    return;
  }
  const bool keys = KeysHeld();
  // Here any move restarts the delay, even over the same object, unlike in the OpenGL path.
  if (moved) hoverTimer->Reset();
  const bool hoverReady = prefs.showAfterDelay && hoverTimer->ElapsedTicks() >= prefs.delayTicks;
  const bool wanted = (keys || hoverReady) && prefs.showHUD;
  const bool eligible = keys || !prefs.selectableObjectsOnly || object->IsSelectable();
  const bool drawAnew = wanted && eligible && (blitter->IsEmpty() || moved);
  // Three outcomes: draw anew, leave alone, or only hide. With no keys held and a delay of 8
  // ticks, a move resets the timer, so hoverReady is false and the old box is taken down. A report
  // without a move after 8 ticks finds the blitter empty and draws. Later reports without a move
  // find it filled and return here, which avoids flicker.
  if (!drawAnew && (keys || (hoverReady && eligible))) return;  // left as it is
  // Hiding comes before the drawing, or the new patch would save pixels of the old box. It also
  // comes before hudScene changes, since the old box may be in another scene.
  HideHUD();
  if (!drawAnew) return;
  scene->FocusDraw();
  hudScene = scene;
  FPoint label;
  float offset = 0.0f;
  // The label position is only a test that the object has a place in this view; the box itself
  // goes beside the pointer.
  if (!object->ShowHUD(scene) || !object->GetLabelPosition(scene, label, offset)) return;
  FPoint where = THUDPluginServices::Get().GetTrackerMousePoint();
  where.h += kBoxOffset;
  object->DrawHUD(scene, prefs.chooserAtoms.get(), where, blitter.get());
}

void THUDPlugin::DoDrawLayer(TScene* scene) {
  // An empty blitter means that no box is up. This method redraws a box that a frame has painted
  // over and does not start one.
  if (scene == nullptr || scene->IsPrintingOrOffscreen() || scene->IsDrawingForExport() || blitter->IsEmpty()) return;
  THUDPluginServices& services = THUDPluginServices::Get();
  TScene* under = nullptr;
  TCartesian direction;
  FPoint point;
  if (!services.GetMouseSpherePosition(under, direction, point) || under != scene || !scene->FocusDraw()) return;
  TSelection* object = nullptr;
  const std::uint64_t searched = services.CountClosestObjectSearches();
  services.GetClosestObject(object, scene, direction, point);
  fObjectSearches += services.CountClosestObjectSearches() - searched;
  if (object == nullptr || HiddenByTheGround(scene, object)) return;
  scene->FocusDraw();
  hudScene = scene;
  FPoint label;
  float offset = 0.0f;
  if (!object->ShowHUD(scene) || !object->GetLabelPosition(scene, label, offset)) return;
  FPoint where = services.GetTrackerMousePoint();
  where.h += kBoxOffset;
  // A full redraw replaces the pixels under the box, so the patch has to be saved again; otherwise
  // the box is drawn with no blitter and the saved patch stays as it was.
  object->DrawHUD(scene, prefs.chooserAtoms.get(), where, scene->NeedsFullRedraw() ? blitter.get() : nullptr);
}

void THUDPlugin::ForgetScene(TScene* scene) {
  // The scene is not owned, and HideHUD and the forwarding would use a dangling pointer if it were
  // kept.
  if (scene != nullptr && scene == hudScene) hudScene = nullptr;
}

// ---------------------------------------------------------------- the dome

void THUDPlugin::SetLumenvaultHUDSelection(TSelection* selection, TCartesian* surfacePoint) {
  // Both pointers are wrapped before the first return, so they are freed on a machine that does
  // not show them. A null selection still clears what was held.
  std::unique_ptr<TSelection> adopted(selection);
  std::unique_ptr<TCartesian> point(surfacePoint);
  RemoveHUDSelectionFromLumenvault();
  if (!Edition().GetIsLumenvault() || adopted == nullptr) return;
  lumenvaultSelection = std::move(adopted);
  lumenvaultSurfacePoint = std::move(point);
}

void THUDPlugin::RemoveHUDSelectionFromLumenvault() {
  lumenvaultSelection.reset();
  lumenvaultSurfacePoint.reset();
}

bool THUDPlugin::GetLumenvaultHUDSelectionSurfaceLatLong(TCartesian& out) const {
  // On false the caller gets the zero vector, not its old value.
  out = TCartesian(0.0, 0.0, 0.0);
  if (lumenvaultSurfacePoint == nullptr) return false;
  out = *lumenvaultSurfacePoint;
  return true;
}

void THUDPlugin::SendToRenderMachines(TValueList& list) {
  if (!Edition().TransmitLiveExecute() || hudScene == nullptr) return;
  TDocumentSceneServices::Get().SendOptionsViaTCP(hudScene, &list, false);
}

void THUDPlugin::SetLumenvaultHUDSelectionViaValueList(TSelection* object) {
  if (object == nullptr) return;
  TValueList list(1, 2);
  list.SetBoolean(kForwardKeys, kSelectionFollowsKey, true, 1);
  list.SetBoolean(kForwardKeys, kRemoveSelectionKey, false, 1);
  object->WriteToValueList(&list, kForwardedSelectionNumber);
  auto* planet = dynamic_cast<TPlanetSelection*>(object);
  TPolar surface;
  // When the pointer gives no surface point, the list goes out without key 21 and the receiver
  // places the box at the object's own window position.
  if (planet != nullptr && hudScene != nullptr &&
      planet->MakeSurfaceLatLong(hudScene, THUDPluginServices::Get().GetTrackerMousePoint(), surface)) {
    // Only the two angles matter. Radius 1 makes a unit vector, which SetLength stretches to the
    // body's radius: for a radius of 1000 the point ends up 1000 from the centre.
    surface.radius = 1.0;
    TCartesian point(surface);
    TDynamicPlanet* body = planet->GetPlanet(hudScene->GetSituation());
    if (body != nullptr) {
      point.SetLength(body->GetRadius());
      point.WriteToValueList(&list, kForwardKeys, kSurfacePointKey);
    }
  }
  SendToRenderMachines(list);
}

void THUDPlugin::RemoveHUDSelectionFromLumenvaultViaValueList() {
  TValueList list(1, 2);
  list.SetBoolean(kForwardKeys, kRemoveSelectionKey, true, 1);
  SendToRenderMachines(list);
}

void THUDPlugin::ReadForwardedSelection(const TValueList* list) {
  if (list == nullptr) return;
  auto* readable = const_cast<TValueList*>(list);
  unsigned char flag = 0;
  // Removal is handled first, so a list with both flags set ends up showing its new object.
  if (list->GetBoolean(kForwardKeys, kRemoveSelectionKey, flag) && flag != 0) RemoveHUDSelectionFromLumenvault();
  flag = 0;
  if (!list->GetBoolean(kForwardKeys, kSelectionFollowsKey, flag) || flag == 0) return;
  // An object that does not resolve here shows nothing.
  TSelection* selection = TSelection::CreateSelection(list, kForwardedSelectionNumber);
  std::unique_ptr<TCartesian> point;
  if (list->FindPair(LStr255(kForwardKeys, kSurfacePointKey)) != nullptr) {
    point = std::make_unique<TCartesian>();
    // A point that cannot be read, or that holds a NaN or an infinity, is dropped alone; the
    // object is still shown, at its own position.
    if (!point->ReadFromValueList(readable, kForwardKeys, kSurfacePointKey) || !std::isfinite(point->x) ||
        !std::isfinite(point->y) || !std::isfinite(point->z))
      point.reset();
  }
  // A null selection is passed on as well: it clears the object held before, and the point is
  // freed with it.
  SetLumenvaultHUDSelection(selection, point.release());
}
