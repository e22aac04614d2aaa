#pragma once
// Builds one dome message and posts it to the sending thread (gTCPReplyThread); a one-shot
// object that keeps nothing afterwards. Each list is written into a growing stream in its
// text form, in the order commands, document, preferences, and the header is made from the
// lengths they really took. With a shared secret the message is signed.

#include <string>

#include "foundation/strings/LString.h"

class TValueList;
class TTCPMessage;

class TDomeTCPMessageSender {
 public:
  // host: the destination's dotted address (or name); port: the destination's port;
  // replyPort: where answers should go (0: the edition's remote-server port); reset: "R".
  // The lists (each may be null) stay the caller's.
  TDomeTCPMessageSender(const LStr255& host, long port, long replyPort, unsigned char reset, TValueList* commands,
                        TValueList* document, TValueList* preferences);

  // The message the constructor's arguments make, or null when it cannot be built (too large
  // for the header's fields, a list that cannot be written, no host); the caller owns it.
  static TTCPMessage* BuildMessage(const std::string& host, long port, long replyPort, unsigned char reset,
                                   TValueList* commands, TValueList* document, TValueList* preferences,
                                   const std::string& secret);
};
