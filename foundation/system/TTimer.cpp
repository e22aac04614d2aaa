/*
 * Measures elapsed wall-clock time by subtracting a stored start from the current reading, and
 * puts threads to sleep in bounded steps.
 */
#include "foundation/system/TTimer.h"

#include <sys/time.h>
#include <unistd.h>

TTimer* gTimer = nullptr;

TTimer::TTimer() : fStartTime(Microseconds()) {}

TTimer::~TTimer() = default;

void TTimer::Reset() { fStartTime = Microseconds(); }

double TTimer::ElapsedMicroseconds() { return Microseconds() - fStartTime; }

double TTimer::ElapsedMilliseconds() { return ElapsedMicroseconds() * 0.001; }

double TTimer::ElapsedSeconds() { return ElapsedMicroseconds() * 1e-6; }

double TTimer::ElapsedTicks() { return ElapsedSeconds() * 60.0; }

double TTimer::Microseconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  // Present-day readings are near 1.7e15, below 2^53, so a double holds whole microseconds
  // exactly.
  return double(now.tv_sec) * 1e6 + double(now.tv_usec);
}

double TTimer::Seconds() { return Microseconds() * 1e-6; }

int SleepDelay(long milliseconds) {
  if (milliseconds <= 0) return 0;
  // usleep takes a 32-bit count; long delays go in steps of a second.
  long remaining = milliseconds;
  int result = 0;
  // A delay of 2500 sleeps 1000, 1000 and 500 milliseconds; a failed step ends the loop and its
  // result is returned.
  while (remaining > 0 && result == 0) {
    const long step = remaining > 1000 ? 1000 : remaining;
    result = usleep(static_cast<useconds_t>(step * 1000));
    remaining -= step;
  }
  return result;
}
