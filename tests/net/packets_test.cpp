// The packet decoder: everything it accepts it understands completely, and
// everything else (short, long, out of range, garbled) is refused without
// reading outside the bytes it was given.
#include <gtest/gtest.h>

#include <random>

#include "net/net_packets.h"

namespace {

InputRecord Record(uint16_t pad, uint16_t keys) {
  InputRecord r;
  r.pad = pad;
  r.keys = keys;
  return r;
}

// One of each packet, filled so that every field matters.
std::vector<Packet> Samples() {
  std::vector<Packet> all;
  Packet p;
  p.type = PacketType::Hello;
  p.protocol = 7;
  p.fingerprint = 0x0123456789ABCDEFull;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Welcome;
  p.machine = 3;
  p.seed = 0xDEADBEEF;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Refuse;
  p.reason = RefuseReason::Full;
  p.protocol = 1;
  p.fingerprint = 42;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Start;
  p.machine_mask = 0b1011;
  p.seed = 99;
  p.input_delay = 2;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Inputs;
  p.machine = 2;
  p.ack_mask = 0b0011;
  p.acks = {100, 101, 0, 0};
  p.checksum_frame = 77;
  p.checksum = 0xFEEDFACECAFEBEEFull;
  InputStream a;
  a.machine = 2;
  a.first_frame = 95;
  a.records = {Record(0x21, 0), Record(0x21, 0), Record(0x21, 0), Record(0x8, kMenuZ | kMenuR)};
  InputRecord with_event = Record(0, 0);
  with_event.event_count = 1;
  with_event.events[0].kind = kEventStart;
  with_event.events[0].data = {1, 1, 3, 0, 0};
  a.records.push_back(with_event);
  p.streams = {a};
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Gone;
  p.machine = 1;
  p.frame = 500;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Done;
  p.machine = 0;
  p.frame = 1200;
  p.last_frame = 1302;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Leave;
  p.machine = 2;
  p.last_frame = 1302;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Desync;
  p.frame = 31;
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::State;
  p.machine = 1;
  p.frame = 31;
  p.text = "players: ...\nbombs: ...\n";
  all.push_back(p);
  p = Packet{};
  p.type = PacketType::Roster;
  p.machine_mask = 0b0111;
  all.push_back(p);
  return all;
}

Packet RoundTrip(const Packet& p) {
  const std::vector<uint8_t> bytes = EncodePacket(p);
  Packet out;
  EXPECT_TRUE(DecodePacket(bytes.data(), bytes.size(), &out)) << "type " << int(p.type);
  return out;
}

TEST(Packets, EveryPacketComesBackAsSent) {
  for (const Packet& p : Samples()) {
    const Packet q = RoundTrip(p);
    EXPECT_EQ(EncodePacket(q), EncodePacket(p)) << "type " << int(p.type);
  }
  const Packet inputs = RoundTrip(Samples()[4]);
  ASSERT_EQ(inputs.streams.size(), 1u);
  EXPECT_EQ(inputs.streams[0].records.size(), 5u);
  EXPECT_EQ(inputs.streams[0].records[3].keys, kMenuZ | kMenuR);
  EXPECT_EQ(inputs.streams[0].records[4].events[0].data[2], 3);
  EXPECT_EQ(inputs.acks[1], 101u);
}

TEST(Packets, RunsOfEqualRecordsTravelOnce) {
  Packet p;
  p.type = PacketType::Inputs;
  InputStream s;
  s.first_frame = 1;
  s.records.assign(kMaxStreamFrames, Record(0x20, 0));
  p.streams = {s};
  // header 1 + machine 1 + mask 1 + checksum 12 + count 1 + stream 6 + one run 6
  EXPECT_EQ(EncodePacket(p).size(), 28u);
  EXPECT_EQ(RoundTrip(p).streams[0].records.size(), static_cast<std::size_t>(kMaxStreamFrames));
}

TEST(Packets, EveryShorterOrLongerPacketIsRefused) {
  for (const Packet& p : Samples()) {
    std::vector<uint8_t> bytes = EncodePacket(p);
    Packet out;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      EXPECT_FALSE(DecodePacket(bytes.data(), n, &out)) << "type " << int(p.type) << " cut to " << n;
    }
    bytes.push_back(0);
    EXPECT_FALSE(DecodePacket(bytes.data(), bytes.size(), &out)) << "type " << int(p.type) << " with a byte more";
  }
}

// Byte `at` of the sample of `type` set to `value` must be refused.
struct BadField {
  const char* what;
  int sample;
  std::size_t at;
  uint8_t value;
};

TEST(Packets, FieldsOutOfRangeAreRefused) {
  const BadField cases[] = {
      {"unknown packet type", 0, 0, 0},
      {"packet type past the last", 0, 0, 12},
      {"wrong magic", 0, 1, 'X'},
      {"welcome to machine 0", 1, 1, 0},
      {"welcome to machine 4", 1, 1, 4},
      {"unknown refusal", 2, 1, 9},
      {"start without the host", 3, 1, 0b1010},
      {"start with a fifth machine", 3, 1, 0b10001},
      {"input delay of 9 frames", 3, 6, 9},
      {"inputs from machine 4", 4, 1, 4},
      {"acks of a fifth machine", 4, 2, 0x13},
      {"five streams", 4, 23, 5},
      {"stream of machine 7", 4, 24, 7},
      {"stream starting at frame 0", 4, 25, 0},
      {"stream of no records", 4, 29, 0},
      {"stream of 65 records", 4, 29, 65},
      {"run of no records", 4, 30, 0},
      {"run longer than the stream", 4, 30, 6},
      {"pad word past fourteen bits", 4, 32, 0x40},
      {"unknown menu key", 4, 34, 0x04},
      {"five events", 4, 35, 5},
      {"gone machine 4", 5, 1, 4},
      {"roster without the host", 10, 1, 0b0110},
      {"roster with a fifth machine", 10, 1, 0b10111},
  };
  const std::vector<Packet> samples = Samples();
  for (const BadField& c : cases) {
    std::vector<uint8_t> bytes = EncodePacket(samples[c.sample]);
    ASSERT_LT(c.at, bytes.size()) << c.what;
    bytes[c.at] = c.value;
    Packet out;
    EXPECT_FALSE(DecodePacket(bytes.data(), bytes.size(), &out)) << c.what;
  }
}

// Random damage to real packets, over and over from a fixed seed: whatever
// the decoder accepts must encode back to exactly the bytes it accepted, so
// that nothing in a packet is read and then ignored or misread.
TEST(Packets, GarbledPacketsAreRefusedOrUnderstoodWhole) {
  std::mt19937 random(20261216);
  const std::vector<Packet> samples = Samples();
  int accepted = 0;
  for (int round = 0; round < 200000; ++round) {
    std::vector<uint8_t> bytes = EncodePacket(samples[random() % samples.size()]);
    const int damage = 1 + random() % 4;
    for (int d = 0; d < damage; ++d) {
      const uint32_t what = random() % 4;
      const std::size_t at = random() % (bytes.size() + 1);
      if (what == 0 && at < bytes.size()) bytes[at] ^= static_cast<uint8_t>(1 << (random() % 8));
      if (what == 1 && at < bytes.size()) bytes[at] = static_cast<uint8_t>(random());
      if (what == 2) bytes.resize(at);
      if (what == 3) bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
    }
    Packet out;
    if (!DecodePacket(bytes.data(), bytes.size(), &out)) continue;
    ++accepted;
    ASSERT_EQ(EncodePacket(out), bytes) << "round " << round;
  }
  // The damage leaves a share of packets well-formed (a flipped pad bit, a
  // changed frame), so the check above is exercised, not skipped.
  EXPECT_GT(accepted, 1000);
}

}  // namespace
