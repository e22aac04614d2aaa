#pragma once
// Hands each received dome message to the document controller, one at a time, and waits
// until the main thread has applied it. Messages without lists, or received while no
// controller is set, are deleted.

#include <atomic>

#include "presentation/TQueueReaderThread.h"

class TDomeMessageHandOff;
class TDomeTCPMessage;

class TTCPReceiveQueueReaderThread : public TQueueReaderThread<TDomeTCPMessage*> {
 public:
  explicit TTCPReceiveQueueReaderThread(TThreadSafeQueue<TDomeTCPMessage*>* queue);
  ~TTCPReceiveQueueReaderThread() override;

  void SetController(TDomeMessageHandOff* controller) { fController.store(controller); }
  TDomeMessageHandOff* GetController() const { return fController.load(); }

  const char* ClassName() const override { return "TTCPReceiveQueueReaderThread"; }

 protected:
  void ProcessQueueItem(TDomeTCPMessage* message) override;
  void DiscardQueueItem(TDomeTCPMessage* message) override;

 private:
  std::atomic<TDomeMessageHandOff*> fController{nullptr};
};
