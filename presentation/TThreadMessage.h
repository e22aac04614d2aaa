#pragma once
// One element of a TThreadedMessageQueue: the queue links, owns and deletes its messages.

class TThreadMessage {
 public:
  TThreadMessage() = default;
  virtual ~TThreadMessage() = default;
  TThreadMessage(const TThreadMessage&) = delete;
  TThreadMessage& operator=(const TThreadMessage&) = delete;

  TThreadMessage* next = nullptr;  // the following message; null at the tail
};
