#pragma once
// Listens on the dome port and gives each accepted connection from a configured peer to a
// free slave of its pool; connections from any other address are closed at once. One address
// holds at most the settings' connections per peer. When a new connection finds no place (in
// the pool, or among its address's), the oldest connection there that has not yet brought a
// correctly signed message is closed to make room: a signed connection, the controller's
// among them, keeps its place. Without such a connection the new one gets the limit text and
// is closed.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "presentation/TDomeMessageAuthenticator.h"
#include "presentation/TServerSocket.h"
#include "presentation/TThread.h"
#include "presentation/TThreadSafeQueue.h"

class TDomeMessageHandOff;
class TDomeTCPMessage;
class TTCPReceiveSlaveThread;

class TTCPReceiveMasterThread : public TThread {
 public:
  static constexpr UInt32 kReceivedQueueCapacity = 10;

  TTCPReceiveMasterThread();
  ~TTCPReceiveMasterThread() override;

  // Makes the pool of connectionLimit slaves; true when it exists.
  bool Init(unsigned long connectionLimit);
  // The listening socket: its port field is the listening port (0: the system chooses one,
  // read back once listening).
  TServerSocket& GetListeningSocket() { return fListeningSocket; }
  TThreadSafeQueue<TDomeTCPMessage*>& GetReceivedQueue() { return fReceivedQueue; }
  UInt32 GetPoolSize() const { return fPoolSize; }
  TTCPReceiveSlaveThread* GetSlave(UInt32 index) const { return fSlaves[index].get(); }
  // True once the listening socket listens (its port then known).
  bool IsListening() const { return fListening.load(); }
  // Ends the master: no more accepts; each slave's connection is closed and awaited.
  void StopListening();
  // The controller told of each accepted connection, on this thread. Once ForgetController
  // has returned, the thread no longer touches the old one.
  void SetController(TDomeMessageHandOff* controller);
  void ForgetController(TDomeMessageHandOff* controller);

  const char* ClassName() const override { return "TTCPReceiveMasterThread"; }

 protected:
  void MainCall() override;

 private:
  bool InitListeningSocket();
  void ReportConnectionAccepted();
  // A slave taken for a connection from peer, making room as above; null when there is none.
  TTCPReceiveSlaveThread* TakeSlaveFor(const std::string& peer, bool& peerFull);

  TThreadSafeQueue<TDomeTCPMessage*> fReceivedQueue;
  UInt32 fPoolSize = 0;
  TServerSocket fListeningSocket;
  std::vector<std::unique_ptr<TTCPReceiveSlaveThread>> fSlaves;
  std::vector<std::string> fSlavePeers;  // the address each slave serves (this thread only)
  TDomeReplayGuard fReplayGuard;
  std::atomic<bool> fListening{false};
  std::atomic<bool> fStopping{false};
  std::mutex fControllerMutex;
  TDomeMessageHandOff* fController = nullptr;
};
