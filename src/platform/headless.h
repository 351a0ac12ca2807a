// What the replay runner and the tests reach into while the platform runs
// headless: the virtual clock, scripted input and the rendered picture.
// None of this is used by the game itself.
#pragma once

#include <cstdint>
#include <string>

// Virtual time: every PresentFrame is one tick (the first present is tick 1);
// SleepMs(ms) lets ceil(ms * 60 / 1000) ticks pass without a present.
int64_t CurrentTick();

// Called right after every present, with the tick it was presented at.
using PresentListener = void (*)(int64_t tick, void* user);
void SetPresentListener(PresentListener listener, void* user);

// After this, PresentFrame returns nonzero without presenting, so the frame
// loop ends through its own exit path (a wipe in progress ignores it).
void RequestStop();

// Scripted input. Keys by DirectInput scan code. Pads 1..4; an input is
// 0..9 for button k, or one of the direction codes below.
enum PadInput : int { PadUp = 100, PadDown = 101, PadLeft = 102, PadRight = 103 };
void SetVirtualKey(int scan_code, bool down);
void SetVirtualPadCount(int connected);            // pads 1..n connected, the rest not
void SetVirtualPadInput(int pad, int input, bool down);

// The back buffer as 640 x 480 pixels 0x00RRGGBB, row by row.
bool ReadBackBuffer(uint32_t* pixels);
bool ReadImagePixels(int image, uint32_t* pixels, int w, int h);
bool SaveBackBufferPng(const std::string& path);
