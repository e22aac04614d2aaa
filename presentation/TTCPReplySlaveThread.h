#pragma once
// The sending thread of one destination (host and port): keeps its connection open between
// messages and sends each message of its queue whole. A connect or send failure deletes the
// message, tells the controller that a connection was lost and gives the slave back to the
// pool; nothing is retried. Before each message it reads what the destination wrote back: a
// destination writes only to refuse a message (its secret differs), which the controller is
// told once; a connection the destination closed (its idle time ran out) is made again.

#include <atomic>
#include <mutex>
#include <string>

#include "presentation/TClientSocket.h"
#include "presentation/TQueueReaderThread.h"
#include "presentation/TThreadSafeQueue.h"

class TDomeMessageHandOff;
class TTCPMessage;
class TTCPReplyMasterThread;

class TTCPReplySlaveThread : public TQueueReaderThread<TTCPMessage*> {
 public:
  static constexpr UInt32 kQueueCapacity = 5;

  explicit TTCPReplySlaveThread(TTCPReplyMasterThread* master);
  ~TTCPReplySlaveThread() override;

  // Any thread; a full queue deletes the message with a warning.
  void PostMessage(TTCPMessage* message);
  void ClearQueue();
  std::string GetKey() const;
  void SetKey(const std::string& key) { fKey = key; }

  void SetController(TDomeMessageHandOff* controller);
  // Once this has returned, the thread no longer touches the controller.
  void ForgetController(TDomeMessageHandOff* controller);
  // Marks the slave taken when it is free and its last thread has ended; true when taken.
  bool TryTake();
  bool IsInUse() const { return fInUse.load(); }
  void GiveBack() { fInUse.store(false); }
  bool IsConnected() const { return fSocket.IsConnected(); }
  // Whether the destination refused this machine's messages (set by the master when the slave
  // is taken, and by the slave's thread).
  bool IsRefused() const { return fRefused.load(); }
  void SetRefused(bool refused) { fRefused.store(refused); }
  // Told by the master that the destination is lost: stops the thread without closing the
  // socket under it (the thread closes it as it ends).
  void Abandon();

  const char* ClassName() const override { return "TTCPReplySlaveThread"; }

 protected:
  void MainCall() override;
  void ProcessQueueItem(TTCPMessage* message) override;
  void DiscardQueueItem(TTCPMessage* message) override;

 private:
  void ReportLostConnection();
  void ReportRefusal();
  // Reads what the destination wrote back on the open connection, closing it when the
  // destination refused a message or closed its side.
  void ReadBackChannel();
  TTCPReplyMasterThread* fMaster;  // the owner
  std::mutex fControllerMutex;
  TDomeMessageHandOff* fController = nullptr;
  TClientSocket fSocket;
  TThreadSafeQueue<TTCPMessage*> fMessages;
  std::atomic<bool> fInUse{false};
  std::atomic<bool> fRefused{false};
  std::string fKey;  // written by the master before the thread starts
};
