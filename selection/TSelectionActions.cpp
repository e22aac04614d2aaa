// The actions that menus and panels offer for any object (centre, lock, magnify, add an
// image or an indicator around it), the field of view that suits it when the view zooms
// onto it, and where it stands in the sky window. The sky view carries the locks, undo and
// animation out (TSelectionSceneHost).

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TProjector.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"
#include "selection/TSelectionSceneHost.h"

namespace {

// Texts of the sky view's undo list (11000).
constexpr short kCentreUndo = 50;
// These two indexes, like kCentreUndo, choose the undo text that goes with the lock request.
constexpr short kCentreAndLockUndo = 8;
constexpr short kMagnifyUndo = 6;
// The faintest field the magnitude rule gives: 0.1 degree, in radians.
constexpr double kSmallestField = 0.0017453292519943294;
// Magnitude 15 and fainter zoom to the smallest field.
constexpr double kFaintestMagnitude = 15.0;

}  // namespace

// Takes the same LockSelectionUndoable route as the two actions below, but passes 0 as the seventh
// argument, where they pass 1, and does not mark the spaceship orientation for a reset. The Option
// key is read at the moment of the call.
void TSelection::DoCentre(TScene* scene, unsigned char flag) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  host.LockSelectionUndoable(scene, this, kCentreUndo, kZoomStateKeep, flag, host.IsOptionKeyDown() ? 1 : 0, 0, 1);
}

void TSelection::DoCentreAndLock(TScene* scene, unsigned char flag) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  // The reset is marked before the lock is requested, here and in DoMagnify.
  host.MarkSpaceshipOrientationReset(scene);
  host.LockSelectionUndoable(scene, this, kCentreAndLockUndo, kZoomStateKeep, flag, host.IsOptionKeyDown() ? 1 : 0,
                             1, 1);
}

// Differs from DoCentreAndLock in its undo text, in asking for kZoomStateZoom instead of keeping
// the zoom, and in passing 0 where the others pass the Option key's state.
void TSelection::DoMagnify(TScene* scene, unsigned char flag) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  host.MarkSpaceshipOrientationReset(scene);
  host.LockSelectionUndoable(scene, this, kMagnifyUndo, kZoomStateZoom, flag, 0, 1, 1);
}

bool TSelection::FindAddImageStatus(TSituation*) {
  // With no current edition the answer is false, and the null test must come first because the
  // later terms use the pointer.
  const TProduct* edition = TProduct::GetProduct(true);
  return edition != nullptr && edition->HasCobaltFeatures() && TSelectionSceneHost::Get().HasCustomImagesHandler() &&
         fAllowsAddImage != 0;
}

void TSelection::DoAddImage(TScene* scene) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  // The menu command reaches this without asking FindAddImageStatus again, so the handler is
  // tested here as well.
  if (host.HasCustomImagesHandler()) host.DoAddImageDialog(scene, this);
}

void TSelection::DoAddNewIndicator(TScene* scene, long command) {
  // Only the eight indicator commands, 1052 to 1059, are accepted; their number goes on to the
  // host unchanged.
  if (command < 1052 || command > 1059) return;
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TCartesian centre;
  if (!GetCentreFloat(host.GetSituation(scene), centre)) return;
  host.AddNewIndicator(scene, command, centre);
}

// The enclosures plug-in counts every live record under the object's key.
long TSelection::GetNumberOfLogEntries(TSituation* situation) {
  return TSelectionSkyServices::sNumberOfLogEntries != nullptr ? TSelectionSkyServices::sNumberOfLogEntries(situation, this)
                                                               : 0;
}

void TSelection::GetWideOpenFieldOfView(TScene* scene, double& width, double& height) {
  // Both sizes are set before any early return, so a caller without a scene or projector still
  // gets 1 radian each way.
  width = 1.0;
  height = 1.0;
  if (scene == nullptr) return;
  TProjector* projector = TSelectionSceneHost::Get().GetProjector(scene);
  if (projector == nullptr) return;
  double currentWidth = 1.0, currentHeight = 1.0;
  projector->GetFieldOfView(currentWidth, currentHeight, true);
  // The standard field starts as the current one, so the comparison below has a usable value
  // whatever GetStandardFOV writes. Each axis is then widened on its own: a current width of 0.5
  // against a standard of 1.0 gives 1.0, while 1.8 stays 1.8.
  double standardWidth = currentWidth, standardHeight = currentHeight;
  projector->GetStandardFOV(standardWidth, standardHeight);
  width = std::max(currentWidth, standardWidth);
  height = std::max(currentHeight, standardHeight);
}

void TSelection::GetBestFOVByMagnitude(TScene* scene, double magnitude, double& width, double& height) {
  width = 1.0;
  height = 1.0;
  if (scene == nullptr) return;
  GetWideOpenFieldOfView(scene, width, height);
  // Objects brighter than magnitude 0 keep the wide open field; a negative value would also make
  // the square root below undefined.
  if (magnitude < 0.0) return;
  // The field is the square of 1 - sqrt(magnitude / 15), in radians. Magnitude 0 gives 1,
  // magnitude 3.75 gives (1 - 0.5) squared = 0.25, and magnitude 15 gives 0, which is raised to
  // the smallest field.
  const double f = 1.0 - std::sqrt(magnitude / kFaintestMagnitude);
  // Beyond magnitude 15 f is negative and its square would grow again: magnitude 60 gives f = -1
  // and would open a whole radian. The sign is therefore tested before squaring.
  const double field = f < 0.0 ? kSmallestField : std::max(f * f, kSmallestField);
  width = height = field;
}

void TSelection::GetBestFieldOfView(TScene* scene, double& width, double& height) const {
  const double magnitude = GetMagnitude(TSelectionSceneHost::Get().GetSituation(scene));
  // kNoMagnitude is a marker and not a brightness, so it must be caught before it reaches the
  // formula.
  if (magnitude == kNoMagnitude) {
    GetWideOpenFieldOfView(scene, width, height);
    return;
  }
  GetBestFOVByMagnitude(scene, magnitude, width, height);
}

bool TSelection::GetWindowLocation(TScene* scene, FPoint& where) const {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  TProjector* projector = host.GetProjector(scene);
  TCartesian direction;
  if (projector == nullptr || !GetCentreFloat(situation, direction)) return false;
  if (!projector->CoordSphere2Window(kJ2000Coordinates, direction, where)) return false;
  const double size = const_cast<TSelection*>(this)->GetAngularSize(situation);
  // An object without an angular size is treated as a point, which leaves the window's extent
  // ungrown.
  const double radius = size == kNoAngularSize ? 0.0 : size * 0.5;
  const double pixels = projector->AngleToPixelRadius(kJ2000Coordinates, &direction, radius);
  // Anything of a disc twice the object's radius may still reach into the window.
  FRect extent;
  host.GetFExtent(scene, extent);
  // A negative inset enlarges the rectangle. A radius of 10 pixels gives -20, so an extent from 0
  // to 800 is tested as -20 to 820.
  const auto grow = static_cast<float>(-2.0 * pixels);
  extent.Inset(FPoint(grow, grow));
  return extent.top <= where.v && where.v < extent.bottom && extent.left <= where.h && where.h < extent.right;
}

// Tests the object's centre against the plain window, without the allowance for size that
// GetWindowLocation makes. When the result is false, projects tells the two cases apart: 1 means
// that the centre projects but lies outside the window, 0 that there is no position to use.
bool TSelection::GetWindowPosition(TScene* scene, FPoint& where, unsigned char& projects) const {
  projects = 0;
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  TProjector* projector = host.GetProjector(scene);
  TCartesian direction;
  if (projector == nullptr || !GetCentreFloat(situation, direction)) return false;
  projects = projector->CoordSphere2Window(kJ2000Coordinates, direction, where) ? 1 : 0;
  if (projects == 0) return false;
  FRect extent;
  host.GetFExtent(scene, extent);
  // The top and left edges count as inside, the bottom and right edges as outside.
  return extent.top <= where.v && where.v < extent.bottom && extent.left <= where.h && where.h < extent.right;
}
