#pragma once
// The open user data of a script-driven form, made by scripts: the script
// (`fn`), how it is run (`luaType`), the script's payload (`userData`), and
// what the form writes back when it initialises and opens (its asset and
// group). `LastLuaData` chains the forms a ChangeUI walked through.
#include <any>
#include <string>

#include "game/ui/LuaType.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class UILuaData : public Reflect::RefCounted {
  REFLECT_CLASS(UILuaData, Reflect::RefCounted)
 public:
  UILuaData() = default;
  explicit UILuaData(std::string fn, std::any userData = {}, LuaType luaType = LuaType::Scripts)
      : fn(std::move(fn)), userData(std::move(userData)), luaType(luaType) {}

  // The record a form's user data holds, or null: user data of any other kind.
  static Reflect::Ref<UILuaData> From(const std::any& userData);
  // The form of user data scripts see as this record again.
  std::any AsUserData();

  Reflect::Ref<UILuaData> LastLuaData;
  std::string fn;
  std::any userData;
  std::string UIFormAssetName;
  std::string GroupName;
  LuaType luaType = LuaType::Scripts;

  static void Bind(Reflect::ClassBuilder<UILuaData>& b);
};

}  // namespace Game::Runtime
