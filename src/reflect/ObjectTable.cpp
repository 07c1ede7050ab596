/*
 * Maps a slot number and a generation to a live object. Acquire reuses a freed slot or appends a
 * new one; Release empties the slot and raises its generation, so Resolve gives null for handles
 * that still carry the old number.
 */
#include "reflect/ObjectTable.h"

#include <vector>

namespace Reflect {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

std::uint32_t ObjectTable::Acquire(Object* object) {
  Table& t = table();
  std::uint32_t slot;
  if (!t.free.empty()) {
    // If slot 3 is released at generation 1, its next object gets slot 3 at generation 2, and the
    // handle (3, 1) resolves to null.
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].object = object;
  ++t.live;
  return slot;
}

void ObjectTable::Release(std::uint32_t slot) {
  Table& t = table();
  // An empty slot is left alone; otherwise it would enter the free list twice and two objects
  // could share it.
  if (slot == 0 || slot >= t.slots.size() || t.slots[slot].object == nullptr) return;
  t.slots[slot].object = nullptr;
  ++t.slots[slot].generation;
  t.free.push_back(slot);
  --t.live;
  ++releases_;
}

Object* ObjectTable::Resolve(std::uint32_t slot, std::uint32_t generation) {
  Table& t = table();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

std::uint32_t ObjectTable::Generation(std::uint32_t slot) {
  Table& t = table();
  return slot < t.slots.size() ? t.slots[slot].generation : 0;
}

std::size_t ObjectTable::LiveCount() { return table().live; }

}  // namespace Reflect
