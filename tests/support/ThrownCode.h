#pragma once
// The 32-bit code of the class library's exception that an action throws; noErr when it
// throws none.

#include "platform/LException.h"

namespace testsupport {

template <typename Action>
ExceptionCode ThrownCode(Action&& action) {
  try {
    action();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return noErr;
}

}  // namespace testsupport
