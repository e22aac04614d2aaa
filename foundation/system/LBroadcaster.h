#pragma once
// An object that sends each message to every listener that it holds, in the order in which
// the listeners were added. Listeners may add or remove listeners (themselves included), and
// delete other listeners, while a broadcast is delivering to them.

#include <vector>

#include "foundation/system/TMessage.h"

class LListener;

class LBroadcaster {
 public:
  LBroadcaster();
  // A copy starts with no listeners; it keeps the broadcasting state of the original.
  LBroadcaster(const LBroadcaster& other);
  LBroadcaster& operator=(const LBroadcaster& other);
  // Sends msg_BroadcasterDied (a TBraodcasterMessage) when broadcasting, then disconnects
  // every listener, listening or not.
  virtual ~LBroadcaster();

  void AddListener(LListener* listener);     // no duplicates
  void RemoveListener(LListener* listener);  // always tells the listener
  bool HasListener(const LListener* listener) const;
  void BroadcastMessage(const TMessage& message);

  void StartBroadcasting() { fBroadcasting = true; }
  void StopBroadcasting() { fBroadcasting = false; }
  bool IsBroadcasting() const { return fBroadcasting; }

 protected:
  std::vector<LListener*> fListeners;  // not owned, in the order added
  bool fBroadcasting = true;           // while false, nothing is broadcast

 private:
  struct Walk;                     // one broadcast in progress over fListeners
  Walk* fWalks = nullptr;          // innermost first; a listener may broadcast again
  void RemoveAt(std::size_t index);
};

// The message of a broadcaster that is being destroyed: number 202, value 0, no pane.
class TBraodcasterMessage : public TMessage {
 public:
  explicit TBraodcasterMessage(LBroadcaster* broadcaster)
      : TMessage(msg_BroadcasterDied), fBroadcaster(broadcaster) {}
  ~TBraodcasterMessage() override;

  LBroadcaster* GetBroadcaster() const { return fBroadcaster; }

 protected:
  LBroadcaster* fBroadcaster;  // the dying broadcaster; not owned
};
