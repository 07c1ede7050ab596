// The names scripts use, as docs/ui.md lists them, through the Lua bridge.
#include <gtest/gtest.h>

#include <string>

#include "lua/LuaEnv.h"
#include "lua/ScriptError.h"
#include "tween/TweenManager.h"
#include "uikit/GRoot.h"
#include "uikit/UIFixture.h"

namespace {

// `Main` places the `Button` item as its first child, n10, so the tests can reach one object by
// index, by name and by path. The graph n2 is the child that is no component.
const char* kPackage = R"({"package": "S", "id": "s01",
  "items": [
    {"id": "b", "name": "Button", "type": "component", "size": [40, 20], "extension": "button",
     "children": [{"type": "text", "name": "title", "text": "OK"}]},
    {"id": "m", "name": "Main", "type": "component", "size": [200, 100],
     "controllers": [{"name": "c1", "pages": ["a", "b"]}],
     "children": [{"type": "component", "name": "n10", "src": "b", "xy": [5, 6]},
                  {"type": "graph", "name": "n2", "visibleOn": {"controller": "c1", "pages": [1]}}],
     "transitions": [{"name": "t0", "items": [{"target": "n10", "property": "alpha", "duration": 1, "from": 0, "to": 1}]}]}]})";

// Lua globals set by one Run stay visible to the next, because env_ lives as long as the fixture.
// GoogleTest builds a new fixture for each test, so nothing carries over between tests.
class ScriptNamesTest : public UIFixture {
 protected:
  void SetUp() override { Add(kPackage, "S"); }
  // Keeps just the first value the chunk returns. A chunk without a return gives an empty Variant,
  // so setup code can use the same helper.
  Reflect::Variant Run(const std::string& code) {
    std::vector<Reflect::Variant> r = env_.DoString(code);
    return r.empty() ? Reflect::Variant() : r[0];
  }
  Lua::LuaEnv env_;
};

TEST_F(ScriptNamesTest, AFormIsDrivenByItsScriptNames) {
  Run(R"(
    main = UIKit.UIPackage.CreateObjectOf('S', 'Main')
    UIKit.GRoot.inst:AddChild(main)
    button = main:GetChild('n10')
    clicks = 0
    button:SetOnClick(function(sender) clicks = clicks + 1 end)
    button:SetOnClick(function(sender) clicks = clicks + 10 end)
  )");
  // Both lookups must give values that compare equal in Lua, and asCom on a graph must be nil
  // instead of raising an error.
  EXPECT_EQ(Run("return main:GetChildAt(0) == button and button.asCom ~= nil and main:GetChild('n2').asCom == nil").AsBool(), true);
  EXPECT_EQ(Run("return button.text").AsString(), "OK");
  Run("button.text = 'Go'; button.visible = false; button.alpha = 0.5; button:SetXY(7, 8); button:SetSize(50, 30)");
  EXPECT_EQ(Run("return main:GetChildByPath('n10.title').text").AsString(), "Go");
  EXPECT_EQ(Run("return button.visible == false and button.alpha == 0.5 and button.x == 7 and button.height == 30").AsBool(), true);

  Run("c = main:GetController('c1'); c.selectedPage = 'b'");
  EXPECT_EQ(Run("return c.selectedIndex").AsInt(), 1);
  // The flag is copied between Play and Stop, since it has to be false again afterwards. Alpha was
  // set to 0.5 above and no time passes here, so the 1 checked below shows that Stop applies the
  // end value.
  Run("t = main:GetTransition('t0'); t:Play(); playing = t.playing; t:Stop()");
  EXPECT_EQ(Run("return playing and not t.playing and button.alpha == 1").AsBool(), true);

  // The click is raised from C++ on the object the script configured. Had both handlers stayed
  // attached, clicks would be 11.
  UIKit::GObject* button = UIKit::GRoot::inst().GetChildAt(0)->asCom()->GetChild("n10");
  UIKit::EventContext context{button, button};
  button->onClick().Call(context);
  EXPECT_EQ(Run("return clicks").AsInt(), 10);  // the second handler replaced the first
}

TEST_F(ScriptNamesTest, UITweensChainTheirSettingsAndCallBackOnce) {
  Run(R"(
    g = UIKit.GGraph()
    done = 0
    tw = g:TweenFade(0, 1):SetDelay(0.5):SetEase(UIKit.EaseType.Linear):OnComplete(function() done = done + 1 end)
    g:TweenMoveY(40, 1):Kill(true)
  )");
  // No time has passed yet: Kill(true) alone has to put the object at its end value.
  EXPECT_EQ(Run("return g.y").AsFloat(), 40);
  Tween::TweenManager::Advance(0, 1);
  // Of the 1 second step the delay takes 0.5, which leaves half of the 1 second fade: 1 - 0.5 =
  // 0.5.
  EXPECT_NEAR(Run("return g.alpha").AsFloat(), 0.5, 1e-5);
  Tween::TweenManager::Advance(0, 1);
  EXPECT_EQ(Run("return done").AsInt(), 1);
  EXPECT_EQ(Run("return g.alpha").AsFloat(), 0);
  Tween::TweenManager::Advance(0, 1);
  EXPECT_EQ(Run("return tw:IsNull()").AsBool(), true);
}

TEST_F(ScriptNamesTest, ACallOnADisposedObjectIsAScriptError) {
  Run("g = UIKit.GGraph(); g:Dispose()");
  try {
    // The property read has to throw. The message must contain the type name, so that a script
    // author can tell which kind of object was used after Dispose.
    Run("return g.x");
    FAIL() << "no error";
  } catch (const Lua::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("GGraph"), std::string::npos) << e.what();
  }
}

}  // namespace
