#include "presentation/TTCPReceiveMasterThread.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TTCPReceiveSlaveThread.h"
#include "presentation/TThreadSafeLogger.h"

namespace {
constexpr char kMasterMainCall[] = "MainCall";
// How long the listening thread waits for a connection it closed to make room: the slave
// wakes at once from its wait, or within a transfer's poll.
constexpr int kMakeRoomWaitMs = 3000;
}

TTCPReceiveMasterThread::TTCPReceiveMasterThread() { fName = ClassName(); }

TTCPReceiveMasterThread::~TTCPReceiveMasterThread() {
  StopListening();
  StopThread();
  fSlaves.clear();
  for (TDomeTCPMessage* message : fReceivedQueue.TakeAll()) delete message;
}

bool TTCPReceiveMasterThread::Init(unsigned long connectionLimit) {
  fPoolSize = UInt32(connectionLimit);
  fReceivedQueue.SetCapacity(kReceivedQueueCapacity);
  fSlaves.clear();
  for (UInt32 i = 0; i < fPoolSize; ++i)
    fSlaves.push_back(std::make_unique<TTCPReceiveSlaveThread>(&fReceivedQueue, &fReplayGuard));
  fSlavePeers.assign(fSlaves.size(), std::string());
  return !fSlaves.empty();
}

bool TTCPReceiveMasterThread::InitListeningSocket() {
  fListeningSocket.SetBindAddress(GetDomeNetworkSettings()->bindAddress);
  bool listening = fListeningSocket.Init(int(fPoolSize));
  // A stop asked while the socket was being made interrupted nothing (there was no socket
  // yet) and would leave this thread waiting in accept until it is cancelled: the stop sets
  // its flag before it interrupts, so one of the two is seen here.
  if (listening && fStopping.load()) {
    fListeningSocket.Close();
    listening = false;
  }
  fListening.store(listening);
  return listening;
}

void TTCPReceiveMasterThread::StopListening() {
  fStopping.store(true);
  fListeningSocket.Interrupt();
  if (IsAlive()) WaitUntilEnded(3000);
  for (auto& slave : fSlaves) {
    if (slave->IsAlive()) {
      slave->Interrupt();
      slave->WaitUntilEnded(3000);
    }
  }
}

void TTCPReceiveMasterThread::SetController(TDomeMessageHandOff* controller) {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  fController = controller;
}

void TTCPReceiveMasterThread::ForgetController(TDomeMessageHandOff* controller) {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  if (fController == controller) fController = nullptr;
}

void TTCPReceiveMasterThread::ReportConnectionAccepted() {
  // Under the lock: the main thread forgets the controller before deleting it. (A listener
  // of the socket would be added and removed on the main thread while this thread walks the
  // socket's listeners.)
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  if (fController != nullptr) fController->SetConnectionAccepted();
}

TTCPReceiveSlaveThread* TTCPReceiveMasterThread::TakeSlaveFor(const std::string& peer, bool& peerFull) {
  const int perPeer = std::max(1, GetDomeNetworkSettings()->connectionsPerPeer);
  int fromPeer = 0;
  size_t inUse = 0;
  for (size_t i = 0; i < fSlaves.size(); ++i) {
    if (!fSlaves[i]->IsInUse()) continue;
    ++inUse;
    if (fSlavePeers[i] == peer) ++fromPeer;
  }
  const bool addressFull = fromPeer >= perPeer;
  // What a refusal names: the address's share when the pool itself had room.
  peerFull = addressFull && inUse < fSlaves.size();
  if (!addressFull)
    for (size_t i = 0; i < fSlaves.size(); ++i)
      if (fSlaves[i]->TryTake()) {
        fSlavePeers[i] = peer;
        return fSlaves[i].get();
      }
  // No place: the oldest connection that has not proved it holds the secret gives way (one of
  // the same address when it is the address's places that are full), a silent one before one
  // whose message is arriving: a controller's connection is new, but its message came with it.
  size_t oldest = fSlaves.size();
  bool oldestUnderWay = true;
  for (size_t i = 0; i < fSlaves.size(); ++i) {
    TTCPReceiveSlaveThread& slave = *fSlaves[i];
    if (!slave.IsInUse() || slave.IsAuthenticated() || (addressFull && fSlavePeers[i] != peer)) continue;
    const bool underWay = slave.HasMessageUnderWay();
    if (oldest == fSlaves.size() || (oldestUnderWay && !underWay) ||
        (underWay == oldestUnderWay && slave.GetTakenAt() < fSlaves[oldest]->GetTakenAt())) {
      oldest = i;
      oldestUnderWay = underWay;
    }
  }
  if (oldest == fSlaves.size()) return nullptr;
  TTCPReceiveSlaveThread& victim = *fSlaves[oldest];
  logWarning("%s::%s(): Closing a connection from %s that brought no signed message, to make room for one from %s.",
             ClassName(), kMasterMainCall, fSlavePeers[oldest].c_str(), peer.c_str());
  victim.Interrupt();
  if (!victim.WaitUntilEnded(kMakeRoomWaitMs) || !victim.TryTake()) return nullptr;
  fSlavePeers[oldest] = peer;
  return &victim;
}

void TTCPReceiveMasterThread::MainCall() {
  if (fStopping.load()) return;
  if (!InitListeningSocket()) {
    if (!fStopping.load()) logError("%s::%s(): ServerSocket::Init() failed.", ClassName(), kMasterMainCall);
    logInfo("%s::%s(): Exiting.", ClassName(), kMasterMainCall);
    return;
  }
  TServerSocket connection;
  for (;;) {
    if (!fListeningSocket.Accept(connection)) {
      if (fStopping.load()) break;
      const time_t now = time(nullptr);
      tm local{};
      localtime_r(&now, &local);
      std::fprintf(stderr, "<%li> [%i/%i - %i:%i:%i] Reset Master Socket\n", reinterpret_cast<long>(this),
                   local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
      const SInt32 port = fListeningSocket.GetPort();
      fListeningSocket.Shutdown();
      fListeningSocket.SetPort(port);
      if (fStopping.load() || !InitListeningSocket()) {
        if (!fStopping.load()) {
          logError("%s::%s(): Master Socket could not be reinitialized.", ClassName(), kMasterMainCall);
          std::fprintf(stderr, "<%li> Master Socket could not be reinitialized.\n", reinterpret_cast<long>(this));
        }
        break;
      }
      std::fprintf(stderr, "<%li> Master Socket is alive again. Port :%i\n", reinterpret_cast<long>(this),
                   int(fListeningSocket.GetPort()));
      continue;
    }
    const std::string peer = connection.GetAddressText();
    if (!GetDomeNetworkSettings()->IsAllowedPeer(peer)) {
      logWarning("%s::%s(): Refused connection from %s: not a configured peer.", ClassName(), kMasterMainCall, peer.c_str());
      connection.Close();
      continue;
    }
    // Only a connection from the other machine counts as reached: a refused stranger must not
    // turn a small controller's live sending on.
    ReportConnectionAccepted();
    logInfo("%s::%s(): Detected new connection request from %s.", ClassName(), kMasterMainCall, peer.c_str());
    bool peerFull = false;
    TTCPReceiveSlaveThread* free = TakeSlaveFor(peer, peerFull);
    if (free != nullptr) {
      free->GetConnection() = connection;
      if (free->Run() != 0) {
        free->GetConnection().Close();
        free->GiveBack();
      }
    } else {
      char text[128];
      int length = 0;
      if (peerFull) {
        const int perPeer = std::max(1, GetDomeNetworkSettings()->connectionsPerPeer);
        logWarning("%s::%s(): %s already holds %d connections. Terminating connection.", ClassName(), kMasterMainCall,
                   peer.c_str(), perPeer);
        length = std::snprintf(text, sizeof text, "Server has reached its limit of %d connections from one address.",
                               perPeer);
      } else {
        logWarning("%s::%s(): Thread pool saturated at %d connections. Terminating connection.", ClassName(),
                   kMasterMainCall, int(fPoolSize));
        length = std::snprintf(text, sizeof text, "Server has reached connection limit of %d connections.",
                               int(fPoolSize));
      }
      connection.SetTransferDeadline(1000);
      connection.Send(text, length);
      connection.Shutdown();
    }
    connection.Reset();
  }
  fListening.store(false);
  logInfo("%s::%s(): Exiting.", ClassName(), kMasterMainCall);
}
