#pragma once
// The shared variable over one value type: each concrete variable type names
// itself over this (class SharedInt : public SharedVariableOf<SharedInt, int>).
#include <utility>

#include "behavior/variables/SharedVariable.h"
#include "reflect/Convert.h"

namespace Behavior {

template <class Self, class T>
class SharedVariableOf : public SharedVariable {
 public:
  using ValueTypeOf = T;

  SharedVariableOf() = default;
  explicit SharedVariableOf(T value) : Value(std::move(value)) {}

  // The conversion that wraps a value in a new variable.
  static Reflect::Ref<Self> From(T value) { return Reflect::MakeRef<Self>(std::move(value)); }

  Reflect::Variant GetValue() const override { return Reflect::Convert<T>::To(Value); }
  void SetValue(const Reflect::Variant& value) override { Value = Reflect::Convert<T>::From(value); }
  Reflect::Ref<SharedVariable> Clone() const override {
    Reflect::Ref<Self> copy = Reflect::MakeRef<Self>(Value);
    copy->SetName(Name());
    copy->SetIsNone(IsNone());
    return copy;
  }
  const Reflect::TypeRef& ValueType() const override { return Reflect::Convert<T>::Type(); }

  static void Bind(Reflect::ClassBuilder<Self>& b) {
    b.Field("Value", &SharedVariableOf::Value)
        .template Constructor<>()
        .template Constructor<T>({"value"});
  }

  T Value{};
};

}  // namespace Behavior
