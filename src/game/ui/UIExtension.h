#pragma once
// The scripts' open and close operations, offered as operations of the UI
// component (ClientApp.UI:OpenUI(...)).
#include <any>
#include <string>
#include <vector>

#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"

namespace Framework {
class UIComponent;
}

namespace Game::Runtime {

class UILuaData;

class UIExtension {
 public:
  // Opens the form named `assetName` (a UI asset path is made of it) with
  // `luaData` as its user data, raises OpenUIFormStartEventArgs and returns
  // the serial id.
  static int OpenUI(Framework::UIComponent* ui, const std::string& assetName, const std::string& groupName,
                    Reflect::Ref<UILuaData> luaData);
  // Ids the component neither has nor is loading are ignored.
  static void SafeCloseUIForm(Framework::UIComponent* ui, int id);
  // Every loaded form except those of group "Package".
  static void CloseAllUI(Framework::UIComponent* ui);
  static void CloseGroupUI(Framework::UIComponent* ui, const std::string& groupName);
  // Spares the forms whose asset file name without extension is one of `args`.
  static void CloseGroupUIEx(Framework::UIComponent* ui, const std::string& groupName, const std::vector<std::any>& args);

  static void Bind(Reflect::ClassBuilder<UIExtension>& b);
};

}  // namespace Game::Runtime
