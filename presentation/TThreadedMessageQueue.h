#pragma once
// A thread that owns a linked list of at most 10 pending messages and hands each, oldest
// first, to HandleMessage on its own thread. Posting never blocks: the eleventh pending
// message pushes out the oldest, so a slow handler loses old requests rather than stalling
// its posters.

#include <pthread.h>

#include "presentation/TThread.h"

class TThreadMessage;

class TThreadedMessageQueue : public TThread {
 public:
  static constexpr SInt32 kMostPending = 10;

  TThreadedMessageQueue();
  ~TThreadedMessageQueue() override;

  // Any thread; the queue takes ownership.
  void PostMessage(TThreadMessage* message);
  SInt32 GetCount();

 protected:
  void MainCall() override;
  // Greater than 0 keeps the thread running. Called outside the queue's mutex; the queue
  // deletes the message afterwards.
  virtual long HandleMessage(TThreadMessage* message) = 0;
  // The shared first step of HandleMessage: codes 1 and 2 of a TGenericMessage empty the
  // queue (1 also ends the thread through keepRunning) and answer true; anything else
  // answers false with keepRunning 1.
  bool HandleDefaultMessage(TThreadMessage* message, long& keepRunning);
  void DeleteAllMessages();

 private:
  SInt32 fCount = 0;
  TThreadMessage* fHead = nullptr;
  TThreadMessage* fTail = nullptr;
  pthread_mutex_t fMutex;
  pthread_cond_t fCondition;
};
