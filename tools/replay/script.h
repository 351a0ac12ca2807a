// The input script of the replay runner: one event per line, "TICK VERB ARG...".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An input the script can hold down: a key by scan code, or a pad input.
struct ScriptInput {
  bool is_key;
  int16_t code;  // scan code, or for a pad: 0..9 button, PadUp.. from headless.h
  int8_t pad;    // 1..4 for a pad input
};

enum class ScriptVerb : uint8_t { Down, Up, Pads, Option, Start };
enum class ScriptOption : uint8_t { Lives, TimeLimit, DoubleSpeed, BombCountdown };
enum class SlotWord : uint8_t { None, Human, Com0, Com1, Com2 };

// One event is a few bytes whatever the line held, so a script of millions
// of lines costs a small constant per event: a line naming several inputs
// becomes one event per input, in the line's order.
struct ScriptEvent {
  int64_t tick;
  int32_t line;                    // of the script
  ScriptVerb verb;
  ScriptInput input;               // Down, Up
  ScriptOption option;             // Option: which field
  int32_t value;                   // Pads: count; Option: the value
  std::array<SlotWord, 4> slots;   // Start
};

// Parses a whole script. A `tap` becomes a Down at its tick and an Up at the
// next tick; the result is in the order the events take effect. On a bad line
// returns false with "NAME:LINE: what is wrong" in *error.
bool ParseScript(const std::string& name, std::string_view text, std::vector<ScriptEvent>* events,
                 std::string* error);

// A word of bad input as an error message shows it: at most a short excerpt,
// with control bytes and bytes that are not UTF-8 written as \xNN, so that
// one line on a terminal stays one short readable line.
std::string Excerpt(std::string_view word);
