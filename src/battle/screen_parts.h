// The pieces the battle screen is drawn from. The figures here are the rules
// a player reads off the screen (how full a bar is, how far a panel has
// dropped, which bomb picture shows), kept apart so they can be checked
// without drawing.
#pragma once

#include <cstdint>

// Length in px of an energy bar's light green fill: 5 px even when empty,
// the whole 95 px bar at full energy.
int EnergyFillLength(int32_t energy);

// How far a panel of this age has dropped below its place, in px.
int PanelDrop(int32_t age);

// 1, 2 or 3: which bomb picture a live bomb with this fuse shows.
int BombPictureNumber(int32_t fuse, int8_t bomb_countdown);

// Handle of frame `frame` of character sheet `sheet`; -1 when either lies
// outside the table, so a broken slot is simply not drawn.
int SheetFrame(int sheet, int frame);

// Spin angle of bombs and point marks: one step of pi/16 every 3 updates.
double SpinAngle();

// The steps of DrawBattleScreen that are not the board or the players.
void DrawBackdrop();
void DrawEnergyBars();
void DrawLivesIcons();
void DrawBombs();
void DrawWaves();
void DrawPointMarks();
void DrawRemainingTime();
