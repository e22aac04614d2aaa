#include "foundation/system/TThread.h"

#include <cstdio>
#include <exception>
#include <system_error>
#include <thread>

TThread::TThread(const char* name) : fName(name != nullptr ? name : "") {}

TThread::~TThread() = default;

bool TThread::Run() {
  try {
    std::thread([this] {
      try {
        MainCall();
      } catch (...) {
        // Nothing above the thread can hear an exception: it ends the thread's work only.
        std::fprintf(stderr, "%s: its work ended with an exception\n", fName.c_str());
      }
      delete this;
    }).detach();
  } catch (const std::system_error&) {
    delete this;
    return false;
  }
  return true;
}
