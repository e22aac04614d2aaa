/*
 * Keeps the reference count; Release deletes the object rather than store 0.
 */
#include "location/TRetainReleaseMixin.h"

TRetainReleaseMixin::~TRetainReleaseMixin() = default;

void TRetainReleaseMixin::Retain() { ++fRetainCount; }

void TRetainReleaseMixin::Release() {
  if (fRetainCount <= 1) {
    delete this;
    return;
  }
  --fRetainCount;
}
