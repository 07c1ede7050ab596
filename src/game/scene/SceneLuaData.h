#pragma once
// What a scene is loaded with to be driven by a script: the script class to
// make (`fn`, a dotted module name) and the user data handed to it.
#include <any>
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class SceneLuaData : public Reflect::RefCounted {
  REFLECT_CLASS(SceneLuaData, Reflect::RefCounted)
 public:
  SceneLuaData() = default;
  explicit SceneLuaData(std::string fn) : fn(std::move(fn)) {}
  SceneLuaData(std::string fn, std::any userData) : fn(std::move(fn)), userData(std::move(userData)) {}

  std::string fn;
  std::any userData;

  // The record a load's user data holds (a C++ Ref or a script's value), or null.
  static SceneLuaData* From(const std::any& userData);

  static void Bind(Reflect::ClassBuilder<SceneLuaData>& b);
};

}  // namespace Game::Runtime
