// Input on the sky view: clicks with the current tool, the arrow's click, press-and-hold
// and drag, the scene's keys, Escape and the space bar, and the joystick (the right click
// and its contextual menu: TSceneContextualMenu.cpp).
// The drags themselves are the trackers (TGrabberCmd, TZoomCmd); tools that are not built
// yet are reached through the stand-ins.

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "location/TSpaceShipLocation.h"
#include "document/TSituation.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "layers/TLayer.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TAngularSeparation.h"
#include "scene/TGrabberCmd.h"
#include "scene/TLocScrollerCmd.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "scene/TSceneInfoPanel.h"
#include "scene/TSceneKeys.h"
#include "scene/TSceneViewServices.h"
#include "scene/TSceneToolServices.h"
#include "scene/TVRTracker.h"
#include "scene/TZoomCmd.h"
#include "selection/TSelection.h"

namespace {

constexpr UInt32 kDoubleClickTicks = 30;       // the double-click time, ticks of 1/60 s
constexpr int kCloseDistance = 2;              // pixels either way: the mouse has not moved
constexpr double kMouseReadSeconds = 0.005;    // between readings of a held mouse
constexpr UInt32 kSeparationDelayTicks = 6;    // a longer arrow drag measures a separation
constexpr double kPanFraction = 0.0125;  // of the field of view: a joystick poll
constexpr float kJoystickShiftPixels = 20.0f;    // per unit of axis position
constexpr double kConstellationDropField = 1.0471975511965976;  // 60 degrees, radians
constexpr double kJoystickNeutralFraction = 0.2;  // of each axis's range

// Scene commands of the joystick (the gaze movement).
constexpr SInt32 kPanUp = 6107;
constexpr SInt32 kPanDown = 6108;
constexpr SInt32 kPanRight = 6109;
constexpr SInt32 kPanLeft = 6110;

// Ticks since an event's time; never negative (an event stamped in the tick that has just
// begun is not in the future).
UInt32 TicksSince(UInt32 when) {
  const UInt32 now = TickCount();
  return now > when ? now - when : 0;
}

bool PointsAreClose(Point a, Point b) {
  return std::abs(a.v - b.v) <= kCloseDistance && std::abs(a.h - b.h) <= kCloseDistance;
}

}  // namespace

// ---------------------------------------------------------------- clicks

void TScene::ClickSelf(const SMouseDownEvent& mouseDown) {
  SwitchTarget(this);
  if (!IsEnabled()) return;
  if (fMayBecomeActive) SwitchActiveScene(this);
  FocusDraw();
  // The plug-ins see the click first, at its point in the view; one may take it.
  if (gPlugins != nullptr) {
    EventRecord local = mouseDown.macEvent;
    local.where = mouseDown.whereLocal;
    if (gPlugins->OpSceneClick(local, this)) return;
  }
  if (fSituation != nullptr && fSituation->IsSpaceShipMode()) return;
  if (!fProjector) return;
  const FPoint press(float(mouseDown.whereLocal.v), float(mouseDown.whereLocal.h));
  const unsigned char onSphere = fProjector->WindowOnSphere(press);
  const auto tool = ToolSelectionT(TSceneToolServices::Get().GetToolForEvent(mouseDown.macEvent, this));
  HandleClickUsingTool(mouseDown, tool, onSphere);
}

void TScene::HandleClickUsingTool(const SMouseDownEvent& mouseDown, ToolSelectionT tool, unsigned char onSphere) {
  const QDPoint press(mouseDown.whereLocal.v, mouseDown.whereLocal.h);
  switch (tool) {
    case kArrowTool:
    case kConstellationTool:
      if (!onSphere) return;
      if ((mouseDown.macEvent.modifiers & controlKey) != 0) {
        RightClickSelf(mouseDown);
      } else {
        DoArrowClick(mouseDown, onSphere, tool);
      }
      return;
    case kGrabberTool: DoGrabberClick(mouseDown, onSphere); return;
    case kLocationScrollerTool: DoLocationScrollerClick(mouseDown, onSphere); return;
    case kZoomTool: DoZoomClick(mouseDown, onSphere); return;
    case kSeparationTool:
      if (onSphere) {
        TAngularSeparation separation(press, this);
        separation.TrackIt();
      }
      return;
    case kVRTrackerTool:
      if (!onSphere) return;
      if (fSituation != nullptr) fSituation->SetModified(true);
      {
        TVRTracker panning(this, press);
        panning.TrackIt();
      }
      return;
    case kFOVRotatorTool: DoFOVRotatorClick(mouseDown, onSphere); return;
    default: return;
  }
}

void TScene::DoArrowClick(const SMouseDownEvent& mouseDown, unsigned char onSphere, ToolSelectionT tool) {
  TSceneViewServices& viewServices = TSceneViewServices::Get();
  // A double click shows what is selected in the window's info panel.
  if (LPane::sClickCount > 1 && fSituation != nullptr && fSituation->GetSelected() != nullptr) {
    if (TSceneInfoPanel* panel = TSceneInfoPanel::InfoPanelOf(this)) panel->ShowInfo(fSituation->GetSelected(), true);
    return;
  }
  // The horizon edit mode takes a press on a skyline point or a picture.
  if (sHorizonClickHook != nullptr &&
      sHorizonClickHook(this, QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h)))
    return;

  // Tell a click, a press-and-hold and a drag apart.
  const Point pressGlobal = [&] {
    Point p = mouseDown.wherePort;
    PortToGlobalPoint(p);
    return p;
  }();
  const UInt32 pressTicks = mouseDown.macEvent.when;
  Point mouse = pressGlobal;
  // The mouse is read, not handled: what it does next stays in the queue for the tracker
  // or the window.
  while (MouseButtonStillDown() && TicksSince(pressTicks) <= kDoubleClickTicks && PointsAreClose(mouse, pressGlobal)) {
    WaitForMouseEvent(kMouseReadSeconds);
    mouse = ::GetGlobalMouse();
  }
  if (MouseButtonStillDown() && PointsAreClose(mouse, pressGlobal)) {
    RightClickSelf(mouseDown);
    return;
  }
  const bool drag = MouseButtonStillDown() && !PointsAreClose(::GetGlobalMouse(), pressGlobal);

  if (!drag) {
    // A click: the object under the point.
    double distance = 0.0;
    const FPoint point(float(mouseDown.whereLocal.v), float(mouseDown.whereLocal.h));
    std::unique_ptr<TSelection> object;
    if (tool == kConstellationTool) {
      // The constellation selector picks the constellation that holds the point, whatever
      // star or planet lies nearer.
      if (TLayer* constellations = fSituation != nullptr ? fSituation->FindLayer(kConstellationLayerID) : nullptr)
        object.reset(constellations->GetClosest(this, point, 0.0, 0));
    } else {
      object.reset(GetClosest(point, distance));
    }
    const bool selectable = object != nullptr && object->IsSelectable();
    const bool any = fSituation != nullptr && fSituation->AreSelections();
    const bool selected = object != nullptr && fSituation != nullptr && fSituation->IsSelected(object.get());
    const bool primary = fSituation != nullptr && fSituation->GetSelected() != nullptr;
    const bool shift = (mouseDown.macEvent.modifiers & shiftKey) != 0;
    if (object != nullptr && (!any || !selected || (!primary && shift))) {
      if (selectable) {
        viewServices.DoContextualCommand(this, object.get(), 1000, shift);
      } else if (any) {
        viewServices.DoContextualCommand(this, object.get(), 1001, shift);
      }
      return;
    }
    // A second click on the selected constellation with the selector takes it away again.
    if (tool == kConstellationTool && object != nullptr && selected && object->GetLayerID() == kConstellationLayerID &&
        fSituation != nullptr) {
      fSituation->SetSelectedViaValueList(object.get(), true, true);
      fSituation->RemoveSelection(object.get(), false);
      return;
    }
    if (!MouseButtonStillDown()) return;
  }

  // A drag.
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition->AllowAngularSeparation() && TicksSince(pressTicks) > kSeparationDelayTicks) {
    TAngularSeparation separation(QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h), this);
    separation.TrackIt();
    return;
  }
  const auto dragTool = ToolSelectionT(TSceneToolServices::Get().GetToolForEvent(mouseDown.macEvent, nullptr));
  if (dragTool != kArrowTool && dragTool != kConstellationTool) HandleClickUsingTool(mouseDown, dragTool, onSphere);
}

void TScene::DoGrabberClick(const SMouseDownEvent& mouseDown, unsigned char onSphere) {
  if (!onSphere) return;
  if (fSituation != nullptr) fSituation->SetModified(true);
  TGrabberCmd grabber(this, QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h));
  grabber.TrackIt();
}

void TScene::DoZoomClick(const SMouseDownEvent& mouseDown, unsigned char onSphere) {
  if (!onSphere || !fProjector) return;
  const unsigned char zoomOut = (mouseDown.macEvent.modifiers & optionKey) != 0;
  // At the limit in that direction a click changes nothing and marks nothing modified.
  if (zoomOut ? fProjector->IsMaximum() : fProjector->IsMinimum()) return;
  if (fSituation != nullptr) fSituation->SetModified(true);
  TZoomCmd zoom(this, QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h), zoomOut);
  zoom.TrackIt();
}

void TScene::DoLocationScrollerClick(const SMouseDownEvent& mouseDown, unsigned char onSphere) {
  if (!onSphere || fSituation == nullptr) return;
  TLocation* location = fSituation->GetLocation();
  if (location == nullptr) return;
  const UInt8 kind = location->GetLocationKind();
  if (kind != kPlanetLocationKind && kind != kStationaryLocationKind) return;
  fSituation->SetModified(true);
  {
    TLocScrollerCmd scroller(this, QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h));
    scroller.TrackIt();
  }
  // The bodies' paths were drawn for the old place.
  if (TDynamicPlanet* root = fSituation->GetRootPlanet()) root->ResetAllPaths();
}

// ---------------------------------------------------------------- keys

TScene::HorizonKeyHook TScene::sHorizonKeyHook = nullptr;
TScene::HorizonClickHook TScene::sHorizonClickHook = nullptr;

bool TScene::HandleKeyPress(const EventRecord& keyEvent) {
  if (fSituation != nullptr && fSituation->IsSpaceShipMode()) {
    // The flight keys are polled by the spaceship itself; only its display keys land here.
    const char key = char(keyEvent.message & 0xFF);
    auto* ship = dynamic_cast<TSpaceShipLocation*>(fSituation->GetLocation());
    if (ship == nullptr || !ship->HandleDashboardKey(key)) return false;
    RefreshInvalidate();
    return true;
  }
  // The horizon's editing keys come with the horizon layer. The edition decides the rest,
  // its own keys in front of the standard table.
  if (sHorizonKeyHook != nullptr && sHorizonKeyHook(this, keyEvent)) return true;
  TSceneKeys::Install();
  if (TProduct::GetProduct(true)->HandleSceneKeys(this, keyEvent)) return true;
  return LCommander::HandleKeyPress(keyEvent);
}

void TScene::EscapeKeyPressed() {
  if (fSituation != nullptr && fSituation->GetGoalLocation() != nullptr) fSituation->CancelAnimations();
}

void TScene::SpaceBarPressed() {
  const double crossFade = gXApplication != nullptr ? gXApplication->fCrossFadeDuration : 0.0;
  if (fFading) {
    FinalizeAllAnimations();
  } else {
    // The jump to the goal is cross-faded from the present frame.
    if ((!fGazeZoomGoal.IsGoalAttained(this) || (fSituation != nullptr && fSituation->GetGoalLocation() != nullptr)) &&
        crossFade > 0.01)
      CrossFadeSetup(crossFade);
    FinalizeViewAnimations();
  }
  if (fSituation != nullptr) fSituation->FinalizeAllAgents();
}

// ---------------------------------------------------------------- the joystick

bool TScene::HandleJoystickPosition() {
  if (TProduct::GetProduct(true)->GetProductChar() != 'i') return false;
  if (!fJoystick) {
    fJoystick = TLocationServices::Get().NewJoystick();
    if (fJoystick) fJoystick->Init(kJoystickNeutralFraction);
  }
  if (!fJoystick || !fJoystick->IsFound()) return true;
  const double horizontal = fJoystick->GetAxisPosition(1);
  // The device's second axis grows towards the user: pushed away, the view pans up.
  const double vertical = -fJoystick->GetAxisPosition(2);
  TSceneViewServices& viewServices = TSceneViewServices::Get();
  if ((GetCurrentKeyModifiers() & shiftKey) == 0) {
    if (vertical > 0.0) viewServices.ObeySceneCommand(this, kPanUp, kPanFraction);
    if (vertical < 0.0) viewServices.ObeySceneCommand(this, kPanDown, kPanFraction);
    if (horizontal < 0.0) viewServices.ObeySceneCommand(this, kPanLeft, kPanFraction);
    if (horizontal > 0.0) viewServices.ObeySceneCommand(this, kPanRight, kPanFraction);
    return true;
  }
  if (horizontal == 0.0 && vertical == 0.0) return true;
  SDimension16 size{};
  GetFrameSize(size);
  const FPoint centre(size.height / 2.0f, size.width / 2.0f);
  FPoint to = centre;
  if (vertical != 0.0) to.v -= kJoystickShiftPixels * float(vertical);
  if (horizontal != 0.0) to.h -= kJoystickShiftPixels * float(horizontal);
  viewServices.ShiftLocationByDrag(this, centre, to);
  return true;
}

bool TScene::AllowConstellationDrops() {
  if (!fProjector) return false;
  double width = 0.0;
  double height = 0.0;
  fProjector->GetFieldOfView(width, height, true);
  return width > kConstellationDropField || height > kConstellationDropField;
}
