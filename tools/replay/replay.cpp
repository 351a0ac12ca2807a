#include "replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/game.h"
#include "app/online_play.h"
#include "assets/sound_calls.h"
#include "battle/battle_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "script.h"
#include "shell/shell_state.h"
#include "trace.h"

namespace {

enum class ShotState { Pending, Saved, Failed };

// Everything one run needs at hand in the platform's and the game's
// callbacks.
struct Run {
  const ReplayConfig* config;
  std::vector<ScriptEvent> events;
  std::size_t next_event = 0;
  std::vector<std::string> played, stopped;
  std::FILE* trace = nullptr;
  int trace_errno = 0;  // the first failed write, or 0
  std::vector<ShotState> shots;
  bool started = false;
};

void ApplyInput(const ScriptInput& in, bool down) {
  if (in.is_key) {
    SetVirtualKey(in.code, down);
  } else {
    SetVirtualPadInput(in.pad, in.code, down);
  }
}

// The options in the order an online event numbers them (that of
// ScriptOption), with their ranges.
struct OptionField {
  const char* name;
  int low, high;
};
constexpr OptionField kOptionFields[] = {
    {"lives", 1, 10}, {"time_limit", 0, 36000}, {"double_speed", 0, 1}, {"bomb_countdown", 0, 1}};

void ApplyOption(int field, int value) {
  if (field == 0) game_options.lives = value;
  if (field == 1) game_options.time_limit = value;
  if (field == 2) game_options.double_speed = static_cast<int8_t>(value);
  if (field == 3) game_options.bomb_countdown = static_cast<int8_t>(value);
}

// Slot words as numbers, those of SlotWord: 0 none, 1 human, 2..4 COM of
// level 0..2.
std::array<int, 4> SlotCodes(const ScriptEvent& e) {
  std::array<int, 4> slots{};
  for (int p = 0; p < 4; ++p) slots[p] = static_cast<int>(e.slots[p]);
  return slots;
}

// The entry scene's battle start, without its sound and capture.
void StartBattle(const std::array<int, 4>& slots) {
  for (int p = 0; p < kPlayers; ++p) {
    if (slots[p] == 0) {
      players[p].kind = Absent;
    } else if (slots[p] == 1) {
      players[p].kind = Human;
    } else {
      players[p].kind = Com;
      com_intent[p].level = slots[p] - 2;
    }
  }
  battle_frame = 0;
  countdown = 180;
  StopBackgroundMusic();
  scene = Battle;
}

// In an online game `start` and `option` travel with this machine's input
// and act on every machine in the same frame.
NetEvent ToNetEvent(const ScriptEvent& e) {
  NetEvent n;
  if (e.verb == ScriptVerb::Start) {
    n.kind = kEventStart;
    const std::array<int, 4> slots = SlotCodes(e);
    for (int p = 0; p < 4; ++p) n.data[p] = static_cast<uint8_t>(slots[p]);
  } else {
    n.kind = kEventOption;
    n.data[0] = static_cast<uint8_t>(e.option);
    n.data[1] = static_cast<uint8_t>(e.value & 0xFF);
    n.data[2] = static_cast<uint8_t>(e.value >> 8);
  }
  return n;
}

// An event from the network is checked like any other input from there; one
// out of range is ignored, alike on every machine.
void ApplyNetEvent(const NetEvent& n, void*) {
  if (n.kind == kEventStart) {
    std::array<int, 4> slots{};
    for (int p = 0; p < 4; ++p) {
      if (n.data[p] > 4) return;
      slots[p] = n.data[p];
    }
    StartBattle(slots);
  } else if (n.kind == kEventOption && n.data[0] < 4) {
    const OptionField& f = kOptionFields[n.data[0]];
    const int value = n.data[1] | (n.data[2] << 8);
    if (value >= f.low && value <= f.high) ApplyOption(n.data[0], value);
  }
}

void Apply(const ScriptEvent& e) {
  const bool travels = OnlineActive() && (e.verb == ScriptVerb::Option || e.verb == ScriptVerb::Start);
  if (travels) {
    OnlineQueueEvent(ToNetEvent(e));
    return;
  }
  switch (e.verb) {
    case ScriptVerb::Down: ApplyInput(e.input, true); break;
    case ScriptVerb::Up: ApplyInput(e.input, false); break;
    case ScriptVerb::Pads: SetVirtualPadCount(e.value); break;
    case ScriptVerb::Option: ApplyOption(static_cast<int>(e.option), e.value); break;
    case ScriptVerb::Start: StartBattle(SlotCodes(e)); break;
  }
}

void OnFrameStart(void* user) {
  Run& run = *static_cast<Run*>(user);
  if (!run.started) {
    // Four joypads are connected until the script says otherwise.
    SetVirtualPadCount(4);
    run.started = true;
  }
  const int64_t now = CurrentTick();
  while (run.next_event < run.events.size() && run.events[run.next_event].tick <= now) {
    Apply(run.events[run.next_event++]);
  }
}

void OnSound(SoundId id, SoundCall call, void* user) {
  Run& run = *static_cast<Run*>(user);
  (call == SoundCall::Played ? run.played : run.stopped).push_back(SoundIdName(id));
}

void OnPresent(int64_t tick, void* user) {
  Run& run = *static_cast<Run*>(user);
  const ReplayConfig& config = *run.config;
  PresentedFrame frame{tick, std::move(run.played), std::move(run.stopped), ""};
  run.played.clear();
  run.stopped.clear();
  if (run.trace || config.on_present) frame.trace_line = TraceLine(tick, frame.played, frame.stopped);
  if (run.trace && run.trace_errno == 0) {
    frame.trace_line += '\n';
    if (std::fputs(frame.trace_line.c_str(), run.trace) == EOF) run.trace_errno = errno;
    frame.trace_line.pop_back();
  }
  for (std::size_t i = 0; i < config.shots.size(); ++i) {
    if (config.shots[i].tick != tick) continue;
    run.shots[i] = SaveBackBufferPng(config.shots[i].path) ? ShotState::Saved : ShotState::Failed;
  }
  if (config.on_present) config.on_present(frame);
  // A trace that can no longer be written ends the run: it has failed.
  if (tick >= config.ticks || run.trace_errno != 0) RequestStop();
}

// Runs from the data folder, as the game runs from its working directory,
// and goes back to where it started even if that folder was deleted
// meanwhile. A data folder that does not exist is a folder with every asset
// missing: an empty folder of the runner's own, under a name made unique at
// creation and open to this user alone, so no one can slip files or links
// into it; the game writes nothing there, so it is removed empty.
class DataDirectory {
 public:
  DataDirectory() : previous_(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;
  ~DataDirectory() {
    if (previous_ >= 0) {
      if (fchdir(previous_) != 0) std::perror("mirelto-replay: cannot return to the starting folder");
      close(previous_);
    }
    if (!empty_.empty()) rmdir(empty_.c_str());
  }

  bool Enter(const std::string& dir, std::string* error) {
    if (previous_ < 0) return Fail("cannot open the current folder", error);
    if (chdir(dir.c_str()) == 0) return true;
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string pattern = (temp / "mirelto-replay-empty-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Fail("cannot make an empty data folder in " + temp.string(), error);
    empty_ = pattern;
    if (chdir(empty_.c_str()) != 0) return Fail("cannot enter " + empty_, error);
    return true;
  }

 private:
  static bool Fail(const std::string& what, std::string* error) {
    *error = what + ": " + std::strerror(errno);
    return false;
  }
  int previous_;
  std::string empty_;
};

// Output paths are taken relative to where the runner was started, not to
// the data folder it runs in.
bool MakeAbsolute(std::string* path, std::string* error) {
  if (path->empty()) return true;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(*path, ec);
  if (ec) {
    *error = "cannot locate " + *path + ": " + ec.message();
    return false;
  }
  *path = absolute.string();
  return true;
}

bool CloseTrace(Run& run, const std::string& name, std::string* error) {
  if (!run.trace) return true;
  if (std::fclose(run.trace) != 0 && run.trace_errno == 0) run.trace_errno = errno;
  run.trace = nullptr;
  if (run.trace_errno == 0) return true;
  *error = "cannot write the trace " + name + ": " + std::strerror(run.trace_errno);
  return false;
}

// Runs the game with the run's callbacks in place; returns RunGame's status.
int PlayGame(const ReplayConfig& config, Run& run) {
  SetPlatformMode(PlatformMode::Headless);
  SetPresentListener(OnPresent, &run);
  SetSoundObserver(OnSound, &run);
  GameRun game;
  game.screen = ScreenChoice::Window;
  game.seed_from_clock = !config.seed.has_value();
  game.seed = config.seed.value_or(0);
  game.language = config.language;
  game.frame_start = OnFrameStart;
  game.frame_start_user = &run;
  if (config.online) game.online = &*config.online;
  const int status = RunGame(game);
  SetPresentListener(nullptr, nullptr);
  SetSoundObserver(nullptr, nullptr);
  return status;
}

std::string ShotFaults(const ReplayConfig& config, const ReplayConfig& given, const Run& run) {
  std::string faults;
  for (std::size_t i = 0; i < config.shots.size(); ++i) {
    if (run.shots[i] == ShotState::Saved) continue;
    if (!faults.empty()) faults += "; ";
    faults += "shot at tick " + std::to_string(config.shots[i].tick) + " (" + given.shots[i].path + ") " +
              (run.shots[i] == ShotState::Failed ? "could not be written" : "was never taken");
  }
  return faults;
}

}  // namespace

int RunReplay(const ReplayConfig& config_in, std::string* error) {
  Run run;
  if (!ParseScript(config_in.script_name, config_in.script_text, &run.events, error)) return 2;
  if (config_in.online && !config_in.online->config.host) {
    // Only the host starts battles: its `start` travels to every machine.
    for (const ScriptEvent& e : run.events) {
      if (e.verb != ScriptVerb::Start) continue;
      *error = config_in.script_name + ":" + std::to_string(e.line) + ": start is the host's (this machine joins)";
      return 2;
    }
  }

  ReplayConfig config = config_in;
  if (!MakeAbsolute(&config.trace_path, error)) return 1;
  if (config.online) {
    if (!MakeAbsolute(&config.online->checksums_path, error)) return 1;
    config.online->program = "mirelto-replay";
    config.online->apply_event = ApplyNetEvent;
  }
  for (ReplayShot& s : config.shots) {
    if (!MakeAbsolute(&s.path, error)) return 1;
  }
  run.config = &config;
  run.shots.assign(config.shots.size(), ShotState::Pending);
  if (!config.trace_path.empty()) {
    run.trace = std::fopen(config.trace_path.c_str(), "w");
    if (!run.trace) {
      *error = "cannot write the trace " + config_in.trace_path + ": " + std::strerror(errno);
      return 1;
    }
  }

  int status = 0;
  {
    DataDirectory data;
    if (!data.Enter(config.data_dir, error)) {
      CloseTrace(run, config_in.trace_path, error);
      return 1;
    }
    status = PlayGame(config, run);
  }
  if (!CloseTrace(run, config_in.trace_path, error)) return 1;
  // 3: the online game could not be played, already said on standard error.
  if (status == 3) return 1;
  if (status != 0) {
    *error = "the game failed to start";
    return 1;
  }
  *error = ShotFaults(config, config_in, run);
  return error->empty() ? 0 : 1;
}
