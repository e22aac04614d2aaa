// The sky view as a QuickTime VR cubic panorama: six square views round the observer, drawn
// with the scene itself as the camera and handed to the panorama writer; the scene is put
// back as it was afterwards.

#include <cmath>
#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "platform/QuickDraw.h"
#include "presentation/QuickTimeVRPanorama.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TExportQuickTimeVRCompletion.h"
#include "foundation/files/TFileDialog.h"
#include "scene/TScenePreferences.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// The proposed file's extension (string list 10063 item 2) and the save sheet's message
// (string list 10204 item 1).
constexpr SInt16 kExtensionStrings = 10063, kMovieExtensionItem = 2;
constexpr SInt16 kPanoramaSheetStrings = 10204, kPanoramaSheetMessageItem = 1;

// The faces' directions in the orientation frame (longitude, latitude): front, the three
// more round the horizon, up and down.
constexpr double kFaceDirections[6][2] = {{0.0, 0.0},  {-M_PI / 2.0, 0.0}, {M_PI, 0.0},
                                          {M_PI / 2.0, 0.0}, {0.0, M_PI / 2.0}, {0.0, -M_PI / 2.0}};

}  // namespace

TScene::PanoramaLevel TScene::GetPanoramaLevel(long level) {
  switch (level) {
    case 2:
      return {767, 2, 512};
    case 3:
      return {1150, 3, 768};
    case 4:
      return {1916, 5, 1024};
    default:
      return {256, 1, 256};
  }
}

OSErr TScene::MakeCubicQuickTimeVRPanorama(const std::string& path, long level) {
  if (!fProjector) return paramErr;
  const PanoramaLevel sizes = GetPanoramaLevel(level);

  // What is put back afterwards.
  const SInt32 kind = fProjector->GetProjection();
  TPolar gaze;
  fProjector->GetGazePolarRaw(gaze);
  double fieldWidth = 0.0, fieldHeight = 0.0;
  fProjector->GetFieldOfView(fieldWidth, fieldHeight, true);
  SDimension16 frameSize;
  GetFrameSize(frameSize);
  const UInt8 shaders = gXApplication->fShadersOn;
  TSelection* lock = fLockedSelection;
  TSelection* zoomLock = fLockedZoomSelection;
  // A window too small for a face grows for the export.
  LWindow* window = GetWindow();
  Rect windowBounds{};
  bool windowGrown = false;
  if (window != nullptr) {
    window->GetContentRect(windowBounds);
    Rect frame;
    CalcPortFrameRect(frame);
    const SInt16 needWidth = SInt16(frame.left + sizes.faceSize), needHeight = SInt16(frame.top + sizes.faceSize);
    const SInt16 width = SInt16(windowBounds.right - windowBounds.left);
    const SInt16 height = SInt16(windowBounds.bottom - windowBounds.top);
    if (needWidth > width || needHeight > height) {
      Rect sizesAllowed;
      window->GetMinMaxSize(sizesAllowed);
      Rect grown = sizesAllowed;
      grown.bottom = std::max<SInt16>(grown.bottom, needHeight);
      grown.right = std::max<SInt16>(grown.right, needWidth);
      window->SetMinMaxSize(grown);
      window->ResizeWindowTo(std::max(width, needWidth), std::max(height, needHeight));
      window->SetMinMaxSize(sizesAllowed);
      windowGrown = true;
    }
  }

  fDrawingForExport = true;
  ResizeFrameTo(sizes.faceSize, sizes.faceSize, true);
  SetProjection(cmd_ProjectionCubeFace, 0.0, 0.0, 1.0, 1.0);
  gXApplication->fShadersOn = 0;
  // The lock stands aside while the faces are drawn; it comes back as it was.
  fLockedSelection = nullptr;
  fLockedZoomSelection = nullptr;
  FinalizeAllAnimations();

  const CoordinateSystemEnum orientation = fProjector->GetLocalizer()->GetCoordinateSystemOfOrientation();
  GWorldPtr faces[6] = {};
  for (int i = 0; i < 6; ++i) {
    fProjector->SetGazePolar(orientation, TPolar(kFaceDirections[i][0], kFaceDirections[i][1], 1.0), false);
    RefreshInvalidate();
    ImmediateUpdate();
    if (fDrawer.OpenGLAvailable()) {
      fDrawer.StartDrawing();
      faces[i] = fDrawer.CopyOpenGLToNewGWorld(VRect(0, 0, sizes.faceSize, sizes.faceSize));
      fDrawer.StopDrawing();
    }
  }

  OSErr status = kNoFaceImageErr;
  if (faces[0] != nullptr) {
    VRMakeQTVRParams params;
    params.horizontalTiles = params.verticalTiles = sizes.tiles;
    params.imageCodec = params.previewCodec = FourCC("jpeg");
    params.imageQuality = params.previewQuality = 768;
    params.motionQuality = params.staticQuality = 768;
    params.duration = 7200;
    params.wraps = 1;
    params.minPan = 0.0f;
    params.maxPan = 360.0f;
    params.minTilt = float(-0.5 * 180.0 / M_PI);
    params.maxTilt = 90.0f;
    params.minFieldOfView = 7000.0f / float(sizes.faceSize);
    params.maxFieldOfView = 120.0f;
    params.defaultPan = params.defaultTilt = 0.0f;
    params.defaultFieldOfView = 90.0f;
    params.width = params.height = sizes.trackSize;
    params.flags = 3;
    params.previewResolution = 4;
    FSSpec destination;
    status = FSpMakeFromPath(path, &destination);
    if (status == noErr || status == fnfErr)
      status = VRGWorldsToQTVRCubicPano(&params, faces, nullptr, nullptr, &destination);
  }
  for (GWorldPtr& face : faces)
    if (face != nullptr) TOpenGLDrawer::DeleteOpenGLGWorld(face);

  // The scene as it was.
  if (windowGrown) window->DoSetBounds(windowBounds, true);
  ResizeFrameTo(frameSize.width, frameSize.height, true);
  SetProjection(kind, gaze.theta, gaze.phi, fieldWidth, fieldHeight);
  fProjector->SetFieldOfView(fieldWidth, fieldHeight, false);
  fProjector->SetGazePolar(fProjector->GetLocalizer()->GetCoordinateSystemOfOrientation(), gaze, false);
  gXApplication->fShadersOn = shaders;
  fLockedSelection = lock;
  fLockedZoomSelection = zoomLock;
  fDrawingForExport = false;
  RefreshInvalidate();
  return status;
}

void TScene::ExportQuickTimeVRPanorama() {
  // The save sheet on the sky window, proposing the document's name (the window's title) as a
  // movie; its completion makes the panorama once a file is chosen. A sheet that cannot be
  // shown is told to the user.
  LStr255 name;
  if (fRecordedWindow != nullptr) {
    Str255 title = {0};
    fRecordedWindow->GetDescriptor(title);
    name = LStr255(title);
  }
  name.Append(LStr255(kExtensionStrings, kMovieExtensionItem));
  LStr255 message(kPanoramaSheetStrings, kPanoramaSheetMessageItem);
  const OSStatus status = TFileDialog::ShowSaveDialog(new TExportQuickTimeVRCompletion(this), fRecordedWindow, name,
                                                      nullptr, &message);
  if (status != noErr)
    UModalDialogs::AskUser(0, 0, LStr255("The panorama could not be saved."),
                           LStr255(("No file was chosen: " + MovieFileStatusText(status)).c_str()),
                           UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton,
                           fRecordedWindow);
}
