/*
 * Puts the easing enum, the tweener and its manager into the class registry under one namespace;
 * the enum's names are listed by hand, so a new curve needs its own entry here as well.
 */
#include "tween/TweenTypes.h"

#include "reflect/Registry.h"
#include "tween/Ease.h"
#include "tween/TweenManager.h"
#include "tween/Tweener.h"

namespace Tween {

void RegisterTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Tween";
  Registry::RegisterEnum<Ease>(ns, "Ease",
                               {{"Linear", Ease::Linear},
                                {"InQuad", Ease::InQuad},
                                {"OutQuad", Ease::OutQuad},
                                {"InOutQuad", Ease::InOutQuad},
                                {"OutCubic", Ease::OutCubic}});
  Registry::Register<Tweener>(ns, "Tweener");
  Registry::Register<TweenManager>(ns, "TweenManager");
}

}  // namespace Tween
