/*
 * Enters the toolkit's types in the reflection registry under one namespace, enumerations first
 * and classes after them. The names are written out by hand as strings, separate from the C++
 * identifiers, so the two have to be kept in step.
 */
#include "uikit/UIKitTypes.h"

#include "reflect/Registry.h"
#include "uikit/Controller.h"
#include "uikit/EaseType.h"
#include "uikit/FontManager.h"
#include "uikit/GButton.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GLoader.h"
#include "uikit/GObject.h"
#include "uikit/GProgressBar.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/GTweener.h"
#include "uikit/GoWrapper.h"
#include "uikit/PackageDescription.h"
#include "uikit/Stage.h"
#include "uikit/StageRenderer.h"
#include "uikit/TextFormat.h"
#include "uikit/Transition.h"
#include "uikit/TypingEffect.h"
#include "uikit/UIConfig.h"
#include "uikit/UIContentScaler.h"
#include "uikit/UIPackage.h"
#include "uikit/Window.h"

namespace UIKit {

void RegisterTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "UIKit";

  // Enumerators are listed one by one; a value added to an enum has no name here until it is added
  // to its list as well.
  Registry::RegisterEnum<AutoSizeType>(
      ns, "AutoSizeType", {{"None", AutoSizeType::None}, {"Both", AutoSizeType::Both}, {"Height", AutoSizeType::Height}});
  // MatchWidthOrHeight is also the default that UIContentScaler::Bind gives for the mode argument.
  Registry::RegisterEnum<ScreenMatchMode>(ns, "ScreenMatchMode",
                                         {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                          {"MatchWidth", ScreenMatchMode::MatchWidth},
                                          {"MatchHeight", ScreenMatchMode::MatchHeight}});
  Registry::RegisterEnum<EaseType>(ns, "EaseType",
                                  {{"Linear", EaseType::Linear},
                                   {"QuadOut", EaseType::QuadOut},
                                   {"QuadIn", EaseType::QuadIn},
                                   {"QuadInOut", EaseType::QuadInOut}});

  // UIConfig and UIContentScaler hold static state alone, and their Bind functions expose static
  // members, so no instance is needed to use them.
  Registry::Register<UIConfig>(ns, "UIConfig");
  Registry::Register<UIContentScaler>(ns, "UIContentScaler");
  Registry::Register<FontManager>(ns, "FontManager");
  Registry::Register<UIPackage>(ns, "UIPackage");
  // GObject comes ahead of GComponent, and GComponent ahead of the button, progress bar and window
  // that the object factory returns as components. Keep a new class after the one it derives from
  // to follow this order.
  Registry::Register<GObject>(ns, "GObject");
  Registry::Register<GComponent>(ns, "GComponent");
  Registry::Register<GImage>(ns, "GImage");
  Registry::Register<GGraph>(ns, "GGraph");
  Registry::Register<GTextField>(ns, "GTextField");
  Registry::Register<GLoader>(ns, "GLoader");
  Registry::Register<GButton>(ns, "GButton");
  Registry::Register<GProgressBar>(ns, "GProgressBar");
  Registry::Register<GList>(ns, "GList");
  Registry::Register<Window>(ns, "Window");
  Registry::Register<GRoot>(ns, "GRoot");
  Registry::Register<Controller>(ns, "Controller");
  // A Bind function does not put its class in this list; a new reflected class needs its own line
  // here.
  Registry::Register<Transition>(ns, "Transition");
  Registry::Register<GTweener>(ns, "GTweener");
  Registry::Register<GoWrapper>(ns, "GoWrapper");
  Registry::Register<TypingEffect>(ns, "TypingEffect");
  Registry::Register<Stage>(ns, "Stage");
  Registry::Register<StageRenderer>(ns, "StageRenderer");
}

}  // namespace UIKit
