#include "foundation/system/LBroadcaster.h"

#include <algorithm>

#include "foundation/system/LListener.h"

// A broadcast in progress. `next` is the index of the listener to be called next; removals
// before it shift it down so that nobody is skipped or called twice, and appended listeners
// are reached in their turn. `alive` is cleared when the broadcaster is destroyed under the
// walk, which then stops without touching it.
struct LBroadcaster::Walk {
  std::size_t next = 0;
  Walk* outer = nullptr;
  bool alive = true;
};

LBroadcaster::LBroadcaster() = default;

LBroadcaster::LBroadcaster(const LBroadcaster& other) : fBroadcasting(other.fBroadcasting) {}

LBroadcaster& LBroadcaster::operator=(const LBroadcaster& other) {
  fBroadcasting = other.fBroadcasting;  // the connections stay those of this object
  return *this;
}

LBroadcaster::~LBroadcaster() {
  TBraodcasterMessage dying(this);
  BroadcastMessage(dying);

  for (Walk* w = fWalks; w != nullptr; w = w->outer) w->alive = false;
  fWalks = nullptr;

  const std::vector<LListener*> listeners = std::move(fListeners);
  fListeners.clear();
  for (LListener* listener : listeners) listener->RemoveBroadcaster(this);
}

void LBroadcaster::AddListener(LListener* listener) {
  if (listener == nullptr || HasListener(listener)) return;
  fListeners.push_back(listener);
  listener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
  if (listener == nullptr) return;
  auto it = std::find(fListeners.begin(), fListeners.end(), listener);
  if (it != fListeners.end()) RemoveAt(static_cast<std::size_t>(it - fListeners.begin()));
  listener->RemoveBroadcaster(this);
}

bool LBroadcaster::HasListener(const LListener* listener) const {
  return std::find(fListeners.begin(), fListeners.end(), listener) != fListeners.end();
}

void LBroadcaster::RemoveAt(std::size_t index) {
  fListeners.erase(fListeners.begin() + static_cast<std::ptrdiff_t>(index));
  for (Walk* w = fWalks; w != nullptr; w = w->outer) {
    if (index < w->next) --w->next;
  }
}

void LBroadcaster::BroadcastMessage(const TMessage& message) {
  if (!fBroadcasting) return;

  Walk walk;
  walk.outer = fWalks;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
  fWalks = &walk;  // unlinked by the guard below before the walk goes out of scope
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // Unlinks the walk however the broadcast ends, unless the broadcaster went away.
  struct Unlink {
    LBroadcaster* self;
    Walk* walk;
    ~Unlink() {
      if (walk->alive) self->fWalks = walk->outer;
    }
  } unlink{this, &walk};

  while (walk.alive && walk.next < fListeners.size()) {
    LListener* listener = fListeners[walk.next++];
    if (listener->IsListening()) listener->ListenToMessage(&message);
  }
}

TBraodcasterMessage::~TBraodcasterMessage() = default;
