#pragma once
// The logic of every form the scripts open: binds the form to its script at
// the form's first init, from the open user data (a UILuaData), and turns each
// step of the form's life into a call of the script's function of that name.
// A pooled form opened again keeps the binding of its first init. Failing
// callbacks are logged ("Call: <name> Error: <message>") and the form goes on.
// A form opened without a UILuaData has no script.
//
// The services the form gives its script live here too: windows made from the
// form's package (with script variables bound to their named children), 3D
// entities and the loading model in graph placeholders, typewriter text,
// videos in loaders and a wait for the end of the frame. Closing the form
// releases them; windows are only hidden then, and disposed with the form.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/ui/UIFormLogic.h"
#include "game/ui/UIAssets.h"
#include "lua/LuaFunction.h"
#include "lua/LuaTable.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"
#include "reflect/Variant.h"

namespace Engine {
class Camera;
class Coroutine;
class GameObject;
class Object;
class RenderTexture;
}  // namespace Engine

namespace Framework {
class GameEventArgs;
}

namespace UIKit {
class GComponent;
class GGraph;
class GLoader;
class GObject;
class GTextField;
class TypingEffect;
}  // namespace UIKit

namespace Game::Runtime {

class UIAssets;
class UIInjection;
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

  // The typewriter state of one text field.
  struct TypingEffectInfo {
    int TimerID = -1;
    Reflect::Ref<UIKit::TypingEffect> typingEffect;
    std::function<void()> onComplete;
  };
  // A video loading (no `video` yet) or playing in a loader.
  struct videoRes {
    Reflect::Handle<Engine::GameObject> video;
    Reflect::Handle<Engine::Object> Asset;
    std::unique_ptr<Engine::RenderTexture> target;
    // Which PlayVideo asked for it: a load that arrives after a stop and a new
    // play belongs to the old request.
    int request = 0;
  };
  using LoaderCallback = std::function<void(UIKit::GLoader*)>;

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

  // --- services ---
  // The window `windowName` of the form's package, made on first use; null
  // when the package has none.
  UIKit::GObject* GetOrCreateWindow(const std::string& windowName, UIKit::GComponent* parent,
                                    bool IsClearParentChilds);
  void SetAutoInjectionVariable(bool isAuto) { IsAutoVariable = isAuto; }
  void InjectionVariable(std::vector<Reflect::Ref<UIInjection>> uIInjection);
  int AttachEntity(UIKit::GGraph* graph, const std::string& AssetName, const std::string& group,
                   const std::any& userData = {}, bool isPre = false);
  void OnShowEntitySuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  // One character every `interval` milliseconds of real time.
  void PrintText(UIKit::GTextField* field, const std::string& text, int interval, std::function<void()> onComplete);
  void CancelPrint(UIKit::GTextField* field, bool IsPrintALL, bool IsOnComplete);
  // One video a loader: a second call while one plays or loads does nothing.
  void PlayVideo(UIKit::GLoader* loader, const std::string& VideoName, LoaderCallback startCallback,
                 LoaderCallback action);
  void StopVideo(UIKit::GLoader* loader);
  Engine::Camera* GetUICamera() const;
  // Waits for the end of the frame it is first resumed in, then calls `act`.
  static Engine::Routine WaitOneFrame(std::function<void()> act);
  // WaitOneFrame as scripts get it: already started on the form, which stops
  // it when the form's object goes.
  Reflect::Ref<Engine::Coroutine> StartWaitOneFrame(std::function<void()> act);

  bool IsAutoVariable = false;
  std::vector<Reflect::Ref<UIInjection>> m_UIComponentInjections;
  Reflect::Handle<UIKit::GObject> m_CloseBttun;

  const std::vector<int>& WaitEntitysID() const { return waitEntitysID_; }
  // The entity shown in the placeholder, or 0.
  int PoolEntity(const UIKit::GGraph* graph) const;
  const TypingEffectInfo* Typing(const UIKit::GTextField* field) const;
  const videoRes* Video(const UIKit::GLoader* loader) const;
  std::size_t WindowCount() const { return m_WindowMap.size(); }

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
  // The form's UI group name, or an empty name for a form outside any group.
  const std::string& FormGroupName();
  void BindScript();
  void DeleteTimers();
  void FireClosed();
  void Clear();

  void SetScriptVariable(const std::string& name, UIKit::GObject* object);
  void ScanAutoInjectionVariable(UIKit::GObject* obj);
  void Inject(const std::string& windowName, UIKit::GObject* window);
  bool TypeNext(const Reflect::Handle<UIKit::GTextField>& field);
  TypingEffectInfo* FindTyping(const UIKit::GTextField* field);
  videoRes* FindVideo(const UIKit::GLoader* loader);
  void VideoLoaded(const Reflect::Handle<UIKit::GLoader>& loader, int request, const std::string& VideoName,
                   Engine::Object* asset, LoaderCallback startCallback, LoaderCallback action);
  std::function<void()> StopTyping(TypingEffectInfo& info);
  void StopVideos();
  void ReleaseVideo(UIKit::GLoader* loader, videoRes& res);
  void SubscribeEntityShows(bool subscribe);
  bool entityShowsSubscribed_ = false;
  void ReleaseOnClose();
  void ReleaseOnClear();

  Reflect::Handle<UIAssets> m_Assets;
  std::unique_ptr<BaseMethod> Method_;
  Reflect::Ref<UILuaData> luaData;
  std::vector<int> timerList;

  std::map<std::string, Reflect::Handle<UIKit::GObject>> m_WindowMap;
  std::vector<int> waitEntitysID_;
  std::vector<std::pair<Reflect::Handle<UIKit::GGraph>, int>> poolEntity_;
  std::vector<std::pair<Reflect::Handle<UIKit::GTextField>, std::unique_ptr<TypingEffectInfo>>> typingDic_;
  std::vector<std::pair<Reflect::Handle<UIKit::GLoader>, std::unique_ptr<videoRes>>> poolVideos_;
  int videoRequests_ = 0;
};

}  // namespace Game::Runtime
