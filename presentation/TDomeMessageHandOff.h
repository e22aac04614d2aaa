#pragma once
// What the dome network's threads share with the document controller that applies received
// messages on the main thread: the message being handed over, its pending flag, the
// semaphore on which the queue reader waits until the main thread has applied it, and the
// flag by which a sending thread reports a lost connection. The document controller is
// built on it; the network threads see nothing else of it.

#include <atomic>
#include <functional>

#include "presentation/TSemaphore.h"

class TDomeTCPMessage;

class TDomeMessageHandOff {
 public:
  TDomeMessageHandOff() { fSemaphore.Decrement(); }  // the first Down() waits for an Up()
  virtual ~TDomeMessageHandOff() = default;
  TDomeMessageHandOff(const TDomeMessageHandOff&) = delete;
  TDomeMessageHandOff& operator=(const TDomeMessageHandOff&) = delete;

  // Main thread: when a message is pending, applies it and lets the queue reader go on;
  // false when none was pending.
  bool ApplyPendingMessage(const std::function<void(TDomeTCPMessage&)>& apply);

  // Worker side (the queue reader): offers the message and waits until it was applied.
  // While waiting it looks at keepWaiting every 200 ms; when that turns false before the
  // main thread took the message, the offer is withdrawn (false). The message stays the
  // caller's.
  bool HandOver(TDomeTCPMessage* message, const std::function<bool()>& keepWaiting);
  // The same in two steps, for a reader that finds this object through a pointer the main
  // thread may clear: Admit, done while that pointer cannot be cleared, counts the reader in
  // (false once closed: nothing to hand over); Close then waits for it, so the object stays
  // until HandOverAdmitted has returned.
  bool Admit();
  bool HandOverAdmitted(TDomeTCPMessage* message, const std::function<bool()>& keepWaiting);

  bool IsPending() const { return fMessagePending.load(); }
  // Main thread, before the object goes: no message is offered any more, and a reader that
  // waits here is let go (its offer withdrawn) before Close returns.
  void Close();
  // Set by a sending thread whose destination was lost; read and cleared on the main thread.
  void SetLostConnection() { fLostConnection.store(true); }
  bool TakeLostConnection() { return fLostConnection.exchange(false); }
  // Set by a sending thread whose destination refuses this machine's messages (its secret
  // differs); read and cleared on the main thread.
  void SetRefusedConnection() { fRefusedConnection.store(true); }
  bool TakeRefusedConnection() { return fRefusedConnection.exchange(false); }
  // Set by the receiving thread for each connection it accepts; read and cleared on the main
  // thread.
  void SetConnectionAccepted() { fConnectionAccepted.store(true); }
  bool TakeConnectionAccepted() { return fConnectionAccepted.exchange(false); }

 private:
  std::atomic<TDomeTCPMessage*> fCurrentMessage{nullptr};
  std::atomic<bool> fMessagePending{false};
  std::atomic<bool> fLostConnection{false};
  std::atomic<bool> fRefusedConnection{false};
  std::atomic<bool> fConnectionAccepted{false};
  std::atomic<bool> fClosed{false};
  std::atomic<int> fReadersInside{0};
  TSemaphore fSemaphore;
};
