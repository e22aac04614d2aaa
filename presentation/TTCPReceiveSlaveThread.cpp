/*
 * Serves one accepted dome connection at a time: waits for bytes, reads a message framed by its
 * length, authenticates it, parses its sections into value lists and queues it. The master claims
 * the object with TryTake, puts the accepted socket in place and starts the thread. MainCall then
 * loops until a timeout, a failed read, a framing error or an interrupted wait ends it, and gives
 * the place back last. The state the master looks at from its own thread is atomic.
 */
#include "presentation/TTCPReceiveSlaveThread.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/LException.h"
#include "presentation/TDomeMessageAuthenticator.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageHeader.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"

namespace {

constexpr char kSlaveMainCall[] = "MainCall";
constexpr char kSlaveReceive[] = "ReceiveDomeMessage";
// The longest the refusal line may take to go out: a sender that does not read must not hold
// the connection's thread.
constexpr int kRefusalDeadlineMs = 1000;

// Steady time, so that setting the machine's clock can neither shorten nor stretch the
// authentication time. The values only have meaning against each other.
std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The caller owns the list. Bytes that do not look like a list, a parse that throws and a lack of
// memory all give null, so a bad section costs that list and not the thread.
TValueList* ReadSection(const char* bytes, std::int64_t length) {
  // The reader only reads from the stream; the buffer is not written.
  LDataStream stream(const_cast<char*>(bytes), SInt32(length));
  if (!TValueList::PassedStreamLooksLikeValueList(&stream)) return nullptr;
  try {
    return new TValueList(&stream, 1, &TFastValuePairComparator::sValuePairComparator, 1);
  } catch (const LException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

TTCPReceiveSlaveThread::TTCPReceiveSlaveThread(TThreadSafeQueue<TDomeTCPMessage*>* queue,
                                               TDomeReplayGuard* replayGuard)
    : fBuffer(kInitialBufferSize), fQueue(queue), fReplayGuard(replayGuard) {
  fName = ClassName();
}

TTCPReceiveSlaveThread::~TTCPReceiveSlaveThread() {
  if (IsAlive()) {
    Interrupt();
    WaitUntilEnded(3000);
  }
  StopThread();
}

bool TTCPReceiveSlaveThread::TryTake() {
  if (IsAlive()) return false;  // the previous connection's thread is still finishing
  bool expected = false;
  // The exchange lets only one caller win a free place. The state left by the previous connection
  // is cleared after that and before the thread runs: an old interrupt flag would make the first
  // wait for queue space give up at once.
  if (!fInUse.compare_exchange_strong(expected, true)) return false;
  fInterrupted.store(false);
  fAuthenticated.store(false);
  fTakenAt.store(SteadyMilliseconds());
  return true;
}

// The short deadline does not outlast the refusal: ReceiveDomeMessage sets its own again before
// the next message.
void TTCPReceiveSlaveThread::TellRefused(const char* reason) {
  const std::string line = std::string(kRefusalPrefix) + reason + "\n";
  fConnection.SetTransferDeadline(kRefusalDeadlineMs);
  fConnection.Send(line.data(), int(line.size()));
}

void TTCPReceiveSlaveThread::MainCall() {
  const long identity = fConnection.Identity();
  logInfo("<%li> - %s::%s(): Starting ----------------------->", identity, ClassName(), kSlaveMainCall);
  // The two timeouts are read once and hold for the whole connection, while ReceiveDomeMessage
  // fetches the settings anew for each message.
  const auto settings = GetDomeNetworkSettings();
  const int idleTimeout = settings->idleTimeoutMs;
  const int authenticationTime = settings->authenticationTimeoutMs;
  const std::int64_t takenAt = fTakenAt.load();
  // Only the end of a connection that brought an accepted message (one with lists) speaks for
  // the peer: a refused stranger on the same address leaves the peer's connections alone.
  bool delivered = false;
  while (fConnection.IsConnected()) {
    int wait = idleTimeout;
    if (!fAuthenticated.load()) {
      // A place in the pool is kept only for a connection that proves it holds the secret.
      const std::int64_t left = takenAt + authenticationTime - SteadyMilliseconds();
      if (left <= 0) {
        logWarning("<%li> - %s::%s(): Closing a connection from %s that brought no signed message within %i ms.",
                   identity, ClassName(), kSlaveMainCall, fConnection.GetAddressText().c_str(), authenticationTime);
        break;
      }
      // Until the connection is authenticated the wait is the shorter of the two times. With 5000
      // ms to authenticate and 60000 ms idle, a connection taken 1200 ms ago waits at most 3800
      // ms.
      if (left < wait) wait = int(left);
    }
    int flags = 0;
    fConnection.Select(wait, &flags, TSocket::kReadable);
    if (flags & TSocket::kSelectFailed) {
      logError("%s::%s(): select() failed.", ClassName(), kSlaveMainCall);
      break;
    }
    if (flags & TSocket::kException) {
      logError("%s::%s(): Communication exception occured.", ClassName(), kSlaveMainCall);
      break;
    }
    if (flags & TSocket::kTimedOut) {
      // When the idle time was the shorter one, some authentication time is still left, and the
      // loop measures it and waits again.
      if (!fAuthenticated.load()) continue;  // the authentication time has run out: said above
      logWarning("<%li> - %s::%s(): Closing a connection silent for %i seconds.", identity, ClassName(), kSlaveMainCall,
                 idleTimeout / 1000);
      break;
    }
    // This thread owns the message until PushWaiting succeeds; both failure paths before that
    // delete it.
    auto* message = new TDomeTCPMessage;
    fReading.store(true);
    const bool received = ReceiveDomeMessage(message);
    fReading.store(false);
    if (!received) {
      logError("<%li> - %s::%s(): ReceiveDomeMessage() failed.", identity, ClassName(), kSlaveMainCall);
      delete message;
      break;
    }
    if (message->HasLists()) delivered = true;
    // Waits while the main thread catches up: a dropped message would be a lost change.
    if (!fQueue->PushWaiting(message, [this] { return !fInterrupted.load(); })) {
      logError("<%li> - %s::%s(): Stopped while waiting to queue a message.", identity, ClassName(), kSlaveMainCall);
      delete message;
      break;
    }
  }
  if (delivered && gTCPReplyThread != nullptr) gTCPReplyThread->NotifyLostConnection(fConnection.GetAddressText());
  logInfo("%s::%s(): shutting down.", ClassName(), kSlaveMainCall);
  fConnection.Shutdown();
  logInfo("<%li> - %s::%s(): Thread is done <----------------------------------", identity, ClassName(), kSlaveMainCall);
  // Comes after the last use of the connection, because the next taker puts another socket there.
  // Until this thread has ended, TryTake still refuses through IsAlive.
  fInUse.store(false);
}

// False ends the connection. True means the whole message was consumed and the next one can
// follow, even if this one was refused: it is then queued without lists, and the reader only
// deletes it.
bool TTCPReceiveSlaveThread::ReceiveDomeMessage(TDomeTCPMessage* message) {
  const std::shared_ptr<const TDomeNetworkSettings> settings = GetDomeNetworkSettings();
  const long identity = fConnection.Identity();
  fConnection.SetTransferDeadline(settings->messageDeadlineMs);
  constexpr int kLengthField = 10;
  const int first = fConnection.Recv(fBuffer.data(), kLengthField);
  if (first <= 0) {
    logInfo("<%li> - %s::%s(): Peer connection lost (header): %li", identity, ClassName(), kSlaveReceive, long(first));
    return false;
  }
  if (first < kLengthField) return false;
  char field[kLengthField + 1];
  std::memcpy(field, fBuffer.data(), kLengthField);
  field[kLengthField] = 0;
  // The length is decimal text and counts its own ten characters: "0000009000" leaves 8990 bytes
  // to read. Text without digits gives 0 and fails the lower bound.
  const std::int64_t total = std::strtoll(field, nullptr, 10);
  // Checked before the buffer grows, so a length field cannot ask for more memory than the message
  // limit allows.
  if (total < TDomeTCPMessageHeader::kHeaderLength || total > settings->messageLimit) {
    logWarning("<%li> - %s::%s(): Refused a message of %lld bytes from %s.", identity, ClassName(), kSlaveReceive,
               static_cast<long long>(total), fConnection.GetAddressText().c_str());
    return false;
  }
  // One byte more than the message is needed for the closing zero. For 9000 bytes a smaller buffer
  // grows to 11048, and the spare room saves another resize when later messages are slightly
  // longer.
  if (std::uint64_t(total) + 1 > fBuffer.size()) {
    try {
      fBuffer.resize(size_t(total) + 2048);
    } catch (const std::bad_alloc&) {
      logError("<%li> - %s::%s(): No memory for a message of %lld bytes.", identity, ClassName(), kSlaveReceive,
               static_cast<long long>(total));
      return false;
    }
  }
  const int rest = int(total) - kLengthField;
  const int got = fConnection.Recv(fBuffer.data() + kLengthField, rest);
  if (got <= 0) {
    logInfo("%s::%s(): Peer connection lost (message).", ClassName(), kSlaveReceive);
    return false;
  }
  if (got < rest) return false;
  fBuffer[size_t(total)] = 0;
  const std::string& sender = fConnection.GetAddressText();
  message->fSender = LStr255(sender.c_str());

  const TDomeTCPMessageHeader header(fBuffer.data(), long(total));
  message->fReplyPort = header.fReplyPort;
  // The sender and reply port are already set, but the message stays without lists and the
  // connection gains no authentication from it.
  if (!header.fValid) return true;
  if (!header.SectionsFit()) {
    logWarning("<%li> - %s::%s(): Refused a message from %s whose sections do not add up to its length.", identity,
               ClassName(), kSlaveReceive, sender.c_str());
    return false;
  }
  // The show-control program on this machine cannot sign: its reports reach the showlets
  // and nothing else (the controller looks at the same sender and reply port).
  const bool showControlReport = settings->showControlPort > 0 && sender == "127.0.0.1" &&
                                 header.fReplyPort == settings->showControlPort;
  if (!showControlReport && settings->secret.empty()) {
    logWarning("<%li> - %s::%s(): Refused a message from %s: there is no shared secret to authenticate it with.",
               identity, ClassName(), kSlaveReceive, sender.c_str());
    TellRefused("this machine has no shared secret to authenticate messages with.");
    return true;
  }
  if (!showControlReport) {
    std::uint64_t sequence = 0;
    // The signature is checked before the sequence number is used, so a message that fails it
    // cannot move the replay guard on.
    if (!TDomeMessageAuthenticator::Verify(fBuffer.data(), size_t(total), settings->secret, sequence)) {
      logWarning("<%li> - %s::%s(): Refused a message from %s: wrong message authentication.", identity, ClassName(),
                 kSlaveReceive, sender.c_str());
      TellRefused("the message was not signed with this machine's shared secret.");
      return true;
    }
    // The master gives the same guard to all its slaves, so opening a new connection does not
    // start the count afresh. The key includes the reply port, which keeps two senders at one
    // address apart.
    if (fReplayGuard != nullptr && !fReplayGuard->Accept(sender + ":" + std::to_string(header.fReplyPort), sequence)) {
      logWarning("<%li> - %s::%s(): Refused a message from %s: sequence %llu was not above the last one.", identity,
                 ClassName(), kSlaveReceive, sender.c_str(), static_cast<unsigned long long>(sequence));
      TellRefused("the message's sequence number was not above the last one taken.");
      return true;
    }
    // The sender holds this machine's secret: what this machine sends there is taken too.
    if (gTCPReplyThread != nullptr) gTCPReplyThread->NotifyPeerAccepted(sender);
  }
  // Stays set for the rest of the connection, so the idle time now applies instead of the
  // authentication time, also after a show-control report. A later refused message does not clear
  // it.
  fAuthenticated.store(true);
  message->fReset = header.fReset;
  ReadSections(fBuffer.data(), header, *message);
  return true;
}

// The sections lie back to back after the header, in the order of the targets. With lengths 100, 0
// and 50 the first starts at the header's end, the document list is left alone, and the
// preferences start 100 bytes further on.
void TTCPReceiveSlaveThread::ReadSections(const char* bytes, const TDomeTCPMessageHeader& header,
                                          TDomeTCPMessage& message) {
  if (!header.SectionsFit()) return;
  std::int64_t offset = TDomeTCPMessageHeader::kHeaderLength;
  TValueList** targets[3] = {&message.fCommandsList, &message.fDocumentList, &message.fPreferencesList};
  const std::int64_t lengths[3] = {header.fLength1, header.fLength2, header.fLength3};
  for (int i = 0; i < 3; ++i) {
    if (lengths[i] > 0) {
      // Frees a list the message may already hold before its pointer is replaced; deleting null
      // does nothing.
      delete *targets[i];
      *targets[i] = ReadSection(bytes + offset, lengths[i]);
    }
    offset += lengths[i];
  }
}
