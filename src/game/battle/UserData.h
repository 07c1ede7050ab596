#pragma once
// A number and any value that scripts hand to a tree together.
#include <any>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class UserData : public Reflect::RefCounted {
  REFLECT_CLASS(UserData, Reflect::RefCounted)
 public:
  int id = 0;
  std::any value;

  static void Bind(Reflect::ClassBuilder<UserData>& b);
};

}  // namespace Game::Runtime
