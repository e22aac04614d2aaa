// The online image services through the running program: once the plug-in host is made, the
// sky view's survey and remote-telescope commands, the image editor's two picture sources and
// the image objects' survey field limits all reach the enclosures plug-in; at quit they go.

#include "ApplicationTest.h"
#include "app/PluginHostStartUp.h"
#include "layers/images/TImageObject.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "scene/TSceneOnlineImages.h"

namespace {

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

}  // namespace
