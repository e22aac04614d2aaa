#include "app/StartUpTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

void StartStartUpClock() { TheClock(); }

bool StartUpTimesWanted() { return TheClock().wanted; }

void MarkStartUp(const char* what) {
  StartUpClock& clock = TheClock();
  if (!clock.wanted) return;
  const double seconds = std::chrono::duration<double>(Clock::now() - clock.start).count();
  std::fprintf(stderr, "corvantis: start-up %.4f %s\n", seconds, what);
  std::fflush(stderr);
}
