#include "net/rollback.h"

#include <cstring>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/battle_input.h"
#include "battle/battle_snapshot.h"
#include "battle/battle_state.h"
#include "input/input_state.h"

namespace {

// Inputs are kept by game frame, far enough ahead for any machine that is
// at most kMaxRollback frames plus its input delay ahead of us.
constexpr int kInputRing = 128;
// States and records of the frames that are run but not yet settled, and the
// state before the first of them.
constexpr int kFrameRing = 16;
static_assert(kFrameRing > kMaxRollback + 1);
constexpr int kDumpRing = 128;
// A guess goes no further back than this for the slot's last known input.
constexpr int kGuessLookBack = 64;

struct InputCell {
  int64_t frame = -1;  // the game frame this cell holds; -1 = none
  SlotInput input{0, false};
};

// One run of one frame: the inputs it used and what it did beyond the tables.
struct FrameRecord {
  SlotInput used[kPlayers];
  std::vector<BattleEffect> effects;
  int updates;  // 0 on a countdown frame, else 1 or 2
  bool counting;
};

struct DumpCell {
  int32_t battle_frame = -1;
  BattleSnapshot state;
};

InputCell inputs[kInputRing][kPlayers];
FrameRecord records[kFrameRing];
// before[i % kFrameRing]: the tables before battle frame i (after frame i - 1).
BattleSnapshot before[kFrameRing];
// The tables between the two updates of double-speed frame i.
BattleSnapshot between[kFrameRing];
DumpCell dumps[kDumpRing];

struct Engine {
  bool active = false;
  bool over = false;
  int64_t first_frame = 0;
  int64_t end_frame = -1;
  int64_t run = 0;      // battle frames run: the tables stand before frame `run`
  int64_t settled = 0;  // frames whose run is sure and whose effects are played
  int64_t recording = 0;
  ChecksumSink checksum_sink = nullptr;
  void* checksum_user = nullptr;
  RollbackStats stats{};
};
Engine engine;

InputCell& CellOf(int64_t frame, int slot) { return inputs[frame % kInputRing][slot]; }

bool Known(int64_t frame, int slot) { return CellOf(frame, slot).frame == frame; }

bool AllKnown(int64_t frame) {
  for (int s = 0; s < kPlayers; ++s) {
    if (!Known(frame, s)) return false;
  }
  return true;
}

// The real input when known, else the latest one known before it.
SlotInput InputFor(int64_t frame, int slot) {
  for (int64_t f = frame; f >= 0 && f > frame - kGuessLookBack; --f) {
    if (Known(f, slot)) return CellOf(f, slot).input;
  }
  return SlotInput{0, false};
}

void RecordEffect(BattleEffect effect, void*) { records[engine.recording % kFrameRing].effects.push_back(effect); }

void AfterUpdate(void*) {
  FrameRecord& r = records[engine.recording % kFrameRing];
  r.updates += 1;
  if (r.updates == 1 && game_options.double_speed == 1 && battle_over == 0) {
    SaveBattle(between[engine.recording % kFrameRing]);
  }
}

// The hold counters of frame i, counted on from those before it.
void SetPadHold(const FrameRecord& r, const BattleSnapshot& prior) {
  for (int p = 0; p < kPadCount; ++p) {
    for (int s = 0; s < kPadSlots; ++s) {
      pad_hold[p][s] = (r.used[p].pad & kPadSlotBit[s]) ? HeldLonger(prior.pad_hold[p][s]) : 0;
    }
  }
}

// Runs battle frame i from the tables as they stand (those before it).
void RunFrame(int64_t i) {
  FrameRecord& r = records[i % kFrameRing];
  for (int s = 0; s < kPlayers; ++s) r.used[s] = InputFor(engine.first_frame + i, s);
  SetPadHold(r, before[i % kFrameRing]);
  // A machine that left takes its player out from this frame on.
  for (int s = 0; s < kPlayers; ++s) {
    if (r.used[s].gone) players[s].lives = 0;
  }
  r.effects.clear();
  r.updates = 0;
  engine.recording = i;
  r.counting = AdvanceBattleFrame(AfterUpdate, nullptr);
  SaveBattle(before[(i + 1) % kFrameRing]);
  engine.run = i + 1;
}

bool RunMatchesInputs(int64_t i) {
  const FrameRecord& r = records[i % kFrameRing];
  for (int s = 0; s < kPlayers; ++s) {
    const int64_t frame = engine.first_frame + i;
    if (Known(frame, s) && !(CellOf(frame, s).input == r.used[s])) return false;
  }
  return true;
}

// Puts the tables back before the first frame run on a wrong guess and runs
// the frames since again, stopping at an end of the battle.
void TakeBackWrongGuesses() {
  int64_t wrong = engine.settled;
  while (wrong < engine.run && RunMatchesInputs(wrong)) ++wrong;
  if (wrong == engine.run) return;
  const int64_t target = engine.run;
  RestoreBattle(before[wrong % kFrameRing]);
  for (int64_t i = wrong; i < target && battle_over == 0; ++i) RunFrame(i);
  const int64_t depth = engine.run - wrong;
  for (int64_t i = wrong; i < engine.run; ++i) engine.stats.rerun_updates += records[i % kFrameRing].updates;
  engine.stats.rollbacks += depth;
  engine.stats.takebacks += 1;
  if (depth > engine.stats.max_depth) engine.stats.max_depth = static_cast<int>(depth);
}

void SettleUpdate(const BattleSnapshot& after) {
  DumpCell& d = dumps[after.battle_frame % kDumpRing];
  d.battle_frame = after.battle_frame;
  d.state = after;
  engine.stats.confirmed_update = after.battle_frame;
  if (engine.checksum_sink) engine.checksum_sink(after.battle_frame, BattleChecksum(after), engine.checksum_user);
}

// Frames whose every input is known were run on those inputs (wrong guesses
// are taken back first): their effects and checksums are final.
void SettleKnownFrames() {
  while (!engine.over && engine.settled < engine.run && AllKnown(engine.first_frame + engine.settled)) {
    const int64_t i = engine.settled;
    const FrameRecord& r = records[i % kFrameRing];
    if (r.updates == 2) SettleUpdate(between[i % kFrameRing]);
    if (r.updates >= 1) SettleUpdate(before[(i + 1) % kFrameRing]);
    for (const BattleEffect& e : r.effects) {
      PerformBattleEffect(e);
      if (e.kind == BattleEffectKind::End) {
        engine.over = true;
        engine.end_frame = engine.first_frame + i;
      }
    }
    engine.settled = i + 1;
  }
}

int64_t KnownFrontier() {
  int64_t f = engine.settled;
  while (f < engine.settled + kInputRing && AllKnown(engine.first_frame + f)) ++f;
  return f;
}

// The keyboard players' battle keys belong to this machine only; online, a
// keyboard player plays through its slot's pad word.
struct BattleKeysUp {
  BattleKeysUp() {
    for (int p = 0; p < kPlayers; ++p) {
      if (!HasBattleKeys(p)) continue;
      const BattleKeys& k = kBattleKeys[p];
      const int keys[] = {k.up, k.left, k.down, k.right, k.bomb, k.mark, k.wave};
      for (int key : keys) {
        saved[n] = {key, key_hold[key]};
        key_hold[key] = 0;
        ++n;
      }
    }
  }
  ~BattleKeysUp() {
    for (int i = n - 1; i >= 0; --i) key_hold[saved[i].key] = saved[i].hold;
  }
  struct Saved {
    int key;
    int32_t hold;
  } saved[kPlayers * 7];
  int n = 0;
};

}  // namespace

void RollbackBegin(int64_t first_frame) {
  engine.active = true;
  engine.over = false;
  engine.first_frame = first_frame;
  engine.end_frame = -1;
  engine.run = 0;
  engine.settled = 0;
  for (DumpCell& d : dumps) d.battle_frame = -1;
  // The end of the battle before lasts in the tables until this battle's
  // first frame resets the match; from here on it would read as this one's.
  battle_over = 0;
  SaveBattle(before[0]);
  SetBattleEffectSink(RecordEffect, nullptr);
}

bool RollbackConfirm(int slot, int64_t frame, SlotInput input) {
  if (slot < 0 || slot >= kPlayers || frame < 0) return false;
  if (engine.active) {
    const int64_t settled = engine.first_frame + engine.settled;
    if (frame < settled || frame >= settled + kInputRing) return false;
  }
  CellOf(frame, slot) = InputCell{frame, input};
  return true;
}

bool RollbackFrame() {
  if (!engine.active || engine.over) return false;
  bool ran = false;
  {
    // Whatever read this machine's pads since, the tables stand as the
    // last frame run left them.
    std::memcpy(pad_hold, before[engine.run % kFrameRing].pad_hold, sizeof pad_hold);
    BattleKeysUp keys_up;
    TakeBackWrongGuesses();
    SettleKnownFrames();
    if (!engine.over && battle_over == 0 && engine.run < KnownFrontier() + kMaxRollback) {
      RunFrame(engine.run);
      engine.stats.frames += 1;
      ran = true;
      SettleKnownFrames();
    }
  }
  const bool counting = engine.run == 0 || records[(engine.run - 1) % kFrameRing].counting;
  DrawBattleFrame(counting);
  if (engine.over) {
    CaptureLastFrame();
    RollbackStop();
  } else if (!ran) {
    engine.stats.waited_frames += 1;
  }
  return ran;
}

bool RollbackBattleOver() { return engine.over; }

int64_t RollbackEndFrame() { return engine.end_frame; }

void RollbackStop() {
  engine.active = false;
  SetBattleEffectSink(nullptr, nullptr);
}

void SetChecksumSink(ChecksumSink sink, void* user) {
  engine.checksum_sink = sink;
  engine.checksum_user = user;
}

std::string ConfirmedStateDump(int32_t battle_frame) {
  if (battle_frame < 0) return {};
  const DumpCell& d = dumps[battle_frame % kDumpRing];
  if (d.battle_frame != battle_frame) return {};
  return DumpBattle(d.state);
}

RollbackStats GetRollbackStats() { return engine.stats; }

void ResetRollbackState() {
  RollbackStop();
  engine = Engine{};
  for (auto& row : inputs) {
    for (InputCell& c : row) c = InputCell{};
  }
  for (DumpCell& d : dumps) d.battle_frame = -1;
}
