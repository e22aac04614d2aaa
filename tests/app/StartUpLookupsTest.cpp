// Every edition, started as the program's entry starts it, run for some frames and quit, asks
// for nothing that is not there: every string item, pane, picture, layout, menu, theme picture
// and resource it looks up is found, and every preference key the start reads, the preferences
// saved at the program's end hold. The only misses allowed are those the program makes on
// purpose, each listed with its reason (tests/support/ExplainedMisses). The start shows what a
// user's start shows: the sky window and the interesting events.

#include <gtest/gtest.h>

#include <memory>

#include "app/AlertScript.h"
#include "bodies/PlanetTypes.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "platform/EventLoop.h"
#include "platform/LookupMisses.h"
#include "scene/TScene.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/ExplainedMisses.h"

namespace {

class StartUpLookups : public ApplicationTest, public ::testing::WithParamInterface<char> {
 protected:
  StartUpLookups() : ApplicationTest("start-up-lookups") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();
    if (HasFatalFailure()) return;
    // The edition's preferences folder holds what a user's start finds there.
    ReplaceApplicationAs(GetParam());
    AnswerTheHomeQuestion();
    PreferencesAsAUsersStartFindsThem();
    lookupmisses::Forget();
  }

  void TearDown() override {
    InstallAlertScript("");
    lookupmisses::Forget();
    ApplicationTest::TearDown();
  }

  // The preferences as the user's answer leaves them: the home place with its body (the
  // fixture's place is made before there are bodies to name), and the interesting events shown
  // at start.
  static void PreferencesAsAUsersStartFindsThem() {
    LFile file;
    ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, false), noErr);
    std::unique_ptr<TValueList> preferences(TValueList::File2ValueList(file, true));
    ASSERT_NE(preferences, nullptr);
    preferences->Set(kLocationKeys, kLocationBodyItem, LStr255("Earth"), false);
    preferences->SetInt32(kLocationKeys, kLocationBodyTypeItem, kPlanetType, false);
    preferences->DeleteEntry(kShowInterestingEventsKeys, kShowInterestingEventsItem);
    preferences->WriteToFile(file);
  }

  // The program's end as after its event loop: the application object goes, and with it the
  // preferences are saved.
  void EndTheProgram() {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    gXApplication = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
  }

  static constexpr SInt16 kShowInterestingEventsKeys = 10108, kShowInterestingEventsItem = 164;
  static constexpr SInt16 kLocationKeys = 10089, kLocationBodyItem = 9, kLocationBodyTypeItem = 30;
  // Frames of the sky after the first one: the fade-in, and the panels' first fills behind it.
  static constexpr int kFramesRun = 30;
};

TEST_P(StartUpLookups, AStartAndAQuitMissNothingButWhatIsExplained) {
  if (!StartedUp()) return;
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  const SInt32 first = scene->GetFrameCounter();
  for (int i = 0; i < 4000 && scene->GetFrameCounter() < first + kFramesRun; ++i) RunEventLoopOnce(0.005);
  EXPECT_GE(scene->GetFrameCounter(), first + kFramesRun) << "the sky went on drawing";

  // Quit, not keeping the window: what an edition asks about an unsaved window is not this
  // test's business. A dome controller that some render machine on this computer reached asks
  // whether to stop it too: it is kept.
  ASSERT_TRUE(InstallAlertScript("cancel"));
  fApp->DoQuit(kAENo);
  EXPECT_TRUE(RunEventLoopFor(20.0)) << "the quit ended the event loop";
  EndTheProgram();

  const std::vector<lookupmisses::Miss> unexplained = testsupport::UnexplainedLookupMisses();
  EXPECT_TRUE(unexplained.empty()) << unexplained.size() << " lookups missed that nothing explains:\n"
                                   << testsupport::DescribeLookupMisses(unexplained);
}

INSTANTIATE_TEST_SUITE_P(Amberline, StartUpLookups, ::testing::Values('y'));
INSTANTIATE_TEST_SUITE_P(Cobalt, StartUpLookups, ::testing::Values('p'));
INSTANTIATE_TEST_SUITE_P(Cobaltine, StartUpLookups, ::testing::Values('l'));
INSTANTIATE_TEST_SUITE_P(Tessary, StartUpLookups, ::testing::Values('k'));
INSTANTIATE_TEST_SUITE_P(Harborview, StartUpLookups, ::testing::Values('i'));
INSTANTIATE_TEST_SUITE_P(Beaconry, StartUpLookups, ::testing::Values('a'));
INSTANTIATE_TEST_SUITE_P(Lumenvault, StartUpLookups, ::testing::Values('s'));
INSTANTIATE_TEST_SUITE_P(Lumendais, StartUpLookups, ::testing::Values('m'));
INSTANTIATE_TEST_SUITE_P(Driftmark, StartUpLookups, ::testing::Values('d'));
INSTANTIATE_TEST_SUITE_P(Driftlet, StartUpLookups, ::testing::Values('g'));
INSTANTIATE_TEST_SUITE_P(Driftdais, StartUpLookups, ::testing::Values('o'));

}  // namespace
