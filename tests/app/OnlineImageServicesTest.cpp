// The online image services through the running program: once the plug-in host is made, the
// sky view's survey and remote-telescope commands, the image editor's two picture sources and
// the image objects' survey field limits all reach the enclosures plug-in; at quit they go.

#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/PluginHostStartUp.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/images/TImageObject.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneOnlineImages.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/ui/MenuChoice.h"
#include "time/TFlowingTime.h"

namespace {

// The addresses opened in the browser.
std::vector<std::string> gPagesOpened;
bool RecordPageOpened(const std::string& url) {
  gPagesOpened.push_back(url);
  return true;
}

class OnlineImageServices : public ApplicationTest {
 protected:
  OnlineImageServices() : ApplicationTest("online_images") {}
};

TEST_F(OnlineImageServices, ThePluginHostConnectsTheSkyViewAndTheImageEditorToTheSurvey) {
  if (!StartedUp()) return;
  fApp->Initialize();
  EXPECT_EQ(sky_image_downloads::sDownloadImage, &TDudiPlugin::DownloadImageToGWorld);
  EXPECT_EQ(sky_image_downloads::sDownloadSkyViewImage, &TDudiPlugin::DownloadSkyViewImageToGWorld);
  EXPECT_EQ(TSceneOnlineImages::sSurveyAvailable, &TDudiPlugin::DigitalSkySurveyAvailable);
  ASSERT_NE(TImageObject::sSkySurveyFieldRange, nullptr);
  double tightest = 0.0, largest = 0.0;
  ASSERT_TRUE(TImageObject::sSkySurveyFieldRange(tightest, largest));
  EXPECT_GT(tightest, 0.0);
  EXPECT_LE(tightest, largest);

  DeletePluginHost();
  EXPECT_EQ(sky_image_downloads::sDownloadImage, nullptr);
  EXPECT_EQ(sky_image_downloads::sDownloadSkyViewImage, nullptr);
  EXPECT_EQ(TImageObject::sSkySurveyFieldRange, nullptr);
}

TEST_F(OnlineImageServices, TheTelescopeMenuOpensTheSurveyAndTheRemoteTelescopePagesOfTheView) {
  if (!StartedUp()) return;
  const bool hadConnection = gInternetConnection != nullptr;
  testsupport::ConnectInternet(&RecordPageOpened);
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(TDudiPlugin::sOnlyInstance, nullptr);
  scene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  // A field the survey serves, from the home place on the Earth's surface.
  scene->GetProjector()->SetFieldOfView(kRadiansPerDegree, 0.75 * kRadiansPerDegree, false);
  scene->Draw(nullptr);
  struct Case {
    CommandT command;
    const char* item;
  };
  // The survey last: it then offers to turn the view to the equatorial frame, a question
  // the user answers before the next choice.
  const Case kCases[] = {{8019, "Telescope > Request Remote Telescope Image"},
                         {8002, "Telescope > Sky Survey Image of the View"}};
  for (const Case& c : kCases) {
    gPagesOpened.clear();
    EXPECT_TRUE(testsupport::ChooseMenuItem(c.command)) << c.item << " is offered and enabled";
    ASSERT_EQ(gPagesOpened.size(), 1u) << c.item;
    EXPECT_EQ(gPagesOpened[0].rfind("http", 0), 0u) << c.item << ": " << gPagesOpened[0];
  }
  if (!hadConnection) testsupport::DisconnectInternet();
  else UNetscape::SetBrowserOpener(nullptr);
}

}  // namespace
