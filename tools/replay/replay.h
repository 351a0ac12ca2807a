// The headless replay runner: runs the game's own start-up and frame loop
// with virtual time, scripted input and a JSON Lines trace. The command-line
// tool and the tests both run scripts through RunReplay.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/online_play.h"
#include "assets/language.h"

struct ReplayShot {
  int64_t tick;
  std::string path;
};

// What one present showed, handed to `on_present` (tests inspect the game's
// tables from there as well).
struct PresentedFrame {
  int64_t tick;
  std::vector<std::string> played;   // sound table names, in call order
  std::vector<std::string> stopped;
  std::string trace_line;            // the JSON object of this frame
};

struct ReplayConfig {
  std::string data_dir = ".";
  std::string script_name = "-";  // names the script in error messages
  std::string script_text;         // empty = no input at all
  int64_t ticks = 600;
  std::optional<uint32_t> seed;    // none = the clock, as the game does
  std::string trace_path;          // empty = no trace file
  std::vector<ReplayShot> shots;
  Language language = Language::Ja;  // of the texts and the pictures with text
  std::function<void(const PresentedFrame&)> on_present;
  std::optional<OnlineRun> online;  // none = a game on this machine alone
};

// Runs the game headless. Returns the exit status of the tool: 0 when the
// run ended (tick limit or the game's own end), 2 for a bad script (nothing
// runs; `error` holds "FILE:LINE: what is wrong"), 1 when an output could not
// be written, a shot's tick was never reached or the data folder could not be
// entered (`error` says which, on one line), and when an online game could not
// be played (the message is already on standard error; `error` is empty).
int RunReplay(const ReplayConfig& config, std::string* error);
