/*
 * Builds the messages a scene or document sends to the other machine of the dome network and
 * passes them to one TCP sender. Install puts the shared object and two functions behind the
 * scene's and document's hooks; from then on scene calls arrive at the overrides, which hand over
 * to the static senders or compose the message themselves. Every message leaves through Send,
 * which looks up the destination and fills up to three sections: commands, document values and
 * preferences. Numbered scene-information requests are paired with their answers through the value
 * of the command entry. The live switch changes application state first, then sends, then updates
 * the window's button.
 */
#include "app/TDomeSceneSharing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/TDocController.h"
#include "app/TXApplication.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "plugins/THUDPlugin.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "location/TLocation.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "presentation/TDomeCommandPolicy.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "projection/SceneValueListKeys.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// Scene information: whether the render machine shows a heads-up box (10087).
constexpr SInt16 kHeadsUpShownKey = 20;

constexpr SInt16 kCommandKeys = TDomeCommandPolicy::kCommandKeys;
// Items of string list 10194: kYes is the plain value of a command entry, while kFrameRateItem
// names the frame-rate text and so serves as a key in SendSceneInfo.
constexpr SInt16 kCommandValues = 10194, kYes = 1, kFrameRateItem = 2;
using scenekeys::kCrossFadeKey;
using scenekeys::kSceneKeys;
constexpr SInt16 kLiveStatusStrings = 10160, kLiveOnTitle = 4, kLiveOffTitle = 5;
constexpr double kNoCrossFade = 0.01;  // seconds; a cross-fade this short or shorter is none

// Install hands out this object's address, so it has static storage and outlives every use of the
// hooks. It holds no data of its own.
TDomeSceneSharing sSharing;
// Makes Uninstall do nothing unless Install has run, so hooks set by someone else are not cleared.
bool sInstalled = false;

// Makes a list with a single entry: the command's string as the key and the plain "yes" item as
// the value. Callers that number their message set the same key again with the number.
std::unique_ptr<TValueList> CommandList(SInt16 item) {
  auto list = std::make_unique<TValueList>(1, 2);
  list->Set(LStr255(kCommandKeys, item), LStr255(kCommandValues, kYes), 0);
  return list;
}

// Finds the document through the scene's situation, so the result may be a document that shows a
// different scene. Null for a null scene.
TCorvantisDoc* DocumentOfScene(TScene* scene) {
  return scene != nullptr ? TCorvantisDoc::GetCorvantisDocFromSituation(scene->GetSituation()) : nullptr;
}

// The scene of a sky window: the scene its document's window shows.
bool IsSkyWindowScene(TScene* scene) {
  // Sharing a situation with a document is not enough: the document must also name this very scene
  // as its own.
  TCorvantisDoc* document = DocumentOfScene(scene);
  return document != nullptr && document->GetScene() == scene;
}

// The position of a list decides its section: commands first, document values second, preferences
// third; null leaves a section out. The destination is read again for each message, so a changed
// host preference applies from the next one. Without a scene the reply port is 0.
void Send(TScene* scene, bool reset, const TValueList* commands, const TValueList* document,
          const TValueList* preferences) {
  LStr255 host;
  long port = 0;
  TDomeSceneSharing::GetDestination(host, port);
  const long replyPort = scene != nullptr ? scene->GetControllerPortNum() : 0;
  // The sender is a temporary that lives only for this statement; its constructor takes
  // everything. The casts are there because it takes pointers to non-const lists.
  TDomeTCPMessageSender(host, port, replyPort, reset ? 1 : 0, const_cast<TValueList*>(commands),
                        const_cast<TValueList*>(document), const_cast<TValueList*>(preferences));
}

// Passes received commands to the controller that is currently applying them; when there is none,
// the list is dropped.
void RunRemoteCommands(TValueList* list) {
  if (TDocController* controller = TDocController::GetApplyingController()) controller->HandleCommands(list);
}

void GiveSkyWindowItsController(TCorvantisDoc* document, TScene* scene) {
  const TProduct* product = TProduct::GetProduct(true);
  TXApplication* application = GetXApplication();
  if (product == nullptr || scene == nullptr || application == nullptr) return;
  long port = 0;
  // The smaller dome controllers inherit a true answer here from TDriftmarkProduct, so they take
  // the render server's port too. An edition that fits neither branch gets no controller.
  if (product->GetIsADriftmarkProduct()) port = application->GetPreferences().renderServerPort;
  else if (product->GetIsLumenvault()) port = application->GetPreferences().remoteServerPort;
  else return;
  auto controller = std::make_unique<TDocController>(document, port);
  // The button keeps a plain pointer to the controller. Moving the unique_ptr into the scene below
  // changes the owner but not the object's address, so that pointer still fits.
  if (LWindow* window = document->GetWindow())
    if (auto* live = dynamic_cast<LControl*>(window->FindPaneByID('LivE'))) live->AddListener(controller.get());
  scene->SetDomeLink(std::move(controller));
}

}  // namespace

// Sets all three hooks before marking them installed; Uninstall must clear the same three.
void TDomeSceneSharing::Install() {
  TSceneDomeServices::Set(&sSharing);
  TCorvantisDoc::SetRemoteCommandHandler(&RunRemoteCommands);
  TCorvantisDoc::sSkyWindowHook = &GiveSkyWindowItsController;
  sInstalled = true;
}

void TDomeSceneSharing::Uninstall() {
  if (!sInstalled) return;
  TSceneDomeServices::Set(nullptr);
  TCorvantisDoc::SetRemoteCommandHandler(nullptr);
  TCorvantisDoc::sSkyWindowHook = nullptr;
  sInstalled = false;
}

// Host and port come from different places: the host from the preferences, empty without an
// application object, and the port from the running edition.
void TDomeSceneSharing::GetDestination(LStr255& host, long& port) {
  TXApplication* application = GetXApplication();
  host = application != nullptr ? application->GetPreferences().remoteServerHost : LStr255();
  port = TProduct::GetProduct(true)->GetRemoteServerPortNumber();
}

// ---------------------------------------------------------------- the scene's hooks

void TDomeSceneSharing::SendOptionsViaTCP(TScene* scene, const TValueList* list, bool fullReset) {
  SendOptions(scene, list, fullReset);
}

void TDomeSceneSharing::SendFullFileViaTCP(TScene* scene) { SendFullFile(scene); }

void TDomeSceneSharing::SendCommands(TScene* scene, const TValueList* list) { SendCommandsViaTCP(scene, list, false); }

// The cross-fade time travels in the document section beside the finish command. The test is
// strict: 0.5 seconds is sent, 0.01 is not, and then the section goes out as an empty list.
void TDomeSceneSharing::SendFinalizeAnimations(TScene* scene, double crossFade) {
  const auto commands = CommandList(TDomeCommandPolicy::kFinishAnimations);
  TValueList document(1, 2);
  if (crossFade > kNoCrossFade) document.SetDouble(kSceneKeys, kCrossFadeKey, crossFade, 1, 6, 0);
  Send(scene, false, commands.get(), &document, nullptr);
}

void TDomeSceneSharing::RequestSceneInfo(TScene* scene) { RequestSceneInfoViaTCP(scene); }

// ---------------------------------------------------------------- the document's senders

void TDomeSceneSharing::SendCommandsViaTCP(TScene* scene, const TValueList* list, bool reset) {
  if (list != nullptr) Send(scene, reset, list, nullptr, nullptr);
}

void TDomeSceneSharing::SendOptions(TScene* scene, const TValueList* list, bool reset) {
  // Options from a scene that is not its document's own are dropped silently, so secondary scenes
  // cannot change the other machine's sky.
  if (list == nullptr || !IsSkyWindowScene(scene)) return;
  Send(scene, reset, nullptr, list, nullptr);
}

// Unlike SendOptions, this accepts any scene that leads to a document, and it writes that whole
// document. Editions without TCP control send nothing.
void TDomeSceneSharing::SendFullFile(TScene* scene) {
  TCorvantisDoc* document = DocumentOfScene(scene);
  if (document == nullptr || !TProduct::GetProduct(true)->UsesTCPControl()) return;
  TValueList list(1, 2);
  document->WriteToValueList(&list);
  if (gXApplication != nullptr && gXApplication->fCrossFadeDuration > kNoCrossFade)
    list.SetDouble(kSceneKeys, kCrossFadeKey, gXApplication->fCrossFadeDuration, 1, 6, 0);
  Send(scene, true, nullptr, &list, nullptr);
}

void TDomeSceneSharing::RequestSceneInfoViaTCP(TScene* scene) {
  // The command starts with the plain "yes" value and keeps it when the scene has no document;
  // RequestNumber reads that as 0. With a document, the request is noted before the message
  // leaves, so its number is already known when an answer arrives.
  const auto commands = CommandList(TDomeCommandPolicy::kSendSceneInfo);
  // The request's number, which the render machine sends back with its answer.
  if (TCorvantisDoc* document = DocumentOfScene(scene))
    commands->Set(LStr255(kCommandKeys, TDomeCommandPolicy::kSendSceneInfo),
                  LStr255(std::to_string(document->GetSceneInfoRequests().NoteRequestSent()).c_str()), 0);
  Send(scene, false, commands.get(), nullptr, nullptr);
}

void TDomeSceneSharing::SendQuitToRenderMachines() {
  const auto commands = CommandList(TDomeCommandPolicy::kQuit);
  TXApplication* application = GetXApplication();
  const TValueList* movies = application != nullptr ? application->GetPreferences().movieList : nullptr;
  // The active scene only supplies the reply port, which is 0 when there is none. Without an
  // application the movie section is left out.
  Send(TScene::GetActiveScene(), false, commands.get(), nullptr, movies);
}

// Takes milliseconds per frame and turns them into rates; a time of zero or less gives a rate of 0
// instead of a division by zero.
void TDomeSceneSharing::FormatFrameRate(double frameMS, double drawMS, LStr255& text) {
  const double fps = frameMS > 0.0 ? 1000.0 / frameMS : 0.0;
  const double drawFps = drawMS > 0.0 ? 1000.0 / drawMS : 0.0;
  // The share equals drawing time over frame time. With 40 ms a frame and 10 ms of drawing, 25 fps
  // against 100 gives "25 fps (25%)"; with 50 ms of drawing the result would be 125, which is cut
  // to 100.
  const double load = drawFps > 0.0 ? std::clamp(fps * 100.0 / drawFps, 0.0, 100.0) : 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f fps (%.0f%%)", fps, load);
  text = LStr255(buffer);
}

// Returns 0 both for a missing or unusable value and for the digit 0, so 0 cannot serve as a real
// request number.
std::uint64_t TDomeSceneSharing::RequestNumber(const TValueList& list, SInt16 item) {
  LStr255 value;
  if (!list.Get(LStr255(kCommandKeys, item), value)) return 0;
  const std::string text = ToStdString(value);
  // Digits alone, 1 to 19 of them ("Yes" from a controller that numbers nothing is none).
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  // The largest 19-digit number, 9999999999999999999, is below the 64-bit limit of
  // 18446744073709551615, so this conversion cannot overflow.
  return std::strtoull(text.c_str(), nullptr, 10);
}

// Answers a request by adding time, location, scene values and frame rate to the command's own
// list, so everything travels in the first section. A scene without a situation sends no answer; a
// missing time or location is just left out.
void TDomeSceneSharing::SendSceneInfo(TScene* scene, std::uint64_t request) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) return;
  const auto list = CommandList(TDomeCommandPolicy::kSceneInfoFollows);
  // The number of the request this answers, back to the controller that sent it.
  if (request != 0)
    list->Set(LStr255(kCommandKeys, TDomeCommandPolicy::kSceneInfoFollows), LStr255(std::to_string(request).c_str()), 0);
  list->fRecording = true;
  if (TFlowingTime* time = situation->GetTime()) time->WriteToValueList(list.get());
  if (TLocation* location = situation->GetLocation()) location->WriteToValueList(list.get());
  TDocumentSceneServices::Get().WriteSceneToValueList(scene, list.get());
  LStr255 rate;
  // Both averages are asked of the TScene class, not of the scene passed in.
  FormatFrameRate(TScene::GetAverageRenderedFrameRateMS(), TScene::GetAverageFrameDrawTimeMS(), rate);
  list->Set(LStr255(kCommandValues, kFrameRateItem), rate, 0);
  // Whether this render machine shows a heads-up box of the controller's object.
  list->SetBoolean(kChangeKeys, kHeadsUpShownKey, gMouseInfo != nullptr && gMouseInfo->ShowsLumenvaultSelection(), 0);
  Send(scene, false, list.get(), nullptr, nullptr);
}

// The preferences go in the third section behind the reply command. The top document is needed
// only for its scene's reply port, so the reply is sent even when no document is open.
void TDomeSceneSharing::SendPreferencesReply() {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return;
  // The preference list holds no secret: the dome's shared secret lives in its own file.
  TValueList preferences(1, 2);
  application->WritePrefsToValueList(preferences);
  const auto reply = CommandList(TDomeCommandPolicy::kPreferencesReply);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  Send(document != nullptr ? document->GetScene() : nullptr, false, reply.get(), nullptr, &preferences);
}

// ---------------------------------------------------------------- live transmission

void TDomeSceneSharing::SetLiveCommunicationWithLV(TCorvantisDoc* document, bool on) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return;
  // Only a real change stores and sends anything; a repeated call with the same state goes
  // straight on to the button. The running switch and the stored preference are set together, and
  // before the sends, so code called from there already sees the new state.
  if (TProduct::GetProduct(true)->TransmitLiveExecute() != on) {
    application->fLiveRenderCommunication = on ? 1 : 0;
    application->GetPreferences().liveRenderCommunication = on ? 1 : 0;
    if (on) {
      TPreferenceDialog::SendIdenticalPrefsToLumenvault();
      if (document != nullptr) SendFullFile(document->GetScene());
    }
  }
  LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr) return;
  if (auto* live = dynamic_cast<LControl*>(window->FindPaneByID('LivE'))) {
    // The controller that listens to the button is not told of this change.
    const bool wasBroadcasting = live->IsBroadcasting();
    live->StopBroadcasting();
    live->SetValue(on ? 1 : 0);
    live->SetDescriptor(LStr255(kLiveStatusStrings, on ? kLiveOnTitle : kLiveOffTitle));
    if (wasBroadcasting) live->StartBroadcasting();
  }
  window->Refresh();
}
