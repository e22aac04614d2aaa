// The scene's frame loop and drawing pipeline: the periodical's tick and its frame rate,
// one frame from the time's advance to the buffer swap, the frame-time statistics, the
// draws outside the loop and the refresh requests.

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetLayerInterface.h"
#include "location/TLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/EventLoop.h"
#include "platform/ResourceCursors.h"
#include "platform/WindowSystem.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjector.h"
#include "projection/TRealEstateRegistry.h"
#include "render/LWindow.h"
#include "render/TClipper.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"
#include "render/TStarDrawer.h"
#include "render/UDesktop.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "scene/TSceneSlideShow.h"
#include "scene/TSceneDomeLink.h"
#include "scene/TSceneDomeServices.h"
#include "scene/TSceneGazeDirectionController.h"
#include "scene/TSceneMediaPlayer.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneToolServices.h"
#include "scene/TSceneViewServices.h"
#include "scene/TTracker.h"
#include "ui/alerts/UModalDialogs.h"
#include "time/TFlowingTime.h"

TScene::OverSkyPanesDrawer TScene::sOverSkyPanesDrawer = nullptr;

namespace {

// The cursor hides over a still scene after this many ticks (of 1/60 s) without moving, in
// a full screen without the menu bar; not in the Harborview edition.
constexpr UInt32 kCursorRestTicks = 100;
constexpr SInt32 kFullScreenNoMenuBar = 8101;
// Where the mouse was last seen (global) and when the cursor may hide.
Point sLastMouse{-1, -1};
UInt32 sObscureCursorAtThisTime = 0;

// The drawing orders at which the pass has hooks.
constexpr SInt32 kHorizonDrawingOrder = 3000;   // the see-through horizon before the first layer from here
constexpr SInt32 kEclipticDrawingOrder = 7000;  // the undrawn label patches after it
constexpr SInt32 kPlanetsDrawingOrder = 10000;  // the name lists around it

constexpr double kStoppedFrameRate = 0.001;  // frames a second
constexpr double kRenderMachineFrameRate = 90.0;
constexpr double kDesktopFrameRate = 60.0;
constexpr double kHighestFrameRate = 2000.0;
constexpr double kLowestDomeFrameRate = 2.0;
constexpr double kStatisticsWeight = 0.025;  // of the newest frame in the running averages
constexpr double kSceneInfoInterval = 1.5;   // seconds between the dome controller's requests
// A square scene fills its superview on its first two frames (the counter starts at 10000
// and grows by 2 a frame).
constexpr SInt32 kFirstFrameOfSquareFill = 10002;
// The interesting-events dialog may open on the program's fifth frame.
constexpr SInt32 kInterestingEventsFrame = 5;

// Macintosh virtual key codes.
constexpr UInt16 kPeriodKey = 47;
constexpr UInt16 kSpaceBar = 49;

constexpr char kHarborviewEdition = 'i';

// The panorama tool (the tool that drags with TVRTracker) zooms by this factor a frame, with
// these cursors (resources): zoom in, zoom out, at the widest field.
constexpr UInt8 kPanoramaTool = 10;
constexpr double kPanoramaToolZoomFactor = 0.4;
constexpr SInt16 kZoomInCursor = 300, kZoomOutCursor = 301, kAtLimitCursor = 307;

// Reset at the start of every frame's drawing.
TTimer& TotalTimer() {
  static TTimer timer;
  return timer;
}

// The time between the ends of two frames of any scene; made on first use.
std::unique_ptr<TTimer>& UpdateTimer() {
  static std::unique_ptr<TTimer> timer;
  return timer;
}

SInt32 DrawingOrderOf(const TLayer* layer) {
  const TLayerHandler* handler = layer->GetHandler();
  return handler != nullptr ? handler->GetDrawingOrder() : layer->GetDrawingOrder();
}

bool ApplicationIsActive() { return LCommander::sTopCommander != nullptr && LCommander::sTopCommander->IsOnDuty(); }

}  // namespace

// ---------------------------------------------------------------- the tick and the frame rate

void TScene::SpendTime(const EventRecord&) {
  if (fRecordedWindow != nullptr && fRecordedWindow->HasSheet()) {
    // Under a sheet only the present moment in real time keeps moving.
    const TFlowingTime* time = GetFlowingTime();
    if (time == nullptr || !time->IsNow()) return;
  }
  LWindow* window = GetWindow();
  if (window == nullptr || !window->IsVisible() || !window->IsWindowShown()) return;
  if (fPrintingOrOffscreen || TOstrelGDI::GetHooks().IsPrinting()) return;
  // The Harborview edition turns the view by the joystick.
  HandleJoystickPosition();
  if (UDesktop::FetchTopModal() != nullptr) return;
  Draw(nullptr);
}

double TScene::CalculateFrameRate(const TProduct& edition, const TScenePreferences& preferences,
                                  const TFlowingTime* time, bool applicationActive) {
  double rate;
  if (preferences.fUseSpecificFrameRate) {
    rate = preferences.fFrameRate;
  } else {
    const bool renderMachine = edition.GetIsLumenvault();
    rate = renderMachine ? kRenderMachineFrameRate : kDesktopFrameRate;
    if (time != nullptr && time->GetFlowState() == kFlowStopped) rate = kStoppedFrameRate;
    if (time != nullptr && time->IsFlowingInRealtime() && !renderMachine) rate /= 2.0;
  }
  if (!applicationActive) rate *= preferences.fBackgroundFrameRateFactor;
  const double lowest = edition.GetIsADomeProduct() ? kLowestDomeFrameRate : kStoppedFrameRate;
  // A rate that is not a number (a damaged preference) idles at the lowest rate.
  if (!(rate >= lowest)) rate = lowest;
  return std::min(rate, kHighestFrameRate);
}

void TScene::SetFrameRate(bool force) {
  const double rate =
      CalculateFrameRate(*TProduct::GetProduct(true), gScenePreferences, GetFlowingTime(), ApplicationIsActive());
  if (!force && rate == fFrameRate) return;
  StopIdling();
  StartIdling(1.0 / rate);
  fFrameRate = rate;
}

TFlowingTime* TScene::GetFlowingTime() const { return fSituation != nullptr ? fSituation->GetTime() : nullptr; }

// ---------------------------------------------------------------- one frame

void TScene::Draw(RgnHandle) {
  if (fDrawingSuspended) {
    fDrawRequestedWhileSuspended = true;
    return;
  }
  const TProduct* edition = TProduct::GetProduct(true);
  // The first frames of a square scene fill their superview.
  if (edition->GetIsSceneSquare() && fFrameCounter <= kFirstFrameOfSquareFill) ResizeFrameBy(0, 0, false);
  if (!edition->GetUserInteractionOccuring())
    if (TFlowingTime* time = GetFlowingTime()) time->DoTimeUpdate(this);

  if (!OpenGLAvailable() && !fPrintingOrOffscreen)
    LOffscreenView::Draw(nullptr);
  else
    LView::Draw(nullptr);
  if (!OpenGLAvailable()) fDrawRequestedWhileSuspended = false;
  if (fDrawingMethod == kNormalDrawing) DontRefresh();

  if (fSituation != nullptr && fSituation->AgentsAreActive()) fKeepAnimating = true;
  // Dome editions draw continuously at their frame rate and need no request.
  if (fKeepAnimating && !edition->GetIsADomeProduct()) RefreshInvalidate();
  fKeepAnimating = false;
}

void TScene::DrawSelf() {
  if (GetScreenEnvironment() == nullptr) return;
  HideCursorOverStillScene();

  QDRect rect;
  // An OpenGL frame replaces the whole back buffer (the background clears it, and what a
  // swap leaves behind is undefined), so it is always drawn whole; only drawing off screen
  // can keep to the window's update rectangle.
  if (fNeedsFullRedraw || OpenGLAvailable())
    GetQDExtent(rect);
  else
    GetUpdateRect(rect);
  gGDI.SetToPane(this);
  DrawUsingEnvironment(rect, fDrawingMethod);

  if (sTotalScenesMade == kInterestingEventsFrame && gScenePreferences.fShowInterestingEventsAtStart &&
      sInterestingEventsOpener != nullptr)
    sInterestingEventsOpener(this);
  if (fDiagramPane != nullptr && fDiagramPane->IsVisible()) fDiagramPane->DrawSelf();
  gGDI.SetToPane(this);
  if (TProduct::GetProduct(true)->GetIsADriftmarkProduct()) {
    if (fSceneInfoTimer.ElapsedSeconds() > kSceneInfoInterval) {
      TSceneDomeServices::Get().RequestSceneInfo(this);
      fSceneInfoTimer.Reset();
    }
  }
  if (fSituation != nullptr) {
    const TMessage drew(msg_SceneDrewFrame, 0);
    fSituation->ListenToMessage(&drew);
  }
}

void TScene::DrawUsingEnvironment(const QDRect& rect, DrawingMethod method) {
  TotalTimer().Reset();
  const bool useOpenGL = !fPrintingOrOffscreen && fDrawer.OpenGLAvailable();
  fUseOpenGLThisFrame = useOpenGL;
  if (!fPrintingOrOffscreen) {
    fLabelScale = 1.0;
    fTrimmingScale = 1.0;
    const TScreenEnvironment* environment = GetScreenEnvironment();
    const bool offscreen = environment != nullptr && environment->IsOffscreen();
    if (!offscreen && !fDrawer.OpenGLAvailable()) return;
  }
  gClipper.SetClipRect(VRect(rect));
  PreDraw(useOpenGL);

  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (auto* spaceship = dynamic_cast<TSpaceShipLocation*>(location)) {
    const TFlowingTime* time = GetFlowingTime();
    if (time != nullptr && time->GetFlowState() == kFlowStopped) spaceship->UpdatePosition();
    spaceship->Update();
  }
  if (!fPrintingOrOffscreen) {
    if (gPlugins != nullptr) gPlugins->SetupDrawTimeFunctions(this);
  } else {
    FocusDraw();
  }

  // The two passes over the situation's layers, in drawing order (ties in registration
  // order): every layer computes, then every layer draws.
  const unsigned char animation = method == kAnimationDrawing;
  const std::vector<TLayer*> noLayers;
  const std::vector<TLayer*>& layers = fSituation != nullptr ? fSituation->GetLayers() : noLayers;
  for (TLayer* layer : layers) layer->CalculateLayer(this, rect, animation);
  bool horizonDrawn = false;
  const VRect frame(rect);
  for (TLayer* layer : layers) {
    const SInt32 order = DrawingOrderOf(layer);
    if (!useOpenGL && !horizonDrawn && order >= kHorizonDrawingOrder) {
      DrawSeeThroughHorizon(rect, animation);
      horizonDrawn = true;
    }
    if (order == kPlanetsDrawingOrder) {
      DrawNamesBeforePlanets();
      if (IsWhiteSky()) {
        PhotoNegativeEntireScene();
        fPhotoNegativeThisFrame = true;
      }
    }
    layer->DrawLayer(this, frame, animation);
    // Stars never lie over what a later layer draws.
    FlushStars();
    if (order == kPlanetsDrawingOrder)
      DrawNamesAfterPlanets();
    else if (order == kEclipticDrawingOrder)
      DrawUndrawnLabelPatches();
  }
  DrawUndrawnLabelPatches();

  DrawTrimmings(rect);
  if (animation && gScenePreferences.fZenithNadirRefs) DrawZenithNadirRefs(rect);

  // The logo, on a movie's frames or on every frame.
  bool movieFrameDue = false;
  if (IsMakingMovie()) {
    movieFrameDue = fNeedsFullRedraw && !GetMovieRecorder().IsPaused();
    if (movieFrameDue) fLogoWanted = true;
  } else if (gScenePreferences.fLogoOnEveryFrame) {
    fLogoWanted = true;
  }
  if (!fPrintingOrOffscreen && fLogoWanted) {
    fLogoWanted = false;
    // A movie's frame carries the logo in the corner of the recorded rectangle.
    QDRect extent;
    if (movieFrameDue)
      extent = GetMovieRecorder().GetMovieRect();
    else
      GetQDExtent(extent);
    AddLogoToImage(extent[kBottomRight], extent);
  }
  if (gScenePreferences.fSceneMedia != 0) {
    if (TSceneMediaPlayer* media = GetSceneMedia()) media->DrawMediaOffscreen();
  }
  if (location != nullptr) {
    QDPoint where;
    location->DrawDashboard(AsLocationScene(), where);
  }
  if (!fPrintingOrOffscreen && movieFrameDue && !GetMovieRecorder().AddFrame()) {
    // A frame that cannot go into the movie ends the recording, with what it holds so far.
    GetMovieRecorder().Stop(true);
    UModalDialogs::AskUser(0, 0, LStr255("The movie recording stopped."),
                           LStr255("A frame could not be added to the movie; the frames before it are kept."),
                           UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  }

  PostDraw(useOpenGL);

  // A dome follows the fisheye preference, switching the projection between frames.
  if (TProduct::GetProduct(true)->GetIsADomeProduct() && fProjector) {
    const bool fisheye = fProjector->GetProjection() == cmd_ProjectionFisheye;
    if (gScenePreferences.fFisheyeProjection != fisheye) {
      double width = -1.0;
      double height = -1.0;
      fProjector->GetFieldOfView(width, height, false);
      SetProjection(fisheye ? cmd_ProjectionFlat : cmd_ProjectionFisheye, fProjector->GetGazeThetaRaw(),
                    fProjector->GetGazePhiRaw(), width, height);
    }
  }
  UpdateFrameStatistics();
}

void TScene::PreDraw(bool useOpenGL) {
  fFrameToFrameTimer.NewFrame();
  fFrameStartTime = TTimer::Seconds();
  fPhotoNegativeThisFrame = false;
  ++fFrameCounter;
  ++sTotalScenesMade;

  if (fSituation != nullptr) {
    fSituation->LetAgentsDoTasks();
    fSituation->AutoSelectionPreDraw();
    fSituation->AnimateLocationIfRequired(this);
    // A go-there command from spaceship mode returns to it once the view has arrived.
    if (fSituation->GetResumeSpaceShip() && !fSituation->IsAnimatingToGoal() && fGazeZoomGoal.IsGoalAttained(this)) {
      fSituation->SetResumeSpaceShip(false);
      if (fSituation->IsSpaceShipMode())
        fSituation->ResetSpaceShipMatrix();
      else
        fSituation->SetSpaceShipMode(true, false);
    }
  }
  FollowLockWithRotationCentre();
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location != nullptr) location->ValidateLocation();
  TSceneGazeDirectionController::SetViewDirection(this);
  if (fPrintingOrOffscreen) FocusDraw();
  ZoomWithPanoramaTool();
  if (gPlugins != nullptr) gPlugins->OpPreDraw(this);

  gGDI.PenNormal();
  if (useOpenGL) {
    // Inside a window's update the drawer is already drawing and the window swaps. It is
    // started again all the same: what ran since the window started it (the gaze of this
    // frame reaching the toolbar, the time's advance) may have focused another pane, which
    // leaves the drawing layer without this drawer, and the layers would draw nothing.
    fStartedDrawing = !fDrawer.IsDrawing();
    fDrawer.StartDrawing();
    TStarDrawer::LoadStarImages(fDrawer, this);
  } else if (TScreenEnvironment* environment = GetScreenEnvironment()) {
    environment->StartDrawing();
  }
  gGDI.PenNormal();

  fDrawingInProgress = true;
  SetUpForNames();
  if (fRealEstateRegistry) fRealEstateRegistry->MarkAsUndrawn();

  QDRect dashboard;
  QDRect view;
  fWantsClosestSelections = location != nullptr && location->NeedClosestSelections(AsLocationScene(), dashboard, view);
  StartClosestSelections(dashboard, view);
}

void TScene::PostDraw(bool useOpenGL) {
  fWantsClosestSelections = false;
  fDrawingInProgress = false;
  fNeedNewNameLists = false;
  FocusDraw();

  // The photo negative is part of the picture the user sees: a captured picture is taken
  // after it (the screen-only frame, icon and feedback below are not in the picture).
  const bool photoNegative =
      useOpenGL && fSituation != nullptr && fSituation->GetSituationOptions().fPhotoNegative;
  bool negativeDone = false;
  if (fPictureRequested && photoNegative) {
    PhotoNegativeEntireScene();
    negativeDone = true;
  }
  if (fPictureRequested) {
    if (fCapturedPicture == nullptr) {
      if (useOpenGL)
        fCapturedPicture = fDrawer.CopyEntireOpenGLToPichandle();
      else if (TScreenEnvironment* environment = GetScreenEnvironment())
        fCapturedPicture = environment->GetPicture();
    }
  } else {
    Rect frame;
    if (CalcPortFrameRect(frame))
      if (LWindow* window = GetWindow()) window->ValidPortRect(frame);
    FocusDraw();
  }
  fPictureRequested = false;

  GetExtent(fPostDrawExtent);
  if (fProjector) {
    const FPoint centre(float(fPostDrawExtent.top + fPostDrawExtent.bottom) / 2.0f,
                        float(fPostDrawExtent.left + fPostDrawExtent.right) / 2.0f);
    fProjector->Window2CoordSphere(kJ2000Coordinates, centre, fPostDrawCentre);
    fPostDrawPixelsPerRadian = fProjector->GetPixelsPerRadian();
  }
  if (gPlugins != nullptr) gPlugins->OpPostDraw(this);
  fNeedsFullRedraw = false;
  ++fFrameCounter;

  if (TTracker* tracker = TTracker::GetCurrentTracker()) tracker->DrawTrackingFeedback(this);
  if (IsMakingMovie() && !fPrintingOrOffscreen) GetMovieRecorder().DrawController();
  FocusDraw();
  DrawSceneExtentFrame();
  DrawResizeIcon();
  if (sOverSkyPanesDrawer != nullptr) sOverSkyPanesDrawer(this);

  if (useOpenGL) {
    if (fSlidePlayer) fSlidePlayer->DrawSlides(this);
    CrossFadeDoIt();
    if (photoNegative && !negativeDone) PhotoNegativeEntireScene();
    if (fStartedDrawing) {
      fDrawer.SwapBuffers();
      fDrawer.StopDrawing();
      fStartedDrawing = false;
    }
    // The movie slides get their time once the frame is shown.
    if (fSlidePlayer) fSlidePlayer->CallMoviesTask();
  } else if (TScreenEnvironment* environment = GetScreenEnvironment()) {
    environment->StopDrawing();
  }
  if (!fGazeZoomGoal.IsGoalAttained(this)) fKeepAnimating = true;
}

void TScene::FollowLockWithRotationCentre() {
  if (fSituation == nullptr || fLockedSelection == nullptr || !fGazeZoomGoal.IsGoalAttained(this)) return;
  auto* stationary = dynamic_cast<TStationaryLocation*>(fSituation->GetLocation());
  if (stationary == nullptr) return;
  TCartesian centre;  // AU, heliocentric J2000
  if (fLockedSelection->Get3DLocation(centre, fSituation)) stationary->SetRotationCentre(kJ2000Coordinates, centre);
}

void TScene::ZoomWithPanoramaTool() {
  if (!fProjector || !IsOnDuty() || TSceneToolServices::Get().GetCurrentTool() != kPanoramaTool) return;
  if (!fGazeZoomGoal.IsGoalAttained(this) || MouseButtonStillDown()) return;
  const UInt16 modifiers = GetCurrentKeyModifiers();
  const bool in = (modifiers & shiftKey) != 0;
  if (!in && (modifiers & controlKey) == 0) return;
  SetResourceCursor(fProjector->IsMaximum() ? kAtLimitCursor : in ? kZoomInCursor : kZoomOutCursor);
  Point mouse = ::GetGlobalMouse();
  GlobalToPortPoint(mouse);
  ZoomForWindowPoint(mouse, in, kPanoramaToolZoomFactor);
  SetLocked(nullptr, kZoomStateKeep, false, false);
  // The key held zooms on, a step a frame, also while nothing else asks for frames.
  fKeepAnimating = true;
}

void TScene::UpdateFrameStatistics() {
  fLastFrameDrawTime = TotalTimer().ElapsedMilliseconds();
  std::unique_ptr<TTimer>& update = UpdateTimer();
  if (!update) update = std::make_unique<TTimer>();
  fLastUpdateInterval = update->ElapsedMilliseconds();
  constexpr double kKeep = 1.0 - kStatisticsWeight;
  sAverageFrameDrawTimeMS = kKeep * sAverageFrameDrawTimeMS + kStatisticsWeight * fLastFrameDrawTime;
  sAverageRenderedFrameRateMS = kKeep * sAverageRenderedFrameRateMS + kStatisticsWeight * fLastUpdateInterval;
  fAverageUpdateInterval = kKeep * fAverageUpdateInterval + kStatisticsWeight * fLastUpdateInterval;
  update->Reset();
}

// ---------------------------------------------------------------- the hooks of the pass

void TScene::DrawSeeThroughHorizon(const QDRect& rect, bool animationFrame) {
  if (fSituation == nullptr) return;
  if (auto* planets = dynamic_cast<TPlanetLayerInterface*>(fSituation->GetPlanetLayer()))
    planets->DrawSeeThroughHorizon(this, rect, animationFrame);
}

void TScene::DrawUndrawnLabelPatches() {
  if (fRealEstateRegistry) fRealEstateRegistry->DrawUndrawnPatches(this);
}

void TScene::FlushStars() { TStarDrawer::DrawStars(); }

// ---------------------------------------------------------------- rectangles and environments

void TScene::GetUpdateRect(QDRect& out) {
  out = QDRect();
  LWindow* window = GetWindow();
  if (window == nullptr || !window->HasUpdatePending()) return;
  const Rect pending = window->GetUpdateRect();
  Point topLeft{pending.top, pending.left};
  Point bottomRight{pending.bottom, pending.right};
  PortToLocalPoint(topLeft);
  PortToLocalPoint(bottomRight);
  out = QDRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
}

bool TScene::PrepareForDrawing(const QDRect& rect, QDPoint origin) {
  TScreenEnvironment* environment = GetScreenEnvironment();
  if (!fDrawer.OpenGLAvailable() && !fPrintingOrOffscreen) {
    if (environment == nullptr) return false;
    return environment->Setup(TScreenEnvironment::kOffScreen, rect, origin, nullptr);
  }
  if (environment != nullptr) environment->Setup(TScreenEnvironment::kOnScreen, rect, origin, nullptr);
  return true;
}

bool TScene::DoneDrawing(const QDRect& rect, QDPoint origin) {
  TScreenEnvironment* environment = GetScreenEnvironment();
  if (environment == nullptr) return false;
  environment->StopDrawing();
  environment->DeallocateOffscreen();
  environment->Setup(TScreenEnvironment::kOnScreen, rect, origin, nullptr);
  return true;
}

// ---------------------------------------------------------------- drawing outside the loop

void TScene::ImmediateUpdate() { Draw(nullptr); }

void TScene::DrawForZoomEtc(DrawingMethod method) {
  const DrawingMethod remembered = fDrawingMethod;
  fDrawingMethod = method;
  Draw(nullptr);
  fDrawingMethod = remembered;
}

bool TScene::SetUpScreenForZoomEtc() {
  if (!FocusDraw()) return false;
  fZoomEtcOrigin = QDPoint();
  QDRect extent;
  GetQDExtent(extent);
  gClipper.SetClipRect(VRect(extent));
  Point topLeft{extent.top, extent.left};
  Point bottomRight{extent.bottom, extent.right};
  LocalToPortPoint(topLeft);
  LocalToPortPoint(bottomRight);
  PortToGlobalPoint(topLeft);
  PortToGlobalPoint(bottomRight);
  fZoomEtcRect = QDRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
  Point origin{0, 0};
  LocalToPortPoint(origin);
  PortToGlobalPoint(origin);
  fZoomEtcOrigin = QDPoint(origin.v, origin.h);
  gGDI.SetToPane(this);
  return PrepareForDrawing(fZoomEtcRect, fZoomEtcOrigin);
}

void TScene::CleanUpForZoomEtc() {
  gGDI.SetToPane(this);
  if (TScreenEnvironment* environment = GetScreenEnvironment())
    environment->Setup(TScreenEnvironment::kOnScreen, fZoomEtcRect, fZoomEtcOrigin, nullptr);
  if (LPane* top = GetTopSuperView()) top->Refresh();
}

bool TScene::ShouldBail(EBailInfo& out) {
  if (IsVirtualKeyDown(kPeriodKey)) {
    out = kPeriodKeyBail;
    return true;
  }
  if (IsVirtualKeyDown(kSpaceBar)) {
    out = kSpaceBarBail;
    return true;
  }
  out = kNoBail;
  return false;
}

// ---------------------------------------------------------------- refresh requests

void TScene::RefreshInvalidate() {
  fNeedsFullRedraw = true;
  Refresh();
}

void TScene::RefreshAllScenes(bool now) {
  for (TScene* scene : std::vector<TScene*>(sSceneList)) {
    if (now)
      scene->Draw(nullptr);
    else
      scene->Refresh();
  }
}

void TScene::DealWithPossibleThreadMessage() {
  if (fDomeLink != nullptr) fDomeLink->DealWithPossibleThreadMessage();
}

// ---------------------------------------------------------------- questions and extents

bool TScene::IsWhiteSky() const { return fSituation != nullptr && fSituation->GetSituationOptions().fWhiteSky; }

bool TScene::ShouldDrawHorizonAsTranslucent() {
  constexpr SInt16 kAlwaysTranslucent = 2;
  constexpr double kNarrowFieldDegrees = 8.0;
  bool planetsOn = false;
  bool horizonOn = false;
  bool labelsOn = false;
  SInt16 translucency = 0;
  if (fSituation != nullptr && fSituation->GetHorizonOptions(planetsOn, horizonOn, labelsOn, translucency) &&
      translucency == kAlwaysTranslucent)
    return true;
  if (!fProjector) return false;
  double width = 0.0;
  double height = 0.0;
  fProjector->GetFieldOfView(width, height, true);
  return width * 180.0 / kPi < kNarrowFieldDegrees;
}

void TScene::GetExtent(VRect& out) {
  Rect frame;
  CalcLocalFrameRect(frame);
  out = VRect(frame);
}

void TScene::GetFExtent(FRect& out) {
  Rect frame;
  CalcLocalFrameRect(frame);
  out = FRect(frame);
}

void TScene::GetQDExtent(QDRect& out) {
  Rect frame;
  CalcLocalFrameRect(frame);
  out = QDRect(frame.top, frame.left, frame.bottom, frame.right);
}

void TScene::GetSceneSize(SDimension16& out) { GetFrameSize(out); }

void TScene::HideCursorOverStillScene() {
  if (TProduct::GetProduct(true)->GetProductChar() == kHarborviewEdition) return;
  const Point global = ::GetGlobalMouse();
  const UInt32 now = TickCount();
  if (global.h != sLastMouse.h || global.v != sLastMouse.v) {
    sLastMouse = global;
    sObscureCursorAtThisTime = now + kCursorRestTicks;
    return;
  }
  if (now < sObscureCursorAtThisTime || GetActiveScene() != this) return;
  Point local = global;
  GlobalToPortPoint(local);
  PortToLocalPoint(local);
  Rect frame;
  if (!CalcLocalFrameRect(frame) || local.h < frame.left || local.h >= frame.right || local.v < frame.top ||
      local.v >= frame.bottom)
    return;
  if (GetWindowScreenState() != kFullScreenNoMenuBar) return;
  ObscureCursor();
  sObscureCursorAtThisTime = now + kCursorRestTicks;
}
