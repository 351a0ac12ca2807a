/*
 * Turns the text of an input script into a flat list of events sorted by tick. ParseScript splits
 * the text into lines and each line into words separated by white space, then checks the tick. It
 * hands the verb and its arguments to ParseVerb, which reads inputs, option names and slot words
 * through the small parsers above it. Tap releases are held back and merged in, so the output
 * stays in the order the events take effect. Excerpt and its UTF-8 check shape any bad word quoted
 * in an error message.
 */
#include "script.h"

#include <algorithm>

#include "input/keys.h"
#include "platform/headless.h"

namespace {

// Counted in characters: a valid multi-byte UTF-8 sequence counts as one, so an excerpt shows at
// most 32 of them.
constexpr std::size_t kExcerptChars = 32;

// The bytes the C locale counts as white space, as the words of a line were
// always split.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ParseWhole(std::string_view word, int64_t* value) {
  // At most twelve digits and no sign, so values stay below 10^12 without overflow; leading zeros
  // pass, "007" giving 7.
  if (word.empty() || word.size() > 12 || !std::all_of(word.begin(), word.end(), IsDigit)) return false;
  int64_t v = 0;
  for (char c : word) v = v * 10 + (c - '0');
  *value = v;
  return true;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseKeyCode(std::string_view word, int16_t* code) {
  // A raw scan code, such as "key:0x1C" for 28: one or two hex digits of either case, so 0 to 255;
  // otherwise the word must match a key table name exactly.
  if (word.starts_with("key:0x") || word.starts_with("key:0X")) {
    const std::string_view hex = word.substr(6);
    if (hex.empty() || hex.size() > 2) return false;
    int v = 0;
    for (char c : hex) {
      if (HexDigit(c) < 0) return false;
      v = v * 16 + HexDigit(c);
    }
    *code = static_cast<int16_t>(v);
    return true;
  }
  for (int i = 0; i < kKeyNameCount; ++i) {
    if (word == kKeyNames[i].name) {
      *code = static_cast<int16_t>(kKeyNames[i].scan_code);
      return true;
    }
  }
  return false;
}

bool ParsePadInput(std::string_view word, ScriptInput* input) {
  // Accepts "pN." with N from 1 to 4, then a direction or "b" and one digit, so "p2.b3" is button
  // 3 of pad 2.
  if (word.size() < 4 || word[0] != 'p' || word[1] < '1' || word[1] > '4' || word[2] != '.') return false;
  // These fields are written before the rest is checked; on failure ParseInput overwrites them for
  // a key.
  input->is_key = false;
  input->pad = static_cast<int8_t>(word[1] - '0');
  const std::string_view what = word.substr(3);
  if (what == "up") input->code = PadUp;
  else if (what == "down") input->code = PadDown;
  else if (what == "left") input->code = PadLeft;
  else if (what == "right") input->code = PadRight;
  else if (what.size() == 2 && what[0] == 'b' && IsDigit(what[1])) input->code = static_cast<int16_t>(what[1] - '0');
  else return false;
  return true;
}

bool ParseInput(std::string_view word, ScriptInput* input) {
  if (ParsePadInput(word, input)) return true;
  input->is_key = true;
  input->pad = 0;
  return ParseKeyCode(word, &input->code);
}

struct OptionRange {
  const char* name;
  ScriptOption option;
  int low, high;
};
// Bounds are inclusive: "option lives 0" is refused, "option lives 10" accepted.
constexpr OptionRange kOptionRanges[] = {{"lives", ScriptOption::Lives, 1, 10},
                                         {"time_limit", ScriptOption::TimeLimit, 0, 36000},
                                         {"double_speed", ScriptOption::DoubleSpeed, 0, 1},
                                         {"bomb_countdown", ScriptOption::BombCountdown, 0, 1}};

bool ParseSlotWord(std::string_view w, SlotWord* slot) {
  // Kept in SlotWord's order, since the index is cast to it: "com1" is index 3, SlotWord::Com1.
  constexpr std::string_view kWords[] = {"none", "human", "com0", "com1", "com2"};
  for (int i = 0; i < 5; ++i) {
    if (w != kWords[i]) continue;
    *slot = static_cast<SlotWord>(i);
    return true;
  }
  return false;
}

std::string Quoted(std::string_view word) { return "'" + Excerpt(word) + "'"; }

// The words of one line, kept as views into the script's text.
using Words = std::vector<std::string_view>;

// An empty or all-space line yields no words; the views point into the script text, which must
// outlive them.
void SplitWords(std::string_view line, Words* words) {
  words->clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) words->push_back(line.substr(start, i - start));
  }
}

// Appends the events of one line's verb and arguments to *out; returns the
// fault, or an empty string.
std::string ParseVerb(const Words& w, ScriptEvent event, std::vector<ScriptEvent>* out) {
  const std::string_view verb = w[1];
  const std::size_t args = w.size() - 2;
  // Only the Down half of a tap is made here; ParseScript adds the Ups. "3 down Z X" gives two
  // events, each a copy of event carrying the line's tick and line number.
  if (verb == "down" || verb == "up" || verb == "tap") {
    if (args == 0) return std::string(verb) + " needs at least one input";
    event.verb = verb == "up" ? ScriptVerb::Up : ScriptVerb::Down;
    for (std::size_t i = 2; i < w.size(); ++i) {
      if (!ParseInput(w[i], &event.input)) return "unknown input " + Quoted(w[i]);
      out->push_back(event);
    }
    return "";
  }
  if (verb == "pads") {
    int64_t n = 0;
    if (args != 1 || !ParseWhole(w[2], &n) || n > 4) return "pads needs one count from 0 to 4";
    event.verb = ScriptVerb::Pads;
    event.value = static_cast<int32_t>(n);
    out->push_back(event);
    return "";
  }
  if (verb == "option") {
    if (args != 2) return "option needs NAME VALUE";
    for (const OptionRange& r : kOptionRanges) {
      if (w[2] != r.name) continue;
      int64_t v = 0;
      if (!ParseWhole(w[3], &v) || v < r.low || v > r.high) {
        return "option " + std::string(r.name) + " must be a whole number from " + std::to_string(r.low) +
               " to " + std::to_string(r.high);
      }
      event.verb = ScriptVerb::Option;
      event.option = r.option;
      event.value = static_cast<int32_t>(v);
      out->push_back(event);
      return "";
    }
    return "unknown option " + Quoted(w[2]);
  }
  if (verb == "start") {
    if (args != 4) return "start needs four slot words";
    for (int i = 0; i < 4; ++i) {
      if (!ParseSlotWord(w[2 + i], &event.slots[i])) {
        return "unknown slot word " + Quoted(w[2 + i]) + " (none, human, com0, com1, com2)";
      }
    }
    event.verb = ScriptVerb::Start;
    out->push_back(event);
    return "";
  }
  return "unknown verb " + Quoted(verb);
}

// Length of the valid UTF-8 sequence at s[0], or 0 when there is none.
std::size_t Utf8Length(std::string_view s) {
  // Only leads C2 to F4 start a sequence: C3 A9 gives 2, while E0 80 80 fails the raised lower
  // bound and gives 0.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  else return 0;
  if (lead == 0xE0) low = 0xA0;   // overlong
  if (lead == 0xED) high = 0x9F;  // surrogates
  if (lead == 0xF0) low = 0x90;   // overlong
  if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  if (s.size() < n || b(1) < low || b(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  }
  // U+0080..U+009F are control codes too.
  if (lead == 0xC2 && b(1) <= 0x9F) return 0;
  return n;
}

}  // namespace

std::string Excerpt(std::string_view word) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t chars = 0, i = 0;
  for (; i < word.size() && chars < kExcerptChars; ++chars) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    const std::size_t n = c >= 0x80 ? Utf8Length(word.substr(i)) : 1;
    // A backslash is doubled so that a literal "\x41" in the word differs from an escape written
    // here.
    if (c == '\\') {
      out += "\\\\";
    } else if (n == 1 && c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (n > 1) {
      out.append(word.substr(i, n));
      i += n;
      continue;
    } else {
      // Control bytes, DEL and bytes opening no valid sequence become two uppercase hex digits, a
      // tab giving \x09.
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
    ++i;
  }
  // Dots only when bytes remain, so a word of exactly 32 characters shows whole.
  if (i < word.size()) out += "...";
  return out;
}

bool ParseScript(const std::string& name, std::string_view text, std::vector<ScriptEvent>* events,
                 std::string* error) {
  events->clear();
  // The second half of each tap, waiting for the script to reach its tick: a
  // release comes before the script's own events of the same tick, so
  // "5 tap Z" then "6 down Z" leaves Z down.
  std::vector<ScriptEvent> releases;
  // Ticks never decrease and each tap schedules its Ups at tick+1, so releases stays in tick
  // order; next_release is the first one not yet emitted.
  std::size_t next_release = 0;
  std::vector<ScriptEvent> line_events;
  Words w;
  int64_t last_tick = 0;
  std::size_t at = 0;
  for (int64_t number = 1; at < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    SplitWords(text.substr(at, end - at), &w);
    at = end + 1;
    // Blank lines and lines whose first word starts with '#' are skipped before any tick check, so
    // comments may sit anywhere.
    if (w.empty() || w[0][0] == '#') continue;
    // Clears events so that a failed parse never leaves a partial list behind.
    auto fail = [&](const std::string& what) {
      *error = name + ":" + std::to_string(number) + ": " + what;
      events->clear();
      return false;
    };
    ScriptEvent event{};
    event.line = static_cast<int32_t>(number);
    if (!ParseWhole(w[0], &event.tick)) return fail(Quoted(w[0]) + " is not a tick (a whole number >= 0)");
    // Equal ticks pass, so several lines may act on one tick in the order written.
    if (event.tick < last_tick) {
      return fail("tick " + std::string(w[0]) + " comes before tick " + std::to_string(last_tick));
    }
    if (w.size() < 2) return fail("missing verb");
    last_tick = event.tick;
    line_events.clear();
    const std::string fault = ParseVerb(w, event, &line_events);
    if (!fault.empty()) return fail(fault);
    // Due releases go out first: "5 tap Z" then "9 down X" places Up Z at tick 6 before Down X at
    // 9.
    while (next_release < releases.size() && releases[next_release].tick <= event.tick) {
      events->push_back(releases[next_release++]);
    }
    // The buffer is emptied once all its releases are out, so it does not grow with the length of
    // the script.
    if (next_release == releases.size()) {
      releases.clear();
      next_release = 0;
    }
    events->insert(events->end(), line_events.begin(), line_events.end());
    if (w[1] == "tap") {
      for (ScriptEvent release : line_events) {
        release.verb = ScriptVerb::Up;
        release.tick = event.tick + 1;
        releases.push_back(release);
      }
    }
  }
  // Releases still pending, such as the Up at 11 after a final "10 tap Z", go last.
  events->insert(events->end(), releases.begin() + static_cast<std::ptrdiff_t>(next_release), releases.end());
  return true;
}
