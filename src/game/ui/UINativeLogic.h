#pragma once
// The logic of a native form: on creation it makes the form's "Main" window
// from the package of the UIAssets beside it and puts it, hidden, on the UI
// root; on the first frame it shows it; on destruction it disposes it.
// Subclasses extend these steps and call them first.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"

namespace UIKit {
class GObject;
}

namespace Game::Runtime {

class UIAssets;

class UINativeLogic : public Engine::MonoBehaviour {
  REFLECT_CLASS(UINativeLogic, Engine::MonoBehaviour)
 public:
  int Id = 0;
  Reflect::Handle<UIAssets> m_Assets;
  std::string UIName;
  Reflect::Handle<UIKit::GObject> MainWin;

  static void Bind(Reflect::ClassBuilder<UINativeLogic>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Game::Runtime
