#include "replay.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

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

// Everything one run needs at hand in the platform's and the game's
// callbacks.
struct Run {
  const ReplayConfig* config;
  std::vector<ScriptEvent> events;
  std::size_t next_event = 0;
  std::vector<std::string> played, stopped;
  std::ofstream trace;
  std::vector<bool> shot_taken;
  bool started = false;
};

void ApplyInput(const ScriptEvent& e, bool down) {
  for (const ScriptInput& in : e.inputs) {
    if (in.is_key) {
      SetVirtualKey(in.code, down);
    } else {
      SetVirtualPadInput(in.pad, in.code, down);
    }
  }
}

// The options in the order an online event numbers them, with their ranges.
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

int OptionFieldOf(const std::string& name) {
  for (int i = 0; i < 4; ++i) {
    if (name == kOptionFields[i].name) return i;
  }
  return -1;
}

// Slot words as numbers: 0 none, 1 human, 2..4 COM of level 0..2.
int SlotCode(const std::string& w) {
  if (w == "none") return 0;
  if (w == "human") return 1;
  return 2 + (w[3] - '0');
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
    for (int p = 0; p < 4; ++p) n.data[p] = static_cast<uint8_t>(SlotCode(e.slots[p]));
  } else {
    n.kind = kEventOption;
    n.data[0] = static_cast<uint8_t>(OptionFieldOf(e.option));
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
    case ScriptVerb::Down: ApplyInput(e, true); break;
    case ScriptVerb::Up: ApplyInput(e, false); break;
    case ScriptVerb::Pads: SetVirtualPadCount(e.value); break;
    case ScriptVerb::Option: ApplyOption(OptionFieldOf(e.option), e.value); break;
    case ScriptVerb::Start: {
      std::array<int, 4> slots{};
      for (int p = 0; p < 4; ++p) slots[p] = SlotCode(e.slots[p]);
      StartBattle(slots);
      break;
    }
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
  if (run.trace.is_open() || config.on_present) frame.trace_line = TraceLine(tick, frame.played, frame.stopped);
  if (run.trace.is_open()) run.trace << frame.trace_line << '\n';
  for (std::size_t i = 0; i < config.shots.size(); ++i) {
    if (config.shots[i].tick == tick) run.shot_taken[i] = SaveBackBufferPng(config.shots[i].path);
  }
  if (config.on_present) config.on_present(frame);
  if (tick >= config.ticks) RequestStop();
}

// Runs from the data folder, as the game runs from its working directory. A
// data folder that does not exist is a folder with every asset missing.
class DataDirectory {
 public:
  explicit DataDirectory(const std::string& dir) : previous_(std::filesystem::current_path()) {
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    if (ec) {
      empty_ = std::filesystem::temp_directory_path() / ("mirelto-replay-empty-" + std::to_string(getpid()));
      std::filesystem::create_directories(empty_, ec);
      std::filesystem::current_path(empty_, ec);
    }
  }
  ~DataDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    if (!empty_.empty()) std::filesystem::remove_all(empty_, ec);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path empty_;
};

std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  return std::filesystem::absolute(path).string();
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

  // Output paths are taken relative to where the runner was started, not
  // to the data folder it runs in.
  ReplayConfig config = config_in;
  config.trace_path = Absolute(config.trace_path);
  if (config.online) {
    config.online->checksums_path = Absolute(config.online->checksums_path);
    config.online->program = "mirelto-replay";
    config.online->apply_event = ApplyNetEvent;
  }
  for (ReplayShot& s : config.shots) s.path = Absolute(s.path);
  run.config = &config;
  run.shot_taken.assign(config.shots.size(), false);
  if (!config.trace_path.empty()) {
    run.trace.open(config.trace_path);
    if (!run.trace) {
      *error = "cannot write the trace " + config_in.trace_path;
      return 2;
    }
  }

  DataDirectory data(config.data_dir);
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
  if (status == 3) return 1;
  if (status != 0) {
    *error = "the game failed to start";
    return 1;
  }

  std::string missed;
  for (std::size_t i = 0; i < config.shots.size(); ++i) {
    if (run.shot_taken[i]) continue;
    if (!missed.empty()) missed += "; ";
    missed += "shot at tick " + std::to_string(config.shots[i].tick) + " (" + config_in.shots[i].path +
              ") was never taken";
  }
  if (!missed.empty()) {
    *error = missed;
    return 1;
  }
  return 0;
}
