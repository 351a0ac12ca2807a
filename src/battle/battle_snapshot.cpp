/*
 * Copies the battle's whole state into a BattleSnapshot and back, folds a snapshot into one 64-bit
 * checksum, and writes a snapshot out as text. SaveBattle and RestoreBattle move the same fields,
 * including the pad hold counters and the random generator's state, so a restore puts the battle
 * back exactly where it was saved. The checksum and the dump walk the fields one by one rather
 * than the raw bytes, so padding inside the structs never changes either of them.
 */
#include "battle/battle_snapshot.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "shell/shell_state.h"

namespace {

// A field added to a table must be added to the checksum and the dump below
// too; these sizes fail to compile until the one who adds it looks here.
static_assert(sizeof(Player) == 48);
static_assert(sizeof(Bomb) == 16);
static_assert(sizeof(Wave) == 20);
static_assert(sizeof(PointMark) == 12);
static_assert(sizeof(ComIntent) == 16);
static_assert(sizeof(GameOptions) == 12);

// Starts from the FNV-1a 64-bit offset basis and multiplies by the FNV prime after each xor, then
// folds the high bits down by 29 so that each value added also stirs the low bits.
class Hash {
 public:
  void Add(uint64_t v) {
    h_ = (h_ ^ v) * 0x100000001B3ull;
    h_ ^= h_ >> 29;
  }
  void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
  // Goes through uint32_t so a negative value adds only its 32 bits: -1 adds 0xFFFFFFFF, not 64
  // set bits.
  void Add(int32_t v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
  // Widening to int32_t first makes an int8_t and an int32_t of the same value add the same word.
  void Add(int8_t v) { Add(static_cast<int32_t>(v)); }
  // Hashes the exact bit pattern, so 0.0 and -0.0 give different checksums.
  void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

void HashPlayer(Hash& h, const Player& p) {
  h.Add(p.x);
  h.Add(p.y);
  h.Add(p.lives);
  h.Add(p.facing);
  h.Add(p.vx);
  h.Add(p.vy);
  h.Add(p.energy);
  h.Add(p.sinking);
  h.Add(p.kind);
}

template <typename T, size_t N>
void HashGrid(Hash& h, const T (&grid)[N][N]) {
  for (const auto& row : grid) {
    for (T v : row) h.Add(v);
  }
}

// A formatted piece longer than 255 characters is cut short by snprintf rather than written past
// the buffer.
void Appendf(std::string& out, const char* format, auto... args) {
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  out += line;
}

void DumpGrid(std::string& out, const char* name, const int32_t (&grid)[kBoardSize][kBoardSize]) {
  Appendf(out, "%s\n", name);
  for (const auto& row : grid) {
    for (int32_t v : row) Appendf(out, " %4d", v);
    out += '\n';
  }
}

}  // namespace

// These are raw byte copies, so each snapshot array must have the same type and size as the live
// table it mirrors.
void SaveBattle(BattleSnapshot& into) {
  std::memcpy(into.players, players, sizeof players);
  std::memcpy(into.panel_paint, panel_paint, sizeof panel_paint);
  std::memcpy(into.panel_age, panel_age, sizeof panel_age);
  std::memcpy(into.bombs, bombs, sizeof bombs);
  std::memcpy(into.waves, waves, sizeof waves);
  std::memcpy(into.marks, marks, sizeof marks);
  std::memcpy(into.com_intent, com_intent, sizeof com_intent);
  std::memcpy(into.danger, danger, sizeof danger);
  into.game_options = game_options;
  into.battle_frame = battle_frame;
  into.countdown = countdown;
  into.battle_over = battle_over;
  std::memcpy(into.pad_hold, pad_hold, sizeof pad_hold);
  // Saving the random state lets a restored battle draw the same random numbers again.
  into.random_state = RandomState();
}

void RestoreBattle(const BattleSnapshot& from) {
  std::memcpy(players, from.players, sizeof players);
  std::memcpy(panel_paint, from.panel_paint, sizeof panel_paint);
  std::memcpy(panel_age, from.panel_age, sizeof panel_age);
  std::memcpy(bombs, from.bombs, sizeof bombs);
  std::memcpy(waves, from.waves, sizeof waves);
  std::memcpy(marks, from.marks, sizeof marks);
  std::memcpy(com_intent, from.com_intent, sizeof com_intent);
  std::memcpy(danger, from.danger, sizeof danger);
  game_options = from.game_options;
  battle_frame = from.battle_frame;
  countdown = from.countdown;
  battle_over = from.battle_over;
  std::memcpy(pad_hold, from.pad_hold, sizeof pad_hold);
  SetRandomState(from.random_state);
}

// The order of the Adds is part of the value: reordering them, or adding a field, changes every
// checksum.
uint64_t BattleChecksum(const BattleSnapshot& s) {
  Hash h;
  for (const Player& p : s.players) HashPlayer(h, p);
  HashGrid(h, s.panel_paint);
  HashGrid(h, s.panel_age);
  for (const Bomb& b : s.bombs) {
    h.Add(b.col);
    h.Add(b.row);
    h.Add(b.fuse);
    h.Add(b.owner);
  }
  for (const Wave& w : s.waves) {
    h.Add(w.x);
    h.Add(w.y);
    h.Add(w.dir);
    h.Add(w.owner);
    h.Add(w.launched);
  }
  for (const PointMark& m : s.marks) {
    h.Add(m.col);
    h.Add(m.row);
    h.Add(m.owner);
  }
  for (const ComIntent& c : s.com_intent) {
    h.Add(c.move_x);
    h.Add(c.move_y);
    h.Add(c.want_bomb);
    h.Add(c.want_wave);
    h.Add(c.want_mark);
    h.Add(c.level);
  }
  HashGrid(h, s.danger);
  h.Add(s.game_options.lives);
  h.Add(s.game_options.time_limit);
  h.Add(s.game_options.double_speed);
  h.Add(s.game_options.bomb_countdown);
  h.Add(s.battle_frame);
  h.Add(s.countdown);
  h.Add(s.battle_over);
  for (const auto& row : s.pad_hold) {
    for (int32_t v : row) h.Add(v);
  }
  h.Add(static_cast<uint64_t>(s.random_state));
  return h.Value();
}

// Writes one line for the counters, one for the options, one per player, COM intent and pad, then
// each grid row by row, then every bomb, wave and mark slot, free slots included.
std::string DumpBattle(const BattleSnapshot& s) {
  std::string out;
  Appendf(out, "battle_frame %d countdown %d battle_over %d random %08x\n", s.battle_frame, s.countdown,
          s.battle_over, s.random_state);
  const GameOptions& o = s.game_options;
  Appendf(out, "options lives %d time_limit %d double_speed %d bomb_countdown %d\n", o.lives, o.time_limit,
          o.double_speed, o.bomb_countdown);
  for (int i = 0; i < kPlayers; ++i) {
    const Player& p = s.players[i];
    // %.17g prints each double with enough digits to read back its exact value.
    Appendf(out, "player %d x %d y %d lives %d facing %d vx %.17g vy %.17g energy %d sinking %d kind %d\n", i, p.x,
            p.y, p.lives, p.facing, p.vx, p.vy, p.energy, p.sinking, p.kind);
  }
  for (int i = 0; i < kPlayers; ++i) {
    const ComIntent& c = s.com_intent[i];
    Appendf(out, "com %d move %d %d bomb %d wave %d mark %d level %d\n", i, c.move_x, c.move_y, c.want_bomb,
            c.want_wave, c.want_mark, c.level);
  }
  for (int i = 0; i < kPadCount; ++i) {
    Appendf(out, "pad_hold %d", i);
    for (int32_t v : s.pad_hold[i]) Appendf(out, " %d", v);
    out += '\n';
  }
  DumpGrid(out, "panel_paint", s.panel_paint);
  DumpGrid(out, "panel_age", s.panel_age);
  DumpGrid(out, "danger", s.danger);
  for (int i = 0; i < kBombSlots; ++i) {
    const Bomb& b = s.bombs[i];
    Appendf(out, "bomb %d col %d row %d fuse %d owner %d\n", i, b.col, b.row, b.fuse, b.owner);
  }
  for (int i = 0; i < kWaveSlots; ++i) {
    const Wave& w = s.waves[i];
    Appendf(out, "wave %d x %d y %d dir %d owner %d launched %d\n", i, w.x, w.y, w.dir, w.owner, w.launched);
  }
  for (int i = 0; i < kMarkSlots; ++i) {
    const PointMark& m = s.marks[i];
    Appendf(out, "mark %d col %d row %d owner %d\n", i, m.col, m.row, m.owner);
  }
  return out;
}
