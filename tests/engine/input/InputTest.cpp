// The input as frames see it, fed through a queue source.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "../Probe.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/player/Player.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"

namespace EngineTest {
namespace {

using Engine::Input;
using Engine::InputEvent;
using Engine::InputEventType;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;
using ::testing::ElementsAre;

InputEvent pointer(InputEventType type, int button, Vector2 at) {
  InputEvent e;
  e.type = type;
  e.button = button;
  e.position = at;
  return e;
}

// A touch has the same shape as a pointer event, with the finger id taking the place of the
// button.
InputEvent touch(InputEventType type, int finger, Vector2 at) { return pointer(type, finger, at); }

InputEvent key(InputEventType type, KeyCode code) {
  InputEvent e;
  e.type = type;
  e.key = code;
  return e;
}

InputEvent flag(InputEventType type, bool value) {
  InputEvent e;
  e.type = type;
  e.flag = value;
  return e;
}

// The three answers for one button, gathered so that a single comparison checks them together. The
// defaulted operator== is what EXPECT_EQ relies on.
struct Buttons {
  bool down, held, up;
  bool operator==(const Buttons&) const = default;
};

Buttons button(int b) { return {Input::GetMouseButtonDown(b), Input::GetMouseButton(b), Input::GetMouseButtonUp(b)}; }

// Gives each test a player and one queue already joined as an input source. The constructor body
// runs once both members exist, and the queue, declared last, is destroyed before the player.
class EngineInput : public testing::Test {
 protected:
  EngineInput() { Input::AddSource(queue); }
  // Queues the events first and then runs one frame, so they are seen in that very frame. Called
  // with nothing, it lets a frame pass in which presses, motion and phases from the last one
  // settle.
  void Frame(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) queue.Push(e);
    player.RunFrame();
  }

  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  Engine::InputQueue queue;
};

// Follows button 0 through press, hold, release and rest, one frame each. Down and up last a
// single frame, while held stays true from the press until the frame of the release.
TEST_F(EngineInput, ButtonsAreDownAndUpOnlyInTheFrameTheyHappen) {
  Frame({pointer(InputEventType::PointerDown, 0, {10, 20})});
  EXPECT_EQ(button(0), (Buttons{true, true, false}));
  EXPECT_EQ(button(1), (Buttons{false, false, false}));
  EXPECT_EQ(Input::mousePosition(), Engine::Vector3(10, 20, 0));
  Frame();
  EXPECT_EQ(button(0), (Buttons{false, true, false}));
  Frame({pointer(InputEventType::PointerUp, 0, {12, 20})});
  EXPECT_EQ(button(0), (Buttons{false, false, true}));
  Frame();
  EXPECT_EQ(button(0), (Buttons{false, false, false}));

  // A click within one frame is seen as both.
  Frame({pointer(InputEventType::PointerDown, 2, {0, 0}), pointer(InputEventType::PointerUp, 2, {0, 0})});
  EXPECT_EQ(button(2), (Buttons{true, false, true}));
  // A second press of a held button is no new down.
  Frame({pointer(InputEventType::PointerDown, 1, {0, 0})});
  Frame({pointer(InputEventType::PointerDown, 1, {0, 0})});
  EXPECT_EQ(button(1), (Buttons{false, true, false}));
  // Mouse buttons are keys as well: the code after Mouse0 is button 1, still held from the presses
  // above.
  EXPECT_TRUE(Input::GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + 1)));

  // A button number outside the range throws instead of reading as not pressed.
  EXPECT_THROW(Input::GetMouseButton(7), std::invalid_argument);
  EXPECT_THROW(Input::GetMouseButtonDown(-1), std::invalid_argument);
}

// Phase and delta are worked out per frame, however many events a frame brings. A touch that ends
// or is cancelled stays listed for that frame, so that it can be seen, and is gone in the next.
TEST_F(EngineInput, TouchesGoThroughTheirPhasesFrameByFrame) {
  Frame({touch(InputEventType::TouchBegin, 3, {100, 100})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  // The delta is measured from where the last frame left the finger: (110, 95) less (100, 100) is
  // (10, -5). The stop at (104, 97) leaves no trace.
  Frame({touch(InputEventType::TouchMove, 3, {104, 97}), touch(InputEventType::TouchMove, 3, {110, 95})});
  Engine::Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, Vector2(110, 95));
  EXPECT_EQ(moved.deltaPosition, Vector2(10, -5));  // both moves of the frame

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  // Finger 3 keeps index 0 although the new finger's event is queued ahead of its end, because
  // touches are listed in the order they came down. Its end also moves it, from x 110 to 111,
  // hence the delta of (1, 0).
  Frame({touch(InputEventType::TouchBegin, 5, {300, 300}), touch(InputEventType::TouchEnd, 3, {111, 95})});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(1, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // With finger 3 gone, finger 5 moves up to index 0. An index is therefore good for one frame
  // only; fingerId is what identifies a touch across frames.
  Frame({touch(InputEventType::TouchCancel, 5, {300, 300})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);

  // A move within the frame a finger comes down keeps it Began; lifted and put
  // down again within one frame, it is a new touch.
  Frame({touch(InputEventType::TouchBegin, 1, {0, 0}), touch(InputEventType::TouchMove, 1, {5, 0})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The end and the new beginning fall in consecutive frames, so the ended touch has left the list
  // and only the new one is counted.
  Frame({touch(InputEventType::TouchEnd, 1, {5, 0})});
  Frame({touch(InputEventType::TouchBegin, 1, {50, 50})});
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

// Only the finger that came down first drives the pointer and button 0. A second finger neither
// moves the pointer nor, when lifted, releases the button.
TEST_F(EngineInput, TheFirstFingerActsAsThePrimaryButtonWhileSimulated) {
  Frame({touch(InputEventType::TouchBegin, 0, {10, 10})});
  Frame({touch(InputEventType::TouchBegin, 1, {90, 90}), touch(InputEventType::TouchMove, 0, {20, 10})});
  EXPECT_EQ(button(0), (Buttons{false, true, false}));
  EXPECT_EQ(Input::mousePosition(), Engine::Vector3(20, 10, 0));  // the second finger does not move it
  // The axis gives a tenth of the distance: x goes from 10 to 20, which reads as 1.0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  Frame({touch(InputEventType::TouchEnd, 1, {90, 90})});
  EXPECT_EQ(button(0), (Buttons{false, true, false}));
  Frame({touch(InputEventType::TouchEnd, 0, {20, 10})});
  EXPECT_EQ(button(0), (Buttons{false, false, true}));

  // Touches are still tracked after this, but a new finger no longer presses button 0.
  Input::SetSimulateMouseWithTouches(false);
  Frame({touch(InputEventType::TouchBegin, 2, {1, 1})});
  EXPECT_EQ(button(0), (Buttons{false, false, false}));

  // Finger 2 is still down from the frame before, so with multi-touch off finger 3 is not added.
  Input::SetMultiTouchEnabled(false);
  Frame({touch(InputEventType::TouchBegin, 3, {2, 2})});
  EXPECT_EQ(Input::touchCount(), 1);  // finger 2 only
}

// The first frame only places the pointer at (100, 100) as the base for the next. Moving to (130,
// 80) is (30, -20), or 3 and -2 at a tenth per unit. Two wheel events in a frame add up to 2,
// which the axis reports as 0.2 and mouseScrollDelta unscaled.
TEST_F(EngineInput, AxesMeasureThisFramesPointerMotionAndWheel) {
  Frame({pointer(InputEventType::PointerMove, 0, {100, 100})});
  InputEvent wheel;
  wheel.type = InputEventType::Scroll;
  wheel.scroll = {0, 1};
  Frame({pointer(InputEventType::PointerMove, 0, {130, 80}), wheel, wheel});
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.0f);
  // An unknown axis name throws rather than reading as 0.
  EXPECT_THROW(Input::GetAxis("Horizontal"), std::invalid_argument);
}

// Codes and names reach the same key state. In the second frame left shift is merely held, so it
// counts for anyKey but not for anyKeyDown.
TEST_F(EngineInput, KeysByCodeAndByName) {
  Frame({key(InputEventType::KeyDown, KeyCode::Space), key(InputEventType::KeyDown, KeyCode::LeftShift)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown("left shift"));
  EXPECT_TRUE(Input::anyKeyDown());
  Frame({key(InputEventType::KeyUp, KeyCode::Space)});
  EXPECT_FALSE(Input::GetKey("space"));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKeyDown("left shift"));
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::GetKey("a"));
  // A name that matches no key throws, whereas a code beyond the known ones simply reads as not
  // pressed.
  EXPECT_THROW(Input::GetKey("shift"), std::invalid_argument);
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));
}

// The gyro event arrives while the gyroscope is off, and its getters report identity and zero.
// Enabling it reveals the reading without another frame, so the event was kept and only hidden.
TEST_F(EngineInput, SensorsAndTheGyroscopeReadingOnlyWhileEnabled) {
  InputEvent tilt;
  tilt.type = InputEventType::Acceleration;
  tilt.acceleration = {0.25f, -0.5f, -0.8f};
  InputEvent turn;
  turn.type = InputEventType::Gyro;
  turn.attitude = Engine::QuaternionMath::Euler(0, 90, 0);
  turn.rotationRate = Engine::Vector3(0, 1.5f, 0);
  Frame({tilt, turn});
  EXPECT_EQ(Input::acceleration(), Engine::Vector3(0.25f, -0.5f, -0.8f));
  Engine::Gyroscope* gyro = Input::gyro();
  EXPECT_EQ(gyro->attitude(), Engine::QuaternionMath::identity());
  EXPECT_EQ(gyro->rotationRate(), Engine::Vector3(0));
  gyro->SetEnabled(true);
  EXPECT_TRUE(Engine::QuaternionMath::Equals(gyro->attitude(), Engine::QuaternionMath::Euler(0, 90, 0)));
  EXPECT_EQ(gyro->rotationRate(), Engine::Vector3(0, 1.5f, 0));
  EXPECT_THROW(gyro->SetUpdateInterval(0), std::invalid_argument);
}

TEST_F(EngineInput, FocusAndPauseEventsReachTheBehavioursInTheInputPhase) {
  Probe::Register();
  auto* object = new Engine::GameObject("listener");
  object->AddComponent<Probe>()->label = "p";
  // Lets the new object go through its first frame, so that start-up entries can be cleared from
  // the journal before the frames under test.
  Frame();
  Probe::journal().clear();
  Frame({flag(InputEventType::Focus, false), flag(InputEventType::Pause, true)});
  Frame({flag(InputEventType::Pause, false), flag(InputEventType::Focus, true)});
  std::vector<std::string> seen = Probe::journal();
  // Keeps p.Update and the entries that end in a bracket, such as p.Focus(false). Entries of other
  // callbacks would tie the test to the whole frame order.
  std::erase_if(seen, [](const std::string& entry) { return entry != "p.Update" && !entry.ends_with(")"); });
  // Both events of a frame come before its Update and in the order they were queued; the second
  // frame swaps them to show that the order is not fixed by type.
  EXPECT_THAT(seen, ElementsAre("p.Focus(false)", "p.Pause(true)", "p.Update", "p.Pause(false)", "p.Focus(true)",
                                "p.Update"));
  EXPECT_TRUE(Engine::Application::isFocused());
  EXPECT_FALSE(Engine::Application::isPaused());
}

TEST_F(EngineInput, SourcesAreReadInTheOrderTheyJoinedAndLeaveWhenDestroyed) {
  Frame();  // frame 1
  auto second = std::make_unique<Engine::InputQueue>();
  Input::AddSource(*second);
  second->Push(pointer(InputEventType::PointerMove, 0, {7, 7}));
  // Pushed after the other queue's event on purpose. Sources are read in joining order, so (3, 3)
  // is applied first and (7, 7) has the last word.
  queue.Push(pointer(InputEventType::PointerMove, 0, {3, 3}));
  Frame();
  EXPECT_EQ(Input::mousePosition(), Engine::Vector3(7, 7, 0));
  second->Push(pointer(InputEventType::PointerMove, 0, {9, 9}));
  // Destroyed with an event still waiting. The source has to leave the input's list at this point,
  // or the next frame would read a dead object; the pointer staying at (7, 7) shows that (9, 9)
  // was dropped.
  second.reset();
  Frame();
  EXPECT_EQ(Input::mousePosition(), Engine::Vector3(7, 7, 0));
}

}  // namespace
}  // namespace EngineTest
