/*
 * Builds, runs and tears down the receive master, queue reader, reply master and logger as one set
 * held in global pointers. MakeThreads has to come before Start, and the functions test the
 * pointers for null, so they do nothing harmful when no set exists. The reader works on a queue
 * taken from the receive master, which fixes the order of teardown.
 */
#include "presentation/DomeNetwork.h"

#include <chrono>
#include <thread>

#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TTCPReceiveMasterThread.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReceiveQueueReaderThread.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"

TTCPReceiveMasterThread* gTCPReceiveThread = nullptr;
TTCPReceiveQueueReaderThread* gTCPQueueReaderThread = nullptr;

namespace dome_network {

bool MakeThreads(SInt32 connections, const std::string& logFilePath, bool loggingOn) {
  // A second call replaces the earlier set instead of leaking it. A count of zero or less becomes
  // a pool limit of 1.
  DeleteThreads();
  const unsigned long limit = connections > 0 ? static_cast<unsigned long>(connections) : 1;
  gTCPReceiveThread = new TTCPReceiveMasterThread;
  const bool receiving = gTCPReceiveThread->Init(limit);
  gTCPQueueReaderThread = new TTCPReceiveQueueReaderThread(&gTCPReceiveThread->GetReceivedQueue());
  gTCPReplyThread = new TTCPReplyMasterThread;
  const bool sending = gTCPReplyThread->Init(limit);
  gTCPLogger = new TThreadSafeLogger;
  gTCPLogger->SetLogFilePath(logFilePath);
  gTCPLogger->SetLoggingOn(loggingOn);
  return receiving && sending;
}

void Start(SInt32 listeningPort, TDomeMessageHandOff* controller) {
  // Controllers are set before the first Run, so a thread started here already has one to report
  // to.
  if (gTCPQueueReaderThread != nullptr) gTCPQueueReaderThread->SetController(controller);
  if (gTCPReplyThread != nullptr) gTCPReplyThread->SetController(controller);
  if (gTCPReceiveThread != nullptr) gTCPReceiveThread->SetController(controller);
  if (gTCPLogger != nullptr && !gTCPLogger->IsAlive()) gTCPLogger->Run();
  // The port is set just before Run; if the receive master is already alive, the port of a later
  // call is ignored.
  if (gTCPReceiveThread != nullptr && !gTCPReceiveThread->IsAlive()) {
    gTCPReceiveThread->GetListeningSocket().SetPort(listeningPort);
    gTCPReceiveThread->Run();
  }
  if (gTCPQueueReaderThread != nullptr && !gTCPQueueReaderThread->IsAlive()) gTCPQueueReaderThread->Run();
  if (gTCPReplyThread != nullptr && !gTCPReplyThread->IsAlive()) gTCPReplyThread->Run();
}

void ForgetController(TDomeMessageHandOff* controller) {
  if (gTCPQueueReaderThread != nullptr && gTCPQueueReaderThread->GetController() == controller)
    gTCPQueueReaderThread->SetController(nullptr);
  if (gTCPReplyThread != nullptr) gTCPReplyThread->ForgetController(controller);
  if (gTCPReceiveThread != nullptr) gTCPReceiveThread->ForgetController(controller);
}

SInt32 ListeningPort() {
  if (gTCPReceiveThread == nullptr || !gTCPReceiveThread->IsListening()) return 0;
  return gTCPReceiveThread->GetListeningSocket().GetPort();
}

bool WaitForOutgoingMessages(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The count is tested first, so an empty backlog gives true even without a reply thread. While
  // messages remain, a dead reply thread or the deadline ends the wait with false.
  while (TTCPMessage::CountInExistence() > 0) {
    if (gTCPReplyThread == nullptr || !gTCPReplyThread->IsAlive() || std::chrono::steady_clock::now() >= until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void StopOnQuit() {
  if (gTCPQueueReaderThread != nullptr) gTCPQueueReaderThread->Stop();
  if (gTCPLogger != nullptr) gTCPLogger->Stop();
  if (gTCPReplyThread != nullptr) gTCPReplyThread->Stop();
}

void DeleteThreads() {
  // The reader waits on the receive master's queue: it stops first. Then the receiving
  // side, whose slaves tell the sending side of lost connections.
  if (gTCPQueueReaderThread != nullptr) gTCPQueueReaderThread->Stop();
  delete gTCPReceiveThread;
  gTCPReceiveThread = nullptr;
  delete gTCPQueueReaderThread;
  gTCPQueueReaderThread = nullptr;
  delete gTCPReplyThread;
  gTCPReplyThread = nullptr;
  // The global is cleared before the logger is destroyed, so code that looks at it meanwhile finds
  // null and not a half-destroyed object.
  TThreadSafeLogger* logger = gTCPLogger;
  gTCPLogger = nullptr;
  delete logger;
}

}  // namespace dome_network
