#include "platform/Browser.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

// How long the desktop's opener is given to fail before the page counts as on its way: an
// opener that hands the address to a running browser ends at once, and one that cannot
// (no handler, no browser, no desktop) fails at once; one that starts the browser itself may
// run as long as the browser does, and nobody waits for that.
constexpr int kWaitSteps = 30;
constexpr long kWaitStepNanoseconds = 50'000'000;  // 30 steps: 1.5 s

}  // namespace

bool OpenURLInBrowser(const std::string& url) {
  if (url.empty()) return false;
  // Made before the fork: the child only calls what is safe after a fork in a process of
  // many threads.
  std::string opener = "xdg-open";
  std::string address = url;
  char* arguments[] = {opener.data(), address.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child starts the opener and reports how it ended; one still running when the wait
    // is over is left to the system, so that no zombie stays behind.
    const pid_t started = fork();
    if (started < 0) _exit(126);
    if (started == 0) {
      execvp(arguments[0], arguments);
      _exit(127);
    }
    for (int step = 0; step < kWaitSteps; ++step) {
      int status = 0;
      if (waitpid(started, &status, WNOHANG) == started) _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
      const timespec pause{0, kWaitStepNanoseconds};
      nanosleep(&pause, nullptr);
    }
    _exit(0);
  }
  int status = 0;
  pid_t waited = 0;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
