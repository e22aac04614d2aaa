#pragma once
// One accepted dome connection, served on its own thread from the receive master's pool:
// reads whole messages one after another and queues them for the main thread.
//
// A full received queue holds the slave back (and with it the sender) until the main
// thread has taken a message: no accepted message is dropped.
//
// A message is read in full within the per-message deadline; its announced length must lie
// between 120 bytes and the settings' limit, and its section lengths must add up to it, or
// the connection is dropped. With a shared secret a message without a valid MAC, or with a
// sequence not above the last one taken from its sender, is dropped. A connection silent
// for longer than the idle time-out is closed. When a connection that brought at least one
// accepted message ends, the sending side forgets its connection to that address.

#include <atomic>
#include <cstdint>
#include <vector>

#include "presentation/TServerSocket.h"
#include "presentation/TThread.h"
#include "presentation/TThreadSafeQueue.h"

class TDomeReplayGuard;
class TDomeTCPMessage;
class TDomeTCPMessageHeader;

class TTCPReceiveSlaveThread : public TThread {
 public:
  static constexpr std::uint32_t kInitialBufferSize = 204800;

  TTCPReceiveSlaveThread(TThreadSafeQueue<TDomeTCPMessage*>* queue, TDomeReplayGuard* replayGuard);
  ~TTCPReceiveSlaveThread() override;

  // Reads one message from the connection into message; false when the connection should end.
  bool ReceiveDomeMessage(TDomeTCPMessage* message);
  // Reads the sections of a whole message (header already parsed and checked to fit) into
  // message: each that looks like a value list and reads without error.
  static void ReadSections(const char* bytes, const TDomeTCPMessageHeader& header, TDomeTCPMessage& message);

  TServerSocket& GetConnection() { return fConnection; }
  std::uint32_t GetBufferSize() const { return std::uint32_t(fBuffer.size()); }
  // Marks the slave taken when it is free and its last thread has ended; true when taken.
  bool TryTake();
  bool IsInUse() const { return fInUse.load(); }
  void GiveBack() { fInUse.store(false); }
  // Wakes the slave's thread by closing its connection both ways (it then ends), also while
  // it waits for room in the received queue.
  void Interrupt() {
    fInterrupted.store(true);
    fConnection.Interrupt();
  }

  const char* ClassName() const override { return "TTCPReceiveSlaveThread"; }

 protected:
  void MainCall() override;

 private:
  std::vector<char> fBuffer;
  TServerSocket fConnection;
  TThreadSafeQueue<TDomeTCPMessage*>* fQueue;  // the master's received queue
  TDomeReplayGuard* fReplayGuard;              // the master's
  std::atomic<bool> fInUse{false};
  std::atomic<bool> fInterrupted{false};
};
