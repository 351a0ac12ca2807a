// The image and sound tables: every picture, sheet and sound of the game by
// name, loaded once at start-up. A handle of -1 draws or plays nothing.
#pragma once

#include <cstdint>

struct ImageTable {
  int backdrop_image;
  int logo_image;
  int option_title;
  int config_title;
  int press_button_image;
  int entry_title;
  int network_image;
  int white_image;
  int dialog_image;
  int lose_image;
  int block_image;
  int title_art;
  int count_digit[3];  // the digits 1, 2, 3
  int bomb1, bomb2, bomb3;
  int wave_frames[4];  // one per player colour
  int mark_image;
  int orb_image;
  int confetti_frames[36];
  int char_frames[7][16];  // sheets 0-3 humans, 4-6 COM players
  int panel_image[4];
  // Pictures the title wipes into; replaced by live captures when their
  // scenes are left.
  int shot_entry, shot_config, shot_option;
};

struct SoundTable {
  int se_fall;
  int se_cancel;
  int se_select;
  int se_enter;
  int se_damage;
  int se_confirm;
  int se_finish;
  int se_winner;
  int se_explosion;
  int piano[8];  // do, re, mi, fa, so, la, si, high do
  int se_signal;
};

extern ImageTable images;
extern SoundTable sounds;
extern int32_t title_loop_ms;  // loop start of the title music

void LoadAssets();
// Program-start values: every handle -1, title_loop_ms 0 (set by LoadAssets),
// the language Japanese.
void ResetAssetTables();
