#pragma once
// The user data of a scripted entity's show: the Lua class the entity's logic
// binds to (`fn`, a dotted module name) and the payload handed to the class
// object's "OnInit" and "OnShow".
#include <any>
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class EntityLuaData : public Reflect::RefCounted {
  REFLECT_CLASS(EntityLuaData, Reflect::RefCounted)
 public:
  EntityLuaData() = default;
  explicit EntityLuaData(std::string fn) : fn(std::move(fn)) {}
  EntityLuaData(std::string fn, std::any userData) : fn(std::move(fn)), userData(std::move(userData)) {}

  // The record a show's user data carries, C++ or script side; null for anything else.
  static EntityLuaData* From(const std::any& userData);

  std::string fn;
  std::any userData;

  static void Bind(Reflect::ClassBuilder<EntityLuaData>& b);
};

}  // namespace Game::Runtime
