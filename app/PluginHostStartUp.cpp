#include "app/PluginHostStartUp.h"

#include <memory>

#include "analysis/hr_diagram/TSceneDataExporterPlugin.h"
#include "app/PluginAPIStartUp.h"
#include "app/TBuiltInHUDPlugin.h"
#include "app/TXApplication.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/LString.h"
#include "layers/images/TImageObject.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "panels/toolbar/TTools.h"
#include "plugins/UPlugins.h"
#include "scene/TSceneOnlineImages.h"
#include "selection/THUDPluginStandIn.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kTrustStrings = 10306;
constexpr SInt16 kAskBefore = 1, kAskAfter = 2, kNewExplanation = 3, kChangedExplanation = 4, kLoadButton = 5,
                 kDontLoadButton = 6;
constexpr SInt16 kCautionAlert = 2;

std::unique_ptr<UPlugins> sHost;
std::unique_ptr<THUDPlugin> sHeadsUp;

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
  plugins.push_back(std::make_unique<TBuiltInHUDPlugin>());
  plugins.push_back(std::make_unique<TSceneDataExporterPlugin>(preferences));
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
  // The heads-up display's own object; a test may already have pointed gMouseInfo elsewhere.
  if (gMouseInfo == nullptr) {
    sHeadsUp = std::make_unique<THUDPlugin>();
    gMouseInfo = sHeadsUp.get();
    gMouseInfo->fDesktop.UseFactoryChooser();
    gMouseInfo->fRenderMachine.UseFactoryChooser();
  }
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
  TDudiPlugin::sKnowledgeLevel = nullptr;
}
