// The scene's construction, its state and its lifetime: the three ways a scene is made,
// InitScene, the program-wide list of scenes with what the first one installs, and the
// order of destruction.

#include "scene/TScene.h"

#include "scene/TSceneMovieRecorder.h"

#include <algorithm>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/files/UPicture.h"
#include "framework/URegistrar.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "location/TLocationServices.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "projection/TRealEstateRegistry.h"
#include "render/LWindow.h"
#include "render/TScreenEnvironment.h"
#include "scene/TPluginHost.h"
#include "selection/TSelectionList.h"
#include "platform/EventLoop.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TSceneDomeLink.h"
#include "scene/TSceneMediaPlayer.h"
#include "scene/TSceneSlideShow.h"
#include "scene/TSceneLocationAdapter.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneRenderServices.h"
#include "scene/TSceneViewServices.h"
#include "time/TFlowingTime.h"

TScene* TScene::sActiveScene = nullptr;
std::vector<TScene*> TScene::sSceneList;
SInt32 TScene::sTotalScenesMade = 0;
double TScene::sAverageFrameDrawTimeMS = 50.0;
double TScene::sAverageRenderedFrameRateMS = 50.0;

namespace {

constexpr SInt32 kFirstFrame = 10000;
constexpr double kDomePollInterval = 0.01;  // seconds between polls of the dome controller

// The label services installed before the first scene installed itself.
TLabelServices* sLabelServicesBefore = nullptr;

// The scene that shows a situation: the active scene first, so that the common case walks
// no list.
bool ActiveSceneRecordsMovie() {
  TScene* active = TScene::GetActiveScene();
  return active != nullptr && active->IsMakingMovie();
}

// Pane and view information that rebuild a pane as it stands.
SPaneInfo PaneInfoOf(TScene* source) {
  SPaneInfo info;
  info.paneID = source->GetPaneID();
  SDimension16 size;
  source->GetFrameSize(size);
  info.width = size.width;
  info.height = size.height;
  info.visible = source->IsShownSelf();
  info.enabled = source->IsEnabledSelf();
  SBooleanRect binding;
  source->GetFrameBinding(binding);
  info.bindLeft = binding.left;
  info.bindTop = binding.top;
  info.bindRight = binding.right;
  info.bindBottom = binding.bottom;
  SPoint32 location;
  source->GetFrameLocation(location);
  info.left = location.h;
  info.top = location.v;
  info.userCon = source->GetUserCon();
  return info;
}

SViewInfo ViewInfoOf(TScene* source) {
  SViewInfo info;
  SDimension32 image;
  source->GetImageSize(image);
  info.imageWidth = image.width;
  info.imageHeight = image.height;
  const SPoint32 scroll = source->GetFrameInImage();
  info.scrollPosH = scroll.h;
  info.scrollPosV = scroll.v;
  info.scrollUnitH = 1;
  info.scrollUnitV = 1;
  return info;
}

}  // namespace

// ---------------------------------------------------------------- construction

TScene::TScene(LStream* stream) : LOffscreenView(stream) {
  if (stream != nullptr) {
    fExtentFrameWidth = SInt16(stream->ReadInt32());
    fSceneKind = UInt8(stream->ReadInt32());
  }
  fMayBecomeActive = true;
  ClearState();
  // A scene made from a window layout is bound by its document, which asks the sky view's
  // services for it before the scene joins the list of scenes.
  TSceneRenderServices::Install();
}

TScene::TScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation, double gazeAltitude,
               double gazeAzimuth, double fieldWidth, double fieldHeight, bool mayBecomeActive)
    : LOffscreenView(paneInfo, viewInfo) {
  fExtentFrameWidth = 2;
  fSceneKind = 0;
  fMayBecomeActive = mayBecomeActive;
  ClearState();
  InitScene(situation, gazeAltitude, gazeAzimuth, fieldWidth, fieldHeight);
}

TScene::TScene(TScene* source) : LOffscreenView(PaneInfoOf(source), ViewInfoOf(source)) {
  ClearState();
  // The state a copy keeps of its source.
  fExtentFrameWidth = source->fExtentFrameWidth;
  fDiagramPane = source->fDiagramPane;
  fDrawingSuspended = source->fDrawingSuspended;
  fDrawRequestedWhileSuspended = source->fDrawRequestedWhileSuspended;
  fPhotoNegativeThisFrame = source->fPhotoNegativeThisFrame;
  fSceneKind = source->fSceneKind;
  fExtentFrameHighlight = source->fExtentFrameHighlight;
  fRecordedWindow = nullptr;
  fMayBecomeActive = false;
  fOwnsSituation = true;

  JoinSceneList();
  fLabelScale = source->fLabelScale;
  fTrimmingScale = source->fTrimmingScale;
  fLastFrameDrawTime = source->fLastFrameDrawTime;
  fLastUpdateInterval = source->fLastUpdateInterval;
  fAverageUpdateInterval = source->fAverageUpdateInterval;
  fNeedsFullRedraw = source->fNeedsFullRedraw;
  fPrintingOrOffscreen = source->fPrintingOrOffscreen;
  fFrameCounter = kFirstFrame;
  fNeedNewNameLists = true;

  // A situation of its own that stands still at the source's date and place. It follows its
  // own time even while the windows' times are synchronised: stopping the master time would
  // stop every window.
  TSituation* situation = new TSituation(LCommander::sTopCommander);
  fSituation = situation;
  situation->SyncTime(false);
  situation->GetOwnTime()->SetFlowState(kFlowStopped);
  TSituation* original = source->fSituation;
  if (original != nullptr) {
    situation->SynchronizeWith(original);
    // What the user marked in the window shows on the copy too: the selected objects and the
    // field-of-view indicators of their own making.
    situation->SetSelections(original->GetSelections().Clone());
    auto* indicators = dynamic_cast<TTelradLayer*>(original->FindLayer(kTelradLayerID));
    if (indicators != nullptr)
      indicators->CopyUserIndicatorsTo(dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)));
  }

  fScreenEnvironmentOwned = std::make_unique<TScreenEnvironment>();
  SetScreenEnvironment(fScreenEnvironmentOwned.get());

  // Always flat, with the source's gaze and field. The frames are oriented as the source's
  // first, so that the gaze angles mean the same directions.
  if (original != nullptr && original->GetLocalizer() != nullptr && situation->GetLocalizer() != nullptr)
    situation->GetLocalizer()->SetOrientation(original->GetLocalizer()->GetOrientation());
  double gazeAltitude = 0.0;
  double gazeAzimuth = 0.0;
  double fieldWidth = -1.0;
  double fieldHeight = -1.0;
  if (TProjector* projector = source->GetProjector()) {
    gazeAltitude = projector->GetGazeThetaRaw();
    gazeAzimuth = projector->GetGazePhiRaw();
    projector->GetFieldOfView(fieldWidth, fieldHeight, true);
  }
  SetProjection(cmd_ProjectionFlat, gazeAltitude, gazeAzimuth, fieldWidth, fieldHeight);
  situation->AddListener(this);
  ClearPostDrawValues();

  if (gPlugins != nullptr) gPlugins->OpCreateScene(this);
  PutInside(nullptr);
  if (gOptions != nullptr && original != nullptr) {
    gOptions->Situation2Scrap(original);
    gOptions->Scrap2Situation(situation, true);
  }
}

void TScene::ClearState() {
  fRealEstateRegistry = std::make_unique<TRealEstateRegistry>();
  fLocationAdapter = std::make_unique<TSceneLocationAdapter>(this);
  fFlip = gScenePreferences.fDefaultFlip;
  fRememberedTool = gScenePreferences.fDefaultTool;
  fFrameCounter = kFirstFrame;
  fNeedsFullRedraw = true;
  fFrameRate = 10.0;
  fLabelScale = 1.0;
  fTrimmingScale = 1.0;
  fLastFrameDrawTime = 0.0;
  fLastUpdateInterval = 0.0;
  fAverageUpdateInterval = 50.0;
}

void TScene::RegisterClass() { URegistrar::RegisterClass<TScene>(kSceneClassID); }

void TScene::InitScene(TSituation* situation, double gazeAltitude, double gazeAzimuth, double fieldWidth,
                       double fieldHeight) {
  if (std::find(sSceneList.begin(), sSceneList.end(), this) == sSceneList.end()) JoinSceneList();
  if (fSituation != nullptr && fSituation != situation) fSituation->RemoveListener(this);
  fSituation = situation;

  fPrintingOrOffscreen = false;
  fNeedNewNameLists = false;
  fFrameCounter = kFirstFrame;
  fNeedsFullRedraw = true;
  fLabelScale = 1.0;
  fTrimmingScale = 1.0;
  fLastFrameDrawTime = 0.0;
  fLastUpdateInterval = 0.0;
  fAverageUpdateInterval = 50.0;
  fFrameRate = 10.0;
  SetFrameRate(false);

  if (!fScreenEnvironmentOwned) {
    fScreenEnvironmentOwned = std::make_unique<TScreenEnvironment>();
    SetScreenEnvironment(fScreenEnvironmentOwned.get());
  }

  const SInt32 kind = gScenePreferences.fFisheyeProjection ? cmd_ProjectionFisheye : cmd_ProjectionFlat;
  SetProjection(kind, gazeAltitude, gazeAzimuth, fieldWidth, fieldHeight);
  if (fSituation != nullptr) fSituation->AddListener(this);
  ClearPostDrawValues();

  if (gPlugins != nullptr) gPlugins->OpCreateScene(this);
  InitGLWhenPlaced();
}

void TScene::FinishCreateSelf() {
  LOffscreenView::FinishCreateSelf();
  fRecordedWindow = GetWindow();
  InitGLWhenPlaced();
}

void TScene::ShowSelf() {
  LOffscreenView::ShowSelf();
  InitGLWhenPlaced();
}

void TScene::InitGLWhenPlaced() {
  // The drawer's context is made for a pane that shows in a window and has a frame; a
  // scene made before it is placed gets it when it is shown.
  if (fDrawer.IsInitialized() || GetWindow() == nullptr || !IsVisible()) return;
  SDimension16 size;
  GetFrameSize(size);
  if (size.width <= 0 || size.height <= 0) return;
  fDrawer.InitGL(this);
}

// ---------------------------------------------------------------- projection

void TScene::ClearPostDrawValues() {
  fPostDrawExtent = VRect();
  fPostDrawCentre = TCartesian();
  fPostDrawPixelsPerRadian = fProjector ? fProjector->GetPixelsPerRadian() : 0.0;
  fDrawingInProgress = false;
}

// ---------------------------------------------------------------- the list of scenes

void TScene::JoinSceneList() {
  sSceneList.push_back(this);
  if (sSceneList.size() != 1) return;
  // The first scene: the drawing code, the label placement, the situations and the frame
  // timer reach the sky view from now on.
  sLabelServicesBefore = &TLabelServices::Get();
  TLabelServices::Set(this);
  TSceneRenderServices::Install();
  TFrameToFrameTimer::SetActiveSceneRecordingQuery(&ActiveSceneRecordsMovie);
}

void TScene::LeaveSceneList() {
  std::erase(sSceneList, this);
  if (&TLabelServices::Get() != this) return;
  // The label services answer for whatever scene they are asked about; another scene
  // takes over, or what was there before the first scene comes back.
  if (!sSceneList.empty())
    TLabelServices::Set(sSceneList.front());
  else
    TLabelServices::Set(sLabelServicesBefore);
}

TLocationScene* TScene::AsLocationScene() { return fLocationAdapter.get(); }

TSceneMovieRecorder& TScene::GetMovieRecorder() {
  if (fMovieRecorder == nullptr) fMovieRecorder = new TSceneMovieRecorder(this);
  return *fMovieRecorder;
}

PicHandle TScene::TakeCapturedPicture() {
  PicHandle picture = fCapturedPicture;
  fCapturedPicture = nullptr;
  return picture;
}

// ---------------------------------------------------------------- the dome network

void TScene::SetDomeLink(std::unique_ptr<TSceneDomeLink> link) {
  if (fDomeTimer != 0) {
    RemoveEventLoopTimer(fDomeTimer);
    fDomeTimer = 0;
  }
  fDomeLink = std::move(link);
  if (fDomeLink != nullptr)
    fDomeTimer = InstallEventLoopTimer(GetMainEventLoop(), 0.0, kDomePollInterval, &TCPThreadCallback, this);
}

void TScene::TCPThreadCallback(UInt64, void* scene) {
  if (scene != nullptr) static_cast<TScene*>(scene)->DealWithPossibleThreadMessage();
}

SInt32 TScene::GetControllerPortNum() const {
  return fDomeLink != nullptr ? fDomeLink->GetPortWeAreListeningOn() : 0;
}

bool TScene::AppearsToHaveConnectedToServer() const {
  return fDomeLink != nullptr && fDomeLink->AppearsToHaveConnectedToServer();
}

// ---------------------------------------------------------------- destruction

TSceneMediaPlayer* TScene::GetSceneMedia() {
  if (!fSceneMediaAsked) {
    fSceneMediaAsked = true;
    fSceneMedia.reset(TSceneMediaPlayer::Make(this));
  }
  return fSceneMedia.get();
}

TScene::~TScene() {
  // The dome controller goes first: nothing received is applied to a dying scene.
  SetDomeLink(nullptr);
  // Its media player goes before the situation: a playing medium stops with the scene.
  fSceneMedia.reset();
  // The slides delete their textures in the scene's own context.
  if (fSlidePlayer) {
    if (OpenGLAvailable()) FocusDraw();
    fSlidePlayer.reset();
  }
  // A recording in progress is written before the scene goes.
  delete fMovieRecorder;
  fMovieRecorder = nullptr;
  if (fOwnsSituation) {
    TSituation* situation = fSituation;
    fSituation = nullptr;
    delete situation;
  }
  if (fRecordedWindow != nullptr && fRecordedWindow != GetWindow()) {
    LWindow* window = fRecordedWindow;
    fRecordedWindow = nullptr;
    window->DoClose();
  }
  fRecordedWindow = nullptr;
  // One at a time from the live list, not from a copy: an association told that its scene
  // goes may close its window, and with it other associations, which leave the list as they
  // are deleted.
  while (!fAssociations.empty()) {
    TSceneAssociationMixin* association = fAssociations.front();
    association->SetScene(nullptr);
    if (!fAssociations.empty() && fAssociations.front() == association) fAssociations.erase(fAssociations.begin());
  }
  if (sActiveScene == this) {
    SwitchActiveScene(nullptr);
    // No application object: the switch is refused, but a dying scene cannot stay active.
    if (sActiveScene == this) sActiveScene = nullptr;
  }
  if (gPlugins != nullptr) gPlugins->SceneDying(this);

  HoldLock(fLockedSelection, nullptr);
  HoldLock(fLockedZoomSelection, nullptr);
  if (fProjector) fProjector->RemoveListener(this);
  fProjector.reset();
  fSecondaryProjector.reset();
  SetScreenEnvironment(nullptr);
  fScreenEnvironmentOwned.reset();
  LeaveSceneList();
  ForgetNamesAndPicks();
  fRealEstateRegistry.reset();
  if (fSituation != nullptr) fSituation->RemoveListener(this);
  fSituation = nullptr;
  if (fCapturedPicture != nullptr) UPicture::DisposePicture(fCapturedPicture);
  ForgetCrossFade();
}
