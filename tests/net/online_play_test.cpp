// Online games between replay runners on this machine's loopback: two to
// five processes, each bounded in time, over a clean link and over a slow,
// lossy one; machines leaving; machines refused.
#include <SDL_image.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "net/net_packets.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A UDP port nobody uses right now on the loopback.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  close(fd);
  return ntohs(sa.sin_port);
}

// Whether a process on this machine has a UDP socket on `port`.
bool PortInUse(int port) {
  char local[8];
  std::snprintf(local, sizeof local, ":%04X ", port);
  for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
    if (ReadFile(table).find(local) != std::string::npos) return true;
  }
  return false;
}

// A failure is said once, with its reason: no line is the program's name
// alone.
bool HasEmptyLine(const std::string& errors) { return errors.find("mirelto-replay: \n") != std::string::npos; }

// One mirelto-replay process with its script, trace, checksums and
// standard error in the test's folder.
class Machine {
 public:
  Machine(const fs::path& dir, const std::string& name, const std::string& script, std::vector<std::string> args)
      : dir_(dir), name_(name) {
    std::ofstream(dir / (name + ".txt")) << script;
    std::vector<std::string> all = {std::string(MIRELTO_BIN_DIR) + "/mirelto-replay",
                                    "--data", MIRELTO_DATA_DIR,
                                    "--script", (dir / (name + ".txt")).string(),
                                    "--trace", (dir / (name + ".jsonl")).string(),
                                    "--checksums", (dir / (name + ".sum")).string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string err = (dir / (name + ".err")).string();
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Machine() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status, or -1 when it had to be killed after `seconds`.
  int Wait(int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() > until) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string Checksums() const { return ReadFile(dir_ / (name_ + ".sum")); }
  std::string Errors() const { return ReadFile(dir_ / (name_ + ".err")); }
  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / (name_ + ".jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  fs::path dir_;
  std::string name_;
  pid_t pid_ = -1;
};

class OnlinePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("mirelto-online-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    port_ = FreePort();
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir_, ec);
  }
  std::vector<std::string> Host(int peers, int ticks, std::vector<std::string> more = {}) {
    std::vector<std::string> a = {"--net", "host:" + std::to_string(port_), "--net-peers", std::to_string(peers),
                                  "--ticks", std::to_string(ticks), "--seed", "7"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  std::vector<std::string> Join(int ticks, std::vector<std::string> more = {}) {
    std::vector<std::string> a = {"--net", "join:127.0.0.1:" + std::to_string(port_), "--ticks",
                                  std::to_string(ticks)};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }
  // However long the host takes to start, joiners come once it listens.
  void WaitListening() {
    for (int i = 0; i < 600 && !PortInUse(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Machines are numbered in the order the host accepts them: the next one
  // starts once the host has said so of this one.
  void WaitJoined(const Machine& host, int machine) {
    const std::string said = "player " + std::to_string(machine + 1) + " joined";
    for (int i = 0; i < 100 && host.Errors().find(said) == std::string::npos; ++i) Settle();
  }
  fs::path dir_;
  int port_ = 0;
};

// The host starts a battle of the humans of every machine and COMs; each
// machine walks and drops bombs at its own times.
std::string HostScript(int humans) {
  std::string slots;
  for (int p = 0; p < 4; ++p) slots += p < humans ? " human" : " com2";
  return "1 start" + slots + "\n200 down p1.right\n240 up p1.right\n250 tap p1.b1\n400 down p1.down\n430 up p1.down\n";
}

std::string JoinerScript(int machine) {
  const int t = 190 + 23 * machine;
  return std::to_string(t) + " down p1.up\n" + std::to_string(t + 30) + " up p1.up\n" + std::to_string(t + 35) +
         " tap p1.b1\n" + std::to_string(t + 120) + " down p1.left\n" + std::to_string(t + 150) + " up p1.left\n" +
         std::to_string(t + 160) + " tap p1.b3\n";
}

// Pixels of a picture within `box` (x, y, w, h) near the colour `rgb`.
int PixelsNear(const std::string& png, const SDL_Rect& box, const SDL_Color& rgb) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (s == nullptr) return -1;
  int near = 0;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      if (std::abs(p[0] - rgb.r) + std::abs(p[1] - rgb.g) + std::abs(p[2] - rgb.b) < 40) ++near;
    }
  }
  SDL_FreeSurface(s);
  return near;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A trace line's value of "net".
std::string NetKey(const std::string& line) { return line.substr(line.find("\"net\":")); }

TEST_F(OnlinePlay, TwoMachinesOnACleanLinkWriteTheSameChecksums) {
  Machine host(dir_, "host", HostScript(2), Host(2, 600));
  WaitListening();
  Machine joiner(dir_, "joiner", JoinerScript(1), Join(600));
  ASSERT_EQ(host.Wait(90), 0) << host.Errors();
  ASSERT_EQ(joiner.Wait(90), 0) << joiner.Errors();
  // However long the machines waited for each other, a good part of the
  // battle was confirmed by both.
  EXPECT_GT(Lines(host.Checksums()), 100);
  EXPECT_EQ(host.Checksums(), joiner.Checksums());
  const std::vector<std::string> trace = joiner.Trace();
  ASSERT_EQ(trace.size(), 600u);
  EXPECT_EQ(NetKey(trace[10]).rfind("\"net\":{\"machine\":1,\"peers\":2,", 0), 0u) << NetKey(trace[10]);
}

TEST_F(OnlinePlay, ThreeMachinesOnASlowLossyLinkWriteTheSameChecksums) {
  const std::vector<std::string> bad_link = {"--net-delay", "100", "--net-jitter", "20", "--net-loss", "5"};
  Machine host(dir_, "host", HostScript(3), Host(3, 720, bad_link));
  WaitListening();
  Machine one(dir_, "one", JoinerScript(1), Join(720, bad_link));
  WaitJoined(host, 1);
  Machine two(dir_, "two", JoinerScript(2), Join(720, bad_link));
  ASSERT_EQ(host.Wait(120), 0) << host.Errors();
  ASSERT_EQ(one.Wait(120), 0) << one.Errors();
  ASSERT_EQ(two.Wait(120), 0) << two.Errors();
  EXPECT_GT(Lines(host.Checksums()), 100);
  EXPECT_EQ(host.Checksums(), one.Checksums());
  EXPECT_EQ(host.Checksums(), two.Checksums());
  // Each machine heard who else came while it waited for the game to begin.
  EXPECT_NE(one.Errors().find("player 3 joined"), std::string::npos) << one.Errors();
  // The late inputs were guessed and taken back.
  EXPECT_EQ(NetKey(one.Trace().back()).find("\"rollbacks\":0}"), std::string::npos);
}

// Machine 2 presses Escape in the battle and machine 3 crashes: their
// players are out and the others play on, agreeing with each other.
TEST_F(OnlinePlay, MachinesLeavingMidBattleAreOutAndTheOthersPlayOn) {
  const std::string news = (dir_ / "news.png").string();
  Machine host(dir_, "host", HostScript(4), Host(4, 900, {"--shot", "500:" + news}));
  WaitListening();
  Machine one(dir_, "one", JoinerScript(1), Join(900));
  WaitJoined(host, 1);
  Machine two(dir_, "two", JoinerScript(2) + "400 tap Escape\n", Join(900));
  WaitJoined(host, 2);
  Machine three(dir_, "three", JoinerScript(3), Join(900));
  // Killed in the middle of the battle, however slowly the machines run.
  for (int i = 0; i < 200 && three.Trace().size() < 300; ++i) Settle();
  three.Kill();
  ASSERT_EQ(two.Wait(60), 0) << two.Errors();
  ASSERT_EQ(host.Wait(90), 0) << host.Errors();
  ASSERT_EQ(one.Wait(90), 0) << one.Errors();
  EXPECT_NE(host.Errors().find("player 3 left the game"), std::string::npos) << host.Errors();
  EXPECT_NE(host.Errors().find("player 4 fell silent for 5 s"), std::string::npos) << host.Errors();
  EXPECT_NE(one.Errors().find("player 3 left the game"), std::string::npos) << one.Errors();
  EXPECT_GT(Lines(host.Checksums()), 100);
  EXPECT_EQ(host.Checksums(), one.Checksums());
  // Shortly after, the host's battle carries the news on a dark strip at the
  // bottom: that player 3 left, or that player 4 fell silent.
  EXPECT_EQ(PixelsNear(news, {560, 444, 80, 36}, {0, 0, 0, 255}), 80 * 36);
  EXPECT_GT(PixelsNear(news, {20, 444, 200, 32}, {255, 220, 120, 255}), 50);
  // Machine 1 plays on with the host, players 3 and 4 out (lives 0), for
  // many frames. Its very last frames may be without the host: a machine
  // that waited less reaches its last tick first and leaves.
  int together = 0;
  for (const std::string& line : one.Trace()) {
    if (line.find("\"scene\":\"Battle\"") == std::string::npos) continue;
    if (NetKey(line).find("\"peers\":2") == std::string::npos) continue;
    const std::size_t players = line.find("\"players\":[");
    std::vector<int> lives;
    for (std::size_t at = line.find("\"lives\":", players); lives.size() < 4; at = line.find("\"lives\":", at + 1)) {
      lives.push_back(std::stoi(line.substr(at + 8)));
    }
    if (lives[0] > 0 && lives[1] > 0 && lives[2] == 0 && lives[3] == 0) ++together;
  }
  EXPECT_GT(together, 100);
}

// A machine whose battle went its own way (here: one that misstates its
// checksums from update 100 on): both write a report with both states and
// go back to the title together.
TEST_F(OnlinePlay, MachinesThatDisagreeReportBothStatesAndGoBackToTheTitle) {
  Machine host(dir_, "host", HostScript(2), Host(2, 480));
  WaitListening();
  Machine joiner(dir_, "joiner", JoinerScript(1), Join(480, {"--net-test-desync", "100"}));
  ASSERT_EQ(host.Wait(90), 0) << host.Errors();
  ASSERT_EQ(joiner.Wait(90), 0) << joiner.Errors();
  for (const std::string player : {"1", "2"}) {
    const Machine& m = player == "1" ? host : joiner;
    const std::size_t said = m.Errors().find("the machines disagree about battle update ");
    ASSERT_NE(said, std::string::npos) << m.Errors();
    const std::size_t in = m.Errors().find("both states are in ", said) + 19;
    const std::string report = ReadFile(m.Errors().substr(in, m.Errors().find(';', in) - in));
    EXPECT_NE(report.find("== player 1"), std::string::npos) << report.substr(0, 200);
    EXPECT_NE(report.find("== player 2"), std::string::npos) << report.substr(0, 200);
    EXPECT_NE(m.Trace().back().find("\"scene\":\"Title\""), std::string::npos);
  }
}

TEST_F(OnlinePlay, AFifthMachineIsRefused) {
  std::vector<std::unique_ptr<Machine>> in_game;
  in_game.push_back(std::make_unique<Machine>(dir_, "host", HostScript(4), Host(4, 400)));
  for (int m = 1; m <= 3; ++m) {
    if (m == 1) WaitListening();
    if (m > 1) WaitJoined(*in_game[0], m - 1);
    in_game.push_back(std::make_unique<Machine>(dir_, "m" + std::to_string(m), JoinerScript(m), Join(400)));
  }
  // Once the game runs (the host's trace grows), a fifth tries to join.
  for (int i = 0; i < 100 && in_game[0]->Trace().size() < 2; ++i) Settle();
  Machine fifth(dir_, "fifth", "", Join(400));
  EXPECT_EQ(fifth.Wait(30), 1);
  EXPECT_NE(fifth.Errors().find("the host's game is full: four machines already play"), std::string::npos)
      << fifth.Errors();
  EXPECT_FALSE(HasEmptyLine(fifth.Errors())) << fifth.Errors();
  for (auto& m : in_game) EXPECT_EQ(m->Wait(60), 0) << m->Errors();
  EXPECT_NE(in_game[0]->Errors().find("refused a fifth machine"), std::string::npos) << in_game[0]->Errors();
}

TEST_F(OnlinePlay, AMachineOfAnotherVersionIsRefusedOnBothSides) {
  Machine host(dir_, "host", "", Host(2, 60));
  WaitListening();
  Machine other(dir_, "other", "", Join(60, {"--net-test-protocol", "999"}));
  EXPECT_EQ(other.Wait(30), 1);
  const std::string host_version = "the host plays another version (protocol " + std::to_string(kNetProtocolVersion);
  EXPECT_NE(other.Errors().find(host_version), std::string::npos) << other.Errors();
  EXPECT_NE(other.Errors().find("this machine protocol 999"), std::string::npos) << other.Errors();
  EXPECT_FALSE(HasEmptyLine(other.Errors())) << other.Errors();
  // The host still waits for a machine it can play with; one comes.
  Settle();
  Machine joiner(dir_, "joiner", "", Join(60));
  EXPECT_EQ(host.Wait(60), 0) << host.Errors();
  EXPECT_EQ(joiner.Wait(60), 0) << joiner.Errors();
  EXPECT_NE(host.Errors().find("refused a machine of another version (protocol 999"), std::string::npos)
      << host.Errors();
}

TEST_F(OnlinePlay, NoHostIsAClearFailureNotAHang) {
  Machine joiner(dir_, "joiner", "", Join(60));
  EXPECT_EQ(joiner.Wait(30), 1);
  EXPECT_NE(joiner.Errors().find("could not reach the host at 127.0.0.1:"), std::string::npos) << joiner.Errors();
  EXPECT_FALSE(HasEmptyLine(joiner.Errors())) << joiner.Errors();
}

TEST_F(OnlinePlay, OnlyTheHostStartsBattles) {
  Machine joiner(dir_, "joiner", "# a joiner's script\n5 start human human none none\n", Join(60));
  EXPECT_EQ(joiner.Wait(30), 2);
  EXPECT_NE(joiner.Errors().find("joiner.txt:2: start is the host's"), std::string::npos) << joiner.Errors();
}

}  // namespace
