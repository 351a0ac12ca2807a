// The menu scenes' own state: cursors, timers and captures that last for the
// whole run (no scene is reset by entering it).
#pragma once

#include <cstdint>

struct MenuItem {
  int32_t x, y;
  char text[128];  // UTF-8
};

extern int32_t title_timer;     // frames spent in the title, never reset
extern bool title_menu_open;    // false: intro and blinking picture
extern int32_t title_cursor;    // 0..3
extern int title_capture;       // the title's frame when it was last left
// The menu backdrop as last drawn, kept whole (see DrawMenuBackdrop); like
// the capture above, it belongs to the platform session it was made in.
struct KeptBackdrop {
  int brightness = -1;  // -1: not composed yet
  int image = -1;
  int losses = 0;  // OffscreenLosses() when it was composed
};
extern KeptBackdrop kept_backdrop;
extern int32_t entry_anim;      // 0..23, character animation clock
extern int32_t option_cursor;   // 0..3
extern int32_t config_player;   // 0..3 whose column is open, 4 = none
extern int32_t config_slot;     // 0 bomb, 1 mark, 2 wave: filled by the next press
extern bool controls_card_shown;      // F1's card over the screen
extern int32_t controls_card_scene;   // the scene it was opened in: it hides on a change

void TitleScene();
void EntryScene();
void OptionScene();
void ConfigScene();
void ResultScene();

// Backdrop, logo and title illustration at a brightness (255 full); the
// brightness is full again afterwards.
void DrawMenuBackdrop(int brightness);
// Copies what has been drawn so far this frame into the image in `slot`.
void CaptureScreen(int& slot);

void ResetSceneState();
