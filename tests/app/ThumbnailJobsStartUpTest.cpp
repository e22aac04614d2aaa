// The panoramas' thumbnail jobs that a start leaves idling end with the application: a job
// left behind would run in the next event loop, reading options and panorama lists that went
// with the application (in a process that starts the program again, as these tests do, it
// set the next start's custom folder and made thumbnails from a list it no longer had).

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "horizon/TPanoramaTNCreationPeriodical.h"
#include "layers/TLHList.h"

namespace {

class ThumbnailJobsStartUp : public ApplicationTest {
 protected:
  ThumbnailJobsStartUp() : ApplicationTest("thumbnail_jobs") {}
};

TEST_F(ThumbnailJobsStartUp, TheJobsOfAStartEndWithTheApplication) {
  if (!StartedUp()) return;
  const long before = TPanoramaTNCreationPeriodical::GetLiveJobs();
  ASSERT_NE(StartAndTakeTopScene(), nullptr);
  // A job finishes at its first idle call (every half second) when the thumbnails exist:
  // on a slow start some may be gone already, and nothing is said about how many idle.
  EXPECT_GE(TPanoramaTNCreationPeriodical::GetLiveJobs(), before);
  // The application goes as the program's end takes it.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  EXPECT_EQ(TPanoramaTNCreationPeriodical::GetLiveJobs(), 0);
}

}  // namespace
