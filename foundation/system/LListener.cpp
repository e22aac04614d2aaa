/*
 * Keeps the listener's half of each connection as a plain list of pointers. Connecting and
 * disconnecting start at the broadcaster, which calls back here to edit the list, and the
 * destructor's loop ends only because of that call back.
 */
#include "foundation/system/LListener.h"

#include <algorithm>

#include "foundation/system/LBroadcaster.h"

LListener::LListener() = default;

LListener::LListener(const LListener& other) : fListening(other.fListening) {}

LListener& LListener::operator=(const LListener& other) {
  fListening = other.fListening;  // the connections stay those of this object
  return *this;
}

LListener::~LListener() {
  // Each RemoveListener takes the broadcaster out of fBroadcasters through RemoveBroadcaster.
  while (!fBroadcasters.empty()) fBroadcasters.front()->RemoveListener(this);
}

// Duplicates are not checked here: a broadcaster entered twice would take two calls of
// RemoveBroadcaster to leave.
void LListener::AddBroadcaster(LBroadcaster* broadcaster) { fBroadcasters.push_back(broadcaster); }

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster) {
  auto it = std::find(fBroadcasters.begin(), fBroadcasters.end(), broadcaster);
  if (it != fBroadcasters.end()) fBroadcasters.erase(it);
}

bool LListener::HasBroadcaster(const LBroadcaster* broadcaster) const {
  return std::find(fBroadcasters.begin(), fBroadcasters.end(), broadcaster) != fBroadcasters.end();
}
