/*
 * Plays scripted touches through the player's frames and checks which UI object gets the tap, drag
 * or drop. A test first places its objects and listeners, then calls Play, which registers a
 * replay as an input source and runs frames, and at last looks at what the listeners counted or
 * what the stage reports. Screen y runs up and stage y down, so stage y is 300 minus the scripted
 * y.
 */
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/player/Player.h"
#include "uikit/GButton.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/UIConfig.h"
#include "uikit/UIFixture.h"
#include "uikit/UIObjectFactory.h"

namespace {

using UIKit::GObject;

// A 400 x 300 screen; replay positions are from its bottom-left corner.
class InputTest : public UIFixture {
 protected:
  void SetUp() override { Engine::Screen::SetSize(400, 300); }
  void TearDown() override {
    // Input was given a reference to the replay, so the source must be taken out before the
    // fixture destroys it.
    if (replay_) Engine::Input::RemoveSource(*replay_);
    UIFixture::TearDown();
  }

  // Call it once in a test, since a second call would destroy a replay that is still registered.
  // frames must reach the last event: two frames are enough for an event at frame 2.
  void Play(const char* events, int frames) {
    replay_ = std::make_unique<Engine::InputReplay>(Engine::InputReplay::Parse(events, "ui.json"));
    Engine::Input::AddSource(*replay_);
    for (int i = 0; i < frames; ++i) player_.RunFrame();
  }

  template <class T>
  T* Place(UIKit::GComponent* parent, float x, float y, float w, float h) {
    T* o = UIKit::UIObjectFactory::New<T>();
    o->SetPosition(x, y);
    o->SetSize(w, h);
    parent->AddChild(o);
    return o;
  }

  Engine::Player player_{Engine::PlayerOptions{0.02, true, 60}};
  std::unique_ptr<Engine::InputReplay> replay_;
};

TEST_F(InputTest, AReplayedTapOnAButtonCallsItsHandlerOnce) {
  UIKit::GRoot& root = UIKit::GRoot::inst();
  auto* button = Place<UIKit::GButton>(&root, 100, 100, 80, 40);
  auto* title = Place<UIKit::GGraph>(button, 10, 10, 60, 20);  // the tap lands on the button's child
  title->name = "title";
  int first = 0, calls = 0;
  button->onClick().Set([&](UIKit::EventContext&) { ++first; });
  button->SetOnClick(nullptr);
  // This listener takes the place of the earlier one, so first must stay 0.
  button->onClick().Set([&](UIKit::EventContext& c) {
    ++calls;
    EXPECT_EQ(c.sender, button);
    // title covers stage (110, 110) to (170, 130), so it takes the touch at (130, 120) and the
    // button still sends the click.
    EXPECT_EQ(c.initiator, title);
  });
  std::string played;
  UIKit::UIConfig::buttonSound = "ui://Test/click";
  // The callback refers to the local played, so it is cleared again before the test returns.
  UIKit::UIConfig::playSound = [&](const std::string& url, float) { played = url; };
  // Stage (130, 120) is screen (130, 180).
  Play(R"([{"frame": 2, "type": "touchBegin", "finger": 0, "position": [130, 180]},
           {"frame": 3, "type": "touchMove", "finger": 0, "position": [131, 180]},
           {"frame": 4, "type": "touchEnd", "finger": 0}])",
       5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(played, "ui://Test/click");
  UIKit::UIConfig::playSound = nullptr;
}

TEST_F(InputTest, ATapThatEndsOutsideClicksNothing) {
  auto* button = Place<UIKit::GButton>(&UIKit::GRoot::inst(), 100, 100, 80, 40);
  int calls = 0;
  button->onClick().Set([&](UIKit::EventContext&) { ++calls; });
  // Pressed inside the button but released at stage (10, 290), far from it.
  Play(R"([{"frame": 2, "type": "touchBegin", "finger": 0, "position": [130, 180]},
           {"frame": 3, "type": "touchEnd", "finger": 0, "position": [10, 10]}])",
       4);
  EXPECT_EQ(calls, 0);
}

TEST_F(InputTest, AReplayedDragMovesTheObjectAndFiresItsDropOnce) {
  UIKit::GRoot& root = UIKit::GRoot::inst();
  // Covers the right half of the screen, where the drag ends at stage (250, 80).
  auto* target = Place<UIKit::GComponent>(&root, 200, 0, 200, 300);
  auto* piece = Place<UIKit::GGraph>(&root, 20, 20, 40, 40);
  piece->SetDraggable(true);
  int drops = 0, ends = 0;
  GObject* dropped = nullptr;
  target->onDrop().Set([&](UIKit::EventContext& c) {
    ++drops;
    dropped = dynamic_cast<GObject*>(c.data.AsObject());
  });
  piece->onDragEnd().Set([&](UIKit::EventContext&) { ++ends; });
  // Down at stage (30, 30), then 220 right and 50 down in three moves.
  Play(R"([{"frame": 2, "type": "touchBegin", "finger": 0, "position": [30, 270]},
           {"frame": 3, "type": "touchMove", "finger": 0, "position": [100, 260]},
           {"frame": 4, "type": "touchMove", "finger": 0, "position": [200, 240]},
           {"frame": 5, "type": "touchMove", "finger": 0, "position": [250, 220]},
           {"frame": 6, "type": "touchEnd", "finger": 0}])",
       7);
  // 20 + 220 and 20 + 50: the whole way from the touch down counts, with nothing lost to the first
  // move.
  EXPECT_FLOAT_EQ(piece->x(), 240);
  EXPECT_FLOAT_EQ(piece->y(), 70);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(dropped, piece);
  EXPECT_FALSE(piece->dragging());
}

TEST_F(InputTest, TheTouchTargetIsTheTopMostTouchableObject) {
  UIKit::GRoot& root = UIKit::GRoot::inst();
  auto* low = Place<UIKit::GGraph>(&root, 0, 0, 100, 100);
  auto* high = Place<UIKit::GGraph>(&root, 50, 50, 100, 100);
  // Stage (75, 75) lies in both squares, and without a touchEnd the finger stays down.
  Play(R"([{"frame": 2, "type": "touchBegin", "finger": 0, "position": [75, 225]}])", 2);
  EXPECT_EQ(root.touchTarget(), high);
  EXPECT_EQ(UIKit::Stage::inst().touchCount(), 1);
  EXPECT_TRUE(UIKit::Stage::inst().isTouchOnUI());
  // No frame runs between these changes, so the target must be found anew from the current state
  // at each call.
  high->SetTouchable(false);
  EXPECT_EQ(root.touchTarget(), low);
  high->SetSortingOrder(-1);
  high->SetTouchable(true);
  EXPECT_EQ(root.touchTarget(), low);  // drawn under the other now
  low->SetVisible(false);
  EXPECT_EQ(root.touchTarget(), high);
}

}  // namespace

namespace {

TEST_F(InputTest, ATouchEndListenerThatDisposesTheButtonLeavesNoClick) {
  auto* button = Place<UIKit::GButton>(&UIKit::GRoot::inst(), 100, 100, 80, 40);
  int clicks = 0;
  button->onClick().Set([&](UIKit::EventContext&) { ++clicks; });
  // Runs before a click would be raised, so the tap has to end without one once its button is
  // gone.
  button->onTouchEnd().Set([button](UIKit::EventContext&) { button->Dispose(); });
  Play(R"([{"frame": 2, "type": "touchBegin", "finger": 0, "position": [130, 180]},
           {"frame": 3, "type": "touchEnd", "finger": 0}])",
       4);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(UIKit::GRoot::inst().numChildren(), 0);
}

}  // namespace
