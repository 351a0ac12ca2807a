// The input script of the replay runner: one event per line, "TICK VERB ARG...".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An input the script can hold down: a key by scan code, or a pad input.
struct ScriptInput {
  bool is_key;
  int code;  // scan code, or for a pad: 0..9 button, PadUp.. from headless.h
  int pad;   // 1..4 for a pad input
};

enum class ScriptVerb { Down, Up, Pads, Option, Start };

struct ScriptEvent {
  int64_t tick;
  int line = 0;  // of the script
  ScriptVerb verb;
  std::vector<ScriptInput> inputs;  // Down, Up
  int value = 0;                    // Pads: count; Option: the value
  std::string option;               // Option: field name
  std::array<std::string, 4> slots; // Start: slot words
};

// Parses a whole script. A `tap` becomes a Down at its tick and an Up at the
// next tick; the result is in the order the events take effect. On a bad line
// returns false with "NAME:LINE: what is wrong" in *error.
bool ParseScript(const std::string& name, const std::string& text, std::vector<ScriptEvent>* events,
                 std::string* error);
