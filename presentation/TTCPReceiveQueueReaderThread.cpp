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

void TTCPReceiveQueueReaderThread::ProcessQueueItem(TDomeTCPMessage* message) {
  TDomeMessageHandOff* controller = fController.load();
  if (controller == nullptr || !message->HasLists()) {
    delete message;
    return;
  }
  controller->HandOver(message, [this] { return ReaderIsRunning(); });
  delete message;
}
