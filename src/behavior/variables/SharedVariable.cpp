/*
 * Fills a variable from a data-file entry and binds the base class for scripts, leaving the
 * type-specific work to the virtual ValueType and SetValue.
 */
#include "behavior/variables/SharedVariable.h"

#include "reflect/ConversionError.h"
#include "reflect/FieldError.h"
#include "reflect/JsonReader.h"

namespace Behavior {

void SharedVariable::ReadValue(const Reflect::JsonReader& entry) {
  // An entry that is not given leaves the current value untouched.
  if (!entry.IsGiven()) return;
  Reflect::Variant value = entry.Build(ValueType());
  try {
    SetValue(value);
  } catch (const Reflect::ConversionError& e) {
    entry.Fail(e.what());
  }
}

void SharedVariable::Bind(Reflect::ClassBuilder<SharedVariable>& b) {
  b.Property("Name", &SharedVariable::Name)
      .Property("IsNone", &SharedVariable::IsNone, &SharedVariable::SetIsNone)
      .Method("GetValue", &SharedVariable::GetValue)
      .Method("SetValue", &SharedVariable::SetValue, {"value"});
}

}  // namespace Behavior
