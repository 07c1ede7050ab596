#include "game/ui/UILuaData.h"

#include "reflect/Variant.h"

namespace Game::Runtime {

Reflect::Ref<UILuaData> UILuaData::From(const std::any& userData) {
  if (const auto* ref = std::any_cast<Reflect::Ref<Reflect::RefCounted>>(&userData))
    return Reflect::Ref<UILuaData>(dynamic_cast<UILuaData*>(ref->Get()));
  if (const auto* ref = std::any_cast<Reflect::Ref<UILuaData>>(&userData)) return *ref;
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData))
    if (variant->Kind() == Reflect::VariantKind::Object)
      return Reflect::Ref<UILuaData>(dynamic_cast<UILuaData*>(variant->AsObject()));
  return {};
}

// A reference fits in the any itself: copying the user data along an open and
// its events takes nothing from the heap, and scripts still see this record.
std::any UILuaData::AsUserData() { return std::any(Reflect::Ref<Reflect::RefCounted>(this)); }

void UILuaData::Bind(Reflect::ClassBuilder<UILuaData>& b) {
  using Self = UILuaData;
  b.Field("LastLuaData", &Self::LastLuaData)
      .Field("fn", &Self::fn)
      .Field("userData", &Self::userData)
      .Field("UIFormAssetName", &Self::UIFormAssetName)
      .Field("GroupName", &Self::GroupName)
      .Field("luaType", &Self::luaType)
      .Constructor<std::string>({"fn"})
      .Constructor<std::string, std::any>({"fn", "userData"})
      .Constructor<std::string, std::any, LuaType>({"fn", "userData", "luaType"});
}

}  // namespace Game::Runtime
