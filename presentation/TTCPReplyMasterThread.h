#pragma once
// The dome network's sending thread: takes each outgoing message from its queue (at most 5
// waiting) and hands it to the slave that owns the connection to its destination, starting
// one from the pool for a new destination. Any thread may post.

#include <pthread.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "presentation/TQueueReaderThread.h"
#include "presentation/TThreadSafeQueue.h"

class TDomeMessageHandOff;
class TTCPMessage;
class TTCPReplySlaveThread;

class TTCPReplyMasterThread : public TQueueReaderThread<TTCPMessage*> {
 public:
  static constexpr UInt32 kQueueCapacity = 5;

  TTCPReplyMasterThread();
  ~TTCPReplyMasterThread() override;

  bool Init(unsigned long connectionLimit);
  // Any thread; the master takes ownership, deleting the message when its queue is full.
  void PostMessage(TTCPMessage* message);
  // Whether a slave holds a connection open to a destination that takes this machine's
  // messages (one that refused them does not count until it is heard from again).
  bool AnyConnectionsOpen();
  // A receiving connection from address ended: the slave sending to that address stops.
  void NotifyLostConnection(const std::string& address);
  // A correctly signed message came from address (any thread): it holds this machine's
  // secret, so its destinations no longer count as refusing.
  void NotifyPeerAccepted(const std::string& address);
  // The slave sending to key read a refusal (its thread); true when that destination had not
  // been known to refuse.
  bool NoteRefused(const std::string& key);
  void RemoveSlaveFromMap(const std::string& key);
  // The controller told of lost connections (each new document controller sets it).
  void SetController(TDomeMessageHandOff* controller);
  // Slaves that report to the controller report to nobody.
  void ForgetController(TDomeMessageHandOff* controller);
  // Stops the master and every slave, awaiting their threads.
  void StopAll();

  UInt32 GetPoolSize() const { return fPoolSize; }
  TTCPReplySlaveThread* GetSlave(UInt32 index) const { return fSlaves[index].get(); }
  size_t MapSize();

  const char* ClassName() const override { return "TTCPReplyMasterThread"; }

 protected:
  void ProcessQueueItem(TTCPMessage* message) override;
  void DiscardQueueItem(TTCPMessage* message) override;

 private:
  TThreadSafeQueue<TTCPMessage*> fOutgoing;
  UInt32 fPoolSize = 0;
  std::vector<std::unique_ptr<TTCPReplySlaveThread>> fSlaves;
  std::map<std::string, TTCPReplySlaveThread*> fThreadMap;
  std::set<std::string> fRefusedKeys;  // destinations ("host:port") that refused, under fMapMutex
  pthread_mutex_t fMapMutex;
};

// The one sending thread of the dome network; null on editions without it.
extern TTCPReplyMasterThread* gTCPReplyThread;
