// An online game's session: the connection to the other machines over ENet,
// the handshake, and the exchange of every machine's input records.
//
// The machines form a star around the host (machine 0): joiners talk to the
// host only, and the host relays each machine's records to the others. Game
// frame F can run once every machine's record for F is known; a machine that
// left has, from the frame the host chose for it, no record but "gone".
#pragma once

#include <cstdint>
#include <string>

#include "net/net_packets.h"

struct NetConfig {
  bool host = false;
  std::string address;  // joiner: the host's name or address
  uint16_t port = kNetDefaultPort;
  uint32_t seed = 0;            // host: the seed of every machine
  uint16_t protocol = kNetProtocolVersion;  // what this machine claims to speak
  // Impairment of this machine's outgoing packets (tests and measurements).
  int delay_ms = 0, jitter_ms = 0, loss_percent = 0;
};

// The input delay of every online game, in frames: the input sampled at frame
// t is the input of frame t + delay. Two frames (33 ms) hide most of a LAN's
// latency in the menus and keep rollbacks in a battle short.
inline constexpr int kNetInputDelay = 2;
// A machine not heard from for this long has left.
inline constexpr int kNetSilenceMs = 5000;

// The fingerprint of the game's rules this build plays by.
uint64_t RulesFingerprint();

// Opens the session: the host listens on its port, a joiner starts to
// connect. False with a message when that is impossible.
bool NetOpen(const NetConfig& config, std::string* error);
// Frees everything; a joiner still connected says goodbye first.
void NetClose();
bool NetActive();

enum class NetPhase { Connecting, Waiting, Playing, Ended };
// Services the network for up to `wait_ms` (0 = only what has arrived) and
// sends what is due.
void NetPump(int wait_ms);
NetPhase GetNetPhase();
// What the session has to tell: a line for standard error, in English for
// logs and tests, and its short form for the screen in the game's language.
struct NetNews {
  std::string log;
  std::string screen;
};
// Why the session ended (refused, host left, lost connection), or nothing.
const NetNews& NetEndNews();
// News as it happens (a machine joined, left, was refused); taken once each.
bool TakeNetNotice(NetNews* notice);

// Host, before the game: machines connected so far (the host included), and
// the start of the game with them.
int NetConnectedCount();
bool NetMachineConnected(int machine);
void NetStartGame();

// Once playing.
int NetLocalMachine();
bool NetMachineInGame(int machine);  // took part from the start
int NetMachineCount();               // machines in the game and not gone
uint32_t NetSeed();
int NetInputDelay();

// This machine's record of `frame` (the next one after those given before).
void NetSetLocalRecord(uint32_t frame, const InputRecord& record);
uint32_t NetNextLocalFrame();
// Every machine's record of `frame`, or false while one is still unknown.
// `gone[m]` is set for a machine out of the game at that frame; machines that
// never took part read as an empty record, not gone.
bool NetFrameRecords(uint32_t frame, InputRecord (&records)[kNetMachines], bool (&gone)[kNetMachines]);
// Machine m's record of `frame`, or false while it has not arrived. A
// machine gone by then reads as an empty record with `gone` set.
bool NetRecordOf(int machine, uint32_t frame, InputRecord* record, bool* gone);

// This machine's checksum of a confirmed battle update; `update` numbers the
// confirmed updates of the whole run (1, 2, ...), the same on every machine.
// Compared with the other machines' checksums of the same update.
void NetReportChecksum(uint32_t update, uint64_t checksum);
// The first update whose checksums disagreed, or 0.
uint32_t NetDesyncUpdate();
// This machine's state at a disagreement, for the others' reports, and the
// states the others sent.
void NetSendState(uint32_t update, const std::string& text);
bool TakeNetState(int* machine, uint32_t* update, std::string* text);

// The end of this machine's run: tells the others the last update it
// confirmed and waits (servicing the network) until every machine finished
// or left. Returns the last update that every finished machine confirmed.
uint32_t NetFinish(uint32_t confirmed_update);

// A joiner leaving the game before its end: the host is told the last frame
// of this machine's input, then the session closes.
void NetLeave();

// Figures for the docs and the trace.
struct NetStats {
  uint64_t bytes_sent = 0;     // UDP payload bytes sent by this machine
  uint64_t malformed = 0;      // packets dropped because they did not decode
};
NetStats GetNetStats();
