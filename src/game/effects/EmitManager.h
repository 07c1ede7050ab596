#pragma once
// Floating damage numbers in the UI, above the characters they belong to.
// One manager lives on the application's root; its numbers are pooled
// EmitComponents, children of its `view` while they show.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Handle.h"
#include "uikit/GComponent.h"

namespace Game::Runtime {

class EmitComponent;

class EmitManager : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(EmitManager, Framework::GameFrameworkComponent)
 public:
  static EmitManager* inst() { return inst_.Get(); }
  // The font name of each number type.
  static std::map<int, std::string>& fontDic();
  static void SetFont(int type, const std::string& FontName);

  // `critical` changes nothing. Nothing happens without an owner.
  void Emit(Engine::Transform* owner, int type, const std::string& hurt, bool critical);
  // Parks `com` off screen and keeps it for the next number.
  void ReturnComponent(EmitComponent* com);

  UIKit::GComponent* view() const { return view_.Get(); }
  int poolCount() const { return static_cast<int>(_componentPool.size()); }

  // The size given to the bitmap fonts of types other than 0.
  int FontSize = 20;

  static void Bind(Reflect::ClassBuilder<EmitManager>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Reflect::Handle<EmitManager> inst_;
  Reflect::Handle<UIKit::GComponent> view_;
  std::vector<Reflect::Handle<EmitComponent>> _componentPool;
};

}  // namespace Game::Runtime
