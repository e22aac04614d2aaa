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
// sequence not above the last one taken from its sender, is dropped, and the sender is told
// so on the same connection (a line beginning kRefusalPrefix). A connection that has brought
// no correctly signed message by the settings' authentication time is closed; a signed one
// silent for longer than the idle time-out is closed too. When a connection that brought at
// least one accepted message ends, the sending side forgets its connection to that address.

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
  // What a refused sender reads back, followed by the reason and a line feed. A dome message
  // begins with its length in digits, so the two are never confused.
  static constexpr char kRefusalPrefix[] = "Refused: ";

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
  // Whether the present connection has brought a correctly signed message (or, on a
  // controlling machine, a show-control report) yet.
  bool IsAuthenticated() const { return fAuthenticated.load(); }
  // Steady-clock milliseconds at which the present connection was taken (TryTake).
  std::int64_t GetTakenAt() const { return fTakenAt.load(); }
  // Any thread: whether a message has begun to arrive on the present connection (it is being
  // read, or bytes wait to be).
  bool HasMessageUnderWay() { return fReading.load() || fConnection.BytesWaiting() > 0; }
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
  // Tells the sender of a refused message why (a second at most: the sender need not read).
  void TellRefused(const char* reason);

  std::vector<char> fBuffer;
  TServerSocket fConnection;
  TThreadSafeQueue<TDomeTCPMessage*>* fQueue;  // the master's received queue
  TDomeReplayGuard* fReplayGuard;              // the master's
  std::atomic<bool> fInUse{false};
  std::atomic<bool> fInterrupted{false};
  std::atomic<bool> fAuthenticated{false};
  std::atomic<std::int64_t> fTakenAt{0};
  std::atomic<bool> fReading{false};  // inside ReceiveDomeMessage
};
