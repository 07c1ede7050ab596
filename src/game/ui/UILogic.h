#pragma once
// The logic of every form the scripts open: binds the form to its script at
// the form's first init, from the open user data (a UILuaData), and turns each
// step of the form's life into a call of the script's function of that name.
// A pooled form opened again keeps the binding of its first init. Failing
// callbacks are logged ("Call: <name> Error: <message>") and the form goes on.
// A form opened without a UILuaData has no script.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/UIFormLogic.h"
#include "game/ui/UIAssets.h"
#include "lua/LuaFunction.h"
#include "lua/LuaTable.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"
#include "reflect/Variant.h"

namespace UIKit {
class GObject;
}

namespace Game::Runtime {

class UIAssets;
class UILuaData;

class UILogic : public Framework::UIFormLogic {
  REFLECT_CLASS(UILogic, Framework::UIFormLogic)

 public:
  // The script binding: the script's table and its callbacks, read from the
  // table once, when the binding is made.
  class BaseMethod {
   public:
    explicit BaseMethod(Lua::LuaTable env);
    virtual ~BaseMethod();
    BaseMethod(const BaseMethod&) = delete;
    BaseMethod& operator=(const BaseMethod&) = delete;

    // Calls the callback `key` (none for an unknown key or a missing function).
    virtual void Call(std::string_view key, std::span<const Reflect::Variant> args) = 0;
    virtual void Dispose();

    Lua::LuaTable scriptEnv;

   protected:
    static constexpr std::size_t kCallbacks = 17;
    // In the order they are looked up.
    static const std::array<const char*, kCallbacks>& CallbackNames();
    void Invoke(std::string_view key, std::span<const Reflect::Variant> args, bool tableFirst) const;

    std::array<Lua::LuaFunction, kCallbacks> callbacks_;
  };
  // A script file run in an environment of its own: callbacks get the arguments as they are.
  class ScriptsMethod : public BaseMethod {
   public:
    using BaseMethod::BaseMethod;
    void Call(std::string_view key, std::span<const Reflect::Variant> args) override;
  };
  // A class object: callbacks get the object first.
  class ClassMethod : public BaseMethod {
   public:
    using BaseMethod::BaseMethod;
    void Call(std::string_view key, std::span<const Reflect::Variant> args) override;
  };

  UILogic();
  ~UILogic() override;

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(const std::any& userData) override;
  void OnPause() override;
  void OnCover() override;
  void OnResume() override;
  void OnReveal() override;
  void OnRefocus(const std::any& userData) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  std::string GetPackageName() const;
  // A timer on real time, deleted with the form's close unless deleted before.
  int CreateTimer(int deley, int cycle, std::function<bool(int)> handler);
  void DeleteTimer(int id);
  void Close();
  void Close(const std::any& UseData);
  int ChangeUI(const std::string& assetName, const std::string& groupName, Reflect::Ref<UILuaData> luaData);
  // -1 when this form was not reached through ChangeUI.
  int BackUI();
  void FireEvent(const std::string& eventName, const std::any& args);
  void OnEvent(const std::string& eventName, const std::any& args);
  void OnClickClose();

  BaseMethod* Method() const { return Method_.get(); }
  UILuaData* LuaData() const { return luaData.Get(); }
  UIAssets* Assets() const;
  const std::vector<int>& TimerList() const { return timerList; }

  Reflect::Handle<UIKit::GObject> MainWindow;
  std::any UserData;

  static void Bind(Reflect::ClassBuilder<UILogic>& b);

 protected:
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void Call(std::string_view key, std::span<const Reflect::Variant> args = {});
  void CallWithUserData(std::string_view key, const std::any& userData);
  void RecordNames();
  void BindScript();
  void DeleteTimers();
  void FireClosed();
  void Clear();

  Reflect::Handle<UIAssets> m_Assets;
  std::unique_ptr<BaseMethod> Method_;
  Reflect::Ref<UILuaData> luaData;
  std::vector<int> timerList;
};

}  // namespace Game::Runtime
