/*
 * Ties an object to its slot in the object table: the first handle takes the slot, and dropping
 * the handles or destroying the object gives it back, so the handles taken on it go stale.
 */
#include "reflect/Object.h"

#include "reflect/ObjectTable.h"
#include "reflect/Registry.h"

namespace Reflect {

Object::~Object() {
  if (slot_ != 0) ObjectTable::Release(slot_);
}

void Object::Bind(ClassBuilder<Object>&) {}

const TypeInfo& Object::StaticType() {
  static const TypeInfo& type = Registry::Register<Object>("Reflect", "Object");
  return type;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

std::uint32_t Object::HandleSlot() const {
  if (slot_ == 0) slot_ = ObjectTable::Acquire(const_cast<Object*>(this));
  return slot_;
}

void Object::DropHandles() const {
  if (slot_ != 0) ObjectTable::Release(slot_);
  // Zero keeps the destructor from releasing the slot again after another object may have taken
  // it.
  slot_ = 0;
}

}  // namespace Reflect
