// The rollback engine of online battles. Every machine runs the battle from
// the same inputs; a remote player's input reaches us late, so the battle
// runs on with a guess (that player's last known input) and, when the real
// input turns out different, puts the tables back to the update before and
// runs the updates since again. Everything heard or shown beyond the tables
// (sounds, the end of the battle, the capture) comes only from an update
// whose inputs are all known, once, in order.
//
// Game frames are the shared frame counter of the online game; the battle's
// first frame (the first of its countdown) is `first_frame`.
#pragma once

#include <cstdint>
#include <string>

// One machine's hands in one frame: its pad state word (0x1 down, 0x2 left,
// 0x4 right, 0x8 up, 0x10 << k for button k) and whether the machine has
// left the game. A slot of no machine is {0, false} every frame.
struct SlotInput {
  uint16_t pad;
  bool gone;
};
inline bool operator==(SlotInput a, SlotInput b) { return a.pad == b.pad && a.gone == b.gone; }

// How far the battle may run ahead of the last frame whose inputs are all
// known; further, it waits.
constexpr int kMaxRollback = 8;

// Takes over the battle from the tables as they stand: call it after the
// frame in which the scene became Battle and before the battle's first
// frame, while pad_hold still holds that frame's counters. Inputs confirmed
// before it for frames from `first_frame` on are kept.
void RollbackBegin(int64_t first_frame);
// A machine's real input for one slot and frame (the local one too, as soon
// as it is sampled). Every slot needs one for every frame. Returns false for
// an input not kept: of a frame already settled, of a slot outside 0..3, or
// more than 128 frames ahead of the settled ones (hand it over again later).
bool RollbackConfirm(int slot, int64_t frame, SlotInput input);
// One presented frame of the online battle, in place of the Battle scene's
// handler. Takes back and runs again what a late input proved wrong, runs
// the next frame on the known and guessed inputs and draws it; plays the
// effects of newly settled frames. Between frames the engine owns pad_hold:
// it sets the counters of every frame it runs from the slots' words. The
// keyboard's battle keys read as up while it runs. Returns false when it ran
// no new frame: more than kMaxRollback frames ahead of the known inputs, or
// the battle ended on a guess that is not yet sure; the current picture is
// drawn again and the caller's frame counter stays. A call may settle the
// end without running a new frame: ask RollbackBattleOver after each call.
bool RollbackFrame();
// True from the settled update that ended the battle on: the scene is then
// Result, the end's effects were played, the last frame captured, and the
// tables (pad_hold too) stand as that update left them.
bool RollbackBattleOver();
// The game frame of that update (-1 while the battle goes on); the lockstep
// menus go on from the frame after it.
int64_t RollbackEndFrame();
// Leaves the battle where it stands (the online game is over for this
// machine): nothing more is deferred or played.
void RollbackStop();

// Told of every settled update once, in order: battle_frame after the update
// and the checksum of every battle table and the random generator's state.
using ChecksumSink = void (*)(int32_t battle_frame, uint64_t checksum, void* user);
void SetChecksumSink(ChecksumSink sink, void* user);
// The settled state after update `battle_frame` as text (the last 128 kept),
// for the report of two machines that disagree.
std::string ConfirmedStateDump(int32_t battle_frame);

// confirmed_update: battle_frame after the last settled update; rollbacks:
// frames run again since the run began; waited_frames: calls that ran no new
// frame; max_depth: most frames run again at once; takebacks: times the
// tables were put back (rollbacks / takebacks is the mean depth); frames:
// new frames run (waited_frames / (frames + waited_frames) is the share of
// frames that waited); rerun_updates: battle updates run again (a countdown
// frame has none, a double-speed frame two), the figure the trace shows.
struct RollbackStats {
  int32_t confirmed_update;
  int64_t rollbacks;
  int64_t waited_frames;
  int max_depth;
  int64_t takebacks;
  int64_t frames;
  int64_t rerun_updates;
};
RollbackStats GetRollbackStats();

// Program-start values: no battle, no inputs, figures at zero.
void ResetRollbackState();
