// An online game as the frame loop sees it: the start-up that connects the
// machines, the input of each pass (every machine's, frame by frame), the
// battle's frames, and the end of the game on this machine.
#pragma once

#include <cstdint>
#include <string>

#include "net/net_session.h"

using OnlineEventHandler = void (*)(const NetEvent& event, void* user);

struct OnlineRun {
  NetConfig config;
  // Host: the game starts once this many machines (the host included) are
  // connected; 0 = when the host's player presses Z with at least two.
  int peers = 0;
  std::string checksums_path;  // empty = none written
  const char* program = "mirelto";  // names the program in messages
  // Applies an event that travelled with a machine's input (the replay
  // runner's `start` and `option`), on every machine in the same frame.
  OnlineEventHandler apply_event = nullptr;
  void* apply_event_user = nullptr;
  // Tests only: this machine tells the others a wrong checksum of this
  // confirmed update (0 = never), as if its battle had gone its own way.
  uint32_t test_desync_update = 0;
};

// Connects and waits for the game to begin; on a window it shows the
// network picture with who is connected. False with a message (already on
// standard error) when the game cannot be played.
bool OnlineStart(const OnlineRun& run);
bool OnlineActive();
// The input half of an online pass, in place of reading this machine's
// keyboard and pads. False when the loop must end (this machine left, or the
// online game is over for it).
bool OnlineFrameInput();
// The Battle scene's frame in an online game.
void OnlineBattleFrame();
// The latest news of the online game (a machine left, a disagreement) over
// the bottom of the screen for a few seconds, over whatever the scene drew.
void DrawOnlineBanner();
// Sends an event with this machine's next input record.
void OnlineQueueEvent(const NetEvent& event);
// After the loop: finishes with the other machines, writes the checksum
// file, closes the session. Returns false when the game ended in failure.
bool OnlineEnd();

// For the replay trace.
struct OnlineStatus {
  int machine;
  int peers;
  int32_t confirmed;
  int64_t rollbacks;
};
OnlineStatus GetOnlineStatus();
