// mirelto-replay: runs the game headless from an input script, writing a
// trace and screenshots. See --help.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "replay.h"
#include "script.h"

namespace {

// Printed as is for --help or -h. Every option it lists takes a value, which the loop in main
// relies on, and the exit statuses it names are those returned by Bad and RunReplay.
const char kHelp[] =
    "usage: mirelto-replay [--data DIR] [--script FILE] [--ticks N] [--seed N] [--trace FILE]\n"
    "                      [--shot TICK:FILE]... [--net host:PORT | --net join:HOST:PORT]\n"
    "                      [--net-peers N] [--net-delay MS] [--net-jitter MS] [--net-loss PERCENT]\n"
    "                      [--checksums FILE] [--lang ja|en]\n"
    "\n"
    "Runs the game without a display, with virtual time (a present is one tick of 1/60 s;\n"
    "a sleep lets its ticks pass), scripted input and a JSON Lines trace.\n"
    "\n"
    "  --data DIR        the working directory with the asset folders (default: .); missing\n"
    "                    folders or files are simply absent, as in the game\n"
    "  --script FILE     the input script, '-' for standard input (default: no input)\n"
    "  --ticks N         stop after the present of tick N (default: 600)\n"
    "  --seed N          seed the random numbers with N, 0..4294967295 (default: the clock)\n"
    "  --trace FILE      write one JSON object per presented frame\n"
    "  --shot TICK:FILE  save the picture presented at TICK as a 640 x 480 PNG (repeatable)\n"
    "  --lang ja|en      the language of the texts and of the pictures with text (default: ja)\n"
    "\n"
    "Online play (several runners on one machine or a network; IPv4):\n"
    "  --net host:PORT       host an online game on PORT (the game's default is 27960)\n"
    "  --net join:HOST:PORT  join the game hosted at HOST:PORT; this machine's p1.* inputs\n"
    "                        and keys drive its own player (slot = machine number)\n"
    "  --net-peers N         (host) wait for N machines in all, 2..4, before tick 1 (default 2)\n"
    "  --net-delay MS        delay this machine's outgoing packets by MS (0..2000)\n"
    "  --net-jitter MS       ... plus or minus up to MS more (0..2000)\n"
    "  --net-loss PERCENT    drop PERCENT (0..100) of this machine's outgoing packets\n"
    "  --checksums FILE      write 'BATTLE UPDATE HEX' for each confirmed battle update\n"
    "  In an online run `start` (host only) and `option` travel with this machine's input\n"
    "  and act on every machine in the same frame; the input delay is 2 frames. A peer\n"
    "  silent for 5 s of real time is out of the game. The trace gains 'net'.\n"
    "\n"
    "Script lines: TICK VERB ARG...  (# comments, blank lines ignored)\n"
    "  down/up/tap INPUT...   keys Escape Q W E R Y A S D G H J Z X Backslash Period Slash\n"
    "                         Up Down Left Right F1 F11 P M, key:0xNN,\n"
    "                         pads pN.up/down/left/right/b0..b9\n"
    "  pads N                 joypads 1..N connected (default 4)\n"
    "  option NAME VALUE      lives 1..10, time_limit 0..36000, double_speed 0/1, bomb_countdown 0/1\n"
    "  start S1 S2 S3 S4      start a battle; slots none, human, com0, com1, com2\n"
    "Events of tick T take effect right after the present of tick T of the frame loop.\n"
    "Exit status: 0 the run ended; 2 a bad option, script or script line; 1 an output could\n"
    "not be written, a shot was never taken, the data folder could not be entered, or the\n"
    "online game could not be played (refused, unreachable).\n";

// "host:PORT" or "join:HOST:PORT" (HOST may be an address with colons).
bool ParseNetRole(const std::string& value, NetConfig* net) {
  // The last colon splits off the port, so everything before it, colons included, is the role and
  // host. For join:[::1]:27960 the port is 27960 and the host text is [::1].
  const std::size_t colon = value.rfind(':');
  if (colon == std::string::npos) return false;
  uint64_t port = 0;
  const std::string port_text = value.substr(colon + 1);
  // The port may have at most five digits, all decimal, so stoull cannot overflow or meet a sign
  // or a space. Of these, 1..65535 are kept, while 0 and 65536 are refused.
  if (port_text.empty() || port_text.size() > 5) return false;
  for (char c : port_text) {
    if (c < '0' || c > '9') return false;
  }
  port = std::stoull(port_text);
  if (port == 0 || port > 65535) return false;
  net->port = static_cast<uint16_t>(port);
  // colon == 4 means nothing lies between host: and the port, so host:x:80 is refused.
  if (value.rfind("host:", 0) == 0 && colon == 4) {
    net->host = true;
    return true;
  }
  // colon > 5 requires at least one character of host, so join::80 is refused.
  if (value.rfind("join:", 0) == 0 && colon > 5) {
    net->host = false;
    net->address = value.substr(5, colon - 5);
    // Brackets around the host are stripped, so [::1] becomes ::1.
    if (net->address.size() > 2 && net->address.front() == '[' && net->address.back() == ']') {
      net->address = net->address.substr(1, net->address.size() - 2);
    }
    return true;
  }
  return false;
}

// Returns 2, the exit status for a bad option or script, so callers can write return Bad(...) in
// one step.
int Bad(const std::string& what) {
  std::fprintf(stderr, "mirelto-replay: %s\n", what.c_str());
  return 2;
}

// Accepts plain decimal digits only, with no sign, space or prefix, so the leniency of strtoull
// never comes into play. Leading zeros are allowed, so 007 reads as 7.
bool ParseNumber(const std::string& text, uint64_t max, uint64_t* value) {
  // Twenty digits can still exceed 2^64 - 1, as 99999999999999999999 does. strtoull then sets
  // ERANGE, which the errno check below turns into a refusal.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno != 0 || v > max) return false;
  *value = v;
  return true;
}

// Reads the whole script; a folder, or a file that fails half-way, is an
// error rather than an empty script. Standard input and pipes are read too.
bool ReadScript(const std::string& path, std::string* text, std::string* error) {
  // '-' reads standard input, which is never closed below.
  std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (!in) {
    *error = "cannot read the script " + Excerpt(path) + ": " + std::strerror(errno);
    return false;
  }
  // The file is read in 64 KiB blocks, each appended in turn, so a script of any length is read
  // whole.
  char block[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) text->append(block, got);
  // errno is captured before fclose, which could overwrite it. A clean end of file leaves fault at
  // 0.
  const int fault = std::ferror(in) ? errno : 0;
  if (in != stdin) std::fclose(in);
  if (fault == 0) return true;
  *error = "cannot read the script " + Excerpt(path) + ": " + std::strerror(fault);
  return false;
}

}  // namespace

// Options are read in pairs, each with its value. The network settings are then checked as a
// whole, the script is read, and RunReplay does the run, whose status becomes the exit status.
int main(int argc, char** argv) {
  ReplayConfig config;
  std::string script_path;
  OnlineRun online;
  bool net = false, net_options = false;
  int peers = 2;
  // A repeated option overrides the earlier one, except --shot, which adds another shot each time.
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Every option but --help takes a value. A last argument without one is refused: as a missing
    // value if it starts with --, and as an unknown argument otherwise. A stray word followed by
    // another argument is instead taken as an option and refused as unknown below.
    if (i + 1 >= argc) return Bad(option.rfind("--", 0) == 0 ? Excerpt(option) + " needs a value" : "unknown argument '" + Excerpt(option) + "'");
    const std::string value = argv[++i];
    uint64_t n = 0;
    if (option == "--data") {
      config.data_dir = value;
    } else if (option == "--script") {
      script_path = value;
    } else if (option == "--ticks") {
      // INT64_MAX is the largest value the signed cast keeps non-negative.
      if (!ParseNumber(value, INT64_MAX, &n)) return Bad("--ticks needs a whole number, not '" + Excerpt(value) + "'");
      config.ticks = static_cast<int64_t>(n);
    } else if (option == "--seed") {
      // UINT32_MAX bounds the value, so the cast loses nothing. Without --seed, config.seed stays
      // empty and the game seeds from the clock.
      if (!ParseNumber(value, UINT32_MAX, &n)) return Bad("--seed needs a whole number 0..4294967295, not '" + Excerpt(value) + "'");
      config.seed = static_cast<uint32_t>(n);
    } else if (option == "--trace") {
      config.trace_path = value;
    } else if (option == "--shot") {
      const std::size_t colon = value.find(':');
      // find takes the first colon, so the file name may itself contain colons: 120:shots/a:b.png
      // is tick 120 with the file shots/a:b.png. An empty file name is refused.
      if (colon == std::string::npos || colon + 1 >= value.size() ||
          !ParseNumber(value.substr(0, colon), INT64_MAX, &n)) {
        return Bad("--shot needs TICK:FILE, not '" + Excerpt(value) + "'");
      }
      config.shots.push_back({static_cast<int64_t>(n), value.substr(colon + 1)});
    } else if (option == "--net") {
      if (!ParseNetRole(value, &online.config)) return Bad("--net needs host:PORT or join:HOST:PORT, not '" + Excerpt(value) + "'");
      net = true;
    } else if (option == "--net-peers") {
      // n < 2 catches 0 and 1, which ParseNumber allows.
      if (!ParseNumber(value, 4, &n) || n < 2) return Bad("--net-peers needs a count from 2 to 4, not '" + Excerpt(value) + "'");
      peers = static_cast<int>(n);
      net_options = true;
    } else if (option == "--net-delay" || option == "--net-jitter") {
      if (!ParseNumber(value, 2000, &n)) return Bad(option + " needs milliseconds from 0 to 2000, not '" + Excerpt(value) + "'");
      (option == "--net-delay" ? online.config.delay_ms : online.config.jitter_ms) = static_cast<int>(n);
      net_options = true;
    } else if (option == "--net-loss") {
      if (!ParseNumber(value, 100, &n)) return Bad("--net-loss needs a percentage from 0 to 100, not '" + Excerpt(value) + "'");
      online.config.loss_percent = static_cast<int>(n);
      net_options = true;
    } else if (option == "--checksums") {
      online.checksums_path = value;
      net_options = true;
    } else if (option == "--net-test-protocol") {
      // Not in --help: lets the tests play a machine of another version.
      if (!ParseNumber(value, UINT16_MAX, &n)) return Bad("--net-test-protocol needs a number 0..65535");
      // The two test options leave net_options false, so without --net they are accepted and then
      // dropped along with online.
      online.config.protocol = static_cast<uint16_t>(n);
    } else if (option == "--net-test-desync") {
      // Not in --help: this machine misstates the checksum of one update.
      if (!ParseNumber(value, UINT32_MAX, &n)) return Bad("--net-test-desync needs an update number");
      online.test_desync_update = static_cast<uint32_t>(n);
    } else if (option == "--lang") {
      if (value != "ja" && value != "en") return Bad("--lang needs ja or en, not '" + value + "'");
      config.language = value == "en" ? Language::En : Language::Ja;
    } else {
      return Bad("unknown option '" + Excerpt(option) + "' (see --help)");
    }
  }
  // This check runs after the loop, so --net may come before or after the settings it governs.
  if (net_options && !net) return Bad("--net-peers, --net-delay, --net-jitter, --net-loss and --checksums need --net");
  if (net) {
    // Only a host waits for peers. A joining machine gets 0 whatever --net-peers said.
    online.peers = online.config.host ? peers : 0;
    config.online = online;
  }
  std::string error;
  // Without --script the script text stays empty, which gives a run with no input.
  if (!script_path.empty()) {
    if (!ReadScript(script_path, &config.script_text, &error)) return Bad(error);
    config.script_name = script_path;
  }
  // RunReplay's status becomes the exit status. Its message is printed only when the run fails.
  const int status = RunReplay(config, &error);
  if (status != 0 && !error.empty()) std::fprintf(stderr, "mirelto-replay: %s\n", error.c_str());
  return status;
}
