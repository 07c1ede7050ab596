#include "engine/EngineTypes.h"

#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/FogMode.h"
#include "engine/FramePhase.h"
#include "engine/GameObject.h"
#include "engine/JavaObject.h"
#include "engine/LayerMask.h"
#include "engine/LoadSceneMode.h"
#include "engine/LogType.h"
#include "engine/Matrix4x4.h"
#include "engine/MonoBehaviour.h"
#include "engine/NetworkReachability.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneAsset.h"
#include "engine/SceneManager.h"
#include "engine/SceneSettings.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "engine/WaitForEndOfFrame.h"
#include "engine/WaitForFixedUpdate.h"
#include "engine/WaitForSeconds.h"
#include "engine/WaitForSecondsRealtime.h"
#include "reflect/Registry.h"

namespace Engine {

void RegisterTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using Reflect::Registry;
  constexpr const char* ns = "Engine";

  Registry::RegisterValue<Vector2>(ns, "Vector2", &Vector2Math::Bind);
  Registry::RegisterValue<Vector3>(ns, "Vector3", &Vector3Math::Bind);
  Registry::RegisterValue<Vector4>(ns, "Vector4", &Vector4Math::Bind);
  Registry::RegisterValue<Quaternion>(ns, "Quaternion", &QuaternionMath::Bind);
  Registry::RegisterValue<Matrix4x4>(ns, "Matrix4x4", &Matrix4x4Math::Bind);
  Registry::RegisterValue<Color>(ns, "Color", &Color::Bind);
  Registry::RegisterValue<Rect>(ns, "Rect", &Rect::Bind);
  Registry::RegisterValue<LayerMask>(ns, "LayerMask", &LayerMask::Bind);

  Registry::RegisterEnum<LogType>(ns, "LogType",
                                  {{"Error", LogType::Error},
                                   {"Assert", LogType::Assert},
                                   {"Warning", LogType::Warning},
                                   {"Log", LogType::Log},
                                   {"Exception", LogType::Exception}});
  Registry::RegisterEnum<NetworkReachability>(
      ns, "NetworkReachability",
      {{"NotReachable", NetworkReachability::NotReachable},
       {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
       {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
  Registry::RegisterEnum<LoadSceneMode>(ns, "LoadSceneMode",
                                        {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
  Registry::RegisterEnum<FogMode>(ns, "FogMode",
                                  {{"Linear", FogMode::Linear},
                                   {"Exponential", FogMode::Exponential},
                                   {"ExponentialSquared", FogMode::ExponentialSquared}});
  Registry::RegisterEnum<FramePhase>(ns, "FramePhase",
                                     {{"Time", FramePhase::Time},
                                      {"Input", FramePhase::Input},
                                      {"FixedUpdate", FramePhase::FixedUpdate},
                                      {"Update", FramePhase::Update},
                                      {"LateUpdate", FramePhase::LateUpdate},
                                      {"Render", FramePhase::Render},
                                      {"EndOfFrame", FramePhase::EndOfFrame},
                                      {"Destroy", FramePhase::Destroy}});

  Registry::Register<Object>(ns, "Object");
  Registry::Register<GameObject>(ns, "GameObject");
  Registry::Register<Component>(ns, "Component");
  Registry::Register<Transform>(ns, "Transform");
  Registry::Register<Behaviour>(ns, "Behaviour");
  Registry::Register<MonoBehaviour>(ns, "MonoBehaviour");
  Registry::Register<ObjectTemplate>(ns, "ObjectTemplate");
  Registry::Register<SceneAsset>(ns, "SceneAsset");
  Registry::Register<TextAsset>(ns, "TextAsset");

  Registry::Register<Reflect::RefCounted>("Reflect", "RefCounted");
  Registry::Register<YieldInstruction>(ns, "YieldInstruction");
  Registry::Register<WaitForEndOfFrame>(ns, "WaitForEndOfFrame");
  Registry::Register<WaitForFixedUpdate>(ns, "WaitForFixedUpdate");
  Registry::Register<WaitForSeconds>(ns, "WaitForSeconds");
  Registry::Register<WaitForSecondsRealtime>(ns, "WaitForSecondsRealtime");
  Registry::Register<Coroutine>(ns, "Coroutine");
  Registry::Register<AsyncOperation>(ns, "AsyncOperation");
  Registry::Register<SceneSettings>(ns, "SceneSettings");
  Registry::Register<JavaObject>(ns, "JavaObject");
  Registry::Register<Scene>(ns, "Scene");

  Registry::Register<Time>(ns, "Time");
  Registry::Register<Debug>(ns, "Debug");
  Registry::Register<Application>(ns, "Application");
  Registry::Register<Screen>(ns, "Screen");
  Registry::Register<SystemInfo>(ns, "SystemInfo");
  Registry::Register<SceneManager>(ns, "SceneManager");
  Registry::Register<Resources>(ns, "Resources");
}

}  // namespace Engine
