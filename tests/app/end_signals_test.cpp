// The real program, started on SDL's invisible drivers, ended by a signal:
// it must go through its normal end (the frame figures are written there)
// and report success.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/platform_fixture.h"

namespace {

// Runs the game until its first frames are shown, sends `signal_number`, and
// returns its wait status; -1 if it had not ended 10 s later.
int RunAndSignal(const std::string& stats, int signal_number) {
  const std::string program = std::string(MIRELTO_BIN_DIR) + "/mirelto";
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program.c_str(), program.c_str(), "--window", "--data", MIRELTO_DATA_DIR, "--frame-stats",
          stats.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Start-up may take a while on a busy machine; the game is in its frame
  // loop once the title music has been opened, which needs a second or so.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(pid, signal_number);
  for (int waited = 0; waited < 1000; ++waited) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(EndSignals, SigintAndSigtermEndTheGameNormallyWithStatusZero) {
  for (int signal_number : {SIGINT, SIGTERM}) {
    TempDir dir;
    const std::string stats = dir.Path("frames.json");
    const int status = RunAndSignal(stats, signal_number);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal_number << ": wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signal_number;
    EXPECT_TRUE(std::filesystem::exists(stats)) << "signal " << signal_number << ": no normal end";
  }
}

}  // namespace
