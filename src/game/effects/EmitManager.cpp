/*
 * Keeps a stack of idle EmitComponents and the view that numbers are shown on. Emit takes a
 * component from the stack, or makes one when none is left, and calls SetHurt; the component later
 * comes back by itself through ReturnComponent. OnDestroy disposes of the idle ones only.
 */
#include "game/effects/EmitManager.h"

#include <string>

#include "game/effects/EmitComponent.h"
#include "uikit/GRoot.h"
#include "uikit/UIConfig.h"
#include "reflect/Variant.h"
#include "uikit/UIObjectFactory.h"

namespace Game::Runtime {

std::map<int, std::string>& EmitManager::fontDic() {
  // Built on first use, so SetFont works before any manager exists, and the fonts outlast each
  // manager.
  static std::map<int, std::string> fonts;
  return fonts;
}

void EmitManager::SetFont(int type, const std::string& FontName) { fontDic()[type] = FontName; }

void EmitManager::Awake() {
  GameFrameworkComponent::Awake();
  inst_ = this;
  // try_emplace keeps a type 0 font that SetFont registered before this.
  fontDic().try_emplace(0, UIKit::UIConfig::defaultFont);
  auto* view = UIKit::UIObjectFactory::New<UIKit::GComponent>();
  view->SetTouchable(false);
  view->SetSortingOrder(16);
  UIKit::GRoot::inst().AddChild(view);
  view_ = view;
}

void EmitManager::OnDestroy() {
  for (const auto& com : _componentPool)
    if (EmitComponent* c = com.Get()) c->Dispose();
  _componentPool.clear();
  // If another manager has since become the current one, it stays so.
  if (inst_.Get() == this) inst_ = nullptr;
  GameFrameworkComponent::OnDestroy();
}

void EmitManager::Emit(Engine::Transform* owner, int type, const std::string& hurt, bool critical) {
  if (owner == nullptr) return;
  EmitComponent* com = nullptr;
  while (com == nullptr && !_componentPool.empty()) {
    // A pooled handle may have gone null; such entries are dropped until a live component turns up
    // or the stack is empty.
    com = _componentPool.back().Get();
    _componentPool.pop_back();
  }
  if (com == nullptr) {
    com = UIKit::UIObjectFactory::New<EmitComponent>();
    if (UIKit::GComponent* v = view()) v->AddChild(com);
  }
  com->SetHurt(owner, type, hurt, false);
  (void)critical;
}

void EmitManager::ReturnComponent(EmitComponent* com) {
  if (com == nullptr) return;
  com->SetPosition(-100, -100);
  _componentPool.emplace_back(com);
}

void EmitManager::Bind(Reflect::ClassBuilder<EmitManager>& b) {
  using Self = EmitManager;
  b.StaticProperty("inst", &Self::inst)
      .StaticProperty("fontDic", +[] {
        // Scripts get a fresh map with the types as text keys; changing it leaves the fonts as
        // they are, which is what SetFont is for.
        Reflect::VariantMap fonts;
        for (const auto& [type, name] : fontDic()) fonts.emplace_back(std::to_string(type), Reflect::Variant(name));
        return fonts;
      })
      .StaticMethod("SetFont", &Self::SetFont, {"type", "FontName"})
      .Method("Emit", &Self::Emit, {"owner", "type", "hurt", {"critical", false}})
      .Method("ReturnComponent", &Self::ReturnComponent, {"com"})
      .Property("view", &Self::view)
      .Field("FontSize", &Self::FontSize);
}

}  // namespace Game::Runtime
