/*
 * Connects a UI form to its Lua script and passes the steps of the form's life on to it. OnInit
 * reads a UILuaData from the user data and lets BindScript make either a class object or a script
 * environment; from then on Call looks up callbacks in that binding. luaData is replaced at each
 * open, while the binding lasts until Clear, which runs on destruction and on application quit.
 * Closing releases services and timers first, then tells the script, then fires the close event.
 * ChangeUI and BackUI move between forms through the chain of LastLuaData.
 */
#include "game/ui/UILogic.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/routine/Coroutine.h"
#include "engine/log/Debug.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "game/ui/CloseUIFormEventArgs.h"
#include "game/ui/UIAssets.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIInjection.h"
#include "game/ui/UILuaData.h"
#include "lua/CallFrame.h"
#include "lua/LuaEnv.h"
#include "lua/Stack.h"
#include "engine/camera/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GLoader.h"
#include "uikit/GObject.h"
#include "uikit/GTextField.h"
#include "uikit/TypingEffect.h"

namespace Game::Runtime {

namespace {

std::string stemOf(const std::string& assetName) { return std::filesystem::path(assetName).stem().string(); }

}  // namespace

// --- the script binding ---

UILogic::BaseMethod::BaseMethod(Lua::LuaTable env) : scriptEnv(std::move(env)) {
  const auto& names = CallbackNames();
  // The functions are fetched here and not at each call, so a callback the script puts in its
  // table later, or replaces there, is not noticed.
  for (std::size_t i = 0; i < kCallbacks; ++i) callbacks_[i] = scriptEnv.Get<Lua::LuaFunction>(names[i]);
}

UILogic::BaseMethod::~BaseMethod() = default;

// The position of a name is also the index of its function in callbacks_. A new callback needs
// both its name here and a higher kCallbacks, since a leftover null entry would be compared with
// the key in Invoke.
const std::array<const char*, UILogic::BaseMethod::kCallbacks>& UILogic::BaseMethod::CallbackNames() {
  static const std::array<const char*, kCallbacks> names = {
      "OnInitVariable", "OnInit",    "OnOpen",         "OnUpdate",    "OnClose",     "OnPause",
      "OnCover",        "OnDepthChanged", "OnRefocus", "OnResume",    "OnReveal",    "OnEvent",
      "OnAttachEntity", "LateUpdate", "FixedUpdate",  "OnAttachLoadingModel", "OnDestroy"};
  return names;
}

void UILogic::BaseMethod::Invoke(std::string_view key, std::span<const Reflect::Variant> args, bool tableFirst) const {
  const auto& names = CallbackNames();
  // The place in the name list gives the function: "OnOpen" is found at 2, so callbacks_[2] is
  // called. Unknown keys and functions the script does not define end quietly.
  const auto at = std::find_if(names.begin(), names.end(), [&](const char* name) { return key == name; });
  if (at == names.end()) return;
  const Lua::LuaFunction& function = callbacks_[static_cast<std::size_t>(at - names.begin())];
  if (!function) return;
  try {
    // The table counts as an argument and must be pushed first. OnUpdate has two values, so a
    // class object gets a call with 3 arguments and a plain script one with 2.
    const int nargs = static_cast<int>(args.size()) + (tableFirst ? 1 : 0);
    Lua::CallFrame frame(function, nargs);
    if (tableFirst) Lua::Stack<Lua::LuaTable>::Push(frame.State(), scriptEnv);
    for (const Reflect::Variant& arg : args) Lua::Stack<Reflect::Variant>::Push(frame.State(), arg);
    frame.Run(nargs, 0);
  } catch (const std::exception& e) {
    // The error stops here, so a failing script cannot break off the framework's own step, such as
    // the rest of a close.
    Engine::Debug::LogError("Call: " + std::string(key) + " Error: " + e.what());
  }
}

void UILogic::BaseMethod::Dispose() {
  for (Lua::LuaFunction& f : callbacks_) f.Dispose();
  scriptEnv.Dispose();
}

void UILogic::ScriptsMethod::Call(std::string_view key, std::span<const Reflect::Variant> args) {
  Invoke(key, args, false);
}

void UILogic::ClassMethod::Call(std::string_view key, std::span<const Reflect::Variant> args) {
  Invoke(key, args, true);
}

// --- the form's life ---

UILogic::UILogic() = default;
UILogic::~UILogic() = default;

void UILogic::Call(std::string_view key, std::span<const Reflect::Variant> args) {
  if (Method_) Method_->Call(key, args);
}

void UILogic::CallWithUserData(std::string_view key, const std::any& userData) {
  if (!Method_) return;
  const Reflect::Variant args[] = {Reflect::Variant(userData)};
  Method_->Call(key, args);
}

const std::string& UILogic::FormGroupName() {
  // The function returns a reference, so a form without a group needs an empty string that
  // outlives the call.
  static const std::string none;
  Framework::UIGroup* group = GetUIForm()->GetUIGroup();
  return group != nullptr ? group->Name() : none;
}

void UILogic::RecordNames() {
  Framework::UIForm* form = GetUIForm();
  // BackUI reads these two names from the record later to open this form again, so they are
  // written at init and at every open that brings a UILuaData.
  luaData->GroupName = FormGroupName();
  luaData->UIFormAssetName = form->UIFormAssetName();
}

void UILogic::OnInit(const std::any& userData) {
  luaData = UILuaData::From(userData);
  m_Assets = gameObject()->GetComponent<UIAssets>();
  UIFormLogic::OnInit(userData);
  if (!luaData) return;
  RecordNames();
  BindScript();
  // The object takes the asset's file name without folder or extension. GetPackageName and the
  // events of this form report this name, so it is set before the script's first callback runs.
  gameObject()->SetName(stemOf(luaData->UIFormAssetName));
  CallWithUserData("OnInitVariable", luaData->userData);
  CallWithUserData("OnInit", luaData->userData);
}

void UILogic::BindScript() {
  LuaComponent* lua = ClientApp::Lua();
  // A form with script data is useless without the runtime, so init fails with an exception here
  // instead of leaving a form that silently ignores its callbacks.
  if (lua == nullptr || lua->Env() == nullptr) throw std::runtime_error("UILogic: the Lua runtime is not started");
  const std::string& fn = luaData->fn;
  if (luaData->luaType == LuaType::ClassObj) {
    Lua::LuaTable object = lua->NewClassObj(fn);
    if (!object) throw std::runtime_error("UILogic: class '" + fn + "' made no object");
    Method_ = std::make_unique<ClassMethod>(object);
    // Methods of the class reach the form through this field. It is set after the object has been
    // made, so the class's own construction cannot use it yet, but OnInitVariable can.
    object.Set("Logic", Reflect::Variant::FromObject(this));
    return;
  }
  std::optional<Reflect::Bytes> bytes = lua->GetScripts(fn);
  if (!bytes) throw std::runtime_error("UILogic: no script '" + fn + "'");
  Lua::LuaEnv* env = lua->Env();
  Lua::LuaTable scriptEnv = env->NewTable();
  Lua::LuaTable meta = env->NewTable();
  // Names the script does not define are read from the globals, while its own assignments stay in
  // scriptEnv. Two forms running the same file therefore do not overwrite each other's variables.
  meta.Set("__index", env->Globals());
  scriptEnv.SetMetaTable(meta);
  // Only this handle is given up; the environment keeps its metatable alive.
  meta.Dispose();
  // The chunk must run before ScriptsMethod is made, because running it defines the functions that
  // the constructor looks up.
  env->DoString(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), fn, &scriptEnv);
  Method_ = std::make_unique<ScriptsMethod>(scriptEnv);
  // Set after the chunk has run, so callbacks can use `self` for the form but the top level of the
  // script cannot.
  scriptEnv.Set("self", Reflect::Variant::FromObject(this));
}

void UILogic::OnOpen(const std::any& userData) {
  luaData = UILuaData::From(userData);
  if (luaData) RecordNames();
  UIFormLogic::OnOpen(userData);
  if (!luaData) return;
  // Subscribed before the script's OnOpen, so that an entity attached in that callback is not
  // missed. On later opens the subscription is normally still there and this returns at once.
  SubscribeEntityShows(true);
  CallWithUserData("OnOpen", luaData->userData);
}

void UILogic::OnClose(const std::any& userData) {
  UIFormLogic::OnClose(userData);
  // The entity-show subscription stays while the form is pooled: nothing waits for an entity once closed, and
  // subscribing again at every open would cost the heap.
  ReleaseOnClose();
  DeleteTimers();
  // The script gets the user data of the close itself, not the luaData->userData that OnInit and
  // OnOpen pass. Its timers, videos and entities have already been released by now.
  CallWithUserData("OnClose", userData);
  FireClosed();
}

void UILogic::FireClosed() {
  Framework::EventComponent* events = ClientApp::Event();
  if (events == nullptr) return;
  Framework::UIForm* form = GetUIForm();
  auto e = Framework::ReferencePool::Acquire<CloseUIFormEventArgs>();
  e->Fill(gameObject()->name(), form->SerialId(), FormGroupName(),
          luaData ? luaData->AsUserData() : std::any());
  events->Fire(this, std::move(e));
}

void UILogic::DeleteTimers() {
  if (TimerComponent* timer = ClientApp::Timer())
    for (int id : timerList) timer->DeleteUnscaled(id);
  // Cleared even when there is no timer component, so a pooled form does not carry old ids into
  // its next open.
  timerList.clear();
}

void UILogic::OnPause() {
  UIFormLogic::OnPause();
  Call("OnPause");
}

void UILogic::OnCover() {
  UIFormLogic::OnCover();
  Call("OnCover");
}

void UILogic::OnResume() {
  UIFormLogic::OnResume();
  Call("OnResume");
}

void UILogic::OnReveal() {
  UIFormLogic::OnReveal();
  Call("OnReveal");
}

void UILogic::OnRefocus(const std::any& userData) {
  UIFormLogic::OnRefocus(userData);
  // The user data goes to the base class only; the script's callback gets no argument.
  Call("OnRefocus");
}

void UILogic::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  if (auto main = m_WindowMap.find("Main"); main != m_WindowMap.end())
    if (UIKit::GObject* window = main->second.Get()) window->SetSortingOrder(uiGroupDepth + depthInUIGroup);
  const Reflect::Variant args[] = {Reflect::Variant(uiGroupDepth), Reflect::Variant(depthInUIGroup)};
  Call("OnDepthChanged", args);
}

void UILogic::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
  const Reflect::Variant args[] = {Reflect::Variant(elapseSeconds), Reflect::Variant(realElapseSeconds)};
  Call("OnUpdate", args);
}

void UILogic::LateUpdate() { Call("LateUpdate"); }

void UILogic::FixedUpdate() { Call("FixedUpdate"); }

void UILogic::OnDestroy() {
  // The script has to be told before Clear, which disposes its functions and its table.
  Call("OnDestroy");
  Clear();
}

// Quitting releases everything without calling the script. If OnDestroy follows, Method_ is
// already null and its call does nothing.
void UILogic::OnApplicationQuit() { Clear(); }

void UILogic::Clear() {
  // The subscription refers to this object, so it is ended before the rest is torn down. Clear may
  // run twice: the flag, the emptied window map and the null Method_ leave the second run nothing
  // to do.
  SubscribeEntityShows(false);
  ReleaseOnClear();
  if (Method_) {
    Method_->Dispose();
    Method_.reset();
  }
  m_Assets = nullptr;
}

// --- what scripts call ---

UIAssets* UILogic::Assets() const { return m_Assets.Get(); }

std::string UILogic::GetPackageName() const { return gameObject()->name(); }

int UILogic::CreateTimer(int deley, int cycle, std::function<bool(int)> handler) {
  TimerComponent* timer = ClientApp::Timer();
  if (timer == nullptr) throw std::runtime_error("CreateTimer: there is no timer component");
  const int id = timer->AddUnscaled(deley, cycle, std::move(handler));
  // Remembering the id is what lets OnClose delete a timer that the script never deletes itself.
  timerList.push_back(id);
  return id;
}

void UILogic::DeleteTimer(int id) {
  std::erase(timerList, id);
  if (TimerComponent* timer = ClientApp::Timer()) timer->DeleteUnscaled(id);
}

void UILogic::Close() {
  if (Framework::UIComponent* ui = ClientApp::UI()) UIExtension::SafeCloseUIForm(ui, GetUIForm()->SerialId());
}

void UILogic::Close(const std::any& UseData) {
  // Goes straight to the component, without the check for a known id that the other Close makes,
  // and hands UseData on to the script's OnClose.
  if (Framework::UIComponent* ui = ClientApp::UI()) ui->CloseUIForm(GetUIForm()->SerialId(), UseData);
}

int UILogic::ChangeUI(const std::string& assetName, const std::string& groupName, Reflect::Ref<UILuaData> luaData) {
  if (!luaData) throw std::invalid_argument("ChangeUI: luaData is nil");
  Close();
  // The parameter hides the member, hence `this->`. The new form's data now points back at this
  // form's data: after A changes to B, B's LastLuaData is A's record.
  luaData->LastLuaData = this->luaData;
  return UIExtension::OpenUI(ClientApp::UI(), assetName, groupName, std::move(luaData));
}

int UILogic::BackUI() {
  // This form closes even when there is nothing to go back to and -1 is returned.
  Close();
  if (!luaData || !luaData->LastLuaData) return -1;
  Reflect::Ref<UILuaData> last = luaData->LastLuaData;
  Engine::Debug::Log("luaData.LastLuaData.UIFormAssetName: " + last->UIFormAssetName +
                     " luaData.LastLuaData.GroupName " + last->GroupName);
  // The record holds the full asset path, but OpenUI builds the path from a bare name, so the stem
  // is passed. The old record is used again with its own LastLuaData, so after A, B and C a first
  // BackUI leads to B and a second one to A.
  return UIExtension::OpenUI(ClientApp::UI(), stemOf(last->UIFormAssetName), last->GroupName, last);
}

// Reaches only this form's own script; the event component takes no part.
void UILogic::FireEvent(const std::string& eventName, const std::any& args) { OnEvent(eventName, args); }

void UILogic::OnEvent(const std::string& eventName, const std::any& args) {
  const Reflect::Variant values[] = {Reflect::Variant(eventName), Reflect::Variant(args)};
  Call("OnEvent", values);
}

void UILogic::OnClickClose() { Close(); }

Reflect::Ref<Engine::Coroutine> UILogic::StartWaitOneFrame(std::function<void()> act) {
  return StartCoroutine(WaitOneFrame(std::move(act)));
}

void UILogic::Bind(Reflect::ClassBuilder<UILogic>& b) {
  using Self = UILogic;
  // Close has two overloads, so each needs a cast to pick its address. Scripts get
  // StartWaitOneFrame under the name "WaitOneFrame", since the static function of that name only
  // makes a routine and starts nothing.
  b.Field("MainWindow", &Self::MainWindow)
      .Field("UserData", &Self::UserData)
      .Property("luaData", &Self::LuaData)
      .Property("m_Assets", &Self::Assets)
      .Property("timerList", &Self::TimerList)
      .Method("GetPackageName", &Self::GetPackageName)
      .Method("CreateTimer", &Self::CreateTimer, {"deley", "cycle", "handler"})
      .Method("DeleteTimer", &Self::DeleteTimer, {"id"})
      .Method("Close", static_cast<void (Self::*)()>(&Self::Close))
      .Method("Close", static_cast<void (Self::*)(const std::any&)>(&Self::Close), {"UseData"})
      .Method("ChangeUI", &Self::ChangeUI, {"assetName", "groupName", "luaData"})
      .Method("BackUI", &Self::BackUI)
      .Method("FireEvent", &Self::FireEvent, {"eventName", "args"})
      .Method("OnEvent", &Self::OnEvent, {"eventName", "args"})
      .Method("OnClickClose", &Self::OnClickClose)
      .Field("IsAutoVariable", &Self::IsAutoVariable)
      .Field("m_UIComponentInjections", &Self::m_UIComponentInjections)
      .Field("m_CloseBttun", &Self::m_CloseBttun)
      .Property("WaitEntitysID", &Self::WaitEntitysID)
      .Method("GetOrCreateWindow", &Self::GetOrCreateWindow,
              {"windowName", {"parent", nullptr}, {"IsClearParentChilds", false}})
      .Method("SetAutoInjectionVariable", &Self::SetAutoInjectionVariable, {"isAuto"})
      .Method("InjectionVariable", &Self::InjectionVariable, {"uIInjection"})
      .Method("AttachEntity", &Self::AttachEntity,
              {"graph", "AssetName", "group", {"userData", nullptr}, {"isPre", false}})
      .Method("PrintText", &Self::PrintText, {"field", "text", "interval", {"onComplete", nullptr}})
      .Method("CancelPrint", &Self::CancelPrint, {"field", {"IsPrintALL", false}, {"IsOnComplete", false}})
      .Method("PlayVideo", &Self::PlayVideo, {"loader", "VideoName", {"startCallback", nullptr}, {"action", nullptr}})
      .Method("StopVideo", &Self::StopVideo, {"loader"})
      .Method("GetUICamera", &Self::GetUICamera)
      .Method("WaitOneFrame", &Self::StartWaitOneFrame, {{"act", nullptr}});
}

}  // namespace Game::Runtime
