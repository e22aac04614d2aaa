// The plug-in functions on a sky view, its objects and coordinates (CorvantisPlugin.h): the
// field of view, orientation and centre, conversions between coordinate systems and window
// points, finding and locking on objects, an object's place at another time, and the
// field-of-view indicators.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/TPluginReferences.h"
#include "plugins/UPlugins.h"
#include "plugins/api/CorvantisPlugin.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSpotSelection.h"
#include "time/TFlowingTime.h"

using plugin_api::DocumentOf;
using plugin_api::InIdle;
using plugin_api::SceneOf;
using plugin_api::SystemOf;

namespace {

// Used by cv_GetFOVIndicators to find the layer, which must also prove to be a TTelradLayer.
constexpr SInt32 kIndicatorLayerID = 59000;
constexpr CommandT kGoHome = 6131;

// SceneOf is handed whatever DocumentOf returns, null included. Callers can't tell a bad reference
// from a document without a scene, and most report both as kCVErrNoDocument.
TScene* SceneOfReference(std::uint32_t reference) { return SceneOf(DocumentOf(reference)); }

TCartesian VectorOf(const PCartesian& in) { return TCartesian(in.x, in.y, in.z); }

// The caller's array must have room for three numbers, in the order x, y, z.
void Store(const TCartesian& v, double* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// The direction of a system expressed in another through the view's frames.
TCartesian Convert(TProjector* projector, CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian v) {
  // Both steps overwrite v, a by-value copy: first with the gaze direction, then with the
  // direction in the target system.
  projector->CoordSphere2GazeSphereFloat(from, v);
  projector->GazeSphere2CoordSphereFloat(to, v);
  return v;
}

// A selection the plug-in names by reference, when it is still one the view holds: the
// situation's selections or the view's locked object. Anything else may be gone.
TSelection* LiveSelection(TScene* scene, CVRef reference) {
  auto* object = static_cast<TSelection*>(PluginReferences().Resolve(reference, TPluginReferences::kSelection));
  if (object == nullptr || scene == nullptr) return nullptr;
  // The locked objects are tested first, since they belong to the view and need not be in the
  // situation's list. Pointers are only compared here.
  if (object == scene->GetLockedSelection() || object == scene->GetLockedZoomSelection()) return object;
  // By identity: a stale reference is never followed.
  TSituation* situation = scene->GetSituation();
  if (situation == nullptr) return nullptr;
  const TSelectionList& selections = situation->GetSelections();
  // TSelectionList counts from 1, so the loop runs up to and including the count.
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(selections.GetCount()); ++i)
    if (selections[i] == object) return object;
  return nullptr;
}

// The object of that name in the layer, or null; the caller owns it.
TSelection* FindInLayer(const LStr255& name, TLayer* layer) {
  const auto& find = GetPluginAPIServices().findInLayer;
  // No service and no layer both look like "not found" to the caller.
  return find && layer != nullptr ? find(name, layer) : nullptr;
}

// The first searchable layer, in the situation's order, that knows the name.
TSelection* FindInAnyLayer(TSituation* situation, const LStr255& name) {
  // The order of the layers matters: when two of them know the same name, the earlier one wins and
  // the later one isn't asked.
  for (TLayer* layer : situation->GetLayers()) {
    if (!layer->SupportsSelections()) continue;
    if (TSelection* found = FindInLayer(name, layer)) return found;
  }
  return nullptr;
}

// The object's azimuth (real-world), altitude and J2000 right ascension and declination at
// the date, computed in the program's calculating situation set to the document's place.
bool PlaceAtTime(TSelection* object, TSituation* situation, double julianDate, double& azimuth, double& altitude,
                 double& rightAscension, double& declination) {
  TSituation* calculating = TSituation::GetCalculatingSituation();
  if (calculating == nullptr) return false;
  // The date has to be set after synchronizing, or the document's own time could replace it. The
  // document's clock isn't moved, but the calculating situation is shared and is left at the asked
  // date.
  calculating->SynchronizeWith(situation);
  TFlowingTime* clock = calculating->GetTime();
  if (clock == nullptr) return false;
  clock->SetJulianDate(julianDate);
  TPolar horizon, equator;
  // Both places are obtained before any output is written, so on false the caller's four values
  // are unchanged.
  if (!object->GetCentrePolar(calculating, kLocalCoordinates, horizon) ||
      !object->GetCentrePolar(calculating, kJ2000Coordinates, equator))
    return false;
  azimuth = plugin_api::FlipAzimuth(horizon.phi);
  altitude = horizon.theta;
  rightAscension = equator.phi;
  declination = equator.theta;
  return true;
}

// The result comes from malloc and belongs to the caller, who releases it with free. A text of 6
// characters takes 7 bytes, the last being the terminating zero that is added here because the
// length, not a zero, ends the source text.
char* CopyToCString(const LStr255& text) {
  auto* copy = static_cast<char*>(std::malloc(std::size_t(text.Length()) + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.ConstTextPtr(), text.Length());
  copy[text.Length()] = 0;
  return copy;
}

}  // namespace

// ---------------------------------------------------------------- the view

extern "C" std::int32_t cv_SetFieldOfView(std::uint32_t reference, double field) {
  TScene* scene = SceneOfReference(reference);
  if (scene == nullptr) return kCVErrNoDocument;
  if (!std::isfinite(field)) return kCVErrOutOfRange;
  // The view's own shape gives the vertical extent: a second extent of 0 would stand for
  // the projection's standard field and undo the width.
  SDimension16 size;
  scene->GetFrameSize(size);
  // Scales the width by the window's shape: a field of 40 in a window of 800 by 600 gives a height
  // of 30. Multiplying by the field first keeps the arithmetic in floating point; dividing the two
  // whole numbers first would give 0. A window without width gets a square field, which avoids a
  // division by zero.
  const double height = size.width > 0 ? field * size.height / size.width : field;
  scene->SetFieldOfView(field, height);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetFieldOfView(std::uint32_t reference, double* outField) {
  if (outField == nullptr) return kCVErrNullArgument;
  TScene* scene = SceneOfReference(reference);
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return kCVErrNoDocument;
  double width = 0.0, height = 0.0;
  // Both extents are fetched, but only the horizontal one is reported, matching the value that
  // cv_SetFieldOfView takes.
  projector->GetFieldOfView(width, height, false);
  *outField = width;
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetFlip(std::uint32_t reference, std::int32_t flip) {
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOfReference(reference);
  // A missing scene gives kCVErrFailed here, where the field-of-view functions answer
  // kCVErrNoDocument.
  if (scene == nullptr) return kCVErrFailed;
  // The starting value stands for every flip that isn't one of the three tested below, unknown
  // numbers included, so the call doesn't reject a flip.
  CommandT command = 5812;
  if (flip == kCVFlipHorizontal) command = 5809;
  if (flip == kCVFlipVertical) command = 5810;
  if (flip == kCVFlipBoth) command = 5811;
  scene->ProcessCommand(command, nullptr);
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetOrientation(std::uint32_t reference, std::int32_t orientation) {
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrFailed;
  TSituation* situation = document->GetSituation();
  TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
  // A document without a localizer is accepted silently: nothing changes and the call succeeds.
  if (localizer == nullptr) return kCVNoErr;
  // As with the flip, any orientation not listed below falls back to this setting instead of
  // giving an error.
  long setting = 4805;
  if (orientation == kCVOrientEquatorial) setting = 4806;
  if (orientation == kCVOrientEcliptic) setting = 4807;
  if (orientation == kCVOrientGalactic) setting = 4808;
  if (orientation == kCVOrientSupergalactic) setting = 4809;
  localizer->SetOrientation(setting);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GoHome(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrNoDocument;
  TScene* scene = SceneOf(document);
  // Here the two failures are kept apart: kCVErrNoDocument for a bad reference, kCVErrFailed for a
  // document without a scene.
  if (scene == nullptr) return kCVErrFailed;
  scene->ProcessCommand(kGoHome, nullptr);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetWindowCentreCoords(std::uint32_t reference, std::int32_t system, double* outXYZ) {
  if (outXYZ == nullptr) return kCVErrNullArgument;
  TScene* scene = SceneOfReference(reference);
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return kCVErrNoDocument;
  TCartesian gaze;
  // Fetched first as the answer for a system code that SystemOf doesn't know. A known system
  // overwrites it two lines below.
  projector->GetGazeVector(kOrientationCoordinates, gaze);
  const CoordinateSystemEnum to = SystemOf(system);
  if (to != kUnsetCoordinates) projector->GetGazeVector(to, gaze);
  Store(gaze, outXYZ);
  return kCVNoErr;
}

extern "C" std::int32_t cv_CentreWindowAtCoords(std::uint32_t reference, std::int32_t system, PCartesian direction,
                                                std::uint8_t animate, std::uint8_t zoom, double field) {
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOfReference(reference);
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return kCVErrNoDocument;
  // A field or direction that is no number would become the view's own.
  if (!std::isfinite(field) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
      !std::isfinite(direction.z))
    return kCVErrOutOfRange;
  TCartesian v = VectorOf(direction);
  const CoordinateSystemEnum from = SystemOf(system);
  // The view is centred on a J2000 direction, so a vector in any other system is converted first.
  // With an unknown system code the vector is taken as J2000 already.
  if (from != kUnsetCoordinates) v = Convert(projector, from, kJ2000Coordinates, v);
  TPolar place(v);
  // Brings the angles into their normal range before they are stored in the selection.
  place.Normalize();
  const double extent = field * kDegreesPerRadian;
  // The view locks on a bare spot in the sky, not on an object, with one extent serving as both
  // width and height. The new selection passes to the scene, which owns it from then on, so it
  // must not be deleted here.
  scene->SetLocked(new TSpotSelection(place, kJ2000Coordinates, extent, extent),
                   zoom != 0 ? kZoomStateZoom : kZoomStateKeep, animate, false);
  return kCVNoErr;
}

// ---------------------------------------------------------------- coordinates

extern "C" std::int32_t cv_XYZToWindowPoint(std::uint32_t reference, std::int32_t system, PCartesian direction,
                                            double* outHorizontal, double* outVertical, std::uint8_t* outVisible) {
  if (outHorizontal == nullptr || outVertical == nullptr || outVisible == nullptr) return kCVErrNullArgument;
  TScene* scene = SceneOfReference(reference);
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return kCVErrNoDocument;
  VPoint point;
  // The point comes back in 256ths of a window unit, so a stored 25728 is reported as 100.5. It is
  // written even when the direction isn't visible; outVisible says whether to use it.
  const bool visible = projector->CoordSphere2Window8PointFloat(SystemOf(system), VectorOf(direction), point);
  *outHorizontal = point.h / 256.0;
  *outVertical = point.v / 256.0;
  *outVisible = visible ? 1 : 0;
  return kCVNoErr;
}

extern "C" std::int32_t cv_WindowPointToXYZ(std::uint32_t reference, double horizontal, double vertical,
                                            std::int32_t system, double* outXYZ, std::uint8_t* outOnSky) {
  if (outXYZ == nullptr || outOnSky == nullptr) return kCVErrNullArgument;
  TScene* scene = SceneOfReference(reference);
  if (scene == nullptr) return kCVErrNoDocument;
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return kCVErrMissingPart;
  // FPoint takes the vertical coordinate first, the reverse of this function's argument order.
  const FPoint where(vertical, horizontal);
  const CoordinateSystemEnum to = SystemOf(system);
  TCartesian v;
  bool onSky = false;
  // An unknown system code yields the direction on the gaze sphere itself. The sky test is a
  // separate call here, because the guaranteed conversion gives a vector for points off the sky
  // too.
  if (to == kUnsetCoordinates) {
    onSky = projector->WindowOnSphere(where);
    projector->Window2GazeSphereGuaranteed(where, v);
  } else {
    onSky = projector->Window2CoordSphere(to, where, v);
    // The guaranteed conversion runs only when the exact one fails, so v is always filled. onSky
    // stays false, which lets the caller recognize the substitute.
    if (!onSky) projector->Window2CoordSphereGuaranteed(to, where, v);
  }
  Store(v, outXYZ);
  *outOnSky = onSky ? 1 : 0;
  return kCVNoErr;
}

extern "C" std::int32_t cv_SphericalToXYZ(PSpherical spherical, double* outXYZ) {
  if (outXYZ == nullptr) return kCVErrNullArgument;
  // Needs no view or document. TPolar takes longitude, latitude and radius in this order, and the
  // radius sets the length of the vector.
  Store(TCartesian(TPolar(spherical.longitude, spherical.latitude, spherical.radius)), outXYZ);
  return kCVNoErr;
}

extern "C" std::int32_t cv_XYZToSpherical(PCartesian vector, double* outSpherical) {
  if (outSpherical == nullptr) return kCVErrNullArgument;
  // The output order is longitude, latitude, radius, the one cv_SphericalToXYZ hands to TPolar.
  // The vector needn't have unit length: (0, 3, 4) gives a radius of 5.
  const TPolar polar(VectorOf(vector));
  outSpherical[0] = polar.phi;
  outSpherical[1] = polar.theta;
  outSpherical[2] = polar.radius;
  return kCVNoErr;
}

extern "C" std::int32_t cv_CoordinateConversion(std::uint32_t reference, std::int32_t fromSystem,
                                                std::int32_t toSystem, PCartesian vector, double* outXYZ) {
  if (outXYZ == nullptr) return kCVErrNullArgument;
  TCorvantisDoc* document = DocumentOf(reference);
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  // Works through the situation's localizer, not the view's projector, so a document without a
  // scene can convert as well.
  TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
  if (localizer == nullptr) return kCVErrNoDocument;
  const TCartesian in = VectorOf(vector);
  TCartesian out = in;
  const CoordinateSystemEnum from = SystemOf(fromSystem), to = SystemOf(toSystem);
  // When either system code is unknown nothing is converted, and the input comes back unchanged
  // with kCVNoErr.
  if (from != kUnsetCoordinates && to != kUnsetCoordinates) localizer->CoordSystem2CoordSystemFloat(from, to, in, out);
  Store(out, outXYZ);
  return kCVNoErr;
}

// ---------------------------------------------------------------- objects

extern "C" std::int32_t cv_GetPSelection(std::uint32_t reference, PSelection* outSelection) {
  if (outSelection == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOfReference(reference);
  if (scene == nullptr || scene->GetSituation() == nullptr) return kCVErrNoDocument;
  TSelection* selected = scene->GetSituation()->GetSelected();
  if (selected == nullptr) return kCVErrNothingSelected;
  // The record refers to an object the situation still owns. It can go away later, which is why
  // cv_GetSelectionAtTime passes the reference through LiveSelection before using it.
  UPlugins::Selection2PSelection(selected, outSelection, scene);
  return kCVNoErr;
}

extern "C" std::int32_t cv_CentreSelection(std::uint32_t reference, std::uint8_t animate, std::uint8_t zoom) {
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOfReference(reference);
  if (scene == nullptr || scene->GetSituation() == nullptr) return kCVErrNoDocument;
  TSelection* selected = scene->GetSituation()->GetSelected();
  if (selected == nullptr) return kCVErrNothingSelected;
  // The view takes over whatever it is given to lock on, while the selected object stays with the
  // situation. Without the clone both would own the same object.
  scene->SetLocked(selected->Clone(), zoom != 0 ? kZoomStateZoom : kZoomStateKeep, animate, false);
  return kCVNoErr;
}

extern "C" std::int32_t cv_FindObject(std::uint32_t reference, const unsigned char* objectName,
                                      const unsigned char* layerName, PSelection* outSelection, std::uint8_t lock,
                                      std::uint8_t zoom, std::uint8_t animate, std::uint8_t select) {
  // Finds an object by name, fills the record, and then either gives the object to the view (lock)
  // or discards it, after copying it into the situation's selection if select is set. With lock
  // set, select has no effect.
  if (objectName == nullptr || layerName == nullptr || outSelection == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOfReference(reference);
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) return kCVErrNoDocument;
  const LStr255 name(objectName), layerText(layerName);
  TSelection* found = nullptr;
  // Layer names are Pascal strings, so "All" is a length byte of 3 followed by the letters. The
  // length is tested first, which keeps the comparison inside the string. The match is exact:
  // "all" is looked up as an ordinary layer name.
  if (layerName[0] == 3 && std::memcmp(layerName + 1, "All", 3) == 0) {
    found = FindInAnyLayer(situation, name);
  } else {
    TLayer* layer = situation->FindLayerByName(layerText);
    // An unknown layer, a layer that can't be searched and an unknown object each get their own
    // code, but only when a layer is named. A search through "All" can only end in
    // kCVErrNoSuchObject.
    if (layer == nullptr) return kCVErrNotFound;
    if (!layer->SupportsSelections()) return kCVErrNotSearchable;
    found = FindInLayer(name, layer);
  }
  if (found == nullptr) return kCVErrNoSuchObject;
  // The record has to be filled while the object certainly exists, before it is handed over or
  // deleted below.
  UPlugins::Selection2PSelection(found, outSelection, scene);
  if (lock != 0) {
    // The view takes the object over: the record's reference names what the view holds.
    scene->SetLocked(found, zoom != 0 ? kZoomStateZoom : kZoomStateKeep, animate, false);
    return kCVNoErr;
  }
  if (select != 0) situation->SetSelected(found);  // the situation keeps a copy
  // The reference must be forgotten before the object is deleted, or it would still resolve to
  // freed memory. The zero stored below then tells the plug-in that the record names no living
  // object.
  PluginReferences().Forget(found);
  delete found;
  outSelection->selection = 0;
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetSelectionAtTime(const PSelection* selection, double julianDate,
                                              PSelection* outSelection) {
  if (selection == nullptr || outSelection == nullptr) return kCVErrNullArgument;
  auto* scene = static_cast<TScene*>(PluginReferences().Resolve(selection->scene, TPluginReferences::kScene));
  // The record is the plug-in's own copy and may be old, so both of its references are looked up
  // again. LiveSelection returns null for a null scene, which makes this order of calls valid.
  TSelection* object = LiveSelection(scene, selection->selection);
  if (scene == nullptr || object == nullptr) return kCVErrNoDocument;
  // Copies the whole record first, so everything except the four coordinates carries over. memmove
  // allows the plug-in to pass the same record as input and output.
  std::memmove(outSelection, selection, sizeof *outSelection);
  TSituation* situation = scene->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return kCVNoErr;
  double azimuth = 0.0, altitude = 0.0, rightAscension = 0.0, declination = 0.0;
  // If the place can't be computed, the record keeps the coordinates it came with and the call
  // still returns kCVNoErr.
  if (PlaceAtTime(object, situation, julianDate, azimuth, altitude, rightAscension, declination)) {
    outSelection->azimuth = azimuth;
    outSelection->altitude = altitude;
    outSelection->rightAscension = rightAscension;
    outSelection->declination = declination;
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetObjectAtTime(const unsigned char* objectName, double julianDate, std::uint32_t reference,
                                           double* outAzimuth, double* outAltitude, double* outRightAscension,
                                           double* outDeclination) {
  if (objectName == nullptr || outAzimuth == nullptr || outAltitude == nullptr || outRightAscension == nullptr ||
      outDeclination == nullptr)
    return kCVErrNullArgument;
  TCorvantisDoc* document = DocumentOf(reference);
  // A bad reference gives kCVErrNullArgument here, not kCVErrNoDocument as in most functions of
  // this group.
  if (document == nullptr) return kCVErrNullArgument;
  TSituation* situation = document->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return kCVErrMissingPart;
  // All searchable layers are tried, as with "All" in cv_FindObject, and the object found belongs
  // to this function.
  TSelection* object = FindInAnyLayer(situation, LStr255(objectName));
  if (object == nullptr) return kCVErrMissingPart;
  double azimuth = 0.0, altitude = 0.0, rightAscension = 0.0, declination = 0.0;
  const bool placed = PlaceAtTime(object, situation, julianDate, azimuth, altitude, rightAscension, declination);
  // Deleted before the result is tested, so the object is released on both paths. The coordinates
  // are already in local variables.
  delete object;
  // The caller's outputs are written only past this point, so every error leaves them untouched.
  if (!placed) return kCVErrMissingPart;
  *outAzimuth = azimuth;
  *outAltitude = altitude;
  *outRightAscension = rightAscension;
  *outDeclination = declination;
  return kCVNoErr;
}

// On success the caller owns the array and each record's name and description, all allocated with
// the C library, and must free the strings before the array. Errors returned before the array
// exists leave outIndicators untouched and the count at 0.
extern "C" std::int32_t cv_GetFOVIndicators(PFOVIndicator** outIndicators, std::int32_t* outCount) {
  if (outIndicators == nullptr || outCount == nullptr) return kCVErrNullArgument;
  *outCount = 0;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  if (document == nullptr) return kCVErrNoDocument;
  TSituation* situation = document->GetSituation();
  if (situation == nullptr) return kCVErrFailed;
  auto* layer = dynamic_cast<TTelradLayer*>(situation->FindLayer(kIndicatorLayerID));
  if (layer == nullptr) return kCVErrNotFound;
  // The chart's user indicators (kind 2), then those shared by all charts (kind 3), then the
  // equipment's (kind 1).
  struct Listed {
    // Borrowed from the layer and used only during this call.
    TIndicatorBase* indicator;
    std::int16_t kind;
  };
  // The three lists are gathered first because the array's size must be known before it is
  // allocated. The order here is also the order of the records.
  std::vector<Listed> listed;
  for (TIndicatorBase* indicator : layer->GetUserIndicators()) listed.push_back({indicator, 2});
  for (TIndicatorBase* indicator : layer->GetSharedIndicators()) listed.push_back({indicator, 3});
  for (TIndicatorBase* indicator : layer->GetEquipmentIndicators()) listed.push_back({indicator, 1});
  // At least one record is requested, because calloc may return null for a size of zero and that
  // would look like a failure. With no indicators the caller gets a valid array to free and a
  // count of 0. The zero fill leaves unfinished records with null strings.
  auto* records = static_cast<PFOVIndicator*>(std::calloc(listed.empty() ? 1 : listed.size(), sizeof(PFOVIndicator)));
  if (records == nullptr) return kCVErrFailed;
  *outIndicators = records;
  for (const Listed& entry : listed) {
    PFOVIndicator& record = records[*outCount];
    SInt16 type = 0;
    LStr255 name, description;
    double width = 0.0, height = 0.0, angle = 0.0;
    unsigned char shown = 0;
    // Works through local variables because the record's fields needn't have the types that
    // GetDetails writes to.
    entry.indicator->GetDetails(type, name, width, height, angle, description, shown);
    record.type = type;
    record.value1 = width;
    record.value2 = height;
    record.value3 = angle;
    record.on = shown;
    record.kind = entry.kind;
    record.name = CopyToCString(name);
    record.description = CopyToCString(description);
    // Counted before the strings are tested, so after a failed allocation the count includes the
    // incomplete record. The caller can then free everything counted, as free accepts a null
    // string.
    ++*outCount;
    if (record.name == nullptr || record.description == nullptr) return kCVErrFailed;
  }
  return kCVNoErr;
}
