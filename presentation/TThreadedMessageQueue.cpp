/*
 * Posters append at the tail under one mutex and signal; MainCall, on the queue's own thread,
 * unlinks the head, lets go of the mutex, runs the handler and deletes the message. The mutex is a
 * plain one, not recursive, so no method here may call another locking method while it holds the
 * lock. HandleDefaultMessage reaches DeleteAllMessages from inside a handler, which works only
 * because the handler runs unlocked.
 */
#include "presentation/TThreadedMessageQueue.h"

#include "presentation/TGenericMessage.h"
#include "presentation/TMutexLocker.h"
#include "presentation/TThreadMessage.h"

TThreadedMessageQueue::TThreadedMessageQueue() {
  pthread_mutex_init(&fMutex, nullptr);
  pthread_cond_init(&fCondition, nullptr);
}

TThreadedMessageQueue::~TThreadedMessageQueue() {
  StopThread();
  // Still locks the mutex, so the mutex and condition are destroyed after it.
  DeleteAllMessages();
  pthread_cond_destroy(&fCondition);
  pthread_mutex_destroy(&fMutex);
}

void TThreadedMessageQueue::PostMessage(TThreadMessage* message) {
  if (message == nullptr) return;
  TMutexLocker lock(fMutex);
  message->next = nullptr;
  if (fTail != nullptr) fTail->next = message;
  else fHead = message;
  fTail = message;
  ++fCount;
  if (fCount > kMostPending) {
    TThreadMessage* oldest = fHead;
    fHead = oldest->next;
    if (fHead == nullptr) fTail = nullptr;
    delete oldest;
    --fCount;
  }
  pthread_cond_signal(&fCondition);
}

SInt32 TThreadedMessageQueue::GetCount() {
  TMutexLocker lock(fMutex);
  return fCount;
}

void TThreadedMessageQueue::MainCall() {
  long keepRunning = 1;
  while (keepRunning > 0) {
    TThreadMessage* message = nullptr;
    {
      TMutexLocker lock(fMutex);
      while (fHead == nullptr) pthread_cond_wait(&fCondition, &fMutex);
      message = fHead;
      fHead = message->next;
      if (fHead == nullptr) fTail = nullptr;
      --fCount;
    }
    // Detached, so the handler cannot reach the messages still pending, which a poster may delete
    // meanwhile.
    message->next = nullptr;
    keepRunning = HandleMessage(message);
    delete message;
  }
  DeleteAllMessages();
}

bool TThreadedMessageQueue::HandleDefaultMessage(TThreadMessage* message, long& keepRunning) {
  keepRunning = 1;
  auto* generic = dynamic_cast<TGenericMessage*>(message);
  if (generic == nullptr) return false;
  if (generic->fCode == TGenericMessage::kFlushAndStop) {
    // The message being handled is already unlinked, so it survives this call and MainCall deletes
    // it.
    DeleteAllMessages();
    keepRunning = 0;
    return true;
  }
  if (generic->fCode == TGenericMessage::kFlush) {
    DeleteAllMessages();
    return true;
  }
  return false;
}

void TThreadedMessageQueue::DeleteAllMessages() {
  TMutexLocker lock(fMutex);
  while (fHead != nullptr) {
    TThreadMessage* message = fHead;
    fHead = message->next;
    delete message;
  }
  fTail = nullptr;
  fCount = 0;
}
