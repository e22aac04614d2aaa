#pragma once
// A finder file of the data folder, opened once at its first use and kept open for the
// run: the file itself, or an in-memory copy of it when asked to load it whole. A file that
// is missing or cannot be opened is not looked for again.

#include <memory>
#include <vector>

#include "platform/MacTypes.h"

class LStream;

struct TDataStream {
  // Opens the data folder's file named by the string-list item (the two numbers are not
  // used); nothing when it was tried before.
  void Initialize(SInt16 list, SInt16 item, long, long, bool loadWhole);
  // Forgets the file and the attempt (tests point the data folder elsewhere).
  void Reset();

  LStream* fStream = nullptr;  // none until opened; owned through the members below
  bool fTried = false;

 private:
  std::unique_ptr<LStream> fOwned;
  std::vector<unsigned char> fBuffer;
};
