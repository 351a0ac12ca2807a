// The keys that work beside every screen's own: F1 the controls card, M the
// sound, F11 and Alt+Enter full screen, P and a pad's Start the pause of a
// battle. None of them is read by a scene, so a game played without them
// runs exactly as before.
#pragma once

#include <cstdint>

// Reads this frame's presses of the keys above and acts on them.
void ApplyHotkeys();

// Whether P or Start may pause or resume now: a battle past its countdown.
// The one place that decides it, so a game that must not halt (one played
// with others online) can keep it off here.
bool PauseAllowed();

// A paused battle: the frame loop draws it as it stands, under the pause
// card, instead of running the battle's handler.
bool BattleHeld();
void DrawHeldBattle();

// Laid over the frame once the scene has drawn it: the controls card, or on
// the English screens the note that F1 shows it. Nothing is laid over a
// frame whose scene has just changed; a change of scene hides the card.
void DrawOverlays(int32_t scene_before);

// Leaving the battle (Escape) ends its pause.
void EndPauseOffBattle();
