// The continuous-tracking switch of the user's preferences reaches the sky view's tools at
// start: with it on, the grabber and the separation tool redraw on every tick, moved or not.

#include <gtest/gtest.h>

#include <memory>

#include "ApplicationTest.h"
#include "scene/TScenePreferences.h"

namespace {

class ContinuousTrackingStartUp : public ApplicationTest {
 protected:
  ContinuousTrackingStartUp() : ApplicationTest("continuous-tracking") {}
  void TearDown() override {
    gScenePreferences.fContinuousTracking = false;
    ApplicationTest::TearDown();
  }
};

TEST_F(ContinuousTrackingStartUp, TheStoredSwitchReachesTheTools) {
  if (!StartedUp()) return;
  LFile file;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, true),
            noErr);
  std::unique_ptr<TValueList> preferences(TValueList::File2ValueList(file, true));
  ASSERT_NE(preferences, nullptr);
  preferences->fAllowNewEntries = true;
  preferences->SetBoolean(10070, 34, 1, 0);
  preferences->WriteToFile(file);
  gScenePreferences.fContinuousTracking = false;

  ASSERT_NE(StartAndTakeTopScene(), nullptr);
  EXPECT_TRUE(fApp->GetPreferences().continuousTracking);
  EXPECT_TRUE(gScenePreferences.fContinuousTracking);
}

}  // namespace
