#include "presentation/TDomeMessageHandOff.h"

#include <chrono>
#include <thread>

#include "presentation/TDomeTCPMessage.h"
#include "presentation/TThread.h"

bool TDomeMessageHandOff::ApplyPendingMessage(const std::function<void(TDomeTCPMessage&)>& apply) {
  if (!fMessagePending.exchange(false)) return false;
  TDomeTCPMessage* message = fCurrentMessage.load();
  if (message != nullptr && apply) apply(*message);
  fSemaphore.Up();
  return true;
}

bool TDomeMessageHandOff::Admit() {
  ++fReadersInside;
  if (!fClosed.load()) return true;
  --fReadersInside;
  return false;
}

bool TDomeMessageHandOff::HandOver(TDomeTCPMessage* message, const std::function<bool()>& keepWaiting) {
  return Admit() && HandOverAdmitted(message, keepWaiting);
}

bool TDomeMessageHandOff::HandOverAdmitted(TDomeTCPMessage* message, const std::function<bool()>& keepWaiting) {
  // A reader cancelled in here would stay counted, and the controller's Close would wait for
  // it for ever; the wait ends by itself once the reader is told to stop.
  const TThread::NoCancellation uncancelled;
  fCurrentMessage.store(message);
  fMessagePending.store(true);
  bool applied = true;
  for (;;) {
    if (fSemaphore.DownWithin(fClosed.load() ? 1 : 200)) break;
    const bool stop = fClosed.load() || (keepWaiting && !keepWaiting());
    if (stop && fMessagePending.exchange(false)) {
      applied = false;  // withdrawn before the main thread took it
      break;
    }
  }
  fCurrentMessage.store(nullptr);
  --fReadersInside;
  return applied;
}

void TDomeMessageHandOff::Close() {
  fClosed.store(true);
  while (fReadersInside.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
