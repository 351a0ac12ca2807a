// The platform layer's own state, kept in one place. `platform_config` holds
// what is chosen before PlatformInit (mode, window or full screen) and the
// scripted input, which outlive a session; everything else lives in
// `session`, made by PlatformInit and destroyed whole by PlatformEnd, so a
// process can start and end the platform many times.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/handle_table.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace platform {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
  void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
  void operator()(SDL_Joystick* p) const { SDL_JoystickClose(p); }
};
template <class T>
using Owned = std::unique_ptr<T, SdlDeleter>;

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kBackBufferTarget = -2;
constexpr int kPadSlots = 4;
constexpr int kPadInputs = 14;        // buttons 0..9, then down, left, right, up
constexpr int kCopiesPerSound = 3;    // a sound can sound three times at once
constexpr int kMaxChannels = 3 * 96;  // every effect and track with room to spare
constexpr size_t kTextCacheLimit = 512;

struct Image {
  Owned<SDL_Texture> texture;
  int w = 0;
  int h = 0;
  bool target = false;  // can be drawn into (offscreens, captures)
  bool opaque = false;  // alpha 255 everywhere: blending would change nothing
  // A copy of an opaque picture under one colour tint, kept because the
  // software renderer tints every pixel anew on each draw (drawing.cpp).
  Owned<SDL_Texture> tinted{};
  uint32_t tint = 0;  // 0x1RRGGBB for the tinted copy, 0 for none
  int pending_sheet = -1;  // frame of a sheet still being decoded: its index
  int pending_frame = -1;  // in the session's pending sheets, its frame there
};

// A font file fontconfig found for a face and weight (text.cpp).
struct FontFile {
  std::string path;
  int index = 0;
  int weight = 80;  // fontconfig's regular
};

// A sheet decoded on a worker thread while the game goes on
// (later_sheets.cpp). Its frames have handles and sizes at once and get their
// textures a few at a time between frames, or at their first use at the
// latest. The worker hands the sheet over a strip of frames at a time, so
// the whole decoded sheet is never held beside its textures. One sheet is
// decoded at a time, in the order they were asked for, so the frame loop
// never shares the machine with more than one decoding worker; a frame used
// before its sheet's turn starts that sheet at once.
struct PendingSheet {
  PendingSheet() = default;
  PendingSheet(const PendingSheet&) = delete;
  PendingSheet& operator=(const PendingSheet&) = delete;
  ~PendingSheet() {
    if (worker.joinable()) worker.join();
  }
  int across = 0;
  int w = 0;
  int h = 0;
  std::vector<int> frames;    // the handle of each frame
  std::vector<int> row_left;  // per strip: its frames still waiting
  int next = 0;               // where the cutting between frames goes on
  std::string path;
  bool started = false;  // its worker has been started
  // Shared with the worker, under `lock`.
  std::mutex lock;
  std::condition_variable strip_ready;
  std::vector<Owned<SDL_Surface>> strips;  // h rows of the sheet each
  int strips_decoded = 0;
  bool finished = false;  // no more strips will come
  std::thread worker;
};

// A music track read from its file as it plays (music_stream.cpp).
struct MusicStream;
struct MusicStreamDeleter {
  void operator()(MusicStream* m) const;
};
using OwnedMusicStream = std::unique_ptr<MusicStream, MusicStreamDeleter>;

struct Sound {
  OwnedMusicStream stream;  // set for music: no chunk, no channels
  // The tail is declared after the chunk so that it is freed first: it
  // points into the chunk's samples.
  Owned<Mix_Chunk> chunk;
  Owned<Mix_Chunk> tail;
  int first_channel = 0;
  int next_copy = 0;
  int volume = 255;
  bool held = false;  // paused by PauseSoundHandle
  int64_t length_ticks = 0;
  // The virtual clock's view of each copy: when it started, whether it loops.
  std::array<int64_t, kCopiesPerSound> started_at{};
  std::array<bool, kCopiesPerSound> sounding{};
  std::array<bool, kCopiesPerSound> looping{};
};

struct PadSlot {
  Owned<SDL_GameController> controller;
  Owned<SDL_Joystick> joystick;  // only for pads without a mapping
  SDL_JoystickID id = -1;
  bool is_virtual = false;
  bool parked = false;  // a scripted pad unplugged by the script, kept for its return
  bool connected() const { return id >= 0 && !parked; }
};

struct DrawState {
  int blend_mode = 0;  // 0 none, 1 alpha, 2 additive
  int blend_amount = 255;
  int bright_r = 255, bright_g = 255, bright_b = 255;
  bool clip_on = false;
  SDL_Rect clip{0, 0, kScreenW, kScreenH};
};

struct CachedText {
  Owned<SDL_Texture> texture;
  int w = 0;
  int h = 0;
  std::list<std::string>::iterator age;  // position in the recency list
};

struct Pacing {
  bool vsync = false;
  uint64_t period = 0;     // performance counter ticks per frame
  uint64_t deadline = 0;   // when the next present is due
  uint64_t last_present = 0;
  int fast_presents = 0;   // vsync presents that came back far too early
};

struct Session {
  PlatformMode mode = PlatformMode::Null;

  // Drawing. The surface must outlive the software renderer that draws on it.
  Owned<SDL_Surface> headless_surface;
  Owned<SDL_Window> window;
  Owned<SDL_Renderer> renderer;
  Owned<SDL_Texture> back_buffer;
  Owned<SDL_Texture> prescaled;
  int prescale = 0;
  int target = kBackBufferTarget;
  HandleTable<Image> images;
  std::vector<std::unique_ptr<PendingSheet>> pending_sheets;
  DrawState draw;

  // Text.
  std::string font_face;
  int font_size = 16;
  int font_thickness = 6;
  bool font_wanted_new = true;
  bool fontconfig_open = false;
  std::thread font_search;      // looks for the font from the first present
  std::string font_search_key;  // the face and weight it looks for
  FontFile found_font;          // what it found, once joined
  Owned<TTF_Font> font;
  std::list<std::string> text_ages;  // most recently drawn first
  std::unordered_map<std::string, CachedText> text_cache;

  // Sound. The mixer's channel callback reads loop_tails from its own thread.
  bool audio_open = false;
  int mix_frequency = 0;
  Uint16 mix_format = 0;
  int mix_channels = 0;
  int channels_allocated = 0;
  std::vector<int> free_channel_groups;
  HandleTable<Sound> sounds;
  std::array<std::atomic<Mix_Chunk*>, kMaxChannels> loop_tails{};
  bool muted = false;

  // Input.
  bool sdl_pads = false;  // joypads come through SDL (real or virtual)
  std::array<PadSlot, kPadSlots> pads;

  // Time and events.
  int64_t tick = 0;
  bool stop_requested = false;
  bool quit_requested = false;
  bool focus_lost = false;
  bool full_screen = false;
  int offscreen_losses = 0;
  Pacing pacing;
};

// Scripted input: set by tests and the replay runner, read in the headless
// and null modes. Kept across sessions until PlatformEnd clears it.
struct Script {
  std::array<bool, 256> keys{};
  int pad_count = 0;
  std::array<std::array<bool, kPadInputs>, kPadSlots> pad_inputs{};
  PresentListener listener = nullptr;
  void* listener_user = nullptr;
};

struct Config {
  PlatformMode mode = PlatformMode::Null;
  bool windowed = false;
  std::string error;
  std::string lost_device;  // why the game had to end, when a device went away
};

extern Config platform_config;
extern Script script;
extern std::optional<Session> session;

// Helpers shared between the files of the layer.
bool Rendering();  // a session with a renderer
void SetError(const char* what);
void RestoreTarget();  // the chosen target and the clip, after any switch
void ApplyClip();
Image* ImageOf(int handle);
// Picture loading shared by whole pictures and sheets decoded later.
Owned<SDL_Surface> LoadSurface(const char* path);
bool AllOpaque(const SDL_Surface* surface, int x, int y, int w, int h);
Owned<SDL_Texture> TextureFrom(SDL_Surface* surface, int x, int y, int w, int h);
// Gives the pending frame of `handle` its texture now, waiting for the
// decode if need be; returns its record.
Image* FinishPendingFrame(int handle);
// Gives up to `count` decoded frames their textures, and starts the next
// sheet's decoding when its turn has come; called once a frame.
void CutDecodedFrames(int count);
// Starts looking for the game's font on a worker thread, once (text.cpp).
void StartFontSearch();
// Would OpenGL in this window be drawn by the CPU? Then SDL's software
// renderer draws it (renderer_choice.cpp).
bool OpenGlDrawsOnTheCpu(SDL_Window* window);
// A function of the Xlib that SDL loaded, or null where none is (xlib.cpp).
void* XlibFunction(const char* name);
// On an X server without a window manager, moves and sizes the window to
// where SDL draws it, full screen or not (bare_x_window.cpp).
void PlaceWindowOnBareX(SDL_Window* window);
SDL_Texture* TargetTexture(int target);

// Per-concern set-up and tear-down, called by PlatformInit/PlatformEnd.
void OpenAudio();
void CloseAudio();
void ResumeAudio();  // after the window regains focus; held sounds stay held
void ClearTextCache();
void CloseFont();
void OpenPads();
void ClosePads();
void HandlePadEvent(const SDL_Event& event);
void SyncVirtualPads();
void ProcessEvents(bool may_halt);
void StartPacing();
void ResyncPacing();
void MeasureDisplay();
int PresentToWindow();
OwnedMusicStream OpenMusicStream(const char* path, int64_t* length_ticks);
void PlayMusicStream(MusicStream& m, bool loop);
void StopMusicStream(MusicStream& m);
bool MusicStreamSounding(const MusicStream& m);
void SetMusicStreamVolume(MusicStream& m, int mixer_volume);
void SetMusicStreamLoopStart(MusicStream& m, int ms);
void PauseMusicStreams(bool paused);
void CloseMusicStreams();
bool EndSignalCaught();
void WatchDisplayConnection();
void NoteLostDevice(const char* what);
// Times the present just made, when frame timing is on.
void NoteFramePresented();

}  // namespace platform
