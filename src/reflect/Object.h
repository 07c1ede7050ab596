#pragma once
// The root of every registered reference type. An object can be reached through
// handles (see Handle.h); it takes its slot in the object table lazily, on the
// first handle, so objects that never cross to a handle cost nothing extra.
#include <cstdint>

namespace Reflect {

class TypeInfo;
class RefCounted;
template <class T>
class ClassBuilder;
template <class T>
const TypeInfo& TypeOf();

class Object {
 public:
  using ReflectBase = void;

  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  static void Bind(ClassBuilder<Object>& b);
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const;

  // Non-null for reference-counted records, which variants hold strongly.
  virtual RefCounted* AsRefCounted() { return nullptr; }

  // The object's slot in the object table, taken on first use.
  std::uint32_t HandleSlot() const;
  // Every handle taken so far reads as null from now on, though the object
  // lives on; a record that is reused (a pooled event) is thereby not reached
  // through references kept from its earlier use. New handles see it again.
  void DropHandles() const;

 private:
  mutable std::uint32_t slot_ = 0;
};

}  // namespace Reflect

// Declares a registered class: its base for the registry and its dynamic type.
#define REFLECT_CLASS(Self, Base)                                                      \
 public:                                                                               \
  using ReflectBase = Base;                                                            \
  static const ::Reflect::TypeInfo& StaticType() { return ::Reflect::TypeOf<Self>(); } \
  const ::Reflect::TypeInfo& GetType() const override { return StaticType(); }         \
                                                                                       \
 private:
