#pragma once
// One floating damage number: a text field that pops up above its owner,
// rises and fades, then goes back to the EmitManager's pool.
#include <string>

#include "engine/core/Transform.h"
#include "reflect/Handle.h"
#include "uikit/GComponent.h"
#include "uikit/GTextField.h"

namespace Game::Runtime {

class EmitComponent : public UIKit::GComponent {
  REFLECT_CLASS(EmitComponent, UIKit::GComponent)
 public:
  EmitComponent();

  // Shows `hurt` above `owner` in the font of `type`; `critical` changes
  // nothing. Nothing shows without a live owner or a usable main camera, or
  // when `type` has no font (an error is logged); the number then goes back
  // to the pool at once. Throws std::invalid_argument when a font other than
  // type 0's is not a bitmap font.
  void SetHurt(Engine::Transform* owner, int type, const std::string& hurt, bool critical);

  UIKit::GTextField* numberText() const { return _numberText.Get(); }
  Engine::Transform* owner() const { return _owner.Get(); }

  static void Bind(Reflect::ClassBuilder<EmitComponent>& b);

 private:
  bool ApplyFont(int type);
  void Animate();
  void Finish();

  Reflect::Handle<UIKit::GTextField> _numberText;
  Reflect::Handle<Engine::Transform> _owner;
};

}  // namespace Game::Runtime
