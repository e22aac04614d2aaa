#include "presentation/TDomeMessageHandOff.h"

#include "presentation/TDomeTCPMessage.h"

bool TDomeMessageHandOff::ApplyPendingMessage(const std::function<void(TDomeTCPMessage&)>& apply) {
  if (!fMessagePending.exchange(false)) return false;
  TDomeTCPMessage* message = fCurrentMessage.load();
  if (message != nullptr && apply) apply(*message);
  fSemaphore.Up();
  return true;
}

bool TDomeMessageHandOff::HandOver(TDomeTCPMessage* message, const std::function<bool()>& keepWaiting) {
  fCurrentMessage.store(message);
  fMessagePending.store(true);
  for (;;) {
    if (fSemaphore.DownWithin(200)) break;
    if (keepWaiting && !keepWaiting() && fMessagePending.exchange(false)) {
      fCurrentMessage.store(nullptr);
      return false;  // withdrawn before the main thread took it
    }
  }
  fCurrentMessage.store(nullptr);
  return true;
}
