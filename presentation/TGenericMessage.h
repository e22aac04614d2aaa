#pragma once
// A general-purpose message of a TThreadedMessageQueue: a code, a value and data that the
// message does not own. Codes 1 (flush and stop) and 2 (flush) belong to the queue itself.

#include "presentation/TThreadMessage.h"

class TGenericMessage : public TThreadMessage {
 public:
  static constexpr unsigned long kFlushAndStop = 1;
  static constexpr unsigned long kFlush = 2;

  TGenericMessage(unsigned long code, long value, void* data) : fCode(code), fValue(value), fData(data) {}

  unsigned long fCode;
  long fValue;
  void* fData;  // not owned
};
