/*
 * Spreads the making of thumbnails over idle calls, with one job for each panorama list. A job
 * enters a shared list when constructed and leaves it when destroyed, so deleting a job is all it
 * takes to end it. SpendTime decides at its first call whether there is work, then makes one
 * thumbnail a call and deletes the job after the last. Jobs must therefore be created with new.
 */
#include "horizon/TPanoramaTNCreationPeriodical.h"

#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"

namespace {

// Holds every job from its making until it finishes; the jobs still at work when the
// program ends go with the list.
struct JobList {
  std::vector<TPanoramaTNCreationPeriodical*> jobs;
  ~JobList() {
    std::vector<TPanoramaTNCreationPeriodical*> left;
    // Each destructor erases its job from the shared list, so the loop walks a separate vector;
    // walking jobs itself would invalidate the iteration.
    left.swap(jobs);
    for (TPanoramaTNCreationPeriodical* job : left) delete job;
  }
};

JobList& Jobs() {
  static JobList list;
  return list;
}

}  // namespace

long TPanoramaTNCreationPeriodical::sLiveJobs = 0;

TPanoramaTNCreationPeriodical::TPanoramaTNCreationPeriodical(SInt32 listIndex) : fListIndex(UInt8(listIndex)) {
  fList = TPanoramaList::GetPanoramaListFromIndex(static_cast<TPanoramaList::ePanoramaListIndex>(listIndex));
  fCount = fList != nullptr ? fList->GetCount() : 0;
  Jobs().jobs.push_back(this);
  ++sLiveJobs;
}

TPanoramaTNCreationPeriodical::~TPanoramaTNCreationPeriodical() {
  std::erase(Jobs().jobs, this);
  --sLiveJobs;
}

void TPanoramaTNCreationPeriodical::StartThumbnailJobs() {
  for (SInt32 index : {SInt32(TPanoramaList::kHorizonPanoramas), SInt32(TPanoramaList::kCloudPanoramas)})
    (new TPanoramaTNCreationPeriodical(index))->StartIdling(kIdleIntervalSeconds);
}

void TPanoramaTNCreationPeriodical::EndThumbnailJobs() {
  // A copy, because every delete below removes an entry from the shared list.
  std::vector<TPanoramaTNCreationPeriodical*> left(Jobs().jobs);
  for (TPanoramaTNCreationPeriodical* job : left) delete job;
}

void TPanoramaTNCreationPeriodical::SpendTime(const EventRecord&) {
  const auto index = static_cast<TPanoramaList::ePanoramaListIndex>(fListIndex);
  LStr255 panoramasName, thumbnailsName;
  TPanoramaList::GetPanoramasFolderName(index, panoramasName);
  TPanoramaList::GetThumbnailsFolderName(index, thumbnailsName);
  LFile panoramas, thumbnails;
  const bool panoramasFound = UOptions::GetNamedFolder(TFolderModel::kDataLocation, panoramasName, false, panoramas);
  // The custom location becomes the panoramas folder, where the thumbnails folder lives.
  if (panoramasFound) UOptions::SetCustomFolder(panoramas);
  const bool thumbnailsFound =
      panoramasFound && UOptions::GetNamedFolder(TFolderModel::kCustomLocation, thumbnailsName, false, thumbnails);
  // Tested only while the reference is 1, since later calls find the folder this job made itself.
  if (fNextReference == 1 && thumbnailsFound) {
    delete this;  // made at an earlier run
    return;
  }
  if (fNextReference <= fCount) {
    if (fNextReference == 1 && panoramasFound && !thumbnailsFound)
      fFolderReady = UOptions::GetNamedFolder(TFolderModel::kCustomLocation, thumbnailsName, true, thumbnails);
    // The reference advances whatever the result, so an unreadable image is passed over. If the
    // folder could not be made, the reference stays at 1 and the next call tries again.
    if (fFolderReady) TPanorama::CreateThumbnailForReference(fListIndex, fNextReference++);
  }
  // With 3 panoramas the third call leaves the reference at 4 and ends the job; an empty list ends
  // at the first call. No member may be touched after this.
  if (fNextReference > fCount) delete this;
}
