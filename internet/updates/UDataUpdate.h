#pragma once
// Data updates. The data server publishes a signed description that names, for each
// numbered file, its name, its folder, the address to fetch it from, the date of the
// server's copy, and its size and SHA-256 digest. A file missing here, or more than a day
// older than the server's copy, is fetched.
//
// Every name and folder the description gives is checked ([A-Za-z0-9 ._-]+, never "." or
// ".."), the file must stay inside the preferences or data folder (never the application's
// folder, never the plug-ins folder), and every fetched file goes first to a staging file
// beside its place and must match its signed size and digest. Only when all of them have
// arrived whole are they swapped in, so a failure leaves the old set of files as it was.

#include <string>

class UNetscape;

class UDataUpdate {
 public:
  // From the data server's address (item 7 of string list 10067), with the satellites'
  // current element sets from their public source (USatelliteElementsUpdate). True when at
  // least one file was replaced.
  static bool CheckForDataUpdates(UNetscape& internet);
  // withSatellites: after the question and the online test, the satellites' sets are fetched
  // first (with their own note when interactive), whatever becomes of the description.
  static bool UpdateFromURL(UNetscape& internet, const std::string& address, bool withSatellites = false);

  // How many files the last update replaced, and why it stopped when it failed (empty when
  // it went well), for the tests and the log.
  static int LastReplaced();
  static const std::string& LastFailure();
  // How many satellite sets the last update put in place (0 when none), and why their
  // fetch failed (empty when it went well or was not made).
  static int LastSatelliteSets();
  static const std::string& LastSatelliteFailure();
};
