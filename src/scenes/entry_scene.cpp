#include "assets/assets.h"
#include "assets/language.h"
#include "assets/sound_calls.h"
#include "battle/battle_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/menu_input.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

// Players 1 and 2 have only their pads; players 3 and 4 may also sit at the
// keyboard. -1 = no key.
constexpr int kDecideKey[kPlayers] = {-1, -1, KeyA, KeyPeriod};
constexpr int kCancelKey[kPlayers] = {-1, -1, KeyS, KeySlash};
constexpr int kComKey[kPlayers] = {KeyQ, KeyW, KeyE, KeyR};

bool KeyOrPad(int p, int key, BindingSlot slot) {
  return PlayerPadPressed(p, slot) || (key >= 0 && KeyPressed(key));
}

void DrawCharacter(int x, int y, int p, int frame) {
  // A fourth COM has no sheet of its own and is shown without a picture.
  const int sheet = CharacterSheet(p);
  if (sheet < 0 || sheet >= 7) return;
  DrawImageCentered(x, y + 10, 1.4, 0, images.char_frames[sheet][frame], 1, 0);
}

void DrawComLevel(int y, int32_t level) {
  if (level == 0) {
    DrawTextF(260, y, RgbColor(150, 150, 220), "%s", Say("弱い", "Weak"));
  } else if (level == 1) {
    DrawTextF(260, y, RgbColor(220, 220, 220), "%s", Say("普通", "Normal"));
  } else {
    DrawTextF(260, y, RgbColor(220, 150, 150), "%s", Say("強い", "Strong"));
  }
}

void DrawRows() {
  const int frame = (entry_anim / 6) % 4;
  for (int p = 0; p < kPlayers; ++p) {
    const int y = 130 + 50 * p;
    const int n = p + 1;
    if (players[p].kind == Human) {
      DrawTextF(100, y, RgbColor(255, 255, 255), Say("%dP 参加", "%dP in"), n);
      DrawCharacter(200, y, p, frame);
    } else if (players[p].kind == Com) {
      DrawTextF(100, y, RgbColor(220, 150, 150), "%dP COM", n);
      DrawComLevel(y, com_intent[p].level);
      DrawCharacter(220, y, p, frame);
    } else {
      DrawTextF(100, y, RgbColor(100, 100, 100), Say("%dP 不参加", "%dP out"), n);
    }
  }
}

int CountParticipants() {
  int count = 0;
  for (const Player& player : players) {
    if (player.kind == Human || player.kind == Com) ++count;
  }
  return count;
}

void DrawMessages(int participants) {
  const Colour white = RgbColor(255, 255, 255);
  if (participants >= 2) {
    DrawTextF(30, 420, white, "%s", Say("必要人数を満たしています", "Enough players! A player who is in starts"));
    DrawTextF(30, 440, white, "%s",
              Say("参加者の誰かは決定ボタンを押してください", "with pad B, or A (3P) or Period (4P) on the keys"));
  } else {
    DrawTextF(30, 420, white, "%s", Say("２人以上のプレイヤーが必要です", "Two or more players needed: A or Period"));
    DrawTextF(30, 440, white, "%s", Say("Q,W,E,RキーでＣＯＭが参加！", "joins you as 3P or 4P, Q W E R add COMs!"));
  }
}

// A COM key adds a weak COM (or turns a human into a COM at the level the
// slot last had), steps its strength up, and past strong removes it.
void CycleCom(int p) {
  Player& player = players[p];
  int32_t& level = com_intent[p].level;
  if (player.kind != Com) {
    player.kind = Com;
  } else if (level < 2) {
    ++level;
  } else {
    player.kind = Absent;
    level = 0;
  }
}

void StartBattle() {
  PlayEffect(SoundId::se_confirm);
  scene = Battle;
  battle_frame = 0;
  countdown = 180;
  StopBackgroundMusic();
  CaptureScreen(images.shot_entry);
}

// The only wipe of the menus that comes from the right.
void ReturnToTitle() {
  PlayEffect(SoundId::se_cancel);
  scene = Title;
  CaptureScreen(images.shot_entry);
  ScreenWipe(6, title_capture, 1);
}

void Decide(int p, int participants) {
  if (players[p].kind == Human) {
    if (participants >= 2) StartBattle();
  } else {
    players[p].kind = Human;
  }
}

void Cancel(int p) {
  if (players[p].kind == Absent) {
    ReturnToTitle();
  } else {
    players[p].kind = Absent;
  }
}

}  // namespace

// Draws first and reads input afterwards, so a change shows from the next
// frame on; a start needs two participants counted before this frame's input.
void EntryScene() {
  entry_anim = (entry_anim + 1) % 24;
  DrawMenuBackdrop(150);
  DrawRows();
  const int participants = CountParticipants();
  DrawMessages(participants);
  DrawImageCentered(320, 90, 1.0, 0, images.entry_title, 1, 0);
  for (int p = 0; p < kPlayers; ++p) {
    if (KeyPressed(kComKey[p])) CycleCom(p);
  }
  for (int p = 0; p < kPlayers; ++p) {
    if (KeyOrPad(p, kDecideKey[p], &KeyBinding::bomb)) Decide(p, participants);
    if (KeyOrPad(p, kCancelKey[p], &KeyBinding::mark)) Cancel(p);
  }
}
