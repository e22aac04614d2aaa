#pragma once
// One received dome message, owned by whoever holds it: the reset flag, the three value
// lists (null when absent), the sender's dotted address and the reply port it named.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TValueList;

class TDomeTCPMessage {
 public:
  TDomeTCPMessage() = default;
  ~TDomeTCPMessage();
  TDomeTCPMessage(const TDomeTCPMessage&) = delete;
  TDomeTCPMessage& operator=(const TDomeTCPMessage&) = delete;

  bool HasLists() const { return fDocumentList != nullptr || fPreferencesList != nullptr || fCommandsList != nullptr; }

  UInt8 fReset = 0;
  TValueList* fDocumentList = nullptr;     // section 2, owned
  TValueList* fPreferencesList = nullptr;  // section 3, owned
  TValueList* fCommandsList = nullptr;     // section 1, owned
  LStr255 fSender;
  SInt32 fReplyPort = 0;
};
