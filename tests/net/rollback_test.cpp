// The rollback engine against the plain local battle: the same battle, with
// some players' inputs known only frames late (and out of order), must give
// the same checksum after every update, the same sounds in the same order,
// the same end and the same final tables.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/battle_snapshot.h"
#include "input/keys.h"
#include "net/rollback.h"
#include "platform/headless.h"

namespace {

struct BattleSetup {
  std::array<int32_t, kPlayers> kinds;
  int32_t com_level;
  int8_t double_speed;
  int32_t lives;
  int32_t time_limit;
  uint32_t seed;
  int32_t gone_slot = -1;   // a machine that leaves, from battle frame gone_frame
  int64_t gone_frame = 0;
};

// How late each slot's inputs reach this machine: frame f of slot s is
// known from tick f + late[s] + a jitter of 0..jitter[s] ticks, so a jitter
// hands frames over out of order. Negative = ahead (this machine's own
// player, sampled before its input delay runs out).
struct Link {
  std::array<int, kPlayers> late;
  std::array<int, kPlayers> jitter;
};

uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// A human's pad word at battle frame i: walks in spells of a few frames,
// now and then a bomb, a mark or a wave button.
uint16_t ScriptedWord(int slot, int64_t i) {
  const uint32_t spell = Mix(static_cast<uint32_t>(slot), static_cast<uint32_t>(i / 7));
  uint16_t word = static_cast<uint16_t>(1u << (spell % 5)) & 0xF;  // one direction or none
  const uint32_t press = Mix(static_cast<uint32_t>(slot) + 9, static_cast<uint32_t>(i));
  if (press % 23 == 0) word |= 0x20;  // button 1: bomb
  if (press % 31 == 1) word |= 0x40;  // button 2: mark
  if (press % 41 == 2) word |= 0x10;  // button 0: wave
  return word;
}

// The first line where two dumps differ, both versions; empty when equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t start = 0;
  while (start < a.size() || start < b.size()) {
    const size_t end_a = a.find('\n', start);
    const size_t end_b = b.find('\n', start);
    const std::string line_a = a.substr(start, end_a == std::string::npos ? end_a : end_a - start);
    const std::string line_b = b.substr(start, end_b == std::string::npos ? end_b : end_b - start);
    if (line_a != line_b) return line_a + " | " + line_b;
    if (end_a == std::string::npos) break;
    start = end_a + 1;
  }
  return "";
}

constexpr int64_t kFirstFrame = 5000;  // any game frame will do

struct Outcome {
  std::vector<std::pair<int32_t, uint64_t>> checksums;  // battle_frame, checksum
  std::vector<SoundId> sounds;
  std::string final_tables;
  int32_t end_update = -1;
  int64_t end_frame = -1;  // battle frame of the end, counted from 0
};

uint64_t LiveChecksum() {
  BattleSnapshot s;
  SaveBattle(s);
  return BattleChecksum(s);
}

// In the null platform, or headless to look at the pictures.
template <class PlatformBase>
class RollbackTest : public PlatformBase {
 protected:
  void SetUp() override {
    PlatformBase::SetUp();
    Reset();
  }
  void TearDown() override {
    ResetRollbackState();
    SetSoundObserver(nullptr, nullptr);
    PlatformBase::TearDown();
  }

  void Reset() {
    ResetForBattle();
    SetDefaultBindings();
    ResetRollbackState();
    played.clear();
    SetSoundObserver(
        [](SoundId id, SoundCall call, void* user) {
          if (call == SoundCall::Played) static_cast<RollbackTest*>(user)->played.push_back(id);
        },
        this);
  }

  // The tables as the entry screen leaves them when it starts a battle: a
  // first one from program start, or the next one after the battle before.
  void StartBattle(const BattleSetup& s, bool next_battle) {
    if (next_battle) {
      battle_frame = 0;
      countdown = 180;
      scene = Battle;
      played.clear();
      ResetRollbackState();
      return;
    }
    Reset();
    for (int p = 0; p < kPlayers; ++p) {
      players[p].kind = s.kinds[p];
      com_intent[p].level = s.com_level;
    }
    game_options.double_speed = s.double_speed;
    game_options.lives = s.lives;
    game_options.time_limit = s.time_limit;
    battle_frame = 0;
    countdown = 180;
    SeedRandom(s.seed);
    SetVirtualPadCount(kPlayers);
  }

  static SlotInput InputOf(const BattleSetup& s, int slot, int64_t i) {
    if (slot == s.gone_slot && i >= s.gone_frame) return SlotInput{0, true};
    if (s.kinds[slot] != Human) return SlotInput{0, false};
    return SlotInput{ScriptedWord(slot, i), false};
  }

  static void SetVirtualPad(int pad, uint16_t word) {
    const int directions[4] = {PadDown, PadLeft, PadRight, PadUp};
    for (int d = 0; d < 4; ++d) SetVirtualPadInput(pad, directions[d], (word >> d) & 1);
    for (int k = 0; k < 10; ++k) SetVirtualPadInput(pad, k, (word >> (4 + k)) & 1);
  }

  // The battle as a local game plays it: the pads read by the frame loop's
  // own counting, one battle frame after another.
  Outcome RunStraight(const BattleSetup& s, bool next_battle = false) {
    StartBattle(s, next_battle);
    Outcome out;
    for (int64_t i = 0; scene == Battle; ++i) {
      for (int p = 0; p < kPlayers; ++p) SetVirtualPad(p + 1, InputOf(s, p, i).pad);
      UpdatePadHold();
      ClearTarget(0);
      if (s.gone_slot >= 0 && i >= s.gone_frame) players[s.gone_slot].lives = 0;
      const bool counting = AdvanceBattleFrame(
          [](void* user) {
            static_cast<Outcome*>(user)->checksums.emplace_back(battle_frame, LiveChecksum());
          },
          &out);
      DrawBattleFrame(counting);
      if (scene != Battle) {
        CaptureLastFrame();
        out.end_frame = i;
      }
    }
    Finish(out);
    return out;
  }

  // The same battle through the engine, inputs handed over as `link` says.
  // Between frames the pads and the keyboard's battle keys are left holding
  // what a frame loop reading this machine's hands would leave there.
  Outcome RunThroughEngine(const BattleSetup& s, const Link& link, bool next_battle = false) {
    StartBattle(s, next_battle);
    Outcome out;
    SetChecksumSink(
        [](int32_t update, uint64_t checksum, void* user) {
          static_cast<Outcome*>(user)->checksums.emplace_back(update, checksum);
        },
        &out);
    RollbackBegin(kFirstFrame);
    std::array<int64_t, kPlayers> handed{};  // frames of each slot looked at so far
    for (int64_t tick = 0; scene == Battle; ++tick) {
      if (tick == 20000) {
        ADD_FAILURE() << "the battle never ends";
        break;
      }
      for (int p = 0; p < kPlayers; ++p) HandOver(s, link, p, tick, handed[p]);
      std::memset(pad_hold, 0x5A, sizeof pad_hold);
      key_hold[KeyA] = 1;
      key_hold[KeyLeft] = 3;
      ClearTarget(0);
      RollbackFrame();
      key_hold[KeyA] = 0;
      key_hold[KeyLeft] = 0;
      const bool predicted_end = battle_over == 1 && scene == Battle;
      ended_on_a_guess_ = ended_on_a_guess_ || predicted_end;
    }
    EXPECT_TRUE(RollbackBattleOver());
    out.end_frame = RollbackEndFrame() - kFirstFrame;
    Finish(out);
    SetChecksumSink(nullptr, nullptr);
    return out;
  }

  // Confirms every frame of slot p that has arrived by `tick`, in the order
  // of arrival within the tick (later frames first, to shuffle them).
  static void HandOver(const BattleSetup& s, const Link& link, int p, int64_t tick, int64_t& handed) {
    const int64_t newest = tick - link.late[p];
    const int64_t oldest_open = handed;
    for (int64_t f = newest; f >= oldest_open; --f) {
      const int64_t arrives = f + link.late[p] + Mix(p, static_cast<uint32_t>(f)) % (link.jitter[p] + 1);
      if (arrives > tick) continue;
      RollbackConfirm(p, kFirstFrame + f, InputOf(s, p, f));
    }
    // Frames at or below newest - jitter have all arrived by now.
    if (newest - link.jitter[p] + 1 > handed) handed = newest - link.jitter[p] + 1;
  }

  void Finish(Outcome& out) {
    out.sounds = played;
    out.end_update = battle_frame;
    BattleSnapshot s;
    SaveBattle(s);
    out.final_tables = DumpBattle(s);
  }

  static void ExpectSame(const Outcome& straight, const Outcome& online) {
    EXPECT_EQ(online.end_update, straight.end_update);
    EXPECT_EQ(online.end_frame, straight.end_frame);
    ASSERT_EQ(online.checksums.size(), straight.checksums.size());
    for (size_t k = 0; k < straight.checksums.size(); ++k) {
      ASSERT_EQ(online.checksums[k], straight.checksums[k]) << "update " << straight.checksums[k].first;
    }
    EXPECT_EQ(online.sounds, straight.sounds);
    EXPECT_EQ(FirstDifference(online.final_tables, straight.final_tables), "");
  }

  std::vector<SoundId> played;
  bool ended_on_a_guess_ = false;
};

using Rollback = RollbackTest<NullPlatformTest>;

const BattleSetup kFourComs{{Com, Com, Com, Com}, 2, 0, 2, 1500, 11};
const BattleSetup kTwoHumans{{Human, Com, Human, Com}, 2, 0, 2, 1500, 23};
const BattleSetup kTwoHumansFast{{Human, Com, Human, Com}, 1, 1, 2, 1600, 37};
// Ends by time on the first update of a frame: the second never runs.
const BattleSetup kFastOddLimit{{Human, Com, Human, Com}, 2, 1, 3, 601, 41};
const BattleSetup kThreeHumans{{Human, Human, Human, Com}, 2, 0, 3, 1200, 5};

TEST_F(Rollback, LateInputsGiveTheBattleOfTheLocalGame) {
  struct Case {
    const char* name;
    BattleSetup setup;
    Link link;
    int32_t end_update = 0;  // when the case is about a particular end
  };
  const Case cases[] = {
      {"four COMs, all late", kFourComs, {{3, 5, 2, 7}, {0, 2, 4, 0}}},
      {"two remote humans", kTwoHumans, {{-2, 0, 4, 0}, {0, 0, 3, 0}}},
      {"humans late and shuffled", kThreeHumans, {{-2, 2, 5, 1}, {0, 3, 3, 0}}},
      {"double speed", kTwoHumansFast, {{-2, 0, 6, 0}, {0, 0, 2, 0}}},
      {"double speed, the end halfway through a frame", kFastOddLimit, {{-2, 0, 6, 0}, {0, 0, 2, 0}}, 601},
      {"beyond the rollback limit", kTwoHumans, {{-2, 0, 13, 0}, {0, 0, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome straight = RunStraight(c.setup);
    ASSERT_GT(straight.checksums.size(), 100u);
    if (c.end_update != 0) {
      EXPECT_EQ(straight.end_update, c.end_update);
    }
    const Outcome online = RunThroughEngine(c.setup, c.link);
    ExpectSame(straight, online);
  }
}

TEST_F(Rollback, WrongGuessesAreRunAgainAndNeverMoreThanTheLimit) {
  const Outcome straight = RunStraight(kThreeHumans);
  RunThroughEngine(kThreeHumans, {{-2, 3, 5, 0}, {0, 2, 2, 0}});
  const RollbackStats near = GetRollbackStats();
  EXPECT_GT(near.takebacks, 0);
  EXPECT_GE(near.rollbacks, near.takebacks);
  EXPECT_LE(near.rollbacks, near.takebacks * near.max_depth);
  // At single speed a frame run again holds at most one update (none in the
  // countdown), and the late inputs here come after the countdown too.
  EXPECT_GT(near.rerun_updates, 0);
  EXPECT_LE(near.rerun_updates, near.rollbacks);
  EXPECT_LE(near.max_depth, kMaxRollback);
  EXPECT_EQ(near.confirmed_update, straight.end_update);

  // Inputs 12 frames late: the battle may not run more than 8 ahead, so it
  // waits about 4 frames at the start and stays at the limit.
  RunThroughEngine(kThreeHumans, {{-2, 12, 0, 0}, {0, 0, 0, 0}});
  const RollbackStats far = GetRollbackStats();
  EXPECT_EQ(far.max_depth, kMaxRollback);
  EXPECT_GE(far.waited_frames, 12 - kMaxRollback);
  // Every frame of the battle was run once as new, whatever the waits.
  EXPECT_EQ(far.frames, straight.end_frame + 1);
}

TEST_F(Rollback, AnEndOnAGuessWaitsForTheInputsThatMakeItSure) {
  // The time limit ends the battle whatever the players do, so every
  // machine that runs ahead meets the end on a guess first.
  BattleSetup s = kTwoHumans;
  s.time_limit = 600;
  const Outcome straight = RunStraight(s);
  ended_on_a_guess_ = false;
  const Outcome online = RunThroughEngine(s, {{-2, 0, 6, 0}, {0, 0, 0, 0}});
  EXPECT_TRUE(ended_on_a_guess_);
  ExpectSame(straight, online);
  int winners = 0;
  for (SoundId id : online.sounds) winners += id == SoundId::se_winner;
  EXPECT_EQ(winners, 1);
}

// Its input says so only once it arrives, so every machine but the one
// that noticed first runs on for some frames with the player still in.
TEST_F(Rollback, AMachineThatLeavesTakesItsPlayerOut) {
  struct Case {
    const char* name;
    BattleSetup setup;
    bool ends_there;
  };
  BattleSetup three = kThreeHumans;
  BattleSetup two{{Human, Absent, Human, Absent}, 2, 0, 3, 1200, 8};
  three.gone_slot = two.gone_slot = 2;
  three.gone_frame = two.gone_frame = 400;
  const Case cases[] = {
      {"the others play on", three, false},
      {"the last opponent leaves", two, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome straight = RunStraight(c.setup);
    const Outcome online = RunThroughEngine(c.setup, {{-2, 4, 6, 0}, {0, 0, 3, 0}});
    ExpectSame(straight, online);
    EXPECT_EQ(players[2].lives, 0);
    EXPECT_EQ(online.end_frame == c.setup.gone_frame, c.ends_there);
  }
}

// The entry screen starts the next battle from the tables the last one left,
// its end among them.
TEST_F(Rollback, ASecondBattleRunsLikeTheFirst) {
  BattleSetup s = kTwoHumans;
  s.time_limit = 300;
  const Link link{{-2, 0, 5, 0}, {0, 0, 2, 0}};
  RunStraight(s);
  const Outcome straight = RunStraight(s, true);
  RunThroughEngine(s, link);
  const Outcome online = RunThroughEngine(s, link, true);
  ExpectSame(straight, online);
}

TEST_F(Rollback, InputsTheEngineCannotKeepAreRefused) {
  StartBattle(kTwoHumans, false);
  RollbackBegin(kFirstFrame);
  for (int64_t f = 0; f < 4; ++f) {
    for (int p = 0; p < kPlayers; ++p) EXPECT_TRUE(RollbackConfirm(p, kFirstFrame + f, SlotInput{0, false}));
    EXPECT_TRUE(RollbackFrame());
  }
  // Frames 0..3 are settled now.
  EXPECT_FALSE(RollbackConfirm(-1, kFirstFrame + 4, SlotInput{0, false}));
  EXPECT_FALSE(RollbackConfirm(kPlayers, kFirstFrame + 4, SlotInput{0, false}));
  EXPECT_FALSE(RollbackConfirm(0, kFirstFrame + 3, SlotInput{0x20, false}));
  EXPECT_FALSE(RollbackConfirm(0, kFirstFrame + 4 + 128, SlotInput{0, false}));
  EXPECT_TRUE(RollbackConfirm(0, kFirstFrame + 4 + 127, SlotInput{0, false}));
}

TEST_F(Rollback, SettledStatesCanBeReadBack) {
  const Outcome online = RunThroughEngine(kTwoHumans, {{-2, 0, 3, 0}, {0, 0, 0, 0}});
  const std::string last = ConfirmedStateDump(online.end_update);
  EXPECT_EQ(last, online.final_tables);
  EXPECT_NE(ConfirmedStateDump(online.end_update - 100).find("battle_frame " + std::to_string(online.end_update - 100)),
            std::string::npos);
  EXPECT_EQ(ConfirmedStateDump(online.end_update - 200), "");  // older than the kept ones
}

// The picture kept for the result screen is the last frame of the settled
// battle, not of a guess run past it or taken back.
using RollbackPicture = RollbackTest<HeadlessTest>;

TEST_F(RollbackPicture, TheCaptureIsTheLastFrameOfTheLocalGame) {
  SelectFontFace("メイリオ", -1);
  SelectFontSize(22);
  BattleSetup s = kTwoHumans;
  s.time_limit = 150;
  std::vector<uint32_t> straight(640 * 480);
  std::vector<uint32_t> online(640 * 480);
  RunStraight(s);
  ASSERT_TRUE(ReadImagePixels(battle_capture, straight.data(), 640, 480));
  RunThroughEngine(s, {{-2, 0, 6, 0}, {0, 0, 3, 0}});
  ASSERT_TRUE(ReadImagePixels(battle_capture, online.data(), 640, 480));
  int lit = 0;
  for (uint32_t p : straight) lit += (p & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 1000);
  EXPECT_TRUE(online == straight);
}

}  // namespace
