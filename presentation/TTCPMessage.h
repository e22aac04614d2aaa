#pragma once
// One dome message waiting to be sent: the complete bytes and the destination. The data and
// the host text are malloc blocks the message owns.

#include <string>

#include "platform/MacTypes.h"
#include "presentation/TThreadMessage.h"

class TTCPMessage : public TThreadMessage {
 public:
  // Adopts data (length bytes) and host.
  TTCPMessage(char* data, SInt32 length, char* host, SInt32 port);
  ~TTCPMessage() override;

  // How many messages exist now, in any thread: every message is deleted once it has been
  // sent or given up, so none means that nothing waits to go out.
  static int CountInExistence();

  // The destination key: "<dotted address>:<port>".
  std::string GetKey() const;

  char* fData;
  SInt32 fLength;
  char* fHost;
  SInt32 fPort;
};
