/*
 * Tests the entry scene, where slots are joined by pads or keyboard keys, set to COM strengths by
 * their own keys, removed, and started into a battle. Most runs begin with a setup that sets the
 * scene to Entry, and they read the state a pass left behind through AfterPass. The last test
 * loads solid-coloured character sheets so that one pixel per slot tells which sheet and walk
 * frame was drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "menu_run.h"
#include "shell/shell_state.h"

namespace {

void StartInEntry() { scene = Entry; }

// Builds a run that starts in the entry scene and asks for no pixels, so its frames carry none.
MenuRun EntryRun(const std::string& script, int64_t ticks) {
  MenuRun run;
  run.script = script;
  run.ticks = ticks;
  run.setup = StartInEntry;
  return run;
}

// Q belongs to slot 0. Each press moves it from COM level 0 to level 1, then level 2, then absent,
// and then back to COM level 0.
TEST(Entry, ComKeyStepsThroughTheStrengthsAndOut) {
  struct Step {
    int64_t pass;
    int32_t kind, level;
  };
  const Step steps[] = {
      {3, Com, 0}, {5, Com, 1}, {7, Com, 2}, {9, Absent, 0}, {11, Com, 0},
  };
  // Thirteen ticks, so that the frame after the last pass at 11 is recorded.
  const auto frames = RunMenus(EntryRun("3 tap Q\n5 tap Q\n7 tap Q\n9 tap Q\n11 tap Q\n", 13));
  for (const Step& s : steps) {
    EXPECT_EQ(AfterPass(frames, s.pass).kind[0], s.kind) << "press at " << s.pass;
    EXPECT_EQ(AfterPass(frames, s.pass).level[0], s.level) << "press at " << s.pass;
  }
  EXPECT_EQ(Effects(frames).size(), 0u) << "the COM keys make no sound";
}

// Two W presses set slot 1 to COM level 1. The pad press turns the slot human but keeps level 1,
// and the next W brings the COM back at that level.
TEST(Entry, PadTakesOverAComThatLaterComesBackAtItsLevel) {
  const auto frames = RunMenus(EntryRun("3 tap W\n5 tap W\n7 tap p2.b1\n9 tap W\n", 11));
  EXPECT_EQ(AfterPass(frames, 7).kind[1], Human);
  EXPECT_EQ(AfterPass(frames, 7).level[1], 1);
  EXPECT_EQ(AfterPass(frames, 9).kind[1], Com);
  EXPECT_EQ(AfterPass(frames, 9).level[1], 1);
}

// In the first case p1 joins at 3, and p2 joins at 5 in the same frame as p1's decide. The count
// read at 5 is still 1, so only the decide at 7 starts the battle.
TEST(Entry, StartNeedsTwoParticipantsCountedBeforeThisFramesInput) {
  struct Case {
    std::string script;
    int64_t start_pass;
  };
  const Case cases[] = {
      // Player 2 joins in the frame of player 1's decide: the count is still 1.
      {"3 tap p1.b1\n5 tap p2.b1 p1.b1\n7 tap p1.b1", 7},
      {"3 tap p1.b1\n5 tap W\n7 tap p1.b1", 7},
      // Decide on a COM slot takes it over instead of starting.
      {"3 tap Q W\n5 tap p1.b1\n7 tap p1.b1", 7},
      // Player 3 joins and starts from the keyboard.
      {"3 tap Q\n5 tap A\n7 tap A", 7},
  };
  for (const Case& c : cases) {
    const auto frames = RunMenus(EntryRun(c.script, c.start_pass + 1));
    // Still in the entry after the pass two ticks earlier, so the start happens at exactly the
    // expected pass.
    EXPECT_EQ(AfterPass(frames, c.start_pass - 2).scene, Entry) << c.script;
    const MenuFrame& started = AfterPass(frames, c.start_pass);
    EXPECT_EQ(started.scene, Battle) << c.script;
    EXPECT_EQ(started.battle_frame, 0) << c.script;
    // Only the start makes a sound; joining and taking over a COM slot make none.
    EXPECT_EQ(Effects(frames), std::vector<std::string>{"se_confirm"}) << c.script;
  }
}

// A and Period join slots 2 and 3 as humans, and S and Slash remove them again; Z and X change
// nothing.
TEST(Entry, KeyboardPlayersJoinAndLeaveAndZXDoNothing) {
  const auto frames = RunMenus(EntryRun("3 tap A Period Z X\n5 tap S\n7 tap Slash\n", 9));
  const MenuFrame& joined = AfterPass(frames, 3);
  EXPECT_EQ((std::vector<int32_t>(joined.kind, joined.kind + 4)), (std::vector<int32_t>{Absent, Absent, Human, Human}));
  EXPECT_EQ(AfterPass(frames, 5).kind[2], Absent);
  EXPECT_EQ(AfterPass(frames, 7).kind[3], Absent);
  EXPECT_EQ(frames.back().scene, Entry);
  EXPECT_TRUE(Effects(frames).empty());
}

TEST(Entry, CancelRemovesAParticipantThenReturnsToTheTitleFromTheRight) {
  const auto frames = RunMenus(EntryRun("3 tap p1.b1\n5 tap p1.b2\n7 tap p4.b2\n", 30));
  EXPECT_EQ(AfterPass(frames, 5).kind[0], Absent);
  EXPECT_EQ(AfterPass(frames, 5).scene, Entry);
  // Once the last participant is gone, p4's cancel leaves for the title. That wipe lasts 14
  // frames, not the 28 that the other transitions use.
  EXPECT_EQ(At(frames, 8).scene, Title);
  EXPECT_EQ(At(frames, 8).wipe_frames, 14);
  EXPECT_EQ(WipeFrames(frames), 14);
  EXPECT_EQ(Effects(frames), std::vector<std::string>{"se_cancel"});
}

TEST(Entry, BattleStartFromTheTitleReleasesTheTitleMusic) {
  // Title menu at 101, entry chosen at 103; its wipe presents ticks 104-131.
  MenuRun run;
  // The entry's first pass follows the 28-frame wipe, so the presses at 133, 135 and 137 all land
  // inside the entry scene.
  run.script = "101 tap Z\n103 tap Z\n133 tap p1.b1\n135 tap W\n137 tap p1.b1\n";
  run.ticks = 139;
  const auto frames = RunMenus(run);
  EXPECT_EQ(AfterPass(frames, 135).scene, Entry);
  EXPECT_EQ(AfterPass(frames, 135).music_state, 2) << "the title music plays on through the entry";
  const MenuFrame& started = AfterPass(frames, 137);
  EXPECT_EQ(started.scene, Battle);
  EXPECT_EQ(started.stopped, std::vector<std::string>{"title_music"});
  EXPECT_EQ(started.music_state, 0);
}

// Every frame of every character sheet a colour of its own: red tells the
// sheet, green the frame of the walk.
constexpr uint32_t SheetColour(int sheet, int frame) { return Rgb(30 + 30 * sheet, 40 + 60 * frame, 200); }

// Humans take sheets 0 and 1 in slot order, and COMs take sheets 4, 5 and 6, so a fourth COM has
// no sheet. Each figure is sampled at x 200 for a human or x 220 for a COM, at y 140 plus 50 per
// slot.
TEST(Entry, CharactersGoBySlotOrderAndWalkEverySixFrames) {
  struct Case {
    int32_t kinds[4];
    int sheets[4];  // -1 = no picture
  };
  const Case cases[] = {
      {{Com, Human, Absent, Human}, {4, 0, -1, 1}},
      {{Com, Com, Com, Com}, {4, 5, 6, -1}},  // no sheet for a fourth COM
  };
  for (const Case& c : cases) {
    MenuRun run;
    run.ticks = 26;
    run.setup = [c] {
      // Every sheet and walk frame is filled with its own solid colour, so one sampled pixel
      // identifies both.
      for (int sheet = 0; sheet < 7; ++sheet) {
        for (int frame = 0; frame < 4; ++frame) {
          const uint32_t colour = SheetColour(sheet, frame);
          // The packed colour is split back into red, green and blue for SolidImage.
          images.char_frames[sheet][frame] = SolidImage(20, 28, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF);
        }
      }
      for (int p = 0; p < 4; ++p) players[p].kind = c.kinds[p];
      scene = Entry;
    };
    // entry_anim counts 1, 2, ... from the first pass; the walk steps at 6.
    const int64_t passes[] = {5, 6, 12, 18, 24};
    // Pixels are asked for one tick later because AfterPass reads the frame at pass plus one.
    for (int64_t pass : passes) run.pixel_ticks.push_back(pass + 1);
    const auto frames = RunMenus(run);
    for (int64_t pass : passes) {
      // The walk frame is (pass mod 24) divided by 6: pass 5 gives 0, 6 gives 1, 12 gives 2, 18
      // gives 3 and 24 gives 0 again.
      const int walk = static_cast<int>((pass % 24) / 6);
      for (int p = 0; p < 4; ++p) {
        if (c.kinds[p] == Absent) continue;
        const int x = c.kinds[p] == Human ? 200 : 220;
        const uint32_t expected = c.sheets[p] < 0 ? Rgb(0, 0, 0) : SheetColour(c.sheets[p], walk);
        EXPECT_EQ(PixelAt(AfterPass(frames, pass), x, 140 + 50 * p), expected) << "slot " << p << " pass " << pass;
      }
    }
  }
}

}  // namespace
