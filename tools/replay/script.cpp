#include "script.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "input/keys.h"
#include "platform/headless.h"

namespace {

bool ParseWhole(const std::string& word, int64_t* value) {
  if (word.empty() || word.size() > 12) return false;
  if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  *value = std::stoll(word);
  return true;
}

bool ParseKeyCode(const std::string& word, int* code) {
  if (word.rfind("key:0x", 0) == 0 || word.rfind("key:0X", 0) == 0) {
    const std::string hex = word.substr(6);
    if (hex.empty() || hex.size() > 2) return false;
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
      return false;
    *code = std::stoi(hex, nullptr, 16);
    return true;
  }
  for (int i = 0; i < kKeyNameCount; ++i) {
    if (word == kKeyNames[i].name) {
      *code = kKeyNames[i].scan_code;
      return true;
    }
  }
  return false;
}

bool ParsePadInput(const std::string& word, ScriptInput* input) {
  if (word.size() < 4 || word[0] != 'p' || word[1] < '1' || word[1] > '4' || word[2] != '.') return false;
  input->is_key = false;
  input->pad = word[1] - '0';
  const std::string what = word.substr(3);
  if (what == "up") input->code = PadUp;
  else if (what == "down") input->code = PadDown;
  else if (what == "left") input->code = PadLeft;
  else if (what == "right") input->code = PadRight;
  else if (what.size() == 2 && what[0] == 'b' && what[1] >= '0' && what[1] <= '9') input->code = what[1] - '0';
  else return false;
  return true;
}

bool ParseInput(const std::string& word, ScriptInput* input) {
  if (ParsePadInput(word, input)) return true;
  input->is_key = true;
  input->pad = 0;
  return ParseKeyCode(word, &input->code);
}

struct OptionRange {
  const char* name;
  int low, high;
};
constexpr OptionRange kOptionRanges[] = {
    {"lives", 1, 10}, {"time_limit", 0, 36000}, {"double_speed", 0, 1}, {"bomb_countdown", 0, 1}};

bool IsSlotWord(const std::string& w) {
  return w == "none" || w == "human" || w == "com0" || w == "com1" || w == "com2";
}

// Parses the verb and its arguments of one line into *event; returns the
// fault, or an empty string.
std::string ParseVerb(const std::string& verb, const std::vector<std::string>& args, ScriptEvent* event) {
  if (verb == "down" || verb == "up" || verb == "tap") {
    if (args.empty()) return verb + " needs at least one input";
    for (const std::string& a : args) {
      ScriptInput input{};
      if (!ParseInput(a, &input)) return "unknown input '" + a + "'";
      event->inputs.push_back(input);
    }
    event->verb = verb == "up" ? ScriptVerb::Up : ScriptVerb::Down;
    return "";
  }
  if (verb == "pads") {
    int64_t n = 0;
    if (args.size() != 1 || !ParseWhole(args[0], &n) || n > 4) return "pads needs one count from 0 to 4";
    event->verb = ScriptVerb::Pads;
    event->value = static_cast<int>(n);
    return "";
  }
  if (verb == "option") {
    if (args.size() != 2) return "option needs NAME VALUE";
    for (const OptionRange& r : kOptionRanges) {
      if (args[0] != r.name) continue;
      int64_t v = 0;
      if (!ParseWhole(args[1], &v) || v < r.low || v > r.high) {
        return "option " + args[0] + " must be a whole number from " + std::to_string(r.low) + " to " +
               std::to_string(r.high);
      }
      event->verb = ScriptVerb::Option;
      event->option = args[0];
      event->value = static_cast<int>(v);
      return "";
    }
    return "unknown option '" + args[0] + "'";
  }
  if (verb == "start") {
    if (args.size() != 4) return "start needs four slot words";
    for (int i = 0; i < 4; ++i) {
      if (!IsSlotWord(args[i])) return "unknown slot word '" + args[i] + "' (none, human, com0, com1, com2)";
      event->slots[i] = args[i];
    }
    event->verb = ScriptVerb::Start;
    return "";
  }
  return "unknown verb '" + verb + "'";
}

}  // namespace

bool ParseScript(const std::string& name, const std::string& text, std::vector<ScriptEvent>* events,
                 std::string* error) {
  std::vector<ScriptEvent> parsed;
  std::vector<ScriptEvent> releases;  // the second half of each tap
  std::istringstream lines(text);
  std::string line;
  int64_t last_tick = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& what) {
      *error = name + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    ScriptEvent event{};
    event.line = number;
    if (!ParseWhole(w[0], &event.tick)) return fail("'" + w[0] + "' is not a tick (a whole number >= 0)");
    if (event.tick < last_tick) return fail("tick " + w[0] + " comes before tick " + std::to_string(last_tick));
    if (w.size() < 2) return fail("missing verb");
    last_tick = event.tick;
    const std::vector<std::string> args(w.begin() + 2, w.end());
    const std::string fault = ParseVerb(w[1], args, &event);
    if (!fault.empty()) return fail(fault);
    if (w[1] == "tap") {
      ScriptEvent release = event;
      release.verb = ScriptVerb::Up;
      release.tick = event.tick + 1;
      releases.push_back(release);
    }
    parsed.push_back(event);
  }
  // Merge by tick; a tap's release comes before the script's own events of
  // the same tick, so "5 tap Z" then "6 down Z" leaves Z down.
  events->clear();
  std::size_t r = 0;
  for (const ScriptEvent& e : parsed) {
    while (r < releases.size() && releases[r].tick <= e.tick) events->push_back(releases[r++]);
    events->push_back(e);
  }
  while (r < releases.size()) events->push_back(releases[r++]);
  return true;
}
