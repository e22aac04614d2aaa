#pragma once
// The class library's exception: one 32-bit code, either an operating-system status
// (e.g. fnfErr, -43) or a four-character code ('nilP' null pointer, 'asrt' failed assertion).

#include <exception>

#include "platform/MacTypes.h"

class LException : public std::exception {
 public:
  explicit LException(ExceptionCode code) noexcept : fErrorCode(code) {}

  ExceptionCode GetErrorCode() const noexcept { return fErrorCode; }
  const char* what() const noexcept override;

 private:
  ExceptionCode fErrorCode;
  mutable char fText[32] = {};
};

constexpr ExceptionCode err_NilPointer = 'nilP';
constexpr ExceptionCode err_AssertFailed = 'asrt';

[[noreturn]] void Throw_(ExceptionCode code);

inline void ThrowIfOSErr_(SInt32 err) {
  if (err != 0) Throw_(err);
}

template <typename T>
inline T* ThrowIfNil_(T* p) {
  if (p == nullptr) Throw_(err_NilPointer);
  return p;
}

inline void ThrowIfNot_(bool condition) {
  if (!condition) Throw_(err_AssertFailed);
}
