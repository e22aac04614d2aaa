#pragma once
// What the catalogues kept as one file per chunk ask of the program's internet connection:
// whether catalogue downloads are allowed (the preferences' switch), and the background
// downloader that fetches a missing chunk file into place. The internet layer installs it;
// until then (and in tools and tests that install none) downloads count as not allowed and
// a missing chunk simply stays missing.

#include <functional>
#include <string>

#include "platform/MacTypes.h"

class TChunkDownloads {
 public:
  // The status a completion gets for a file the system reports busy; counted as fetched.
  static constexpr OSErr kFileBusyStatus = -47;
  // A background queue holding more than this many downloads is busy.
  static constexpr int kQueueLimit = 19;

  virtual ~TChunkDownloads();

  // The preferences' switch that allows catalogue downloads.
  virtual bool DownloadsAllowed() = 0;
  // Whether the program has an internet connection object at all.
  virtual bool HasConnection() = 0;
  virtual bool BackgroundDownloadingAppearsToBeWorking() = 0;
  // More than kQueueLimit downloads are queued.
  virtual bool BackgroundDownLoadBusy() = 0;
  // Queues the download of the address to the file; the completion is called (on the
  // downloader's thread) with 0 on success or the failure's status. False when the
  // download could not be queued.
  using Completion = std::function<void(OSErr status)>;
  virtual bool URLAsyncDownLoadToFile(const std::string& url, const std::string& path, Completion done) = 0;

  // The installed downloads (not owned), or null.
  static TChunkDownloads* Get();
  static void Install(TChunkDownloads* downloads);
};
