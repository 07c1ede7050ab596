/*
 * Checks how positions convert between an object, the root and the stage, and how the content
 * scale enters. Conversions run outward through the parents with pivot and scale applied; the
 * stage position is the root position times the content scale. Both tests set that scale first.
 */
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/UIContentScaler.h"
#include "uikit/UIFixture.h"
#include "uikit/UIObjectFactory.h"

namespace {

using Engine::Vector2;

class GeometryTest : public UIFixture {
 protected:
  void SetUp() override { Engine::Screen::SetSize(800, 600); }
  void TearDown() override {
    // The scale outlives the fixture, so it goes back to 1 for the next test.
    UIKit::UIContentScaler::SetScaleFactor(1);
    UIFixture::TearDown();
  }
};

// A panel at (100, 50) in the root holds a 40 x 20 box whose pivot (0.5, 0.5)
// is its anchor at (30, 30), scaled 2x: its corner lands at (30 - 40, 30 - 20).
TEST_F(GeometryTest, PositionsConvertThroughParentsPivotsScalesAndTheContentScale) {
  UIKit::UIContentScaler::SetScaleFactor(2);
  auto* panel = UIKit::UIObjectFactory::New<UIKit::GComponent>();
  UIKit::GRoot::inst().AddChild(panel);
  panel->SetPosition(100, 50);
  panel->SetSize(300, 200);
  auto* box = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  panel->AddChild(box);
  box->SetSize(40, 20);
  box->SetPivot(0.5f, 0.5f, true);
  box->SetPosition(30, 30);
  box->SetScale(2, 2);
  struct Case {
    Vector2 local, root;
  };
  // The second case by hand: x is 100 + 30 - 40 + 20 * 2 = 130, y is 50 + 30 - 20 + 10 * 2 = 80.
  for (Case c : {Case{{0, 0}, {90, 60}}, Case{{20, 10}, {130, 80}}, Case{{40, 20}, {170, 100}}}) {
    EXPECT_EQ(box->LocalToRoot(c.local), c.root);
    EXPECT_EQ(box->LocalToGlobal(c.local), c.root * 2.0f);
    EXPECT_EQ(box->GlobalToLocal(c.root * 2.0f), c.local);
    EXPECT_EQ(box->RootToLocal(c.root), c.local);
  }
  EXPECT_EQ(UIKit::Stage::inst().HitTest({2 * 131, 2 * 81}), box);
  EXPECT_EQ(UIKit::Stage::inst().HitTest({2 * 171, 2 * 81}), panel) << "outside the box, inside the opaque panel";
}

TEST_F(GeometryTest, FullScreenIsTheRootsSizeInUiUnits) {
  // 800 / 400 and 600 / 300 are both 2, so either axis gives the same factor.
  UIKit::UIContentScaler::SetContentScaleFactor(400, 300, UIKit::ScreenMatchMode::MatchWidthOrHeight);
  UIKit::GRoot::inst().FitScreen();
  // Never added to a parent, so its full size has to come from the root.
  auto* box = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  box->SetPosition(5, 5);
  box->MakeFullScreen();
  EXPECT_FLOAT_EQ(UIKit::GRoot::inst().contentScaleFactor(), 2);
  EXPECT_EQ(box->size(), Vector2(400, 300));
  EXPECT_EQ(box->position(), Vector2(0, 0));
}

}  // namespace
