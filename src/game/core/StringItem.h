#pragma once
// One entry of the localization dictionary: the key scripts look a text up by,
// and the text itself.
#include <string>

#include "reflect/Registry.h"

namespace Game::Runtime {

class StringItem : public Reflect::RefCounted {
  REFLECT_CLASS(StringItem, Reflect::RefCounted)

 public:
  std::string ID;
  std::string text;

  static void Bind(Reflect::ClassBuilder<StringItem>& b);
};

}  // namespace Game::Runtime
