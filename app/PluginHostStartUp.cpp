#include "app/PluginHostStartUp.h"

#include <memory>

#include "analysis/hr_diagram/TSceneDataExporterPlugin.h"
#include "app/NCursor.h"
#include "app/PluginAPIStartUp.h"
#include "app/TDocController.h"
#include "app/TXApplication.h"
#include "foundation/files/UAskUser.h"
#include "foundation/system/TProduct.h"
#include "document/TSituationHeadsUp.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "horizon/T3DHorizonDrawer.h"
#include "layers/images/TImageObject.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "panels/toolbar/TTools.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "plugins/THUDPlugin.h"
#include "plugins/THUDPluginServices.h"
#include "plugins/TTrackingPanel.h"
#include "plugins/UPlugins.h"
#include "scene/TSceneKeys.h"
#include "scene/TSceneOnlineImages.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kTrustStrings = 10306;
constexpr SInt16 kAskBefore = 1, kAskAfter = 2, kNewExplanation = 3, kChangedExplanation = 4, kLoadButton = 5,
                 kDontLoadButton = 6;
using UAskUser::kCautionAlert;

std::unique_ptr<UPlugins> sHost;

// The heads-up display's view of the application: the mouse-over tracker (none on the
// render machines) and the preferences window's sending to the render machines.
class THUDApplicationServices : public THUDPluginServices {
 public:
  FPoint GetTrackerMousePoint() override {
    return gMouseTracker != nullptr ? gMouseTracker->GetMousePoint() : FPoint(-1.0f, -1.0f);
  }
  bool MouseMovedSinceLastTick() override { return gMouseTracker != nullptr && gMouseTracker->HasMoved(); }
  bool GetClosestObject(TSelection*& object, TScene* scene, const TCartesian& direction, FPoint point) override {
    object = nullptr;
    return gMouseTracker != nullptr && gMouseTracker->GetClosestObject(object, scene, direction, point);
  }
  std::uint64_t CountClosestObjectSearches() override {
    return gMouseTracker != nullptr ? gMouseTracker->CountSearches() : 0;
  }
  bool GetMouseSpherePosition(TScene*& scene, TCartesian& direction, FPoint& point) override {
    scene = nullptr;
    return gMouseTracker != nullptr && gMouseTracker->GetMouseSpherePosition(scene, direction, point);
  }
  void SendIdenticalPrefsToLumenvault() override { TPreferenceDialog::SendIdenticalPrefsToLumenvault(); }
};

THUDApplicationServices sHUDServices;

// Whether the page is, or holds, the heads-up display's settings.
bool HoldsTrackingPanel(const LView* page) {
  if (page == nullptr) return false;
  if (dynamic_cast<const TTrackingPanel*>(page) != nullptr) return true;
  for (const LPane* pane : page->GetSubPanes())
    if (HoldsTrackingPanel(dynamic_cast<const LView*>(pane))) return true;
  return false;
}

void InstallHeadsUpDisplayHooks() {
  THUDPluginServices::Set(&sHUDServices);
  TTrackingPrefs::sFlatBoxSet = []() -> TTrackingPrefs* { return gMouseInfo != nullptr ? &gMouseInfo->prefs : nullptr; };
  TTrackingPrefs::sDomeBoxSet = []() -> TTrackingPrefs* {
    return gMouseInfo != nullptr ? &gMouseInfo->lumenvaultPrefs : nullptr;
  };
  // The horizon's edit mode shows the box at once while it is on.
  T3DHorizonDrawer::sHeadsUpDelay = []() -> double* { return gMouseInfo != nullptr ? &gMouseInfo->prefs.delayTicks : nullptr; };
  TPreferenceDialog::sIsHeadsUpDisplayPage = &HoldsTrackingPanel;
  // "I" in the sky view switches the box after the hover delay on and off.
  TSceneKeys::SetHeadsUpDelaySwitch([] {
    if (gMouseInfo != nullptr) gMouseInfo->prefs.showAfterDelay = !gMouseInfo->prefs.showAfterDelay;
  });
  // What a change list says of the render machine's box is outside input: it is heard only
  // while a message of this machine's controller, from its accepted connection, is applied.
  TSituationHeadsUp::sReader = [](TSituation*, const TValueList* list) {
    if (gMouseInfo != nullptr && TDocController::GetApplyingController() != nullptr)
      gMouseInfo->ReadForwardedSelection(list);
  };
}

void RemoveHeadsUpDisplayHooks() {
  THUDPluginServices::Set(nullptr);
  TTrackingPrefs::sFlatBoxSet = nullptr;
  TTrackingPrefs::sDomeBoxSet = nullptr;
  T3DHorizonDrawer::sHeadsUpDelay = nullptr;
  TPreferenceDialog::sIsHeadsUpDisplayPage = nullptr;
  TSceneKeys::SetHeadsUpDelaySwitch(nullptr);
  TSituationHeadsUp::sReader = nullptr;
}

bool AskToLoad(const TPluginBundle& bundle, bool changed) {
  LStr255 question(kTrustStrings, kAskBefore);
  question.Append(bundle.name.data(), UInt8(std::min<std::size_t>(bundle.name.size(), 200)));
  question.Append(LStr255(kTrustStrings, kAskAfter).ConstTextPtr(), LStr255(kTrustStrings, kAskAfter).Length());
  const SInt32 answer =
      UModalDialogs::AskUser(kCautionAlert, kTrustStrings, question,
                             LStr255(kTrustStrings, changed ? kChangedExplanation : kNewExplanation), kLoadButton,
                             kDontLoadButton, UModalDialogs::kNoButton, nullptr);
  return answer == UModalDialogs::kAnswerOK;
}

UPlugins::PluginList MakeBuiltInPlugins(TValueList* preferences) {
  UPlugins::PluginList plugins;
  plugins.push_back(std::make_unique<TSceneDataExporterPlugin>(preferences));
  plugins.push_back(std::make_unique<THUDPlugin>(preferences));
  if (const TProduct* product = TProduct::GetProduct(false); product != nullptr && product->AllowLogEntries())
    plugins.push_back(std::make_unique<TDudiPlugin>(preferences));
  return plugins;
}

// The user's knowledge level for the web-address templates.
long KnowledgeLevel() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetApplicationPreferences()->astronomyKnowledgeLevel : 0;
}

// The sky view's online image commands, answered by the enclosures plug-in: the survey's page
// for the view in the survey's standard colour band, the remote telescope's request page.
void InstallOnlineImageServices() {
  TSceneOnlineImages::sSurveyAvailable = &TDudiPlugin::DigitalSkySurveyAvailable;
  TSceneOnlineImages::sOpenSurvey = [](TScene* scene) { TDudiPlugin::OpenDigitalSkySurveySite(scene); };
  TSceneOnlineImages::sRemoteTelescopeAvailable = &TDudiPlugin::RemoteTelescopeAvailable;
  TSceneOnlineImages::sRequestRemoteTelescopeImage = &TDudiPlugin::RequestRemoteTelescopeImage;
  // An image object fitted to a survey picture keeps to the fields the survey serves.
  TImageObject::sSkySurveyFieldRange = [](double& tightest, double& largest) {
    tightest = TDudiPlugin::GetDSSTightestFieldOfViewRadians();
    largest = TDudiPlugin::GetDSSLargestFieldOfViewRadians();
    return true;
  };
  // The image editor's two picture sources.
  sky_image_downloads::sDownloadImage = &TDudiPlugin::DownloadImageToGWorld;
  sky_image_downloads::sDownloadSkyViewImage = &TDudiPlugin::DownloadSkyViewImageToGWorld;
}

void RemoveOnlineImageServices() {
  TSceneOnlineImages::sSurveyAvailable = nullptr;
  TSceneOnlineImages::sOpenSurvey = nullptr;
  TSceneOnlineImages::sRemoteTelescopeAvailable = nullptr;
  TSceneOnlineImages::sRequestRemoteTelescopeImage = nullptr;
  TImageObject::sSkySurveyFieldRange = nullptr;
  sky_image_downloads::sDownloadImage = nullptr;
  sky_image_downloads::sDownloadSkyViewImage = nullptr;
}

}  // namespace

void MakePluginHost(TValueList* preferences) {
  TDudiPlugin::sKnowledgeLevel = &KnowledgeLevel;
  InstallHeadsUpDisplayHooks();
  sHost.reset();
  InstallPluginAPIServices();
  sHost = std::make_unique<UPlugins>(preferences, UPlugins::GetPluginsFolderPath(), AskToLoad, MakeBuiltInPlugins);
  // The tools ask the plug-ins before they set the cursor over a sky view.
  TTools::sPlugInSetsCursor = [](const EventRecord& event, TScene* scene) {
    return gPlugins != nullptr && gPlugins->OpSetCursor(event, scene);
  };
  sHost->OpHomeLocation(nullptr);
  InstallOnlineImageServices();
}

void DeletePluginHost() {
  TTools::sPlugInSetsCursor = nullptr;
  RemoveOnlineImageServices();
  sHost.reset();
  RemovePluginAPIServices();
  RemoveHeadsUpDisplayHooks();
  TDudiPlugin::sKnowledgeLevel = nullptr;
}
