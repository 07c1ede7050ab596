/*
 * Turns a script function into a routine by asking the registered makers in the order they were
 * added; the first non-null result wins. A maker must therefore be added before a function of its
 * kind is converted.
 */
#include "engine/routine/ScriptRoutine.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<ScriptRoutine::Maker>& makers() {
  static auto* list = new std::vector<ScriptRoutine::Maker>();
  return *list;
}

}  // namespace

void ScriptRoutine::AddMaker(Maker maker) {
  // Adding the same maker twice has no effect.
  if (std::find(makers().begin(), makers().end(), maker) == makers().end()) makers().push_back(maker);
}

ScriptRoutine ScriptRoutine::From(const Reflect::Variant& value) {
  if (value.Kind() == Reflect::VariantKind::Function)
    for (Maker maker : makers())
      if (std::unique_ptr<IEnumerator> routine = maker(*value.AsFunction())) return ScriptRoutine(std::move(routine));
  throw Reflect::ConversionError("script function expected, got " + value.KindName());
}

}  // namespace Engine
