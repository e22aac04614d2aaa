/*
 * Builds one dome message from up to three value lists and posts it to the reply thread.
 * BuildMessage resolves the host, writes the lists behind a blank header, then fills in the header
 * and signs the bytes last, since the MAC covers both header and sections. A failure it detects is
 * logged and yields null; the constructor then posts nothing, and its caller gets no other sign of
 * it.
 */
#include "presentation/TDomeTCPMessageSender.h"

#include <cstdlib>
#include <cstring>

#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "presentation/TDomeMessageAuthenticator.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessageHeader.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TTCPReplyMasterThread.h"
#include "presentation/TThreadSafeLogger.h"

namespace {

constexpr short kValueListStrings = 10093;
constexpr short kWrittenByLine = 7;

// The copy comes from malloc and includes the NUL; it is null when memory runs out.
char* CopyText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

TDomeTCPMessageSender::TDomeTCPMessageSender(const LStr255& host, long port, long replyPort, unsigned char reset,
                                             TValueList* commands, TValueList* document, TValueList* preferences) {
  TTCPMessage* message = BuildMessage(ToStdString(host), port, replyPort, reset, commands, document, preferences,
                                      GetDomeNetworkSettings()->secret);
  if (message == nullptr) return;
  if (gTCPReplyThread != nullptr) gTCPReplyThread->PostMessage(message);
  else delete message;
}

TTCPMessage* TDomeTCPMessageSender::BuildMessage(const std::string& host, long port, long replyPort, unsigned char reset,
                                                 TValueList* commands, TValueList* document, TValueList* preferences,
                                                 const std::string& secret) {
  const std::string dotted = ResolveIPv4(host);
  if (dotted.empty()) {
    logError("TDomeTCPMessageSender::BuildMessage(): Unknown host \"%s\".", host.c_str());
    return nullptr;
  }
  long lengths[3] = {0, 0, 0};
  Handle bytes = nullptr;
  try {
    LHandleStream stream;
    const std::string spaces(TDomeTCPMessageHeader::kHeaderLength, ' ');
    SInt32 count = TDomeTCPMessageHeader::kHeaderLength;
    // Reserves the header's place, because the lengths are known only after the lists are written.
    stream.PutBytes(spaces.data(), count);
    // The order fixes the section numbers: commands 1, document 2, preferences 3. Each length is
    // how far the marker moved, and an absent list keeps 0. Commands of 300 bytes and preferences
    // of 200 with no document give 300, 0, 200 and a total of 620.
    TValueList* lists[3] = {commands, document, preferences};
    for (int i = 0; i < 3; ++i) {
      if (lists[i] == nullptr) continue;
      const SInt32 before = stream.GetMarker();
      lists[i]->WriteSelf(stream, kValueListStrings, kWrittenByLine);
      lengths[i] = stream.GetMarker() - before;
    }
    bytes = stream.DetachDataHandle();
  } catch (const LException&) {
    logError("TDomeTCPMessageSender::BuildMessage(): Could not write the message.");
    return nullptr;
  }
  const long total = TDomeTCPMessageHeader::kHeaderLength + lengths[0] + lengths[1] + lengths[2];
  const TDomeTCPMessageHeader header(total, reset, lengths[0], lengths[1], lengths[2], replyPort);
  char* data = LHandleStream::DuplicateToMallocPointer(bytes);
  // fValid is 0 when a header number needs more than nine characters. free accepts null, so both
  // cases share this exit.
  if (!header.fValid || data == nullptr) {
    std::free(data);
    logError("TDomeTCPMessageSender::BuildMessage(): Message of %li bytes cannot be sent.", total);
    return nullptr;
  }
  std::memcpy(data, header.GetText().data(), size_t(TDomeTCPMessageHeader::kHeaderLength));
  // Without a secret the message goes out unsigned, its spare header bytes still spaces.
  if (!secret.empty() && !TDomeMessageAuthenticator::Sign(data, size_t(total), secret)) {
    std::free(data);
    logError("TDomeTCPMessageSender::BuildMessage(): Could not sign the message.");
    return nullptr;
  }
  return new TTCPMessage(data, SInt32(total), CopyText(dotted), SInt32(port));
}
