#pragma once
// The logic of a scripted entity: binds the entity to an object of a Lua
// class (the `fn` of the show's EntityLuaData) and forwards the entity's life
// steps, frame updates, clicks on layer-10 colliders, animation notices and
// events to that object's functions, read once per binding. Around that it
// keeps what a hide must undo before the entity goes back to its group's
// pool: layers, scale and rotation of its first init, particle systems, the
// burn-away dissolve, timers and the scripts' custom data.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/entity/EntityLogic.h"
#include "game/effects/HurtBone.h"
#include "game/effects/MaterialPropertyToShader.h"
#include "game/entity/BecameEvent.h"
#include "game/entity/EntityLuaData.h"
#include "lua/Function.h"
#include "lua/LuaFunction.h"
#include "lua/LuaTable.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"
#include "tween/Tweener.h"

namespace Behavior {
class BehaviorTree;
}

namespace Game::Runtime {

class EntityLogic : public Framework::EntityLogic {
  REFLECT_CLASS(EntityLogic, Framework::EntityLogic)
 public:
  // The click ray: from the main camera, this long, against layer 10 only.
  static constexpr float kClickRayLength = 100;
  static constexpr int kClickLayerMask = 1 << 10;
  static constexpr float kClickSlop = 10;
  // Where a hidden entity waits for its next show.
  static constexpr float kParkedCoordinate = -99999;

  void OnInit(const std::any& userData) override;
  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;
  void OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                  const std::any& userData) override;
  void OnAttachTo(Framework::EntityLogic* parentEntity, Engine::Transform* parentTransform,
                  const std::any& userData) override;
  void OnDetached(Framework::EntityLogic* childEntity, const std::any& userData) override;
  void OnDetachFrom(Framework::EntityLogic* parentEntity, const std::any& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Receivers of animation events on the entity's clips.
  void OnAnimationStart(const std::string& animName);
  void OnAnimationComplete(const std::string& animName);

  // The object's "OnEvent" (eventName, args), without the table; its first result.
  Reflect::Variant FireEvent(const std::string& eventName, const Reflect::Variant& args);
  int CreateTimer(int deley, int cycle, std::function<bool(int)> handler);
  void DeleteTimer(int id);
  void SetCustomData(const std::string& key, const std::any& data);
  std::any GetCustomData(const std::string& key) const;
  void PlayFadeAway(std::function<void()> action);
  void ResetFadeAway();
  void PlayhurtBones();
  void ResethurtBones();
  std::string GetCurrentAnimState() const;
  bool IsBecameVisible() const;
  void SetParticle(bool isPaly);

  // A tree attached to the entity and the behavior asset it came from.
  struct BehaviorData {
    Reflect::Handle<Behavior::BehaviorTree> bt;
    std::string AssetName;
  };
  // Where trees come from and go back to: the battle folder's behavior pool,
  // handed down at registration (take: an idle tree object of the asset, or null).
  struct BehaviorPool {
    Engine::GameObject* (*take)(const std::string& assetName) = nullptr;
    void (*give)(const std::string& assetName, Engine::GameObject* item) = nullptr;
  };
  static void SetBehaviorPool(BehaviorPool pool);
  // The tree under `id`, or a new one from the pool; null when the pool has no such asset.
  Behavior::BehaviorTree* GetOrAddBehavior(int id, const std::string& AssetName);
  Behavior::BehaviorTree* GetBehavior(int id) const;
  void PauseBehavior(bool IsPause) { (void)IsPause; }

  const Lua::LuaTable& ScriptEnv() const { return scriptEnv; }
  EntityLuaData* CurrentLuaData() const { return entityLuaData.Get(); }
  const std::vector<int>& Timers() const { return timerList; }
  const std::vector<Reflect::Ref<MaterialPropertyToShader>>* MaterialPropertys() const {
    return materialPropertys ? &*materialPropertys : nullptr;
  }
  float DrawDis = 0;

  static void Bind(Reflect::ClassBuilder<EntityLogic>& b);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void ScriptInit(EntityLuaData* luaData);
  void ReleaseScript();
  void CheckClick();
  std::optional<std::string> ColliderUnderPointer() const;
  std::string AssetFileName() const;
  void NameObject(const char* suffix);
  void ReturnBehaviors();

  std::vector<std::pair<Reflect::Handle<Engine::Transform>, int>> m_OriginalLayerDic;
  Lua::Function<void(const Lua::LuaTable&, const std::any&)> luaOnInit, luaOnShow, luaOnHide;
  Lua::Function<void(const Lua::LuaTable&, Framework::EntityLogic*, Engine::Transform*, const std::any&)> luaOnAttached,
      luaOnAttachTo;
  Lua::Function<void(const Lua::LuaTable&, Framework::EntityLogic*, const std::any&)> luaOnDetached, luaOnDetachFrom;
  Lua::Function<void(const Lua::LuaTable&, float, float)> luaOnUpdate;
  Lua::Function<void(const Lua::LuaTable&)> luaLateUpdate, luaFixedUpdate;
  Lua::Function<void(const Lua::LuaTable&, const std::string&)> luaOnClick, luaOnAnimtionStart, luaOnAnimtionComplete;
  Lua::Function<void(const Lua::LuaTable&, int, int)> luaOnAnimatorChangeState;
  Lua::LuaFunction luaOnEvent;
  Lua::LuaTable scriptEnv;
  std::unordered_map<std::string, std::any> customData;
  std::map<int, BehaviorData> btDic;
  std::optional<std::vector<Reflect::Ref<MaterialPropertyToShader>>> materialPropertys;
  Engine::Vector3 InitScale{1, 1, 1};
  Engine::Quaternion InitRotation = Engine::QuaternionMath::identity();
  Engine::Vector3 touchBeginPos{0, 0, 0};
  std::string touchName;
  Reflect::Ref<EntityLuaData> entityLuaData;
  Engine::AnimatorStateInfo animatorStateInfo;
  Reflect::Handle<Engine::Animator> animator;
  Reflect::Handle<Engine::Animator> _animator;
  std::vector<Reflect::Handle<HurtBone>> hurtBones;
  Reflect::Handle<BecameEvent> _became;
  std::vector<int> timerList;
  std::optional<std::vector<Reflect::Handle<Tween::Tweener>>> tweens;
  std::string nameBuffer_;
};

}  // namespace Game::Runtime
