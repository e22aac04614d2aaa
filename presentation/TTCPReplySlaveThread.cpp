/*
 * Sends one destination's messages over a connection kept open between them. The master takes a
 * free slave with TryTake, sets its key and starts it; ProcessQueueItem then handles each queued
 * message on the slave's thread, first reading what came back, then connecting if need be, then
 * sending. A failure takes the slave out of the master's map and ends the thread, after which the
 * slave can be taken again. The controller pointer is shared with other threads and is used only
 * under fControllerMutex.
 */
#include "presentation/TTCPReplySlaveThread.h"

#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReceiveSlaveThread.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"

namespace {
constexpr char kSlaveProcess[] = "ProcessQueueItem";
}

TTCPReplySlaveThread::TTCPReplySlaveThread(TTCPReplyMasterThread* master) : fMaster(master) {
  fName = ClassName();
  fSocket.Create();
  fSocket.SetNonBlocking(true);
  fSocket.Close();  // the mode stays recorded; Init makes the socket of each connection
  fMessages.SetCapacity(kQueueCapacity);
  fQueue = &fMessages;
}

// The thread uses the socket and the queue, so it is ended here, before those fields are
// destroyed; the messages still waiting are owned by the queue's user and are deleted by hand.
TTCPReplySlaveThread::~TTCPReplySlaveThread() {
  Abandon();
  Stop();
  StopThread();
  for (TTCPMessage* message : fMessages.TakeAll()) delete message;
}

void TTCPReplySlaveThread::PostMessage(TTCPMessage* message) {
  if (fMessages.Push(message)) {
    logInfo("%s::%s(): Posting message to TTCPReplySlaveThread queue.", ClassName(), "PostMessage");
  } else {
    logWarning("%s::%s(): Skipping message to TTCPReplySlaveThread queue. Queue full.", ClassName(), "PostMessage");
    delete message;
  }
}

void TTCPReplySlaveThread::ClearQueue() {
  logInfo("%s::%s(): Clearing queue.", ClassName(), "ClearQueue");
  for (TTCPMessage* message : fMessages.TakeAll()) delete message;
}

std::string TTCPReplySlaveThread::GetKey() const { return fKey; }

bool TTCPReplySlaveThread::TryTake() {
  if (IsAlive()) return false;  // the previous destination's thread is still finishing
  bool expected = false;
  // The exchange succeeds only from false to true, so of two callers at once just one gets the
  // slave.
  return fInUse.compare_exchange_strong(expected, true);
}

void TTCPReplySlaveThread::SetController(TDomeMessageHandOff* controller) {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  fController = controller;
}

void TTCPReplySlaveThread::ForgetController(TDomeMessageHandOff* controller) {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  // A newer controller set in the meantime stays in place when an older one is forgotten.
  if (fController == controller) fController = nullptr;
}

void TTCPReplySlaveThread::ReportLostConnection() {
  // Under the lock: the main thread forgets the controller before deleting it.
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  if (fController != nullptr) fController->SetLostConnection();
}

void TTCPReplySlaveThread::ReportRefusal() {
  const std::lock_guard<std::mutex> lock(fControllerMutex);
  if (fController != nullptr) fController->SetRefusedConnection();
}

void TTCPReplySlaveThread::ReadBackChannel() {
  // Bounded: a refusal is one short line a refused message.
  constexpr std::size_t kMostKept = 4096;
  std::string heard;
  char bytes[512];
  int got = 0;
  // Reads on past the limit so that nothing is left waiting, but stops storing: the last piece is
  // added below 4096 bytes, so at most 4095 + 512 = 4607 are kept.
  while ((got = fSocket.ReadWaiting(bytes, int(sizeof bytes))) > 0)
    if (heard.size() < kMostKept) heard.append(bytes, std::size_t(got));
  const std::string prefix = TTCPReceiveSlaveThread::kRefusalPrefix;
  // The prefix counts only at the start of a line. "Refused: bad MAC" and a line feed gives
  // position 0, and the line ends before the feed at 16; after an earlier line the match begins at
  // its line feed, hence the step of one below.
  const std::size_t refusal = heard.rfind(prefix, 0) == 0 ? 0 : heard.find("\n" + prefix);
  if (refusal != std::string::npos) {
    const std::size_t from = refusal == 0 ? 0 : refusal + 1;
    const std::size_t end = heard.find('\n', from);
    const std::string line = heard.substr(from, end == std::string::npos ? std::string::npos : end - from);
    logWarning("%s::%s(): %s refuses this machine's messages: %s", ClassName(), kSlaveProcess, fKey.c_str(), line.c_str());
    fRefused.store(true);
    if (fMaster == nullptr || fMaster->NoteRefused(fKey)) ReportRefusal();
    // With the socket closed, ProcessQueueItem makes a new connection for the message in hand.
    fSocket.Close();
  } else if (got < 0) {
    logInfo("%s::%s(): %s closed the connection; making it again.", ClassName(), kSlaveProcess, fKey.c_str());
    fSocket.Close();
  }
}

// The running flag is cleared before the queue's reader is released, so a reader that wakes finds
// it already down.
void TTCPReplySlaveThread::Abandon() {
  ClearRunningFlag();
  fMessages.ReleaseReader();
  fSocket.Interrupt();
}

void TTCPReplySlaveThread::MainCall() {
  TQueueReaderThread<TTCPMessage*>::MainCall();
  // Stopped by the master or after a failure: the socket is closed on this thread.
  fSocket.Close();
  fInUse.store(false);
}

void TTCPReplySlaveThread::DiscardQueueItem(TTCPMessage* message) { delete message; }

void TTCPReplySlaveThread::ProcessQueueItem(TTCPMessage* message) {
  const auto settings = GetDomeNetworkSettings();
  fSocket.SetTransferDeadline(settings->messageDeadlineMs);
  logInfo("%s::%s(): Processing queue item.", ClassName(), kSlaveProcess);
  // May close the socket, which is why the connection is tested again right after.
  if (fSocket.IsConnected()) ReadBackChannel();
  if (fSocket.IsConnected()) {
    logInfo("%s::%s(): Socket is valid and connected.", ClassName(), kSlaveProcess);
    int flags = 0;
    fSocket.Select(1000, &flags, TSocket::kWritable);
    if (!(flags & TSocket::kWritable)) {
      logInfo("%s::%s(): Select says socket is not writeable.", ClassName(), kSlaveProcess);
      logInfo("%s::%s(): Calling TClientSocket::Shutdown().", ClassName(), kSlaveProcess);
      fSocket.Shutdown();
    } else {
      logInfo("%s::%s(): Select says socket is writeable.", ClassName(), kSlaveProcess);
    }
  } else {
    logInfo("%s::%s(): Socket is not connected.", ClassName(), kSlaveProcess);
    logInfo("%s::%s(): Calling TClientSocket::Init().", ClassName(), kSlaveProcess);
    // Runs for the slave's first message and after ReadBackChannel has closed the old connection.
    fSocket.Init(message->fHost, message->fPort, settings->connectTimeoutMs);
    logInfo("%s::%s(): Attempting to connect to %s on port %d.", ClassName(), kSlaveProcess, fSocket.GetAddressText().c_str(),
            int(fSocket.GetPort()));
    if (fSocket.Connect()) {
      logInfo("%s::%s(): Connection established.", ClassName(), kSlaveProcess);
      // What queued up during the connect is dropped.
      for (TTCPMessage* waiting : fMessages.TakeAll()) delete waiting;
    } else {
      logInfo("%s::%s(): Connect failed.", ClassName(), kSlaveProcess);
    }
  }
  if (fSocket.IsConnected()) {
    logInfo("%s::%s(): Attempting to call TSocket::Send().", ClassName(), kSlaveProcess);
    if (!fSocket.Send(message->fData, message->fLength)) {
      logError("%s::%s(): Error sending data.", ClassName(), kSlaveProcess);
      logInfo("%s::%s(): Calling TClientSocket::Shutdown().", ClassName(), kSlaveProcess);
      fSocket.Shutdown();
    } else {
      logInfo("%s::%s(): TSocket::Send() succeeded.", ClassName(), kSlaveProcess);
    }
  } else {
    logInfo("%s::%s(): Socket is not connected.", ClassName(), kSlaveProcess);
  }
  logInfo("%s::%s(): Deleting inItem.", ClassName(), kSlaveProcess);
  // Sent or not, the message ends here; a failed one is not put back.
  delete message;
  if (!fSocket.IsConnected()) {
    ReportLostConnection();
    logInfo("%s::%s(): Removing thread from ThreadMap.", ClassName(), kSlaveProcess);
    // Done before the thread ends: while the entry stands, the master goes on posting to this
    // living slave. Removal empties the queue and drops the entry under one lock, so no message
    // from the master is left behind.
    if (fMaster != nullptr) fMaster->RemoveSlaveFromMap(fKey);
    fSocket.Close();
    logInfo("%s::%s(): Stopping thread.", ClassName(), kSlaveProcess);
    // Lets the reader loop end; MainCall then marks the slave free.
    ClearRunningFlag();
  }
}
