// The real program on an X server that runs no window manager (a bare X
// session, as a cabinet or a kiosk runs it): full screen must cover the
// display, and F11 must bring back the game's own window and full screen
// again, the X window following each time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const char* const* argv, const std::string& display) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  return pid;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int waited = 0; waited < 500; ++waited) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  return text;
}

int Field(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(name);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size());
}

// "WxH+X+Y" of the game's X window, as the X server has it.
std::string Geometry(const std::string& display) {
  const std::string info = Output("xwininfo -display " + display + " -name Mirelto 2>/dev/null");
  if (info.empty()) return "none";
  return std::to_string(Field(info, "Width:")) + "x" + std::to_string(Field(info, "Height:")) + "+" +
         std::to_string(Field(info, "Absolute upper-left X:")) + "+" +
         std::to_string(Field(info, "Absolute upper-left Y:"));
}

// The geometry once it is `wanted`, or the last one seen after `seconds`.
std::string AwaitGeometry(const std::string& display, const std::string& wanted, int seconds) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
  std::string seen;
  while (Clock::now() < until) {
    seen = Geometry(display);
    if (seen == wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return seen;
}

// Presses F11 as a person does, held for several frames (the game reads its
// keys once a frame), until the window has the `wanted` geometry. A press
// the game did not see yet (still starting on a busy machine) is made again;
// a window that does not follow the switch never gets there.
std::string SwitchTo(const std::string& display, const std::string& wanted) {
  std::string seen;
  for (int press = 0; press < 6 && seen != wanted; ++press) {
    Output("DISPLAY=" + display + " xdotool keydown F11");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Output("DISPLAY=" + display + " xdotool keyup F11");
    seen = AwaitGeometry(display, wanted, 4);
  }
  return seen;
}

std::string FreeDisplay() {
  for (int n = 150; n < 250; ++n) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (!std::filesystem::exists(socket) && !std::filesystem::exists(lock)) return ":" + std::to_string(n);
  }
  return "";
}

TEST(BareX, FullScreenCoversTheDisplayAndF11SwitchesBothWays) {
  for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xwininfo", "/usr/bin/xdotool"}) {
    if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is not installed (scripts/install-deps)";
  }
  const std::string display = FreeDisplay();
  ASSERT_FALSE(display.empty());
  const char* server[] = {"/usr/bin/Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                          nullptr};
  const pid_t xvfb = Spawn(server, display);
  const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  for (int waited = 0; waited < 200 && !std::filesystem::exists(socket); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string program = std::string(MIRELTO_BIN_DIR) + "/mirelto";
  const char* game[] = {program.c_str(), "--fullscreen", "--data", MIRELTO_DATA_DIR, nullptr};
  const pid_t pid = Spawn(game, display);

  EXPECT_EQ(AwaitGeometry(display, "1024x768+0+0", 20), "1024x768+0+0") << "full screen at start";
  EXPECT_EQ(SwitchTo(display, "640x480+192+144"), "640x480+192+144") << "the window, centred";
  EXPECT_EQ(SwitchTo(display, "1024x768+0+0"), "1024x768+0+0") << "full screen again";

  End(pid);
  End(xvfb);
}

}  // namespace
