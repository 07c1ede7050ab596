/*
 * Picks, at compile time, a Convert specialization for a C++ type, which describes the type and
 * moves its values into and out of Variants. Containers, optionals, handles and functions build on
 * the Convert of their inner type, so range and type checks apply at any depth. Type() returns a
 * function-local static, so the TypeRefs can point at one another without owning anything.
 * Functions cross both ways: FunctionCallable lets a Variant hold a C++ function, and
 * Convert<std::function> wraps a Callable in a lambda that converts arguments and result on each
 * call.
 */
#pragma once
// How each C++ type crosses the registry: its declared TypeRef, and its
// conversions to and from Variant. From throws ConversionError on a mismatch.
#include <any>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "reflect/Bytes.h"
#include "reflect/Callable.h"
#include "reflect/ConversionError.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"
#include "reflect/TypeInfo.h"
#include "reflect/TypeRef.h"
#include "reflect/Variant.h"

namespace Reflect {

// Marks a trivially copyable C++ type as a registered value type; see
// REFLECT_VALUE_TYPE.
template <class T>
struct IsValueType : std::false_type {};

// Declared but not defined, so using a type without a specialization fails to compile.
template <class T, class = void>
struct Convert;

// Specializations exist for bare types; a parameter declared const std::string& finds
// Convert<std::string> through this.
template <class T>
using Plain = std::remove_cvref_t<T>;

namespace detail {
// One static per kind: short and int return the same TypeRef, and its address stays valid for the
// element, params and result pointers taken elsewhere.
template <TypeKind K>
const TypeRef& Scalar() {
  static const TypeRef ref{.kind = K};
  return ref;
}
[[noreturn]] void ThrowRange(std::int64_t value, const char* type);
[[noreturn]] void ThrowRange(double value, const char* type);
[[noreturn]] void ThrowFloatRange(double value);
[[noreturn]] void ThrowDestroyed(const ObjectRef& o);
[[noreturn]] void ThrowWrongObject(const Variant& v, const TypeInfo* expected);
}  // namespace detail

// Has no To or From because void occurs only as a function's result; the calling code tests for
// void before it converts.
template <>
struct Convert<void> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::Void>(); }
};

template <>
struct Convert<Variant> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::Variant>(); }
  static Variant To(const Variant& v) { return v; }
  // Returns the argument itself, not a copy, so the result must not outlive v.
  static const Variant& From(const Variant& v) { return v; }
};

template <>
struct Convert<bool> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::Bool>(); }
  static Variant To(bool b) { return b; }
  static bool From(const Variant& v) { return v.AsBool(); }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Convert<T> {
  static const TypeRef& Type() {
    // Narrow and unsigned types are declared by size alone; their real limits are enforced in
    // FromInt and From. A std::uint8_t is declared Int32, yet 256 is refused.
    return sizeof(T) <= 4 ? detail::Scalar<TypeKind::Int32>() : detail::Scalar<TypeKind::Int64>();
  }
  static Variant To(T i) { return i; }
  static T FromInt(std::int64_t i) {
    // The maximum of an unsigned 64-bit type does not fit std::int64_t and would turn into -1 in
    // the comparison below. Every non-negative std::int64_t fits the type, so the sign is the only
    // thing to test.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
      if (i < 0) detail::ThrowRange(i, "unsigned integer");
    } else if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
               i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      detail::ThrowRange(i, sizeof(T) <= 4 ? "32-bit integer" : "integer");
    }
    return static_cast<T>(i);
  }
  static T From(const Variant& v) {
    if (v.Kind() == VariantKind::Int) return FromInt(v.AsInt());
    if (v.Kind() != VariantKind::Float) throw ConversionError("integer expected, got " + v.KindName());
    double d = v.AsFloat();
    // Whole floats count as integers: 3.0 gives 3, while 3.5 differs from its floor and is
    // refused. NaN is unequal even to itself and fails the same test; an infinity equals its floor
    // and is caught by the limits.
    if (std::floor(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      detail::ThrowRange(d, sizeof(T) <= 4 ? "32-bit integer" : "integer");
    return static_cast<T>(d);
  }
};

template <class T>
  requires std::is_floating_point_v<T>
struct Convert<T> {
  static const TypeRef& Type() {
    return sizeof(T) == 4 ? detail::Scalar<TypeKind::Float>() : detail::Scalar<TypeKind::Double>();
  }
  static Variant To(T f) { return f; }
  static T From(const Variant& v) { return FromDouble(v.AsFloat()); }
  // A finite number beyond a float's range is refused rather than made infinite;
  // infinities and NaN pass as they are.
  static T FromDouble(double d) {
    if constexpr (sizeof(T) < sizeof(double))
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        detail::ThrowFloatRange(d);
    return static_cast<T>(d);
  }
};

template <>
struct Convert<std::string> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::String>(); }
  static Variant To(std::string s) { return Variant(std::move(s)); }
  // Refers to the string inside v, which must stay alive and unchanged while the result is used;
  // the string_view version below has the same condition.
  static const std::string& From(const Variant& v) { return v.AsString(); }
};

template <>
struct Convert<std::string_view> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::String>(); }
  static Variant To(std::string_view s) { return Variant(s); }
  static std::string_view From(const Variant& v) { return v.AsString(); }
};

template <>
struct Convert<Bytes> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::Bytes>(); }
  static Variant To(const Bytes& b) { return Variant(std::string(b.begin(), b.end())); }
  static Bytes From(const Variant& v) {
    const std::string& s = v.AsString();
    return Bytes(s.begin(), s.end());
  }
};

// "Any object": scripts' own values come back as they went in.
template <>
struct Convert<std::any> {
  static const TypeRef& Type() { return detail::Scalar<TypeKind::Any>(); }
  static Variant To(const std::any& a) {
    if (!a.has_value()) return {};
    // Undoes the wrapping done at the end of From: a script's 5 travels through C++ as an any
    // holding a Variant and comes out as plain 5, not as an opaque object.
    if (const Variant* v = std::any_cast<Variant>(&a)) return *v;
    return Variant(a);
  }
  static std::any From(const Variant& v) {
    if (v.IsNil()) return {};
    // Already an any, so it is passed on as it is; wrapping it again would hide the C++ value from
    // an any_cast to its own type.
    if (v.Kind() == VariantKind::Any) return v.AsAny();
    return std::any(v);
  }
};

template <class T>
  requires std::is_enum_v<T>
struct Convert<T> {
  static const TypeRef& Type() {
    // Keeps the address of the slot rather than its present content, so this TypeRef may be
    // created before the slot is filled.
    static const TypeRef ref{.kind = TypeKind::Enum, .slot = &TypeSlot<T>::info};
    return ref;
  }
  static Variant To(T e) { return static_cast<std::int64_t>(e); }
  // Checks the range of the underlying type, not whether an enumerator has this value: with
  // std::uint8_t beneath, 200 passes even if no enumerator is 200, and 300 throws.
  static T FromInt(std::int64_t i) { return static_cast<T>(Convert<std::underlying_type_t<T>>::FromInt(i)); }
  static T From(const Variant& v) {
    return static_cast<T>(Convert<std::underlying_type_t<T>>::From(v));
  }
};

template <class T>
  requires IsValueType<T>::value
struct Convert<T> {
  static_assert(std::is_trivially_copyable_v<T>, "value types are copied bytewise");
  static const TypeRef& Type() {
    static const TypeRef ref{.kind = TypeKind::Value, .slot = &TypeSlot<T>::info};
    return ref;
  }
  static Variant To(const T& value) { return Variant(ValueBox(&TypeOf<T>(), &value, sizeof(T))); }
  static T From(const Variant& v) {
    const ValueBox& box = v.AsValue();
    // Types are compared by TypeInfo address, so only the very same type is accepted. This has to
    // come before the memcpy, which reads sizeof(T) bytes from the box.
    if (box.Type() != &TypeOf<T>())
      throw ConversionError(TypeOf<T>().FullName() + " expected, got " + v.KindName());
    T out;
    std::memcpy(&out, box.Data(), sizeof(T));
    return out;
  }
};

// Objects: a null pointer is nil; a destroyed object or one of another type is
// an error.
template <class T>
  requires std::derived_from<T, Object>
struct Convert<T*> {
  static const TypeRef& Type() {
    // const T* and T* share one slot, since the registry knows only the unqualified type.
    static const TypeRef ref{.kind = TypeKind::Object, .slot = &TypeSlot<std::remove_const_t<T>>::info};
    return ref;
  }
  // Constness is lost here: a Variant made from a const T* can later be read as a plain T*.
  static Variant To(T* object) { return Variant::FromObject(const_cast<std::remove_const_t<T>*>(object)); }
  static T* From(const Variant& v) {
    if (v.IsNil()) return nullptr;
    const ObjectRef& ref = v.AsObjectRef();
    Object* object = ref.Get();
    // Must precede the cast: dynamic_cast turns null into null, and a destroyed object would then
    // be reported as one of the wrong type.
    if (object == nullptr) detail::ThrowDestroyed(ref);
    // Accepts T and classes derived from it.
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr) detail::ThrowWrongObject(v, TypeSlot<std::remove_const_t<T>>::info);
    return typed;
  }
};

template <class T>
struct Convert<Handle<T>> {
  static const TypeRef& Type() { return Convert<T*>::Type(); }
  // A handle whose target has been deleted reads as null, so it becomes nil here instead of
  // raising the destroyed error.
  static Variant To(const Handle<T>& h) { return Convert<T*>::To(h.Get()); }
  static Handle<T> From(const Variant& v) { return Handle<T>(Convert<T*>::From(v)); }
};

template <class T>
struct Convert<Ref<T>> {
  static const TypeRef& Type() { return Convert<T*>::Type(); }
  static Variant To(const Ref<T>& r) { return Convert<T*>::To(r.Get()); }
  static Ref<T> From(const Variant& v) { return Ref<T>(Convert<T*>::From(v)); }
};

template <class T>
struct Convert<std::vector<T>> {
  static const TypeRef& Type() {
    static const TypeRef ref{.kind = TypeKind::List, .element = &Convert<T>::Type()};
    return ref;
  }
  static Variant To(const std::vector<T>& items) {
    VariantList list;
    list.reserve(items.size());
    for (const T& item : items) list.push_back(Convert<T>::To(item));
    return Variant(std::move(list));
  }
  static std::vector<T> From(const Variant& v) {
    if (v.IsNil()) return {};
    const VariantList& list = v.AsList();
    std::vector<T> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      try {
        out.push_back(Convert<T>::From(list[i]));
      } catch (const ConversionError& e) {
        // Adds the position, counted from 1, and lets nested lists add theirs in turn: a bad first
        // item in the second inner list reads "element 2: element 1: ...". Exceptions of other
        // types pass through unchanged.
        throw ConversionError("element " + std::to_string(i + 1) + ": " + e.what());
      }
    }
    return out;
  }
};

// A table with string keys (form fields, records given as tables).
template <>
struct Convert<VariantMap> {
  static const TypeRef& Type() {
    static const TypeRef ref{.kind = TypeKind::Map};
    return ref;
  }
  static Variant To(const VariantMap& map) { return Variant(map); }
  static VariantMap From(const Variant& v) { return v.IsNil() ? VariantMap{} : v.AsMap(); }
};

// A callable as it is: scripts' functions keep their identity.
template <>
struct Convert<std::shared_ptr<Callable>> {
  static const TypeRef& Type() {
    static const TypeRef ref{.kind = TypeKind::Function};
    return ref;
  }
  static Variant To(std::shared_ptr<Callable> f) { return Variant(std::move(f)); }
  static std::shared_ptr<Callable> From(const Variant& v) {
    if (v.IsNil()) return nullptr;
    return v.AsFunction();
  }
};

// Nothing is nil.
template <class T>
struct Convert<std::optional<T>> {
  // Reports the type of T itself, so the TypeRef does not show that nil is accepted.
  static const TypeRef& Type() { return Convert<T>::Type(); }
  static Variant To(const std::optional<T>& value) { return value ? Convert<T>::To(*value) : Variant(); }
  static std::optional<T> From(const Variant& v) {
    // Tested before T sees the value, so for an optional pointer nil gives nullopt, never an
    // optional holding a null pointer. An optional that holds null therefore comes back empty
    // after a round trip.
    if (v.IsNil()) return std::nullopt;
    return Convert<T>::From(v);
  }
};

// A C++ function handed to scripts.
template <class R, class... A>
class FunctionCallable final : public Callable {
 public:
  explicit FunctionCallable(std::function<R(A...)> f) : f_(std::move(f)) {}
  Variant Call(std::span<const Variant> args) override;

 private:
  std::function<R(A...)> f_;
};

template <class R, class... A>
struct Convert<std::function<R(A...)>> {
  static const TypeRef& Type() {
    // The closing nullptr keeps the array from having zero length when there are no parameters;
    // the span below counts sizeof...(A) and leaves it out.
    static const TypeRef* const params[] = {&Convert<Plain<A>>::Type()..., nullptr};
    static const TypeRef ref{.kind = TypeKind::Function,
                             .params = std::span<const TypeRef* const>(params, sizeof...(A)),
                             .result = &Convert<Plain<R>>::Type()};
    return ref;
  }
  static Variant To(std::function<R(A...)> f) {
    // An empty function becomes nil, so scripts can test for it instead of getting a callable that
    // throws when called.
    if (!f) return {};
    // Makes a new FunctionCallable each time, so a script function that went through From and
    // returns this way is a different object. Convert<std::shared_ptr<Callable>> keeps the
    // original.
    return Variant(std::shared_ptr<Callable>(std::make_shared<FunctionCallable<R, A...>>(std::move(f))));
  }
  static std::function<R(A...)> From(const Variant& v) {
    if (v.IsNil()) return {};
    std::shared_ptr<Callable> callable = v.AsFunction();
    // The captured shared_ptr keeps the callable alive as long as any copy of the returned
    // function exists.
    return [callable](A... args) -> R {
      // The extra Variant serves the same purpose as the nullptr in Type(): with no arguments the
      // array still has one element, and the span passes on none.
      const Variant in[] = {Convert<Plain<A>>::To(std::forward<A>(args))..., Variant()};
      Variant out = callable->Call(std::span<const Variant>(in, sizeof...(A)));
      if constexpr (!std::is_void_v<R>) {
        // A bool result is read loosely instead of through Convert<bool>: nil and false give
        // false, anything else gives true, even the number 0.
        if constexpr (std::is_same_v<R, bool>) return !out.IsNil() && (out.Kind() != VariantKind::Bool || out.AsBool());
        else return Convert<Plain<R>>::From(out);
      }
    };
  }
};

template <class R, class... A>
Variant FunctionCallable<R, A...>::Call(std::span<const Variant> args) {
  // Surplus arguments are ignored: a function of two parameters called with three uses args[0] and
  // args[1].
  if (args.size() < sizeof...(A))
    throw ConversionError(std::to_string(sizeof...(A)) + " arguments expected, got " + std::to_string(args.size()));
  // The index sequence pairs each parameter type with its argument. C++ leaves the order of these
  // conversions open, so with several bad arguments it is not fixed which one is reported.
  // References and views into args hold during the call, since args outlives it.
  return [&]<std::size_t... I>(std::index_sequence<I...>) -> Variant {
    if constexpr (std::is_void_v<R>) {
      f_(Convert<Plain<A>>::From(args[I])...);
      return {};
    } else {
      return Convert<Plain<R>>::To(f_(Convert<Plain<A>>::From(args[I])...));
    }
  }(std::index_sequence_for<A...>{});
}

}  // namespace Reflect

// Declares a trivially copyable type as a registered value type.
#define REFLECT_VALUE_TYPE(T)                      \
  template <>                                      \
  struct Reflect::IsValueType<T> : std::true_type {}
