// The operations the game draws, plays, reads and waits through. Game code
// calls nothing of SDL directly: everything it shows, plays and reads passes
// through here. Handles are small integers; -1 and released handles make
// every operation a no-op.
#pragma once

#include <cstdint>

// How the platform runs. Chosen once, before PlatformInit.
//  Window   - the game: a real window, 60 Hz pacing, real input and sound.
//  Headless - replay runner and rendering tests: the software renderer draws
//             into a 640 x 480 picture in memory, time is virtual (a present
//             is one tick), input is scripted, sound calls are recorded.
//  Null     - logic tests and batch tools: no SDL video or audio at all;
//             draws and plays do nothing, IsSoundPlaying reports 0, SleepMs
//             returns at once.
enum class PlatformMode { Window, Headless, Null };

void SetPlatformMode(PlatformMode mode);
PlatformMode GetPlatformMode();

// ---- Set-up -----------------------------------------------------------
// Modal Yes/No question with no owner window. 1 = Yes, 0 = No, -1 = no box
// could be shown.
int AskYesNo(const char* caption, const char* text);
void UseWindowedMode(int windowed);
void SetLogFileOutput(int enabled);
int PlatformInit();                 // 0 = ok
int TargetBackBuffer(int target);   // -2 = the back buffer
int SetCaption(const char* text);
int AllowWindowResize(int allow, int keep_aspect);
void SelectFontFace(const char* face, int charset);
void SelectFontSize(int size);
void SelectFontThickness(int thickness);
void PlatformEnd();
// Why the last set-up call failed, for the message on standard error.
const char* PlatformErrorText();
// SIGINT and SIGTERM end the game through its normal end, with status 0.
// Called first thing in main.
void CatchEndSignals();
// Non-empty when the game ended because a device it needs went away.
const char* LostDeviceText();

// ---- Frame ------------------------------------------------------------
int PresentFrame();   // nonzero = failure
int PumpEvents();     // nonzero = the window was closed / quit requested
int ClearTarget(int colour);
// Switches between desktop full screen (1) and a resizable window (0) while
// the game runs; the picture stays letterboxed either way. Without a window
// the choice is only noted.
int SetFullScreen(int full);
int IsFullScreen();  // 1 = full screen

// ---- Input ------------------------------------------------------------
// 256 bytes, index = DirectInput scan code, nonzero = down.
int ReadKeyboardState(uint8_t* state);
int GetPadCount();
// Bit word of joypad n (1..4): 0x1 down, 0x2 left, 0x4 right, 0x8 up,
// 0x10 << k for button k (0..9); 0 for a pad that is not connected.
int ReadPadButtons(int pad);

// ---- Pictures ---------------------------------------------------------
int LoadImageFile(const char* path, int flags);
// Cuts `total` frames of w x h, `across` per row, row by row from the
// top-left, into frames[0..total-1]. Returns 0, or -1 with every frame -1.
int LoadImageSheet(const char* path, int total, int across, int down, int w, int h, int* frames, int flags);
// The same for a large sheet the first screens do not show: decoded on a
// worker thread, its frames' handles good at once. Frames get their textures
// a few between frames, or at their first use, which waits for the decode.
// A sheet that turns out unusable leaves its frames as freed pictures.
int LoadImageSheetLater(const char* path, int total, int across, int down, int w, int h, int* frames);
int MakeOffscreen(int w, int h, int flags);
int CopyScreenTo(int x1, int y1, int x2, int y2, int image, int flags);
// How many times in this session the display has dropped what offscreen
// pictures held (some renderers do on a change of mode): a picture composed
// once and kept must be composed again when this has moved.
int OffscreenLosses();
void FreeImage(int image);
int GetImageSize(int image, int* w, int* h);  // 0 = ok

// ---- Drawing ----------------------------------------------------------
using Colour = uint32_t;
Colour RgbColor(int r, int g, int b);

int DrawImageAt(int x, int y, int image, int transparent);
int DrawImageCentered(int x, int y, double scale, double angle, int image, int transparent, int flip);
int DrawImageCenteredF(float x, float y, double scale, double angle, int image, int transparent, int flip);
int DrawImagePivoted(int x, int y, int px, int py, double scale, double angle, int image, int transparent,
                     int flip);
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int transparent);
int DrawRectangle(int x1, int y1, int x2, int y2, Colour colour, int filled);
int DrawTextF(int x, int y, Colour colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

int SetBlending(int mode, int amount);   // 0 none, 1 alpha, 2 additive
int SetBrightness(int r, int g, int b);
int SetClipRect(int x1, int y1, int x2, int y2);

// ---- Sound ------------------------------------------------------------
int LoadSoundFile(const char* path, int buffers, int unused);
// A music track: the same kind of handle, but read from its file while it
// plays, so loading is quick at any length. One track sounds at a time.
int LoadMusicFile(const char* path);
int PlaySoundHandle(int handle, int mode, int from_start);  // mode 1 once, 3 looping
int StopSoundHandle(int handle);
int FreeSoundHandle(int handle, int unused);
int IsSoundPlaying(int handle);
int SetSoundVolume(int volume, int handle);  // 0..255
int SetSoundLoopStart(int ms, int handle);
// Holds a sound where it is (paused = 1) or lets it go on from there (0). A
// held sound does not count as playing; playing or stopping it still works.
int PauseSoundHandle(int handle, int paused);
// Silences every sound at once (1) or lets them be heard again (0), whatever
// each sound's own volume.
int MuteAllSound(int muted);

// ---- Time -------------------------------------------------------------
void SleepMs(int ms);

// ---- Frame timing -------------------------------------------------------
// From RecordFrameStats(true) on, every present is timed; WriteFrameStats
// writes the figures as one JSON object. Returns false when it cannot write.
void RecordFrameStats(bool on);
bool WriteFrameStats(const char* path);
