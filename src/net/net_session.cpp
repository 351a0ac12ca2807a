#include "net/net_session.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>

#include "assets/language.h"
#include "net/net_impair.h"
#include "net/rules_fingerprint.h"

namespace {

using Clock = std::chrono::steady_clock;

// Channel 0 is reliable and ordered: the handshake and every decision that
// must arrive exactly once (start, gone, done, leave, desync). Channel 1
// carries input records unreliably: each packet repeats every record the
// receiver has not acknowledged yet, so a lost packet costs nothing but the
// wait for the next one (a frame or two), where a resent reliable packet
// would hold back every later input for a round trip and more.
constexpr int kReliable = 0;
constexpr int kInputChannel = 1;
constexpr int kChannels = 2;
constexpr int kRing = 256;  // input records kept per machine
constexpr int kConnectMs = 5000;

struct Link {
  ENetPeer* peer = nullptr;
  int machine = -1;  // -1: connected, not yet welcomed
  Clock::time_point last_heard;
  Clock::time_point last_send;
  std::array<uint32_t, kNetMachines> acked{};  // records of each machine it holds
  std::array<uint32_t, kNetMachines> sent{};   // newest record of each machine sent to it
};

struct Session {
  NetConfig config;
  ENetHost* enet = nullptr;
  NetImpairment impair;
  NetPhase phase = NetPhase::Ended;
  NetNews end;
  std::deque<NetNews> notices;
  Clock::time_point opened;
  std::deque<Link> links;  // the host's joiners, or a joiner's one link to the host
  int local = 0;
  uint8_t in_game = 0;  // machines that took part from the start, by bit
  uint8_t connected = 1;
  uint32_t seed = 0;
  int delay = kNetInputDelay;
  InputRecord ring[kNetMachines][kRing];
  uint32_t known[kNetMachines] = {};       // records 1..known of each machine are held
  uint32_t gone_from[kNetMachines] = {};   // 0: still in the game
  uint32_t done_frame[kNetMachines] = {};  // finished: the last frame it confirmed
  bool finished[kNetMachines] = {};
  // Checksums: this machine's by frame, and the latest one not sent yet.
  uint32_t sum_frame[kRing] = {};
  uint64_t sum[kRing] = {};
  uint32_t latest_sum_frame = 0;
  bool sum_unsent = false;
  uint32_t desync_frame = 0;
  std::deque<Packet> states;  // other machines' states sent after a desync
  uint64_t malformed = 0;
  bool leaving = false;
  uint64_t bytes_sent_before = 0;  // of ENet hosts already destroyed
};

Session s;
bool enet_ready = false;

int ElapsedMs(Clock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

bool IsHost() { return s.config.host; }

// The screen's form of a piece of news, in the game's language, with a
// player number or an address filled in.
template <typename... Args>
std::string OnScreen(const char* ja, const char* en, Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    return Say(ja, en);
  } else {
    char text[200];
    std::snprintf(text, sizeof text, Say(ja, en), args...);
    return text;
  }
}

void Notice(const std::string& log, const std::string& screen) { s.notices.push_back({log, screen}); }

void End(const std::string& log, const std::string& screen) {
  if (s.phase == NetPhase::Ended) return;
  s.phase = NetPhase::Ended;
  s.end = {log, screen};
}

void Send(Link& link, const Packet& packet, int channel) {
  if (link.peer == nullptr) return;
  const std::vector<uint8_t> bytes = EncodePacket(packet);
  const uint32_t flags = channel == kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (enet_peer_send(link.peer, channel, p) != 0) enet_packet_destroy(p);
}

void SendAll(const Packet& packet) {
  for (Link& l : s.links) {
    if (l.machine > 0) Send(l, packet, kReliable);
  }
}

std::string PlayerName(int machine) { return "player " + std::to_string(machine + 1); }

// While the game has not begun, every joiner is told who else is there, so
// that each machine's waiting screen shows the same company.
void SendRoster() {
  if (!IsHost() || s.phase != NetPhase::Waiting) return;
  Packet p;
  p.type = PacketType::Roster;
  p.machine_mask = s.connected;
  SendAll(p);
}

// ---- Records ---------------------------------------------------------------

void Store(int machine, uint32_t frame, const InputRecord& record) {
  s.ring[machine][frame % kRing] = record;
  s.known[machine] = frame;
}

// Takes the records of a stream that continue what is held; older ones are
// repeats, and a gap means an earlier packet is still missing.
void Accept(const InputStream& stream) {
  const int m = stream.machine;
  for (std::size_t i = 0; i < stream.records.size(); ++i) {
    const uint32_t frame = stream.first_frame + static_cast<uint32_t>(i);
    if (frame != s.known[m] + 1) continue;
    if (s.gone_from[m] != 0 && frame >= s.gone_from[m]) break;
    Store(m, frame, stream.records[i]);
  }
}

InputStream StreamFor(const Link& link, int machine) {
  InputStream stream;
  stream.machine = static_cast<uint8_t>(machine);
  // Never further back than the ring holds; a receiver that far behind is
  // about to be dropped for silence anyway.
  const uint32_t oldest = s.known[machine] > kRing / 2 ? s.known[machine] - kRing / 2 : 0;
  stream.first_frame = std::max(link.acked[machine], oldest) + 1;
  for (uint32_t f = stream.first_frame; f <= s.known[machine] && stream.records.size() < kMaxStreamFrames; ++f) {
    stream.records.push_back(s.ring[machine][f % kRing]);
  }
  return stream;
}

// The machines whose records travel to `link`: a joiner sends its own, the
// host every machine's but the receiver's.
bool Carries(const Link& link, int machine) {
  if (!(s.in_game & (1 << machine))) return false;
  return IsHost() ? machine != link.machine : machine == s.local;
}

void SendInputs(Link& link) {
  Packet p;
  p.type = PacketType::Inputs;
  p.machine = static_cast<uint8_t>(s.local);
  for (int m = 0; m < kNetMachines; ++m) {
    const bool from_it = IsHost() ? m == link.machine : m != s.local;
    if (!(s.in_game & (1 << m)) || !from_it) continue;
    p.ack_mask |= static_cast<uint8_t>(1 << m);
    p.acks[m] = s.known[m];
  }
  if (s.sum_unsent) {
    p.checksum_frame = s.latest_sum_frame;
    p.checksum = s.sum[s.latest_sum_frame % kRing];
  }
  for (int m = 0; m < kNetMachines; ++m) {
    if (!Carries(link, m)) continue;
    InputStream stream = StreamFor(link, m);
    if (!stream.records.empty()) p.streams.push_back(std::move(stream));
    link.sent[m] = s.known[m];
  }
  Send(link, p, kInputChannel);
  link.last_send = Clock::now();
}

// Input packets go out every second frame of this machine's own records (30
// a second while playing), sooner when relayed records wait, again while
// records stay unacknowledged, and at least every 200 ms so that silence
// means a machine is gone.
void SendDueInputs(Link& link) {
  if (link.machine < 0 || s.phase != NetPhase::Playing) return;
  int own_new = 0;
  bool fresh = false, unacked = false;
  for (int m = 0; m < kNetMachines; ++m) {
    if (!Carries(link, m)) continue;
    if (s.known[m] > link.sent[m]) fresh = true;
    if (s.known[m] > link.acked[m]) unacked = true;
    if (m == s.local) own_new = static_cast<int>(s.known[m] - link.sent[m]);
  }
  const int quiet = ElapsedMs(link.last_send);
  if (own_new >= 2 || (fresh && quiet >= 33) || ((unacked || s.sum_unsent) && quiet >= 50) || quiet >= 200) {
    SendInputs(link);
  }
}

// ---- Checksums -------------------------------------------------------------

void CompareChecksum(uint32_t frame, uint64_t checksum) {
  if (frame == 0 || s.sum_frame[frame % kRing] != frame) return;
  if (s.sum[frame % kRing] == checksum || s.desync_frame != 0) return;
  s.desync_frame = frame;
  Packet p;
  p.type = PacketType::Desync;
  p.frame = frame;
  if (IsHost()) {
    SendAll(p);
  } else if (!s.links.empty()) {
    Send(s.links.front(), p, kReliable);
  }
}

// ---- Machines leaving ------------------------------------------------------

// The host decides the frame from which a machine is out: the one after its
// last record. Nobody holds a later record of it, since every record passes
// through the host, so every machine switches at the same frame.
void DecideGone(int machine, uint32_t last_record) {
  const uint32_t from = std::max(last_record, s.known[machine]) + 1;
  // Decided again only to move it earlier: a machine that vanished before
  // its last records arrived is gone after those that did, which nobody can
  // have played yet.
  if (s.gone_from[machine] != 0 && from >= s.gone_from[machine]) return;
  s.gone_from[machine] = from;
  Packet p;
  p.type = PacketType::Gone;
  p.machine = static_cast<uint8_t>(machine);
  p.frame = s.gone_from[machine];
  SendAll(p);
}

void DropLink(Link& link) {
  if (link.peer != nullptr) enet_peer_reset(link.peer);
  link.peer = nullptr;
  if (link.machine >= 0) s.connected &= static_cast<uint8_t>(~(1 << link.machine));
  link.machine = -1;
}

void LinkLost(Link& link, bool silent) {
  const int m = link.machine;
  const std::string how = silent ? "fell silent for 5 s" : "left";
  if (!IsHost()) {
    if (s.phase != NetPhase::Playing) {
      End("the host closed the connection", OnScreen("ホストが接続を閉じました", "The host closed the connection"));
    } else if (silent) {
      End("the host " + how, OnScreen("ホストから5秒応答がないので、ゲームを終わります",
                                      "The host fell silent for 5 s: the game is over"));
    } else {
      End("the host " + how, OnScreen("ホストが抜けたので、ゲームを終わります", "The host left: the game is over"));
    }
    DropLink(link);
    return;
  }
  if (m > 0) {
    const std::string screen = silent ? OnScreen("%dPから5秒応答がないので、抜けたものとします",
                                                 "%dP fell silent for 5 s and is out", m + 1)
                                      : OnScreen("%dPが抜けました", "%dP left", m + 1);
    if (s.phase == NetPhase::Playing) {
      if (!s.finished[m] && s.gone_from[m] == 0) Notice(PlayerName(m) + " " + how + "; the others play on", screen);
      DecideGone(m, 0);
    } else {
      Notice(PlayerName(m) + " " + how, screen);
    }
  }
  DropLink(link);
  if (m > 0) SendRoster();
}

// ---- Handshake -------------------------------------------------------------

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::string VersionText(uint16_t protocol, uint64_t fingerprint) {
  return "protocol " + std::to_string(protocol) + ", rules " + Hex(fingerprint);
}

void Refuse(Link& link, RefuseReason reason) {
  Packet p;
  p.type = PacketType::Refuse;
  p.reason = reason;
  p.protocol = s.config.protocol;
  p.fingerprint = RulesFingerprint();
  Send(link, p, kReliable);
  enet_peer_disconnect_later(link.peer, 0);
  link.peer = nullptr;  // forgotten here; ENet finishes the goodbye
}

void HostHello(Link& link, const Packet& p) {
  if (p.protocol != s.config.protocol || p.fingerprint != RulesFingerprint()) {
    Notice("refused a machine of another version (" + VersionText(p.protocol, p.fingerprint) + "; this one " +
               VersionText(s.config.protocol, RulesFingerprint()) + ")",
           OnScreen("バージョンの違うマシンを断りました", "Turned away a machine of another version"));
    Refuse(link, RefuseReason::Version);
    return;
  }
  int machine = 1;
  while (machine < kNetMachines && (s.connected & (1 << machine))) ++machine;
  if (machine == kNetMachines) {
    Notice("refused a fifth machine: four already play",
           OnScreen("5台目のマシンを断りました（4台まで）", "Turned away a fifth machine (four at most)"));
    Refuse(link, RefuseReason::Full);
    return;
  }
  // A machine arriving in the middle would need the whole game so far.
  if (s.phase == NetPhase::Playing) {
    Notice("refused a machine: the game has already begun",
           OnScreen("始まったゲームに来たマシンを断りました", "Turned away a machine: the game has begun"));
    Refuse(link, RefuseReason::Started);
    return;
  }
  link.machine = machine;
  s.connected |= static_cast<uint8_t>(1 << machine);
  Packet w;
  w.type = PacketType::Welcome;
  w.machine = static_cast<uint8_t>(machine);
  w.seed = s.seed;
  Send(link, w, kReliable);
  Notice(PlayerName(machine) + " joined", OnScreen("%dPが参加しました", "%dP joined", machine + 1));
  SendRoster();
}

void JoinerRefused(const Packet& p) {
  switch (p.reason) {
    case RefuseReason::Version:
      End("the host plays another version (" + VersionText(p.protocol, p.fingerprint) + "; this machine " +
              VersionText(s.config.protocol, RulesFingerprint()) + ")",
          OnScreen("ホストとゲームのバージョンが違うので参加できません",
                   "The host runs another version of the game: cannot join"));
      break;
    case RefuseReason::Full:
      End("the host's game is full: four machines already play",
          OnScreen("ホストのゲームは4台で満員です", "The host's game is full: four machines already play"));
      break;
    case RefuseReason::Started:
      End("the host's game has already begun",
          OnScreen("ホストのゲームはもう始まっています", "The host's game has already begun"));
      break;
  }
}

void BeginPlaying(uint8_t mask, uint32_t seed, int delay) {
  s.in_game = mask;
  s.seed = seed;
  s.delay = delay;
  for (int m = 0; m < kNetMachines; ++m) {
    // The first `delay` frames have no input from anyone.
    for (uint32_t f = 1; f <= static_cast<uint32_t>(delay); ++f) s.ring[m][f] = InputRecord{};
    s.known[m] = static_cast<uint32_t>(delay);
  }
  for (Link& l : s.links) {
    l.acked.fill(static_cast<uint32_t>(delay));
    l.sent.fill(static_cast<uint32_t>(delay));
    l.last_heard = Clock::now();
  }
  s.phase = NetPhase::Playing;
}

// ---- Receiving -------------------------------------------------------------

void TakeAcks(Link& link, const Packet& p) {
  for (int m = 0; m < kNetMachines; ++m) {
    if (p.ack_mask & (1 << m)) link.acked[m] = std::max(link.acked[m], std::min(p.acks[m], s.known[m]));
  }
}

// False when the packet does not belong where it came from.
bool HostReceive(Link& link, const Packet& p) {
  if (link.machine < 0) {
    if (p.type != PacketType::Hello) return false;
    HostHello(link, p);
    return true;
  }
  const int m = link.machine;
  switch (p.type) {
    case PacketType::Inputs:
      if (p.machine != m || s.phase != NetPhase::Playing) return false;
      for (const InputStream& st : p.streams) {
        if (st.machine != m) return false;
      }
      TakeAcks(link, p);
      for (const InputStream& st : p.streams) Accept(st);
      CompareChecksum(p.checksum_frame, p.checksum);
      return true;
    case PacketType::Done:
    case PacketType::Leave:
      if (p.machine != m || s.phase != NetPhase::Playing) return false;
      if (p.type == PacketType::Done) {
        s.finished[m] = true;
        s.done_frame[m] = p.frame;
        Packet relay = p;
        SendAll(relay);
      } else {
        Notice(PlayerName(m) + " left the game; the others play on", OnScreen("%dPが抜けました", "%dP left", m + 1));
      }
      DecideGone(m, p.last_frame);
      return true;
    case PacketType::Desync:
      if (s.desync_frame == 0 || p.frame < s.desync_frame) s.desync_frame = p.frame;
      SendAll(p);
      return true;
    case PacketType::State:
      if (p.machine != m || s.states.size() >= kNetMachines) return false;
      for (Link& other : s.links) {
        if (other.machine > 0 && other.machine != m) Send(other, p, kReliable);
      }
      s.states.push_back(p);
      return true;
    default: return false;
  }
}

bool JoinerReceive(Link& link, const Packet& p) {
  switch (p.type) {
    case PacketType::Welcome:
      if (s.phase != NetPhase::Connecting) return false;
      s.local = p.machine;
      s.seed = p.seed;
      s.phase = NetPhase::Waiting;
      s.connected |= static_cast<uint8_t>(1 << s.local);
      link.machine = 0;
      return true;
    case PacketType::Roster:
      if (s.phase != NetPhase::Waiting || !(p.machine_mask & (1 << s.local))) return false;
      for (int m = 1; m < kNetMachines; ++m) {
        const bool was = NetMachineConnected(m), is = (p.machine_mask >> m) & 1;
        if (m == s.local || is == was) continue;
        if (is) Notice(PlayerName(m) + " joined", OnScreen("%dPが参加しました", "%dP joined", m + 1));
        if (!is) Notice(PlayerName(m) + " left", OnScreen("%dPが抜けました", "%dP left", m + 1));
      }
      s.connected = p.machine_mask;
      return true;
    case PacketType::Refuse:
      if (s.phase != NetPhase::Connecting) return false;
      JoinerRefused(p);
      return true;
    case PacketType::Start:
      if (s.phase != NetPhase::Waiting || !(p.machine_mask & (1 << s.local))) return false;
      BeginPlaying(p.machine_mask, p.seed, p.input_delay);
      return true;
    case PacketType::Inputs:
      if (p.machine != 0 || s.phase != NetPhase::Playing) return false;
      for (const InputStream& st : p.streams) {
        if (st.machine == s.local) return false;
      }
      TakeAcks(link, p);
      for (const InputStream& st : p.streams) Accept(st);
      CompareChecksum(p.checksum_frame, p.checksum);
      return true;
    case PacketType::Gone:
      if (s.phase != NetPhase::Playing) return false;
      if (p.machine == s.local) {
        if (!s.leaving && !s.finished[s.local]) {
          End("the host dropped this machine from the game",
              OnScreen("ホストがこのマシンをゲームから外しました", "The host dropped this machine from the game"));
        }
        return true;
      }
      if (s.gone_from[p.machine] == 0 || p.frame < s.gone_from[p.machine]) {
        const bool first = s.gone_from[p.machine] == 0;
        s.gone_from[p.machine] = p.frame;
        s.known[p.machine] = std::min(s.known[p.machine], p.frame - 1);
        if (first && !s.finished[p.machine]) {
          Notice(PlayerName(p.machine) + " left the game; the others play on",
                 OnScreen("%dPが抜けました", "%dP left", p.machine + 1));
        }
      }
      return true;
    case PacketType::Done:
      s.finished[p.machine] = true;
      s.done_frame[p.machine] = p.frame;
      return true;
    case PacketType::Desync:
      if (s.desync_frame == 0 || p.frame < s.desync_frame) s.desync_frame = p.frame;
      return true;
    case PacketType::State:
      if (p.machine == s.local || s.states.size() >= kNetMachines) return false;
      s.states.push_back(p);
      return true;
    default: return false;
  }
}

void Receive(Link& link, const ENetPacket* packet) {
  Packet p;
  link.last_heard = Clock::now();
  const bool ok = DecodePacket(packet->data, packet->dataLength, &p) &&
                  (IsHost() ? HostReceive(link, p) : JoinerReceive(link, p));
  if (!ok) ++s.malformed;
}

Link* LinkOfPeer(const ENetPeer* peer) {
  for (Link& l : s.links) {
    if (l.peer == peer) return &l;
  }
  return nullptr;
}

void HandleEvent(const ENetEvent& e) {
  Link* link = LinkOfPeer(e.peer);
  switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
      if (IsHost()) {
        Link l;
        l.peer = e.peer;
        l.last_heard = l.last_send = Clock::now();
        enet_peer_timeout(e.peer, 0, kNetSilenceMs, kNetSilenceMs);
        s.links.push_back(l);
      } else if (link != nullptr) {
        Packet hello;
        hello.type = PacketType::Hello;
        hello.protocol = s.config.protocol;
        hello.fingerprint = RulesFingerprint();
        Send(*link, hello, kReliable);
      }
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      if (link != nullptr) {
        Receive(*link, e.packet);
      } else {
        ++s.malformed;
      }
      enet_packet_destroy(e.packet);
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      if (link != nullptr) {
        link->peer = nullptr;
        LinkLost(*link, false);
      }
      break;
    case ENET_EVENT_TYPE_NONE: break;
  }
}

void CheckSilence() {
  for (Link& l : s.links) {
    if (l.peer == nullptr) continue;
    if (!IsHost() && s.phase == NetPhase::Connecting && ElapsedMs(s.opened) >= kConnectMs &&
        l.peer->state != ENET_PEER_STATE_CONNECTED) {
      const std::string where = s.config.address + ":" + std::to_string(s.config.port);
      End("could not reach the host at " + where,
          OnScreen("ホスト %s に接続できませんでした", "Could not reach the host at %s", where.c_str()));
      DropLink(l);
      continue;
    }
    // Before the game starts nothing is due, and ENet's own timeout notices
    // a machine that vanished.
    if (l.machine >= 0 && s.phase == NetPhase::Playing && ElapsedMs(l.last_heard) >= kNetSilenceMs) {
      LinkLost(l, true);
    }
  }
  std::erase_if(s.links, [](const Link& l) { return l.peer == nullptr; });
}

}  // namespace

uint64_t RulesFingerprint() { return MIRELTO_RULES_FINGERPRINT; }

bool NetOpen(const NetConfig& config, std::string* error) {
  if (!enet_ready) {
    if (enet_initialize() != 0) {
      *error = "the network could not be set up";
      return false;
    }
    enet_ready = true;
  }
  s = Session{};
  s.config = config;
  s.opened = Clock::now();
  s.seed = config.seed;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = config.port;
  if (config.host) {
    ENetAddress inner = address;
    if (ImpairmentWanted(config)) inner.port = 0;
    s.enet = enet_host_create(&inner, kNetMachines + 4, kChannels, 0, 0);
    if (s.enet == nullptr) {
      *error = "cannot listen on port " + std::to_string(config.port) + " (is it in use?)";
      return false;
    }
    s.phase = NetPhase::Waiting;
  } else {
    if (enet_address_set_host(&address, config.address.c_str()) != 0) {
      *error = "cannot find the host '" + config.address + "' (only IPv4 names and addresses are supported)";
      return false;
    }
    // Bound at once (any port), so that an impairment relay knows where
    // ENet listens.
    ENetAddress any{ENET_HOST_ANY, 0};
    s.enet = enet_host_create(&any, 1, kChannels, 0, 0);
    if (s.enet == nullptr) {
      *error = "the network could not be set up";
      return false;
    }
    s.phase = NetPhase::Connecting;
  }
  if (ImpairmentWanted(config) && !OpenImpairment(config, s.enet, &address, &s.impair, error)) {
    enet_host_destroy(s.enet);
    s.enet = nullptr;
    return false;
  }
  if (!config.host) {
    Link l;
    l.peer = enet_host_connect(s.enet, &address, kChannels, 0);
    if (l.peer == nullptr) {
      *error = "cannot connect to " + config.address;
      return false;
    }
    enet_peer_timeout(l.peer, 0, kNetSilenceMs, kNetSilenceMs);
    l.last_heard = l.last_send = Clock::now();
    s.links.push_back(l);
  }
  return true;
}

void NetClose() {
  if (s.enet == nullptr) return;
  // A goodbye after what is queued (the last records, a finish), waited for
  // a moment; whoever does not answer is dropped.
  for (Link& l : s.links) {
    if (l.peer != nullptr) enet_peer_disconnect_later(l.peer, 0);
  }
  const Clock::time_point since = Clock::now();
  ENetEvent e;
  while (ElapsedMs(since) < 2000 && std::any_of(s.links.begin(), s.links.end(), [](const Link& l) {
           return l.peer != nullptr && l.peer->state != ENET_PEER_STATE_DISCONNECTED;
         })) {
    if (enet_host_service(s.enet, &e, 1) > 0 && e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    PumpImpairment(&s.impair, false);
  }
  for (Link& l : s.links) {
    if (l.peer != nullptr && l.peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_reset(l.peer);
  }
  PumpImpairment(&s.impair, true);
  s.bytes_sent_before += s.enet->totalSentData;
  CloseImpairment(&s.impair);
  enet_host_destroy(s.enet);
  s.enet = nullptr;
  s.links.clear();
  s.phase = NetPhase::Ended;
}

bool NetActive() { return s.enet != nullptr; }

void NetPump(int wait_ms) {
  if (s.enet == nullptr) return;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    ENetEvent e;
    // Short slices, so that an impairment relay and the silence clock run
    // while waiting.
    const int slice = s.impair.active ? 1 : std::max(0, std::min(wait_ms, 5));
    while (enet_host_service(s.enet, &e, static_cast<enet_uint32>(slice)) > 0) HandleEvent(e);
    CheckSilence();
    for (Link& l : s.links) SendDueInputs(l);
    enet_host_flush(s.enet);
    PumpImpairment(&s.impair, false);
    if (Clock::now() >= until) break;
  }
}

NetPhase GetNetPhase() { return s.phase; }
const NetNews& NetEndNews() { return s.end; }

bool TakeNetNotice(NetNews* notice) {
  if (s.notices.empty()) return false;
  *notice = s.notices.front();
  s.notices.pop_front();
  return true;
}

int NetConnectedCount() { return __builtin_popcount(s.connected); }
bool NetMachineConnected(int machine) { return (s.connected >> machine) & 1; }

void NetStartGame() {
  if (!IsHost() || s.phase != NetPhase::Waiting) return;
  Packet p;
  p.type = PacketType::Start;
  p.machine_mask = s.connected;
  p.seed = s.seed;
  p.input_delay = kNetInputDelay;
  SendAll(p);
  BeginPlaying(s.connected, s.seed, kNetInputDelay);
}

int NetLocalMachine() { return s.local; }
bool NetMachineInGame(int machine) { return (s.in_game >> machine) & 1; }

int NetMachineCount() {
  int n = 0;
  for (int m = 0; m < kNetMachines; ++m) {
    if (NetMachineInGame(m) && s.gone_from[m] == 0) ++n;
  }
  return n;
}

uint32_t NetSeed() { return s.seed; }
int NetInputDelay() { return s.delay; }

void NetSetLocalRecord(uint32_t frame, const InputRecord& record) {
  if (frame != s.known[s.local] + 1) return;
  Store(s.local, frame, record);
}

uint32_t NetNextLocalFrame() { return s.known[s.local] + 1; }

bool NetRecordOf(int machine, uint32_t frame, InputRecord* record, bool* gone) {
  *record = InputRecord{};
  *gone = false;
  if (!NetMachineInGame(machine)) return true;
  if (s.gone_from[machine] != 0 && frame >= s.gone_from[machine]) {
    *gone = true;
    return true;
  }
  if (s.known[machine] < frame) return false;
  *record = s.ring[machine][frame % kRing];
  return true;
}

bool NetFrameRecords(uint32_t frame, InputRecord (&records)[kNetMachines], bool (&gone)[kNetMachines]) {
  for (int m = 0; m < kNetMachines; ++m) {
    if (!NetRecordOf(m, frame, &records[m], &gone[m])) return false;
  }
  return true;
}

void NetReportChecksum(uint32_t update, uint64_t checksum) {
  s.sum_frame[update % kRing] = update;
  s.sum[update % kRing] = checksum;
  s.latest_sum_frame = update;
  s.sum_unsent = true;
}

uint32_t NetDesyncUpdate() { return s.desync_frame; }

void NetSendState(uint32_t update, const std::string& text) {
  Packet p;
  p.type = PacketType::State;
  p.machine = static_cast<uint8_t>(s.local);
  p.frame = update;
  p.text = text.substr(0, kMaxStateText);
  if (IsHost()) {
    SendAll(p);
  } else if (!s.links.empty()) {
    Send(s.links.front(), p, kReliable);
  }
}

bool TakeNetState(int* machine, uint32_t* update, std::string* text) {
  if (s.states.empty()) return false;
  *machine = s.states.front().machine;
  *update = s.states.front().frame;
  *text = std::move(s.states.front().text);
  s.states.pop_front();
  return true;
}

uint32_t NetFinish(uint32_t confirmed_update) {
  if (s.enet == nullptr) return confirmed_update;
  s.finished[s.local] = true;
  s.done_frame[s.local] = confirmed_update;
  if (s.phase == NetPhase::Playing) {
    Packet p;
    p.type = PacketType::Done;
    p.machine = static_cast<uint8_t>(s.local);
    p.frame = confirmed_update;
    p.last_frame = s.known[s.local];
    if (IsHost()) {
      SendAll(p);
      // The others play on to their own last frame without the host's
      // player, as with any machine that finished; the host still relays.
      DecideGone(0, s.known[0]);
    } else if (!s.links.empty()) {
      Send(s.links.front(), p, kReliable);
    }
  }
  // Waits for every machine to finish or leave; the silence rule bounds it.
  auto all_finished = [] {
    for (int m = 0; m < kNetMachines; ++m) {
      if (NetMachineInGame(m) && !s.finished[m] && s.gone_from[m] == 0) return false;
    }
    return true;
  };
  while (s.phase == NetPhase::Playing && !all_finished()) NetPump(5);
  // Stays until the others hold this machine's last word (its own finish,
  // or the host's relay of everyone's), which a lossy link may take a few
  // tries to deliver.
  auto delivered = [] {
    for (const Link& l : s.links) {
      if (l.peer == nullptr) continue;
      if (!enet_list_empty(&l.peer->sentReliableCommands) || !enet_list_empty(&l.peer->outgoingCommands)) {
        return false;
      }
    }
    return true;
  };
  const Clock::time_point linger = Clock::now();
  while (s.phase == NetPhase::Playing && !delivered() && ElapsedMs(linger) < kNetSilenceMs) NetPump(5);
  uint32_t cut = confirmed_update;
  for (int m = 0; m < kNetMachines; ++m) {
    if (s.finished[m]) cut = std::min(cut, s.done_frame[m]);
  }
  return cut;
}

void NetLeave() {
  if (s.enet == nullptr || IsHost() || s.phase != NetPhase::Playing || s.links.empty()) return;
  Packet p;
  s.leaving = true;
  p.type = PacketType::Leave;
  p.machine = static_cast<uint8_t>(s.local);
  p.last_frame = s.known[s.local];
  Send(s.links.front(), p, kReliable);
  // Stays until the host holds every record sent, so that the others play
  // the frames before the leave with this machine's real input.
  const Clock::time_point since = Clock::now();
  while (s.phase == NetPhase::Playing && !s.links.empty() && s.links.front().acked[s.local] < s.known[s.local] &&
         ElapsedMs(since) < 2000) {
    NetPump(5);
  }
  NetClose();
}

NetStats GetNetStats() {
  NetStats stats;
  stats.bytes_sent = s.bytes_sent_before + (s.enet != nullptr ? s.enet->totalSentData : 0);
  stats.malformed = s.malformed;
  return stats;
}
