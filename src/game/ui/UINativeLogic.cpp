/*
 * Ties one UIKit window to the life of a game object through engine callbacks that share the
 * MainWin handle. Awake fills it or, on failure, logs an error and leaves it as it was; Start and
 * OnDestroy test it first, so a form without a window does nothing there.
 */
#include "game/ui/UINativeLogic.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "game/ui/UIAssets.h"
#include "uikit/GObject.h"
#include "uikit/GRoot.h"
#include "uikit/UIPackage.h"

namespace Game::Runtime {

void UINativeLogic::Awake() {
  auto* assets = gameObject()->GetComponent<UIAssets>();
  m_Assets = Reflect::Handle<UIAssets>(assets);
  UIKit::UIPackage* package = assets != nullptr ? assets->Package() : nullptr;
  UIKit::GObject* main = package != nullptr ? package->CreateObject("Main") : nullptr;
  if (main == nullptr) {
    Engine::Debug::LogError("UINativeLogic on '" + gameObject()->name() +
                            "': no UIAssets with a package that has a component \"Main\"");
    return;
  }
  // Hidden before it joins the root, so it cannot appear ahead of Start.
  main->SetVisible(false);
  UIKit::GRoot::inst().AddChild(main);
  MainWin = Reflect::Handle<UIKit::GObject>(main);
}

void UINativeLogic::Start() {
  if (UIKit::GObject* main = MainWin.Get()) main->SetVisible(true);
}

void UINativeLogic::OnDestroy() {
  // The window hangs under GRoot, not under this game object, so it needs its own disposal.
  if (UIKit::GObject* main = MainWin.Get()) main->Dispose();
  MainWin = {};
}

void UINativeLogic::Bind(Reflect::ClassBuilder<UINativeLogic>& b) {
  b.Field("Id", &UINativeLogic::Id)
      .Field("m_Assets", &UINativeLogic::m_Assets)
      .Field("UIName", &UINativeLogic::UIName)
      .ReadOnlyField("MainWin", &UINativeLogic::MainWin);
}

}  // namespace Game::Runtime
