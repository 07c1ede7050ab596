#pragma once
// The application root: one component of the start scene. On creation it
// records the platform and a few process-wide defaults; on start it loads the
// loading model, fixes the render resolution and fetches every component into
// the static properties through which the rest of the program reaches them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/scene/ObjectTemplate.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"

namespace Framework {
class GameFrameworkComponent;
class BaseComponent;
class EventComponent;
class FsmComponent;
class DownloadComponent;
class LocalizationComponent;
class NetworkComponent;
class ProcedureComponent;
class ResourceComponent;
class SettingComponent;
class UIComponent;
class WebRequestComponent;
}  // namespace Framework

namespace UIKit {
class GObject;
}

namespace Game::Runtime {

class LuaComponent;
class SDKComponent;
class TimerComponent;
class UIPackageManager;

class ClientApp : public Engine::MonoBehaviour {
  REFLECT_CLASS(ClientApp, Engine::MonoBehaviour)
 public:
  // The component properties, in the order in which they are fetched.
  enum class Slot {
    Base, DataNode, DataTable, Debugger, Download, Entity, Event, Fsm, Localization, Network, ObjectPool,
    Procedure, Resource, Scene, Setting, Sound, UI, WebRequest, Lua, UINative, Timer, UIPackage, PreLoad,
    QualitySetting, BehaviorAsset, SDK, GEffect, Count
  };
  // The script property of each slot, in slot order.
  static const std::array<const char*, static_cast<std::size_t>(Slot::Count)>& SlotProperties();
  // Gives the slot its component type; the subsystem that owns the component
  // calls it while registering its types, and a slot no subsystem fills stays
  // empty. Throws std::invalid_argument for a type that is no framework
  // component, std::logic_error for a slot that already holds another type.
  static void RegisterSlot(Slot slot, const Reflect::TypeInfo& componentType);
  // The same for a component of the program, whose script property then has
  // the component's own type.
  template <Slot S, class C>
  static void RegisterSlot() {
    RegisterSlot(S, C::StaticType());
    Reflect::ClassBuilder<ClientApp> b(const_cast<Reflect::TypeInfo&>(StaticType()));
    b.StaticProperty(SlotProperties()[static_cast<std::size_t>(S)], &SlotComponent<S, C>);
  }
  // Functions to run each time the application root is created, for the
  // process-wide defaults of subsystems above the root's own.
  static void AddAwakeHook(void (*hook)());
  // The slot's component type; null for an empty slot.
  static const Reflect::TypeInfo* SlotType(Slot slot);

  static void Bind(Reflect::ClassBuilder<ClientApp>& b);

  // The window brightness first read by SetApplicationBrightnessTo; -0.1: not read yet.
  float SystemScreenBrightness = -0.1f;

  static inline int scaleWidth = 0;
  static inline int scaleHeight = 0;
  static inline Reflect::Handle<Engine::ObjectTemplate> LoadingModel;
  static inline std::string runPlatform;
  static inline std::string CheckVersionUrl;
  // None until a resource-mode procedure sets it.
  static inline std::optional<std::string> Version;
  // The build's generic version tag, from the build configuration until replaced.
  static const std::string& GenericVersion();
  static void SetGenericVersion(std::string version);
  // The UI toolkit's default font, recorded for the toolkit to use.
  static inline std::string DefaultFontName;

  static Framework::GameFrameworkComponent* Component(Slot slot);
  static Framework::BaseComponent* Base();
  static Framework::EventComponent* Event();
  static Framework::FsmComponent* Fsm();
  static Framework::LocalizationComponent* Localization();
  static Framework::ProcedureComponent* Procedure();
  static Framework::SettingComponent* Setting();
  static Framework::DownloadComponent* Download();
  static Framework::NetworkComponent* Network();
  static Framework::ResourceComponent* Resource();
  static Framework::WebRequestComponent* WebRequest();
  // Defined by the subsystems that own them.
  static LuaComponent* Lua();
  static TimerComponent* Timer();
  static SDKComponent* SDK();
  static Framework::UIComponent* UI();
  static UIPackageManager* UIPackage();

  // The UI root's touch target: the UI object under the touch, or null.
  static UIKit::GObject* touchTarget();
  static void setDesignContentScale();
  void SetApplicationBrightnessTo(float Brightness);
  static void Quit();
  static void InitGameComponents();

 protected:
  void Awake() override;
  void Start() override;
  // The UI root's children are disposed with the application root.
  void OnDestroy() override;

 private:
  template <Slot S, class C>
  static C* SlotComponent() {
    return static_cast<C*>(Component(S));
  }

  static std::array<Reflect::Handle<Framework::GameFrameworkComponent>, static_cast<std::size_t>(Slot::Count)>
      components_;
  static std::array<const Reflect::TypeInfo*, static_cast<std::size_t>(Slot::Count)> slotTypes_;
};

}  // namespace Game::Runtime
