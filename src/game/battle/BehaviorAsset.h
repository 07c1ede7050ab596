#pragma once
// The application's behavior assets (ClientApp.BehaviorAsset): the preloaded
// assets by key (their full asset path), and per key a pool of idle tree
// objects: engine objects with one behavior tree each, parked inactive under
// this component's object with their variables back at the values the key's
// first tree had.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Bytes.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"

namespace Behavior {
class ExternalBehavior;
}

namespace Game::Runtime {

class BehaviorAsset : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(BehaviorAsset, Framework::GameFrameworkComponent)
 public:
  // One captured variable: its name and value.
  class KV : public Reflect::RefCounted {
    REFLECT_CLASS(KV, Reflect::RefCounted)
   public:
    std::string k;
    std::any v;
    static void Bind(Reflect::ClassBuilder<KV>& b);
  };

  BehaviorAsset();
  ~BehaviorAsset() override;

  // The first registration of a key wins.
  void AddBehavior(const std::string& key, Behavior::ExternalBehavior* behavior);
  // An idle tree object of the key, or a new one; null for a key not registered.
  Engine::GameObject* GetAsset(const std::string& key);
  Engine::GameObject* GetBehaviorItem(const std::string& key, Behavior::ExternalBehavior* behavior);
  // False, changing nothing, for an object without a tree or a key that never gave one out.
  bool returnPoolItem(const std::string& key, Engine::GameObject* item);

  // What the preload pipeline calls for each asset it loaded: an external
  // behavior under the behavior folder is registered with its name as the
  // key; a text asset there (what the resource manager makes of a ".asset"
  // file) is read as one first. False for anything else, and for a text that
  // is no behavior asset, which is logged naming the asset.
  bool AddPreloadedAsset(const std::string& assetName, Engine::Object* asset);
  // The same for an asset's bytes as read from a file.
  bool AddPreloadedBytes(const std::string& assetName, const Reflect::Bytes& bytes);

  std::map<std::string, Reflect::Handle<Behavior::ExternalBehavior>> BehaviorDic;
  std::map<std::string, std::vector<Reflect::Handle<Engine::GameObject>>> BehaviorPool;
  std::map<std::string, std::vector<Reflect::Ref<KV>>> BehaviorInitPara;

  static void Bind(Reflect::ClassBuilder<BehaviorAsset>& b);

 private:
  // The assets read here from preloaded texts.
  std::vector<std::unique_ptr<Behavior::ExternalBehavior>> readAssets_;
};

}  // namespace Game::Runtime
