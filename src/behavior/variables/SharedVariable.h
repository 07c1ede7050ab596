#pragma once
// A named value that a tree's tasks share. Trees, tasks and scripts hold it
// reference counted; a tree replaces the variable under a name rather than
// writing into it, and rebinds the tasks that read that name.
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"
#include "reflect/Variant.h"

namespace Reflect {
class JsonReader;
struct TypeRef;
}  // namespace Reflect

namespace Behavior {

class SharedVariable : public Reflect::RefCounted {
  REFLECT_CLASS(SharedVariable, Reflect::RefCounted)
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Marked none: an optional input that was left empty.
  bool IsNone() const { return isNone_; }
  void SetIsNone(bool none) { isNone_ = none; }

  virtual Reflect::Variant GetValue() const = 0;
  // Throws Reflect::ConversionError for a value of another type.
  virtual void SetValue(const Reflect::Variant& value) = 0;
  // A new variable of the same type, name and value.
  virtual Reflect::Ref<SharedVariable> Clone() const = 0;
  // What the value converts from, for data files.
  virtual const Reflect::TypeRef& ValueType() const = 0;
  // The value from a data file's entry; a fault fails the entry.
  virtual void ReadValue(const Reflect::JsonReader& entry);

  static void Bind(Reflect::ClassBuilder<SharedVariable>& b);

 private:
  std::string name_;
  bool isNone_ = false;
};

}  // namespace Behavior
