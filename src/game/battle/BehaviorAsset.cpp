/*
 * Turns preloaded behavior assets into tree objects that are reused instead of rebuilt. Preloading
 * registers an asset under its path in BehaviorDic; GetAsset then hands out an idle object from
 * the key's pool or builds one, and returnPoolItem parks it again. BehaviorInitPara, filled by the
 * first tree built for a key, supplies the values a returned tree is reset to. A key must be
 * registered and asked for once before anything can be returned under it.
 */
#include "game/battle/BehaviorAsset.h"

#include "behavior/tree/BehaviorFormatError.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/resources/TextAsset.h"
#include "reflect/Convert.h"

namespace Game::Runtime {

BehaviorAsset::BehaviorAsset() = default;
BehaviorAsset::~BehaviorAsset() = default;

void BehaviorAsset::AddBehavior(const std::string& key, Behavior::ExternalBehavior* behavior) {
  BehaviorDic.try_emplace(key, behavior);
}

Engine::GameObject* BehaviorAsset::GetAsset(const std::string& key) {
  auto registered = BehaviorDic.find(key);
  if (registered == BehaviorDic.end()) return nullptr;
  // Indexing creates the key's pool even if it stays empty; returnPoolItem accepts only keys that
  // have this entry.
  std::vector<Reflect::Handle<Engine::GameObject>>& pool = BehaviorPool[key];
  // An idle object destroyed by someone else is dropped, not handed out.
  while (!pool.empty()) {
    Engine::GameObject* item = pool.front().Get();
    // The entry goes before the null test, so a dead handle is removed too and the loop moves on
    // to the next oldest.
    pool.erase(pool.begin());
    if (item == nullptr) continue;
    item->SetActive(true);
    return item;
  }
  return GetBehaviorItem(key, registered->second.Get());
}

Engine::GameObject* BehaviorAsset::GetBehaviorItem(const std::string& key, Behavior::ExternalBehavior* behavior) {
  auto* item = new Engine::GameObject(behavior != nullptr ? behavior->BehaviorName() : std::string());
  auto* tree = item->AddComponent<Behavior::BehaviorTree>();
  // With this off the tree does not start merely because GetAsset makes its object active again.
  tree->StartWhenEnabled = false;
  tree->SetExternalBehavior(behavior);
  item->transform()->SetParent(transform(), false);
  // Only the first tree of a key is captured, before the caller gets it and can change its
  // variables.
  if (!BehaviorInitPara.contains(key)) {
    std::vector<Reflect::Ref<KV>> values;
    for (const auto& variable : tree->GetAllVariables()) {
      auto kv = Reflect::MakeRef<KV>();
      kv->k = variable->Name();
      kv->v = variable->GetValue();
      values.push_back(std::move(kv));
    }
    BehaviorInitPara.emplace(key, std::move(values));
  }
  return item;
}

bool BehaviorAsset::returnPoolItem(const std::string& key, Engine::GameObject* item) {
  if (item == nullptr) return false;
  auto* tree = item->GetComponent<Behavior::BehaviorTree>();
  if (tree == nullptr) return false;
  auto pool = BehaviorPool.find(key);
  if (pool == BehaviorPool.end()) return false;
  item->transform()->SetParent(transform(), false);
  // The tree is stopped before its variables are rewritten, so that its tasks do not run on
  // half-reset values.
  tree->DisableBehavior();
  if (auto initial = BehaviorInitPara.find(key); initial != BehaviorInitPara.end()) {
    for (const auto& kv : initial->second) {
      Behavior::SharedVariable* variable = tree->GetVariable(kv->k);
      if (variable == nullptr) continue;
      // A value that cannot be restored is logged and the others are still reset; the object goes
      // back to the pool either way.
      try {
        variable->SetValue(Reflect::Convert<std::any>::To(kv->v));
      } catch (const std::exception& e) {
        Engine::Debug::LogError("BehaviorAsset: variable '" + kv->k + "' of '" + key +
                                "' cannot take its first value again: " + e.what());
      }
    }
  }
  item->SetActive(false);
  pool->second.emplace_back(item);
  return true;
}

bool BehaviorAsset::AddPreloadedAsset(const std::string& assetName, Engine::Object* asset) {
  // The folder is looked for anywhere in the name, not only at its start.
  if (asset == nullptr || assetName.find("Assets/Game/BuildResources/behavior") == std::string::npos) return false;
  if (auto* behavior = dynamic_cast<Behavior::ExternalBehavior*>(asset)) {
    AddBehavior(assetName, behavior);
    return true;
  }
  auto* text = dynamic_cast<Engine::TextAsset*>(asset);
  return text != nullptr && AddPreloadedBytes(assetName, text->bytes());
}

bool BehaviorAsset::AddPreloadedBytes(const std::string& assetName, const Reflect::Bytes& bytes) {
  if (assetName.find("Assets/Game/BuildResources/behavior") == std::string::npos) return false;
  try {
    // A text that fails to parse throws before anything is stored. On success readAssets_ owns the
    // asset while BehaviorDic has only a handle, and the unique_ptr keeps the asset's address
    // fixed when the vector grows.
    readAssets_.push_back(Behavior::ExternalBehavior::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), assetName));
  } catch (const Behavior::BehaviorFormatError& e) {
    Engine::Debug::LogError(e.what());
    return false;
  }
  AddBehavior(assetName, readAssets_.back().get());
  return true;
}

void BehaviorAsset::KV::Bind(Reflect::ClassBuilder<KV>& b) {
  b.Field("k", &KV::k).Field("v", &KV::v).Constructor<>();
}

void BehaviorAsset::Bind(Reflect::ClassBuilder<BehaviorAsset>& b) {
  b.Method("AddBehavior", &BehaviorAsset::AddBehavior, {"key", "behavior"})
      .Method("GetAsset", &BehaviorAsset::GetAsset, {"key"})
      .Method("GetBehaviorItem", &BehaviorAsset::GetBehaviorItem, {"key", "behavior"})
      .Method("returnPoolItem", &BehaviorAsset::returnPoolItem, {"key", "item"})
      .Method("AddPreloadedAsset", &BehaviorAsset::AddPreloadedAsset, {"assetName", "asset"})
      .Method("AddPreloadedBytes", &BehaviorAsset::AddPreloadedBytes, {"assetName", "bytes"});
}

}  // namespace Game::Runtime
