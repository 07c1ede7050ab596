/*
 * Ties an entity to an object of a Lua class and passes engine and framework callbacks on to it.
 * OnInit records materials, layers, scale and rotation, then ScriptInit creates the object and
 * reads its functions. OnShow binds again only when the class name differs, and OnHide puts the
 * recorded state back while the binding stays. The forwarding code tests a cached function before
 * calling it, so a script defines just the callbacks it wants. Timers, behavior trees, fades and
 * custom data gather in members between shows, and OnHide empties them.
 */
#include "game/entity/EntityLogic.h"

#include <string_view>

#include "behavior/tree/BehaviorTree.h"
#include "behavior/variables/SharedGameObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {

namespace {

// Shader property that PlayFadeAway animates; the reset paths write 0 to it, which is also the
// value the fade starts from.
constexpr const char* kBurnAmount = "_BurnAmount";

// F carries the C++ signature, so the member that receives the result decides how the Lua function
// is called. The callers test that member before using it, which is what makes a callback
// optional.
template <class F>
F Cached(const Lua::LuaTable& table, const char* name) {
  return table.Get<F>(name);
}

}  // namespace

void EntityLogic::Awake() {
  Framework::EntityLogic::Awake();
  // Animation notices arrive as messages by name. A payload that is not a string is passed on as
  // an empty name, so the handler still runs.
  AddMessageHandler("OnAnimationStart", [this](const Reflect::Variant& name) {
    OnAnimationStart(name.Kind() == Reflect::VariantKind::String ? name.AsString() : std::string());
  });
  AddMessageHandler("OnAnimationComplete", [this](const Reflect::Variant& name) {
    OnAnimationComplete(name.Kind() == Reflect::VariantKind::String ? name.AsString() : std::string());
  });
}

// Lets go of the class object and of every function ScriptInit read from it. The two lists must
// stay in step: a function cached there but not disposed here would keep its Lua reference after
// the binding ends. It runs on a rebind, on destruction and on quit, so the same object can go
// through it more than once.
void EntityLogic::ReleaseScript() {
  scriptEnv.Dispose();
  // Only these three share one function type and fit in a single initializer list; the others
  // differ in signature and are disposed one by one.
  for (auto* f : {&luaOnInit, &luaOnShow, &luaOnHide}) f->Dispose();
  luaOnAttached.Dispose();
  luaOnAttachTo.Dispose();
  luaOnDetached.Dispose();
  luaOnDetachFrom.Dispose();
  luaOnUpdate.Dispose();
  luaLateUpdate.Dispose();
  luaFixedUpdate.Dispose();
  luaOnClick.Dispose();
  luaOnAnimtionStart.Dispose();
  luaOnAnimtionComplete.Dispose();
  luaOnAnimatorChangeState.Dispose();
  luaOnEvent.Dispose();
}

void EntityLogic::ScriptInit(EntityLuaData* luaData) {
  // A rebind drops the old class object first, so no function of the previous class stays cached
  // beside the new one.
  if (scriptEnv) ReleaseScript();
  // Bones and animator are looked up per binding and held as handles. Parts added to the hierarchy
  // later are not seen until the next ScriptInit.
  hurtBones.clear();
  for (HurtBone* bone : gameObject()->GetComponentsInChildren<HurtBone>()) hurtBones.emplace_back(bone);
  animator = gameObject()->GetComponent<Engine::Animator>();
  LuaComponent* lua = ClientApp::Lua();
  if (lua != nullptr && luaData != nullptr) scriptEnv = lua->NewClassObj(luaData->fn);
  if (scriptEnv) {
    // These fields are filled in before OnInit is called, so the script can already use them
    // there. Logic gives it the methods registered in Bind.
    scriptEnv.Set("Id", GetEntity()->Id());
    scriptEnv.Set("animator", animator.Get());
    scriptEnv.Set("Logic", this);
    scriptEnv.Set("gameObject", gameObject());
    scriptEnv.Set("transform", transform());
    using Life = decltype(luaOnInit);
    luaOnInit = Cached<Life>(scriptEnv, "OnInit");
    luaOnAttached = Cached<decltype(luaOnAttached)>(scriptEnv, "OnAttached");
    luaOnHide = Cached<Life>(scriptEnv, "OnHide");
    luaOnShow = Cached<Life>(scriptEnv, "OnShow");
    luaOnAttachTo = Cached<decltype(luaOnAttachTo)>(scriptEnv, "OnAttachTo");
    luaOnDetached = Cached<decltype(luaOnDetached)>(scriptEnv, "OnDetached");
    luaOnDetachFrom = Cached<decltype(luaOnDetachFrom)>(scriptEnv, "OnDetachFrom");
    luaOnUpdate = Cached<decltype(luaOnUpdate)>(scriptEnv, "OnUpdate");
    luaOnEvent = Cached<Lua::LuaFunction>(scriptEnv, "OnEvent");
    luaLateUpdate = Cached<decltype(luaLateUpdate)>(scriptEnv, "LateUpdate");
    luaOnClick = Cached<decltype(luaOnClick)>(scriptEnv, "OnClick");
    luaOnAnimtionStart = Cached<decltype(luaOnAnimtionStart)>(scriptEnv, "OnAnimationStart");
    luaOnAnimtionComplete = Cached<decltype(luaOnAnimtionComplete)>(scriptEnv, "OnAnimationComplete");
    luaOnAnimatorChangeState = Cached<decltype(luaOnAnimatorChangeState)>(scriptEnv, "OnAnimatorChangeState");
    luaFixedUpdate = Cached<decltype(luaFixedUpdate)>(scriptEnv, "FixedUpdate");
    // A new binding reports its first animator state as a change from 0.
    animatorStateInfo = Engine::AnimatorStateInfo{};
    // Called after all functions are cached, because the script may call back into this object,
    // for example through FireEvent, which needs luaOnEvent.
    if (luaOnInit) luaOnInit(scriptEnv, luaData->userData);
  }
  // Holds a reference to the record, so fn can be compared and userData handed over at later
  // shows. During the OnInit call above, CurrentLuaData still gives the previous record.
  entityLuaData = Reflect::Ref<EntityLuaData>(luaData);
}

void EntityLogic::OnInit(const std::any& userData) {
  Framework::EntityLogic::OnInit(userData);
  EntityLuaData* luaData = EntityLuaData::From(userData);
  // Without a Lua record nothing below is set up: materialPropertys stays unset, which makes
  // PlayFadeAway return at once, and no script is bound.
  if (luaData == nullptr) return;
  materialPropertys.emplace();
  for (Engine::SkinnedMeshRenderer* renderer : gameObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>())
    materialPropertys->push_back(Reflect::Ref<MaterialPropertyToShader>(new MaterialPropertyToShader(renderer)));
  // The visibility component goes on the object of the first skinned renderer, and one already
  // there is reused. With no such renderer _became stays empty and IsBecameVisible answers false.
  if (!materialPropertys->empty()) {
    Engine::GameObject* first = (*materialPropertys)[0]->renderer()->gameObject();
    BecameEvent* became = first->GetComponent<BecameEvent>();
    _became = became != nullptr ? became : first->AddComponent<BecameEvent>();
  }
  // The first layer seen for a transform wins. If a child was recorded on layer 8, was moved to
  // layer 5 and OnInit runs again, the entry stays 8 and OnHide restores 8.
  for (Engine::Transform* t : gameObject()->GetComponentsInChildren<Engine::Transform>(true)) {
    bool recorded = false;
    for (const auto& [known, layer] : m_OriginalLayerDic) recorded = recorded || known.Get() == t;
    if (!recorded) m_OriginalLayerDic.emplace_back(t, t->gameObject()->layer());
  }
  InitScale = transform()->localScale();
  InitRotation = transform()->rotation();
  // Comes last so that whatever the script's OnInit does to scale, rotation or layers cannot get
  // into the values recorded above.
  ScriptInit(luaData);
}

void EntityLogic::OnShow(const std::any& userData) {
  Framework::EntityLogic::OnShow(userData);
  EntityLuaData* record = EntityLuaData::From(userData);
  if (record != nullptr) {
    // For the same class the Lua object and its state are kept and only the record is replaced, so
    // OnShow receives the new payload without another OnInit. A different fn goes through
    // ScriptInit, and the new object gets OnInit and then OnShow in this one call.
    if (entityLuaData.Get() == nullptr || record->fn != entityLuaData->fn)
      ScriptInit(record);
    else
      entityLuaData = Reflect::Ref<EntityLuaData>(record);
  }
  // ScriptInit writes Id only when it binds, so it is written again here for a show that keeps the
  // old object under another entity id.
  if (scriptEnv) scriptEnv.Set("Id", GetEntity()->Id());
  _animator = gameObject()->GetComponent<Engine::Animator>();
  NameObject("");
  gameObject()->SetActive(true);
  SetParticle(true);
  // The Lua call takes its payload by reference; this static empty value gives it something that
  // outlives the call when there is no record.
  static const std::any kNone;
  if (luaOnShow) luaOnShow(scriptEnv, entityLuaData ? entityLuaData->userData : kNone);
}

void EntityLogic::OnHide(bool isShutdown, const std::any& userData) {
  NameObject("(hide)");
  Framework::Entity* entity = GetEntity();
  // The parent changes before scale and rotation are restored, because local scale is relative to
  // the parent and reparenting can alter it.
  if (Framework::EntityGroup* group = entity != nullptr ? entity->GetEntityGroup() : nullptr)
    if (Engine::GameObject* root = group->Root()) transform()->SetParent(root->transform());
  // Has to run before btDic is cleared below, since it finds the trees and their asset names
  // there.
  ReturnBehaviors();
  transform()->SetPosition({kParkedCoordinate, kParkedCoordinate, kParkedCoordinate});
  transform()->SetLocalScale(InitScale);
  transform()->SetRotation(InitRotation);
  ResethurtBones();
  // Ids are deleted from the timer component first and forgotten afterwards, so no handler of this
  // show fires into the next one.
  if (TimerComponent* timer = ClientApp::Timer())
    for (int id : timerList) timer->Delete(id);
  timerList.clear();
  ResetFadeAway();
  SetParticle(false);
  if (materialPropertys)
    for (const auto& property : *materialPropertys)
      if (property->CheckRender()) property->SetFloat(kBurnAmount, 0);
  // Transforms destroyed since OnInit resolve to null through their handle and are skipped.
  for (const auto& [t, layer] : m_OriginalLayerDic)
    if (Engine::Transform* known = t.Get()) known->gameObject()->SetLayer(layer);
  customData.clear();
  btDic.clear();
  // The script is told after the cleanup: its timers are deleted, and GetCustomData and
  // GetBehavior find nothing any more. It receives the user data of the hide, not the payload of
  // the show.
  if (luaOnHide) luaOnHide(scriptEnv, userData);
  Framework::EntityLogic::OnHide(isShutdown, userData);
}

namespace {

// One pool shared by all entities. Until SetBehaviorPool is called both functions are null, so no
// new tree can be taken.
EntityLogic::BehaviorPool behaviorPool;

}  // namespace

void EntityLogic::SetBehaviorPool(BehaviorPool pool) { behaviorPool = pool; }

// The id alone decides whether a tree is reused. After a call with id 1 and asset "A", a call with
// id 1 and asset "B" returns the tree of "A" while it lives. If that tree was destroyed, its
// handle is empty and a new one takes over the entry.
Behavior::BehaviorTree* EntityLogic::GetOrAddBehavior(int id, const std::string& AssetName) {
  auto found = btDic.find(id);
  if (found != btDic.end() && found->second.bt) return found->second.bt.Get();
  Engine::GameObject* item = behaviorPool.take != nullptr ? behaviorPool.take(AssetName) : nullptr;
  auto* tree = item != nullptr ? item->GetComponent<Behavior::BehaviorTree>() : nullptr;
  if (tree == nullptr) return nullptr;
  item->transform()->SetParent(transform(), false);
  // The pooled tree learns which entity it now works for through this variable, so it must be set
  // each time a tree is taken.
  tree->SetVariable("gameObject", Behavior::SharedGameObject::From(gameObject()));
  // The asset name is stored with the tree because the pool needs it again when the tree is given
  // back.
  btDic[id] = BehaviorData{tree, AssetName};
  return tree;
}

Behavior::BehaviorTree* EntityLogic::GetBehavior(int id) const {
  auto found = btDic.find(id);
  return found != btDic.end() ? found->second.bt.Get() : nullptr;
}

// Trees other than 0 go back first, then the animators return to normal
// updates, then tree 0.
void EntityLogic::ReturnBehaviors() {
  // A tree that was destroyed in the meantime has an empty handle and is not given back. The
  // entries themselves stay in btDic; OnHide clears them.
  auto giveBack = [](const BehaviorData& data) {
    Behavior::BehaviorTree* tree = data.bt.Get();
    if (tree != nullptr && behaviorPool.give != nullptr) behaviorPool.give(data.AssetName, tree->gameObject());
  };
  for (const auto& [id, data] : btDic)
    if (id != 0) giveBack(data);
  for (Engine::Animator* each : gameObject()->GetComponentsInChildren<Engine::Animator>(true))
    each->SetUpdateMode(Engine::AnimatorUpdateMode::Normal);
  if (auto zero = btDic.find(0); zero != btDic.end()) giveBack(zero->second);
}

// The four attach and detach steps share one pattern: the framework's own bookkeeping runs first,
// then the script. OnAttached and OnDetached run on the parent and name the child; OnAttachTo and
// OnDetachFrom run on the child and name the parent.
void EntityLogic::OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                             const std::any& userData) {
  Framework::EntityLogic::OnAttached(childEntity, parentTransform, userData);
  if (luaOnAttached) luaOnAttached(scriptEnv, childEntity, parentTransform, userData);
}

void EntityLogic::OnAttachTo(Framework::EntityLogic* parentEntity, Engine::Transform* parentTransform,
                             const std::any& userData) {
  Framework::EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
  if (luaOnAttachTo) luaOnAttachTo(scriptEnv, parentEntity, parentTransform, userData);
}

void EntityLogic::OnDetached(Framework::EntityLogic* childEntity, const std::any& userData) {
  Framework::EntityLogic::OnDetached(childEntity, userData);
  if (luaOnDetached) luaOnDetached(scriptEnv, childEntity, userData);
}

void EntityLogic::OnDetachFrom(Framework::EntityLogic* parentEntity, const std::any& userData) {
  Framework::EntityLogic::OnDetachFrom(parentEntity, userData);
  if (luaOnDetachFrom) luaOnDetachFrom(scriptEnv, parentEntity, userData);
}

void EntityLogic::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
  Engine::Animator* own = animator.Get();
  // The state is read only from an active animator that has a controller; otherwise the last known
  // state is kept and no change is reported.
  if (own != nullptr && own->isActiveAndEnabled() && own->gameObject()->activeSelf() &&
      own->runtimeAnimatorController() != nullptr) {
    const Engine::AnimatorStateInfo state = own->GetCurrentAnimatorStateInfo(0);
    // Compares layer 0 with the state of the last report. After a binding, a first state with hash
    // 77 calls the script with (0, 77); while 77 lasts nothing is sent, and a move to 91 sends
    // (77, 91).
    if (state.fullPathHash != animatorStateInfo.fullPathHash) {
      const int before = animatorStateInfo.fullPathHash;
      animatorStateInfo = state;
      if (luaOnAnimatorChangeState) luaOnAnimatorChangeState(scriptEnv, before, state.fullPathHash);
    }
  }
  if (luaOnUpdate) luaOnUpdate(scriptEnv, elapseSeconds, realElapseSeconds);
}

void EntityLogic::LateUpdate() {
  if (luaLateUpdate) luaLateUpdate(scriptEnv);
  // Clicks are polled only for scripts that define OnClick, which spares the other entities the
  // ray cast.
  if (luaOnClick) CheckClick();
}

// An empty result means there is no camera, a touch target has the pointer, or the ray hit
// nothing. The ray is not limited to this entity's colliders, so the name tells the script what
// was hit.
std::optional<std::string> EntityLogic::ColliderUnderPointer() const {
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr || ClientApp::touchTarget() != nullptr) return std::nullopt;
  const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()),
                                            kClickRayLength, kClickLayerMask);
  if (!hit || hit->collider() == nullptr) return std::nullopt;
  return hit->collider()->gameObject()->name();
}

// A click is a press and a release over a collider of the same name, with the pointer moved by
// less than kClickSlop. A move of 3 and 4 has length 5 and counts; 6 and 8 gives exactly 10 and
// does not.
void EntityLogic::CheckClick() {
  if (Engine::Input::GetMouseButtonDown(0)) {
    if (auto name = ColliderUnderPointer()) {
      touchBeginPos = Engine::Input::mousePosition();
      touchName = std::move(*name);
    }
  }
  if (!Engine::Input::GetMouseButtonUp(0)) return;
  if (Engine::Camera::main() == nullptr || ClientApp::touchTarget() != nullptr) return;
  const Engine::Vector3 moved = Engine::Input::mousePosition() - touchBeginPos;
  if (glm::length(moved) >= kClickSlop) return;
  auto name = ColliderUnderPointer();
  if (!name || *name != touchName) return;
  touchName.clear();
  luaOnClick(scriptEnv, *name);
}

void EntityLogic::FixedUpdate() {
  if (luaFixedUpdate) luaFixedUpdate(scriptEnv);
}

void EntityLogic::OnAnimationStart(const std::string& animName) {
  if (luaOnAnimtionStart) luaOnAnimtionStart(scriptEnv, animName);
}

void EntityLogic::OnAnimationComplete(const std::string& animName) {
  if (luaOnAnimtionComplete) luaOnAnimtionComplete(scriptEnv, animName);
}

// An unhandled event and a handler that returns nothing both give an empty Variant, so the caller
// cannot tell them apart.
Reflect::Variant EntityLogic::FireEvent(const std::string& eventName, const Reflect::Variant& args) {
  if (!luaOnEvent) return {};
  const Reflect::Variant call[] = {Reflect::Variant(eventName), args};
  std::vector<Reflect::Variant> results = luaOnEvent.Call(call);
  return results.empty() ? Reflect::Variant() : std::move(results[0]);
}

// The id is kept in timerList so that OnHide can delete the timer with the entity's other ones.
// Throws std::logic_error when the client has no timer component.
int EntityLogic::CreateTimer(int deley, int cycle, std::function<bool(int)> handler) {
  TimerComponent* timer = ClientApp::Timer();
  if (timer == nullptr) throw std::logic_error("There is no timer component to create an entity timer with.");
  const int id = timer->Add(deley, cycle, std::move(handler));
  timerList.push_back(id);
  return id;
}

void EntityLogic::DeleteTimer(int id) {
  std::erase(timerList, id);
  if (TimerComponent* timer = ClientApp::Timer()) timer->Delete(id);
}

void EntityLogic::SetCustomData(const std::string& key, const std::any& data) { customData[key] = data; }

std::any EntityLogic::GetCustomData(const std::string& key) const {
  const auto found = customData.find(key);
  return found != customData.end() ? found->second : std::any();
}

// Starts one tween per material that has the burn property; slots of skipped materials stay empty
// handles, which ResetFadeAway passes over.
void EntityLogic::PlayFadeAway(std::function<void()> action) {
  if (!materialPropertys) return;
  tweens.emplace(materialPropertys->size());
  const std::string& assetName = GetEntity()->EntityAssetName();
  for (std::size_t i = 0; i < materialPropertys->size(); ++i) {
    Reflect::Ref<MaterialPropertyToShader> property = (*materialPropertys)[i];
    if (!property->CheckRender()) {
      Engine::Debug::LogError(assetName + "materialProperty.CheckRender() is false");
    } else if (property->HasProperty(kBurnAmount)) {
      Reflect::Handle<EntityLogic> self(this);
      Tween::Tweener* tween = Tween::TweenManager::ToFloat(0, 1, 2, [property](float value) {
        property->SetFloat(kBurnAmount, value);
      });
      // The lambda shares ownership of the property but holds the entity only by handle, since the
      // entity may be destroyed before the tween ends. Each tween completes on its own, so action
      // runs once per fading material: three materials give three calls.
      tween->OnComplete([self, property, action] {
        property->SetFloat(kBurnAmount, 0);
        property->Clear();
        if (EntityLogic* logic = self.Get()) logic->gameObject()->SetActive(false);
        if (action) action();
      });
      (*tweens)[i] = tween;
    } else {
      Engine::Debug::LogError(assetName + "; " + property->renderer()->gameObject()->name() + ";  _BurnAmount is false");
    }
  }
}

void EntityLogic::ResetFadeAway() {
  if (tweens) {
    for (const auto& handle : *tweens)
      if (Tween::Tweener* tween = handle.Get()) {
        // The completion callback is removed before the kill, so stopping a fade neither
        // deactivates the object nor runs the caller's action.
        tween->OnComplete(nullptr);
        tween->Kill(false);
      }
    tweens.reset();
  }
  // A tween stopped halfway, say at 0.4, leaves that value in the material, so it is written back
  // to 0 here. This happens even when no fade was started.
  if (materialPropertys)
    for (const auto& property : *materialPropertys)
      if (property->CheckRender()) property->SetFloat(kBurnAmount, 0);
}

void EntityLogic::PlayhurtBones() {
  for (const auto& handle : hurtBones)
    if (HurtBone* bone = handle.Get()) bone->Hurt();
}

void EntityLogic::ResethurtBones() {
  for (const auto& handle : hurtBones)
    if (HurtBone* bone = handle.Get()) bone->Reset();
}

// Reads the animator found at the last show, not the one ScriptInit watches for state changes.
// Only the first clip of layer 0 is named, and an absent, disabled or inactive animator or a
// missing clip gives an empty string.
std::string EntityLogic::GetCurrentAnimState() const {
  Engine::Animator* current = _animator.Get();
  if (current == nullptr || !current->enabled() || !current->gameObject()->activeInHierarchy()) return {};
  const auto clips = current->GetCurrentAnimatorClipInfo(0);
  if (clips.empty() || clips[0]->clip() == nullptr) return {};
  return clips[0]->clip()->name();
}

bool EntityLogic::IsBecameVisible() const {
  const BecameEvent* became = _became.Get();
  return became != nullptr && became->IsBecameVisible();
}

void EntityLogic::SetParticle(bool isPaly) {
  for (Engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>())
    isPaly ? particles->Play() : particles->Stop();
}

// Cuts the path at the last slash and the extension at the last dot: "Role/hero.v2.prefab" gives
// "hero.v2", and "hero" stays as it is. The dot is searched after the path is cut, so dots in
// folder names do no harm.
std::string EntityLogic::AssetFileName() const {
  const std::string& asset = GetEntity()->EntityAssetName();
  const std::size_t slash = asset.find_last_of('/');
  std::string_view file = std::string_view(asset).substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = file.find_last_of('.');
  return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

// Builds names such as "hero[12]" for a shown entity and "hero[12](hide)" for a hidden one.
void EntityLogic::NameObject(const char* suffix) {
  nameBuffer_ = AssetFileName();
  nameBuffer_ += '[';
  nameBuffer_ += std::to_string(GetEntity()->Id());
  nameBuffer_ += ']';
  nameBuffer_ += suffix;
  gameObject()->SetName(nameBuffer_);
}

void EntityLogic::OnDestroy() {
  // The Lua references go before the base class tears down its part.
  ReleaseScript();
  Framework::EntityLogic::OnDestroy();
}

void EntityLogic::OnApplicationQuit() { ReleaseScript(); }

void EntityLogic::Bind(Reflect::ClassBuilder<EntityLogic>& b) {
  using Self = EntityLogic;
  // Scripts reach these members by the strings given here, so the odd spellings are part of the
  // interface. A pair such as args with nullptr names a parameter and its default.
  b.Method("FireEvent", &Self::FireEvent, {"eventName", {"args", nullptr}})
      .Method("CreateTimer", &Self::CreateTimer, {"deley", "cycle", "handler"})
      .Method("DeleteTimer", &Self::DeleteTimer, {"id"})
      .Method("SetCustomData", &Self::SetCustomData, {"key", "data"})
      .Method("GetCustomData", &Self::GetCustomData, {"key"})
      .Method("PlayFadeAway", &Self::PlayFadeAway, {{"action", nullptr}})
      .Method("ResetFadeAway", &Self::ResetFadeAway)
      .Method("PlayhurtBones", &Self::PlayhurtBones)
      .Method("ResethurtBones", &Self::ResethurtBones)
      .Method("GetCurrentAnimState", &Self::GetCurrentAnimState)
      .Method("GetOrAddBehavior", &Self::GetOrAddBehavior, {"id", "AssetName"})
      .Method("GetBehavior", &Self::GetBehavior, {"id"})
      .Method("PauseBehavior", &Self::PauseBehavior, {"IsPause"})
      .Property("IsBecameVisible", &Self::IsBecameVisible)
      .Field("DrawDis", &Self::DrawDis);
}

}  // namespace Game::Runtime
