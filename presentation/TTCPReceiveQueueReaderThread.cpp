#include "presentation/TTCPReceiveQueueReaderThread.h"

#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeTCPMessage.h"

TTCPReceiveQueueReaderThread::TTCPReceiveQueueReaderThread(TThreadSafeQueue<TDomeTCPMessage*>* queue) {
  fName = ClassName();
  fQueue = queue;
}

TTCPReceiveQueueReaderThread::~TTCPReceiveQueueReaderThread() {
  Stop();
  StopThread();
}

void TTCPReceiveQueueReaderThread::DiscardQueueItem(TDomeTCPMessage* message) { delete message; }

void TTCPReceiveQueueReaderThread::SetController(TDomeMessageHandOff* controller) {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  fController = controller;
}

TDomeMessageHandOff* TTCPReceiveQueueReaderThread::GetController() const {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  return fController;
}

void TTCPReceiveQueueReaderThread::ProcessQueueItem(TDomeTCPMessage* message) {
  // The controller is taken and the reader admitted to it in one step: the main thread clears
  // the controller and then closes and deletes it, and a reader that had only read the
  // pointer would hand over to a deleted object.
  TDomeMessageHandOff* controller = nullptr;
  if (message->HasLists()) {
    const std::lock_guard<std::mutex> lock(fControllerMutex);
    if (fController != nullptr && fController->Admit()) controller = fController;
  }
  if (controller != nullptr) controller->HandOverAdmitted(message, [this] { return ReaderIsRunning(); });
  delete message;
}
