#pragma once
// The explicit bindings of one window (`ComponentName`, the window's name):
// the window itself becomes the script variable `WindowName`, and each of
// `injections` binds one of its children.
#include <string>
#include <vector>

#include "game/ui/Injection.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class UIInjection : public Reflect::RefCounted {
  REFLECT_CLASS(UIInjection, Reflect::RefCounted)
 public:
  UIInjection() = default;
  UIInjection(std::string WindowName, std::string ComponentName, std::vector<Reflect::Ref<Injection>> injections)
      : WindowName(std::move(WindowName)), ComponentName(std::move(ComponentName)), injections(std::move(injections)) {}

  std::string WindowName;
  std::string ComponentName;
  std::vector<Reflect::Ref<Injection>> injections;

  static void Bind(Reflect::ClassBuilder<UIInjection>& b);
};

}  // namespace Game::Runtime
