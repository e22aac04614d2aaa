/*
 * Asks whether a window's view should become the default, and carries out the answer. Ask()
 * creates the object and hands it to the sheet; the answer comes back as a command to
 * ObeyCommand(), which on OK calls MakeTheViewTheDefault() and then deletes the object. The values
 * go to the preferences first, then to the subsystems, the option files and, for some products,
 * the render machines.
 */
#include "app/TDefaultViewOptionsCompletion.h"

#include <string>

#include "app/TPreferences.h"
#include "app/TDomeSceneSharing.h"
#include "app/TXApplication.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/TDomeCommandPolicy.h"
#include "panels/toolbar/TTools.h"
#include "projection/TLocalizer.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace {
// The question, its explanation and its default button (string list 10030).
constexpr SInt16 kAlertStrings = 10030;
// Item numbers within string list 10030, not resource numbers of their own.
constexpr SInt16 kQuestionItem = 19, kExplanationItem = 20, kMakeDefaultButton = 21;
// Both groups of option files: the appearance and the switches.
constexpr auto kViewOptionGroup = UOptions::kBothGroups;
}  // namespace

TDefaultViewOptionsCompletion::TDefaultViewOptionsCompletion(TSituation* situation, LWindow* sheetWindow,
                                                             LCommander* commander)
    : TAlertCompletion(commander), fSituation(situation), fSheetWindow(sheetWindow) {}

TDefaultViewOptionsCompletion::~TDefaultViewOptionsCompletion() = default;

// The window stays null when the situation has no scene; the question is still asked, with no
// window to attach it to. The scene is also the commander handed to the completion.
void TDefaultViewOptionsCompletion::Ask(TSituation* situation) {
  if (situation == nullptr) return;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(situation);
  LWindow* window = scene != nullptr ? scenes.GetSceneWindow(scene) : nullptr;
  UModalDialogs::AskUserSheet(kAlertStrings, LStr255(kAlertStrings, kQuestionItem),
                              LStr255(kAlertStrings, kExplanationItem), kMakeDefaultButton,
                              UModalDialogs::kDefaultText, UModalDialogs::kNoButton,
                              new TDefaultViewOptionsCompletion(situation, window, scene), window);
}

// The object must come from new, because each of the three known answers ends in delete this.
// Other commands go to the base class and leave the object alive. The result is false on every
// path.
bool TDefaultViewOptionsCompletion::ObeyCommand(CommandT command, void* ioParam) {
  // This answer ends the object without touching the sheet window or the defaults.
  if (command == UModalDialogs::kAnswerOther) {
    delete this;
    return false;
  }
  if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel) {
    TAlertCompletion::ObeyCommand(command, ioParam);
    return false;
  }
  // Has to come before the delete below, after which no member may be read.
  if (fSheetWindow != nullptr) fSheetWindow->SetSheetHandler(nullptr);
  if (command == UModalDialogs::kAnswerOK) MakeTheViewTheDefault();
  delete this;
  return false;
}

// Each value is copied only if its source exists; otherwise the earlier default stays. Without an
// application or a situation nothing is changed.
void TDefaultViewOptionsCompletion::MakeTheViewTheDefault() {
  TXApplication* application = GetXApplication();
  if (application == nullptr || fSituation == nullptr) return;
  TPreferences& preferences = application->GetPreferences();
  if (TFlowingTime* time = fSituation->GetTime(); time != nullptr) {
    // The flow state is stored in a single byte, so its values must stay within 0 to 255.
    preferences.timeFlowMode = UInt8(time->GetFlowState());
    preferences.timeStep = time->GetTimeStep();
  }
  if (TLocalizer* localizer = fSituation->GetLocalizer(); localizer != nullptr)
    preferences.defaultLocalizerSetting = localizer->GetOrientation();
  // The flip is read from this situation's own scene, but only while some scene is active.
  if (TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(fSituation);
      scene != nullptr && TScene::GetActiveScene() != nullptr)
    preferences.defaultFlipMode = scene->GetFlip();
  // Takes the unmodified tool, not one in force for the moment.
  if (TTools* tools = TTools::GetInstance(); tools != nullptr) preferences.defaultTool = tools->GetCurrentToolUnmodified();
  // New windows start from what the lower subsystems were told.
  preferences.CopyToSubsystems(*application);
  // Runs after the fields above are set, so that the new values are the ones passed on.
  preferences.CopyToScenePreferences();
  if (gOptions != nullptr) {
    // The scrap carries the options between the two calls, so it must be filled from the situation
    // before the default files are written from it.
    gOptions->Situation2Scrap(fSituation);
    gOptions->Scrap2DefaultFiles(kViewOptionGroup);
  }
  // The render machines store their present options as their defaults too.
  if (const TProduct* product = TProduct::GetProduct(true); product != nullptr && product->TransmitLiveExecute()) {
    // Holds one command: the store-defaults key with the option group's number as decimal text,
    // the same group just written to the local files.
    TValueList commands(1, 2);
    commands.Set(LStr255(TDomeCommandPolicy::kCommandKeys, TDomeCommandPolicy::kStoreDefaults),
                 LStr255(std::to_string(int(kViewOptionGroup)).c_str()), 0);
    TDomeSceneSharing::SendCommandsViaTCP(TDocumentSceneServices::Get().GetSceneOfSituation(fSituation), &commands,
                                          false);
  }
}
