#pragma once
// Makes the thumbnails of one horizon panorama list in idle time, one thumbnail a call, so
// that start-up never waits for the panorama images to load. The application starts one job
// for each list, idling every 0.5 seconds. A job deletes itself once it has made every
// thumbnail, or at its first call when the thumbnails folder exists already (the thumbnails
// are then taken as made; one that is missing later is made when it is asked for). Jobs
// still at work when the application goes end with it: they read its options and lists.

#include "foundation/system/LPeriodical.h"
#include "platform/MacTypes.h"

class TPanoramaList;

class TPanoramaTNCreationPeriodical : public LPeriodical {
 public:
  static constexpr double kIdleIntervalSeconds = 0.5;

  // The job of the horizon list of that index; its count is the list's (0 without the list).
  explicit TPanoramaTNCreationPeriodical(SInt32 listIndex);
  void SpendTime(const EventRecord& event) override;

  // Makes and starts the jobs of both lists.
  static void StartThumbnailJobs();
  // Deletes the jobs still at work.
  static void EndThumbnailJobs();
  // Jobs alive (made and not yet finished).
  static long GetLiveJobs() { return sLiveJobs; }
  ~TPanoramaTNCreationPeriodical() override;

  UInt8 fListIndex = 0;
  TPanoramaList* fList = nullptr;  // not owned
  long fCount = 0;
  SInt32 fNextReference = 1;
  bool fFolderReady = false;

 private:
  static long sLiveJobs;
};
