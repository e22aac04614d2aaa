#pragma once
// The application update check. The update server publishes a signed description naming the
// latest version, the address of the updater archive and that archive's SHA-256 digest and
// size. A newer version is offered; the archive downloads in the background queue into the
// stand-alone updaters folder, is verified, unpacked with its entries checked, and the
// updater in it is started; then the program quits so that the updater can work.
//
// Nothing the server says becomes a path or a command unchecked: the version must be
// numbers and dots, the archive's name is built from the edition's name and that version
// with ".zip", and the archive must match its signed digest before it is unpacked or the
// updater in it started.

#include <cstdint>
#include <string>

#include "platform/EventLoop.h"

class UNetscape;

// The request that travels with the updater's background download.
struct UpdaterDownload {
  std::string fAddress;       // the archive's address
  std::string fArchivePath;   // where it is written, inside the updaters folder
  bool fStartWhenDone = false;
  std::string fDigest;        // its signed SHA-256
  std::uint64_t fSize = 0;    // its signed size in bytes
  std::string fVersion;       // the version it carries
};

class UApplicationUpdateCheck {
 public:
  // The program's name of the updater inside its bundle ("<name>.app/corvantis-updater").
  static constexpr const char* kUpdaterProgram = "corvantis-updater";

  // The menu command reports when no update is available; the start-up check does not.
  // True when the updater's download was queued.
  static bool CheckForApplicationUpdates(UNetscape& internet, bool reportNoUpdate);
  // Queues the request's download (the retry alert while the queue refuses it). Takes the
  // request: it is released exactly once, here or by the completion.
  static bool AsynchDownloadUpdater(UpdaterDownload* request, bool interactive);
  static void UpdaterDownloadComplete(long status, void* request);

  // The updater bundle that an archive holds: same folder, the archive's name without ".zip"
  // and with ".app". True when a bundle with its updater program is there.
  static bool GetUpdaterAppFromZip(const std::string& archivePath, std::string& bundlePath);
  // Whether the file at path has the signed size and digest.
  static bool ArchiveMatches(const std::string& path, const std::string& digest, std::uint64_t size);
  // Verifies and unpacks an archive; a mismatching one is deleted. True when the bundle is in
  // place (the archive is then deleted).
  static bool VerifyAndUnpack(const std::string& archivePath, const std::string& digest, std::uint64_t size);
  // Starts the bundle's updater; on success the program quits for it. False when it did not
  // start.
  static bool OpenUpdater(const std::string& bundlePath);

 private:
  // After a finished download: asks whether to quit and start the updater, and does.
  static void AskToStartUpdater(UpdaterDownload* request);
  static void AskWhenNoAlertIsUp(EventLoopTimerRef timer, void* request);
};
