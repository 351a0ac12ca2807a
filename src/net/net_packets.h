// The messages machines of an online game send each other, and their byte
// layout. Everything read from the network goes through DecodePacket, which
// checks every field and length before anything else looks at it: a packet
// that does not decode is dropped and counted, never half-used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Raised whenever the packets change shape, so that two builds that cannot
// understand each other refuse to play instead of misreading each other.
inline constexpr uint16_t kNetProtocolVersion = 2;
inline constexpr uint32_t kNetMagic = 0x544C524D;  // "MRLT"
inline constexpr int kNetMachines = 4;
inline constexpr uint16_t kNetDefaultPort = 27960;

// One machine's input for one game frame: its player's pad word, the menu
// keys held on it, and the script events it sends with that frame.
inline constexpr int kMaxFrameEvents = 4;
struct NetEvent {
  uint8_t kind = 0;  // a NetEventKind
  std::array<uint8_t, 5> data{};
  bool operator==(const NetEvent&) const = default;
};
enum NetEventKind : uint8_t {
  kEventStart = 1,   // data: four slot words (0 none, 1 human, 2..4 COM level 0..2)
  kEventOption = 2,  // data: option number, value as little-endian u16
  kEventTitle = 3,   // every machine goes back to the title (after a desync)
  kEventKindEnd
};
struct InputRecord {
  uint16_t pad = 0;   // ReadPadButtons word of the machine's player
  uint16_t keys = 0;  // NetMenuKey bits
  uint8_t event_count = 0;
  std::array<NetEvent, kMaxFrameEvents> events{};
  bool operator==(const InputRecord&) const = default;
};

// The menu keys any machine may press for the shared game.
enum NetMenuKey : uint16_t {
  kMenuZ = 1 << 0, kMenuX = 1 << 1, kMenuUp = 1 << 2, kMenuDown = 1 << 3, kMenuLeft = 1 << 4,
  kMenuRight = 1 << 5, kMenuQ = 1 << 6, kMenuW = 1 << 7, kMenuE = 1 << 8, kMenuR = 1 << 9,
  kMenuKeyMask = (1 << 10) - 1
};

// A run of one machine's records for consecutive game frames.
inline constexpr int kMaxStreamFrames = 64;
struct InputStream {
  uint8_t machine = 0;
  uint32_t first_frame = 0;
  std::vector<InputRecord> records;  // at most kMaxStreamFrames
};

// Why the host turned a machine away.
enum class RefuseReason : uint8_t { Version = 1, Full = 2, Started = 3 };

enum class PacketType : uint8_t {
  Hello = 1,    // joiner -> host: who I am
  Welcome = 2,  // host -> joiner: your machine number and the seed
  Refuse = 3,   // host -> joiner: not in this game, and why
  Start = 4,    // host -> all: the game begins with these machines
  Inputs = 5,   // everyone: input records, acknowledgements, a checksum
  Gone = 6,     // host -> all: a machine is out from this frame on
  Done = 7,     // a machine ran its last frame; host relays
  Desync = 8,   // a checksum disagreed at this frame; host relays
  State = 9,    // a machine's confirmed battle state, for the desync report
  Leave = 10,   // joiner -> host: this machine leaves after its last record
  Roster = 11,  // host -> joiners: which machines are connected, before the game
};

struct Packet {
  PacketType type = PacketType::Hello;
  // Hello / Refuse
  uint16_t protocol = 0;
  uint64_t fingerprint = 0;
  RefuseReason reason = RefuseReason::Version;
  // Welcome / Start / Inputs / Gone / Done / State: the machine concerned
  uint8_t machine = 0;
  uint32_t seed = 0;
  uint8_t machine_mask = 0;  // Start: which machines play; Roster: which are connected
  uint8_t input_delay = 0;   // Start
  // Gone / Done / Desync / State: a game frame
  uint32_t frame = 0;
  uint32_t last_frame = 0;  // Done / Leave: the machine's last input record
  // Inputs: the last frame held of each machine's records named in ack_mask
  uint8_t ack_mask = 0;
  std::array<uint32_t, kNetMachines> acks{};
  uint32_t checksum_frame = 0;                // 0: no checksum in this packet
  uint64_t checksum = 0;
  std::vector<InputStream> streams;           // at most kNetMachines
  // State
  std::string text;  // at most kMaxStateText bytes
};
inline constexpr std::size_t kMaxStateText = 60000;

std::vector<uint8_t> EncodePacket(const Packet& packet);
// False for anything that is not exactly one well-formed packet.
bool DecodePacket(const uint8_t* data, std::size_t size, Packet* packet);
