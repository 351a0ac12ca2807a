// How the game ends when it is not the player who ends it: a signal, a lost
// display or a lost sound device. Each ends the game promptly, through the
// same path as a normal end where that path still works, and never leaves the
// process spinning.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/platform_state.h"

namespace platform {
namespace {

volatile std::sig_atomic_t end_signal = 0;

// If the frame loop does not come round to end the game within this many
// seconds of a signal (a modal box, a stuck driver), the process ends anyway.
constexpr unsigned kSignalGraceSeconds = 3;

void OnEndSignal(int signal_number) {
  if (end_signal != 0) _exit(0);  // asked twice: no more waiting
  end_signal = signal_number;
  alarm(kSignalGraceSeconds);
}

void OnGraceOver(int) { _exit(0); }

void Say(const char* line) {
  const ssize_t ignored = write(STDERR_FILENO, line, std::strlen(line));
  (void)ignored;
}

// Xlib calls this when the connection to the X server breaks, and would
// otherwise exit through handlers that touch the dead connection again (and
// can spin there). Nothing of the window can be released any more; the
// process ends here with one line.
int OnDisplayLost(void* /*display*/) {
  Say("mirelto: the connection to the display was lost; ending\n");
  _exit(1);
}

void Catch(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking wait returns at once
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

bool EndSignalCaught() { return end_signal != 0; }

void WatchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  auto set = reinterpret_cast<SetIoErrorHandler>(XlibFunction("XSetIOErrorHandler"));
  if (set != nullptr) set(OnDisplayLost);
}

void NoteLostDevice(const char* what) {
  if (platform_config.lost_device.empty()) platform_config.lost_device = what;
}

}  // namespace platform

using namespace platform;

void CatchEndSignals() {
  // SDL would turn these into a quit event of its own; the game's handlers
  // also cover the time before the platform starts and after it ends.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Catch(SIGINT, OnEndSignal);
  Catch(SIGTERM, OnEndSignal);
  Catch(SIGALRM, OnGraceOver);
}

const char* LostDeviceText() { return platform_config.lost_device.c_str(); }
