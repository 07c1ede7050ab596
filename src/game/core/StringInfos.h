#pragma once
// One section of the localization dictionary. The section name only groups
// entries for the people who edit the file; lookups go by StringItem::ID.
#include <string>
#include <vector>

#include "game/core/StringItem.h"
#include "reflect/Ref.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class StringInfos : public Reflect::RefCounted {
  REFLECT_CLASS(StringInfos, Reflect::RefCounted)

 public:
  std::string key;
  std::vector<Reflect::Ref<StringItem>> value;

  static void Bind(Reflect::ClassBuilder<StringInfos>& b);
};

}  // namespace Game::Runtime
