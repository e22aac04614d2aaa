#pragma once
// Shared ownership by count: an object made with one reference, handed on with it, and
// deleted by the Release that gives up the last one. Holders that keep the object beyond
// the maker's reference call Retain first.

#include "platform/MacTypes.h"

class TRetainReleaseMixin {
 public:
  TRetainReleaseMixin() = default;
  // A copy is a new object: it starts with its own single reference.
  TRetainReleaseMixin(const TRetainReleaseMixin&) {}
  TRetainReleaseMixin& operator=(const TRetainReleaseMixin&) { return *this; }
  virtual ~TRetainReleaseMixin();

  virtual void Retain();
  // Deletes the object (through its virtual destructor) when this was the last reference;
  // the count therefore never reaches 0 while the object lives.
  virtual void Release();

  SInt32 GetRetainCount() const { return fRetainCount; }

 protected:
  SInt32 fRetainCount = 1;
};
