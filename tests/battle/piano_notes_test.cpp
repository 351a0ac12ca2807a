// The note of a burst depends on which notes still ring, so these tests run
// headless, where a sound rings for its length on the virtual clock.
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/sound_calls.h"
#include "battle/battle_state.h"
#include "battle_fixture.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"

namespace {

class PianoNotes : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetForBattle();
    // Half a second of sound: each note rings for 30 ticks.
    const std::string path = dir_.Path("note.wav");
    ASSERT_TRUE(WriteWav(path, 44100, std::vector<int16_t>(22050, 1000)));
    for (int& note : sounds.piano) {
      note = LoadSoundFile(path.c_str(), 3, -1);
      ASSERT_NE(note, -1);
    }
    SetSoundObserver(&PianoNotes::Record, this);
  }
  void TearDown() override {
    SetSoundObserver(nullptr, nullptr);
    HeadlessTest::TearDown();
  }

  static std::string Note(SoundId id) { return SoundIdName(id); }

  TempDir dir_;
  std::vector<std::string> played;

 private:
  static void Record(SoundId id, SoundCall call, void* user) {
    if (call == SoundCall::Played) static_cast<PianoNotes*>(user)->played.push_back(SoundIdName(id));
  }
};

TEST_F(PianoNotes, BurstsClimbTheScaleWhileEarlierNotesRingAndTheNinthIsSilent) {
  for (int burst = 0; burst < 9; ++burst) SpawnBurst(burst % 8, burst / 8, 0);
  const std::vector<std::string> scale = {"piano0", "piano1", "piano2", "piano3",
                                          "piano4", "piano5", "piano6", "piano7"};
  EXPECT_EQ(played, scale);
}

TEST_F(PianoNotes, ScaleStartsAgainAtDoOnceDoHasEnded) {
  SpawnBurst(0, 0, 0);  // do, ringing until tick 30
  SleepMs(334);         // 21 ticks
  SpawnBurst(1, 0, 0);  // re, ringing until tick 51
  SleepMs(250);         // 15 ticks: do has ended, re still rings
  SpawnBurst(2, 0, 0);
  EXPECT_EQ(played, (std::vector<std::string>{"piano0", "piano1", "piano0"}));
}

TEST_F(PianoNotes, BombsInARowBurstOneAfterAnotherUpTheScale) {
  players[0].kind = players[1].kind = Human;
  ResetMatch();
  bombs[0] = Bomb{1, 3, 1, 0};
  bombs[1] = Bomb{2, 3, 170, 1};
  bombs[2] = Bomb{3, 3, 170, 0};
  for (int update = 0; update < 12; ++update) StepBattle();
  EXPECT_EQ(played, (std::vector<std::string>{"piano0", "piano1", "piano2"}));
}

}  // namespace
