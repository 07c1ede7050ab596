#pragma once
// The show user data of an entity that is to appear inside a graph
// placeholder of a form: the placeholder, and the caller's own user data
// handed on to "OnAttachEntity".
#include <any>

#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"

namespace UIKit {
class GGraph;
}

namespace Game::Runtime {

class GoWarperData : public Reflect::RefCounted {
  REFLECT_CLASS(GoWarperData, Reflect::RefCounted)
 public:
  GoWarperData() = default;
  GoWarperData(UIKit::GGraph* ui, std::any userData);

  // The record a show's user data holds, or null: user data of any other kind.
  static Reflect::Ref<GoWarperData> From(const std::any& userData);

  Reflect::Handle<UIKit::GGraph> ui;
  std::any userData;

  static void Bind(Reflect::ClassBuilder<GoWarperData>& b);
};

}  // namespace Game::Runtime
