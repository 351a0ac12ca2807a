// The records behind the game's picture and sound handles. A released record
// is taken by the next load, so loading and releasing for hours (the music of
// every return to the title, the capture of every battle) keeps the table the
// size of what is loaded at once. Each reuse moves the record on by one
// generation, which is part of the handle: a handle kept after its release
// names an old generation and finds nothing, so using it stays a no-op.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

template <class Record>
class HandleTable {
 public:
  HandleTable() { Clear(); }

  // Handles are index + generation * kIndexes: positive, with 0 and -1 never
  // handed out. A record whose generations are used up is retired rather
  // than risk a stale handle naming it again.
  static constexpr int kIndexes = 1 << 16;
  static constexpr int kGenerations = 1 << 15;

  // The handle of `record`, or -1 when the table is full.
  int Add(Record record) {
    int index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<int>(slots_.size());
      if (index >= kIndexes) return -1;
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.record = std::move(record);
    slot.live = true;
    return index + slot.generation * kIndexes;
  }

  Record* Find(int handle) {
    if (handle <= 0) return nullptr;
    const int index = handle % kIndexes;
    if (index >= static_cast<int>(slots_.size())) return nullptr;
    Slot& slot = slots_[index];
    return slot.live && slot.generation == handle / kIndexes ? &slot.record : nullptr;
  }

  // Releases the record of `handle`; false when it names none.
  bool Release(int handle) {
    if (!Find(handle)) return false;
    const int index = handle % kIndexes;
    Slot& slot = slots_[index];
    slot.record = Record{};
    slot.live = false;
    if (++slot.generation < kGenerations) free_.push_back(index);
    return true;
  }

  template <class Visit>
  void ForEachLive(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.live) visit(slot.record);
    }
  }

  void Clear() {
    slots_.clear();
    free_.clear();
    slots_.emplace_back();  // index 0 is never handed out, so never live
  }

  // Records ever made, live or waiting for reuse.
  int Size() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    Record record{};
    int generation = 0;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<int> free_;
};

}  // namespace platform
