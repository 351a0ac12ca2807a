/*
 * Defines the menu scenes' state with its starting values. ResetSceneState puts each one back to
 * those same values, so the two lists must change together.
 */
#include "scenes/scene_state.h"

int32_t title_timer = 0;
bool title_menu_open = false;
int32_t title_cursor = 0;
int title_capture = -1;
KeptBackdrop kept_backdrop;
int32_t entry_anim = 0;
int32_t option_cursor = 0;
int32_t config_player = 4;
int32_t config_slot = 0;
bool controls_card_shown = false;
int32_t controls_card_scene = 0;

void ResetSceneState() {
  title_timer = 0;
  title_menu_open = false;
  title_cursor = 0;
  title_capture = -1;
  kept_backdrop = KeptBackdrop{};
  entry_anim = 0;
  option_cursor = 0;
  config_player = 4;
  config_slot = 0;
  controls_card_shown = false;
  controls_card_scene = 0;
}
