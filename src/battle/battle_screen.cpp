// One complete battle frame, drawn from the battle tables without changing
// them. The countdown digit and the end-of-battle capture are laid over or
// taken from this frame by the battle flow.
#include "assets/assets.h"
#include "battle/battle_state.h"
#include "battle/screen_parts.h"
#include "platform/platform.h"

namespace {

constexpr int kSheets = 7;
constexpr int kFramesPerSheet = 16;
// The game's own value of pi: angles of bombs, marks and waves follow it.
constexpr double kPi = 3.1415926;

Colour White() { return RgbColor(255, 255, 255); }

int BombPicture(int32_t fuse) {
  switch (BombPictureNumber(fuse, game_options.bomb_countdown)) {
    case 2: return images.bomb2;
    case 3: return images.bomb3;
    default: return images.bomb1;
  }
}

void DrawBombLabel(int cx, int cy, int32_t fuse) {
  if (game_options.bomb_countdown == 1) {
    DrawTextF(cx - 8, cy - 9, White(), "%d", fuse / 60 + 1);
  } else {
    DrawTextF(cx - 6, cy - 10, White(), "?");
  }
}

void DrawBomb(const Bomb& bomb) {
  const int cx = CellCentreX(bomb.col);
  const int cy = CellCentreY(bomb.row);
  const int picture = BombPicture(bomb.fuse);
  const double angle = SpinAngle();
  // Two half-transparent copies turning against each other make the bomb
  // look as if it throbs while the fuse burns.
  SetBlending(1, 160);
  DrawImagePivoted(cx, cy, 15, 20, 1.1, angle, picture, 1, 0);
  DrawImagePivoted(cx, cy, 15, 20, 1.1, -angle, picture, 1, 0);
  SetBlending(0, 0);
  DrawBombLabel(cx, cy, bomb.fuse);
}

void DrawWave(const Wave& wave) {
  const double angle = wave.dir * kPi * 0.5;
  const int picture = images.wave_frames[wave.owner];
  if (wave.launched == 0) {
    DrawImageCentered(wave.x, wave.y, 1.0, angle, picture, 1, 0);
    return;
  }
  // A fired wave is drawn larger and glows, so players can tell it from the
  // bursts of bombs, which they can turn aside.
  DrawImageCentered(wave.x, wave.y, 1.2, angle, picture, 1, 0);
  SetBlending(2, 70);
  DrawImageCentered(wave.x, wave.y, 1.15, 0, images.orb_image, 1, 0);
}

}  // namespace

int CharacterSheet(int p) {
  if (p < 0 || p >= kPlayers) return -1;
  const int32_t kind = players[p].kind;
  if (kind != Human && kind != Com) return -1;
  int before = 0;
  for (int q = 0; q < p; ++q) {
    if (players[q].kind == kind) ++before;
  }
  return kind == Human ? before : 4 + before;
}

int SheetFrame(int sheet, int frame) {
  if (sheet < 0 || sheet >= kSheets || frame < 0 || frame >= kFramesPerSheet) return -1;
  return images.char_frames[sheet][frame];
}

double SpinAngle() { return (battle_frame / 3) * kPi * 0.0625; }

int BombPictureNumber(int32_t fuse, int8_t bomb_countdown) {
  if (bomb_countdown != 1) return 1;
  const int number = 3 - fuse / 60;
  // A fresh bomb of fuse 180 never reaches the screen; should it, it shows
  // the first picture rather than none.
  return number < 1 ? 1 : number;
}

void DrawBackdrop() {
  SetBrightness(190, 190, 190);
  DrawImageCentered(320, 240, 1.0, 0, images.backdrop_image, 1, 0);
  SetBrightness(255, 255, 255);
}

void DrawBombs() {
  for (const Bomb& bomb : bombs) {
    if (bomb.fuse > 0) DrawBomb(bomb);
  }
}

void DrawWaves() {
  for (const Wave& wave : waves) {
    SetBlending(1, 160);
    if (wave.owner >= 0 && wave.owner < kFreeOwner) DrawWave(wave);
  }
  SetBlending(0, 0);
}

void DrawPointMarks() {
  const double angle = SpinAngle();
  for (const PointMark& mark : marks) {
    if (mark.owner < 0 || mark.owner >= kFreeOwner) continue;
    DrawImageCentered(CellCentreX(mark.col), CellCentreY(mark.row), 0.25, angle, images.mark_image, 1, 0);
  }
}

// Every step leaves blending off and brightness full behind it, so the
// frame ends in the state the countdown digit and the capture expect.
void DrawBattleScreen() {
  DrawBackdrop();
  DrawEnergyBars();
  DrawLivesIcons();
  DrawBoard();
  DrawBombs();
  DrawWaves();
  DrawStandingPlayers();
  DrawPointMarks();
  DrawRemainingTime();
}
