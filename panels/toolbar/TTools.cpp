/*
 * Holds the chosen mouse tool and works out the one in effect for an event. GetCurrentTool turns
 * the automatic tool into a concrete one from what lies under the pointer, then lets modifier keys
 * and the edition change it; neither step alters fCurrentTool. The setters and the ring steps do
 * alter it, and broadcast the new tool after storing it, so listeners can read it back.
 */
#include "panels/toolbar/TTools.h"

#include <memory>

#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "layers/TLayer.h"
#include "layers/TMagnitudeLimitSource.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TNodeSelection.h"
#include "horizon/TPictureSelection.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "location/TLocation.h"
#include "panels/toolbar/TToolMessage.h"
#include "render/UDrawingUtils.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "selection/TSelection.h"

namespace {

constexpr double kNearObjectPixels = 2.0;
// A star under the pointer picks the arrow only when it is this much brighter than the
// dimmest star shown (magnitudes).
constexpr double kBrightEnoughMargin = 1.5;
constexpr double kLargeDiscPixels = 100.0;
constexpr double kLargeDiscPixelsDriftmark = 50.0;

TTools* sSingleInstance = nullptr;

bool PlainSpaceKeyDown() { return IsSpaceKeyDown(); }

}  // namespace

// A null pointer here counts as the space bar not being held.
bool (*TTools::sSpaceKeyDown)() = &PlainSpaceKeyDown;
bool (*TTools::sPlugInSetsCursor)(const EventRecord&, TScene*) = nullptr;

// Assigned in the body because fCurrentTool is inherited, not a member of this class.
TTools::TTools() { fCurrentTool = kGrabber; }

TTools* TTools::GetInstance() {
  if (sSingleInstance == nullptr) {
    // The pointer is set before SetCurrentTool broadcasts, so a listener that calls GetInstance
    // gets this instance and not a second one.
    sSingleInstance = new TTools();  // lives to the end of the run
    TSceneToolServices::Set(sSingleInstance);
    if (gScenePreferences.fDefaultTool != kNoTool) sSingleInstance->SetCurrentTool(gScenePreferences.fDefaultTool);
  }
  return sSingleInstance;
}

// ---------------------------------------------------------------- the tool in effect

UInt8 TTools::GetCurrentTool(const EventRecord& event, TScene* scene) {
  // The tracker bypasses the modifiers, the space bar and the edition's filter.
  if (fCurrentTool == kVRTracker) return kVRTracker;
  UInt8 candidate = fCurrentTool;
  // With no scene there is nothing to look under, so kAutomatic itself goes on to the modifier
  // step.
  if (fCurrentTool == kAutomatic && scene != nullptr) candidate = ResolveAutomaticTool(event, scene);
  return AdjustToolUsingModifiers(event, candidate);
}

// Starts from the grabber and lets later findings override earlier ones: a rotator hotspot, then a
// near object, then a large planet disc.
UInt8 TTools::ResolveAutomaticTool(const EventRecord& event, TScene* scene) {
  const Point local = TScene::GlobalToScene(scene, event.where);
  const FPoint point(float(local.v), float(local.h));
  double distance = 0.0;
  // The selection is owned here and freed on every return path.
  std::unique_ptr<TSelection> object(scene->GetClosest(point, distance));
  // While the horizon is edited, distance plays no part: a node or picture gives the arrow, and
  // anything else, including no object, the grabber.
  if (T3DHorizonDrawer::sIsEditing) {
    const bool horizonPart = dynamic_cast<TNodeSelection*>(object.get()) != nullptr ||
                             dynamic_cast<TPictureSelection*>(object.get()) != nullptr;
    return horizonPart ? kArrow : kGrabber;
  }
  TSituation* situation = scene->GetSituation();
  UInt8 candidate = kGrabber;
  if (situation != nullptr) {
    auto* indicators = dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID));
    if (indicators != nullptr && indicators->PointWithinAnyRotatorHotspot(scene, local) != nullptr)
      candidate = kFOVRotator;
  }
  if (!object) return candidate;
  // At this point the candidate is 2 or 11, so the range test keeps a rotator hotspot from being
  // overridden by an object close to the pointer.
  if (distance <= kNearObjectPixels && candidate >= 1 && candidate <= 3) {
    const OSType kind = object->GetClassID();
    if (kind == 'HipS' || kind == 'HSel') {
      TLayer* stars = situation != nullptr ? situation->FindLayer(kStarLayerID) : nullptr;
      auto* limit = stars != nullptr ? dynamic_cast<TMagnitudeLimitSource*>(stars->GetOptions()) : nullptr;
      double magnitude = 0.0;
      if (limit != nullptr && object->GetMagnitude(situation, magnitude)) {
        short viewDefault = 0, lower = 0;
        // The limit comes in hundredths of a magnitude, and smaller magnitudes are brighter. With
        // 600 the dimmest is 6.0, so a star of 4.4 gives the arrow while one of 4.5 leaves the
        // grabber. A star without a known limit or magnitude also leaves it.
        const double dimmest = limit->GetDimmest(scene, viewDefault, lower) / 100.0;
        if (magnitude < dimmest - kBrightEnoughMargin) candidate = kArrow;
      }
    } else {
      candidate = kArrow;
    }
  }
  if (auto* planetSelection = dynamic_cast<TPlanetSelection*>(object.get()); planetSelection != nullptr) {
    TDynamicPlanet* planet = planetSelection->GetPlanet(situation);
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    const PlanetID here = location != nullptr ? location->GetPlanetID() : PlanetID(0);
    const bool driftmark = TProduct::GetProduct(true)->GetIsADriftmarkProduct();
    const double threshold = driftmark ? kLargeDiscPixelsDriftmark : kLargeDiscPixels;
    // This test ignores the candidate, so a large disc replaces even the arrow or the rotator. A
    // disc of 60 pixels passes the threshold of 50 but not that of 100. The planet the observer
    // stands on is excluded.
    if (planet != nullptr && planetSelection->GetPlanetID() != here && planet->GetPixelDiameter(scene) > threshold &&
        (planet->GetStaticPlanet() == nullptr || !planet->GetStaticPlanet()->ShouldDrawAsFlatPict()))
      candidate = kLocationScroller;
  }
  return candidate;
}

// The first match wins, so combinations must be tested before the single keys they contain: with
// control tested first, control and option would never reach the constellation selector. Command
// with shift gives the zoom tool, since command is tested before shift. Shift leaves the arrow and
// the constellation selector as they are.
UInt8 TTools::AdjustToolUsingModifiers(const EventRecord& event, UInt8 tool) {
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition->GetProductChar() == 'k') return tool;
  const UInt16 m = event.modifiers;
  const bool command = (m & cmdKey) != 0, shift = (m & shiftKey) != 0;
  const bool option = (m & optionKey) != 0, control = (m & controlKey) != 0;
  UInt8 result = tool;
  if (sSpaceKeyDown != nullptr && sSpaceKeyDown())
    result = kGrabber;
  else if (command && control && option)
    result = kSeparation;
  else if (command && control)
    result = kCommandControlSelection;
  else if (command)
    result = kZoom;
  else if (control && shift)
    result = kZoom;
  else if (control && option)
    result = kConstellationSelector;
  else if (control)
    result = kArrow;
  else if (shift && option && tool != kArrow && tool != kConstellationSelector)
    result = kShiftOptionSelection;
  else if (shift && tool != kArrow && tool != kConstellationSelector)
    result = kLocationScroller;
  if (result == kSeparation && !edition->AllowAngularSeparation()) result = fCurrentTool;
  // The edition has the last word, also over a tool no key has changed.
  return UInt8(edition->FilterTools(result));
}

// ---------------------------------------------------------------- choosing

void TTools::SetCurrentTool(UInt8 tool) {
  if (tool == kNoTool) return;
  fCurrentTool = tool;
  BroadcastMessage(TToolMessage(tool));
}

// The ring runs 0, 1, 2, 10, 3, 4, 9, 5 and back to 0; it does not follow the tool numbers.
// PreviousTool must stay its exact reverse.
UInt8 TTools::NextTool(UInt8 tool) {
  switch (tool) {
    case kArrow: return kConstellationSelector;
    case kConstellationSelector: return kGrabber;
    case kGrabber: return kVRTracker;
    case kVRTracker: return kLocationScroller;
    case kLocationScroller: return kZoom;
    case kZoom: return kAutomatic;
    case kAutomatic: return kSeparation;
    case kSeparation: return kArrow;
    default: return kAutomatic;
  }
}

UInt8 TTools::PreviousTool(UInt8 tool) {
  switch (tool) {
    case kArrow: return kSeparation;
    case kConstellationSelector: return kArrow;
    case kGrabber: return kConstellationSelector;
    case kVRTracker: return kGrabber;
    case kLocationScroller: return kVRTracker;
    case kZoom: return kLocationScroller;
    case kAutomatic: return kZoom;
    default: return kAutomatic;  // 5 and the tools outside the ring
  }
}

// Accepts 0 to 7, 9 and 10. That includes 6 and 7, although the ring has no place for them.
bool TTools::IsToolAvailable(UInt8 tool) {
  // The rotator is only ever the automatic tool's answer; 8 is no tool.
  return (tool <= kAutomatic || tool == kVRTracker) && tool != kNoTool;
}

void TTools::SetCurrentToolToNext() {
  // From a tool outside the ring, such as 6, the step lands on 9. The loop ends because the ring
  // holds available tools.
  UInt8 tool = NextTool(fCurrentTool);
  while (!IsToolAvailable(tool)) tool = NextTool(tool);
  fCurrentTool = tool;
  BroadcastMessage(TToolMessage(tool));
}

void TTools::SetCurrentToolToPrevious() {
  UInt8 tool = PreviousTool(fCurrentTool);
  while (!IsToolAvailable(tool)) tool = PreviousTool(tool);
  fCurrentTool = tool;
  BroadcastMessage(TToolMessage(tool));
}

void TTools::SetCurrentToolToDefault() {
  // Assigned directly, not through SetCurrentTool, which would return without a broadcast for 8;
  // here the message goes out even when the tool is kept.
  if (gScenePreferences.fDefaultTool != kNoTool) fCurrentTool = gScenePreferences.fDefaultTool;
  BroadcastMessage(TToolMessage(fCurrentTool));
}
