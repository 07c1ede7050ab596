/*
 * Parses a list of named variables from a behavior asset, checking each entry strictly before
 * building it. The type text selects the class through VariableTypes::Create, the new variable
 * reads its own value, and the finished list replaces Value.
 */
#include "game/battle/SharedNamedVariableList.h"

#include <string>

#include "behavior/variables/VariableTypes.h"
#include "reflect/JsonReader.h"

namespace Game::Runtime {

void SharedNamedVariableList::ReadValue(const Reflect::JsonReader& entry) {
  // An absent entry leaves the current Value as it was.
  if (!entry.IsGiven()) return;
  if (entry.Value().Kind() != Reflect::VariantKind::List) entry.Expected("list of named variables");
  // Entries gather in a local list, so Value changes only after the last one has been read.
  std::vector<Reflect::Ref<Behavior::SharedVariable>> list;
  for (std::size_t i = 0; i < entry.Size(); ++i) {
    Reflect::JsonReader item = entry[i];
    if (item.Value().Kind() != Reflect::VariantKind::Map) item.Expected("named variable");
    for (const auto& member : item.Members())
      if (member.first != "name" && member.first != "type" && member.first != "value")
        item.Member(member).Fail("unknown key '" + member.first + "'");
    Reflect::JsonReader name = item["name"];
    if (!name.IsGiven() || name.Value().Kind() != Reflect::VariantKind::String || name.String().empty())
      name.Expected("variable name");
    Reflect::JsonReader type = item["type"];
    if (!type.IsGiven() || type.Value().Kind() != Reflect::VariantKind::String) type.Expected("shared-variable type name");
    Reflect::Ref<Behavior::SharedVariable> variable = Behavior::VariableTypes::Create(type.String());
    // The lines below dereference variable, so Fail must not return here.
    if (!variable) type.Fail("unknown shared-variable type '" + type.String() + "'");
    variable->ReadValue(item["value"]);
    variable->SetName(name.String());
    list.push_back(std::move(variable));
  }
  Value = std::move(list);
}

}  // namespace Game::Runtime
