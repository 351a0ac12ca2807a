#include "app/online_play.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <vector>

#include "assets/assets.h"
#include "assets/language.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "input/keys.h"
#include "net/net_input.h"
#include "net/rollback.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// One confirmed battle update, as the checksum file shows it.
struct ChecksumLine {
  int battle;
  int32_t battle_frame;
  uint64_t checksum;
};

struct Online {
  bool active = false;
  OnlineRun run;
  uint32_t frame = 1;  // the game frame the next pass runs
  bool escape_down = false;
  std::vector<NetEvent> queued;
  // This machine knows its slot: the host always, a joiner once welcomed.
  // Before that (connecting, or turned away) it is no one's.
  bool seated = false;
  // The latest news for the screen, shown for a few seconds.
  std::string banner;
  int banner_frames = 0;
  // Headless runs keep the game's 60 frames a second, so that a frame that
  // waits for the others is a frame a player would see wait.
  Clock::time_point next_frame;
  Clock::time_point began;  // the game's first frame
  // The battle in progress, if any.
  bool in_battle = false;
  uint32_t fed[kNetMachines] = {};  // records handed to the rollback engine
  int battles = 0;
  uint32_t updates = 0;  // confirmed battle updates since the game began
  int32_t update_battle_frame[256] = {};  // battle_frame of recent updates
  std::vector<ChecksumLine> lines;
  // After a disagreement: the report is written once, and the host's
  // back-to-the-title event ends the battle at its frame.
  bool desync_reported = false;
  uint32_t title_frame = 0;
};

Online o;

bool OnWindow() { return GetPlatformMode() == PlatformMode::Window; }

int ElapsedMs(Clock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// A line on standard error, named for the program.
void Tell(const std::string& text) { std::fprintf(stderr, "%s: %s\n", o.run.program, text.c_str()); }

void ShowBanner(const std::string& text) {
  o.banner = text;
  o.banner_frames = 240;
}

void ShowNotices() {
  NetNews notice;
  while (TakeNetNotice(&notice)) {
    Tell(notice.log);
    ShowBanner(notice.screen);
  }
}

// The network picture, who is connected, what this machine waits for, and
// the latest news.
void DrawWaiting(const std::string& message) {
  ClearTarget(0);
  DrawImageCentered(320, 120, 1.0, 0, images.network_image, 1, 0);
  const bool playing = GetNetPhase() == NetPhase::Playing;
  for (int m = 0; m < kNetMachines; ++m) {
    const bool here = o.seated && (playing ? NetMachineInGame(m) : NetMachineConnected(m));
    const char* state = here ? Say("接続済み", "connected") : "—";
    const char* self = o.seated && m == NetLocalMachine() ? Say(" (このマシン)", " (this machine)") : "";
    DrawTextF(200, 190 + 34 * m, here ? RgbColor(255, 255, 255) : RgbColor(120, 120, 120), "%dP  %s%s", m + 1, state,
              self);
  }
  if (!message.empty()) DrawTextF(40, 360, RgbColor(255, 220, 120), "%s", message.c_str());
  if (o.banner_frames > 0) {
    --o.banner_frames;
    DrawTextF(40, 400, RgbColor(200, 200, 200), "%s", o.banner.c_str());
  }
}

// What a machine waits for before the game begins.
std::string WaitingHint(const OnlineRun& run) {
  char text[160];
  if (!run.config.host) {
    return GetNetPhase() == NetPhase::Connecting
               ? Say("ホストに接続しています…", "Connecting to the host…")
               : Say("ホストがゲームを始めるのを待っています", "Waiting for the host to start the game");
  }
  if (NetConnectedCount() < 2 || run.peers > 0) {
    std::snprintf(text, sizeof text, Say("UDPポート %d で参加を待っています", "Waiting for players on UDP port %d"),
                  run.config.port);
    return text;
  }
  return Say("Zキーでゲームを始めます", "Press Z to start the game");
}

// On a window the last message stays in view a few seconds before the game
// closes; headless it is on standard error only.
void ShowEnd(const NetNews& news) {
  Tell(news.log);
  if (!OnWindow()) return;
  for (int i = 0; i < 180; ++i) {
    if (PumpEvents() != 0) return;
    DrawWaiting(news.screen);
    if (PresentFrame() != 0) return;
  }
}

bool LocalEscapePressed(const uint8_t* keys) {
  const bool down = keys[KeyEscape] != 0;
  const bool pressed = down && !o.escape_down;
  o.escape_down = down;
  return pressed;
}

bool HostShouldStart(const uint8_t* keys) {
  if (o.run.peers > 0) return NetConnectedCount() >= o.run.peers;
  return NetConnectedCount() >= 2 && (keys[KeyZ] != 0 || (ReadPadButtons(1) & 0x20) != 0);
}

// ---- Frames --------------------------------------------------------------

// This machine's records up to `frame` + the input delay.
void SampleUpToDelay(const uint8_t* keys) {
  const uint32_t last = o.frame + static_cast<uint32_t>(NetInputDelay());
  while (NetNextLocalFrame() <= last) {
    InputRecord record = SampleLocalInput(keys, NetLocalMachine(), scene == Battle);
    while (!o.queued.empty() && record.event_count < kMaxFrameEvents) {
      record.events[record.event_count++] = o.queued.front();
      o.queued.erase(o.queued.begin());
    }
    NetSetLocalRecord(NetNextLocalFrame(), record);
  }
}

// Waits until every machine's record of the frame is known. On a window a
// long wait shows who is connected instead of a frozen picture.
bool WaitForFrame(InputRecord (&records)[kNetMachines], bool (&gone)[kNetMachines]) {
  const Clock::time_point since = Clock::now();
  NetPump(0);
  while (!NetFrameRecords(o.frame, records, gone)) {
    ShowNotices();
    if (GetNetPhase() == NetPhase::Ended) return false;
    NetPump(1);
    if (OnWindow() && ElapsedMs(since) > 250) {
      if (PumpEvents() != 0) return false;
      DrawWaiting(Say("ほかのマシンを待っています…", "Waiting for the other machines…"));
      PresentFrame();
      ClearTarget(0);
    }
  }
  ShowNotices();
  return true;
}

// The runner's events act outside battles; the way back to the title after
// a disagreement acts anywhere.
void ApplyEvents(const InputRecord (&records)[kNetMachines]) {
  for (const InputRecord& r : records) {
    for (int i = 0; i < r.event_count; ++i) {
      if (r.events[i].kind == kEventTitle) {
        StopBackgroundMusic();
        scene = Title;
      } else if (scene != Battle && o.run.apply_event != nullptr) {
        o.run.apply_event(r.events[i], o.run.apply_event_user);
      }
    }
  }
}

// A machine that has left has no player in the menus.
void MarkGoneSlots(const bool (&gone)[kNetMachines]) {
  if (scene == Battle || scene == Result) return;
  for (int m = 0; m < kNetMachines; ++m) {
    if (gone[m] && players[m].kind == Human) players[m].kind = Absent;
  }
}

void OnChecksum(int32_t battle_frame, uint64_t checksum, void*) {
  ++o.updates;
  o.update_battle_frame[o.updates % 256] = battle_frame;
  if (!o.run.checksums_path.empty()) o.lines.push_back({o.battles, battle_frame, checksum});
  const bool astray = o.run.test_desync_update != 0 && o.updates >= o.run.test_desync_update;
  const uint64_t told = astray ? checksum ^ 1 : checksum;
  NetReportChecksum(o.updates, told);
}

bool HasTitleEvent(const InputRecord& r) {
  for (int i = 0; i < r.event_count; ++i) {
    if (r.events[i].kind == kEventTitle) return true;
  }
  return false;
}

// Two machines disagree about a confirmed update: each writes its own state
// and the others' into a report, and the host sends every machine back to
// the title with its next input.
void ReportDesync() {
  const uint32_t update = NetDesyncUpdate();
  if (update == 0 || o.desync_reported) return;
  o.desync_reported = true;
  const int32_t battle_frame = o.update_battle_frame[update % 256];
  const std::string mine = ConfirmedStateDump(battle_frame);
  NetSendState(update, mine);
  if (NetLocalMachine() == 0) {
    NetEvent title;
    title.kind = kEventTitle;
    OnlineQueueEvent(title);
  }
  // Beside the checksum file when there is one, else in the working folder.
  const std::filesystem::path folder =
      o.run.checksums_path.empty() ? std::filesystem::current_path()
                                   : std::filesystem::absolute(o.run.checksums_path).parent_path();
  const std::string path = (folder / ("mirelto-desync-player" + std::to_string(NetLocalMachine() + 1) + "-update" +
                                      std::to_string(update) + ".txt"))
                               .string();
  std::ofstream out(path);
  out << "Battle update " << update << " of this online game (battle_frame " << battle_frame
      << ") came out differently on two machines.\n\n== player " << NetLocalMachine() + 1 << " (this machine) ==\n"
      << mine << "\n";
  // The others' states come within a round trip or two.
  const Clock::time_point since = Clock::now();
  int others = 0;
  while (others < NetMachineCount() - 1 && ElapsedMs(since) < 2000 && GetNetPhase() == NetPhase::Playing) {
    NetPump(5);
    int machine = 0;
    uint32_t their_update = 0;
    std::string text;
    while (TakeNetState(&machine, &their_update, &text)) {
      out << "== player " << machine + 1 << " ==\n" << text << "\n";
      ++others;
    }
  }
  Tell("the machines disagree about battle update " + std::to_string(update) + "; both states are in " + path +
      "; back to the title");
  ShowBanner(Say("マシンどうしで対戦の食い違いが起きたので、タイトルに戻ります",
                 "The machines disagree about the battle: back to the title"));
}

// The battle begins with the first frame after the one in which the scene
// became Battle, on every machine the same frame.
void BeginBattle() {
  o.in_battle = true;
  ++o.battles;
  SetChecksumSink(OnChecksum, nullptr);
  RollbackBegin(o.frame);
  for (uint32_t& f : o.fed) f = o.frame - 1;
}

// Every record known up to this machine's newest goes to the engine, in
// order per machine; slots of no machine and machines gone have their
// empty input too.
void FeedEngine() {
  uint32_t horizon = NetNextLocalFrame() - 1;
  // Nothing from the host's back-to-the-title frame on: the battle stops
  // there on every machine.
  for (uint32_t f = o.fed[0] + 1; f <= horizon && o.title_frame == 0; ++f) {
    InputRecord r;
    bool gone = false;
    if (!NetRecordOf(0, f, &r, &gone)) break;
    if (HasTitleEvent(r)) o.title_frame = f;
  }
  if (o.title_frame != 0) horizon = std::min(horizon, o.title_frame - 1);
  for (int m = 0; m < kNetMachines; ++m) {
    for (uint32_t f = o.fed[m] + 1; f <= horizon; ++f) {
      InputRecord r;
      bool gone = false;
      // A record the engine cannot keep yet goes to it again next frame.
      if (!NetRecordOf(m, f, &r, &gone) || !RollbackConfirm(m, f, SlotInput{r.pad, gone})) break;
      o.fed[m] = f;
    }
  }
}

// After a battle the menus count held buttons on from the records of the
// last second, the same on every machine whatever the engine last guessed.
void RecountHolds() {
  std::memset(key_hold, 0, sizeof key_hold);
  std::memset(pad_hold, 0, sizeof pad_hold);
  const uint32_t from = o.frame > 61 ? o.frame - 60 : 1;
  for (uint32_t f = from; f < o.frame; ++f) {
    InputRecord records[kNetMachines];
    bool gone[kNetMachines];
    if (NetFrameRecords(f, records, gone)) ApplyFrameRecords(records, NetMachineCount());
  }
}

void PaceHeadless() {
  if (OnWindow()) return;
  const Clock::time_point now = Clock::now();
  if (o.next_frame <= now) {
    // Behind by more than a few frames (a long wait): start counting again.
    if (now - o.next_frame > std::chrono::milliseconds(100)) o.next_frame = now;
  } else {
    NetPump(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(o.next_frame - now).count()));
  }
  o.next_frame += std::chrono::microseconds(16667);
}

bool LockstepFrame() {
  InputRecord records[kNetMachines];
  bool gone[kNetMachines];
  if (!WaitForFrame(records, gone)) return false;
  // The battle reads only the pads: the keyboard players' keys, the arrows
  // included, are already in their machines' pad words.
  if (scene == Battle) {
    for (InputRecord& r : records) r.keys = 0;
  }
  ApplyFrameRecords(records, NetMachineCount());
  MarkGoneSlots(gone);
  ApplyEvents(records);
  ++o.frame;
  return true;
}

}  // namespace

bool OnlineStart(const OnlineRun& run) {
  o = Online{};
  o.run = run;
  std::string error;
  if (!NetOpen(run.config, &error)) {
    Tell(error);
    return false;
  }
  o.active = true;
  o.seated = run.config.host;
  o.next_frame = Clock::now();
  const Clock::time_point since = Clock::now();
  for (;;) {
    NetPump(OnWindow() ? 0 : 5);
    ShowNotices();
    const NetPhase phase = GetNetPhase();
    if (phase == NetPhase::Ended) {
      ShowEnd(NetEndNews());
      NetClose();
      o.active = false;
      return false;
    }
    if (phase == NetPhase::Waiting || phase == NetPhase::Playing) o.seated = true;
    if (phase == NetPhase::Playing) break;
    uint8_t keys[kKeyCount] = {};
    if (ReadKeyboardState(keys) != 0) keys[KeyEscape] = 0;
    if (run.config.host && HostShouldStart(keys)) NetStartGame();
    if (OnWindow()) {
      if (PumpEvents() != 0 || keys[KeyEscape] != 0) {
        NetClose();
        o.active = false;
        return false;
      }
      DrawWaiting(WaitingHint(run));
      PresentFrame();
    } else if (run.config.host && ElapsedMs(since) > 60000) {
      Tell("gave up waiting: " + std::to_string(NetConnectedCount()) + " of " + std::to_string(run.peers) +
          " machines connected in 60 s");
      NetClose();
      o.active = false;
      return false;
    }
  }
  Tell("online game with " + std::to_string(NetMachineCount()) + " machines; this is player " +
      std::to_string(NetLocalMachine() + 1));
  SeedRandom(NetSeed());
  ClearTarget(0);
  o.next_frame = o.began = Clock::now();
  return true;
}

bool OnlineActive() { return o.active; }

bool OnlineFrameInput() {
  uint8_t keys[kKeyCount] = {};
  if (ReadKeyboardState(keys) != 0) keys[KeyEscape] = 0;
  if (LocalEscapePressed(keys)) {
    Tell("left the online game");
    if (NetLocalMachine() == 0) Tell("the game ends on every machine");
    NetLeave();
    return false;
  }
  ShowNotices();
  if (GetNetPhase() == NetPhase::Ended) {
    ShowEnd(NetEndNews());
    return false;
  }
  ReportDesync();
  PaceHeadless();
  if (!o.in_battle && scene == Battle) BeginBattle();
  SampleUpToDelay(keys);
  if (!o.in_battle) return LockstepFrame();
  NetPump(0);
  FeedEngine();
  return true;
}

void OnlineBattleFrame() {
  if (!o.in_battle) {
    RunBattleFrame();
    return;
  }
  if (o.title_frame != 0) {
    // The battle ends where the host's way back to the title begins; that
    // frame runs in lockstep next.
    RollbackStop();
    o.in_battle = false;
    o.frame = o.title_frame;
    o.title_frame = 0;
    StopBackgroundMusic();
    scene = Title;
    RecountHolds();
    return;
  }
  if (RollbackFrame()) ++o.frame;
  if (RollbackBattleOver()) {
    o.in_battle = false;
    o.frame = static_cast<uint32_t>(RollbackEndFrame()) + 1;
    RecountHolds();
  }
}

void OnlineQueueEvent(const NetEvent& event) { o.queued.push_back(event); }

void DrawOnlineBanner() {
  if (o.banner_frames <= 0) return;
  --o.banner_frames;
  DrawRectangle(0, 440, 640, 480, RgbColor(0, 0, 0), 1);
  DrawTextF(20, 448, RgbColor(255, 220, 120), "%s", o.banner.c_str());
}

// What the game cost the network and how often its battles waited or took
// back a guess, for whoever measures online play.
void SayFigures(int play_ms, const NetStats& net) {
  const RollbackStats rb = GetRollbackStats();
  char text[400];
  std::snprintf(text, sizeof text,
                "figures: sent %llu bytes in %.1f s of play (%.0f bytes/s); %llu malformed packets dropped; "
                "battle frames run %lld, waited %lld; %lld takebacks rerunning %lld frames, deepest %d",
                static_cast<unsigned long long>(net.bytes_sent), play_ms / 1000.0,
                play_ms > 0 ? net.bytes_sent * 1000.0 / play_ms : 0.0, static_cast<unsigned long long>(net.malformed),
                static_cast<long long>(rb.frames), static_cast<long long>(rb.waited_frames),
                static_cast<long long>(rb.takebacks), static_cast<long long>(rb.rollbacks), rb.max_depth);
  Tell(text);
}

bool OnlineEnd() {
  if (!o.active) return true;
  if (o.in_battle) RollbackStop();
  const NetStats before_end = GetNetStats();
  const int play_ms = ElapsedMs(o.began);
  const uint32_t cut = NetFinish(o.updates);
  ShowNotices();
  NetClose();
  SayFigures(play_ms, before_end);
  o.active = false;
  if (!o.run.checksums_path.empty()) {
    std::ofstream out(o.run.checksums_path);
    for (std::size_t i = 0; i < o.lines.size() && i < cut; ++i) {
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(o.lines[i].checksum));
      out << o.lines[i].battle << ' ' << o.lines[i].battle_frame << ' ' << hex << '\n';
    }
    if (!out) {
      Tell("cannot write the checksum file " + o.run.checksums_path);
      return false;
    }
  }
  return true;
}

OnlineStatus GetOnlineStatus() {
  const RollbackStats stats = GetRollbackStats();
  return {NetLocalMachine(), NetMachineCount(), stats.confirmed_update, stats.rerun_updates};
}
