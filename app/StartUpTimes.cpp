#include "app/StartUpTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct StartUpClock {
  Clock::time_point start = Clock::now();
  bool wanted = [] {
    const char* value = std::getenv("CORVANTIS_STARTUP_TIMES");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
};

StartUpClock& TheClock() {
  static StartUpClock clock;
  return clock;
}

// Seconds from the process's start to now; negative when the system does not say.
double SecondsSinceExec() {
  // Field 22 of /proc/self/stat, after the command name in parentheses (which may hold
  // spaces): the start in clock ticks since boot.
  std::ifstream file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  unsigned long long ticks = 0;
  // Fields 3 to 21, then 22.
  for (int i = 3; i <= 21 && fields >> field; ++i) {
  }
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec boot{};
  if (!(fields >> ticks) || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1.0;
  return double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9 - double(ticks) / double(perSecond);
}

}  // namespace

void StartStartUpClock() {
  static bool started = false;
  TheClock();
  if (started || !TheClock().wanted) return;
  started = true;
  std::fprintf(stderr, "corvantis: start-up-exec %.4f\n", SecondsSinceExec());
  std::fflush(stderr);
}

bool StartUpTimesWanted() { return TheClock().wanted; }

namespace {

double CPUSeconds(clockid_t which) {
  timespec t{};
  return clock_gettime(which, &t) == 0 ? double(t.tv_sec) + double(t.tv_nsec) * 1e-9 : 0.0;
}

}  // namespace

void MarkStartUp(const char* what) {
  StartUpClock& clock = TheClock();
  if (!clock.wanted) return;
  const double seconds = std::chrono::duration<double>(Clock::now() - clock.start).count();
  std::fprintf(stderr, "corvantis: start-up %.4f %s\n", seconds, what);
  // The processor time spent so far, by this (the main) thread and by every thread, which a
  // loaded machine stretches less than the time on the clock.
  std::fprintf(stderr, "corvantis: start-up-cpu %.4f %.4f %s\n", CPUSeconds(CLOCK_THREAD_CPUTIME_ID),
               CPUSeconds(CLOCK_PROCESS_CPUTIME_ID), what);
  std::fflush(stderr);
}
