/*
 * Parses the program's arguments against one table of option rows and builds the help text from
 * the same table. Each row says whether the option takes no value, a value, or an optional value,
 * and gives the function that stores that value into CommandLine. ParseCommandLine goes through
 * the words in order: it splits a "--opt=value" word, finds the option's row, takes the next word
 * as the value when the row wants one, and calls the row's function. Parsing stops at the first
 * error. Some of those functions read fields that earlier options set, so options that conflict
 * are refused whichever of them comes second.
 */
#include "app/command_line.h"

#include <cstddef>

#include "net/net_packets.h"

#ifndef MIRELTO_VERSION
// The version printed by --version when the build does not define one.
#define MIRELTO_VERSION "0.0.0"
#endif

namespace {

enum class Takes {
  Nothing,   // --window
  Value,     // --data DIR (or --data=DIR)
  // "--host --window" gives --host no value, while "--host 5000" gives it 5000.
  MaybeValue,  // --opt [VALUE]: the next word is its value unless it is an option itself
};

// Stores one option's value; returns false with a one-line reason when the
// value is not one the option accepts.
using Apply = bool (*)(CommandLine& line, const std::string& value, std::string* error);

struct OptionRow {
  const char* name;
  Takes takes;
  const char* value_name;  // shown in --help; nullptr when the option takes nothing
  const char* help;
  Apply apply;
};

bool ChooseScreen(CommandLine& line, ScreenChoice choice, std::string* error) {
  // Giving the same choice twice is accepted; only "--window --fullscreen", in either order,
  // fails.
  if (line.screen != ScreenChoice::Ask && line.screen != choice) {
    *error = "--window and --fullscreen cannot both be given";
    return false;
  }
  line.screen = choice;
  return true;
}

bool NeedsText(const std::string& value, const char* option, std::string* error) {
  if (!value.empty()) return true;
  *error = std::string(option) + " needs a non-empty value";
  return false;
}

bool ParsePort(const std::string& text, uint16_t* port) {
  // The five-digit and digits-only checks let stoul neither throw nor overflow. "70000" passes
  // them and then fails the range check; "0" fails it as well.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long n = std::stoul(text);
  if (n == 0 || n > 65535) return false;
  *port = static_cast<uint16_t>(n);
  return true;
}

bool OneOnlineRole(const CommandLine& line, std::string* error) {
  // Refuses a second --host or --join, or either one after the other, because it checks the fields
  // an earlier option already set.
  if (!line.host && line.join_address.empty()) return true;
  *error = "--host and --join cannot both be given";
  return false;
}

bool Host(CommandLine& line, const std::string& value, std::string* error) {
  if (!OneOnlineRole(line, error)) return false;
  line.host = true;
  // A bare --host leaves port at 0, which CommandLine reads as the default port.
  if (value.empty() || ParsePort(value, &line.port)) return true;
  *error = "--host takes a port from 1 to 65535, not '" + value + "'";
  return false;
}

// HOST, HOST:PORT, or [ADDRESS]:PORT for an address with colons.
bool Join(CommandLine& line, const std::string& value, std::string* error) {
  if (!OneOnlineRole(line, error)) return false;
  std::string host = value;
  const std::size_t colon = value.rfind(':');
  const bool bracketed = !value.empty() && value.front() == '[';
  // A colon counts as the port separator only when the value is bracketed or has exactly one
  // colon. "name:5000" gives host "name" and port 5000; "[::1]:5000" gives "[::1]" and 5000; "::1"
  // stays a host with no port.
  if (colon != std::string::npos && (bracketed || value.find(':') == colon)) {
    if (!ParsePort(value.substr(colon + 1), &line.port)) {
      *error = "--join takes HOST[:PORT] with a port from 1 to 65535, not '" + value + "'";
      return false;
    }
    host = value.substr(0, colon);
  }
  // Takes the brackets off, so "[::1]" is stored as "::1".
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  line.join_address = host;
  // ":5000" leaves an empty host. It is stored, but the empty check then fails and stops the
  // parse.
  return NeedsText(host, "--join", error);
}

bool ChooseLanguage(CommandLine& line, const std::string& value, std::string* error) {
  if (value != "ja" && value != "en") {
    *error = "--lang needs ja or en, not '" + value + "'";
    return false;
  }
  line.language = value == "en" ? Language::En : Language::Ja;
  return true;
}

// Adding an option is adding a row here (and a field to CommandLine).
constexpr OptionRow kOptions[] = {
    {"--help", Takes::Nothing, nullptr, "show this text and end",
     [](CommandLine& l, const std::string&, std::string*) { return l.help = true; }},
    {"--version", Takes::Nothing, nullptr, "show the version and end",
     [](CommandLine& l, const std::string&, std::string*) { return l.version = true; }},
    {"--window", Takes::Nothing, nullptr, "start in a window, without the screen-mode question",
     [](CommandLine& l, const std::string&, std::string* e) {
       return ChooseScreen(l, ScreenChoice::Window, e);
     }},
    {"--fullscreen", Takes::Nothing, nullptr, "start full screen, without the screen-mode question",
     [](CommandLine& l, const std::string&, std::string* e) {
       return ChooseScreen(l, ScreenChoice::Fullscreen, e);
     }},
    {"--data", Takes::Value, "DIR",
     "the folder holding the asset folders (used when the working\n"
     "directory holds none)",
     [](CommandLine& l, const std::string& v, std::string* e) {
       l.data_dir = v;
       return NeedsText(v, "--data", e);
     }},
    {"--lang", Takes::Value, "ja|en",
     "the language of every text and picture with text (default: ja;\n"
     "en is English)",
     ChooseLanguage},
    {"--frame-stats", Takes::Value, "FILE",
     "at the end, write start-up and frame-time figures to FILE as JSON",
     [](CommandLine& l, const std::string& v, std::string* e) {
       l.frame_stats_path = v;
       return NeedsText(v, "--frame-stats", e);
     }},
    {"--host", Takes::MaybeValue, "PORT",
     "host an online game for up to four machines on UDP PORT\n"
     "(default 27960: open it to the joiners); press Z to start\n"
     "once they are connected",
     Host},
    {"--join", Takes::Value, "HOST[:PORT]",
     "join the online game hosted at HOST (a name or an IPv4\n"
     "address; port 27960 unless given)",
     Join},
};
// Keeps the default port named in the help text in step with the network constant.
static_assert(kNetDefaultPort == 27960, "the help text names the default port");

const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : kOptions) {
    // Names must match exactly, so an abbreviated option is reported as unknown.
    if (name == row.name) return &row;
  }
  return nullptr;
}

// A lone "-" is an argument, not an option. The second character is read only after the first is
// '-', so the read stays inside the string.
bool LooksLikeOption(const char* word) { return word[0] == '-' && word[1] != '\0'; }

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    // -h is the only short spelling of any option.
    if (word == "-h") word = "--help";
    std::string value;
    bool has_value = false;
    const std::size_t equals = word.find('=');
    // Only words starting with "--" are split, at their first '=', so "--data=a=b" gives the value
    // "a=b".
    if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
      has_value = true;
    }
    const OptionRow* row = FindOption(word);
    if (row == nullptr) {
      // The message quotes the word as typed, "=value" included.
      parsed.error = (LooksLikeOption(argv[i]) ? "unknown option '" : "unexpected argument '") +
                     std::string(argv[i]) + "' (see --help)";
      return parsed;
    }
    if (row->takes == Takes::Nothing && has_value) {
      parsed.error = word + " takes no value";
      return parsed;
    }
    // An option that must have a value takes the next word even when it starts with '-', so
    // "--data --window" sets data_dir to "--window". An optional value takes the next word only
    // when that word does not look like an option.
    if (!has_value && row->takes != Takes::Nothing && i + 1 < argc &&
        (row->takes == Takes::Value || !LooksLikeOption(argv[i + 1]))) {
      value = argv[++i];
      has_value = true;
    }
    // Reached when a value-taking option is the last word on the line.
    if (row->takes == Takes::Value && !has_value) {
      parsed.error = word + " needs a value: " + word + " " + row->value_name;
      return parsed;
    }
    // The row's function has already written the reason into parsed.error.
    if (!row->apply(parsed.options, value, &parsed.error)) return parsed;
  }
  return parsed;
}

std::string CommandLineHelp() {
  std::string text = "usage: mirelto [OPTION]...\n\nOptions:\n";
  // Help texts start at this column; a shorter left part is padded with spaces up to it.
  constexpr std::size_t kHelpColumn = 22;
  for (const OptionRow& row : kOptions) {
    std::string left = std::string("  ") + row.name;
    if (row.value_name != nullptr) {
      left += row.takes == Takes::MaybeValue ? std::string(" [") + row.value_name + "]"
                                             : std::string(" ") + row.value_name;
    }
    // A name with its value that leaves no room for one space before the column goes on its own
    // line, and its help starts on the next line at the column.
    if (left.size() + 1 > kHelpColumn) {
      text += left + "\n";
      left.clear();
    }
    left.resize(kHelpColumn, ' ');
    // Later lines of a help text line up under its first.
    for (const char* c = row.help; *c != '\0'; ++c) {
      left += *c;
      if (*c == '\n') left += std::string(kHelpColumn, ' ');
    }
    text += left + "\n";
  }
  // Lists the exit codes the program's start-up and online code are meant to return.
  text += "\nExit status: 0 a normal end or an end by SIGINT/SIGTERM; 1 start-up failed or a device\n"
          "was lost; 2 a bad option; 3 the online game could not be joined (refused, unreachable).\n";
  return text;
}

std::string VersionLine() { return std::string("mirelto ") + MIRELTO_VERSION + "\n"; }
