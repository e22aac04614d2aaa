/*
 * Moves the observer of a scene's situation up or down and records the result as one undoable
 * change. During a press, PreTrack notes the starting elevation, ChangeSceneParameters changes the
 * location directly, and PostTrack hands start and result to SetElevationViaValueList. The wheel
 * goes through the same two halves, step and record, once per unit of movement. The static methods
 * take the scene and limits as arguments, so they work without an icon.
 */
#include "panels/toolbar/TElevationIcon.h"

#include <algorithm>
#include <memory>

#include "document/TSituation.h"
#include "document/TValueListAction.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "location/TSpaceShipLocation.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"

namespace {

// The situation tells its listeners that the observer's place is about to be recorded.
constexpr SInt32 msg_ElevationCommitting = 11104;
// Undo and redo texts: string lists 11000 (redo) and 11001 (undo).
constexpr SInt16 kElevationUndoStrings = 11000;
constexpr SInt16 kElevationUndoItem = 5;
constexpr SInt16 kLocationChangeItem = 68;
constexpr UInt16 kVerticalWheel = 1;

// Null at any link of the chain from scene to situation to location gives null, so callers test
// the result alone.
TLocation* LocationOf(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  return situation != nullptr ? situation->GetLocation() : nullptr;
}

// A change list of the elevation alone. The location's kind goes with it, so that the
// situation reads the list as a change of its present location (with or without a
// document) and not as a new one.
TValueList* ElevationList(double metres, const LStr255& kind) {
  auto* list = new TValueList(1, 2);
  // An empty kind is left out of the list rather than written as an empty text.
  if (kind.Length() > 0) list->Set(kLocationKeyStrings, kKeyLocationKind, kind, 0);
  list->SetDouble(kLocationKeyStrings, kKeyElevation, metres, 1, 18, 0);
  return list;
}

// The kind is obtained by having the location write itself into a temporary list and reading that
// one key back.
LStr255 KindOf(TLocation* location) {
  TValueList written(1, 2);
  location->WriteToValueList(&written);
  LStr255 kind;
  written.Get(kLocationKeyStrings, kKeyLocationKind, kind);
  return kind;
}

}  // namespace

// User constant 1 makes the icon rise; any other value makes it descend. The lower limit stays 0 m
// until SetElevationLimits is called.
TElevationIcon::TElevationIcon(LStream* stream) : TScenePushButton(stream) {
  fUp = GetUserCon() == 1;
  fMaxElevation = TProduct::GetProduct(true)->GetMaxElevation();
}

TElevationIcon::TElevationIcon(const SPaneInfo& paneInfo, MessageT valueMessage, const LStr255& overlayName)
    : TScenePushButton(paneInfo, valueMessage, overlayName) {
  fUp = GetUserCon() == 1;
  fMaxElevation = TProduct::GetProduct(true)->GetMaxElevation();
}

TElevationIcon::~TElevationIcon() = default;

void TElevationIcon::RegisterClass() { URegistrar::RegisterClass<TElevationIcon>(kClassID); }

void TElevationIcon::PreTrack() {
  // Without a location the earlier value stays, which does no harm: PostTrack then finds no
  // location either and records nothing.
  if (TLocation* location = LocationOf(fScene)) fStartElevation = location->GetElevation();
}

void TElevationIcon::ChangeSceneParameters() { StepElevation(fScene, fUp, fMinElevation, fMaxElevation); }

// However many steps the press made, they become one undo action, because the elevation from
// before the first step is passed.
void TElevationIcon::PostTrack() { SetElevationViaValueList(fScene, fStartElevation); }

void TElevationIcon::UpdateOtherInfo() {}

// False leaves the event to others: a different axis or no movement. A disabled icon or one
// without a scene still consumes the wheel. A delta of -3 makes three descending steps, each with
// its own undo action.
bool TElevationIcon::ScrollWheelMovedSelf(Point, UInt32, UInt16 axis, SInt32 delta) {
  if (axis != kVerticalWheel || delta == 0) return false;
  if (fScene == nullptr || !IsEnabled()) return true;
  for (SInt32 step = delta < 0 ? -delta : delta; step > 0; --step)
    StepElevationViaValueList(fScene, delta > 0, fMinElevation, fMaxElevation);
  return true;
}

void TElevationIcon::StepElevation(TScene* scene, bool up, double minimum, double maximum) {
  TLocation* location = LocationOf(scene);
  if (location == nullptr || dynamic_cast<TSpaceShipLocation*>(location) != nullptr) return;
  TLocationScene* view = scene->AsLocationScene();
  // The step is added in both directions, so descending relies on GetElevationStep giving a
  // negative value when up is false.
  double elevation = location->GetElevation() + location->GetElevationStep(view, up);
  // With limits 0 and 100, a result of 120 becomes 100 and one of -5 becomes 0. The minimum is
  // applied last and wins if the limits ever cross.
  elevation = std::max(std::min(elevation, maximum), minimum);
  // Comes after the caller's limits, so the location's own rule has the last word before the
  // elevation is set.
  location->ConstrainElevation(elevation);
  location->SetElevationWithHorizonPinning(elevation, view);
}

void TElevationIcon::SetElevationViaValueList(TScene* scene, double oldElevation) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (location == nullptr) return;
  situation->BroadcastMessage(TMessage(msg_ElevationCommitting));
  // Read after the broadcast, so a change made by a listener is part of the recorded elevation.
  const double newElevation = location->GetElevation();
  // The situation is given a copy, not the object it already holds.
  TLocation* clone = location->Clone();
  TProjector* projector = scene->GetProjector();
  TLocalizer* localizer = situation->GetLocalizer();
  // The location goes in as already there (no flight to it) and is not a recent place.
  if (!scene->IsLocked() && projector != nullptr && localizer != nullptr) {
    // A spot where the view looks now keeps it looking there once the place is replaced.
    TCartesian gaze;
    projector->GetGazeVectorRaw(gaze);
    // The spot is owned here and lent to the call below; it is destroyed at the end of this block.
    auto spot = std::make_unique<TSpotSelection>(TPolar(gaze), localizer->GetCoordinateSystemOfOrientation(), -1.0,
                                                 -1.0);
    spot->SetSelectable(true);
    situation->SetLocationViaValueList(clone, false, false, spot.get(), true, false, kElevationUndoStrings,
                                       kLocationChangeItem);
  } else {
    situation->SetLocationViaValueList(clone, false, false, nullptr, false, false, kElevationUndoStrings, kLocationChangeItem);
  }
  // Undo and redo move between the two elevations only.
  const LStr255 kind = KindOf(location);
  // The old elevation goes first and the new one second: after a climb from 100 m to 250 m the
  // lists hold 100 and 250. The texts are item 5 of lists 11000 and 11000 + 1 = 11001.
  situation->PostAction(new TValueListAction(ElevationList(oldElevation, kind), ElevationList(newElevation, kind), situation,
                                             LStr255(kElevationUndoStrings, kElevationUndoItem),
                                             LStr255(SInt16(kElevationUndoStrings + 1), kElevationUndoItem), true));
}

void TElevationIcon::StepElevationViaValueList(TScene* scene, bool up, double minimum, double maximum) {
  TLocation* location = LocationOf(scene);
  if (location == nullptr) return;
  // Must be read before the step, which overwrites the location's elevation.
  const double before = location->GetElevation();
  StepElevation(scene, up, minimum, maximum);
  SetElevationViaValueList(scene, before);
}
