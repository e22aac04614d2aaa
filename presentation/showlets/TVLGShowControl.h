#pragma once
// The road to the show-control program, which runs on this machine and listens on the
// loopback address at its port (a preference, 56892 by default). Requests go to it in the
// dome message format as a commands list with the one entry "VLGShow_SetShowletState" =
// "<group>/<key>, <state>", naming the dome network's listening port (56896 on the dome
// controller) as the reply port. The program's reports come back there as dome messages
// whose document list is the report; only a message from the loopback address that names
// the program's port as its own reply port is taken for one (IsShowControlMessage), and
// such a message is read by the showlet model alone, never by the document.
//
// A group name, key or state text that holds "/", "," or a control character would change
// what the program reads, so a request with such a field is refused, not sent. Editions
// without a dome role send nothing.

#include <string>

#include "foundation/strings/LString.h"

class TVLGShowControl {
 public:
  static constexpr long kDefaultPort = 56892, kDefaultReplyPort = 56896;
  static constexpr const char* kLoopbackAddress = "127.0.0.1";
  // Item of string list 10148 after the prefix: the request's key.
  static constexpr SInt16 kRequestKeyItem = 10;

  static long GetPort();
  // The port the program's reports come back to: the dome network's listening port, or 56896
  // before it listens.
  static long GetReplyPort();
  // The preference at start-up (and tests); a port outside 1..65535 takes the default.
  static void SetPort(long port);
  // Whether a received dome message is the program's: from the loopback address, naming the
  // program's port as its reply port.
  static bool IsShowControlMessage(const std::string& sender, long replyPort);

  // Whether the text may stand as one field of a request.
  static bool IsSafeField(const LStr255& text);
  // "<group>/<key>, <state>"; false (out untouched) when a field is refused.
  static bool BuildRequestText(const LStr255& group, const char* key, const LStr255& state, LStr255& out);
  // Builds and posts the request; false when it was refused or the edition has no dome role.
  static bool SendRequest(const LStr255& group, const char* key, const LStr255& state);
  // Counts the requests posted since start (tests and benchmarks).
  static long GetRequestsPosted();
};
