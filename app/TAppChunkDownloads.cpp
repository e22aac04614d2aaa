#include "app/TAppChunkDownloads.h"

#include <memory>

#include "internet/UNetscape.h"
#include "internet/updates/UUpdateTexts.h"
#include "scene/TScenePreferences.h"

namespace {

void Completed(long status, void* data) {
  std::unique_ptr<TChunkDownloads::Completion> done(static_cast<TChunkDownloads::Completion*>(data));
  if (*done) (*done)(static_cast<OSErr>(status));
}

}  // namespace

void TAppChunkDownloads::Install() {
  static TAppChunkDownloads downloads;
  TChunkDownloads::Install(&downloads);
}

bool TAppChunkDownloads::DownloadsAllowed() { return gScenePreferences.fDownloadMissingChunks; }

bool TAppChunkDownloads::HasConnection() { return gInternetConnection != nullptr; }

bool TAppChunkDownloads::BackgroundDownloadingAppearsToBeWorking() {
  return gInternetConnection != nullptr && gInternetConnection->BackgroundDownloadingAppearsToBeWorking();
}

bool TAppChunkDownloads::BackgroundDownLoadBusy() {
  return gInternetConnection == nullptr || gInternetConnection->BackgroundDownLoadBusy();
}

bool TAppChunkDownloads::URLAsyncDownLoadToFile(const std::string& url, const std::string& path, Completion done) {
  // A full queue refuses without calling back, so the completion would never be freed; once
  // queued, the internet object calls back exactly once, even when the download cannot start.
  if (gInternetConnection == nullptr || gInternetConnection->BackgroundDownLoadBusy()) return false;
  // The catalogue server is one of the update servers: a server of one's own set for those
  // (CORVANTIS_UPDATE_SERVER) serves the chunks too.
  const std::string address = update_texts::OnUpdateServer(url);
  auto* completion = new Completion(std::move(done));
  return gInternetConnection->URLAsyncDownLoadToFile(address.c_str(), path.c_str(), &Completed, completion);
}
