#pragma once
// Hands each received dome message to the document controller, one at a time, and waits
// until the main thread has applied it. Messages without lists, or received while no
// controller is set, are deleted.

#include <mutex>

#include "presentation/TQueueReaderThread.h"

class TDomeMessageHandOff;
class TDomeTCPMessage;

class TTCPReceiveQueueReaderThread : public TQueueReaderThread<TDomeTCPMessage*> {
 public:
  explicit TTCPReceiveQueueReaderThread(TThreadSafeQueue<TDomeTCPMessage*>* queue);
  ~TTCPReceiveQueueReaderThread() override;

  // Once SetController(nullptr) has returned, the reader no longer reaches the old
  // controller except through a hand-over it was admitted to (which Close waits for).
  void SetController(TDomeMessageHandOff* controller);
  TDomeMessageHandOff* GetController() const;

  const char* ClassName() const override { return "TTCPReceiveQueueReaderThread"; }

 protected:
  void ProcessQueueItem(TDomeTCPMessage* message) override;
  void DiscardQueueItem(TDomeTCPMessage* message) override;

 private:
  mutable std::mutex fControllerMutex;
  TDomeMessageHandOff* fController = nullptr;
};
