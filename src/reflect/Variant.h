#pragma once
// The value that crosses the class registry: between scripts and C++, from data
// files into fields, into and out of JSON. Scalars and short strings live
// inline, so a call with a few scalar arguments allocates nothing.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "reflect/Handle.h"

namespace Reflect {

class Callable;
class TypeInfo;
class Variant;

enum class VariantKind : std::uint8_t { Nil, Bool, Int, Float, String, Object, Value, Any, Function, List, Map };

using VariantList = std::vector<Variant>;
using VariantMap = std::vector<std::pair<std::string, Variant>>;

// An object as a variant holds it: weakly for owned objects, strongly for
// reference-counted records. Either reads as null once its object is gone or
// has dropped its handles (Object::DropHandles).
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(Object* object);
  ObjectRef(const ObjectRef& o);
  ObjectRef(ObjectRef&& o) noexcept;
  ObjectRef& operator=(ObjectRef o) noexcept;
  ~ObjectRef();

  Object* Get() const;
  // The type the object had when it was wrapped, known even after it is gone.
  const TypeInfo* Type() const { return type_; }
  std::uint64_t Id() const { return handle_.Id(); }

 private:
  Handle<Object> handle_;
  RefCounted* strong_ = nullptr;
  const TypeInfo* type_ = nullptr;
};

// A copy of a registered value type (vector, colour, matrix...).
class ValueBox {
 public:
  static constexpr std::size_t kInline = 16;

  ValueBox(const TypeInfo* type, const void* data, std::size_t size);
  const TypeInfo* Type() const { return type_; }
  const void* Data() const { return large_ ? large_.get() : small_.data(); }

 private:
  const TypeInfo* type_;
  alignas(8) std::array<std::byte, kInline> small_{};
  std::shared_ptr<std::byte[]> large_;
};

class Variant {
 public:
  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(bool b) : data_(b) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  Variant(T i) : data_(static_cast<std::int64_t>(i)) {}
  template <class T>
    requires std::is_floating_point_v<T>
  Variant(T f) : data_(static_cast<double>(f)) {}
  Variant(std::string s) : data_(std::move(s)) {}
  Variant(std::string_view s) : data_(std::string(s)) {}
  Variant(const char* s) : data_(std::string(s)) {}
  Variant(ObjectRef o) : data_(std::move(o)) {}
  Variant(ValueBox v) : data_(std::move(v)) {}
  Variant(std::any a) : data_(std::move(a)) {}
  Variant(std::shared_ptr<Callable> f);
  Variant(VariantList list) : data_(std::make_shared<VariantList>(std::move(list))) {}
  Variant(VariantMap map) : data_(std::make_shared<VariantMap>(std::move(map))) {}
  template <class T>
  Variant(T*) = delete;  // objects go through FromObject, never through bool

  static Variant FromObject(Object* object);

  VariantKind Kind() const { return static_cast<VariantKind>(data_.index()); }
  bool IsNil() const { return Kind() == VariantKind::Nil; }
  // Text for messages: "nil", "int", "Engine.GameObject", ...
  std::string KindName() const;

  bool AsBool() const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    Mismatch("boolean");
  }
  std::int64_t AsInt() const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    Mismatch("integer");
  }
  double AsFloat() const {  // an Int widens
    if (auto* f = std::get_if<double>(&data_)) return *f;
    if (auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    Mismatch("number");
  }
  const std::string& AsString() const;
  Object* AsObject() const;  // null when destroyed or nil
  const ObjectRef& AsObjectRef() const;
  const ValueBox& AsValue() const;
  const std::any& AsAny() const;
  const std::shared_ptr<Callable>& AsFunction() const;
  const VariantList& AsList() const;
  const VariantMap& AsMap() const;
  // Nil for a missing key.
  const Variant& Get(std::string_view key) const;

  bool operator==(const Variant& other) const;

 private:
  [[noreturn]] void Mismatch(const char* expected) const;

  std::variant<std::monostate, bool, std::int64_t, double, std::string, ObjectRef, ValueBox, std::any,
               std::shared_ptr<Callable>, std::shared_ptr<VariantList>, std::shared_ptr<VariantMap>>
      data_;
};

}  // namespace Reflect
