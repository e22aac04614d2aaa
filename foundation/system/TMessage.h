#pragma once
// The message object that broadcasters send and listeners receive. A message is built on
// the broadcaster's stack for the length of one broadcast; listeners must not keep it.

#include <cstdint>
#include <type_traits>

#include "platform/MacTypes.h"

class LPane;

class TMessage {
 public:
  // The value is a number or a pointer, whose meaning depends on the message number; it is
  // held pointer-wide so that a pointer survives the trip.
  using ValueT = std::intptr_t;

  explicit TMessage(SInt32 message = 0) : fMessage(message) {}

  template <typename T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
  TMessage(SInt32 message, T value, LPane* pane = nullptr)
      : fMessage(message), fValue(static_cast<ValueT>(value)), fAssociatedPane(pane) {}

  TMessage(SInt32 message, const void* value, LPane* pane = nullptr)
      : fMessage(message), fValue(reinterpret_cast<ValueT>(value)), fAssociatedPane(pane) {}

  virtual ~TMessage();

  virtual SInt32 GetMessage() const { return fMessage; }
  virtual ValueT GetValue() const { return fValue; }
  virtual LPane* GetAssociatedPane() const { return fAssociatedPane; }

 protected:
  SInt32 fMessage = 0;
  ValueT fValue = 0;
  LPane* fAssociatedPane = nullptr;  // the control or view that sent the message; not owned
};

// Sent by a broadcaster to its listeners as it is destroyed.
constexpr SInt32 msg_BroadcasterDied = 202;
