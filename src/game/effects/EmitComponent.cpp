/*
 * Runs one pooled number from SetHurt to Finish. SetHurt checks its surroundings, chooses the
 * font, joins the manager's view, places the component in UI coordinates and starts the tweens.
 * Early refusals, a failure in ApplyFont and the end of the last tween all lead to Finish, which
 * detaches the component and hands it to the EmitManager, or disposes of it when there is none.
 * The owner's position is read once, so the number doesn't follow an owner that moves on.
 */
#include "game/effects/EmitComponent.h"

#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/text/BitmapFont.h"
#include "game/effects/ColorUtility.h"
#include "game/effects/EmitManager.h"
#include "uikit/FontManager.h"
#include "uikit/GRoot.h"
#include "uikit/GTweener.h"
#include "uikit/UIObjectFactory.h"

namespace Game::Runtime {

EmitComponent::EmitComponent() {
  SetTouchable(false);
  SetPivot(0.5f, 0.5f, true);
  auto* text = UIKit::UIObjectFactory::New<UIKit::GTextField>();
  text->SetLetterSpacing(-6);
  text->SetAutoSize(UIKit::AutoSizeType::Both);
  text->SetAlign(Engine::TextAlignment::Center);
  text->SetPivot(0.5f, 0.5f, true);
  AddChild(text);
  _numberText = text;
}

void EmitComponent::SetHurt(Engine::Transform* owner, int type, const std::string& hurt, bool /*critical*/) {
  _owner = owner;
  Engine::Camera* camera = Engine::Camera::main();
  EmitManager* manager = EmitManager::inst();
  if (owner == nullptr || owner->gameObject() == nullptr || camera == nullptr || manager == nullptr ||
      manager->view() == nullptr) {
    Finish();
    return;
  }
  try {
    if (!ApplyFont(type)) {
      Finish();
      return;
    }
  } catch (...) {
    // Finish runs before the rethrow, so the component still returns to the pool when the caller
    // gets the exception.
    Finish();
    throw;
  }
  UIKit::GTextField* text = _numberText.Get();
  if (!text->UBBEnabled()) text->SetUBBEnabled(true);
  text->SetText(hurt);
  // The last show left a reused component faded to 0, so its alpha must be restored here; Animate
  // resets the scale.
  SetAlpha(1);
  manager->view()->AddChild(this);

  const Engine::Vector3 screen = camera->WorldToScreenPoint(owner->position());
  // Screen y counts up from the bottom and stage y down from the top: at a height of 1080, y 300
  // becomes 780. For the same reason the 80 subtracted below lifts the number.
  const Engine::Vector2 stage{screen.x, static_cast<float>(Engine::Screen::height()) - screen.y};
  const Engine::Vector2 at = UIKit::GRoot::inst().GlobalToLocal(stage);
  SetPosition(at.x, at.y - 80);
  Animate();
}

bool EmitComponent::ApplyFont(int type) {
  // find, unlike the map's operator[], adds no empty entry for an unknown type.
  const auto found = EmitManager::fontDic().find(type);
  if (found == EmitManager::fontDic().end()) {
    Engine::Debug::LogError("错误字体类型: " + std::to_string(type));
    return false;
  }
  const UIKit::TextFormat& now = _numberText->textFormat();
  float strokeWidth = 0;
  Engine::Color strokeColor = now.strokeColor;
  if (type != 0) {
    auto* bitmap = dynamic_cast<Engine::BitmapFont*>(UIKit::FontManager::GetFont(found->second));
    if (bitmap == nullptr)
      throw std::invalid_argument("EmitComponent.SetHurt: the font '" + found->second + "' of type " +
                                  std::to_string(type) + " is not a bitmap font");
    // SetHurt has already made sure that inst() isn't null. The size is set on the font object
    // itself and not in the text's format.
    bitmap->SetFontSize(EmitManager::inst()->FontSize);
  } else {
    SetSortingOrder(17);
    strokeWidth = 2;
    strokeColor = ColorUtility::HexToColor("#0E0E7B");
  }
  // Each change lays the text out again, and a copy of the format may copy a
  // long font name: a reused number of the same type skips both.
  if (found->second != now.font || strokeWidth != now.strokeWidth || !(strokeColor == now.strokeColor)) {
    UIKit::TextFormat format = now;
    format.font = found->second;
    format.strokeWidth = strokeWidth;
    format.strokeColor = strokeColor;
    _numberText->SetTextFormat(format);
  }
  return true;
}

// Pops up to five times its size and back to two and a half in 0.16 s, then
// rises 100 units over a second; the fade runs from 0.5 s to 1 s.
void EmitComponent::Animate() {
  // The fade is over at 1 s and the chain below at 0.06 + 0.1 + 1 = 1.16 s, so the number is
  // already transparent when Finish removes it.
  UIKit::GTweener::TweenFade(this, 0, 0.5f)->SetDelay(0.5f);
  SetScale(1, 1);
  UIKit::GTweener::TweenScale(this, {5, 5}, 0.06f)->OnComplete([this] {
    UIKit::GTweener::TweenScale(this, {2.5f, 2.5f}, 0.1f)->OnComplete([this] {
      UIKit::GTweener::TweenMoveY(this, y() - 100, 1.0f)->OnComplete([this] { Finish(); });
    });
  });
}

void EmitComponent::Finish() {
  _owner = nullptr;
  // A component fresh from the pool has no parent if SetHurt refuses it, while Emit has already
  // added a new one to the view.
  if (parent() != nullptr) parent()->RemoveChild(this);
  if (EmitManager* manager = EmitManager::inst())
    manager->ReturnComponent(this);
  else
    Dispose();
}

void EmitComponent::Bind(Reflect::ClassBuilder<EmitComponent>& b) {
  b.Method("SetHurt", &EmitComponent::SetHurt, {"owner", "type", "hurt", {"critical", false}});
}

}  // namespace Game::Runtime
