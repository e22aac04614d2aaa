#include "tests/support/main/CrashStacks.h"

// The test main links none of the program's libraries, so it asks the compiler itself, as
// platform/AddressSanitizer.h does: clang before 16 answers only __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CORVANTIS_SANITIZER_REPORTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CORVANTIS_SANITIZER_REPORTS 1
#endif
#endif
#ifndef CORVANTIS_SANITIZER_REPORTS
#define CORVANTIS_SANITIZER_REPORTS 0
#endif

#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kMostFrames = 64;

void Write(const char* text) {
  const std::size_t length = std::strlen(text);
  for (std::size_t done = 0; done < length;) {
    const ssize_t written = write(STDERR_FILENO, text + done, length - done);
    if (written <= 0) return;
    done += std::size_t(written);
  }
}

// Only calls that are safe in a signal handler, and nothing that allocates: the heap may be
// what is broken.
void WriteStackAndDie(int signal) {
  Write("\n*** Fatal signal ");
  Write(signal == SIGSEGV   ? "SIGSEGV"
        : signal == SIGABRT ? "SIGABRT"
        : signal == SIGBUS  ? "SIGBUS"
        : signal == SIGFPE  ? "SIGFPE"
                            : "SIGILL");
  Write(": the stack of the thread that took it (addr2line -f -C -i -e <executable> <+offset>)\n");
  void* frames[kMostFrames];
  const int count = backtrace(frames, kMostFrames);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  Write("*** End of the stack\n");
  // The handler was reset as it ran (SA_RESETHAND): the signal, raised again, ends the process.
  raise(signal);
}

}  // namespace

void PrintStackOnFatalSignals() {
#if !CORVANTIS_SANITIZER_REPORTS
  // The first call loads the unwinder, which allocates: done now, not in a broken heap.
  void* warmUp[1];
  backtrace(warmUp, 1);
  struct sigaction action {};
  action.sa_handler = &WriteStackAndDie;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
#endif
}
