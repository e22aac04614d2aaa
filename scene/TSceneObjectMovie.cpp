// A QuickTime VR object movie of a solar-system body: the observer circles the body on a grid
// of longitudes and latitudes, each place recorded as one frame of a movie, which the object
// movie maker then turns into the VR movie. The document is put back from a snapshot
// afterwards.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bodies/TDynamicPlanet.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "presentation/QuickTimeVRObject.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TExportQuickTimeVRCompletion.h"
#include "scene/TScene.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TScenePreferences.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr double kObjectMovieMetresPerAU = 149597870660.0;
constexpr PlanetID kSunPlanetID = 1;
constexpr PlanetID kThreeRadiiPlanetID = 17;
constexpr SInt32 kHorizonOrientation = 4805;
constexpr SInt32 kObjectMovieSnapshotVersion = 33;
// The body's disc spans this share of the frames' shorter side.
constexpr double kObjectMovieBodyShare = 0.8;

// Sets a flag of the scene for as long as it lives.
class StFlag {
 public:
  explicit StFlag(bool& flag) : fFlag(flag), fWas(flag) { fFlag = true; }
  ~StFlag() { fFlag = fWas; }
  StFlag(const StFlag&) = delete;
  StFlag& operator=(const StFlag&) = delete;

 private:
  bool& fFlag;
  bool fWas;
};

}  // namespace

TScene::ObjectMovieLevel TScene::GetObjectMovieLevel(long level) {
  switch (level) {
    case 1:
      return {16, 8, 0.35f};
    case 2:
      return {24, 12, 0.5f};
    case 3:
      return {48, 24, 0.6f};
    case 4:
      return {96, 48, 1.0f};
    default:
      return {48, 24, 0.5f};
  }
}

void TScene::ObjectMovieTilts(double& lowest, double& highest) {
  lowest = std::clamp(lowest, -90.0, 90.0);
  highest = std::clamp(highest, -90.0, 90.0);
  lowest = std::clamp(lowest, -90.0, highest);
}

SDimension16 TScene::ObjectMovieFrameSize(SDimension16 pane, float scale) {
  auto side = [scale](SInt16 length) {
    const long scaled = long(float(length) * scale);
    return SInt16(scaled / 8 * 8);
  };
  return SDimension16{side(pane.width), side(pane.height)};
}

OSErr TScene::MakeQuickTimeVR3DObject(const std::string& path, PlanetID planetID, long level, std::string* failure) {
  if (fSituation == nullptr || fProjector == nullptr) return paramErr;
  TDynamicPlanet* body = fSituation->FindPlanet(planetID);
  if (body == nullptr) return paramErr;
  const ObjectMovieLevel grid = GetObjectMovieLevel(level);
  const StFlag exporting(fDrawingForExport);
  SDimension16 frameSize;
  GetFrameSize(frameSize);

  // The document as it stands, to come back to.
  TCorvantisDoc* document = TCorvantisDoc::GetCorvantisDocFromSituation(fSituation);
  std::unique_ptr<TFastHandleStream> snapshot;
  if (document != nullptr) {
    snapshot = std::make_unique<TFastHandleStream>(2000);
    document->WriteToOlderStream(*snapshot, kObjectMovieSnapshotVersion);
    snapshot->SetMarker(0, streamFrom_Start);
  }
  SetLocked(nullptr, 0, false, false);
  if (TFlowingTime* time = GetFlowingTime()) time->SetFlowState(kFlowStopped);

  // The observer stands off the body, with no horizon of the body in the way; an observer
  // already on it keeps the elevation and the horizon.
  const double radiusMetres = body->GetRadius() * kObjectMovieMetresPerAU;
  TLocation* location = fSituation->GetLocation();
  TOptions* horizon = fSituation->GetHorizonLayerOptions();
  const bool horizonWasOn = horizon != nullptr && horizon->GetLayerOn();
  if (location == nullptr || location->GetPlanetID() != planetID) {
    double elevation = radiusMetres;
    if (planetID == kThreeRadiiPlanetID) elevation = 3.0 * radiusMetres;
    if (planetID == kSunPlanetID) elevation = 1495978706600.0;
    auto* there = new TPlanetLocation(planetID);
    fSituation->SetLocation(there, false, false);
    location = fSituation->GetLocation();
    if (location != nullptr) location->SetElevation(elevation, false);
    if (horizon != nullptr) horizon->SetLayerOnImmediate(false);
  }
  if (location == nullptr) return paramErr;
  if (TLocalizer* localizer = fSituation->GetLocalizer()) localizer->SetOrientation(kHorizonOrientation);
  location->SetSurfaceLocation(TCartesian(TPolar(0.0, 0.0, 1.0)));

  const SDimension16 frames = ObjectMovieFrameSize(frameSize, grid.scale);
  ResizeFrameTo(frames.width, frames.height, true);

  // Aim at the body.
  auto* aim = new TPlanetSelection(planetID);
  aim->SetSurfaceLocation(TPolar(0.0, M_PI / 2.0, -0.95 * radiusMetres), -0.95 * radiusMetres);
  SetLocked(aim, 0, false, false);
  RefreshInvalidate();
  ImmediateUpdate();
  // The frames show the whole body, whatever field the user had: at a field smaller than the
  // body (a degree, say) every frame would be one grey patch of its surface. The observer
  // keeps the distance all round the circle; the document's field comes back with it.
  double distance = 0.0;  // AU, as the radius
  body->ValidatePlanetLocation(0.0);
  if (body->GetLastComputedViewerPlanetDistance(fSituation->GetComputationStamp(), distance) && distance > 0.0) {
    const double disc = 2.0 * std::asin(std::min(1.0, body->GetRadius() / distance));  // radians
    const double field = disc / kObjectMovieBodyShare;
    fProjector->SetFieldOfView(field, field, true);
  }
  SetLocked(nullptr, 0, false, false);

  // The frames go into a movie beside the destination, under a name no file has yet: it is
  // removed afterwards.
  std::string linear = path + ".frames~";
  for (int n = 1; std::filesystem::exists(linear) && n < 1000; ++n) linear = path + ".frames" + std::to_string(n) + "~";
  QDRect extent;
  GetQDExtent(extent);
  OSErr status = noErr;
  if (IsMakingMovie()) GetMovieRecorder().Stop(false);
  // The recording's failure is the object movie's: told once, by the caller.
  std::string why;
  if (!GetMovieRecorder().Start(extent, linear, true, &why)) {
    if (failure != nullptr) *failure = why;
    status = ioErr;
  } else {
    double lowest = gScenePreferences.fObjectLowestTilt, highest = gScenePreferences.fObjectHighestTilt;
    ObjectMovieTilts(lowest, highest);
    gScenePreferences.fObjectLowestTilt = lowest;
    gScenePreferences.fObjectHighestTilt = highest;
    const long count = long(grid.columns) * grid.rows;
    for (long i = 0; i < count; ++i) {
      float pan = 0.0f, tilt = 0.0f;
      VRObject_GetPanAndTiltFromTime(i, 1, SInt16(grid.columns), SInt16(grid.rows), 1, 0.0f, 360.0f, float(highest),
                                     float(lowest), &pan, &tilt);
      location->SetSurfaceLocation(TCartesian(TPolar(pan * M_PI / 180.0, tilt * M_PI / 180.0, 1.0)));
      if (TScene* active = GetActiveScene(); active != nullptr && active->fProjector)
        active->fProjector->SetGazePhi(kLocalCoordinates, 0.0, false);
      RefreshInvalidate();
      ImmediateUpdate();
      ++fObjectMovieFramesDrawn;
    }
    GetMovieRecorder().Stop(false);
    if (!std::filesystem::exists(linear)) status = ioErr;
    else status = VRObject_MakeObjectMovie(linear, path, grid.columns, grid.rows);
  }
  std::error_code error;
  std::filesystem::remove(linear, error);

  ResizeFrameTo(frameSize.width, frameSize.height, true);
  if (snapshot) document->ReadFromOlderStream(*snapshot, kObjectMovieSnapshotVersion);
  // Also without a document to read back, the horizon is shown as it was.
  // (The option set is asked for again: reading the document may have replaced it.)
  horizon = fSituation->GetHorizonLayerOptions();
  if (horizon != nullptr && horizon->GetLayerOn() != horizonWasOn) horizon->SetLayerOnImmediate(horizonWasOn);
  RefreshInvalidate();
  return status;
}

void TScene::ExportQuickTimeVROfPlanet(PlanetID planetID) {
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition == nullptr || !edition->AllowCreateQuickTimeVRs()) return;
  // The save sheet on the sky window; its completion makes the object movie once a file is
  // chosen. A sheet that cannot be shown is told to the user.
  const OSStatus status = TFileDialog::ShowSaveDialog(new TExportQuickTimeVRCompletion(this, planetID),
                                                      fRecordedWindow, LStr255("Object Movie.mov"), nullptr, nullptr);
  if (status != noErr)
    UModalDialogs::AskUser(0, 0, LStr255("The object movie could not be saved."),
                           LStr255(("No file was chosen: " + MovieFileStatusText(status)).c_str()),
                           UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton,
                           fRecordedWindow);
}
