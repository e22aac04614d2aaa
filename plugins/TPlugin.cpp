/*
 * Connects one plug-in to the host by turning events and selections into records, passing them to
 * DoOperation and acting on what comes back. InitializePlugin has to run first, because the
 * answers it leaves in fInit decide the roles, the window and the idling. Events then go through
 * PassEventMessage, whose record can bring back a request; DoEventMessageRequest applies that to
 * the scene by moving the observer, turning the view, unlocking or redrawing. The role pointers
 * are static, so one plug-in's claim shuts out the others until its destructor gives the role
 * back.
 */
#include "plugins/TPlugin.h"

#include <cstring>

#include "foundation/geometry/MathUtilities.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "selection/TSpotSelection.h"
#include "platform/EventLoop.h"
#include "plugins/TPluginReferences.h"
#include "plugins/TPluginWindow.h"
#include "plugins/UPlugins.h"
#include "platform/LException.h"
#include "scene/TScene.h"

TPlugin* TPlugin::sTelescopeController = nullptr;
TPlugin* TPlugin::sImagingPlugin = nullptr;
TPlugin* TPlugin::sFocuserPlugin = nullptr;
int TPlugin::sCanHandleExternalEvents = 0;

namespace {

constexpr double kIdleInterval = 0.1;  // seconds
constexpr ExceptionCode kRoleTaken = 9993;

// A plug-in may ask again for a role it already holds. When another one holds it, the throw comes
// before the assignment, so the first holder keeps the role.
void TakeRole(TPlugin*& holder, TPlugin* plugin) {
  if (holder != nullptr && holder != plugin) Throw_(kRoleTaken);
  holder = plugin;
}

CVEventRecord ToPluginEvent(const EventRecord& event) {
  CVEventRecord out{};
  out.what = event.what;
  out.message = event.message;
  out.when = event.when;
  out.whereV = event.where.v;
  out.whereH = event.where.h;
  out.modifiers = event.modifiers;
  return out;
}

}  // namespace

TPlugin::TPlugin() : LPeriodical(true) {}

TPlugin::~TPlugin() {
  // A role's holder that goes leaves the role free rather than pointing at nothing.
  for (TPlugin** holder : {&sTelescopeController, &sImagingPlugin, &sFocuserPlugin})
    if (*holder == this) *holder = nullptr;
  // Does nothing when a subclass has already closed the window.
  DeleteWindow();
}

void TPlugin::DeleteWindow() {
  if (fWindow == nullptr) return;
  TPluginWindow* window = fWindow;
  // Cleared before the delete, so a WindowDeleted call arriving while the window is going finds no
  // match and returns.
  fWindow = nullptr;
  PluginReferences().Forget(window);
  delete window;
}

// Leaves the deletion to the caller, and ignores a window that is not this plug-in's.
void TPlugin::WindowDeleted(TPluginWindow* window) {
  if (window == nullptr || window != fWindow) return;
  PluginReferences().Forget(window);
  fWindow = nullptr;
}

// A throw can come after some roles were taken: if the telescope role is granted and the imaging
// role refused, the first stays held until the destructor frees it.
void TPlugin::InitializePlugin(std::int16_t number) {
  fNumber = number;
  std::memset(&fInit, 0, sizeof fInit);
  fInit.version = kCVHostVersion;
  // Set beforehand, so a plug-in that leaves the field alone passes and only one that clears it
  // fails.
  fInit.ok = 1;
  fInit.windowResourceID = kCVDefaultWindowTemplate;
  DoOperation(kCVInitializeOp, &fInit);
  if (fInit.ok == 0) Throw_('asrt');
  // Mended before the window is made, so TPluginWindow::Make and GetInitialization both see the
  // current template.
  if (fInit.windowResourceID == kCVOldDefaultWindowTemplate) fInit.windowResourceID = kCVDefaultWindowTemplate;
  // Plug-ins of interface version 2 and below set the telescope byte for other reasons.
  if (fInit.version > 2 && fInit.telescope != 0) TakeRole(sTelescopeController, this);
  if (fInit.imaging != 0) TakeRole(sImagingPlugin, this);
  if (fInit.focuser != 0) TakeRole(sFocuserPlugin, this);
  if (fInit.wantsWindow != 0) {
    fWindow = TPluginWindow::Make(this, fInit);
    if (fWindow != nullptr) {
      // The record is a local variable, so the plug-in has to copy the reference out during the
      // call if it wants to keep it.
      CVRef window = PluginReferences().Reference(fWindow, TPluginReferences::kWindow);
      DoOperation(kCVWindowMadeOp, &window);
    }
  }
  // Comes last, so idling starts only after the plug-in has been told of its window.
  if (fInit.wantsIdle != 0) StartIdling(kIdleInterval);
}

void TPlugin::ObeyWindowMenuCommand() {
  if (fWindow == nullptr) return;
  // Shown again in front of the others, where it was.
  if (fWindow->IsVisible()) fWindow->Hide();
  else fWindow->Select();
}

// The plug-in gets null when there is no situation, no selected object or no scene. Otherwise the
// record lives on the stack and is valid only during the call.
void TPlugin::OpNewSelection(TSituation* situation, TScene* scene) {
  TSelection* selected = situation != nullptr ? situation->GetSelected() : nullptr;
  if (selected == nullptr || scene == nullptr) {
    DoOperation(kCVNewSelectionOp, nullptr);
    return;
  }
  PSelection record;
  UPlugins::Selection2PSelection(selected, &record, scene);
  DoOperation(kCVNewSelectionOp, &record);
}

void TPlugin::SpendTime(const EventRecord& event) {
  // A count rather than a flag: should one idle call run inside another, it goes 1, 2, 1, and the
  // inner exit does not end the outer one's state.
  ++sCanHandleExternalEvents;
  PassEventMessage(kCVIdleOp, ToPluginEvent(event), TScene::GetActiveScene());
  --sCanHandleExternalEvents;
}

std::int32_t TPlugin::PassEventMessage(std::int32_t operation, const CVEventRecord& event, TScene* scene) {
  // The plug-in gets a pointer it can write through, so it is given a copy and the caller's event
  // stays unchanged.
  CVEventRecord copy = event;
  PEventMessage message{};
  message.event = &copy;
  message.document = UPlugins::DocumentReference(scene);
  DoOperation(operation, &message);
  // An idle request to look at a place (a telescope's position) moves only a view that
  // follows the telescope.
  if (operation == kCVIdleOp && message.request == kCVRequestLookAtEquator &&
      (scene == nullptr || !scene->GetFollowsTelescope()))
    return message.request;
  if (message.request != kCVRequestNone) DoEventMessageRequest(scene, message.request, message.requestArgument);
  return message.request;
}

namespace {

constexpr SInt16 kLocationUndoStrings = 11000, kLocationUndoItem = 68;

// Moves the scene's observer to the place on the Earth, as one undoable step.
void MoveObserver(TScene* scene, const PLocation& where) {
  TSituation* situation = scene->GetSituation();
  if (situation == nullptr) return;
  auto* place = new TPlanetLocation(kEarthID);
  place->SetLatitude(where.latitude, false, false);
  place->SetLongitude(where.longitude, false, false, false);
  place->SetElevation(where.elevation, false);
  place->SetTimeZoneSeconds(where.timeZoneSeconds);
  place->SetCustomLocationName(LStr255(where.name));
  situation->SetLocationViaValueList(place, false, false, nullptr, false, true, kLocationUndoStrings, kLocationUndoItem);
}

// Centres the view on a direction and locks it there: the horizon system's own longitude
// and altitude, or right ascension and declination of date (locked in J2000).
void LookAt(TScene* scene, const PLookAt& look, bool equatorial) {
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return;
  scene->SetLocked(nullptr, kZoomStateKeep, false, false);
  TCartesian direction(TPolar(look.longitude, look.latitude, 1.0));
  CoordinateSystemEnum system = kLocalCoordinates;
  // The conversion works in place and in two steps, from the equator of date to the gaze frame and
  // from there to J2000. A horizon direction skips both and stays in local coordinates.
  if (equatorial) {
    projector->CoordSphere2GazeSphereFloat(kJNowCoordinates, direction);
    projector->GazeSphere2CoordSphereFloat(kJ2000Coordinates, direction);
    system = kJ2000Coordinates;
  }
  // The field of view is converted from radians to degrees, so 0.5 becomes about 28.6. Without a
  // zoom request, -1 goes along with kZoomStateKeep below.
  const double extent = look.zoom != 0 ? look.fieldOfView * kDegreesPerRadian : -1.0;
  // The plug-in's own choice wins when it says it has one; otherwise the application's setting
  // decides, and with no application object there is no animation.
  const bool animate = look.useOwnAnimate != 0 ? look.animate != 0
                                               : gXApplication != nullptr && gXApplication->fAnimateLocationChanges != 0;
  scene->SetLocked(new TSpotSelection(TPolar(direction), system, extent, extent),
                   look.zoom != 0 ? kZoomStateZoom : kZoomStateKeep, animate ? 1 : 0, false);
}

}  // namespace

// The request code alone decides which record the argument is cast to, so the plug-in has to pair
// a PLocation or a PLookAt with the right code. A null argument turns those requests into nothing.
void TPlugin::DoEventMessageRequest(TScene* scene, std::int32_t request, void* argument) {
  if (scene == nullptr) return;
  switch (request) {
    case kCVRequestSetLocation:
      if (argument != nullptr) MoveObserver(scene, *static_cast<const PLocation*>(argument));
      break;
    case kCVRequestLookAtHorizon:
    case kCVRequestLookAtEquator:
      if (argument != nullptr)
        LookAt(scene, *static_cast<const PLookAt*>(argument), request == kCVRequestLookAtEquator);
      break;
    case kCVRequestUnlock:
      scene->SetLocked(nullptr, kZoomStateKeep, false, false);
      break;
    case kCVRequestRedraw:
      scene->RefreshInvalidate();
      break;
    default:  // requests the host does not know are ignored
      break;
  }
}
