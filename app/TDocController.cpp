#include "app/TDocController.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/TDomeSceneSharing.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "plugins/THUDPlugin.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "location/TPlanetLocation.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeController.h"
#include "panels/time/TTimeStepControl.h"
#include "platform/EventLoop.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeCommandPolicy.h"
#include "presentation/showlets/TVLGShowControl.h"
#include "presentation/showlets/TVLGShows.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TServerSocket.h"
#include "presentation/TTCPReceiveMasterThread.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"
#include "projection/SceneValueListKeys.h"
#include "render/LWindow.h"
#include "scene/TFieldView.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "time/TUnit.h"

TDocController* TDocController::sApplying = nullptr;

namespace {

// Scene information: whether the render machine shows a heads-up box (10087).
constexpr SInt16 kHeadsUpShownKey = 20;

using Policy = TDomeCommandPolicy;
constexpr char kApplying[] = "TDocController::DoOptionsCommandsAndPrefs()";
constexpr SInt16 kStatusKeys = 10194, kStatusLineItem = 2;
// The status line while the render machine refuses this machine's messages.
constexpr SInt16 kLiveStatusStrings = 10160, kRefusedByRenderMachine = 6;
using scenekeys::kFieldWidthKey;
using scenekeys::kGazeAltitudeKey;
using scenekeys::kGazeAzimuthKey;
using scenekeys::kSceneKeys;
constexpr SInt16 kLocationKeys = 10089, kLocationNameKey = 26;
constexpr PaneIDT kStatusPanes[] = {'sTaL', 'LocS', 'gazS', 'fovS'};
// The gaze's text as the toolbar's gaze display writes it in the horizon frame.
constexpr SInt16 kAngleTemplates = 10036, kAltAzTemplate = 25;

bool HasCommand(const TValueList& list, const Policy& policy, SInt16 item) {
  const LStr255 key(Policy::kCommandKeys, item);
  LStr255 value;
  return key.Length() > 0 && policy.AllowsCommand(item) && list.Get(key, value);
}

// A status pane of the document's window takes the text when it differs; a missing pane is
// skipped.
void ShowInPane(LWindow* window, PaneIDT id, const LStr255& text) {
  LPane* pane = window != nullptr ? window->FindPaneByID(id) : nullptr;
  if (pane == nullptr) return;
  Str255 shown;
  pane->GetDescriptor(shown);
  if (LStr255(shown) == text) return;
  pane->SetDescriptor(text);
  pane->Refresh();
}

// The time well holds the render machine's date and flow state: panes bound to no scene,
// which take what the render machine reported (the flow state stopped when it sent none).
// Its date shows from the first report on: before, it has no date to show.
void ShowTimeWell(LWindow* window, TValueList* list) {
  auto* well = dynamic_cast<LView*>(window->FindPaneByID('Well'));
  if (well == nullptr) return;
  SInt16 flow = kFlowStopped;
  list->GetInt16(kTimeValueListNames, kFlowStateName, flow);
  const std::vector<LPane*> panes = well->GetSubPanes();
  for (LPane* pane : panes) {
    if (auto* field = dynamic_cast<TFieldView*>(pane)) field->LoadCacheFromValueList(list);
    if (auto* button = dynamic_cast<TTimeController*>(pane)) button->SetValueFromFlowState(flow);
  }
  for (LPane* pane : panes) {
    if (auto* date = dynamic_cast<TEditTimeView*>(pane)) {
      if (!date->IsShownSelf()) date->Show();
      date->ImmediatelyDrawChangedFields(true);
      date->Refresh();
    }
    if (auto* step = dynamic_cast<TTimeStepControl*>(pane)) step->Refresh();
  }
}

void FinishQuitLater(EventLoopTimerRef timer, void*) {
  RemoveEventLoopTimer(timer);
  if (TXApplication* application = GetXApplication()) application->FinishQuit();
}

}  // namespace

TDocController::TDocController(TCorvantisDoc* document, long listeningPort) : fDocument(document) {
  dome_network::Start(SInt32(listeningPort), this);
}

TDocController::~TDocController() {
  if (sApplying == this) sApplying = nullptr;
  dome_network::ForgetController(this);
  Close();
}

SInt32 TDocController::GetPortWeAreListeningOn() const { return dome_network::ListeningPort(); }

bool TDocController::AppearsToHaveConnectedToServer() const {
  return gTCPReplyThread != nullptr && gTCPReplyThread->AnyConnectionsOpen();
}

TDomeCommandPolicy TDocController::MakePolicy() const {
  const bool renderMachine = TProduct::GetProduct(true)->GetIsLumenvault();
  return TDomeCommandPolicy(renderMachine ? Policy::Role::kRenderMachine : Policy::Role::kController,
                            GetDomeNetworkSettings()->peerAddress);
}

void TDocController::DealWithPossibleThreadMessage() {
  if (fApplying) return;
  if (TakeConnectionAccepted())
    if (TXApplication* application = GetXApplication()) {
      const TMessage accepted(msg_GoLiveWithRenderMachines);
      application->ListenToMessage(&accepted);
    }
  if (ApplyPendingMessage([this](TDomeTCPMessage& message) { DoOptionsCommandsAndPrefs(message); })) return;
  if (TakeLostConnection()) HandleClientDisconnection();
  if (TakeRefusedConnection()) HandleRefusal();
}

void TDocController::HandleRefusal() {
  // Nothing this machine sends is shown there: as good as lost, and the status line says why.
  HandleClientDisconnection();
  if (LWindow* window = fDocument->GetWindow())
    ShowInPane(window, 'sTaL', LStr255(kLiveStatusStrings, kRefusedByRenderMachine));
}

void TDocController::DoOptionsCommandsAndPrefs(TDomeTCPMessage& message) {
  const Policy policy = MakePolicy();
  const std::string sender = ToStdString(message.fSender);
  // The show-control program on this machine reports its showlets' states: its reports go to
  // the showlet model alone, and nothing else of its messages is applied.
  if (TVLGShowControl::IsShowControlMessage(sender, message.fReplyPort)) {
    if (TProduct::GetProduct(true)->GetIsADriftmarkProduct() && message.fDocumentList != nullptr)
      TVLGShows::Inst()->ReadFromValueList(message.fDocumentList);
    return;
  }
  if (!policy.AcceptsSender(sender)) {
    logWarning("%s: Dropped a message from %s: not the configured %s.", kApplying, sender.c_str(),
               policy.GetRole() == Policy::Role::kRenderMachine ? "controlling machine" : "render machine");
    return;
  }
  // The first message after start, or after a lost connection, asks the render machine for
  // its preferences once.
  if (TProduct::GetProduct(true)->GetIsADriftmarkProduct() && TPreferenceDialog::sLumenvaultUsingPlanetShader == nullptr) {
    TPreferenceDialog::sLumenvaultUsingPlanetShader = new bool(false);
    TPreferenceDialog::RequestPrefsViaTCP();
  }
  fApplying = true;
  fCurrentMessage = &message;
  sApplying = this;
  if (message.fDocumentList != nullptr) {
    if (policy.AcceptsDocument())
      fDocument->ReadFromDomeValueList(message.fDocumentList, message.fReset != 0);
    else
      logWarning("%s: Dropped a document list from %s: a controlling machine takes none.", kApplying, sender.c_str());
  }
  if (message.fCommandsList != nullptr) HandleCommands(message.fCommandsList);
  sApplying = nullptr;
  fCurrentMessage = nullptr;
  fApplying = false;
}

void TDocController::HandleCommands(TValueList* list) {
  if (list == nullptr || fCurrentMessage == nullptr) return;
  const Policy policy = MakePolicy();
  policy.LogRefusedCommands(*list, ToStdString(fCurrentMessage->fSender));
  auto has = [&](SInt16 item) { return HasCommand(*list, policy, item); };
  TScene* scene = fDocument->GetScene();
  TSituation* situation = fDocument->GetSituation();

  // Answers go to the configured controlling machine (TDomeSceneSharing's destination),
  // never to where the header points.
  if (has(Policy::kSendDocument)) TDomeSceneSharing::SendFullFile(scene);
  if (has(Policy::kSendSceneInfo))
    TDomeSceneSharing::SendSceneInfo(scene, TDomeSceneSharing::RequestNumber(*list, Policy::kSendSceneInfo));
  if (has(Policy::kSceneInfoFollows) && scene != nullptr) {
    // Every answer is counted, applied or not, so that the next ones are matched to their
    // requests.
    fSceneInfoTimeIsCurrent = fDocument->GetSceneInfoRequests().TakeAnswer(
        TDomeSceneSharing::RequestNumber(*list, Policy::kSceneInfoFollows));
    if (fDocument->SecondsSinceStart() > kQuietSecondsAfterStart) DoSceneInfoReceived(list);
    fSceneInfoTimeIsCurrent = true;
  }
  if (has(Policy::kFinishAnimations) && scene != nullptr) scene->FinalizeAllAnimations();
  if (has(Policy::kPreferencesReply) && scene != nullptr) HandleGetLumenvaultPrefs();
  if (has(Policy::kSendPreferences)) TDomeSceneSharing::SendPreferencesReply();
  if (has(Policy::kPreferencesFollow) && scene != nullptr) HandleSetLumenvaultPrefs();
  if (has(Policy::kQuit)) {
    TXApplication* application = GetXApplication();
    // Quitting closes this document and its controller: it runs once this message is done.
    if (application != nullptr && !application->IsQuitting()) {
      // A render machine that ends leaves in its log who ended it.
      logInfo("%s: Quitting as %s asked.", kApplying, ToStdString(fCurrentMessage->fSender).c_str());
      application->SetQuitting(true);
      InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.0, &FinishQuitLater, nullptr);
    }
  }
  if (has(Policy::kStoreDefaults) && situation != nullptr && gOptions != nullptr) {
    LStr255 value;
    list->Get(LStr255(Policy::kCommandKeys, Policy::kStoreDefaults), value);
    const long group = std::clamp(std::strtol(ToStdString(value).c_str(), nullptr, 10), 0L, 2L);
    gOptions->Situation2Scrap(situation);
    gOptions->Scrap2DefaultFiles(UOptions::OptionGroup(group));
  }
  // The application hides its shown windows and brings back only those: a window the render
  // machine had hidden stays hidden.
  if (TXApplication* application = GetXApplication(); application != nullptr) {
    if (has(Policy::kHide)) application->HideApplication();
    if (has(Policy::kShow)) application->ShowApplication();
  }
  // The same list carries the slide's keys; a name outside the data and movies folders is
  // refused by the slide.
  if (has(Policy::kSlideCommand) && scene != nullptr) scene->HandleSlideCommand(list);
  if (situation != nullptr &&
      (has(Policy::kParticleRebuild) || has(Policy::kParticleSave) || has(Policy::kParticleLoad))) {
    auto* layer = dynamic_cast<T3dLayer*>(situation->FindLayer(T3dLayerHandler::k3dLayerID));
    const SInt32 key = TParticleSystem::GetParticleSystemMapKey(layer);
    TParticleSystem& galaxy = TParticleSystem::MapEntry(key);
    TLHList* registry = TLHList::GetApplicationRegistry();
    auto* handler = registry != nullptr ? dynamic_cast<T3dLayerHandler*>(registry->FindLayerHandler(T3dLayerHandler::k3dLayerID)) : nullptr;
    TGalacticParameterSet* set = handler != nullptr ? TParticleSystem::GetParameterSet(handler->GetDrawingData(), key) : nullptr;
    if (has(Policy::kParticleRebuild)) galaxy.ForceRebuild(list);
    if (has(Policy::kParticleSave) && set != nullptr) galaxy.Save(set);
    if (has(Policy::kParticleLoad) && set != nullptr) galaxy.Load(set);
  }
}

void TDocController::DoSceneInfoReceived(TValueList* list) {
  if (list == nullptr) return;
  unsigned char showsHUD = 0;
  if (gMouseInfo != nullptr && list->GetBoolean(kChangeKeys, kHeadsUpShownKey, showsHUD))
    gMouseInfo->lumenvaultShowsSelection = showsHUD != 0;
  if (LWindow* window = fDocument->GetWindow()) {
    ShowTimeWell(window, list);
    LStr255 text;
    if (list->Get(LStr255(kStatusKeys, kStatusLineItem), text)) ShowInPane(window, 'sTaL', text);
    // Degrees in the list, written as the toolbar's gaze and field displays write theirs.
    double altitude = 0.0, azimuth = 0.0, field = 0.0;
    if (list->GetDouble(kSceneKeys, kGazeAltitudeKey, altitude) && list->GetDouble(kSceneKeys, kGazeAzimuthKey, azimuth)) {
      UStrings::AltAzTemplate2String(azimuth * kRadiansPerDegree, altitude * kRadiansPerDegree,
                                     LStr255(kAngleTemplates, kAltAzTemplate), text);
      ShowInPane(window, 'gazS', text);
    }
    if (list->GetDouble(kSceneKeys, kFieldWidthKey, field)) {
      UStrings::Angle2String(field * kRadiansPerDegree, text, true);
      ShowInPane(window, 'fovS', text);
    }
    LStr255 place;
    list->Get(LStr255(kLocationKeys, kLocationNameKey), place);
    ShowInPane(window, 'LocS', place);
  }
  // The render machine's time, once the document is past its first seconds, and only from an
  // answer that already knows the last time set here.
  TSituation* situation = fDocument->GetSituation();
  if (TProduct::GetProduct(true)->TransmitLiveExecute() && situation != nullptr && situation->GetTime() != nullptr &&
      fDocument->SecondsSinceStart() > kQuietSecondsAfterStart && fSceneInfoTimeIsCurrent) {
    TSituation::SetSituationBeingRead(situation);
    situation->GetTime()->ReadFromValueList(list);
    TSituation::SetSituationBeingRead(nullptr);
  }
}

void TDocController::HandleClientDisconnection() {
  fDocument->GetSceneInfoRequests().ForgetUnanswered();
  LWindow* window = fDocument->GetWindow();
  if (window == nullptr) return;
  if (TXApplication* application = GetXApplication();
      application != nullptr && application->GetPreferences().liveOffWhenRenderLinkLost)
    TDomeSceneSharing::SetLiveCommunicationWithLV(fDocument, false);
  for (PaneIDT id : kStatusPanes) ShowInPane(window, id, LStr255());
  TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
}

void TDocController::HandleSetLumenvaultPrefs() {
  TValueList* preferences = fCurrentMessage != nullptr ? fCurrentMessage->fPreferencesList : nullptr;
  TXApplication* application = GetXApplication();
  if (preferences == nullptr || application == nullptr) return;
  application->ReadPrefsFromValueList(*preferences);
  // Preferences without a home location leave the one this machine has; a render machine never
  // asks for one (nobody stands at it), so only a machine that had none takes the computer's
  // own place.
  TPlanetLocation::LoadHomeLocationFromValueList(preferences, true);
  if (TProduct::GetProduct(true)->GetIsLumenvault()) TPlanetLocation::sHomeLocationChanged = true;
}

void TDocController::HandleGetLumenvaultPrefs() {
  TValueList* preferences = fCurrentMessage != nullptr ? fCurrentMessage->fPreferencesList : nullptr;
  TXApplication* application = GetXApplication();
  if (preferences == nullptr || application == nullptr) return;
  // The sender was found to be the configured render machine: the host it is configured as.
  TPreferenceDialog::ReceivePrefsFromLumenvault(*preferences, application->GetPreferences().remoteServerHost);
}

void TDocController::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != 'LivE') return;
  TDomeSceneSharing::SetLiveCommunicationWithLV(fDocument, !TProduct::GetProduct(true)->TransmitLiveExecute());
}
