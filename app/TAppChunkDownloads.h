#pragma once
// The program's downloader of missing catalogue chunks: the internet object's background
// queue, asked only while the preferences allow catalogue downloads. Installed for the whole
// run; on a render machine, which has no internet object, it has no connection and nothing
// is fetched.

#include "layers/stars/TChunkDownloads.h"

class TAppChunkDownloads : public TChunkDownloads {
 public:
  // Installs the one downloader of the run (TChunkDownloads::Install).
  static void Install();

  bool DownloadsAllowed() override;
  bool HasConnection() override;
  bool BackgroundDownloadingAppearsToBeWorking() override;
  bool BackgroundDownLoadBusy() override;
  // The completion runs on the main thread once the download ended, failed or was cancelled.
  bool URLAsyncDownLoadToFile(const std::string& url, const std::string& path, Completion done) override;
};
