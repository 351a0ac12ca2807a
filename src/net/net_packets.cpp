/*
 * Turns `Packet` values into datagrams and back. A datagram is one type byte followed by that
 * type's fields, little-endian, written by `Writer` and read by `Reader`. Input records travel in
 * per-machine streams packed as runs of equal records. `DecodePacket` accepts a datagram only if
 * the type is known, every field is in range and the body ends exactly at the last byte; otherwise
 * it returns false.
 */
#include "net/net_packets.h"

namespace {

class Writer {
 public:
  void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) { Int(v, 2); }
  void U32(uint32_t v) { Int(v, 4); }
  void U64(uint64_t v) { Int(v, 8); }
  void Bytes(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  // Moves the buffer out, so a `Writer` yields one packet.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  // Low byte first: `U16(0x1234)` writes 0x34 then 0x12.
  void Int(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

// Reads little-endian fields; once a read runs past the end every further
// read fails too, so a decoder checks `ok()` once at the end of a group.
class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return static_cast<uint8_t>(Int(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Int(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Int(4)); }
  uint64_t U64() { return Int(8); }
  bool Text(std::size_t n, std::string* out) {
    // Comparing `size_ - pos_` cannot overflow, since `pos_` never passes `size_`, whereas `pos_ +
    // n` could.
    if (!ok_ || size_ - pos_ < n) return ok_ = false;
    out->assign(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return true;
  }
  bool ok() const { return ok_; }
  // Also false on leftover bytes, so trailing data rejects a packet.
  bool AtEnd() const { return ok_ && pos_ == size_; }

 private:
  uint64_t Int(int n) {
    if (!ok_ || size_ - pos_ < static_cast<std::size_t>(n)) {
      ok_ = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Layout: pad, keys, event count, then each event's kind byte and data bytes.
void WriteRecord(Writer& w, const InputRecord& r) {
  w.U16(r.pad);
  w.U16(r.keys);
  w.U8(r.event_count);
  for (int i = 0; i < r.event_count; ++i) {
    w.U8(r.events[i].kind);
    for (uint8_t b : r.events[i].data) w.U8(b);
  }
}

bool ReadRecord(Reader& r, InputRecord* record) {
  record->pad = r.U16();
  record->keys = r.U16();
  record->event_count = r.U8();
  // Pad words hold four directions and ten buttons: fourteen bits.
  if (!r.ok() || record->pad >= 1 << 14 || (record->keys & ~kMenuKeyMask) != 0) return false;
  // Checked before the loop, so a large count cannot overrun `events`.
  if (record->event_count > kMaxFrameEvents) return false;
  for (int i = 0; i < record->event_count; ++i) {
    NetEvent& e = record->events[i];
    e.kind = r.U8();
    for (uint8_t& b : e.data) b = r.U8();
    // Kind 0 and kinds from `kEventKindEnd` up are rejected.
    if (!r.ok() || e.kind == 0 || e.kind >= kEventKindEnd) return false;
  }
  return true;
}

// Records go out as runs of equal records: a held pad word rarely changes
// from one frame to the next, and this keeps the host's relay small.
void WriteStream(Writer& w, const InputStream& s) {
  w.U8(s.machine);
  w.U32(s.first_frame);
  // One byte; the reader accepts 1 up to `kMaxStreamFrames`.
  w.U8(static_cast<uint32_t>(s.records.size()));
  std::size_t i = 0;
  while (i < s.records.size()) {
    std::size_t run = 1;
    while (i + run < s.records.size() && s.records[i + run] == s.records[i]) ++run;
    w.U8(static_cast<uint32_t>(run));
    WriteRecord(w, s.records[i]);
    i += run;
  }
}

bool ReadStream(Reader& r, InputStream* s) {
  s->machine = r.U8();
  s->first_frame = r.U32();
  const int count = r.U8();
  if (!r.ok() || s->machine >= kNetMachines || count == 0 || count > kMaxStreamFrames) return false;
  // Frame 0 is refused, and `first_frame` plus any accepted count stays within 32 bits.
  if (s->first_frame == 0 || s->first_frame > UINT32_MAX - kMaxStreamFrames) return false;
  s->records.clear();
  while (static_cast<int>(s->records.size()) < count) {
    const int run = r.U8();
    InputRecord record;
    // A zero run or one past `count` is refused, so the loop ends with exactly `count` records.
    if (!r.ok() || run == 0 || run > count - static_cast<int>(s->records.size())) return false;
    if (!ReadRecord(r, &record)) return false;
    // Equal records always travel as one run, so two equal runs in a row
    // are not a packet this game sends.
    if (!s->records.empty() && s->records.back() == record) return false;
    s->records.insert(s->records.end(), run, record);
  }
  return true;
}

void WriteInputs(Writer& w, const Packet& p) {
  w.U8(p.machine);
  // Bit m of `ack_mask` says `acks[m]` follows; unset machines send nothing.
  w.U8(p.ack_mask);
  for (int m = 0; m < kNetMachines; ++m) {
    if (p.ack_mask & (1 << m)) w.U32(p.acks[m]);
  }
  w.U32(p.checksum_frame);
  w.U64(p.checksum);
  w.U8(static_cast<uint32_t>(p.streams.size()));
  for (const InputStream& s : p.streams) WriteStream(w, s);
}

bool ReadInputs(Reader& r, Packet* p) {
  p->machine = r.U8();
  p->ack_mask = r.U8();
  // Bits at or above `kNetMachines` are refused; acks of unset bits keep the defaults
  // `DecodePacket` set.
  if (p->ack_mask >= 1 << kNetMachines) return false;
  for (int m = 0; m < kNetMachines; ++m) {
    if (p->ack_mask & (1 << m)) p->acks[m] = r.U32();
  }
  p->checksum_frame = r.U32();
  p->checksum = r.U64();
  const int streams = r.U8();
  // At most one stream per machine.
  if (!r.ok() || p->machine >= kNetMachines || streams > kNetMachines) return false;
  p->streams.assign(streams, InputStream{});
  for (InputStream& s : p->streams) {
    if (!ReadStream(r, &s)) return false;
  }
  return true;
}

bool ReadBody(Reader& r, Packet* p) {
  switch (p->type) {
    case PacketType::Hello:
      if (r.U32() != kNetMagic) return false;
      p->protocol = r.U16();
      p->fingerprint = r.U64();
      return true;
    case PacketType::Welcome:
      p->machine = r.U8();
      p->seed = r.U32();
      // Number 0 is never handed out, matching bit 0 that Roster and Start require in their masks.
      return p->machine >= 1 && p->machine < kNetMachines;
    case PacketType::Refuse: {
      const uint8_t reason = r.U8();
      p->protocol = r.U16();
      p->fingerprint = r.U64();
      // Only reasons 1 to 3 are known.
      if (reason < 1 || reason > 3) return false;
      p->reason = static_cast<RefuseReason>(reason);
      return true;
    }
    case PacketType::Roster:
      p->machine_mask = r.U8();
      // Values below 16 use bits 0 to 3 only.
      return (p->machine_mask & 1) != 0 && p->machine_mask < 16;
    case PacketType::Start:
      p->machine_mask = r.U8();
      p->seed = r.U32();
      p->input_delay = r.U8();
      // The host is always in its own game, and the delay is a few frames.
      return (p->machine_mask & 1) != 0 && p->machine_mask < 16 && p->input_delay <= 8;
    case PacketType::Inputs:
      return ReadInputs(r, p);
    case PacketType::Gone:
      p->machine = r.U8();
      p->frame = r.U32();
      return p->machine < kNetMachines && p->frame > 0;
    case PacketType::Done:
    case PacketType::Leave:
      p->machine = r.U8();
      p->frame = r.U32();
      p->last_frame = r.U32();
      return p->machine < kNetMachines;
    case PacketType::Desync:
      p->frame = r.U32();
      return true;
    case PacketType::State: {
      p->machine = r.U8();
      p->frame = r.U32();
      const uint16_t length = r.U16();
      // `Text` also fails when fewer than `length` bytes remain.
      return p->machine < kNetMachines && length <= kMaxStateText && r.Text(length, &p->text);
    }
  }
  // Reached by a type the switch does not name.
  return false;
}

}  // namespace

std::vector<uint8_t> EncodePacket(const Packet& p) {
  Writer w;
  w.U8(static_cast<uint8_t>(p.type));
  switch (p.type) {
    case PacketType::Hello: w.U32(kNetMagic); w.U16(p.protocol); w.U64(p.fingerprint); break;
    case PacketType::Welcome: w.U8(p.machine); w.U32(p.seed); break;
    case PacketType::Refuse:
      w.U8(static_cast<uint8_t>(p.reason));
      w.U16(p.protocol);
      w.U64(p.fingerprint);
      break;
    case PacketType::Start: w.U8(p.machine_mask); w.U32(p.seed); w.U8(p.input_delay); break;
    case PacketType::Roster: w.U8(p.machine_mask); break;
    case PacketType::Inputs: WriteInputs(w, p); break;
    case PacketType::Gone: w.U8(p.machine); w.U32(p.frame); break;
    case PacketType::Done:
    case PacketType::Leave: w.U8(p.machine); w.U32(p.frame); w.U32(p.last_frame); break;
    case PacketType::Desync: w.U32(p.frame); break;
    case PacketType::State: {
      // Cut to the limit the decoder accepts, so the length field and the bytes agree.
      const std::string text = p.text.substr(0, kMaxStateText);
      w.U8(p.machine);
      w.U32(p.frame);
      w.U16(static_cast<uint32_t>(text.size()));
      w.Bytes(text);
      break;
    }
  }
  return w.Take();
}

bool DecodePacket(const uint8_t* data, std::size_t size, Packet* packet) {
  if (data == nullptr || size == 0) return false;
  Reader r(data, size);
  const uint8_t type = r.U8();
  // Accepted type numbers run from 1 up to Roster's value. The packet is then reset, so fields
  // outside this type's body keep their defaults.
  if (type < 1 || type > static_cast<uint8_t>(PacketType::Roster)) return false;
  *packet = Packet{};
  packet->type = static_cast<PacketType>(type);
  return ReadBody(r, packet) && r.AtEnd();
}
