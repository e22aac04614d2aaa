// The tests' own main (tests/support/main/CrashStacks.h): a test process killed by a fatal
// signal writes the stack of the thread that took it, and still dies of that signal, so that
// CTest reports the crash as a crash and a death test sees the signal it expects.

#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZER_WRITES_ITS_OWN_REPORT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANITIZER_WRITES_ITS_OWN_REPORT 1
#endif
#endif

namespace {

void WriteThroughNull() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

void AbortAsTheHeapChecksDo() { std::abort(); }

TEST(CrashStacksDeathTest, AFatalSignalWritesTheStackAndStillEndsTheProcess) {
#ifdef SANITIZER_WRITES_ITS_OWN_REPORT
  GTEST_SKIP() << "the sanitizer's own report takes the signal";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    void (*crash)();
    int signal;
    const char* name;
  };
  const Case kCases[] = {{&WriteThroughNull, SIGSEGV, "SIGSEGV"}, {&AbortAsTheHeapChecksDo, SIGABRT, "SIGABRT"}};
  for (const Case& c : kCases) {
    // A frame of the executable with its offset for addr2line, between the two markers.
    const std::string expected = std::string("Fatal signal ") + c.name + ": the stack.*\\(\\+0x[0-9a-f]+\\).*End of the stack";
    EXPECT_EXIT(c.crash(), testing::KilledBySignal(c.signal), expected) << c.name;
  }
}

}  // namespace
