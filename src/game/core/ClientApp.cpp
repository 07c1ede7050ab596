/*
 * Keeps two static tables indexed by slot: the component type registered for each slot and the
 * component fetched for it. RegisterSlot fills the first while subsystems register their types;
 * Start then calls InitGameComponents, which looks each type up in GameEntry and fills the second.
 * Component and the typed accessors read only the second table, so a slot has to be registered
 * before Start for them to find anything. Both tables, the awake hooks and the chosen render size
 * are static and outlast a single ClientApp object. Bind exposes the same state to scripts, and
 * the remaining methods deal with the render size, the window brightness and the UI root.
 */
#include "game/core/ClientApp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidJavaObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Scene.h"
#include "engine/device/Application.h"
#include "engine/resources/Resources.h"
#include "engine/device/Screen.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/network/NetworkComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/webrequest/DownloadComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/core/BuildConfig.h"
#include "uikit/GObject.h"
#include "uikit/GRoot.h"
#include "uikit/UIConfig.h"

namespace Game::Runtime {
namespace {

constexpr std::size_t kSlotCount = static_cast<std::size_t>(ClientApp::Slot::Count);

// Read from the build configuration on the first call only; after that SetGenericVersion is what
// changes it. GenericVersion returns a reference to this same string, so a caller that keeps the
// reference sees a later replacement.
std::string& genericVersion() {
  static std::string version = BuildConfig::Current().GenericVersion();
  return version;
}

// Built on first use, so a hook can be added during static initialization, and never destroyed, so
// the list stays valid through static destruction.
std::vector<void (*)()>& awakeHooks() {
  static auto* hooks = new std::vector<void (*)()>();
  return *hooks;
}

// The cast is unchecked: T must be the type registered for the slot, or a base of it, because
// InitGameComponents fetches by that registered type. An empty slot gives null, which the cast
// keeps.
template <class T>
T* fetched(ClientApp::Slot slot) {
  return static_cast<T*>(ClientApp::Component(slot));
}

// The slot is a template argument, so each slot gets a plain function of its own, whose address
// can serve as a property getter without captured state.
template <ClientApp::Slot S>
Framework::GameFrameworkComponent* componentAt() {
  return ClientApp::Component(S);
}

template <std::size_t... I>
void bindComponentProperties(Reflect::ClassBuilder<ClientApp>& b, std::index_sequence<I...>) {
  (b.StaticProperty(ClientApp::SlotProperties()[I], &componentAt<static_cast<ClientApp::Slot>(I)>), ...);
}

// The start scene's objects carry the framework, the script host and this
// root; a single-mode load from a script would otherwise destroy them under
// the very script that asked for it.
void keepStartSceneObjects(Engine::Scene* scene) {
  if (scene == nullptr) return;
  // The flag is OR-ed in, so flags already set on a root object survive.
  for (Engine::GameObject* root : scene->GetRootGameObjects())
    root->SetHideFlags(root->hideFlags() | Engine::HideFlags::DontSave);
}

}  // namespace

// Written only by InitGameComponents; until its first run each handle is empty and Component
// returns null.
std::array<Reflect::Handle<Framework::GameFrameworkComponent>, kSlotCount> ClientApp::components_;

// Null marks a slot nobody has registered. Entries are never cleared, so a second application root
// finds the same types.
std::array<const Reflect::TypeInfo*, kSlotCount> ClientApp::slotTypes_{};

const std::array<const char*, kSlotCount>& ClientApp::SlotProperties() {
  // A name added to the enum needs its string at the same position here: too few strings would
  // compile and leave null names at the end.
  static const std::array<const char*, kSlotCount> properties = {
      "Base",          "DataNode", "DataTable",    "Debugger",  "Download",   "Entity",
      "Event",         "Fsm",      "Localization", "Network",   "ObjectPool", "Procedure",
      "Resource",      "Scene",    "Setting",      "Sound",     "UI",         "WebRequest",
      "Lua",           "UINative", "Timer",        "UIPackage", "PreLoad",    "QualitySetting",
      "BehaviorAsset", "SDK",      "GEffect",
  };
  return properties;
}

void ClientApp::RegisterSlot(Slot slot, const Reflect::TypeInfo& componentType) {
  const char* property = SlotProperties()[static_cast<std::size_t>(slot)];
  // Both checks come before the write, so a rejected call leaves the slot as it was.
  if (!componentType.IsA(Framework::GameFrameworkComponent::StaticType()))
    throw std::invalid_argument(std::string("ClientApp slot '") + property + "' takes a framework component, not '" +
                                componentType.FullName() + "'");
  const Reflect::TypeInfo*& held = slotTypes_[static_cast<std::size_t>(slot)];
  // Types are compared by address. Registering the same type again passes, which lets a
  // registration function run twice.
  if (held != nullptr && held != &componentType)
    throw std::logic_error(std::string("ClientApp slot '") + property + "' already holds '" + held->FullName() +
                           "', not '" + componentType.FullName() + "'");
  held = &componentType;
}

void ClientApp::AddAwakeHook(void (*hook)()) {
  // A hook already in the list is not added again, so it runs once per Awake, in the order of
  // first addition. Adding a hook does not run it for a root that is already awake.
  if (std::find(awakeHooks().begin(), awakeHooks().end(), hook) == awakeHooks().end()) awakeHooks().push_back(hook);
}

const Reflect::TypeInfo* ClientApp::SlotType(Slot slot) { return slotTypes_[static_cast<std::size_t>(slot)]; }

void ClientApp::Bind(Reflect::ClassBuilder<ClientApp>& b) {
  b.Field("SystemScreenBrightness", &ClientApp::SystemScreenBrightness)
      .StaticField("scaleWidth", &scaleWidth)
      .StaticField("scaleHeight", &scaleHeight)
      .StaticField("LoadingModel", &LoadingModel)
      .StaticField("runPlatform", &runPlatform)
      .StaticField("CheckVersionUrl", &CheckVersionUrl)
      .StaticField("Version", &Version)
      .StaticProperty("GenericVersion", &ClientApp::GenericVersion, &ClientApp::SetGenericVersion)
      .StaticProperty("touchTarget", &ClientApp::touchTarget)
      .StaticMethod("setDesignContentScale", &ClientApp::setDesignContentScale)
      .StaticMethod("Quit", &ClientApp::Quit)
      .Method("SetApplicationBrightnessTo", &ClientApp::SetApplicationBrightnessTo, {"Brightness"});
  // Each slot, empty ones included, first gets a property of the base component type, so a script
  // can read it by name and get null. The typed properties below reuse some of these names and
  // have to be bound after this line.
  bindComponentProperties(b, std::make_index_sequence<kSlotCount>{});
  // The components built so far, with their own types.
  b.StaticProperty("Base", &ClientApp::Base)
      .StaticProperty("Event", &ClientApp::Event)
      .StaticProperty("Fsm", &ClientApp::Fsm)
      .StaticProperty("Localization", &ClientApp::Localization)
      .StaticProperty("Procedure", &ClientApp::Procedure)
      .StaticProperty("Setting", &ClientApp::Setting)
      .StaticProperty("Download", &ClientApp::Download)
      .StaticProperty("Network", &ClientApp::Network)
      .StaticProperty("Resource", &ClientApp::Resource)
      .StaticProperty("WebRequest", &ClientApp::WebRequest);
}

const std::string& ClientApp::GenericVersion() { return genericVersion(); }
void ClientApp::SetGenericVersion(std::string version) { genericVersion() = std::move(version); }

Framework::GameFrameworkComponent* ClientApp::Component(Slot slot) {
  return components_[static_cast<std::size_t>(slot)].Get();
}

Framework::BaseComponent* ClientApp::Base() { return fetched<Framework::BaseComponent>(Slot::Base); }
Framework::EventComponent* ClientApp::Event() { return fetched<Framework::EventComponent>(Slot::Event); }
Framework::FsmComponent* ClientApp::Fsm() { return fetched<Framework::FsmComponent>(Slot::Fsm); }
Framework::LocalizationComponent* ClientApp::Localization() {
  return fetched<Framework::LocalizationComponent>(Slot::Localization);
}
Framework::ProcedureComponent* ClientApp::Procedure() { return fetched<Framework::ProcedureComponent>(Slot::Procedure); }
Framework::SettingComponent* ClientApp::Setting() { return fetched<Framework::SettingComponent>(Slot::Setting); }
Framework::DownloadComponent* ClientApp::Download() { return fetched<Framework::DownloadComponent>(Slot::Download); }
Framework::NetworkComponent* ClientApp::Network() { return fetched<Framework::NetworkComponent>(Slot::Network); }
Framework::ResourceComponent* ClientApp::Resource() { return fetched<Framework::ResourceComponent>(Slot::Resource); }
Framework::WebRequestComponent* ClientApp::WebRequest() {
  return fetched<Framework::WebRequestComponent>(Slot::WebRequest);
}

void ClientApp::Awake() {
  // A hook must not add a new hook: growing the vector would invalidate this loop's iterators.
  // Hooks run before the lines below, so they cannot rely on runPlatform, and a default font they
  // set is overwritten.
  for (auto hook : awakeHooks()) hook();
  keepStartSceneObjects(gameObject()->scene());
  runPlatform = Engine::Application::platform();
  DefaultFontName = "FANGZHENG";
  UIKit::UIConfig::defaultFont = DefaultFontName;
}

UIKit::GObject* ClientApp::touchTarget() {
  UIKit::GRoot* root = UIKit::GRoot::instIfExists();
  return root != nullptr ? root->touchTarget() : nullptr;
}

void ClientApp::OnDestroy() {
  // The root may not exist when the application goes down; then there are no children to remove.
  UIKit::GRoot* root = UIKit::GRoot::instIfExists();
  if (root == nullptr) return;
  root->RemoveChildren(0, -1, true);
}

void ClientApp::Start() {
  LoadingModel = Engine::Resources::Load<Engine::ObjectTemplate>("loading_model");
  setDesignContentScale();
  InitGameComponents();
}

void ClientApp::InitGameComponents() {
  // Every slot is rewritten, so nothing fetched for an earlier root remains. A type registered
  // after this loop has no component here until the method runs again.
  for (std::size_t i = 0; i < kSlotCount; ++i)
    components_[i] = slotTypes_[i] ? Framework::GameEntry::GetComponent(*slotTypes_[i]) : nullptr;
}

// All arithmetic in single precision: the chosen sizes depend on float rounding
// (2048 x 1536 gives exactly 1440 only in float).
void ClientApp::setDesignContentScale() {
  // The size is computed only while both values are zero; a size set beforehand, by a script or an
  // earlier call, is kept.
  if (scaleWidth == 0 && scaleHeight == 0) {
    float width = static_cast<float>(Engine::Screen::width());
    float height = static_cast<float>(Engine::Screen::height());
    float designWidth = height < 1080.0f ? 1280.0f : 1920.0f;
    float designHeight = height < 1080.0f ? 720.0f : 1080.0f;
    float screenAspect = width / height;
    float designAspect = designWidth / designHeight;
    // The design size grows along one side until it has the screen's aspect. A 2000 x 1000 screen
    // starts from 1280 x 720 and, being wider, gets the width floor(2 * 720) = 1440; a 2048 x 1536
    // screen starts from 1920 x 1080 and gets the height 1440.
    if (designAspect < screenAspect)
      designWidth = std::floor(screenAspect * designHeight);
    else if (designAspect > screenAspect)
      designHeight = std::floor(designWidth / screenAspect);
    // Only a screen wider than the design size is scaled down. At 1920 x 1080 the ratio is exactly
    // 1, both values stay zero and the resolution is left alone.
    if (designWidth / width < 1.0f) {
      scaleWidth = static_cast<int>(designWidth);
      scaleHeight = static_cast<int>(designHeight);
    }
  }
  if (scaleWidth <= 0 || scaleHeight <= 0) return;
  // An even width goes up by one and an odd width down by one, so repeated calls alternate: 1920
  // becomes 1921, and the next call makes it 1920 again. SetResolution thus gets a different width
  // from the one stored before the call.
  scaleWidth += scaleWidth % 2 == 0 ? 1 : -1;
  Engine::Screen::SetResolution(scaleWidth, scaleHeight, true);
}

void ClientApp::SetApplicationBrightnessTo(float Brightness) {
  if (Engine::Application::platform() != "Android") return;
  Engine::AndroidJavaClass player("com.unity3d.player.UnityPlayer");
  Engine::AndroidJavaObject activity = player.GetStatic("currentActivity");
  // The runnable may run after this component is gone, so it holds a handle and checks it instead
  // of capturing this.
  Reflect::Handle<ClientApp> self(this);
  // Android lets only the UI thread touch a window's views, so the whole read and write is posted
  // there. The activity is captured by value because the local one ends with this call.
  activity.Call("runOnUiThread", Engine::AndroidJavaRunnable([self, activity, Brightness]() mutable {
                  Engine::AndroidJavaObject window = activity.CallObject("getWindow");
                  Engine::AndroidJavaObject attributes = window.CallObject("getAttributes");
                  // The exact comparison works because the field starts from the same literal.
                  // Only the first run stores the value, and it must read before the Set below, or
                  // it would record the new brightness. Android's own "no override" value is -1,
                  // which differs from this marker.
                  if (ClientApp* app = self.Get(); app && app->SystemScreenBrightness == -0.1f)
                    app->SystemScreenBrightness = static_cast<float>(attributes.Get("screenBrightness").AsFloat());
                  attributes.Set("screenBrightness", Brightness);
                  // Changing the attributes object alone has no effect on the window; it has to be
                  // handed back.
                  window.Call("setAttributes", attributes);
                }));
}

void ClientApp::Quit() { Framework::GameEntry::Shutdown(Framework::ShutdownType::Quit); }

}  // namespace Game::Runtime
