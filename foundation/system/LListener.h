#pragma once
// An object that receives messages from the broadcasters that hold it. A listener is in a
// broadcaster's list exactly when that broadcaster is in the listener's list; each side
// cleans up the other when it is destroyed.

#include <vector>

class LBroadcaster;
class TMessage;

class LListener {
 public:
  LListener();
  // A copy is connected to nothing; it keeps the listening state of the original.
  LListener(const LListener& other);
  LListener& operator=(const LListener& other);
  // Leaves every broadcaster that holds it.
  virtual ~LListener();

  virtual void ListenToMessage(const TMessage* message) = 0;

  // Kept in step by LBroadcaster::AddListener and RemoveListener; not called directly.
  void AddBroadcaster(LBroadcaster* broadcaster);
  void RemoveBroadcaster(LBroadcaster* broadcaster);  // the first occurrence
  bool HasBroadcaster(const LBroadcaster* broadcaster) const;

  void StartListening() { fListening = true; }
  void StopListening() { fListening = false; }
  bool IsListening() const { return fListening; }

 protected:
  std::vector<LBroadcaster*> fBroadcasters;  // every broadcaster holding this; not owned
  bool fListening = true;                    // while false, broadcasts pass this listener by
};
