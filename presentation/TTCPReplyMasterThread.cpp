/*
 * Routes each outgoing message to the slave thread that holds the connection to its destination.
 * PostMessage queues it and the master's own thread handles it in ProcessQueueItem, where
 * fThreadMap leads from the message's key to a slave; without a living one, a free slave is taken
 * from the pool, set up and started. Slaves call back on their own threads, so the map and the
 * refused keys are used under fMapMutex. Init must build the pool first, or messages are dropped.
 */
#include "presentation/TTCPReplyMasterThread.h"

#include "presentation/TMutexLocker.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReplySlaveThread.h"
#include "presentation/TThreadSafeLogger.h"

TTCPReplyMasterThread* gTCPReplyThread = nullptr;

namespace {
constexpr char kMasterProcess[] = "ProcessQueueItem";
}

TTCPReplyMasterThread::TTCPReplyMasterThread() {
  fName = ClassName();
  pthread_mutex_init(&fMapMutex, nullptr);
  fQueue = &fOutgoing;
}

// Threads must end before what they use goes: the master's walks fSlaves, and a slave's may still
// lock fMapMutex in RemoveSlaveFromMap, so the mutex goes last.
TTCPReplyMasterThread::~TTCPReplyMasterThread() {
  StopAll();
  StopThread();
  fSlaves.clear();
  for (TTCPMessage* message : fOutgoing.TakeAll()) delete message;
  pthread_mutex_destroy(&fMapMutex);
}

bool TTCPReplyMasterThread::Init(unsigned long connectionLimit) {
  fPoolSize = UInt32(connectionLimit);
  fSlaves.clear();
  for (UInt32 i = 0; i < fPoolSize; ++i) fSlaves.push_back(std::make_unique<TTCPReplySlaveThread>(this));
  fOutgoing.SetCapacity(kQueueCapacity);
  return !fSlaves.empty();
}

void TTCPReplyMasterThread::PostMessage(TTCPMessage* message) {
  if (fOutgoing.Push(message)) {
    logInfo("%s::%s(): Posting message to TTCPReplyMasterThread queue.", ClassName(), "PostMessage");
  } else {
    logWarning("%s::%s(): Skipping message to TTCPReplyMasterThread queue. Queue full.", ClassName(), "PostMessage");
    delete message;
  }
}

bool TTCPReplyMasterThread::AnyConnectionsOpen() {
  for (auto& slave : fSlaves)
    if (slave->IsRunning() && slave->IsConnected() && !slave->IsRefused()) return true;
  return false;
}

void TTCPReplyMasterThread::NotifyPeerAccepted(const std::string& address) {
  TMutexLocker lock(fMapMutex);
  if (!lock.Locked()) return;
  const std::string prefix = address + ":";
  // The keys go as well as the flags of mapped slaves: a slave taken later gets its flag from
  // fRefusedKeys, and NoteRefused can then answer true for a fresh refusal.
  for (auto key = fRefusedKeys.begin(); key != fRefusedKeys.end();) {
    if (key->compare(0, prefix.size(), prefix) == 0) key = fRefusedKeys.erase(key);
    else ++key;
  }
  for (auto& [key, slave] : fThreadMap)
    if (key.compare(0, prefix.size(), prefix) == 0) slave->SetRefused(false);
}

bool TTCPReplyMasterThread::NoteRefused(const std::string& key) {
  TMutexLocker lock(fMapMutex);
  if (!lock.Locked()) return false;
  // True only when the key was absent, so a repeated refusal is not reported again until
  // NotifyPeerAccepted removes the key.
  return fRefusedKeys.insert(key).second;
}

void TTCPReplyMasterThread::NotifyLostConnection(const std::string& address) {
  TMutexLocker lock(fMapMutex);
  if (!lock.Locked()) return;
  // The key is "<address>:<port>": the address must be followed by its colon, so that
  // 127.0.0.1 does not stand for 127.0.0.10.
  const std::string prefix = address + ":";
  for (auto entry = fThreadMap.begin(); entry != fThreadMap.end(); ++entry) {
    if (entry->first.compare(0, prefix.size(), prefix) != 0) continue;
    entry->second->Abandon();
    // TryTake still turns this slave down until its thread has ended.
    entry->second->GiveBack();
    fThreadMap.erase(entry);
    break;
  }
}

void TTCPReplyMasterThread::RemoveSlaveFromMap(const std::string& key) {
  TMutexLocker lock(fMapMutex);
  if (!lock.Locked()) return;
  auto entry = fThreadMap.find(key);
  if (entry == fThreadMap.end()) return;
  entry->second->ClearQueue();
  fThreadMap.erase(entry);
}

void TTCPReplyMasterThread::SetController(TDomeMessageHandOff* controller) {
  for (auto& slave : fSlaves) slave->SetController(controller);
}

void TTCPReplyMasterThread::ForgetController(TDomeMessageHandOff* controller) {
  for (auto& slave : fSlaves) slave->ForgetController(controller);
}

size_t TTCPReplyMasterThread::MapSize() {
  TMutexLocker lock(fMapMutex);
  return fThreadMap.size();
}

void TTCPReplyMasterThread::StopAll() {
  Stop();
  // The map lock is not held while slaves are awaited: one of them may be waiting for it in
  // RemoveSlaveFromMap, and neither side would get on.
  for (auto& slave : fSlaves) {
    slave->Abandon();
    slave->Stop();
  }
  TMutexLocker lock(fMapMutex);
  fThreadMap.clear();
}

void TTCPReplyMasterThread::DiscardQueueItem(TTCPMessage* message) { delete message; }

void TTCPReplyMasterThread::ProcessQueueItem(TTCPMessage* message) {
  const std::string key = message->GetKey();
  logInfo("%s::%s(): Handling \"%s\".", ClassName(), kMasterProcess, key.c_str());
  TMutexLocker lock(fMapMutex);
  if (!lock.Locked()) {
    delete message;
    return;
  }
  auto entry = fThreadMap.find(key);
  if (entry != fThreadMap.end() && entry->second->IsAlive()) {
    logInfo("%s::%s(): Posting message to already-running TTCPReplySlaveThread.", ClassName(), kMasterProcess);
    entry->second->PostMessage(message);
    return;
  }
  logInfo("%s::%s(): Need to launch new TTCPReplySlaveThread for \"%s\".", ClassName(), kMasterProcess, key.c_str());
  // A mapped destination whose thread has ended passes even when the map is full, since its entry
  // is replaced, not added. With a pool of 2 and two keys mapped, a message for a third key is
  // dropped.
  if (entry == fThreadMap.end() && fThreadMap.size() >= fPoolSize) {
    logWarning("%s::%s(): No available TTCPReplySlaveThreads to handle message.", ClassName(), kMasterProcess);
    delete message;
    return;
  }
  TTCPReplySlaveThread* slave = nullptr;
  for (auto& candidate : fSlaves) {
    if (candidate->TryTake()) {
      slave = candidate.get();
      break;
    }
  }
  // Can happen while the map has room: slaves already taken out of it may still be finishing their
  // threads.
  if (slave == nullptr) {
    logError("%s::%s(): Error. GetAvailableSlaveThread() returned unexpected NULL.", ClassName(), kMasterProcess);
    delete message;
    return;
  }
  logInfo("%s::%s(): Preparing to start up TTCPReplySlaveThread.", ClassName(), kMasterProcess);
  logInfo("%s::%s(): Adding TTCPReplySlaveThread to map.", ClassName(), kMasterProcess);
  fThreadMap[key] = slave;
  // Set before Run because the slave's thread reads fKey without a lock.
  slave->SetKey(key);
  slave->SetRefused(fRefusedKeys.count(key) != 0);
  // Messages left over from the slave's previous destination must not reach the new one.
  slave->ClearQueue();
  logInfo("%s::%s(): Starting TTCPReplySlaveThread.", ClassName(), kMasterProcess);
  if (slave->Run() != 0) {
    fThreadMap.erase(key);
    slave->GiveBack();
    delete message;
    return;
  }
  slave->PostMessage(message);
}
