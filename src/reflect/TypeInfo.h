#pragma once
// One registered type: its fields, operations, constructors, enumeration values
// and the extension operations other classes add to it. Filled once by the
// type's Bind function through ClassBuilder; read by scripts, data files, JSON
// mapping and the API docs.
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reflect/Invoker.h"
#include "reflect/TypeRef.h"
#include "reflect/Variant.h"

namespace Reflect {

enum class TypeCategory : std::uint8_t { Class, Record, Static, Value, Enum };

class TypeInfo {
 public:
  // `self` is the Object* (as void*) for classes and records, the value's
  // storage for value types, and ignored for static members.
  struct Field {
    std::string name;
    const TypeRef* type = nullptr;
    bool isStatic = false;
    std::function<Variant(void* self)> get;
    std::function<void(void* self, const Variant& value)> set;  // empty: read-only
  };
  struct Overload {
    std::vector<const TypeRef*> params;
    // One script-facing name per parameter, or none when they were not given.
    std::vector<std::string> names;
    // The values of the trailing parameters a call may leave out, in order.
    std::vector<Variant> defaults;
    const TypeRef* result = nullptr;
    bool isStatic = false;
    Invoker invoke;

    std::size_t Required() const { return params.size() - defaults.size(); }
    bool Accepts(std::size_t count) const { return count >= Required() && count <= params.size(); }
    // "text", or "p1" for a parameter without a recorded name.
    std::string ParamName(std::size_t index) const;
    // Calls with the leading `args`; the parameters after them take their defaults.
    Variant Call(void* self, std::span<const Variant> args) const {
      return invoke(self, args, std::span<const Variant>(defaults));
    }
  };
  struct Method {
    std::string name;
    std::vector<Overload> overloads;
    const TypeInfo* declaredBy = nullptr;  // the extension class, or the type itself
  };
  struct EnumValue {
    std::string name;
    std::int64_t value;
  };

  TypeInfo(std::string ns, std::string name, TypeCategory category, const TypeInfo* base);

  const std::string& Namespace() const { return namespace_; }
  const std::string& Name() const { return name_; }
  const std::string& FullName() const { return fullName_; }
  TypeCategory Category() const { return category_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo& other) const;

  // Own members only; the Find operations walk the base chain.
  std::span<const Field> Fields() const { return fields_; }
  std::span<const Method> Methods() const { return methods_; }
  std::span<const Method> Extensions() const { return extensions_; }
  std::span<const Overload> Constructors() const { return constructors_; }
  std::span<const EnumValue> EnumValues() const { return enumValues_; }

  const Field* FindField(std::string_view name) const;
  const Method* FindMethod(std::string_view name) const;  // own, base, then extensions

  bool CanCreate() const { return static_cast<bool>(create_); }
  // A new default-constructed object, owned by the caller.
  Object* Create() const;
  std::size_t ValueSize() const { return valueSize_; }

  // Used by ClassBuilder and Registry while the type is bound.
  Field& AddField(Field field);
  Method& AddMethod(std::string_view name);
  Method& AddExtension(std::string_view name, const TypeInfo* declaredBy);
  void AddConstructor(Overload overload) { constructors_.push_back(std::move(overload)); }
  void AddEnumValue(std::string name, std::int64_t value) { enumValues_.push_back({std::move(name), value}); }
  void SetFactory(std::function<Object*()> create) { create_ = std::move(create); }
  void SetValueSize(std::size_t size) { valueSize_ = size; }

 private:
  std::string namespace_, name_, fullName_;
  TypeCategory category_;
  const TypeInfo* base_;
  std::vector<Field> fields_;
  std::vector<Method> methods_;
  std::vector<Method> extensions_;
  std::vector<Overload> constructors_;
  std::vector<EnumValue> enumValues_;
  std::function<Object*()> create_;
  std::size_t valueSize_ = 0;
};

// The registered type of a C++ type; filled by Registry::Register.
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};

[[noreturn]] void ThrowUnregistered(const char* cppName);

template <class T>
const TypeInfo& TypeOf() {
  if (TypeSlot<T>::info == nullptr) ThrowUnregistered(typeid(T).name());
  return *TypeSlot<T>::info;
}

}  // namespace Reflect
