#pragma once
// StListeningSuspended: for its scope, a listener hears nothing (a control set from the value
// it shows must not echo back); it listens again afterwards only if it listened before.

#include "foundation/system/LListener.h"

class StListeningSuspended {
 public:
  explicit StListeningSuspended(LListener& listener) : fListener(listener), fWasListening(listener.IsListening()) {
    fListener.StopListening();
  }
  ~StListeningSuspended() {
    if (fWasListening) fListener.StartListening();
  }
  StListeningSuspended(const StListeningSuspended&) = delete;
  StListeningSuspended& operator=(const StListeningSuspended&) = delete;

 private:
  LListener& fListener;
  bool fWasListening;
};
