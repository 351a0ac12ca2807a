/*
 * Checks ParseCommandLine and the help and version text. Each test builds an argv with the program
 * name in front, then compares the parsed options or the single error line. The cases pin down the
 * defaults, the field each option fills, repeated options, the exact error wording, value options
 * that take the next word, and the --host and --join port and address forms.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Puts "mirelto" at argv[0], so the listed words are parsed as argv[1] onward, the way the program
// receives them.
ParsedCommandLine Parse(std::initializer_list<const char*> words) {
  std::vector<const char*> argv = {"mirelto"};
  argv.insert(argv.end(), words);
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, NoOptionsAsksTheScreenModeAndKeepsEverythingUnset) {
  const ParsedCommandLine parsed = Parse({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.options.help);
  EXPECT_FALSE(parsed.options.version);
  EXPECT_EQ(parsed.options.screen, ScreenChoice::Ask);
  EXPECT_EQ(parsed.options.data_dir, "");
  EXPECT_EQ(parsed.options.frame_stats_path, "");
}

TEST(CommandLine, EveryOptionLandsInItsField) {
  const ParsedCommandLine parsed =
      Parse({"--window", "--data", "some dir", "--frame-stats=out.json", "--version", "-h"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.screen, ScreenChoice::Window);
  EXPECT_EQ(parsed.options.data_dir, "some dir");
  EXPECT_EQ(parsed.options.frame_stats_path, "out.json");
  EXPECT_TRUE(parsed.options.version);
  EXPECT_TRUE(parsed.options.help);
  // Giving the same screen option twice is not an error, unlike --window together with
  // --fullscreen.
  EXPECT_EQ(Parse({"--fullscreen", "--fullscreen"}).options.screen, ScreenChoice::Fullscreen);
}

TEST(CommandLine, BadLinesGiveOneLineNamingTheFault) {
  struct Case {
    std::initializer_list<const char*> words;
    const char* error;
  };
  const Case cases[] = {
      {{"--windowed"}, "unknown option '--windowed' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"stray"}, "unexpected argument 'stray' (see --help)"},
      {{"--data"}, "--data needs a value: --data DIR"},
      {{"--frame-stats="}, "--frame-stats needs a non-empty value"},
      {{"--window=yes"}, "--window takes no value"},
      {{"--window", "--fullscreen"}, "--window and --fullscreen cannot both be given"},
  };
  for (const Case& c : cases) {
    const std::string error = Parse(c.words).error;
    // The messages are compared word for word, so rewording any of them breaks this test.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, LangChoosesJapaneseOrEnglishAndNothingElse) {
  EXPECT_EQ(Parse({}).options.language, Language::Ja);
  EXPECT_EQ(Parse({"--lang", "en"}).options.language, Language::En);
  // With --lang given twice the later one wins, here ja after en, and both the = form and the
  // separate-word form are accepted.
  EXPECT_EQ(Parse({"--lang=en", "--lang", "ja"}).options.language, Language::Ja);
  EXPECT_EQ(Parse({"--lang", "fr"}).error, "--lang needs ja or en, not 'fr'");
  EXPECT_EQ(Parse({"--lang"}).error, "--lang needs a value: --lang ja|en");
  EXPECT_NE(CommandLineHelp().find("--lang ja|en"), std::string::npos);
}

TEST(CommandLine, ValueOptionTakesTheNextWordEvenWhenItLooksLikeAnOption) {
  // --data takes the next word as its value even though it starts with dashes, so "--window"
  // becomes the folder name here.
  EXPECT_EQ(Parse({"--data", "--window"}).options.data_dir, "--window");
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionNamesTheGame) {
  const std::string help = CommandLineHelp();
  for (const char* name : {"--help", "--version", "--window", "--fullscreen", "--data DIR",
                           "--frame-stats FILE"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  // rfind from position 0 only matches at the start, so this checks that the version line begins
  // with "mirelto ".
  EXPECT_EQ(VersionLine().rfind("mirelto ", 0), 0u);
}

}  // namespace

namespace {

TEST(CommandLine, OnlineRolesTakeTheirPortAndHost) {
  struct Case {
    std::initializer_list<const char*> words;
    bool host;
    const char* join;
    uint16_t port;  // 0 = the default
  };
  const Case cases[] = {
      {{"--host"}, true, "", 0},
      {{"--host", "--window"}, true, "", 0},
      {{"--host", "4000"}, true, "", 4000},
      {{"--join", "example.org"}, false, "example.org", 0},
      {{"--join", "192.168.1.20:4000"}, false, "192.168.1.20", 4000},
      {{"--join=[::1]:4000"}, false, "::1", 4000},
      {{"--join", "::1"}, false, "::1", 0},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.words);
    ASSERT_EQ(parsed.error, "") << *c.words.begin();
    EXPECT_EQ(parsed.options.host, c.host);
    EXPECT_EQ(parsed.options.join_address, c.join);
    EXPECT_EQ(parsed.options.port, c.port);
  }
  struct Bad {
    std::initializer_list<const char*> words;
    const char* error;
  };
  const Bad bad[] = {
      {{"--host", "0"}, "--host takes a port from 1 to 65535, not '0'"},
      {{"--host", "70000"}, "--host takes a port from 1 to 65535, not '70000'"},
      {{"--join", "example.org:x"}, "--join takes HOST[:PORT] with a port from 1 to 65535, not 'example.org:x'"},
      {{"--join", ":4000"}, "--join needs a non-empty value"},
      {{"--host", "--join", "a"}, "--host and --join cannot both be given"},
  };
  for (const Bad& b : bad) EXPECT_EQ(Parse(b.words).error, b.error);
  EXPECT_NE(CommandLineHelp().find("  --host [PORT]"), std::string::npos);
  // The help text must state the default port 27960.
  EXPECT_NE(CommandLineHelp().find("(default 27960: open it to the joiners)"), std::string::npos);
}

}  // namespace
